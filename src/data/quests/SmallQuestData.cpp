/*
 * Fills the small quest-side records from table rows, mostly through static column tables that
 * pair a column name with a member. Trial and activity-gift records also collect child objects:
 * each row passed to AddData becomes one more reward or quest, held by shared pointer. The
 * overloads taking an item copy it, so the record doesn't share the caller's object.
 */
#include "data/quests/SmallQuestData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"

void TrialHeroData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("item_id", &TrialHeroData::itemId), Columns::Column("hero_id", &TrialHeroData::heroId),
        Columns::Column("condition_type", &TrialHeroData::conditionType),
        Columns::Column("condition_value", &TrialHeroData::conditionValue), Columns::Column("map_id", &TrialHeroData::mapId),
        Columns::Column("map_data_id", &TrialHeroData::mapDataId));
    Columns::Read(row, kColumns, *this);
    // The first row also carries a reward, so a grouping that uses ParseData for the first row
    // must not pass that row to AddData again.
    AddData(row);
}

void TrialHeroData::AddData(const DataRow& row) {
    RewardItemData reward;
    reward.BaseItemData::ParseData(row);
    // The cast selects the item overload. The object is still a RewardItemData, so the
    // dynamic_cast there succeeds; an item of another kind would be ignored.
    AddData(static_cast<const BaseItemData&>(reward));
}

void TrialHeroData::AddData(const BaseItemData& item) {
    if (auto* reward = dynamic_cast<const RewardItemData*>(&item))
        listRewards.push_back(std::make_shared<RewardItemData>(*reward));
}

void ActivityGiftQuestItemData::AddData(const DataRow& row) {
    // One quest from one row: its own columns and its one step.
    auto quest = std::make_shared<QuestItemData>();
    // ParseData comes first because it clears the step lists that AddData fills.
    quest->ParseData(row);
    quest->AddData(row);
    quests.push_back(std::move(quest));
}

void ActivityGiftQuestItemData::AddData(const BaseItemData& item) {
    if (auto* quest = dynamic_cast<const QuestItemData*>(&item)) quests.push_back(std::make_shared<QuestItemData>(*quest));
}

namespace ResourcesMine {
void CrystalMineData::ParseData(const DataRow& row) {
    // Being static, the column table is built on the first call and reused for every later row.
    static const auto kColumns = Columns::Table(
        Columns::Column("level", &CrystalMineData::level), Columns::Column("storage", &CrystalMineData::storage),
        Columns::Column("production_rate", &CrystalMineData::productionRate),
        Columns::Column("gem_cost", &CrystalMineData::gemCost), Columns::Column("time", &CrystalMineData::time));
    Columns::Read(row, kColumns, *this);
}
} // namespace ResourcesMine
