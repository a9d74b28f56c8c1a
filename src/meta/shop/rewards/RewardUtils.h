#pragma once
// The one road by which anything reaches the player: battle and quest rewards, claims, gift codes,
// shop deliveries and the spends of currencies (a spend is the grant of the negated item). Every
// grant changes the record its kind belongs to, queues that record for saving, posts the events
// other features listen to and hands one resource entry to the analytics.
//
// Kinds that switch the game rather than reward the player (clearing the saved data, the log
// display, the length of the day, a forced new day, the backup limits, emptying the rune bag,
// setting the VIP level directly) are honoured only in a developer build; anywhere else they are
// logged with the "[Reward]" tag and dropped, whatever sent them (a gift code, the server, an
// event table or a saved record).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/heroes/HeroData.h"
#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"
#include "data/items/ItemType.h"
#include "state/framework/BaseItem.h"
#include "state/runes/RuneItem.h"

class ShopGemItemData;
class ShopItemData;
class SaleBundleItemData;
class ShopUnlockHeroItemData;
class BlackMarketItemData;

class RewardUtils {
public:
    // The resource entry of one grant for the analytics.
    struct AnalyticsEntry {
        std::string category;
        std::string branch;
        std::string itemId;
        int quantity = 0;
        std::string source;
        std::string sourceId;
        bool isPurchase = false;
    };
    // Where the entries go (the analytics layer installs it at start-up).
    static std::function<void(const AnalyticsEntry&)>& AnalyticsSink();
    // The hero-level hook of the analytics: (new level, hero type name).
    static std::function<void(int, const std::string&)>& HeroLevelSink();

    // A grant of a kind whose record belongs to a live event (event currencies and gift days) or to
    // the tournament. The feature that owns the record registers its handler; a kind without one is
    // logged and changes nothing.
    using KindHandler = std::function<void(const RewardItemData& item, bool isSaveData)>;
    static void SetKindHandler(ItemType kind, KindHandler handler);
    static void ClearKindHandlers();
    static bool HasKindHandler(ItemType kind);
    // The forced new day of the live events that have one (run by a ResetNewDay grant).
    static std::function<void()>& EventsForcedNewDay();

    // ---- granting ----
    static void AddData(const std::vector<Data::BaseItem>* data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase);
    static void AddData(const std::vector<Data::BaseItem>& data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase) {
        AddData(&data, isSaveData, source, sourceId, isPurchase);
    }
    static void AddData(const std::vector<std::shared_ptr<RewardItemData>>* data, bool isSaveData,
                        const std::string& source, const std::string& sourceId, bool isPurchase);
    static void AddData(const LocalData::GiftList& data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase);
    static void AddData(const Data::BaseItem* data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase);
    static void AddData(const Data::BaseItem& data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase) {
        AddData(&data, isSaveData, source, sourceId, isPurchase);
    }
    static void AddData(const LocalData::GiftItem& data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase);
    static void AddData(const RewardItemData* data, bool isSaveData, const std::string& source,
                        const std::string& sourceId, bool isPurchase);
    // Takes the item (given with its positive size). A spend the balance of its kind does not
    // cover takes nothing, is logged and answers false, so the caller grants nothing for it.
    static bool AddSpentData(const Data::BaseItem& item, bool isSaveData, const std::string& source,
                             const std::string& sourceId, bool isPurchase);
    static bool AddSpentData(const std::vector<Data::BaseItem>& items, bool isSaveData, const std::string& source,
                             const std::string& sourceId, bool isPurchase);

    // Whether the balance of the price's kind covers it (kinds without a balance here: true).
    static bool CanAfford(const Data::BaseItem& price);

    // ---- helpers ----
    static std::vector<Data::BaseItem> CloneList(const std::vector<Data::BaseItem>& list);
    static bool IsTypeHeroSkin(ItemType type);
    static HeroType GetHeroType(ItemType type);
    static std::string GetAnalyticsCategory(int id, ItemType itemType, int value);
    static std::string GetCategoryBranch(ItemType itemType);
    // The enumeration text of a kind; the decimal number for a value without a name.
    static std::string ItemTypeName(ItemType type);
    static bool IsKnownItemType(int type);
    // The switch kinds that only a developer build grants.
    static bool IsDeveloperKind(ItemType type);
    static bool IsDeveloperBuild();
    // Tests of the two builds set this; nothing else does.
    static std::optional<bool>& DeveloperBuildForTest();

