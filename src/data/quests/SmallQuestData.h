#pragma once
// Small records of the quest-side tables: the hero-trial items, the quest sets of the
// activity-gift event, the empty advance-quest kind and the crystal mine's levels.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/quests/QuestItemData.h"

enum class TrialHeroConditionType : int {
    NOT_BARRACK = 0,
    FULL_LIFE = 1,
    NOT_ARCHER = 2,
    NOT_POWERITEM = 3,
    NOT_GOLEM = 4,
    WITHIN_MINUTE = 5,
    NOT_MAGE = 6,
    NONE = 7,
};

// One hero-trial item: the hero lent, the map, the condition and the rewards (one per row).
class TrialHeroData : public BaseItemData {
public:
    int conditionValue = 0;
    int conditionType = 0;
    int heroId = 0;
    int mapId = 0;
    int mapDataId = 0;
    int itemId = 0;

    // The base columns and the trial columns where present, then this row's reward.
    void ParseData(const DataRow& row) override;
    // The row's "id", "quantity" and "type" as one more reward.
    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;

    std::vector<std::shared_ptr<RewardItemData>>& ListRewards() { return listRewards; }
    const std::vector<std::shared_ptr<RewardItemData>>& ListRewards() const { return listRewards; }
    int ConditionValue() const { return conditionValue; }
    TrialHeroConditionType ConditionType() const { return static_cast<TrialHeroConditionType>(conditionType); }
    int HeroId() const { return heroId; }
    int MapId() const { return mapId; }
    int MapDataId() const { return mapDataId; }

private:
    std::vector<std::shared_ptr<RewardItemData>> listRewards;
};

// One quest set of the activity-gift event: every row of the set is one quest.
class ActivityGiftQuestItemData : public BaseItemData {
public:
    // The set has no columns of its own: its id is its "item_id" (set by the grouping), and the
    // quest table's "type" column names a quest kind, not an item kind.
    void ParseData(const DataRow&) override {}
    void AddData(const DataRow& row) override;
    void AddData(const BaseItemData& item) override;
    const std::vector<std::shared_ptr<QuestItemData>>& Quests() const { return quests; }

private:
    std::vector<std::shared_ptr<QuestItemData>> quests;
};

// A quest of the advance list; the same as any quest.
class AdvanceQuestItemData : public QuestItemData {};

namespace ResourcesMine {
// One level of the crystal mine (row index = level - 1): what it stores at most, what it yields
// an hour, and the gem price and the seconds of the upgrade that reaches it (unused on the
// first row). The columns "level", "storage", "production_rate", "gem_cost" and "time".
class CrystalMineData : public IParseData {
public:
    CrystalMineData() = default;
    explicit CrystalMineData(const DataRow& row) { ParseData(row); }
    CrystalMineData(int lvl, int cap, float rate, int cost, int64_t seconds)
        : level(lvl), storage(cap), productionRate(rate), gemCost(cost), time(seconds) {}
    int level = 0;
    int storage = 0;
    float productionRate = 0;
    int gemCost = 0;
    int64_t time = 0;
    void ParseData(const DataRow& row) override;
};
} // namespace ResourcesMine
