// The daily, weekly and achievement containers: reading a table, binding the saved records, the
// saves a count change queues, and the registry's reading of all three.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/QuestContainer.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/framework/AutoSaveData.h"
#include "state/quests/Quest.h"
#include "tests/meta/quests/quest/QuestTestKit.h"
#include "tests/state/StateTestUtil.h"

using namespace questtest;

namespace {

// The fixture fills the three quest tables, creates the daily and weekly records and empties the
// save queue. Tests then use either a bare DailyQuest, read and bound by hand, or the whole
// registry through Init. Game events raise a quest's count, the bound record follows, and the
// record is queued for saving. Replaced quests must let go of both events and records, which the
// tests check by comparing pointers.
class QuestContainerTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        auto& c = StateServices::Content();
        c.MaxNumberDailyQuest = 3;
        c.MaxNumberWeeklyQuest = 1;
        c.MaxNumberQuest = 2;
        auto& hub = BaseData::Instance();
        // Six entries give three quests: the null row and the NONE row are skipped, and the two
        // rows with id 2 share one place. That is also why the limit of 3 is enough.
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{
                             Row(0, QUEST_TYPE::PLAY, TARGET_TYPE::PLAY, {3}),
                             Row(1, QUEST_TYPE::KILL, TARGET_TYPE::ENEMY, {20}),
                             Row(2, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {2}),
                             nullptr,
                             Row(2, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {5}),
                             Row(9, QUEST_TYPE::NONE, TARGET_TYPE::ITEM, {5}),
                         },
                         LocalDataType::QUEST_DAILY);
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{Row(0, QUEST_TYPE::CAST, TARGET_TYPE::HERO, {4})},
                         LocalDataType::QUEST_WEEKLY);
        // The first achievement has two levels, 2 and then 4 uses; the second asks for one win on
        // map 0, given as its victim.
        hub.SetLocalData(std::vector<std::shared_ptr<QuestItemData>>{Row(0, QUEST_TYPE::USE, TARGET_TYPE::ITEM, {2, 4}),
                                                                     Row(1, QUEST_TYPE::COMPLETE, TARGET_TYPE::MAP, {1}, {0})},
                         LocalDataType::QuestNormal);
        BaseUser::Instance().LoadData();
        // The records are made before any binding, because the tests look them up by quest id with
        // at(), which throws on a missing key.
        for (int id = 0; id < 3; ++id) BaseUser::Instance().DailyQuestUserData().GetOrCreateQuest(id);
        BaseUser::Instance().WeeklyQuestUserData().GetOrCreateQuest(0);
        AutoSaveData::ClearStack();
    }
    void TearDown() override {
        QuestManager::Reset();
        StateTest::TearDown();
    }
};

} // namespace

TEST_F(QuestContainerTest, ReadingTheTable) {
    // The capture has to exist before ReadQuests, whose log line about the NONE row it checks.
    LogCapture log;
    DailyQuest daily;
    daily.ReadQuests();
    EXPECT_EQ(daily.Size(), 3u);
    EXPECT_TRUE(log.Has("[Quest] Not implement quest type: NONE"));
    EXPECT_EQ(daily.Find(2)->Count(), 5) << "a later row with the same id replaces the earlier one";
    auto all = daily.GetQuests(-1);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0]->id, 0);
    // An index without a list gives no value at all, while -1 on a container that was never read,
    // as below, gives a list that is present but empty.
    EXPECT_FALSE(daily.GetQuests(0).has_value());
    // No records are bound yet, so the checks answer false for numbers inside the table as well as
    // for 5, which is past it.
    for (int i : {0, 1, 5}) {
        EXPECT_FALSE(daily.CheckCanReceive(i));
        EXPECT_FALSE(daily.CheckComplete(i));
        EXPECT_FALSE(daily.CheckReceived(i));
    }
    WeeklyQuest empty;
    ASSERT_TRUE(empty.GetQuests(-1).has_value());
    EXPECT_TRUE(empty.GetQuests(-1)->empty());
}

