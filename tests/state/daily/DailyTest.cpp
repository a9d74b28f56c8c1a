// The daily record: a new day begins once per midnight of the synced clock, never on the device's
// own clock and never a second time when the clock moves backwards; every daily counter starts
// over with it; older saves' day stamps convert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "tests/state/StateClockUtil.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;
using state_test::TestClock;

namespace {

// Starts at 09:00 on 10 March 2026 with a synced clock, and counts in newDays how often the record
// announces a new day.
class DailyTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The clock installed its hooks when the fixture was constructed, before StateTest::SetUp
        // reset the services, so they are installed again here.
        clock.Install();
        clock.Set(2026, 3, 10, 9, 0, 0);
        StateServices::Hooks().newDay = [this] { ++newDays; };
        StateServices::Hooks().vipTournamentEnergyNewDay = [] { return 2; };
        // This flag is static and outlives the fixture. It is cleared at both ends so that a
        // restore made in one test does not change the roll-over in another.
        DailyBackupAndRestore::isJustRestore = false;
    }
    void TearDown() override {
        DailyBackupAndRestore::isJustRestore = false;
        StateTest::TearDown();
    }
    // A player who has used up today's counters.
    Daily& UsedDay() {
        // The refresh stamps the record with today's time before the counters are changed; a later
        // refresh on the same day then leaves them alone. The returned reference belongs to the
        // current BaseUser instance, so take a new one after ResetInstance.
        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        user.RefreshData();
        Daily& d = user.Daily();
        d.Facebook().share = 2;
        d.Facebook().received_share = true;
        d.Rollup().received = true;
        d.Rollup().day_rollup = 5;
        d.BackupRestore().number_backup = 2;
        // The setter takes the videos used and NumberRewardVideo returns those left out of 4, so 4
        // here leaves 0.
        d.Ads().SetNumberRewardVideo(4);
        d.Ads().SetItemVideoRewardToList(1, 2);
        d.TrialHero().SetIncrementDay();
        d.SetCanReceiveInvest(false);
        d.SetNumberFreeTournament(0);
        return d;
    }
    void Refresh() { BaseUser::Instance().Daily().RefreshData(); }

    TestClock clock;
    int newDays = 0;
};

} // namespace

TEST_F(DailyTest, FreshInstallCountsTodayAsStarted) {
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    user.RefreshData();
    const Daily& d = user.Daily();
    // The first refresh stamps the record with the current time but does not announce a new day.
    EXPECT_EQ(newDays, 0);
    EXPECT_EQ(d.timeSeconds, clock.now);
    EXPECT_EQ(d.date, "20260310090000");
    EXPECT_FALSE(d.canReceiveInvest) << "the invest payout waits for the next day";
    EXPECT_EQ(user.Daily().Ads().NumberRewardVideo(), 4);
    EXPECT_EQ(d.TimeFirstOpenGame, clock.now);
}

