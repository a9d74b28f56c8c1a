#pragma once
// Helpers the shop, the bundles and the event records share: whether granting an item or a whole
// bundle would still give the player something, price texts with their number scaled, and small
// parsers.
#include <memory>
#include <string>
#include <vector>

#include "state/framework/BaseItem.h"

class ShopItemData;

class DataUtils {
public:
    static constexpr int ITEM_HERO = 7;
    static constexpr int ITEM_SPECIAL = 18;
    static constexpr int ITEM_UNLOCK_TOWER_PURPLE = 36;
    static constexpr int ITEM_HERO_SELECTED_SPECIAL = 51;
    static constexpr int SPECIAL_SELECT_HERO_ID = 21;

    static bool CheckCanBuyItem(const Data::BaseItem& item);
    static bool CanBuyBundle(const ShopItemData& shopItem);
    // False for no list or an empty one.
    template <class T>
    static bool CanBuyBundle(const std::vector<T>* items) {
        if (!items || items->empty()) return false;
        for (const T& i : *items)
            if (!CheckCanBuyItem(i)) return false;
        return true;
    }
    // Id, quantity and type from the first three parts of the text (empty parts dropped).
    static Data::BaseItem ParseSplitFromString(const std::string& text, char separator);
    // The store's price text of the entry with its amount multiplied by the entry's old-to-new
    // price ratio: the whole amount is scaled, cents included, and written with as many decimals
    // and the same decimal mark as the text had.
    static std::string ChangeNumberInPriceLocal(const ShopItemData& shopItem);
    static std::string ChangeNumberInPrice(const std::string& priceText, double multiplier);
    static bool isNumeric(const std::string& text);
    // 0 a finished victory, 1 a finished defeat, 2 a battle not finished.
    static int GetStateAnalytics(bool isVictory, bool isFinishGame);
    // The gift of the bundle's first entry that is the selectable-hero special item; nothing when none.
    static std::unique_ptr<Data::BaseItem> FindZerovorLaunchSelectedHero(const ShopItemData& saleBundle);
};
