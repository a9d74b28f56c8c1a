// Waves, the countdown between them, the early-call bonus, the last-enemy rule and the
// economy of a battle, on the one-gate map with small map files of their own.
#include <gtest/gtest.h>

#include "battle/game/WaveController.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Console.h"
#include "engine/core/Routine.h"
#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using Gameplay::GameData;

namespace {

// One spawn: wave, seconds after the previous spawn of its gate, enemy, gate.
struct Spawn {
    int wave;
    float time;
    int enemy;
    int gate;
};

std::string MapFile(int gold, int health, int autoNext, const std::vector<Spawn>& spawns) {
    std::string text =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
        "rate_2_star,tower_lock\n";
    for (size_t i = 0; i < spawns.size(); ++i) {
        const Spawn& s = spawns[i];
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d,%zu,%g,%d,%d,", s.wave, i, double(s.time), s.enemy, s.gate);
        text += buf;
        if (i == 0)
            text += "," + std::to_string(gold) + "," + std::to_string(health) + ",10," + std::to_string(autoNext) +
                    "," + std::to_string(std::max(1, health - 2)) + "," + std::to_string(std::max(1, health / 2)) + ",\n";
        else
            text += ",,,,,,,\n";
    }
    return text;
}

BattleOptions Options(std::string file, uint64_t seed = 5) {
    BattleOptions o;
    o.mapId = 0;
    o.seed = seed;
    o.mapFile = std::move(file);
    return o;
}

constexpr int kFps = 60;

// A handler on a bus event for the length of a scope.
template <class E>
struct Listen {
    Listen(E& e, typename E::Handler h) : event(e), handler(std::move(h)) { event.Add(handler); }
    ~Listen() { event.Remove(handler); }
    E& event;
    typename E::Handler handler;
};

class WaveTest : public ::testing::Test {
protected:
    void Ready(BattleHarness& h) { ASSERT_TRUE(h.StepUntil([&] { return h.MapReady() && h.Controller(); })); }
    WaveController* Waves(BattleHarness& h) { return h.Controller()->waveController; }
    // Steps until the battle's wave counter shows `wave` waves started.
    void StepToWave(BattleHarness& h, int wave) {
        ASSERT_TRUE(h.StepUntil([&] { return GameData::Instance().CurrentWave() >= wave; }));
    }
};

} // namespace

TEST_F(WaveTest, ASpawnAtAGateTheMapLacksRefusesTheFileWithATaggedLine) {
    // Map 0 has one gate: a file of the battle's own reading, gate 0 against gates beyond it.
    struct Case {
        int gate;
        bool read;
    } cases[] = {{0, true}, {1, false}, {49, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        engine::ConsoleCapture log;
        BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {1, 0, 0, c.gate}})));
        ASSERT_TRUE(h.StepUntil([&] { return h.Controller() && h.Controller()->startUpDone; }));
        EXPECT_EQ(log.Contains("[MapData]") && log.Contains("is not on the map"), !c.read);
        EXPECT_EQ(GameData::Instance().TotalWave, c.read ? 2 : 0);
    }
}

TEST_F(WaveTest, CountdownEarlyCallBonusAndAutomaticWave) {
    BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}})));
    Ready(h);
    int early = -1;
    Listen listen(EventManager::IsNextWaveCalledEarly, [&](int s) { early = s; });
    GameData& data = GameData::Instance();
    int gold = data.Gold();
    ASSERT_EQ(h.CallNextWave(), BattleHarness::Outcome::Done);
    EXPECT_EQ(data.Gold(), gold) << "the first wave pays no bonus";
    EXPECT_EQ(early, 0);
    h.StepFrames(int(6.5 * kFps));
    EXPECT_EQ(Waves(h)->timeRemain, 14) << "six whole seconds of the countdown have passed";
    ASSERT_EQ(h.CallNextWave(), BattleHarness::Outcome::Done);
    EXPECT_EQ(data.Gold(), gold + 14 * 3);
    EXPECT_EQ(early, 14);
    // The last wave comes by itself 20 s after the second wave's last spawn.
    int64_t called = h.Result().frames;
    StepToWave(h, 3);
    int64_t waited = h.Result().frames - called;
    EXPECT_NEAR(double(waited), 20.0 * kFps, 3.0);
    EXPECT_EQ(early, 0) << "a wave started by the countdown is not early";
    EXPECT_TRUE(h.Controller()->lastEnemy);
    // A button still shown (its ring ends with the countdown) starts nothing after the last wave.
    Map::MapController::Instance()->ShowStartWaveButton(0);
    h.CallNextWave();
    h.StepFrames(2);
    EXPECT_EQ(GameData::Instance().CurrentWave(), 3);
    EXPECT_EQ(h.Result().wavesStarted, 3);
}

