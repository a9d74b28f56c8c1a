// Rezovur as scenery, the griffin, the hawk, the sheep, the spider nest and the flickering fire.
#include <set>

#include "battle/interface/environments/BossRezovur.h"
#include "battle/interface/environments/Griffin.h"
#include "battle/interface/environments/scenery/BabySpiderEnvironment.h"
#include "battle/interface/environments/scenery/Hawk.h"
#include "battle/interface/environments/scenery/IgniteEnvironment.h"
#include "battle/interface/environments/scenery/SetEnemySkinFromEvent.h"
#include "battle/interface/environments/scenery/Sheep.h"
#include "tests/battle/environments/EnvTestKit.h"

using envtest::EnvWorld;

namespace {
// A unit of the player's side standing still (layer 10, like soldiers and heroes).
BaseUnit* Ally(engine::Vec3 at) {
    engine::Object* o = engine::Object::Create("ally");
    o->SetLayer(10);
    o->SetPosition(Environments::Depth(at));
    // The collider gives the ally a body for contacts, with the same 0.25 radius that
    // EnvWorld::Enemy gives a bodiless enemy.
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.25f);
    auto* u = o->AddComponent<BaseUnit>();
    u->myName = "ally";
    u->maxHealth = 1000;
    u->Init();
    return u;
}
} // namespace

TEST(RezovurSceneryTest, TargetPicking) {
    // A fixed seed makes the random picks repeat from run to run, so a failing round can be
    // reproduced.
    RandomUtils::Seed(11);
    // The first argument is the number of picks wanted, the second the number of units. With 0
    // units the result is empty, so a caller has to test it before dereferencing.
    EXPECT_FALSE(BossRezovur::GetTargets(3, 0)) << "nobody in reach: no picks";
    EXPECT_EQ(*BossRezovur::GetTargets(2, 2), (std::vector<int>{0, 1})) << "as many as units: in order of entry";
    // With more picks than units, the first picks go once round the units in order and only the
    // surplus is free to repeat. For 5 picks over 2 units that means 0, 1, then three more values
    // out of 0 and 1.
    auto many = *BossRezovur::GetTargets(5, 2);
    ASSERT_EQ(many.size(), 5u);
    EXPECT_EQ(many[0], 0);
    EXPECT_EQ(many[1], 1);
    for (int i : many) EXPECT_TRUE(i == 0 || i == 1);
    // With fewer picks than units no index may repeat; the set drops duplicates, so its size is 3
    // only if the picks differ. One round proves little: a draw that allowed repeats would still
    // give three different units in 60 of 125 cases, hence twenty rounds.
    for (int round = 0; round < 20; ++round) {
        auto few = *BossRezovur::GetTargets(3, 5);
        ASSERT_EQ(few.size(), 3u);
        EXPECT_EQ(std::set<int>(few.begin(), few.end()).size(), 3u) << "three different units";
        for (int i : few) EXPECT_TRUE(i >= 0 && i < 5);
    }
}

TEST(RezovurSceneryTest, CastsOnlyOnceArmedAndStrikesTheUnitsInReach) {
    EnvWorld w;
    auto* boss = w.PlaceComponent<BossRezovur>("boss_rezovur", {0, 1});
    w.Frames(2);
    EXPECT_FLOAT_EQ(boss->cooldown, 24) << "the NORMAL row";
    EXPECT_EQ(boss->numOfMeteors, 2);
    // 41 seconds outlast the 24-second cooldown, so a boss held back by the cooldown alone would
    // have cast by now.
    w.Seconds(41);
    EXPECT_EQ(boss->meteorsCalled, 0) << "before Init she never casts";
    EXPECT_GE(boss->speeches, 1) << "but she talks";

    // Nobody in reach: the cast finds no one and she is out of reach again.
    boss->Init();
    w.Seconds(2);
    EXPECT_FALSE(boss->isReady) << "cooling down from the start of the cast";
    EXPECT_EQ(boss->meteorsCalled, 0);
    EXPECT_EQ(boss->object().layer(), BossRezovur::IDLE_LAYER);

    // The allies arrive only after the empty cast, about 1 and 1.1 units from the boss, so the
    // meteor count still starts from 0.
    BaseUnit* a = Ally({1, 1});
    BaseUnit* b = Ally({-1, 1.5f});
    // Ready is called directly to skip the rest of the 24-second cooldown.
    boss->Ready();
    w.Seconds(1.5f);
    EXPECT_EQ(boss->meteorsCalled, 2) << "two meteors, two units: each one struck";
    // Meteors are counted when called, but the damage is checked only after the warning has run
    // out, with two seconds to spare for the impact.
    w.Seconds(boss->warningTime + 2);
    EXPECT_LT(a->health, a->maxHealth);
    EXPECT_LT(b->health, b->maxHealth);
    EXPECT_EQ(boss->object().layer(), BossRezovur::IDLE_LAYER);

    boss->StartJumpDown();
    int called = boss->meteorsCalled, spoke = boss->speeches;
    // This wait is 24 + 40 = 64 seconds: longer than a cooldown, and longer than the 41 seconds
    // that were enough for a speech earlier.
    w.Seconds(boss->cooldown + 40);
    EXPECT_EQ(boss->meteorsCalled, called) << "no cast after the jump";
    EXPECT_EQ(boss->speeches, spoke) << "and no more speech";
}

