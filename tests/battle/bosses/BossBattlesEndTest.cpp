// Whole battles on the maps whose bosses hold the field with a scene (the Narazal Mother walks in
// unseen, King Julius waits untargetable until the field is his): whatever the player builds, the
// battle ends with a result, and a field that stalls behind a waiting boss is let through with a
// tagged line instead of running on for ever.
#include <gtest/gtest.h>

#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/game/GameController.h"
#include "battle/game/WaveController.h"
#include "engine/core/Console.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/CampaignProof.h"
#include "tests/battle/harness/PlainPlayers.h"

using battletest::BattleOptions;
using battletest::PlainPlayer;
using Data::DifficultyType;

namespace {

constexpr int64_t kFps = 60;

BattleOptions TopProgress(int map, DifficultyType d, uint64_t seed) {
    BattleOptions o;
    o.mapId = map;
    o.difficulty = d;
    o.seed = seed;
    if (d == DifficultyType::HELL) o.mode = Data::GameMode::CHALLENGE;
    o.progress = {30, 5, 5};
    return o;
}

}  // namespace

TEST(BossBattlesEnd, EveryPlanEndsTheBossMapsWithAResult) {
    struct Case {
        int map;
        DifficultyType difficulty;
        PlainPlayer player;
    } cases[] = {
        {39, DifficultyType::NORMAL, PlainPlayer::BARRACKS},
        {39, DifficultyType::HELL, PlainPlayer::BARRACKS},
        {34, DifficultyType::HELL, PlainPlayer::STRONG},
        {34, DifficultyType::HELL, PlainPlayer::BARRACKS},
    };
    for (const Case& c : cases)
        for (uint64_t seed : {1u}) {
            SCOPED_TRACE("map " + std::to_string(c.map) + " difficulty " + std::to_string(int(c.difficulty)) +
                         " player " + battletest::PlainPlayerName(c.player) + " seed " + std::to_string(seed));
            battletest::BattleResult r = battletest::PlayPlain(TopProgress(c.map, c.difficulty, seed),
                                                               battletest::RuleOf(c.player));
            EXPECT_TRUE(r.ended) << "the battle reached its result within " << r.frames / kFps << " s";
            EXPECT_EQ(r.victory, r.lives > 0);
        }
}

// The orc warlord of map 4, blocked by a hero at its gate: the hero falls back before they close,
// and the boss, waiting for a blocker that never comes, stood at the gate out of every tower's
// reach until the battle's time ran out (the generic player at the meeting progress, seed 1). A
// blocker gone before it came close lets the boss walk on at once.
TEST(BossBattlesEnd, TheOrcWarlordWalksOnWhenItsBlockerLeavesBeforeItCloses) {
    BattleOptions o;
    o.mapId = 4;
    o.seed = 1;
    o.progress = battletest::PlayerMeeting(DifficultyType::NORMAL, 4).progress;
    o.heroes = battletest::PlayerMeeting(DifficultyType::NORMAL, 4).heroes;
    battletest::BattleResult r = battletest::PlayPlain(o, battletest::RuleOf(PlainPlayer::GENERIC));
    EXPECT_TRUE(r.ended) << "the battle reached its result within " << r.frames / kFps << " s";
    EXPECT_TRUE(r.victory);
    EXPECT_GT(r.kills, 500);
}

// King Julius's map: the walking king is held until he is alone on the field. Two enemies that
// stand at the gate where nothing hurts them would hold the hand-over for ever; after a minute
// without a change they count as passed (a tagged line), the king takes over and the battle ends.
TEST(BossBattlesEnd, AFieldStalledBehindTheHeldKingIsLetThroughAndTheBattleEnds) {
    BattleOptions o = TopProgress(39, DifficultyType::NORMAL, 1);
    battletest::BattleHarness h(o);
    h.Start();
    ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
    battletest::ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(PlainPlayer::STRONG));
    auto king = [] {
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (e->id == 33 && !e->IsDeath()) return e;
        return static_cast<BaseEnemy*>(nullptr);
    };
    auto others = [] {
        std::vector<BaseEnemy*> out;
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (e->id != 33 && !e->IsDeath()) out.push_back(e);
        return out;
    };
    // Play until the king has come and is held with others still on the field.
    bool held = false;
    for (int64_t f = 0; f < 30 * 60 * kFps && h.Step(&p); ++f)
        if (king() && others().size() >= 2) {
            held = true;
            break;
        }
    ASSERT_TRUE(held) << "the king came while others were still on the field";
    // Keep two of the others and make them what the player cannot move: immortal, standing
    // still, their skills idle. The rest of the field goes.
    std::vector<BaseEnemy*> field = others();
    for (size_t i = 2; i < field.size(); ++i)
        field[i]->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::AOE, nullptr, field[i]);
    std::vector<engine::Ref<BaseEnemy>> stuck;
    for (size_t i = 0; i < 2; ++i) stuck.emplace_back(field[i]);
    engine::ConsoleCapture log;
    for (int64_t f = 0; f < 20 * 60 * kFps && h.Step(&p); ++f) {
        for (auto& r : stuck)
            if (BaseEnemy* e = r.Get(); e && !e->IsDeath()) {
                e->moveSpeed = 0;
                e->SetImportal(true);
                for (auto& skill : e->skills)
                    if (skill) skill->SetReady(false);
            }
    }
    EXPECT_TRUE(h.Result().ended) << "the battle ended";
    EXPECT_TRUE(log.Contains("[Wave] The battle stalled")) << "a tagged line names the stalled enemies";
}

// The walking king waits untargetable at the gate while his scene holds him; the field stalling
// around him (or his own long wait) is never his pass: he enters once he is alone and the battle
// is decided by the fight with him.
TEST(BossBattlesEnd, TheHeldKingIsNeverCountedAsPassedBeforeHeEnters) {
    for (uint64_t seed : {987654u, 1u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BattleOptions o = TopProgress(39, DifficultyType::NORMAL, seed);
        o.heroes = {0, 2};
        battletest::BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 600));
        battletest::ScriptedPlayer p = battletest::PlanFor(h, battletest::RuleOf(PlainPlayer::BARRACKS));
        bool entered = false, passedUnentered = false;
        EventManager::EnemyEvent::Handler onPass([&](BaseEnemy* e) {
            if (e && e->id == 33 && e->currentPoint <= 0 && e->DistanceWalked() <= 0) passedUnentered = true;
        });
        EventManager::EnemyPassGate.Add(onPass);
        while (h.Step(&p))
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (e->id == 33 && !e->IsDeath() && e->currentPoint > 0) entered = true;
        EventManager::EnemyPassGate.Remove(onPass);
        EXPECT_TRUE(h.Result().ended);
        EXPECT_FALSE(passedUnentered) << "the king was let through from the gate he never left";
        EXPECT_TRUE(entered) << "the king came onto the field";
    }
}
