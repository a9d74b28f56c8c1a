// One enhancement attempt: the checks that refuse it untouched, the seeded roll with the pity
// bonus, the price taken on success and failure alike, the events, and an attempt that lands whole
// or not at all when the process is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/util/RandomUtils.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/state/StateTestUtil.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

using Data::RuneItem;

namespace {

class RuneEnhanceTest : public state_test::StateTest {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        StateLimits& l = StateServices::Limits();
        l.InitialInventory = 50;
        l.LimitMaxInventory = 300;
        l.LimitMaxStarRune = 5;
        l.LimitMaxEnhanceRune = 15;
        BaseUser::Instance().LoadData();
    }
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    static Money& Purse() { return BaseUser::Instance().MoneyData(); }
    static RuneItem* Add(int kind, int star, int level) { return Bag().AddRune(RuneItem(kind, 1, star, level)); }
    // Whether the draw that the next attempt makes with this seed succeeds at that chance.
    static bool SucceedsWith(uint64_t seed, float chance) {
        RandomUtils::Seed(seed);
        return RandomUtils::Range(0.0f, 100.0f) < chance;
    }
};

TEST_F(RuneEnhanceTest, ChanceAndPriceComeFromTheNextLevelsRow) {
    // Shipped rows: level 1 at 95 % for 1000 crystals at star index 1, level 3 at 85 % for 4500
    // crystals at star index 2; no gems.
    RuneItem r(0, 1, 1, 0);
    EXPECT_FLOAT_EQ(RuneEnhanceUtils::GetChance(r), 95.0f);
    auto price = RuneEnhanceUtils::GetPrice(r);
    ASSERT_TRUE(price);
    ASSERT_EQ(price->size(), 2u);
    EXPECT_EQ((*price)[0].Type(), 0);
    EXPECT_EQ((*price)[0].Quantity(), 0);
    EXPECT_EQ((*price)[1].Type(), 9);
    EXPECT_EQ((*price)[1].Quantity(), 1000);
    RuneItem s(3, 1, 2, 2);
    EXPECT_FLOAT_EQ(RuneEnhanceUtils::GetChance(s), 85.0f);
    EXPECT_EQ(RuneEnhanceUtils::GetPrice(s)->at(1).Quantity(), 4500);
    RuneItem top(0, 1, 1, 16);  // past the table
    EXPECT_FLOAT_EQ(RuneEnhanceUtils::GetChance(top), 0.0f);
    EXPECT_FALSE(RuneEnhanceUtils::GetPrice(top));
}

TEST_F(RuneEnhanceTest, RefusedAttemptsChangeNothing) {
    RuneItem* poor = Add(0, 1, 0);
    RuneItem* atLimit = Add(1, 1, 15);
    RuneItem stranger(2, 1, 1, 0);
    struct Case {
        const char* what;
        RuneItem* rune;
        float crystals;
    } cases[] = {
        {"no rune", nullptr, 100000},
        {"a rune that is not in the bag", &stranger, 100000},
        {"not enough crystals", poor, 999},
        {"at the enhancement limit", atLimit, 100000},
    };
    for (const Case& c : cases) {
        Purse().SetCrystal(c.crystals);
        const int level = c.rune ? c.rune->Level : 0;
        EXPECT_EQ(RuneEnhanceUtils::Enhance(c.rune, false), RuneEnhanceResult::Refused) << c.what;
        EXPECT_FLOAT_EQ(Purse().Crystal(), c.crystals) << c.what;
        if (c.rune) {
            EXPECT_EQ(c.rune->Level, level) << c.what;
            EXPECT_FLOAT_EQ(c.rune->EnhanceRatioBonus, 0.0f) << c.what;
        }
    }
}

