// Quest progress: items and their steps, the daily and weekly resets, and the never-resetting
// record sized by the quest configuration.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/time/TimeManager.h"
#include "state/framework/StateClock.h"
#include "state/quests/Quest.h"
#include "tests/state/StateClockUtil.h"
#include "tests/state/StateTestUtil.h"

using Data::QuestItem;
using state_test::StateTest;
using state_test::TestClock;

namespace {

struct Binding : IQuestBinding {
    bool campaign = false;
    explicit Binding(bool c) : campaign(c) {}
    bool IsMapCampaignQuest() const override { return campaign; }
};

// Gives each quest test a controllable clock, fixed quest counts and a counter for how often the
// daily quests are re-read.
class QuestTest : public StateTest {
protected:
    // Order matters: the base fixture is set up first, then clock, counts and hook are put in
    // place, and the user data is loaded last so that it already sees them.
    void SetUp() override {
        StateTest::SetUp();
        clock.Install();
        clock.Set(2026, 6, 3, 12, 0, 0); // a Wednesday
        StateContent& c = StateServices::Content();
        c.MaxNumberQuest = 10;
        c.MaxNumberDailyQuest = 7;
        c.MaxNumberWeeklyQuest = 3;
        StateServices::Hooks().readDailyQuests = [this] { ++dailyReads; };
        BaseUser::Instance().LoadData();
    }
    TestClock clock;
    int dailyReads = 0;
};

} // namespace

TEST_F(QuestTest, ItemSteps) {
    QuestItem q(4);
    EXPECT_EQ(q.Type, 8);
    q.SetReceived(true);
    q.SetReceived(true);
    // Only calls with true add to the count, and a later false does not take one back, so the
    // total stays at 2.
    q.SetReceived(false);
    EXPECT_EQ(q.NumberReceive, 2);
    struct Case {
        int count, complete, expectedCount, expectedComplete;
    };
    // Each step takes one off the count and stops at 0 instead of going to -1. Completion survives
    // only while something is left: 3 becomes 2 and stays complete, 1 becomes 0 and is cleared.
    for (const Case& c : {Case{3, 1, 2, 1}, Case{1, 1, 0, 0}, Case{0, 1, 0, 0}}) {
        q.Count = c.count;
        q.SetComplete(c.complete);
        // Set again in every round so that the check for 0 proves that the step itself clears the
        // received mark.
        q.Receive = 1;
        q.ResetNewTimes();
        EXPECT_EQ(q.Count, c.expectedCount);
        EXPECT_EQ(q.Complete(), c.expectedComplete);
        EXPECT_EQ(q.Receive, 0);
    }
}

TEST_F(QuestTest, GetOrCreateQuestKeepsTheQuestItMakes) {
    DailyQuestUserData& daily = BaseUser::Instance().DailyQuestUserData();
    QuestItem& made = daily.GetOrCreateQuest(12);
    made.Count = 5;
    // The same address means that the second call found the stored quest, so writes through the
    // returned reference change the record itself.
    EXPECT_EQ(&daily.GetOrCreateQuest(12), &made);
    EXPECT_EQ(daily.GetQuest(12)->Count, 5);
    Quest& quest = BaseUser::Instance().QuestData();
    quest.GetOrCreateQuest(3).Count = 2;
    EXPECT_EQ(quest.GetQuest(3)->Count, 2);
    daily.SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    // Fetched anew through Instance() because the references taken above belong to the instance
    // that was dropped. Id 12 lies beyond the seven configured daily quests and still has to
    // survive saving and loading.
    ASSERT_NE(BaseUser::Instance().DailyQuestUserData().GetQuest(12), nullptr);
    EXPECT_EQ(BaseUser::Instance().DailyQuestUserData().GetQuest(12)->Count, 5) << "progress on it is kept";
}