TEST(GriffinTest, SeizesAGroundEnemyCarriesItOffAndKillsIt) {
    EnvWorld w;
    auto* griffin = w.PlaceComponent<Griffin>("griffin", {0, -3});
    w.Frames(2);
    // The flier comes first and alone, so it is ignored for its type and not because a better prey
    // was near. It stays 0.2 from the griffin, closer than the prey at 0.3.
    BaseEnemy* flier = w.Enemy({0.2f, -3}, 0, true);
    w.Frames(3);
    EXPECT_FALSE(griffin->target) << "a flying enemy is ignored";

    BaseEnemy* prey = w.Enemy({0.3f, -3});
    w.Frames(3);
    ASSERT_EQ(griffin->target.Get(), prey);
    EXPECT_EQ(prey->gameObject()->layer(), Griffin::OUT_OF_PLAY_LAYER) << "out of play while seized";
    EXPECT_TRUE(prey->isStun());
    EXPECT_FALSE(griffin->canAttack);
    EXPECT_TRUE(w.h.StepUntil([&] { return griffin->myAIState == Griffin::AIState::FLY; }, 4 * envtest::kFps));
    EXPECT_TRUE(prey->GetEffects<DynamicEffect>().empty()) << "lifted clean of every effect";
    EXPECT_TRUE(w.h.StepUntil([&] { return prey->IsDeath(); }, 10 * envtest::kFps)) << "dropped dead off the map";
    EXPECT_EQ(griffin->kills, 1);
    // Enemies come from a pool, so a layer left over from the flight could follow the object into
    // its next use.
    EXPECT_NE(prey->gameObject()->layer(), Griffin::OUT_OF_PLAY_LAYER) << "its body is not left out of play";
    EXPECT_TRUE(w.h.StepUntil([&] { return griffin->myAIState == Griffin::AIState::IDLE; }, 10 * envtest::kFps));
    EXPECT_FALSE(griffin->canAttack) << "resting";
    // Returning to IDLE does not end the rest: canAttack comes back only after the cooldown, so
    // the state alone does not tell whether the griffin can hunt.
    w.Seconds(griffin->cooldown);
    EXPECT_TRUE(griffin->canAttack);
    (void)flier;
}

TEST(GriffinTest, APreyThatDiesBeforeThePounceLeavesTheGriffinOnItsPerch) {
    EnvWorld w;
    auto* griffin = w.PlaceComponent<Griffin>("griffin", {0, -3});
    w.Frames(2);
    BaseEnemy* prey = w.Enemy({0.3f, -3});
    w.Frames(3);
    ASSERT_EQ(griffin->target.Get(), prey);
    // The kill falls between choosing the target and lifting it. The griffin must then drop the
    // target without paying the cooldown that a finished catch costs.
    prey->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, prey);
    w.Seconds(1);
    EXPECT_EQ(griffin->myAIState, Griffin::AIState::IDLE);
    EXPECT_TRUE(griffin->canAttack) << "it hunts the next one";
    EXPECT_FALSE(griffin->target);
}

TEST(HawkTest, AFlightTakesTheSameFramesAtAnySpeed) {
    std::vector<int> frames;
    for (float speed : {1.0f, 2.0f}) {
        EnvWorld w;
        auto* hawk = w.PlaceComponent<Hawk>("hawk", {0, 0});
        w.Frames(2);
        engine::Time::SetTimeScale(speed);
        ASSERT_TRUE(w.h.StepUntil([&] { return hawk->isFlying; }, 5 * envtest::kFps));
        int n = 0;
        // The cap of 1000 frames ends the loop even if the hawk does not land.
        while (hawk->isFlying && n < 1000) {
            w.Frames(1);
            ++n;
        }
        frames.push_back(n);
        // The time scale is global, so it is put back before the next world or test runs.
        engine::Time::SetTimeScale(1);
    }
    // A flight that followed the time scale would need about half as many frames at speed 2.
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_GT(frames[0], 100);
}

TEST(SheepTest, IdlesAtRandomAndReactsToATap) {
    EnvWorld w;
    auto* sheep = w.PlaceComponent<Sheep>("sheep", {3, 2});
    w.Seconds(25);
    // The pauses are random, so the count is bounded and not exact: 2 to 9 idles in 25 seconds
    // mean one roughly every 2.8 to 12.5 seconds.
    EXPECT_GE(sheep->idles, 2);
    EXPECT_LE(sheep->idles, 9);
    sheep->gameObject()->SendMessage("OnMouseUpAsButton");
    EXPECT_EQ(sheep->taps, 1);
}

