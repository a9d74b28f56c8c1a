// Thrown projectiles and arrow variants: when each can hit, whom, by which road, and how each
// ends; the instant lightning bolt.
#include "tests/battle/bullets/BulletWorld.h"

#include <set>
#include <string>

#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
// Each test places units, takes a projectile from the fixture, launches it with Init and then
// reads what it left on the units: hit count, last damage, attack type, effects. Simulated time
// moves only through Seconds and Frames, so checks are points on a time line, often one just
// before an event and one just after it. Most projectiles need SetPosition before Init, because
// they fly from where they stand; the parabolic ball and the lightning get their points as Init
// arguments. Tests that loop over cases share one world between passes, so units of an earlier
// pass matter to the next one.
class ThrownTest : public BulletWorld {
protected:
    // Template ids of the projectiles that this file takes by number instead of through
    // BulletIdConstants.
    static constexpr int POISON_ROCK = 94, SPEAR = 91, LIGHTNING = 93;
};
} // namespace

TEST_F(ThrownTest, RockCatchesOnlyNearTheEndTargetFullOthersSixtyPercent) {
    // The shooter stands far from the flight, so it cannot be caught itself; it is there to be
    // named as the attacker.
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{-30, 30, 0});
    auto* target = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    auto* near = MakeUnit(engine::Vec3{0.5f, 0, 0}, 1000);
    auto* onPath = MakeUnit(engine::Vec3{-2.5f, 3, 0}, 1000, false, 1.0f);
    auto* rock = Take<RockThrow>(BulletIdConstants::ROCK_THROW);
    rock->SetPosition({-4, 0, 0});
    // The third argument is the flight time: with 1.0 s the first checks, at 0.7 s, fall in flight
    // and the next, at 1.1 s, after the landing.
    rock->Init(50, 1.2f, 1.0f, shooter, target);
    Seconds(0.7f);
    EXPECT_EQ(onPath->hits, 0) << "in flight the rock meets no unit";
    EXPECT_EQ(target->hits, 0);
    Seconds(0.4f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_FLOAT_EQ(target->lastDamage, 50);
    EXPECT_EQ(target->lastAttack, AttackType::AOE);
    EXPECT_EQ(near->hits, 1);
    // Only the target takes the full 50; a neighbour caught by the same landing takes 50 * 0.6 =
    // 30.
    EXPECT_FLOAT_EQ(near->lastDamage, 30);
    EXPECT_EQ(near->lastAttacker, shooter);
    // This unit is about 3.9 from the landing point, so the landing must not reach it any more
    // than the flight did.
    EXPECT_EQ(onPath->hits, 0);
    EXPECT_TRUE(rock->IsPushToPool());
}

TEST_F(ThrownTest, ShortRockThrowChangesLayerAtOnceAndStopsAfterAFifth) {
    auto* target = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    auto* rock = Take<RockThrow>(BulletIdConstants::ROCK_THROW);
    // Thrown from the target's own point, the rock has no way to cover, so distance cannot be what
    // ends it: it must still be out at 0.1 s and back by 0.25 s.
    rock->SetPosition({0, 0, 0});
    rock->Init(10, 1, 0.2f, nullptr, target);
    // Read before any frame has run, so the layer has to be set within Init and not by a later
    // update.
    EXPECT_EQ(rock->Layer(), LayerConstants::ENEMY_ONLY);
    Seconds(0.1f);
    EXPECT_FALSE(rock->IsPushToPool());
    Seconds(0.15f);
    EXPECT_TRUE(rock->IsPushToPool());
    EXPECT_EQ(target->hits, 1);
}