TEST_F(WaveTest, CountdownStartsWhenEveryGateIsOut) {
    // Map 1 has two gates; the second one's spawns come out later.
    BattleOptions o = Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 5, 1, 1}, {1, 0, 0, 0}}));
    o.mapId = 1;
    BattleHarness h(std::move(o));
    Ready(h);
    h.CallNextWave();
    h.StepFrames(4 * kFps);
    EXPECT_EQ(engine::Routines::Count(WaveController::COROUTINE_WAIT_TAG), 0);
    EXPECT_FALSE(Waves(h)->IsOutOfEnemyAllGate());
    h.StepFrames(int(1.2 * kFps));
    EXPECT_EQ(engine::Routines::Count(WaveController::COROUTINE_WAIT_TAG), 1);
    EXPECT_EQ(Waves(h)->timeRemain, 20);
    int onSecondGate = 0;
    for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies()) onSecondGate += e->gate == 1;
    EXPECT_EQ(onSecondGate, 2);
}

TEST_F(WaveTest, AWaveStartedDuringAnotherKeepsWaitingForTheEarlierSpawners) {
    BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {0, 10, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}})));
    Ready(h);
    h.CallNextWave();
    h.StepFrames(2 * kFps);
    // A boss scene calls the next wave while wave 0's spawner still has an enemy to bring out.
    GameData::Instance().CurrentWave(2);
    Waves(h)->StartWave(1);
    h.StepFrames(3 * kFps);
    EXPECT_EQ(engine::Routines::Count(WaveController::COROUTINE_WAIT_TAG), 0) << "wave 0 is not out yet";
    EXPECT_FALSE(Waves(h)->IsOutOfEnemyAllGate());
    h.StepFrames(6 * kFps);
    EXPECT_EQ(engine::Routines::Count(WaveController::COROUTINE_WAIT_TAG), 1);
    EXPECT_EQ(h.Controller()->activeEnemy, 3);
}

TEST_F(WaveTest, StoppedCountdownLeavesTheButtonsWorking) {
    BattleHarness h(Options(MapFile(300, 20, 8, {{0, 0, 0, 0}, {1, 0, 0, 0}})));
    Ready(h);
    h.CallNextWave();
    h.StepFrames(2 * kFps);
    Waves(h)->StopWaitAutoNextWave();
    h.StepFrames(12 * kFps);
    EXPECT_EQ(GameData::Instance().CurrentWave(), 1) << "no automatic wave";
    // The buttons shown for the countdown ran out with it; a button shown again still works.
    Map::MapController::Instance()->ShowStartWaveButton(0);
    ASSERT_EQ(h.CallNextWave(), BattleHarness::Outcome::Done);
    EXPECT_EQ(GameData::Instance().CurrentWave(), 2);
}

