/*
 * Answers whether a purchase would still give the player something, and parses or rescales small
 * texts for the shop. CheckCanBuyItem looks up one item in the player's records, and CanBuyBundle
 * applies it to each gift until one fails. The helpers keep no state of their own, so each answer
 * reflects the records at the time of the call.
 */
#include "state/shop/DataUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>

#include "data/shop/PriceText.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

// Item types without a test here can always be bought. Unlocks, heroes and skins are refused once
// owned, and hero selectors once the list of locked heroes they ask for is empty.
bool DataUtils::CheckCanBuyItem(const Data::BaseItem& item) {
    BaseUser& user = BaseUser::Instance();
    if (item.Type == ITEM_UNLOCK_TOWER_PURPLE) return !user.ShopData().CheckUnlockTowerPurple(item.Id);
    if (item.Type == ITEM_HERO) return !user.InfoData().CheckUnlockHero(item.Id);
    if (Accessory::IsTypeHeroSkin(item.Type)) return !user.Accessories().CheckSkinOwnerOfType(item.Type, item.Id);
    if (item.Type == ITEM_SPECIAL) {
        if (item.Id != SPECIAL_SELECT_HERO_ID) return true;
        return !user.InfoData().GetListHeroNotUnlock({12}).empty();
    }
    if (item.Type == ITEM_HERO_SELECTED_SPECIAL) return !user.InfoData().GetListHeroNotUnlock({}).empty();
    return true;
}

// One refused gift refuses the whole bundle, so a hero already owned blocks it even if the other
// gifts are new. An entry without gifts passes, whereas the list template in the header refuses an
// empty list.
bool DataUtils::CanBuyBundle(const ShopItemData& shopItem) {
    auto* bundle = dynamic_cast<const SaleBundleItemData*>(&shopItem);
    const LocalData::GiftList gifts = bundle ? bundle->GetRawGiftsItemsData(false) : shopItem.GetGifts();
    for (const LocalData::GiftItem& g : gifts)
        if (!CheckCanBuyItem(Data::BaseItem(g.Id, g.Quantity, g.Type))) return false;
    return true;
}

// Dropped empty parts shift the later ones: "7,,1,12" split at commas gives Id 7, Quantity 1, Type
// 12. Missing parts keep the BaseItem defaults, parts after the third are ignored, and a part that
// does not parse is logged while the rest are still read.
Data::BaseItem DataUtils::ParseSplitFromString(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == separator) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    // The last part has no separator after it, so it is added here.
    if (!cur.empty()) parts.push_back(cur);
    Data::BaseItem item;
    int32_t* fields[3] = {&item.Id, &item.Quantity, &item.Type};
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
        if (!Data::ParseInt32(parts[i], *fields[i])) Log::Error("[DataUtils] Not a whole number: \"" + parts[i] + "\"");
    return item;
}

std::string DataUtils::ChangeNumberInPriceLocal(const ShopItemData& shopItem) {
    return ChangeNumberInPrice(shopItem.GetLocalPrice(), static_cast<double>(shopItem.GetMuriplier()));
}

std::string DataUtils::ChangeNumberInPrice(const std::string& priceText, double multiplier) {
    return PriceText::ChangeNumberInPrice(priceText, multiplier);
}

// Accepts exactly what ParseInt32 accepts, the same test ParseSplitFromString applies to its
// parts.
bool DataUtils::isNumeric(const std::string& text) {
    int32_t v = 0;
    return Data::ParseInt32(text, v);
}

int DataUtils::GetStateAnalytics(bool isVictory, bool isFinishGame) {
    if (!isFinishGame) return 2;
    return isVictory ? 0 : 1;
}

// An entry that is no sale bundle, or has no item list, gives null. The caller owns the returned
// item, which is built from the row's gift values.
std::unique_ptr<Data::BaseItem> DataUtils::FindZerovorLaunchSelectedHero(const ShopItemData& saleBundle) {
    auto* bundle = dynamic_cast<const SaleBundleItemData*>(&saleBundle);
    if (!bundle || !bundle->itemList) return nullptr;
    for (const auto& row : *bundle->itemList)
        if (row && static_cast<int>(row->GetItemType()) == ITEM_SPECIAL && row->Id() == SPECIAL_SELECT_HERO_ID) {
            const LocalData::GiftItem g = row->GetGiftItem();
            return std::make_unique<Data::BaseItem>(g.Id, g.Quantity, g.Type);
        }
    return nullptr;
}