TEST_F(ThrownTest, PoisonRockHitsVictimSideAndPoisonsSurvivors) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{-30, 30, 0});
    auto* target = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    auto* weak = MakeUnit(engine::Vec3{0.4f, 0, 0}, 5);
    int attacks = 0;
    auto h = CombatEvent::Handler([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++attacks; });
    shooter->OnAttack.Add(h);
    std::vector<float> taken;  // the rock's hit first, then the poison's ticks
    auto t = CombatEvent::Handler([&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) { taken.push_back(d); });
    target->OnGetAttacked.Add(t);
    auto* rock = Take<PoisonRockThrow>(POISON_ROCK);
    rock->SetPosition({-3, 0, 0});
    rock->Init(20, 1, 0.6f, shooter, target);
    // The wait is the 0.6 s flight plus the 0.3 s the rock stays hidden afterwards, so a shorter
    // one would find it not yet pooled.
    Seconds(0.9f);
    EXPECT_EQ(attacks, 0) << "a poison rock never goes through the shooter's attack";
    ASSERT_FALSE(taken.empty());
    // Only the first entry is compared: how many poison ticks have followed by now is not part of
    // this test.
    EXPECT_FLOAT_EQ(taken[0], 20);
    EXPECT_TRUE(target->HasEffect(rock->myPoisonEffect));
    // With 5 health this unit dies from the rock itself, whether it takes the full 20 or sixty
    // percent of it, 12. The poison goes only to units still alive after the hit.
    EXPECT_TRUE(weak->IsDeath());
    EXPECT_FALSE(weak->HasEffect(rock->myPoisonEffect));
    EXPECT_TRUE(rock->IsPushToPool()) << "hidden for 0.3 s after landing, then pooled";
}

TEST_F(ThrownTest, SnowBallHitsItsTargetOnceAndFreezesEvenWithoutShooter) {
    for (bool withShooter : {true, false}) {
        SCOPED_TRACE(withShooter ? "shooter" : "shooter gone");
        auto* shooter = withShooter ? MakeUnit(engine::Vec3{30, 30, 0}) : nullptr;
        auto* target = MakeUnit<DummyAlly>(engine::Vec3{3, 0, 0}, 1000);
        auto* ball = Take<SnowBall>(BulletIdConstants::SNOW_BALL);
        ball->SetPosition({0, 0, 0});
        // Landing after about 0.3 s and freezing for 2 s, the ball lets its target go at about 2.3
        // s. The checks at 0.5 s and 2.5 s stand on either side of that.
        ball->Init(15, true, 2, 0.3f, shooter, target);
        Seconds(0.5f);
        // Damage and freeze are separate: without a shooter no hit is counted, yet the freeze
        // below is expected in both passes.
        EXPECT_EQ(target->hits, withShooter ? 1 : 0);
        EXPECT_TRUE(target->isStun()) << "frozen";
        EXPECT_TRUE(ball->IsPushToPool());
        Seconds(2);
        EXPECT_FALSE(target->isStun());
        // The next pass puts its target on the same point, so this one is switched off to keep it
        // out of the next ball's way.
        target->gameObject()->SetActive(false);
    }
}