TEST_F(WaveTest, StuckLastEnemiesEndTheBattleAfter240Seconds) {
    for (int enemy : {0, 8}) {
        SCOPED_TRACE("enemy " + std::to_string(enemy));
        BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, enemy, 0}})));
        std::string report;
        WaveController::reportToServer = [&](const std::string& t) { report = t; };
        Ready(h);
        h.CallNextWave();
        h.Step();
        ASSERT_EQ(EnemySpawner::Instance()->ActiveEnemies().size(), 1u);
        BaseEnemy* stuck = EnemySpawner::Instance()->ActiveEnemies().front();
        stuck->moveSpeed = 0;
        for (auto& s : stuck->skills)
            if (s) s->SetReady(false);  // a boss that only stands there (no call of troops)
        ASSERT_TRUE(h.Controller()->lastEnemy);
        h.StepFrames(239 * kFps);
        EXPECT_FALSE(GameController::IsEndGame());
        h.StepFrames(2 * kFps);
        if (enemy == 0) {
            EXPECT_TRUE(GameController::IsEndGame());
            h.StepFrames(5);
            EXPECT_TRUE(h.Result().victory);
            EXPECT_EQ(report, "map:0____enemyCurrent: 1____enemies:_0:1");
        } else {
            // A boss on the field postpones the rule by another 240 s each time.
            EXPECT_FALSE(GameController::IsEndGame());
            h.StepFrames(240 * kFps);
            EXPECT_FALSE(GameController::IsEndGame());
            EXPECT_TRUE(report.empty());
            stuck->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::AOE, nullptr, stuck);
            EXPECT_TRUE(GameController::IsEndGame()) << "the last enemy's death wins";
            h.StepFrames(5);
            EXPECT_TRUE(h.Result().victory);
        }
        WaveController::reportToServer = nullptr;
    }
}

// A battle always ends: once nothing is left to come and no rule of its own can end it (a boss
// scene stopped the last-enemy rule), enemies that neither move nor change health for a minute
// count as passed, with a tagged line that names them. A hit starts an enemy's minute again; a
// boss that nothing can target goes last, once the others are gone, and only once it has entered.
TEST_F(WaveTest, AStalledFieldCountsAsPassedOnceNothingIsLeftToCome) {
    BattleHarness h(Options(MapFile(300, 100, 20, {{0, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0.5f, 8, 0}})));
    Ready(h);
    h.CallNextWave();
    ASSERT_TRUE(h.StepUntil([&] { return Waves(h)->NothingLeftToCome(); }, 10 * kFps));
    std::vector<BaseEnemy*> field = EnemySpawner::Instance()->ActiveEnemies();
    ASSERT_EQ(field.size(), 3u);
    BaseEnemy* boss = field[2];
    ASSERT_EQ(boss->id, 8);
    for (BaseEnemy* e : field) {
        e->moveSpeed = 0;
        for (auto& skill : e->skills)
            if (skill) skill->SetReady(false);
    }
    boss->SetUnitDetectAttack(false);  // held by its scene
    Waves(h)->StopWaitAutoNextWave();   // as a boss scene does: the 240 s rule is off
    engine::ConsoleCapture log;
    h.StepFrames(40 * kFps);
    field[0]->EventGetAttacked(1, DamageType::DIRECT, AttackType::MELEE, nullptr, field[0]);
    h.StepFrames(25 * kFps);
    EXPECT_EQ(h.Result().escapes, 0) << "the hit enemy's minute started again";
    h.StepFrames(40 * kFps);
    EXPECT_EQ(h.Result().escapes, 2) << "the two enemies count as passed";
    EXPECT_EQ(Waves(h)->stalledPassed, 2);
    EXPECT_TRUE(log.Contains("[Wave] The battle stalled")) << "a tagged line names them";
    EXPECT_FALSE(boss->IsDeath()) << "the boss goes last";
    EXPECT_FALSE(GameController::IsEndGame());
    // Still held at its gate, it has never entered: that is never a pass.
    h.StepFrames(65 * kFps);
    EXPECT_EQ(h.Result().escapes, 2) << "a boss that never entered is not let through";
    EXPECT_FALSE(GameController::IsEndGame());
    // Once it has stepped onto the field and stands there out of reach, it goes.
    boss->moveSpeed = 1;
    ASSERT_TRUE(h.StepUntil([&] { return boss->DistanceWalked() > 0.5f; }, 5 * kFps));
    boss->moveSpeed = 0;
    h.StepFrames(65 * kFps);
    EXPECT_EQ(h.Result().escapes, 3);
    EXPECT_TRUE(GameController::IsEndGame()) << "the battle ended";
}