TEST(SpiderNestTest, SendsItsBatchesAfterTheWaveThreshold) {
    EnvWorld w;
    auto* nest = w.PlaceComponent<BabySpiderEnvironment>("spider_nest", {5, 0});
    nest->numberEnemy = 4;
    nest->deltaTimeSpawn = 0;
    nest->timeDelay = 0;
    nest->cooldown = 1;
    nest->waveStartSpawn = 0;
    nest->enemyIds = {0};  // a kind every enemy table has
    w.Frames(2);
    w.CallWave();
    // The baseline is taken after the wave call, because the wave brings an enemy of its own.
    int before = int(EnemySpawner::Instance()->ActiveEnemies().size());
    ASSERT_TRUE(w.h.StepUntil([&] { return nest->spawned > 0; }, 3 * envtest::kFps));
    // Three frames after the first spawn the batch of four is complete, while the next batch is
    // still held back by the one-second cooldown; that is why the count can be checked exactly.
    w.Frames(3);
    EXPECT_EQ(nest->spawned, 4) << "four enemies in four consecutive frames";
    auto active = EnemySpawner::Instance()->ActiveEnemies();
    ASSERT_GE(int(active.size()), before + 4);
    BaseEnemy* spider = active.back();
    EXPECT_EQ(spider->gameObject()->layer(), 0) << "out of reach while it emerges";
    w.Seconds(1.1f);
    EXPECT_EQ(spider->gameObject()->layer(), 8);

    nest->HandleOnFinishGame(true);
    int spawned = nest->spawned;
    // At a one-second cooldown, three seconds leave room for further batches, so an unchanged
    // count shows the nest has stopped.
    w.Seconds(3);
    EXPECT_EQ(nest->spawned, spawned) << "stopped for good at the battle's end";
}

TEST(SpiderNestTest, ANonPositiveCooldownStopsTheNestWithItsReason) {
    struct Case {
        std::vector<int> ids;
        const char* line;
    };
    // Both cases have a cooldown of 0. With the list empty as well, the line about the list has to
    // appear.
    for (const Case& k : {Case{{}, "[Environment] Spawn list enemy is 0"},
                          Case{{19}, "[Environment] Spawn enemy cooldown is 0"}}) {
        EnvWorld w;
        auto* nest = w.PlaceComponent<BabySpiderEnvironment>("spider_nest", {5, 0});
        nest->cooldown = 0;
        nest->enemyIds = k.ids;
        w.Frames(2);
        envtest::LogCapture log;
        w.CallWave();
        EXPECT_TRUE(nest->isStopSpawn);
        EXPECT_TRUE(log.Has(k.line)) << k.line;
        // An empty list yields id 0 instead of indexing into nothing; a list of one yields its
        // only entry.
        EXPECT_EQ(nest->GetRandomEnemyId(), k.ids.empty() ? 0 : 19);
    }
}

TEST(FlickeringFireTest, BadBoundsNeverFlicker) {
    struct Case {
        float lo, hi;
        bool fails;
    };
    for (Case k : {Case{0, 0, true}, Case{6, 5, true}, Case{1, 2, false}}) {
        EnvWorld w;
        engine::Object* o = w.Place("ignite_environment", {1, 1});
        auto* fire = o->GetComponent<IgniteEnvironment>();
        // The object is switched off while the bounds change, so that switching it on again, with
        // the log already listening, runs the setup with the new values.
        o->SetActive(false);
        fire->timeRandomMin = k.lo;
        fire->timeRandomMax = k.hi;
        envtest::LogCapture log;
        o->SetActive(true);
        w.Seconds(6);
        EXPECT_EQ(log.Has("[Evenironment] setup fail"), k.fails) << k.lo << " " << k.hi;
        EXPECT_EQ(fire->flickers > 0, !k.fails);
    }
}

TEST(EventSkinTest, TheEventLookNeedsAnOpenEvent) {
    EnvWorld w;
    engine::Object* o = engine::Object::Create("skinned");
    auto* skin = o->AddComponent<SetEnemySkinFromEvent>();
    skin->animatorDefault = "Enemies/default_look";
    skin->animatorEvent = "Enemies/event_look";
    skin->eventType = 12345;  // no record of such an event
    SetEnemySkinFromEvent::isOpenEvent = nullptr;
    EXPECT_EQ(skin->GetAnimastor(), "Enemies/default_look") << "without the live-event service";
    // Now the service reports every event as open, and the default look still stays: an open event
    // alone is not enough.
    SetEnemySkinFromEvent::isOpenEvent = [](int) { return true; };
    EXPECT_EQ(skin->GetAnimastor(), "Enemies/default_look") << "the player has no record of the event";
    // The hook is static, so a lambda left here would reach later tests.
    SetEnemySkinFromEvent::isOpenEvent = nullptr;
}