TEST_F(ThrownTest, ParabolicBallLandsEarlyOnlyInItsLastFifthAndCallsBackWithItsData) {
    struct Case {
        const char* name;
        engine::Vec3 unitAt;
        float landsBy;  // seconds
    } cases[] = {
        {"unit in the first part of the flight: flies on", {-2.5f, 1.5f, 0}, 1.05f},
        {"unit near the end: lands on it early", {-0.4f, 0.1f, 0}, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* unit = MakeUnit(c.unitAt, 100, false, 0.6f);
        int data = 7;
        std::vector<float> calls;
        float now = 0;
        auto* ball = Take<ParabolBallBullet>(BulletIdConstants::RUVE_BALL_BULLET);
        // The ball hands the data pointer back untouched, so the address itself is compared.
        // Everything captured here is local to the pass and has to outlive the flight, which the
        // frame loop below runs to its end.
        ball->Init(1.0f, 0.5f, {-4, 0, 0}, {0, 0, 0}, &data, [&](void* d) {
            EXPECT_EQ(d, &data);
            calls.push_back(now);
        }, LayerConstants::ENEMY_ONLY);
        // 66 frames are 1.1 s: the full 1 s flight, the 0.03 s until the ball is pooled, and a
        // little to spare.
        for (int f = 0; f < 66; ++f) {
            // Set before the frame runs, so a landing in frame f is recorded as f / 60 s. A limit
            // of 0.95 therefore admits frames up to 57, and 1.05 frames up to 63.
            now = f / 60.0f;
            Frames(1);
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_LE(calls[0], c.landsBy);
        EXPECT_EQ(unit->hits, 0) << "the ball deals no damage itself";
        EXPECT_TRUE(ball->IsPushToPool()) << "pooled 0.03 s after landing when its life is not longer";
        // The callback must be dropped with the flight, since a pooled ball that kept it could
        // later call into locals that are gone.
        EXPECT_EQ(ball->onFlyFinish, nullptr);
        unit->gameObject()->SetActive(false);
    }
}

TEST_F(ThrownTest, ArrowVariantsHitTheirOwnWay) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
    auto* a = MakeUnit(engine::Vec3{4, 0, 0}, 1000);
    int finished = 0;
    auto* dead = Take<IgnoreAmorArrow>(BulletIdConstants::ARROW_IGNORE_ARMOR);
    dead->SetPosition({0, 0, 0});
    dead->Init(30, 0.6f, shooter, a, [&](BaseUnit*) { ++finished; }, 1);
    Seconds(0.8f);
    EXPECT_EQ(a->hits, 1);
    // This Init is given no damage type, so DIRECT and AOE do not come from the caller; the spear
    // below is handed MAGIC and must pass it on.
    EXPECT_EQ(a->lastType, DamageType::DIRECT);
    EXPECT_EQ(a->lastAttack, AttackType::AOE);
    EXPECT_EQ(finished, 0) << "no fly-finish call on a hit";
    EXPECT_TRUE(dead->IsPushToPool());

    // The same unit and the same counter go on from the arrow, so 2 hits and 1 finish mean one hit
    // and one fly-finish call by the spear.
    auto* spear = Take<Spear>(SPEAR);
    spear->SetPosition({0, 0, 0});
    spear->Init(12, DamageType::MAGIC, 0.6f, shooter, a, [&](BaseUnit*) { ++finished; }, 2);
    Seconds(0.8f);
    EXPECT_EQ(a->hits, 2);
    EXPECT_EQ(a->lastType, DamageType::MAGIC);
    EXPECT_EQ(finished, 1);
}

TEST_F(ThrownTest, SleepArrowStunsOnlyATargetThatSurvivesItsHit) {
    auto* sturdy = MakeUnit(engine::Vec3{4, 0, 0}, 1000);
    auto* frail = MakeUnit(engine::Vec3{-4, 0, 0}, 5);
    for (BaseUnit* t : {static_cast<BaseUnit*>(sturdy), static_cast<BaseUnit*>(frail)}) {
        auto* arrow = Take<SleepArrow>(BulletIdConstants::ARROW_SLEEP);
        // Sleep time is a field and not an Init argument, so it is set before the launch. A hit at
        // about 0.6 s and 2 s of sleep end at about 2.6 s: asleep at 0.8 s, awake at 3.0 s.
        arrow->sleepTime = 2;
        arrow->SetPosition({0, 0, 0});
        arrow->Init(20, 0.6f, nullptr, t, nullptr, 1);
    }
    // Both arrows are in the air together, one to each side, so a single wait serves both.
    Seconds(0.8f);
    EXPECT_EQ(sturdy->hits, 1);
    EXPECT_EQ(sturdy->lastAttack, AttackType::RANGED);
    EXPECT_TRUE(sturdy->isStun()) << "asleep";
    // 20 damage against 5 health kills, and a dead unit must not be stunned afterwards.
    EXPECT_TRUE(frail->IsDeath());
    EXPECT_FALSE(frail->isStun());
    EXPECT_EQ(spawner->ActiveCount(), 0);
    Seconds(2.2f);
    EXPECT_FALSE(sturdy->isStun());
}

TEST_F(ThrownTest, LightningHitsAtOnceAndStaysDrawnForItsTime) {
    auto* target = MakeUnit(engine::Vec3{3, 1, 0}, 1000);
    auto* bolt = Take<LightningBoltBullet>(LIGHTNING);
    // The hit falls inside Init, as no time is stepped before the first check. The last argument
    // only keeps the bolt out: still there at 0.3 s, pooled by 0.5 s.
    bolt->Init(25, DamageType::MAGIC, nullptr, target, {0, 5, 0}, 0.4f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->lastAttack, AttackType::RANGED) << "the template's attack type";
    Seconds(0.3f);
    EXPECT_FALSE(bolt->IsPushToPool());
    Seconds(0.2f);
    EXPECT_TRUE(bolt->IsPushToPool());
}

TEST_F(ThrownTest, KilledUnitsBurstBehindTheEffectByTheRocksRules) {
    struct Case {
        const char* name;
        bool poison;
        UnitSize size;
        bool boss;
        bool bursts;
    } cases[] = {
        {"rock, tiny", false, UnitSize::TINY, false, true},
        {"rock, bigger", false, UnitSize::HERO, false, false},
        {"poison rock, bigger", true, UnitSize::HERO, false, true},
        {"poison rock, boss", true, UnitSize::BOSS, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 5 health against 50 damage makes the unit die in every case, so the cases differ only in
        // whether the body bursts.
        auto* target = MakeUnit(engine::Vec3{0, 0, 0}, 5);
        target->mySize = c.size;
        if (c.boss) target->myType.push_back(UnitType::BOSS);
        auto* sprite = target->gameObject()->AddComponent<engine::SpriteRenderer>();
        // Bursting shows as this sprite being switched off, so the unit needs its renderer before
        // the rock lands.
        target->myRenderer = sprite;
        // A poison rock is also a RockThrow, so both kinds are launched through one pointer while
        // the id picks the template.
        RockThrow* rock = c.poison ? Take<PoisonRockThrow>(POISON_ROCK) : Take<RockThrow>(BulletIdConstants::ROCK_THROW);
        rock->SetPosition({0, 0, 0});
        rock->Init(50, 1, 0.3f, nullptr, target);
        Seconds(0.5f);
        ASSERT_TRUE(target->IsDeath());
        EXPECT_EQ(sprite->enabled(), !c.bursts);
        // Landing at about 0.3 s and 3.2 s of hiding give 3.5 s, which is where this wait ends
        // (0.5 + 3.0). Shortening either wait would look too early.
        Seconds(3.0f);
        EXPECT_TRUE(sprite->enabled()) << "shown again after 3.2 s";
        target->gameObject()->SetActive(false);
    }
}

// The warg rider's axe spins as it flies (its clip turns it frame by frame), strikes only its
// target, and, when it misses, lies in the ground with its landing clip for 2 s.
TEST_F(ThrownTest, TheFlyingAxeSpinsInFlightAndLiesWithItsLandingClipWhenItMisses) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
    struct Case {
        const char* name;
        bool targetStays;  // else the target steps far aside as the axe leaves
        int hits;
    } cases[] = {{"hit", true, 1}, {"miss", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = MakeUnit(engine::Vec3{3, 0, 0}, 1000);
        auto* axe = Take<FlyingAxe>(BulletIdConstants::AXE_BULLET);
        ASSERT_TRUE(axe);
        axe->SetPosition({0, 0, 0});
        axe->Init(20, 0.3f, shooter, t);
        // Moved only after Init, so the axe is already on its way to (3, 0) and has to miss. The
        // unit of the hit pass still stands there, so the axe also meets a bystander it must not
        // strike.
        if (!c.targetStays) t->gameObject()->SetPosition({3, 12, 0});
        auto* anim = axe->gameObject()->GetComponent<engine::Animator>();
        auto* pic = axe->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(anim && pic) << "the axe's template carries its clips";
        std::set<std::string> looks;
        // 15 frames are 0.25 s, less than the 0.3 s flight, so the pictures are gathered while the
        // axe is still flying. The set keeps each picture name once, so its size counts different
        // looks and not frames.
        for (int f = 0; f < 15 && !axe->IsPushToPool(); ++f) {
            Frames(1);
            if (!axe->IsPushToPool() && anim->currentStateName() == "idle") looks.insert(pic->sprite());
        }
        EXPECT_GE(looks.size(), 3u) << "it turns as it flies";
        Seconds(0.2f);
        EXPECT_EQ(t->hits, c.hits);
        if (c.hits) {
            EXPECT_EQ(t->lastType, DamageType::PHYSICS);
            EXPECT_TRUE(axe->IsPushToPool()) << "a hit returns it at once";
            // The checks below are about an axe lying in the ground, which a hit never leaves.
            continue;
        }
        EXPECT_FALSE(axe->IsPushToPool()) << "it lies where it fell";
        EXPECT_EQ(anim->currentStateName(), "attack");
        EXPECT_EQ(pic->sortingLayerName(), "unit");
        // Landed at about 0.3 s, the axe is due to go at about 2.3 s; this wait reaches about 2.55
        // s.
        Seconds(2.1f);
        EXPECT_TRUE(axe->IsPushToPool()) << "gone 2 s after landing";
    }
}
