#pragma once
// What the shop remembers about the player: purchase counts per store product, completed store
// purchases, crystal first-purchase bonuses used, the free rune chest and a chest opened but not
// yet claimed, invest payouts due, the purple-tower unlocks, the picks of choose-your-gift
// bundles and the timers of the limited sale-bundle offers. Stored under "shop_data".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/framework/BaseItem.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/runes/RuneItem.h"

class SaleBundleItemData;
class ShopUnlockHeroItemData;

// The sale bundles of the shop's sale-bundle table, by id.
enum class SalebundleType : int {
    None = -1, Zevire = 0, Zelos = 1, GemLimited = 2, ZevireLimited = 3, ZelosLimited = 4, ZevireZelosLimited = 5,
    DorovUnlimited = 6, ThraldinUnlimited = 7, DodaUnlimited = 8, VuravodoLimited = 9, RuveLimited = 10,
    ElowynLimited = 11, Challenger = 12, Special = 13, DuvozevLimited = 14, FourTowerPurple = 15, ZerovorLimited = 16
};

namespace Data {

// The bought count of one entry of an event shop (Quantity) and when it may be taken again.
class ShopBuyItem : public BaseItem {
public:
    int64_t TimeNextBuy = 0; // "10"
    int32_t NumberBuy() const { return Quantity; }
    void SetNumberBuy(int32_t quantity) { Quantity = quantity; }
    void SetTimeNextBuy(int64_t nextTime) { TimeNextBuy = nextTime; }
    void InsertData(const BaseItem* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

// An item with a price, from a table row.
class ShopItem : public BaseItem {
public:
    float price = 0;
    float price_previous = 0;
    std::string product_id;
    void ParseData(const TableRow& data) override;
};

} // namespace Data

class ShopData : public DataRecord<ShopData> {
public:
    static constexpr int64_t FREE_OPEN_RUNE_SECONDS = 14400;
    static constexpr int64_t CHAMPION_WINDOW_SECONDS = 172800;
    static constexpr int REQUIRE_UNLOCK_MAP_BEGIN_PACK = 2;
    static constexpr int REQUIRE_UNLOCK_MAP_FOUR_TOWER = 4;

    ShopData() : DataRecord(std::string(PlayerPrefsConstants::SHOP_DATA)) {}

    // Saved (JSON member in the comment).
    int32_t numberBuySalebundleChampion = 0;     // "1"
    int64_t timeEndBuySaleBundleChampion = 0;    // "2"
    int64_t timeFreeOpenRune = 0;                // "3"
    int32_t numberInvestRemain = 0;              // "4"
    int32_t salebundleChampionType = 0;          // "5"
    std::optional<std::vector<int32_t>> heroIdSelectedSpecial; // "00"
    int64_t TimeEndSpecialBundle = 0;            // "01"
    int64_t TimeOpenChallengerBundle = 0;        // "02"
    int32_t unlockTowerPurpleArcher = 0;         // "03"
    int32_t unlockTowerPurpleBarrack = 0;        // "04"
    int32_t unlockTowerPurpleMage = 0;           // "05"
    int32_t unlockTowerPurpleGolem = 0;          // "06"
    int32_t NumberBuyIAP = 0;                    // "07"
    int64_t TimeOpenFourTowerPurple = 0;         // "08"
    std::optional<std::vector<Data::BaseItem>> heroSelectedWinning; // "09"
    std::optional<std::vector<Data::RuneItem>> runeSelectedWinning; // "010"
    std::optional<Data::RuneItem> runeBattleOrderSelected;          // "011"
    bool _hasBuyFirstIAPBundle = false;          // "013"
    std::vector<std::string> deliveredReceipts;  // "rcp": store receipts already delivered
    int64_t TimeOpenBeginPack = 0;               // "014"
    std::map<std::string, int32_t> _items;                // "0": purchase count per product
    std::vector<Data::RuneItem> _openRuneReward;          // "012": a chest opened, not yet claimed
    std::vector<std::string> lstFirstPurchaseCrystalShop; // "lstFirstPurchaseCrystalShop"
    // Not saved.
    float timeSinceFreeOpenRune = 0;
    bool IsOpenedPopupSpecialBundle = false;

    std::map<std::string, int32_t>& Items() { return _items; }
    const std::map<std::string, int32_t>& Items() const { return _items; }
    std::vector<int32_t>& HeroSelectedSpecial();
    std::vector<std::string>& ListFirstPurchaseCrystalShop() { return lstFirstPurchaseCrystalShop; }
    std::vector<Data::RuneItem>& OpenRuneReward() { return _openRuneReward; }

