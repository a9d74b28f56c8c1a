// The analytics counters, the crystal mine, the compensation, notification and social records,
// and the live-event containers that carry what this build has no record for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "state/framework/StateJson.h"
#include "state/progress/Money.h"
#include "state/records/AnalyticsData.h"
#include "state/records/EventData.h"
#include "state/records/MineData.h"
#include "state/records/Compensation.h"
#include "state/records/NotificationConfig.h"
#include "state/records/SocialData.h"
#include "tests/state/StateClockUtil.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;
using state_test::TestClock;

namespace {

// Drives the analytics, mine, social, notification, compensation and event records through the
// shared BaseUser instance while a test clock stands in for real time. A test changes a record in
// memory, and where persistence matters it saves, drops the instance with ResetInstance and loads
// again, so that what is read comes from the store and not from memory. Store and Stored reach the
// raw text under a record's key, which lets a test plant odd input or check what was written. Mine
// tests first need a level table in BaseData, which lives apart from BaseUser and survives its
// reset.
class RecordsTest : public StateTest {
protected:
    // The clock is installed and set before LoadData because loading reads the time: it stamps the
    // start of the run and completes mine upgrades that have ended.
    void SetUp() override {
        StateTest::SetUp();
        clock.Install();
        clock.Set(2026, 7, 1, 8, 0, 0);
        BaseUser::Instance().LoadData();
    }
    // Tables set with SetLocalData sit in a shared BaseData instance, so they are dropped here or
    // the next test would see this one's mine levels.
    void TearDown() override {
        BaseData::Reset();
        StateTest::TearDown();
    }
    // Levels 1 .. n, rate 100 an hour, storage 500 (level 1) or 1000.
    void UseMineTable(int n) {
        std::vector<std::shared_ptr<CrystalMineData>> rows;
        for (int i = 1; i <= n; ++i) rows.push_back(std::make_shared<CrystalMineData>(i, i == 1 ? 500 : 1000, 100.0f, 10 * i, 3600));
        BaseData::Instance().SetLocalData(rows, LocalDataType::CrystalMine);
    }
    // Seconds in now are moved directly by the tests; synced = false stands for a clock that has
    // no confirmed time.
    TestClock clock;
};

// An event record of a later feature.
class SignInRecord : public IChildrenData {
public:
    int day = 0;
    void InitData() override { day = 0; }
    // The pointer cast gives null for a null source or a record of another type, and day then
    // keeps its value.
    void InsertData(const IChildrenData* d) override {
        if (auto* l = dynamic_cast<const SignInRecord*>(d)) day = l->day;
    }
    void ToJson(nlohmann::json& out) const override { out["d"] = day; }
    void FromJson(const nlohmann::json& in) override { StateJson::Read(in, "d", day); }
};

} // namespace

// Totals move by the difference between the old and the new balance. With GemEarned set to 100 at
// balance 100, going to 80 adds 20 to GemUse, and going to 150 adds 70 to GemEarned, giving 170.
TEST_F(RecordsTest, AnalyticsTotalsFollowTheBalances) {
    std::vector<std::string> reports;
    StateHooks& h = StateServices::Hooks();
    h.logMoneyAchieve = [&](const std::string& n, int64_t t) { reports.push_back("+" + n + " " + std::to_string(t)); };
    h.logMoneySpend = [&](const std::string& n, int64_t t) { reports.push_back("-" + n + " " + std::to_string(t)); };
    AnalyticsData& a = BaseUser::Instance().AnalyticData();
    a.SetGem(100);
    // Overwrites whatever the first SetGem counted, so the sums below start from a known total.
    a.GemEarned = 100;
    a.SetGem(80);
    EXPECT_EQ(a.GemUse, 20);
    a.SetGem(150);
    EXPECT_EQ(a.GemEarned, 170);
    a.SetCrystal(0);
    // The empty list also shows that the three gem changes above sent no report; crystal and key
    // changes do.
    EXPECT_TRUE(reports.empty()) << "an unchanged balance reports nothing";
    a.SetCrystal(30);
    a.SetKey(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"+Crystal 30", "+RuneKeyOpen 2"}));

    struct Case {
        float earned, use, balance, expectedEarned, expectedUse;
    };
    // RefreshData accepts the totals if earned minus use equals the balance: 500 - 100 = 400
    // stays. With a balance of 390 they disagree, so earned becomes the balance and use 0.
    for (const Case& c : {Case{500, 100, 400, 500, 100}, Case{500, 100, 390, 390, 0}, Case{0, 0, 70, 70, 0}}) {
        // The field is written directly, so the analytics record learns of the new balance in
        // RefreshData and not before.
        BaseUser::Instance().MoneyData().gem = c.balance;
        a.GemEarned = c.earned;
        a.GemUse = c.use;
        a.RefreshData();
        EXPECT_EQ(a.GemEarned, c.expectedEarned);
        EXPECT_EQ(a.GemUse, c.expectedUse);
    }
}

