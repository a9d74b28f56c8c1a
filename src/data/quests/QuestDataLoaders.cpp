/*
 * Reads the quest-side tables and registers each resulting list with the BaseData hub under its
 * own LocalDataType. The quest loader also writes three counts into the hub's quest config, while
 * the other loaders only register. Turning rows into records is left to the readers called here,
 * so the loaders choose the paths, the key columns and the order of steps.
 */
#include "data/quests/QuestDataLoaders.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/LoaderReading.h"
#include "data/quests/ChallengeData.h"
#include "data/quests/QuestItemData.h"
#include "data/quests/SmallQuestData.h"

namespace {
std::vector<std::shared_ptr<QuestItemData>> Quests(const std::string& path) {
    return CSVReader::ReadItemLocalData<QuestItemData>(CSVReader::ReadAsset(path), "item_id", "item_type");
}
// Gives the highest id plus one, not the number of records: ids 0, 1 and 4 give 5. Null entries
// are skipped.
int MaxIdPlusOne(const std::vector<std::shared_ptr<QuestItemData>>& list) {
    int n = 0;
    for (const auto& q : list)
        if (q) n = std::max(n, q->Id() + 1);
    return n;
}
} // namespace

void QuestDataLoader::LoadData() {
    auto& hub = BaseData::Instance();
    hub.SetLocalData(Quests(quest), LocalDataType::QuestNormal);
    hub.configQuest.MaxNumberQuest = hub.GetNumberQuest();
    hub.SetLocalData(Quests(achievement), LocalDataType::QuestAchievement);
    // An empty daily or weekly table counts 0 quests.
    auto daily = Quests(daily_quests);
    // The count has to be taken before the list is moved into the hub, because a moved-from vector
    // can't be relied on to keep its entries.
    hub.configQuest.MaxNumberDailyQuest = MaxIdPlusOne(daily);
    hub.SetLocalData(std::move(daily), LocalDataType::QUEST_DAILY);
    auto weekly = Quests(weekly_quests);
    hub.configQuest.MaxNumberWeeklyQuest = MaxIdPlusOne(weekly);
    hub.SetLocalData(std::move(weekly), LocalDataType::QUEST_WEEKLY);
}

void TrialHeroDataLoader::LoadData() {
    auto list = LoaderReading::GroupBySearch<TrialHeroData>(CSVReader::ReadAsset(trialHero), "item_id",
                                                           [](const TrialHeroData& t) { return t.itemId; });
    // A stable sort keeps records with equal item ids in the order the grouping gave them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->itemId < b->itemId; });
    BaseData::Instance().SetLocalData(std::move(list), LocalDataType::TrialHero);
}

void ChallengeDataLoader::LoadData() {
    BaseData::Instance().SetLocalData(ChallengeData::ReadChallengeData(CSVReader::ReadAsset(_challengeTextAsset)),
                                      LocalDataType::ChallengeMode);
}

void CrystalMineDataLoader::LoadData() {
    BaseData::Instance().SetLocalData(
        LoaderReading::ConstructRows<ResourcesMine::CrystalMineData>(CSVReader::ReadAsset(crystalMine)),
        LocalDataType::CrystalMine);
}