// Walks one record through its states in order: no synced clock, first reset, just before the next
// reset, exactly at it, and items missing within a running period. Each step builds on the one
// before.
TEST_F(QuestTest, DailyResetAndMissingItems) {
    DailyQuestUserData& daily = BaseUser::Instance().DailyQuestUserData();
    clock.synced = false;
    daily.CalculateQuest();
    EXPECT_EQ(daily.QuestMap().size(), 7u) << "missing items are added even without a synced clock";
    // Without a trusted time no reset may be scheduled, so the time stays 0 and no save is queued,
    // although the quests are filled in and read once.
    EXPECT_EQ(daily.timeResetQuest, 0);
    EXPECT_EQ(dailyReads, 1);
    EXPECT_FALSE(AutoSaveData::IsQueued("quest_daily"));

    clock.synced = true;
    daily.GetQuest(2)->Count = 9;
    // A reset time of 0 counts as due, so the first call with a synced clock resets at once and
    // sets the end of the current day.
    daily.CalculateQuest();
    EXPECT_EQ(daily.timeResetQuest, TestClock::At(2026, 6, 3, 23, 59, 59));
    EXPECT_EQ(daily.GetQuest(2)->Count, 0) << "the reset recreates the items";
    EXPECT_TRUE(AutoSaveData::IsQueued("quest_daily"));
    EXPECT_EQ(dailyReads, 2);

    daily.GetQuest(2)->Count = 9;
    // One second before the reset the period is still running, so progress of 9 must stay.
    clock.now = daily.timeResetQuest - 1;
    daily.CalculateQuest();
    EXPECT_EQ(daily.GetQuest(2)->Count, 9);
    EXPECT_EQ(dailyReads, 2) << "nothing changed, nothing re-read";
    clock.now = daily.timeResetQuest;
    EXPECT_TRUE(daily.CanResetQuest()) << "remaining time 0";

    // Five quests saved, seven configured: two are added and the quests re-read.
    for (int id = 5; id < 7; ++id) daily.QuestMap().erase(id);
    // Moves back to ten seconds before the reset, so that only the missing items, and not a new
    // period, can cause the re-read.
    clock.now -= 10;
    daily.CalculateQuest();
    EXPECT_EQ(daily.QuestMap().size(), 7u);
    EXPECT_EQ(dailyReads, 3);

    // The week ends where the device's regional settings start the next one.
    struct WeekCase {
        int firstDayOfWeek;
        int64_t reset;
        const char* what;
    };
    // The first day of the week is a static shared by the whole process, so it is kept here and
    // put back after the loop.
    const int deviceFirstDay = TimeManager::firstDayOfWeek;
    for (const WeekCase& c : {WeekCase{0, TestClock::At(2026, 6, 7), "00:00 of the next Sunday"},
                              WeekCase{1, TestClock::At(2026, 6, 8), "00:00 of the next Monday"}}) {
        TimeManager::firstDayOfWeek = c.firstDayOfWeek;
        WeeklyQuestUserData& weekly = BaseUser::Instance().WeeklyQuestUserData();
        // Clearing the time makes the reset due again; otherwise the second row would keep the end
        // computed for the first.
        weekly.timeResetQuest = 0;
        weekly.CalculateQuest();
        EXPECT_EQ(weekly.timeResetQuest, c.reset) << c.what;
        // The clock's own week end must agree with the one the quests use.
        EXPECT_EQ(StateClock::GameWeekEndSeconds(), c.reset) << c.what;
    }
    TimeManager::firstDayOfWeek = deviceFirstDay;
}

// A loaded copy gives its quests; its reset time only to a record of the same period.
TEST_F(QuestTest, LoadedCopyGivesItsResetTimeOnlyToTheSamePeriod) {
    DailyQuestUserData loadedDaily;
    loadedDaily.GetOrCreateQuest(4).Count = 6;
    loadedDaily.timeResetQuest = 1234;
    WeeklyQuestUserData loadedWeekly;
    loadedWeekly.GetOrCreateQuest(1).Count = 2;
    loadedWeekly.timeResetQuest = 5678;

    DailyQuestUserData daily;
    daily.InsertData(&loadedDaily);
    EXPECT_EQ(daily.timeResetQuest, 1234);
    EXPECT_EQ(daily.GetQuest(4)->Count, 6);

    // The types differ in period, so only the quests cross over. They replace the old set and are
    // not merged with it, which is why quest 4 is gone.
    daily.InsertData(&loadedWeekly);
    EXPECT_EQ(daily.timeResetQuest, 1234) << "a weekly reset time is not a daily one";
    ASSERT_NE(daily.GetQuest(1), nullptr);
    EXPECT_EQ(daily.GetQuest(1)->Count, 2);
    EXPECT_EQ(daily.GetQuest(4), nullptr) << "the quests are taken over whole";

    WeeklyQuestUserData weekly;
    weekly.InsertData(&loadedWeekly);
    EXPECT_EQ(weekly.timeResetQuest, 5678);
}

TEST_F(QuestTest, NeverResettingQuestsFollowTheConfiguration) {
    nlohmann::json list = nlohmann::json::object();
    // Each count is the id plus 1, so quest 9 must come back with 10, which shows that entries are
    // matched to their own ids.
    for (int id = 0; id < 12; ++id) list[std::to_string(id)] = {{"i", id}, {"t", 8}, {"c", id + 1}, {"00", 1}};
    Store("quest", nlohmann::json{{"li", list}}.dump());
    BaseUser::Instance().LoadData();
    Quest& q = BaseUser::Instance().QuestData();
    EXPECT_EQ(q.List().size(), 10u) << "ids 10 and 11 are dropped";
    EXPECT_EQ(q.GetQuest(9)->Count, 10);

    nlohmann::json eight = nlohmann::json::object();
    for (int id = 0; id < 8; ++id) eight[std::to_string(id)] = {{"i", id}, {"c", 4}};
    Store("quest", nlohmann::json{{"li", eight}}.dump());
    // Loads into the same instance, without a reset, so q still refers to the live record and
    // shows the new list.
    BaseUser::Instance().LoadData();
    EXPECT_EQ(q.List().size(), 10u);
    EXPECT_EQ(q.GetQuest(7)->Count, 4);
    EXPECT_EQ(q.GetQuest(8)->Count, 0) << "quests added to the table start fresh";

    q.GetQuest(1)->SetComplete(1);
    // Quest 1 is complete, and the campaign binding alone keeps it from being receivable; quest 2,
    // completed below without a binding, does count.
    q.GetQuest(1)->SetBaseQuestLocalData(std::make_shared<Binding>(true));
    EXPECT_FALSE(q.CanReceive()) << "a campaign-map quest does not count";
    EXPECT_EQ(q.GetCampaignMapQuestsId(), std::vector<int>{1});
    q.GetQuest(2)->SetComplete(1);
    EXPECT_TRUE(q.CanReceive());
    // This record has no reset, and -1 says so, distinct from 0, which would mean that one is due
    // now.
    EXPECT_EQ(q.GetTimeRemainReset(), -1);
}
