// Gems a battle pays: an enemy's drop only ever adds gems, so the battle's count never falls and
// its grant at the end never takes from the player's balance. Played through the harness by a
// plain barracks player on nightmare map 9, where a lost battle once ended on a count of -1 and
// its grant tried to spend a gem from an empty balance. The fixture makes every enemy of the
// battle drop gems (the shipped tables give a one-gem drop to a few kinds at one in five), so
// each battle rolls dozens of drops.
#include <gtest/gtest.h>

#include "battle/core/GameData.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "state/progress/Money.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace {

using Data::DifficultyType;

struct GemCase {
    int map;
    DifficultyType difficulty;
    uint64_t seed;
    battletest::PlainPlayer player;
};

TEST(GemDropTest, AKillNeverTakesGemsAndTheBattlesGrantNeverSpends) {
    const GemCase cases[] = {{9, DifficultyType::NIGHTMARE, 4242, battletest::PlainPlayer::BARRACKS},
                             {9, DifficultyType::NIGHTMARE, 7, battletest::PlainPlayer::NOTHING},
                             {3, DifficultyType::NORMAL, 4242, battletest::PlainPlayer::BARRACKS}};
    int drops = 0;
    for (const GemCase& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " seed " + std::to_string(c.seed));
        battletest::BattleOptions o;
        o.mapId = c.map;
        o.seed = c.seed;
        o.difficulty = c.difficulty;
        o.progress = battletest::PlayerMeeting(c.difficulty, c.map).progress;
        const battletest::PlainRule rule = battletest::RuleOf(c.player);
        o.heroes = rule.heroes;
        battletest::BattleHarness h(o);
        h.Start();
        h.StepUntil([&] { return h.MapReady(); }, 600);
        battletest::ScriptedPlayer player = battletest::PlanFor(h, rule);
        auto& data = Gameplay::GameData::Instance();
        int last = data.gem(), falls = 0;
        while (h.Step(&player)) {
            if (auto* spawner = EnemySpawner::Instance())
                for (BaseEnemy* e : spawner->ActiveEnemies()) e->gemDrop = 1, e->chanceDropGem = 100;
            if (data.gem() < last) ++falls;
            if (data.gem() > last) ++drops;
            last = data.gem();
        }
        const battletest::BattleResult r = h.Result();
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(falls, 0) << "a kill took gems from the battle's count";
        EXPECT_GE(r.gems, 0);
        // The fresh player had no gems: the balance is the battle's pay, never below zero.
        EXPECT_EQ(int(BaseUser::Instance().MoneyData().Gem()), r.gems);
    }
    EXPECT_GT(drops, 0) << "the battles dropped gems at all";
}

} // namespace