TEST_F(RecordsTest, AnalyticsDaysAndWhatIsReadBack) {
    AnalyticsData& a = BaseUser::Instance().AnalyticData();
    a.CheckAndSetDailyDay();
    a.CheckAndSetDailyDay();
    EXPECT_EQ(a.NumberDayPlay, 1);
    // Midnight itself already belongs to the new day, so the count goes from 1 to 2, while the
    // repeated call above on the same day added nothing.
    clock.Set(2026, 7, 2, 0, 0, 0);
    a.CheckAndSetDailyDay();
    EXPECT_EQ(a.NumberDayPlay, 2);

    // These three get values other than their defaults, so the defaults seen after the reload
    // prove that loading skips them, while SessionNumber comes back as 3.
    a.SetTournamentFirstOpen();
    a.SetNumberMapCurrent(7);
    a.AddTimeOnlineGame(1.5f);
    a.AddSessionNumber(3);
    a.StartGameTime = 0;
    a.SaveData();
    // Moves time on so that the start stamped by the second load differs from the one stamped in
    // SetUp.
    clock.now += 100;
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    const AnalyticsData& again = BaseUser::Instance().AnalyticData();
    EXPECT_EQ(again.NumberDayPlay, 2);
    EXPECT_EQ(again.SessionNumber, 3);
    EXPECT_EQ(again.StartGameTime, clock.now) << "a saved start of 0 is replaced by this run's load";
    EXPECT_FALSE(again.CheckTournamentFirstOpen()) << "written, not read back";
    EXPECT_EQ(again.GetNumberMapCurrent(), 0);
    EXPECT_EQ(again.GetTimeOnlineGame(), 0);
}

TEST_F(RecordsTest, MineProductionAndStorage) {
    UseMineTable(10);
    MineData& m = BaseUser::Instance().CrystalMine();
    // One hour at 100 an hour plus the 20 already stored gives 120. With 450 stored the sum of 550
    // is cut to the level 1 limit of 500, which also makes the mine full with 0 seconds left.
    m.lastCollect = clock.now - 3600;
    m.currentStorage = 20;
    EXPECT_EQ(m.GetCrystalToCollect(), 120);
    m.currentStorage = 450;
    EXPECT_EQ(m.GetCrystalToCollect(), 500);
    EXPECT_TRUE(m.IsMineStorageFull());
    EXPECT_EQ(m.GetSecondsToFullMineStorage(), 0);

    m.currentStorage = 0;
    // 59 seconds at 60 an hour is 0.983 of a crystal: the raw amount keeps the fraction, the
    // collectable amount is cut down to 0.
    m.lastCollect = clock.now - 59;
    auto rows = std::vector<std::shared_ptr<CrystalMineData>>{std::make_shared<CrystalMineData>(1, 500, 60.0f, 0, 0)};
    BaseData::Instance().SetLocalData(rows, LocalDataType::CrystalMine);
    EXPECT_EQ(m.GetCrystalToCollect(), 0);
    EXPECT_NEAR(m.GetRawCrystalToCollect(), 0.983f, 1e-3);
    m.lastCollect = clock.now + 500; // a clock moved back
    EXPECT_EQ(m.GetCrystalToCollect(), 0);

    // The ten-level table comes back because SetLevel clamps to the levels the table has: 0
    // becomes 1 and 99 becomes 10.
    UseMineTable(10);
    m.SetLevel(0);
    EXPECT_EQ(m.level, 1);
    m.SetLevel(99);
    EXPECT_EQ(m.level, 10);
    EXPECT_TRUE(m.IsMaxLevel());
    m.SetStorage(-5);
    EXPECT_EQ(m.currentStorage, 0);

    // A saved negative store would pay out negative crystals: it loads as 0.
    Store("crystal_mine", nlohmann::json{{"l", 2}, {"s", -300}, {"c", clock.now}}.dump());
    // The saved collect time equals the present, so no production can hide the effect of the
    // stored -300.
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().CrystalMine().currentStorage, 0);
    EXPECT_EQ(BaseUser::Instance().CrystalMine().GetCrystalToCollect(), 0);
}