    // Purchases.
    void AddItemPurchase(const std::string& productId);
    bool CheckItemPurchased(const std::string& productId) const;
    void AddItemCrystal1StPurchase(const std::string& productId);
    bool CheckItemCrystal1StPurchased(const std::string& productId) const;
    void AddNumberBuyIAP(int number);
    // Store receipts whose product was delivered (each delivers once).
    bool IsReceiptDelivered(const std::string& receiptId) const;
    void AddDeliveredReceipt(const std::string& receiptId);
    bool IsSalebundleChampionPurchase() const { return numberBuySalebundleChampion > 0; }
    void SetSalebundleChampionPurchase(const std::string& productId);
    int64_t TimeRemainSalebundleChampion() const { return timeEndBuySaleBundleChampion; }
    void SetTimeRemainSalebundleChampion(int64_t time) { timeEndBuySaleBundleChampion = time; }
    void SetTypeSalebundleChampion(int type) { salebundleChampionType = type; }
    int SalebundleChampionType() const { return salebundleChampionType; }
    bool HasBuyFirstIAPBundle() const { return _hasBuyFirstIAPBundle; }
    void SetHasBuyFirstIAPBundle(bool v) { _hasBuyFirstIAPBundle = v; }

    // Free rune chest and a chest opened but not claimed.
    int64_t TimeFreeOpenRune() const { return timeFreeOpenRune; }
    void SetTimeFreeOpenRune(int64_t time);
    void ResetTimeFreeOpenRune();
    bool CheckCanFreeOpenRune() const;
    // Stores the runes of a chest just opened and writes the record at once, before they are shown.
    void SetOpenRuneReward(std::vector<Data::RuneItem> runes);
    // Grants a pending chest into the rune bag. The emptied list and the filled bag are written
    // with one commit, so a kill can neither lose the runes nor grant them twice.
    void ClaimOpenRuneChestReward();

    // Invest offer.
    int NumberInvestRemain() const { return numberInvestRemain; }
    void SetNumberInvestRemain(int number);
    bool CheckCanBuyInvest() const { return numberInvestRemain < 1; }
    bool CheckCanReceiveInvest();

    // Purple towers.
    bool UnlockTowerPurpleArcher() const { return unlockTowerPurpleArcher > 0; }
    bool UnlockTowerPurpleBarrack() const { return unlockTowerPurpleBarrack > 0; }
    bool UnlockTowerPurpleMage() const { return unlockTowerPurpleMage > 0; }
    bool UnlockTowerPurpleGolem() const { return unlockTowerPurpleGolem > 0; }
    bool CheckUnlockTowerPurple(int type) const;
    void SetUnlockTowerPurple(int type);
    std::vector<Data::BaseItem> GetListTowerNotUnlock() const;
    bool CheckCanUnlockNewTowerPurple() const;
    bool CheckCanBuySalebundleFourTower() const;
    int GetCountNotifyBadge() const;

    // Picks for choose-your-gift bundles.
    void SetHeroIdSelectedSpecialbundle(std::vector<int32_t> heroesId) { heroIdSelectedSpecial = std::move(heroesId); }
    void ClearHeroIdSelectedSpecialBundle() { heroIdSelectedSpecial.reset(); }
    void SetGiftsWinning(std::vector<Data::BaseItem> heroes, std::vector<Data::RuneItem> runes);
    void ClearCacheGiftSelectedWinning();
    std::vector<std::unique_ptr<Data::BaseItem>> ListGiftsSelectedWinning() const;
    void SetRuneBattleOrderSelected(std::optional<Data::RuneItem> item) { runeBattleOrderSelected = std::move(item); }

    // Sale-bundle offer windows.
    bool CheckOpenSalebundle(const SaleBundleItemData* data) const;
    bool CheckOpenBeginPack() const;
    int64_t GetTimeRemainOpenBeginPack() const;
    void CheckResetTimeOpenBeginPack();
    bool CheckOpenSalebundleChampion() const;
    bool CheckConditionSalebundleSpecial() const;
    bool CheckOpenSpecialBundleTime() const;
    bool CheckCanBuySpecialBundle() const;
    bool CheckOpenSpecialBundle() const;
    bool CheckCanReOpenSpecialBundleTime() const;
    void SetTimeEndSpecialBundle(int64_t time);
    bool CheckOpenSalebundleChallenger(const SaleBundleItemData* data) const;
    bool CheckCanBuyBundleChallenger() const;
    bool CheckOpenBundleChallengerTime() const;
    bool CheckOpenChallengerBundle() const;
    bool CheckAndSetTimeOpenChallenger();
    bool CheckOpenSalebundleFourTower() const;
    int64_t GetTimeRemainOpenSalebundleFourTower() const;
    void CheckResetTimeOpenFourTowerPurple();
    bool IsReceivedSablebundleFourTower(const SaleBundleItemData* data) const;
    // The row of the sale-bundle table with that id, or nothing.
    static std::shared_ptr<SaleBundleItemData> GetSaleBundle(int id);
    static std::vector<std::shared_ptr<ShopUnlockHeroItemData>> GetUnlockTowerRows();

    GW_SAVE_STEPS_WITH_REFRESH;

private:
    int32_t* TowerCount(int type);
    bool AllHeroesLocked(const SaleBundleItemData& data) const;
    bool HasEntry(const std::string& productId) const { return !productId.empty() && _items.count(productId) > 0; }

};
