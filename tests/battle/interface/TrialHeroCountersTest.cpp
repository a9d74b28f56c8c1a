// The hero trial's watch over real battles: per battle it counts the towers built of each kind,
// the enemies through the gate and the items used, takes the battle's length and result, and
// reports the start of every battle with the trial's day; the next battle starts from zero.
#include <gtest/gtest.h>

#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "foundation/events/EventManager.h"
#include "state/daily/Daily.h"
#include "state/user/BaseUser.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

TEST(TrialHeroCountersTest, EachBattleCountsTheTowersGatePassesAndItemsOfTheDaysRule) {
    battletest::BattleHarness::LoadStaticData();
    auto& trial = TrialHeroConditionService::Instance();
    std::vector<std::string> logged;
    TrialHeroConditionService::logEvent = [&](const std::string& name) { logged.push_back(name); };
    trial.Init();
    trial.Init();  // a second opening of the trial screen keeps one watch

    {
        battletest::BattleHarness h({.mode = Data::GameMode::HERO_TRIAL, .mapId = 1, .seed = 4,
                                     .preparePlayer = [] { BaseUser::Instance().Daily().TrialHero().day = 5; }});
        h.Start();
        h.itemUser = [](int id, engine::Vec3) {
            EventManager::OnUseItem(id, 1);  // what the item bar raises when an item is used
            return true;
        };
        // Two archers, a barrack and a mage, then every wave called at once: a weak defence that
        // lets some enemies through.
        battletest::ScriptedPlayer p;
        p.Build(0, 0).Build(1, 1).Build(0, 2).Build(2, 3).UseItem(0, {0, 0, 0}).UseItem(2, {0, 0, 0}).CallWavesEarly();
        while (h.Step(&p)) {
        }
        const battletest::BattleResult r = h.Result();
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(trial.numberBuildArcher, 2);
        EXPECT_EQ(trial.numberBuildBarrack, 1);
        EXPECT_EQ(trial.numberBuildMage, 1);
        EXPECT_EQ(trial.numberBuildGolem, 0);
        EXPECT_EQ(trial.numberItemUse, 2);
        EXPECT_EQ(trial.enemyPassGate, r.escapes);
        EXPECT_EQ(trial.isVictory, r.victory);
        EXPECT_NEAR(trial.timePlayGame, float(r.frames) / 60.0f, 2.0f) << "the battle's length in seconds";
        ASSERT_EQ(logged.size(), 1u) << "one report per battle start";
        EXPECT_EQ(logged[0], "trialhero_play_day_6");
        EXPECT_TRUE(trial.CheckCompleteCondition(0, 0)) << "the rule is shown, not enforced";
    }

    // The next battle, in any mode, starts its counts from zero.
    battletest::BattleHarness next({.mapId = 1, .seed = 5});
    next.Start();
    next.StepFrames(30);
    EXPECT_EQ(trial.numberBuildArcher + trial.numberBuildBarrack + trial.numberBuildMage, 0);
    EXPECT_EQ(trial.numberItemUse, 0);
    EXPECT_EQ(trial.enemyPassGate, 0);
    EXPECT_FALSE(trial.isVictory);
    EXPECT_EQ(logged.size(), 2u);
    TrialHeroConditionService::logEvent = nullptr;
}

} // namespace