TEST_F(QuestContainerTest, BindingAndTheSavesOfACountChange) {
    DailyQuest daily;
    daily.ReadQuests();
    auto& records = BaseUser::Instance().DailyQuestUserData().QuestMap();
    daily.UpdateDataQuests(&records);
    EXPECT_EQ(AutoSaveData::QueuedCount(), 0u) << "the first binding queues nothing";
    daily.UpdateDataQuests(&records);
    // The queue is emptied after the second binding, so the counts below come from the events
    // alone.
    AutoSaveData::ClearStack();
    // A second handler would act twice on each count change.
    EXPECT_EQ(daily.Find(0)->OnIncrement.Count(), 1u) << "binding twice leaves one handler";
    EXPECT_EQ(daily.Find(1)->OnIncrement.Count(), 0u) << "a kill quest saves at the end of a battle";
    EXPECT_EQ(records.at(0).BaseQuestLocalData.get(), daily.Find(0).get());

    // Uses of different items add into one count: two of item 3 and then three of item 1 give 5,
    // the target of the later row with id 2. With the earlier row's target of 2, the quest would
    // already be claimable after the second use.
    EventManager::OnUseItem(3, 1);
    EXPECT_EQ(records.at(2).Count, 1);
    EXPECT_EQ(AutoSaveData::QueuedCount(), 1u) << "the daily record is queued";
    EventManager::OnUseItem(3, 1);
    // A record that is already waiting is not queued a second time, however often its count
    // changes before the save.
    EXPECT_EQ(AutoSaveData::QueuedCount(), 1u);
    EXPECT_EQ(daily.GetCountCanReceive(), 0);
    for (int i = 0; i < 3; ++i) EventManager::OnUseItem(1, 1);
    EXPECT_EQ(records.at(2).Count, 5);
    EXPECT_EQ(daily.GetCountCanReceive(), 1);

    // Reading again detaches the old quests from the game's events.
    std::weak_ptr<BaseQuest> old = daily.Find(2);
    daily.ReadQuests();
    // The record still shares ownership of the old quest after the container has dropped it; only
    // this reset lets it die. The new quests are not bound, so the use that follows leaves the
    // record at 5.
    records.at(2).BaseQuestLocalData.reset();
    EventManager::OnUseItem(1, 1);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(records.at(2).Count, 5);
}

TEST_F(QuestContainerTest, RegistryReadsAndRebuildsTheThreeContainers) {
    QuestManager& m = QuestManager::Instance();
    m.Init();
    // These lists are copies that keep the old quests alive. A rebuilt quest therefore cannot land
    // on an old one's address, and the pointer comparisons below are sound.
    auto daily = m.GetQuest(QuestType::Daily)->GetQuests(-1);
    auto weekly = m.GetQuest(QuestType::Weekly)->GetQuests(-1);
    auto achievements = m.GetQuest(QuestType::Achievement)->GetQuests(-1);
    EXPECT_EQ(daily->size(), 3u);
    EXPECT_EQ(weekly->size(), 1u);
    EXPECT_EQ(achievements->size(), 2u);
    EXPECT_NE(m.NewEnemyQuestInstance(), nullptr);
    EXPECT_TRUE(BaseUser::Instance().QuestData().List().at(1).BaseQuestLocalData->IsMapCampaignQuest());

    // The daily record's reset asks for the daily container alone.
    StateServices::Hooks().readDailyQuests = [&] { m.ReadDailyQuestNormal(); };
    BaseUser::Instance().DailyQuestUserData().ResetQuest();
    BaseUser::Instance().DailyQuestUserData().CalculateQuest();
    auto fresh = m.GetQuest(QuestType::Daily)->GetQuests(-1);
    EXPECT_NE((*fresh)[0].get(), (*daily)[0].get());
    EXPECT_EQ(m.GetQuest(QuestType::Weekly)->GetQuests(-1)->front().get(), weekly->front().get());
    // A rebuilt quest must be bound as well as created, or its counts would not reach the saved
    // record.
    EXPECT_EQ((*fresh)[0]->GetData(), &BaseUser::Instance().DailyQuestUserData().QuestMap().at(0));

    // A restore rebuilds all three.
    EventManager::RestoreData();
    EXPECT_NE(m.GetQuest(QuestType::Weekly)->GetQuests(-1)->front().get(), weekly->front().get());
}
