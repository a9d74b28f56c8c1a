#include "data/quests/SmallQuestData.h"

#include "data/table/CSVReader.h"

void TrialHeroData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseIntField(row, "item_id", itemId);
    CSVReader::ParseIntField(row, "hero_id", heroId);
    CSVReader::ParseIntField(row, "condition_type", conditionType);
    CSVReader::ParseIntField(row, "condition_value", conditionValue);
    CSVReader::ParseIntField(row, "map_id", mapId);
    CSVReader::ParseIntField(row, "map_data_id", mapDataId);
    AddData(row);
}

void TrialHeroData::AddData(const DataRow& row) {
    RewardItemData reward;
    reward.BaseItemData::ParseData(row);
    AddData(static_cast<const BaseItemData&>(reward));
}

void TrialHeroData::AddData(const BaseItemData& item) {
    if (auto* reward = dynamic_cast<const RewardItemData*>(&item))
        listRewards.push_back(std::make_shared<RewardItemData>(*reward));
}

void ActivityGiftQuestItemData::AddData(const DataRow& row) {
    // One quest from one row: its own columns and its one step.
    auto quest = std::make_shared<QuestItemData>();
    quest->ParseData(row);
    quest->AddData(row);
    quests.push_back(std::move(quest));
}

void ActivityGiftQuestItemData::AddData(const BaseItemData& item) {
    if (auto* quest = dynamic_cast<const QuestItemData*>(&item)) quests.push_back(std::make_shared<QuestItemData>(*quest));
}

namespace ResourcesMine {
void CrystalMineData::ParseData(const DataRow& row) {
    CSVReader::ParseIntField(row, "level", level);
    CSVReader::ParseIntField(row, "storage", storage);
    CSVReader::ParseFloatField(row, "crystal_per_hour", crystalPerHour);
    CSVReader::ParseIntField(row, "upgrade_price", upgradePrice);
    CSVReader::ParseIntField(row, "upgrade_time", upgradeTime);
}
} // namespace ResourcesMine