    // ---- composite gifts ----
    // Turns special items and random gifts into concrete items; a choice opens its popup and calls
    // back after the pick (success when as many were picked as the choice asks).
    static void CheckGifts(const LocalData::GiftList& gifts,
                           std::function<void(bool, const LocalData::GiftList&)> callback);
    static LocalData::GiftList GetGifts(const BaseItemData* item);
    static LocalData::GiftList CompactGift(const LocalData::GiftList& gifts);
    static std::vector<Data::RuneItem> GetRunes(int star, int level);
    static LocalData::GiftList RemoveVipItem(const LocalData::GiftList& gifts);
    static const LocalData::GiftItem* GetRewardItemFromList(const LocalData::GiftList& gifts,
                                                           const LocalData::GiftItem& item);
    // The merge key: "<Id>_<Type>", for runes "<Id>_<Type>_<star>_<level>".
    static std::string GetKeyCheckSame(const LocalData::GiftItem& item);

    // ---- delivery of bought products (each grant saved, source id = the row's Id) ----
    static LocalData::GiftList AddGemDataPurchase(const ShopGemItemData* data);
    static LocalData::GiftList AddCrystalDataPurchase(const ShopItemData* data);
    static LocalData::GiftList AddSaleBundleDataPurchase(const SaleBundleItemData* data);
    static LocalData::GiftList AddUnlockHeroDataPurchase(const ShopItemData* data);
    static LocalData::GiftList AddInvestDataPurchase();
    static LocalData::GiftList AddUnlockTowerPurpleData(const ShopItemData* data, bool isPurchase);
    static LocalData::GiftList AddBlackMarketReward(const BlackMarketItemData* data);
    static bool CheckReceivedSaleBundle(const SaleBundleItemData* data);
    static bool CheckReceivedUnlockHero(const ShopItemData* data);
    static bool CheckReceivedUnlockTowerPurple(const ShopItemData* data);
    static bool CheckReceiveBlackMarketBundle(const BlackMarketItemData* data);
    static bool CheckUnlockHero(int id);
    static bool CheckUnlockTower(int id);

    // ---- bundles of the sales events ----
    // The event selling bundles of a kind counts a purchase in its record, queues the record and
    // gives the gifts to grant; its wiring registers the handler with the event's analytics source.
    // A bundle of a kind without a handler is logged and delivers nothing.
    using EventBundleHandler = std::function<LocalData::GiftList(const SaleBundleItemData& bundle)>;
    static void SetEventBundleHandler(ItemType kind, const std::string& source, EventBundleHandler handler);
    static bool HasEventBundleHandler(ItemType kind);
    // Counts the bundle in its event and grants the gifts (saved, the event's source, the bundle's
    // Id, as a purchase when it has a product id); the gifts granted.
    static LocalData::GiftList AddEventBundle(const SaleBundleItemData* data);
    // The completion grants of the sales by name (kinds 86 to 89, 99 to 102, 90 and 91).
    static LocalData::GiftList AddBlackFridayBundle(const SaleBundleItemData* data) { return AddEventBundle(data); }
    static LocalData::GiftList AddFlashSaleBundle(const SaleBundleItemData* data) { return AddEventBundle(data); }
    static LocalData::GiftList AddZerovorPreLaunchBundle(const SaleBundleItemData* data) { return AddEventBundle(data); }
    static LocalData::GiftList AddZerovorLaunchBundle(const SaleBundleItemData* data) { return AddEventBundle(data); }
    // The black market counts a bought package before its grant is saved (its wiring installs it),
    // so the purchase limit and the goods are committed together.
    static std::function<void(const BlackMarketItemData&)>& BlackMarketPurchased();

private:
    static void Send(const AnalyticsEntry& entry);
};
