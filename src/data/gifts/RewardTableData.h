#pragma once
// Small reward tables for actions outside battles: the 30 daily payouts of the invest offer, the
// rewarded-video rewards, the items an ad before a battle may drop, and the Facebook rewards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataRow.h"

// One payout day of the invest offer (rows grouped by "item_id", the day).
class InvestItemData : public BaseItemData {
public:
    std::vector<RewardItemData> gifts;

    // The day's first row: its item columns and the first gift.
    void ParseData(const DataRow& row) override;
    // A later row of the day: one more gift.
    void AddData(const DataRow& row) override;
    using BaseItemData::AddData;
    std::vector<RewardItemData>& Gifts() { return gifts; }
    const std::vector<RewardItemData>& GetGifts() const { return gifts; }
    RewardItemData GetItemParse() const { return RewardItemData(id_, quantity_, type_); }

    // The invest table grouped by index on "item_id" (0 when absent): a row at or past the list's
    // end extends it with empty days and parses the day; a row of an earlier day adds to it.
    static std::vector<std::shared_ptr<InvestItemData>> ReadInvestData(const std::vector<DataRow>& rows);
};

enum class RewardVideoType : int {
    None = -1,
    CampaignBonus = 0,
    TournamentEnergy = 1,
    WorldMapReward0 = 2,
    WorldMapReward1 = 3,
    WorldMapReward2 = 4,
    ReduceTimeUpgradeCrystalMine = 5,
    CollectDoubleCrystal = 6,
};

// One video reward (rows grouped by "id"): one gift per row from its "gift" cell.
class RewardVideoData : public RewardItemData {
public:
    RewardVideoType rewardId = RewardVideoType::None;
    std::vector<RewardItemData> gifts;
    int requireNumber = 0;

    void ParseData(const DataRow& row) override;
    void AddData(const DataRow& row) override;
    using BaseItemData::AddData;
    const std::vector<RewardItemData>& GetGifts() const { return gifts; }
    int RequireNumber() const { return requireNumber; }

    // The table grouped by "id" (list index = id).
    static std::vector<std::shared_ptr<RewardVideoData>> ReadRewardVideoData(const std::vector<DataRow>& rows);

private:
    void AddGift(const DataRow& row);
};

// An item that an ad before a battle may drop (every column required).
class ItemDropAdsData : public IParseData {
public:
    int id = 0;
    std::string itemName;
    int numberDrop = 0;

    ItemDropAdsData() = default;
    explicit ItemDropAdsData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;
    // The drop chance as a percentage.
    float percentDrop() const { return percentDrop_ * 100.0f; }
    void percentDrop(float share) { percentDrop_ = share; }

    // The row a draw r (0 to 100) gives: the first at which the running sum of percentages reaches r.
    static int PickDrop(const std::vector<std::shared_ptr<ItemDropAdsData>>& rows, float r);

private:
    float percentDrop_ = 0;
};

// The Facebook actions (the reward table holds rows for the first four).
enum class FBType : int { LIKE = 0, INVITE = 1, SHARE = 2, JOIN = 3, LOGIN = 4, LOGOUT = 5, NONE = 6 };

// The reward of one Facebook action (list index = the action).
class FBItemData : public BaseItemData {
public:
    std::optional<std::vector<int>> gifts;

    void ParseData(const DataRow& row) override;
    // Entry index; past the end the last entry when canMin; otherwise 0.
    int GetQuantityGift(int index, bool canMin) const;
    const std::optional<std::vector<int>>& Gifts() const { return gifts; }
};