TEST_F(DailyTest, ThePassingOfMidnightStartsOneNewDay) {
    struct Case {
        const char* name;
        int64_t stamp;
        bool rollsOver;
    };
    // The clock stands at 09:00 on 10 March. A stamp of 23:59:59 is only nine hours old but lies
    // on another date, so it rolls over; 00:00:00 is on the same date and does not. A week's gap
    // still gives one new day, not seven.
    const Case cases[] = {
        {"23:59:59 yesterday", TestClock::At(2026, 3, 9, 23, 59, 59), true},
        {"00:00:00 today", TestClock::At(2026, 3, 10, 0, 0, 0), false},
        {"a week ago", TestClock::At(2026, 3, 3, 12, 0, 0), true},
        {"never started, no date: starts now", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newDays = 0;
        BaseUser::ResetInstance();
        Daily& d = UsedDay();
        // Set after UsedDay, whose own refresh has just stamped the record with today.
        d.timeSeconds = c.stamp;
        d.date = "x"; // not a stamp: only used when timeSeconds is not set
        if (c.stamp == 0) d.date.clear();
        // Emptied so that a queued daily_data can only come from the refresh below.
        AutoSaveData::ClearStack();
        engine::ConsoleCapture capture;
        Refresh();
        EXPECT_EQ(newDays, c.rollsOver ? 1 : 0);
        EXPECT_EQ(capture.Contains("[Data] Reset Daily Data"), c.rollsOver);
        EXPECT_EQ(AutoSaveData::IsQueued("daily_data"), c.rollsOver);
        EXPECT_EQ(d.Rollup().received, !c.rollsOver);
    }
}

TEST_F(DailyTest, ANewDayResetsEveryCounter) {
    Daily& d = UsedDay();
    // One second past midnight, fifteen hours after the stamp: the date decides, not a full 24
    // hours.
    clock.Set(2026, 3, 11, 0, 0, 1);
    Refresh();
    ASSERT_EQ(newDays, 1);
    EXPECT_EQ(d.timeSeconds, clock.now);
    EXPECT_EQ(d.date, "20260311000001");
    EXPECT_EQ(d.Facebook().share, 0);
    EXPECT_FALSE(d.Facebook().received_share);
    EXPECT_FALSE(d.Rollup().received);
    EXPECT_EQ(d.Rollup().day_rollup, 5) << "days without a claim do not advance the calendar";
    EXPECT_EQ(d.BackupRestore().number_backup, 0);
    EXPECT_EQ(d.Ads().NumberRewardVideo(), 4);
    EXPECT_EQ(d.Ads().ListRewardVideoProgress().at(1), 0) << "the ladder entries stay, at 0";
    EXPECT_EQ(d.TrialHero().received, 0);
    EXPECT_EQ(d.TrialHero().day, 1) << "the trial day only moves when a reward is taken";
    EXPECT_TRUE(d.canReceiveInvest);
    EXPECT_EQ(d.numberFreeTournament, 2) << "replaced by the VIP bonus, not added to";
    EXPECT_TRUE(AutoSaveData::IsQueued("game_event_data")) << "the event records' daily parts are saved";
}

// The clock moves forward past midnight, back into yesterday, and forward again: one new day.
TEST_F(DailyTest, AClockMovedBackwardsGrantsNoSecondDay) {
    Daily& d = UsedDay();
    clock.Set(2026, 3, 11, 8, 0, 0);
    Refresh();
    ASSERT_EQ(newDays, 1);
    // Today's counters are used up again after the first roll-over. A second one would show, as
    // received would fall back to false and the videos left would rise from 0 to 4.
    d.Rollup().received = true; // today's calendar day claimed
    d.Ads().SetNumberRewardVideo(4);

    // Yesterday evening, earlier today and last month. The stamp must not follow the clock back:
    // if it moved to 23:00 on the 10th, the return to 09:00 on the 11th would pass midnight again.
    for (int64_t back : {TestClock::At(2026, 3, 10, 23, 0, 0), TestClock::At(2026, 3, 11, 7, 0, 0),
                         TestClock::At(2026, 2, 1, 0, 0, 0)}) {
        clock.now = back;
        Refresh();
        clock.Set(2026, 3, 11, 9, 0, 0);
        Refresh();
    }
    EXPECT_EQ(newDays, 1);
    EXPECT_TRUE(d.Rollup().received);
    EXPECT_EQ(d.Ads().NumberRewardVideo(), 0);

    clock.Set(2026, 3, 12, 0, 0, 0);
    Refresh();
    EXPECT_EQ(newDays, 2) << "the next real midnight still starts a day";
}

TEST_F(DailyTest, NoDayStartsOnTheDevicesOwnClock) {
    Daily& d = UsedDay();
    // The clock is five days ahead but not synced, so the refresh does nothing and leaves the old
    // stamp. The same moment then starts the day as soon as the clock is synced.
    clock.synced = false;
    clock.Set(2026, 3, 15, 12, 0, 0);
    Refresh();
    EXPECT_EQ(newDays, 0);
    EXPECT_TRUE(d.Rollup().received);
    clock.synced = true;
    Refresh();
    EXPECT_EQ(newDays, 1);
}

TEST_F(DailyTest, DayStampsOfOlderSaves) {
    struct Case {
        const char* name;
        std::string date;
        int64_t expected;
        int newDays;
    };
    // The stamp is read as year, month, day, hour, minute, second, so 20190102150405 is 15:04:05
    // on 2 January 2019. The 12-hour stamp carries no half of the day, so 03 is taken as three in
    // the morning. Text that is empty or does not parse gives the current time.
    const Case cases[] = {
        {"24-hour stamp", "20190102150405", TestClock::At(2019, 1, 2, 15, 4, 5), 1},
        {"12-hour stamp of an older save", "20190102030405", TestClock::At(2019, 1, 2, 3, 4, 5), 1},
        {"empty", "", TestClock::At(2026, 3, 10, 9, 0, 0), 0},
        {"not a stamp", "2019-01-02", TestClock::At(2026, 3, 10, 9, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newDays = 0;
        BaseUser::ResetInstance();
        Store("daily_data", nlohmann::json{{"d", c.date}, {"4", 0}}.dump());
        BaseUser::Instance().LoadData();
        Daily& d = BaseUser::Instance().Daily();
        d.CheckConvertOldTime();
        EXPECT_EQ(d.timeSeconds, c.expected);
        // With the seconds cleared, the refresh has to work from the date text: the 2019 stamps
        // start a new day, the other two cases simply start now.
        d.timeSeconds = 0;
        Refresh();
        EXPECT_EQ(newDays, c.newDays);
    }
    // What this build writes: the 24-hour clock.
    clock.Set(2026, 3, 10, 21, 30, 0);
    // Called directly, this stamps the record without a midnight having passed. Half past nine in
    // the evening must come out as 21, not 09.
    BaseUser::Instance().Daily().RefreshNewDay();
    EXPECT_EQ(BaseUser::Instance().Daily().date, "20260310213000");
}

TEST_F(DailyTest, CalendarCycleAndHeroTrial) {
    Daily& d = UsedDay();
    StateServices::Hooks().randomRuneType = [] { return 7; };
    d.Rollup().runeRandomId = 3;
    // The calendar has 28 days. Day 27 stays and keeps rune 3; at 28 the cycle is complete, so the
    // day returns to 0 and a new rune, 7, is drawn.
    for (int day : {27, 28}) {
        d.Rollup().day_rollup = day;
        d.Rollup().RefreshNewDay();
        EXPECT_EQ(d.Rollup().day_rollup, day == 27 ? 27 : 0);
        EXPECT_EQ(d.Rollup().RuneRandomId(), day == 27 ? 3 : 7);
    }
    EXPECT_TRUE(d.Rollup().CheckCanReceive(0));
    EXPECT_FALSE(d.Rollup().CheckCanReceive(1));
    // The trial runs through days 0 to 13, so the step after 13 leads back to 0.
    d.TrialHero().day = 13;
    d.TrialHero().SetIncrementDay();
    EXPECT_EQ(d.TrialHero().day, 0);
}

TEST_F(DailyTest, RestoreCountsAndVideos) {
    Daily& d = UsedDay();
    d.BackupRestore().number_restore = 1;
    const int before = d.BackupRestore().number_restore;
    d.BackupRestore().number_restore = 0; // the restored copy
    // The restored copy brings its own count, here 0. The count from before the restore is passed
    // in and raised by one, 1 + 1 = 2, so restoring an older save does not give back used
    // restores.
    d.BackupRestore().IncreaseRestoreNumber(before);
    EXPECT_EQ(d.BackupRestore().number_restore, 2);
    clock.Set(2026, 3, 11, 1, 0, 0);
    Refresh();
    EXPECT_EQ(d.BackupRestore().number_restore, 2) << "a roll-over after a restore in this run keeps the counts";

    DailyAds& ads = d.Ads();
    ads.numberRewardVideo = 3;
    // A negative count is treated as none used and leaves all 4; 9 is more than the limit and
    // leaves 0.
    ads.SetNumberRewardVideo(-1);
    EXPECT_EQ(ads.NumberRewardVideo(), 4);
    ads.SetNumberRewardVideo(9);
    EXPECT_EQ(ads.NumberRewardVideo(), 0) << "the count of videos left never goes below 0";
    EXPECT_FALSE(ads.IsCanReward());
    EXPECT_EQ(d.Facebook().CheckCanReceiveInvite(3), 0);
    d.Facebook().invite = 4;
    EXPECT_EQ(d.Facebook().CheckCanReceiveInvite(3), 0);
}

TEST_F(DailyTest, BackupAndRestoreRefusals) {
    Daily& d = UsedDay();
    std::vector<std::string> shown;
    StateHooks& h = StateServices::Hooks();
    h.showNotifyPopup = [&](const std::string& t) { shown.push_back(t); };
    bool signedIn = false, online = false;
    // The hooks capture the two flags by reference, so changing a flag below changes the answer
    // without installing the hook again.
    h.isAuthenticated = [&] { return signedIn; };
    h.isConnect = [&] { return online; };
    // The refusals come in turn: the day's count used up, then not signed in, then no connection.
    // Each shows one notice and the final success shows none, hence three texts for four calls.
    d.BackupRestore().number_backup = 3;
    EXPECT_FALSE(d.BackupRestore().CheckCanBackup());
    d.BackupRestore().number_backup = 0;
    EXPECT_FALSE(d.BackupRestore().CheckCanBackup());
    signedIn = true;
    EXPECT_FALSE(d.BackupRestore().CheckCanRestore());
    online = true;
    EXPECT_TRUE(d.BackupRestore().CheckCanRestore());
    EXPECT_EQ(shown, (std::vector<std::string>{"worldmap/max_number", "social/not_autheticate", "social/connect_internet"}));
}

TEST_F(DailyTest, LoadChangeSaveReload) {
    Daily& d = UsedDay();
    d.Facebook().invite = 1;
    d.Rollup().runeRandomId = 9;
    d.SaveData();
    const std::string saved = d.ToJsonText();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    Daily& again = BaseUser::Instance().Daily();
    // Comparing the whole text covers each saved member, including those in the child records.
    EXPECT_EQ(again.ToJsonText(), saved);
    EXPECT_EQ(again.Rollup().day_rollup, 5);
    EXPECT_EQ(again.TrialHero().day, 1);

    // A saved text without its children gets fresh ones; a negative rune kind is drawn anew.
    StateServices::Hooks().randomRuneType = [] { return 4; };
    Store("daily_data", R"({"4": 5, "r": {"d": 40, "0": -1}, "3": null})");
    // Loaded into the same instance, so the reference taken above still shows the result.
    BaseUser::Instance().LoadData();
    EXPECT_EQ(again.Rollup().day_rollup, 28) << "held within the calendar";
    EXPECT_EQ(again.Rollup().runeRandomId, 4);
    EXPECT_EQ(again.TrialHero().day, 0);
}
