#pragma once
// One priced row of a shipped price list: what it gives (the item triple), what it costs (a store
// product, an amount of a game currency, or nothing), its struck-through old price and quantity,
// VIP points, purchase limits and timers, picture and order. The row form of the gem, crystal and
// power-item shops, of every sale-bundle row and black-market package, and of the hero and
// purple-tower unlock lists.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/items/GiftItem.h"

enum class UnlockTowerPurpleType : int { Archer = 0, Barrack = 1, Mage = 2, Golem = 3 };

// VipBuffType values the shop rows pass on.
namespace VipBuffKind {
inline constexpr int BonusCrystalBuyShop = 8;
inline constexpr int BonusFirstByShop = 10;
inline constexpr int SpecialOffer = 11;
// Kinds whose bonus is not tied to a VIP level.
inline bool CheckBuffTypeNotIncludeVip(int kind) { return kind == BonusFirstByShop || kind == SpecialOffer; }
} // namespace VipBuffKind

class ShopItemData : public BaseItemData {
public:
    static inline const std::string CHAMPION_VALUE = "1";
    static inline const std::string CHAMPION_KEY = "champion";

    float _price = 0;
    float _pricePrevious = 0;
    std::string _productID;
    int quantity_previous = 0;
    float vipPoint = 0;
    int unlockPrice = 0;
    bool isChampion = false;
    int _limitNumberInDay = 0;
    int _limitTotalNumber = 0;
    int64_t _timeResetNextBuy = 0;
    int _dayNumberReceive = 0;
    int isPromoIAP = 0;
    int itemBuyType = 0;
    int itemBuyQuantity = 0;
    int consumable = 0;
    int imageId = 0;
    int order = 0;

    ShopItemData() = default;
    explicit ShopItemData(const DataRow& row) { ParseData(row); }

    // The base columns, then the shop columns; "spent_quantity" defaults to the price rounded
    // half to even.
    void ParseData(const DataRow& row) override;
    using BaseItemData::AddData;

    float price() const { return _price; }
    float pricePrevious() const { return _pricePrevious; }
    const std::string& productID() const { return _productID; }
    int LimitNumberInDay() const { return _limitNumberInDay; }
    int LimitTotalNumber() const { return _limitTotalNumber; }
    int64_t TimeResetNextBuy() const { return _timeResetNextBuy; }
    int DayNumberReceive() const { return _dayNumberReceive; }
    ItemType ItemBuyType() const { return static_cast<ItemType>(itemBuyType); }
    int ItemBuyQuantity() const { return itemBuyQuantity; }
    int ImageId() const { return imageId; }
    int Order() const { return order; }
    bool IsConsumable() const { return consumable > 0; }
    bool IsPromoIAP() const { return isPromoIAP > 0; }
    bool IsLimitNumberInDay() const { return _limitNumberInDay > 0; }

    RewardItemData GetGift() const { return RewardItemData(id_, quantity_, type_); }
    LocalData::GiftItem GetGiftItem() const { return LocalData::GiftItem(id_, quantity_, type_); }
    // The gifts the row grants: its own item (bundles override).
    virtual LocalData::GiftList GetGifts() const;
    // GetGifts() passed through the reward flow, which resolves composite gifts first.
    void GetGifts(const std::function<void(bool, const LocalData::GiftList&)>& callback) const;
    // The item with the VIP bonus of one kind applied to its quantity (rounded half to even).
    virtual LocalData::GiftItem GetGiftBonusFromVip(int vipBuffType) const;
    // The sum over the kinds: the boosted quantity for a VIP-level kind, only the extra for a
    // kind not tied to the level; each rounded before it is added.
    virtual LocalData::GiftItem GetGiftBonusFromVip(const std::vector<int>& vipBuffTypes) const;

    LocalData::GiftItem GetSpentItem() const { return LocalData::GiftItem(0, itemBuyQuantity, itemBuyType); }
    // (0, VIP points truncated, VipPoint) when the row grants any.
    std::optional<LocalData::GiftItem> GetVipPoint() const;
    bool CanBuyIAP() const { return !_productID.empty(); }
    bool CanBuyFree() const { return _productID.empty() && itemBuyQuantity < 1; }
    bool CanBuyItem(bool checkNullProduct) const;
    // The store's price text, or "$" and the table price when the store has none.
    std::string GetLocalPrice() const;
    // The price text with its number scaled by the old-to-new price ratio.
    std::string GetPreviousLocalPrice() const;
    // Old price over price; 1 when the row has no price.
    float GetMuriplier() const;
    // The discount in whole percent, truncated; 0 without an old price.
    int GetSaleOffPercentDisplay() const;

    // The number inside a price text multiplied by `ratio`, written with as many decimals as it had.
    static std::string ChangeNumberInPrice(const std::string& priceText, float ratio);
};

// A gem pack: its item, and a second gift that no table fills yet.
class ShopGemItemData : public ShopItemData {
public:
    std::optional<RewardItemData> item_bonus;

    ShopGemItemData() = default;
    explicit ShopGemItemData(const DataRow& row) { ShopItemData::ParseData(row); }

    LocalData::GiftList GetGifts() const override;
    // The pack's item with its quantity raised by the VIP bonus of that kind, then the bonus gift.
    LocalData::GiftList GetGiftsApplyVipBonus(int vipBuffType) const;
};

// A row that unlocks a hero (hero list) or a purple tower (purple-tower list).
class ShopUnlockHeroItemData : public ShopItemData {
public:
    float purchase_price = 0;
    int mapUnlockId = 0;

    void ParseData(const DataRow& row) override;
    float PurchasePrice() const { return purchase_price; }
    int MapUnlockId() const { return mapUnlockId; }
    void MapUnlockId(int v) { mapUnlockId = v; }
    UnlockTowerPurpleType GetUnlockTowerPurpleType() const { return static_cast<UnlockTowerPurpleType>(id_); }
    // The tower of this row is released (an unlock price below 1); otherwise it is shown as coming soon.
    bool CheckUnlockTowerPurple() const { return unlockPrice < 1; }
};