TEST_F(RecordsTest, MineUpgrades) {
    UseMineTable(3);
    std::vector<int> events;
    StateServices::Hooks().postUpgradeCrystalMine = [&](int l) { events.push_back(l); };
    MineData& m = BaseUser::Instance().CrystalMine();
    // Half an hour at 100 an hour makes 50 crystals, the amount that has to be in the store once
    // the level changes.
    m.lastCollect = clock.now - 1800;
    m.Upgrade(CrystalMineData(2, 1000, 100, 20, 600));
    EXPECT_TRUE(m.IsUpgrading());
    EXPECT_FALSE(m.CheckUpgradeDone());
    // Ends the running upgrade at once: the level rises, the hook gets the new level a single time
    // and finishUpgrade returns to 0, which means no upgrade is running.
    m.DecreaseUpgradeTime();
    EXPECT_EQ(m.level, 2);
    EXPECT_EQ(events, std::vector<int>{2});
    EXPECT_EQ(m.currentStorage, 50) << "the old level's production is banked";
    EXPECT_EQ(m.finishUpgrade, 0);

    // An upgrade that ended while the game was closed completes while loading.
    m.finishUpgrade = clock.now + 60;
    m.SaveData();
    // The upgrade had 60 seconds left and 120 pass while no instance is loaded, so LoadData finds
    // it finished and moves level 2 to 3.
    clock.now += 120;
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().CrystalMine().level, 3);
    // At the top a finished upgrade banks but does not raise the level.
    MineData& top = BaseUser::Instance().CrystalMine();
    top.finishUpgrade = clock.now - 1;
    EXPECT_TRUE(top.CheckUpgradeDone());
    EXPECT_EQ(top.level, 3);
    // Without a synced clock nothing completes.
    clock.synced = false;
    top.finishUpgrade = clock.now - 1;
    EXPECT_FALSE(top.CheckUpgradeDone());
}

// The screen grants the crystals, then collects: both land in one commit.
TEST_F(RecordsTest, MineCollectIsWrittenWithTheCrystals) {
    UseMineTable(2);
    MineData& m = BaseUser::Instance().CrystalMine();
    Money& money = BaseUser::Instance().MoneyData();
    m.lastCollect = clock.now - 3600;
    // The amount has to be read before CollectCrystal, which restarts production and leaves 0 to
    // collect. One hour gives 100, and the stored balance of 1100 includes it.
    money.SetCrystal(money.Crystal() + static_cast<float>(m.GetCrystalToCollect()));
    m.CollectCrystal();
    // No save is called here, so CollectCrystal itself must have committed the mine and the
    // pending money change.
    EXPECT_FALSE(store_->HasUnsavedChanges());
    EXPECT_EQ(nlohmann::json::parse(Stored("money"))["0"], 1100);
    EXPECT_EQ(nlohmann::json::parse(Stored("crystal_mine"))["c"], clock.now);
    EXPECT_EQ(m.GetCrystalToCollect(), 0);
}

