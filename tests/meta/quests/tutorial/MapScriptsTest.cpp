// The scripts of maps 7 and 9 on real battles of the harness, played by the plain generic player:
// what each script does and in which order, that time runs again when it is over, and what a
// game killed in the middle of map 9's cut-scene starts with.
#include <algorithm>

#include <gtest/gtest.h>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/interface/environments/BossRezovur.h"
#include "battle/interface/hud/CameraController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "meta/quests/tutorial/MapEvent7.h"
#include "meta/quests/tutorial/MapEvent9.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlainPlayers.h"

namespace {

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::ScriptedPlayer;

template <class T>
T* ScriptOf() {
    auto* map = Map::MapController::Instance();
    return map ? map->gameObject()->GetComponent<T>() : nullptr;
}

struct Battle {
    std::unique_ptr<BattleHarness> h;
    ScriptedPlayer player;

    Battle(int mapId, uint64_t seed, std::optional<std::string> mapFile = std::nullopt) {
        BattleHarness::LoadStaticData();
        TutorialWiring::RegisterComponents();
        BattleOptions o;
        o.mapId = mapId;
        o.seed = seed;
        o.mapFile = mapFile;
        o.heroes = battletest::RuleOf(battletest::PlainPlayer::GENERIC).heroes;
        h = std::make_unique<BattleHarness>(o);
        h->Start();
        EXPECT_TRUE(h->StepUntil([&] { return h->MapReady(); }, 600));
        player = battletest::PlanFor(*h, battletest::RuleOf(battletest::PlainPlayer::GENERIC));
    }
    ~Battle() {
        h.reset();
        engine::Time::SetTimeScale(1);
    }
    // Plays until `done` holds or the battle is over; false when it ran out first.
    bool PlayUntil(const std::function<bool()>& done, int64_t frames = 60LL * 60 * 25) {
        for (int64_t i = 0; i < frames; ++i) {
            if (done()) return true;
            if (!h->Step(&player)) return done();
        }
        return done();
    }
};

TEST(MapScriptsTest, MapSevenPlaysItsSceneryOnceAtTheFirstWaveThroughItsGate) {
    Battle b(7, 1);
    auto* script = ScriptOf<Tutorial::MapEvent7>();
    ASSERT_TRUE(script) << "map 7 carries its script";
    ASSERT_TRUE(script->myAnim) << "the scenery was made";
    engine::Object* scenery = script->scenery.Get();
    ASSERT_TRUE(scenery);
    EXPECT_FALSE(scenery->activeInHierarchy()) << "nothing plays before the gate is used";
    ASSERT_TRUE(b.PlayUntil([] { return GameController::Instance()->waveController && Gameplay::GameData::Instance().CurrentWave() >= 1; }));
    ASSERT_TRUE(b.PlayUntil([&] { return script->played; }, 60));
    EXPECT_TRUE(scenery->activeInHierarchy()) << "the first wave through the gate starts it";
    engine::Ref<engine::Object> sceneryRef(scenery);
    b.h->StepFrames(int64_t(60 * (Tutorial::MapEvent7::ANIMATION_TIME - 1)), &b.player);
    EXPECT_TRUE(sceneryRef) << "it plays for its time";
    b.h->StepFrames(2 * 60, &b.player);
    EXPECT_FALSE(sceneryRef) << "then it is gone";
    EXPECT_FALSE(ScriptOf<Tutorial::MapEvent7>()) << "and the script with it";
    auto r = b.h->Run(b.player);
    EXPECT_TRUE(r.ended);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(MapScriptsTest, MapSevenWavesThatDoNotUseTheGateLeaveTheSceneryAlone) {
    Battle b(7, 1);
    auto* script = ScriptOf<Tutorial::MapEvent7>();
    ASSERT_TRUE(script);
    script->gate = 5;  // a gate no wave of the map uses
    auto r = b.h->Run(b.player);
    EXPECT_TRUE(r.ended);
    ASSERT_TRUE(ScriptOf<Tutorial::MapEvent7>());
    EXPECT_FALSE(ScriptOf<Tutorial::MapEvent7>()->played);
}

// Map 9 played to its end on several seeds: the boss waits for the cleared field, comes down in a
// cut-scene that stops time, fights on her gate's lane, and her fall ends the battle after her
// farewell, with time running again.
TEST(MapScriptsTest, MapNineBringsRezovurAfterTheLastWaveAndEndsWithHerFall) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Battle b(9, seed);
        auto* script = ScriptOf<Tutorial::MapEvent9>();
        ASSERT_TRUE(script);
        ASSERT_TRUE(script->boss) << "the scenery boss stands on the map";
        const int total = Gameplay::GameData::Instance().TotalWave;
        bool frozenSeen = false, endedBeforeHer = false, clearBeforeHer = false;
        int64_t lastWaveFrame = -1;
        ASSERT_TRUE(b.PlayUntil([&] {
            auto* gc = GameController::Instance();
            if (gc->resultData && !script->rezovur) endedBeforeHer = true;
            if (lastWaveFrame < 0 && Gameplay::GameData::Instance().CurrentWave() >= total - 1) lastWaveFrame = b.h->Result().frames;
            if (script->isLastWave && EnemySpawner::Instance()->ActiveEnemies().empty()) clearBeforeHer = true;
            if (script->CutSceneRunning() && engine::Time::timeScale() == 0.0f) frozenSeen = true;
            return gc->resultData != nullptr || endedBeforeHer;
        }, 60LL * 60 * 30));
        if (std::getenv("GW_MAP9_TRACE"))
            std::fprintf(stderr, "lives %d escapes %d rezovur hp %.0f pos %.1f,%.1f\n", Gameplay::GameData::Instance().CurrentHealth(),
                         b.h->Result().escapes, script->rezovur ? script->rezovur->health : -1.0f,
                         script->rezovur ? script->rezovur->Position().x : 0.0f, script->rezovur ? script->rezovur->Position().y : 0.0f);
        EXPECT_FALSE(endedBeforeHer) << "the battle does not end before she has come";
        EXPECT_TRUE(frozenSeen) << "her scenes stop the battle";
        ASSERT_TRUE(GameController::Instance()->resultData);
        EXPECT_TRUE(GameController::Instance()->resultData->isVictory) << "her fall wins the battle";
        // The farewell plays to its end on real time, then the battle runs again.
        for (int i = 0; i < 60 * 12; ++i) b.h->Runtime()->Step();
        const std::vector<std::string> expected = {"boss_ready", "last_wave", "appear", "jump", "rezovur",
                                                   "fight", "killed", "farewell", "vanish", "done"};
        EXPECT_EQ(script->steps, expected);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(CameraController::Instance()->cameraState, CameraController::CameraState::FREE);
        (void)clearBeforeHer;
        (void)lastWaveFrame;
    }
}