TEST_F(RuneEnhanceTest, FailureAddsThePityBonusSuccessClearsItAndBothPay) {
    engine::Runtime rt;
    auto* d = engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
    std::vector<EventID> events;
    for (EventID id : {EventID::RUNE_ENHANCE, EventID::RUNE_ENHANCE_FAIL, EventID::FIVE_STAR_RUNE_ENHANCE})
        d->RegisterListener(id, [&events, id](engine::Component*, const std::any&) { events.push_back(id); });

    // A star index 4 rune at level 0: 95 % for 2500 crystals.
    RuneItem* rune = Add(3, 4, 0);
    Purse().SetCrystal(10000);
    uint64_t failSeed = 0, winSeed = 0;
    for (uint64_t s = 1; s < 2000 && (!failSeed || !winSeed); ++s) {
        if (!SucceedsWith(s, 95.0f) && !failSeed) failSeed = s;
        if (SucceedsWith(s, 95.5f) && !winSeed) winSeed = s;
    }
    ASSERT_TRUE(failSeed && winSeed);

    RandomUtils::Seed(failSeed);
    EXPECT_EQ(RuneEnhanceUtils::Enhance(rune, false), RuneEnhanceResult::Failure);
    EXPECT_EQ(rune->Level, 0);
    EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0.5f);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 7500.0f) << "a failure costs the full price";
    EXPECT_EQ(events, (std::vector<EventID>{EventID::RUNE_ENHANCE, EventID::RUNE_ENHANCE_FAIL}));

    // The pity bonus is saved with the rune.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    rune = Bag().Runes().at(0).get();
    EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0.5f);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 7500.0f);

    events.clear();
    RandomUtils::Seed(winSeed);
    EXPECT_EQ(RuneEnhanceUtils::Enhance(rune, false), RuneEnhanceResult::Success);
    EXPECT_EQ(rune->Level, 1);
    EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0.0f);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 5000.0f);
    EXPECT_EQ(events, (std::vector<EventID>{EventID::RUNE_ENHANCE, EventID::FIVE_STAR_RUNE_ENHANCE}));
}

TEST_F(RuneEnhanceTest, SuccessRateFollowsTheTableOverManyAttempts) {
    // Level 7 to 8 of the shipped table; each failure raises the next chance by half a point, so
    // the attempts are made on fresh runes.
    RuneItem probe(0, 1, 0, 7);
    const float chance = RuneEnhanceUtils::GetChance(probe);
    ASSERT_GT(chance, 0.0f);
    ASSERT_LT(chance, 100.0f);
    RandomUtils::Seed(99);
    constexpr int kTries = 4000;
    int wins = 0;
    Purse().SetCrystal(1e9f);
    for (int i = 0; i < kTries; ++i) {
        RuneItem* r = Add(0, 0, 7);
        if (RuneEnhanceUtils::Enhance(r, false) == RuneEnhanceResult::Success) ++wins;
        Bag().RemoveRune(r);
    }
    EXPECT_NEAR(double(wins) / kTries, chance / 100.0, 0.025);
}

// The child makes one attempt and is killed at once: the parent finds the rune as it was with the
// crystals untouched, or the attempt's outcome with its price taken.
TEST_F(RuneEnhanceTest, AttemptSurvivesAKilledProcess) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        store_->DeleteAll();
        store_->Save();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        Add(0, 1, 0);
        Purse().SetCrystal(5000);
        ASSERT_TRUE(SaveRecordsAtOnce({&BaseUser::Instance().Accessories(), &Purse()}));
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            RandomUtils::Seed(uint64_t(round) + 1);
            if (round > 0) RuneEnhanceUtils::Enhance(Bag().Runes()[0].get(), false);
            if (round == 2) BaseUser::Instance().Accessories().AddStackSaveData();  // a queued save never flushed
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        ASSERT_EQ(Bag().NumberBagCurrent(), 1);
        const RuneItem& r = *Bag().Runes()[0];
        const float crystals = Purse().Crystal();
        const bool untouched = r.Level == 0 && r.EnhanceRatioBonus == 0.0f && crystals == 5000.0f;
        const bool attempted = (r.Level == 1 || r.EnhanceRatioBonus == 0.5f) && crystals == 4000.0f;
        EXPECT_TRUE(untouched || attempted) << r.Level << " " << r.EnhanceRatioBonus << " " << crystals;
        EXPECT_EQ(attempted, round > 0);
    }
}

} // namespace
