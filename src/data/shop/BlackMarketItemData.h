#pragma once
// The black market's packages and their reward rows: one record kind for both. A package carries
// its price, stock tab, weight in the random stock draw and purchase limits; its reward rows carry
// the items (with star and level for runes). The table has one row per reward; the rows of one
// package share its "item_id", and the first row is both the package and its first reward.
#include <memory>
#include <string>
#include <vector>

#include "data/shop/ShopItemData.h"
#include "foundation/util/RandomUtils.h"

class BlackMarketItemData : public ShopItemData, public IRateData {
public:
    std::string _recommendation;
    std::string _tab;
    int _tabIndex = -1;
    int _runeStar = 0;
    int _runeLevel = 0;
    int _itemId = 0;
    float _rate = 0;
    int _weight = 0;
    std::vector<std::shared_ptr<BlackMarketItemData>> rewardItems;

    BlackMarketItemData() = default;
    // Reads only "item_id".
    explicit BlackMarketItemData(const DataRow& row) { ParseItemId(row); }

    void ParseItemId(const DataRow& row);
    // The package's own columns (tab, weight, limits, price); its id and quantity are not read.
    void ParseBundleData(const DataRow& row);
    // A reward row: every shop column, then item id, tab, rune level and star, recommendation.
    void ParseData(const DataRow& row) override;
    void ParseBundleDataWithReward(const DataRow& row);
    void AddRewardData(const DataRow& row);

    const std::string& recommendation() const { return _recommendation; }
    const std::string& tab() const { return _tab; }
    int tabIndex() const { return _tabIndex; }
    int itemId() const { return _itemId; }
    float GetRate() const override { return _rate; }
    void SetRate(float rate) override { _rate = rate; }
    int GetWeight() const override { return _weight; }

    LocalData::GiftList GetGifts() const override;

    static void Log(const std::vector<std::shared_ptr<BlackMarketItemData>>& list);
    static void Log(const BlackMarketItemData& item);

    // The table into packages in the order of their first rows, each of item type BlackMarket.
    static std::vector<std::shared_ptr<BlackMarketItemData>> ReadBlackMarketBundle(const std::vector<DataRow>& rows);
};