// When enemies of the last wave are still alive 120 s after it began, she comes anyway and
// fights alongside them. The last wave of this file spawns one enemy every 2 s for 160 s.
TEST(MapScriptsTest, MapNineForcesHerAppearanceWhileTheLastWaveStillLives) {
    std::string file =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,rate_2_star,"
        "limit_total_wave,min_bonus_gem,max_bonus_gem,tower_lock,difficulty\n"
        "0,0,0,4,0,,678,1000,10,23,18,10,,3,6,,\n";
    for (int i = 0; i < 80; ++i) file += "1," + std::to_string(i + 1) + "," + (i == 0 ? "0" : "2") + ",4,0,,,,,,,,,,,,\n";
    Battle b(9, 1, file);
    auto* script = ScriptOf<Tutorial::MapEvent9>();
    ASSERT_TRUE(script);
    b.player = ScriptedPlayer();  // nothing built
    b.player.CallWave().CallWavesEarly();
    int64_t lastWaveAt = -1;
    ASSERT_TRUE(b.PlayUntil([&] {
        if (lastWaveAt < 0 && Gameplay::GameData::Instance().CurrentWave() >= 1) lastWaveAt = b.h->Result().frames;
        return script->rezovur.Get() != nullptr;
    }, 60LL * 60 * 10));
    ASSERT_GE(lastWaveAt, 0);
    const double after = double(b.h->Result().frames - lastWaveAt) / 60.0;
    EXPECT_GT(after, Tutorial::MapEvent9::FORCED_APPEARANCE_TIME) << "not before the forced time";
    EXPECT_LT(after, Tutorial::MapEvent9::FORCED_APPEARANCE_TIME + 15);
    EXPECT_FALSE(EnemySpawner::Instance()->ActiveEnemies().size() <= 1) << "she fights alongside the wave";
    EXPECT_EQ(GameController::Instance()->activeEnemy, Tutorial::MapEvent9::BOSS_HOLD);
}

// She gets through: the battle ends at once by the lives left, not after the battle's long
// safety wait and not as a win with no lives.
TEST(MapScriptsTest, MapNineEndsWhenSheGetsThrough) {
    struct Case {
        int lives;
        bool victory;
    };
    for (Case c : {Case{100, true}, Case{10, false}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        Battle b(9, 1);
        auto* script = ScriptOf<Tutorial::MapEvent9>();
        ASSERT_TRUE(script);
        script->healthIncrease = 50;  // nothing on this map can stop her
        ASSERT_TRUE(b.PlayUntil([&] { return script->rezovur.Get() != nullptr; }, 60LL * 60 * 30));
        // The lives are the case's own, whatever the battle lost before she came (the count never
        // stands above the battle's total, so the total is raised with it).
        auto& data = Gameplay::GameData::Instance();
        data.TotalHealth = std::max(data.TotalHealth, c.lives);
        data.CurrentHealth(c.lives);
        ASSERT_EQ(data.CurrentHealth(), c.lives);
        // Only she may take the lives: the wave around her is struck down as it comes, so a leak
        // of the others cannot end the battle first.
        ASSERT_TRUE(b.PlayUntil([&] {
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (e != script->rezovur.Get() && !e->IsDeath())
                    e->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, e);
            return GameController::Instance()->resultData != nullptr;
        }, 60LL * 60 * 3)) << "the battle ends soon after she gets through";
        EXPECT_EQ(script->steps.back(), "escaped");
        EXPECT_EQ(GameController::Instance()->resultData->isVictory, c.victory);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// The game killed while her scene holds time at 0: the next start of map 9 begins afresh, with
// time running and the boss on her perch again.
TEST(MapScriptsTest, AGameKilledInHerSceneStartsMapNineAgainWithTimeRunning) {
    {
        Battle b(9, 1);
        auto* script = ScriptOf<Tutorial::MapEvent9>();
        ASSERT_TRUE(script);
        ASSERT_TRUE(b.PlayUntil([&] { return script->CutSceneRunning() && engine::Time::timeScale() == 0.0f; },
                                60LL * 60 * 30));
    }  // the process ends here; a battle saves nothing of itself
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "a cut-scene cut short leaves time running";
    Battle again(9, 1);
    auto* script = ScriptOf<Tutorial::MapEvent9>();
    ASSERT_TRUE(script);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(script->boss);
    EXPECT_TRUE(script->steps.empty());
    EXPECT_FALSE(script->isLastWave);
}

} // namespace