TEST_F(RecordsTest, SmallRecords) {
    BaseUser& user = BaseUser::Instance();
    EXPECT_TRUE(user.NotificationConfigData().EnableNotifiCrystalMine());
    EXPECT_TRUE(user.NotificationConfigData().EnableNotifiRuneChest());
    EXPECT_FALSE(user.CompensationData().UserReceivedCompensation());
    EXPECT_EQ(user.GetCountNotifyFacebook(1, 1, 1, 1), 0);
    FacebookData& f = user.SocialData().Facebook();
    f.like = 2;
    EXPECT_EQ(f.CheckCanReceiveLike(1), 0);
    f.like = 1;
    EXPECT_EQ(f.CheckCanReceiveLike(1), 1);

    user.CompensationData().SetReceivedGift();
    user.NotificationConfigData().SetEnableNotifiRuneChest(false);
    f.received_like = true;
    // The list type is spelled out because the three pointers have different types, from which a
    // common element type could not be deduced.
    for (IData* r : std::initializer_list<IData*>{&user.CompensationData(), &user.NotificationConfigData(), &user.SocialData()})
        r->SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_TRUE(BaseUser::Instance().CompensationData().UserReceivedCompensation());
    EXPECT_FALSE(BaseUser::Instance().NotificationConfigData().EnableNotifiRuneChest());
    EXPECT_TRUE(BaseUser::Instance().SocialData().Facebook().received_like);

    Data::FBItem item;
    item.ParseData({{"id", "1"}, {"quantity", "3"}, {"type", "0"}, {"gift", "10@20@30"}});
    // Gift amounts are picked by position in the "10@20@30" list. Position 1 gives 20; outside the
    // list, here 5 or -1, true falls back to the last amount, 30, and false gives 0.
    EXPECT_EQ(item.GetQuantityGift(5, true), 30);
    EXPECT_EQ(item.GetQuantityGift(5, false), 0);
    EXPECT_EQ(item.GetQuantityGift(-1, true), 30);
    EXPECT_EQ(item.GetQuantityGift(1, false), 20);
}

TEST_F(RecordsTest, EventContainersCarryWhatTheyHoldNoRecordFor) {
    // Members "40" and "7" have no record type at this point, so the container must hold their
    // JSON as it is and write it back unchanged.
    Store("game_event_data", R"({"2": 1, "40": {"x": [1, 2]}, "7": {"d": 4}})");
    BaseUser::Instance().LoadData();
    // The rating members "2", "3" and "132" are the root's own and always written.
    EXPECT_EQ(nlohmann::json::parse(BaseUser::Instance().EventData().ToJsonText()),
              nlohmann::json::parse(R"({"2": 1, "3": 0, "132": 0, "40": {"x": [1, 2]}, "7": {"d": 4}})"));

    // Registered before the reload because the container builds its children while loading; the
    // data already loaded holds "7" as plain JSON.
    EventData::RegisterChild("7", [] { return std::make_unique<SignInRecord>(); });
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    auto* signIn = dynamic_cast<SignInRecord*>(BaseUser::Instance().EventData().Child("7"));
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->day, 4);
    signIn->day = 5;
    // Saving from the child queues the whole container under the root's key, since the child has
    // no key of its own in the store.
    signIn->AddStackSaveData();
    EXPECT_TRUE(AutoSaveData::IsQueued("game_event_data"));
    AutoSaveData::CheckAndSaveData();
    // "7" is now written by SignInRecord with the changed day, while "40", still without a record
    // type, passes through untouched.
    EXPECT_EQ(nlohmann::json::parse(Stored("game_event_data")),
              nlohmann::json::parse(R"({"2": 1, "3": 0, "132": 0, "40": {"x": [1, 2]}, "7": {"d": 5}})"));
    // The registration outlives ResetInstance, as the load above relied on, so it is taken back
    // before other tests run.
    EventData::RegisterChild("7", nullptr);
}