TEST_F(WaveTest, EscapesCostLives) {
    BattleHarness::LoadStaticData();
    // The enemy that costs the most lives.
    auto enemies = *BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyNormal);
    int enemy = 0;
    for (size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i]->life > enemies[size_t(enemy)]->life) enemy = int(i);
    int life = enemies[size_t(enemy)]->life;
    ASSERT_GE(life, 2);
    struct Case {
        const char* name;
        int health;
        bool victory;
        int lives;
    };
    const Case cases[] = {{"the last enemy escapes with lives left", life + 2, true, 2},
                          {"an escape below 1 life loses even as the last enemy", life, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h(Options(MapFile(300, c.health, 20, {{0, 0, enemy, 0}})));
        battletest::ScriptedPlayer p;
        p.CallWave();
        auto r = h.Run(p);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.victory, c.victory);
        EXPECT_EQ(r.lives, c.lives);
        EXPECT_EQ(r.escapes, 1);
    }
}

TEST_F(WaveTest, SellingRefundsTheWholePriceOnlyBeforeTheFirstWave) {
    BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {0, 30, 0, 0}})));
    Ready(h);
    GameData& data = GameData::Instance();
    int gold = data.Gold();
    auto cost = BattleHarness::TowerCost(0, 0, 0);
    ASSERT_TRUE(cost);
    ASSERT_EQ(h.Build(0, 1), BattleHarness::Outcome::Done);
    EXPECT_EQ(data.Gold(), gold - *cost);
    ASSERT_EQ(h.Sell(1), BattleHarness::Outcome::Done);
    EXPECT_EQ(data.Gold(), gold);
    ASSERT_EQ(h.Build(0, 1), BattleHarness::Outcome::Done);
    int sellValue = h.Spot(1)->myTower->GetSellCost();
    EXPECT_LT(sellValue, *cost);
    h.CallNextWave();
    ASSERT_EQ(h.Sell(1), BattleHarness::Outcome::Done);
    EXPECT_EQ(data.Gold(), gold - *cost + sellValue);
    EXPECT_EQ(h.Build(0, 1), BattleHarness::Outcome::Done);
    EXPECT_EQ(h.Build(0, 1), BattleHarness::Outcome::Drop) << "the spot is taken";
}

TEST_F(WaveTest, KillsPayGoldAndGemsOnlyInTheModesThatRollThem) {
    BattleHarness h(Options(MapFile(300, 20, 20, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})));
    Ready(h);
    h.CallNextWave();
    h.Step();
    auto enemies = EnemySpawner::Instance()->ActiveEnemies();
    ASSERT_EQ(enemies.size(), 3u);
    GameData& data = GameData::Instance();
    struct Case {
        Data::GameMode mode;
        int chance;
        bool drops;
    };
    const Case cases[] = {{Data::GameMode::PvP, 100, false},
                          {Data::GameMode::CAMPAIGN, 0, false},
                          {Data::GameMode::CAMPAIGN, 100, true}};
    for (size_t i = 0; i < 3; ++i) {
        BaseEnemy* e = enemies[i];
        e->chanceDropGem = cases[i].chance;
        e->gemDrop = 5;
        Gameplay::StartGameData::selectedMode = cases[i].mode;
        int gold = data.Gold(), gems = data._gem;
        e->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::AOE, nullptr, e);
        EXPECT_EQ(data.Gold(), gold + e->goldDrop);
        if (cases[i].drops) {
            EXPECT_GE(data._gem - gems, 3);
            EXPECT_LE(data._gem - gems, 6);
        } else {
            EXPECT_EQ(data._gem, gems);
        }
    }
    Gameplay::StartGameData::selectedMode = Data::GameMode::CAMPAIGN;
    EXPECT_EQ(h.Controller()->activeEnemy, 0);
    EXPECT_TRUE(GameController::IsEndGame()) << "the one wave is out and its last enemy died";
}
