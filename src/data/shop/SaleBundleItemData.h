#pragma once
// A shop offer that gives several items for one price: the bundle's own price fields (from its
// first row), its content rows (every row of its "item_id", the first included) and the
// conditions that unlock it. Granting turns the rows into concrete items: runes and random gifts
// are drawn, special items expanded, and the rows that stand for every locked hero or purple
// tower become those heroes or towers. Three kinds replace the expansion for picked gifts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/table/DataRow.h"
#include "data/hub/LocalDataType.h"
#include "data/shop/ShopItemData.h"

enum class SaleBundleConditionType : int {
    PassMap = 0,
    HeroOwner = 1,
    RequireVip = 2,
    AnyTime = 3,
    NormalStar = 4,
    NightmareStar = 5,
    ChallengeStar = 6,
    None = 7,
};

class SaleBundleConditionData : public BaseItemData {
public:
    SaleBundleConditionType conditionType = SaleBundleConditionType::PassMap;
    int ConditionValue = 0;

    // The base columns, "condition_type", then "condition_value" (the row's quantity without it).
    void ParseData(const DataRow& row) override;
    bool IsPassCondition() const;
};

class SaleBundleItemData : public ShopItemData {
public:
    std::optional<std::vector<std::shared_ptr<ShopItemData>>> itemList;
    std::optional<std::vector<std::shared_ptr<SaleBundleConditionData>>> conditions;

    // One more content row parsed from the row.
    void AddData(const DataRow& row) override;
    // One more content row (a shop row; other records add nothing).
    void AddData(const BaseItemData& record) override;
    void AddCondition(std::shared_ptr<SaleBundleConditionData> condition);
    void ClearData() { if (itemList) itemList->clear(); }
    void SetSaleBundleId(int id) { id_ = id; }

    int NumberItem() const { return itemList ? static_cast<int>(itemList->size()) : 0; }
    std::shared_ptr<ShopItemData> GetItem(int index) const;
    std::optional<std::vector<std::shared_ptr<ShopItemData>>> GetHeros() const;
    std::optional<std::vector<int>> FindIndexByType(ItemType type) const;
    bool CheckExistItem(ItemType itemType, int id) const;

    LocalData::GiftList GetGifts() const override;
    // As GetGifts, but a special-item row gives itself instead of its expansion.
    LocalData::GiftList GetGiftsWithoutRandom() const;
    // The contents as shown before buying: every row as it stands, then the bundle's VIP points
    // when no row is of type VipPoint. The argument has no effect.
    LocalData::GiftList GetRawGiftsItemsData(bool bonusVipPoint = false) const;
    std::optional<LocalData::GiftItem> GetRawOneGiftItemData() const;

    bool IsPassCondition() const;
    std::shared_ptr<SaleBundleConditionData> GetCondition(SaleBundleConditionType type) const;
    std::string GetAllConditionDetails() const;
    static std::string GetConditionDetails(const SaleBundleConditionData& condition);

    // A new empty bundle of the kind the table and id call for.
    static std::shared_ptr<SaleBundleItemData> InitSaleBundleItem(LocalDataType localDataType, int id);
    // A bundle table grouped by "item_id" into bundles of those kinds.
    static std::vector<std::shared_ptr<SaleBundleItemData>> ReadSalebundleLocalData(LocalDataType localDataType,
                                                                                    const std::vector<DataRow>& rows);
    // Attaches each condition row to the bundle whose Id is its "item_id"; rows of no bundle are dropped.
    static void AttachConditions(std::vector<std::shared_ptr<SaleBundleItemData>>& bundles,
                                 const std::vector<DataRow>& conditionRows);

protected:
    LocalData::GiftList ExpandRows(bool expandSpecial) const;
};

// The special bundle: the heroes the player picked.
class SaleBundleSpecialItemData : public SaleBundleItemData {
public:
    LocalData::GiftList GetGifts() const override;
};

// The seven-day winning bundle: its plain rows, then the picked heroes and runes.
class SaleBundleWinningItemData : public SaleBundleItemData {
public:
    LocalData::GiftList GetGifts() const override;
};

// The battle-order elite bundle: the picked five-star rune.
class SaleBundleBattleOrderItemData : public SaleBundleItemData {
public:
    LocalData::GiftList GetGifts() const override;
};
