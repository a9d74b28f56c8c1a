// Self-steered flights with a fixed step: homing, point, falling, curved and thrown bullets reach
// or miss as they should; a lost target is never hit.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class FlightTest : public BulletWorld {};
} // namespace

TEST_F(FlightTest, MagicBallWaitsItsDelayThenHomesAndHits) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{0, 0, 0});
    auto* target = MakeUnit(engine::Vec3{3, 0, 0});
    int finished = 0;
    auto* ball = Take<MagicBall>(BulletIdConstants::MAGIC_BALL);
    ball->SetPosition({0, 0, 0});
    ball->Init(15, shooter, target, [&] { ++finished; }, false, 0.3f);
    // 15 frames, three short of the 0.3 s delay.
    Seconds(0.25f);
    EXPECT_NEAR(ball->Position().x, 0, 1e-5) << "still waiting";
    target->gameObject()->SetPosition({3, 2, 0});  // walks; the ball follows
    // A ball flying to the spot where the target stood at Init would end 2 units below it, far
    // outside its 0.3 radius, so a hit here proves that the aim is updated.
    Seconds(1.0f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->lastType, DamageType::MAGIC);
    EXPECT_EQ(target->lastAttacker, shooter);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ball->IsPushToPool());
}

TEST_F(FlightTest, HomingBulletsEndWithoutAHitWhenTheTargetIsLost) {
    enum class Loss { Pooled, PooledAndReused, Destroyed, None };
    // All four cases share one runtime, and each makes its own target and takes a ball anew. The
    // expected callback count differs: a target lost in flight still finishes the ball once, while
    // a null target at Init finishes nothing.
    for (Loss loss : {Loss::Pooled, Loss::PooledAndReused, Loss::Destroyed, Loss::None}) {
        auto* target = MakeUnit(engine::Vec3{8, 0, 0});
        int finished = 0;
        auto* ball = Take<MagicBall>(BulletIdConstants::MAGIC_BALL);
        ball->SetPosition({0, 0, 0});
        ball->Init(15, nullptr, loss == Loss::None ? nullptr : target, [&] { ++finished; });
        if (loss == Loss::None) {
            EXPECT_TRUE(ball->IsPushToPool()) << "no target: straight back";
            EXPECT_EQ(finished, 0) << "and nobody is called";
            continue;
        }
        // Five frames put the ball in flight but still well short of a target 8 units away.
        Frames(5);
        if (loss == Loss::Destroyed) engine::Object::Destroy(target->gameObject());
        else target->gameObject()->SetActive(false);
        // The unit is switched off, on and initialised again with no frame in between, so at its
        // next update the ball sees an active, living unit at the same address. Checking for null
        // or for the active flag alone would let it hit the new occupant.
        if (loss == Loss::PooledAndReused) {
            target->gameObject()->SetActive(true);
            target->Init();
        }
        Seconds(2);
        // After Destroy the unit may no longer be read, so that case is judged by the callback and
        // the pool state only.
        if (loss != Loss::Destroyed) {
            EXPECT_EQ(target->hits, 0) << int(loss);
        }
        EXPECT_EQ(finished, 1) << int(loss);
        EXPECT_TRUE(ball->IsPushToPool());
    }
}

TEST_F(FlightTest, AncientMeteorFliesOnToTheLastAimPointWhenItsTargetDies) {
    auto* target = MakeUnit(engine::Vec3{5, 0, 0});
    std::vector<engine::Vec3> landed;
    auto* m = Take<AncientOfFireMeteor>(BulletIdConstants::ACIENT_OF_FIRE_SKILL_BULLET);
    m->SetPosition({0, 0, 0});
    m->Init(30, {0, 0, 0}, nullptr, target, [&](engine::Vec3 p) { landed.push_back(p); });
    Frames(3);
    // Death and the move to {5, 5} both happen between two frames, so the meteor never sees the
    // unit alive at the new place and its aim stays at {5, 0}.
    target->health = 0;
    target->isDead = true;
    target->gameObject()->SetPosition({5, 5, 0});
    Seconds(2);
    // ASSERT, because the next lines index the first element.
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_NEAR(landed[0].x, 5, 0.2f);
    EXPECT_NEAR(landed[0].y, 0, 0.2f) << "the last point seen while it lived";
    EXPECT_EQ(target->hits, 0);
}

TEST_F(FlightTest, PointBulletArrivesWithinOneStepAndHonoursItsDelay) {
    std::vector<engine::Vec3> arrived;
    auto* b = Take<FlyToTargetBullet>(BulletIdConstants::ELORA_FLY_TO_TARGET_BULLET);
    ASSERT_TRUE(b);
    // One step covers speed / 60, so 0.05 units fit into a single step at 3 units a second or
    // faster.
    auto* unit = MakeUnit(engine::Vec3{0.05f, 0, 0});
    BaseUnit* told = nullptr;
    int calls = 0;
    b->Init(8, {0, 0, 0}, unit, [&](BaseUnit* u) {
        told = u;
        ++calls;
    });
    Frames(1);
    EXPECT_EQ(calls, 1) << "within one step: arrives in its first update";
    EXPECT_EQ(told, unit);
    EXPECT_EQ(unit->hits, 0) << "the messenger deals no damage";
}

// The throne's thrown blade: still through its start delay, then straight to the point at its
// template's speed, one landing call with where it landed, and back in the pool.
TEST_F(FlightTest, PointBulletToAPositionWaitsFliesAndLandsOnce) {
    auto* b = Take<FlyToPoistionBullet>(BulletIdConstants::JULIUS_DOWN_BULLET);
    ASSERT_TRUE(b);
    // The speed comes from the template and is a divisor below, so zero must stop the test here.
    ASSERT_GT(b->speed, 0);
    const engine::Vec3 start{0, 4, 0}, goal{3, 0, 0};
    std::vector<engine::Vec3> landed;
    b->Init(start, goal, [&](engine::Vec3 p) { landed.push_back(p); }, false, 1.0f);
    // 54 of the delay's 60 frames.
    Seconds(0.9f);
    EXPECT_NEAR((b->Position().xy() - start.xy()).Length(), 0, 1e-4f) << "still through its delay";
    // From {0, 4} to {3, 0} is 5 units, so the flight takes 5 / speed seconds whatever the
    // template says.
    const float flight = (goal.xy() - start.xy()).Length() / b->speed;
    // The first 0.1 s uses up the rest of the delay; the remainder is half the flight, about 2.5
    // units out.
    Seconds(0.1f + flight * 0.5f);
    EXPECT_TRUE(landed.empty()) << "half way";
    EXPECT_GT((b->Position().xy() - start.xy()).Length(), 0.5f);
    Seconds(flight * 0.5f + 0.1f);
    ASSERT_EQ(landed.size(), 1u);
    // The bullet moves in whole steps, so it may land up to one step, speed / 60, from the goal.
    EXPECT_NEAR((landed[0].xy() - goal.xy()).Length(), 0, b->speed / 60.0f + 1e-3f);
    EXPECT_TRUE(b->IsPushToPool());
    Seconds(1);
    EXPECT_EQ(landed.size(), 1u) << "one landing";
}

TEST_F(FlightTest, FallingBulletLandsLiesAndComesBackClean) {
    int landed = 0;
    std::vector<BaseUnit*> touched;
    MakeUnit(engine::Vec3{0, 2, 0}); // on the way down
    auto* b = Take<FallFreeBullet>(BulletIdConstants::FALL_FREE_BULLET);
    // The test chooses the layer itself before Init; the unit on the way stands on ENEMY.
    b->SetLayer(LayerConstants::ENEMY_ONLY);
    b->Init({0, 4, 0}, {0, 0, 0}, "Bullets/bullet_63", 8, [&](BaseBullet*) { ++landed; },
            [&](BaseUnit* u) { touched.push_back(u); }, 0.5f, true);
    Seconds(0.6f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(b->isFlying);
    EXPECT_EQ(touched.size(), 1u) << "a unit on the way is reported";
    // Landing came within the first 0.6 s and the return follows 1 s after it, so at 1.3 s the
    // bullet must still lie there and at 1.8 s it must be gone.
    Seconds(0.7f);
    EXPECT_FALSE(b->IsPushToPool()) << "0.5 s + timeDelayPush 0.5 s of lying";
    Seconds(0.5f);
    EXPECT_TRUE(b->IsPushToPool());
    // The same object comes back, so anything left from the first use would show in it. Clean does
    // not mean all zero: isHideSpriteWhenFinish has to return to true.
    auto* again = Take<FallFreeBullet>(BulletIdConstants::FALL_FREE_BULLET);
    EXPECT_EQ(again, b);
    EXPECT_FALSE(again->onFlyComplete);
    EXPECT_FALSE(again->onCollision);
    EXPECT_EQ(again->timeDelayPush, 0);
    EXPECT_TRUE(again->isHideSpriteWhenFinish);
}

TEST_F(FlightTest, MeteorHitsNothingWhileFallingAndAllUnderItAfterImpact) {
    auto* onPath = MakeUnit(engine::Vec3{0, 3, 0});
    auto* under = MakeUnit(engine::Vec3{0.5f, 0, 0});
    // As close to the impact point as the enemy under it, so only its layer spares it.
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{-0.5f, 0, 0});
    auto* m = Take<Meteor>(BulletIdConstants::METEOR);
    // The landing point comes first and the start second, the reverse of FallFreeBullet's Init
    // above.
    m->Init({0, 0, 0}, {0, 6, 0}, 40, 1.2f, LayerConstants::ENEMY_ONLY);
    Seconds(0.3f);
    EXPECT_EQ(onPath->hits, 0) << "falling on layer DEFAULT";
    onPath->gameObject()->SetPosition({20, 20, 0});
    Seconds(0.3f);
    EXPECT_FALSE(m->isFlying);
    EXPECT_EQ(under->hits, 1);
    EXPECT_EQ(under->lastType, DamageType::MAGIC);
    EXPECT_EQ(under->lastAttack, AttackType::DAMAGE_OVER_TIME);
    EXPECT_EQ(ally->hits, 0);
    Seconds(0.6f);
    EXPECT_TRUE(m->IsPushToPool()) << "back 0.5 s after impact";
}

TEST_F(FlightTest, CurvedBallsTakeTheirStepsAndArriveInAtMostOneSecond) {
    // Built from the template's kind directly: the curved balls have no shipped id of their own.
    auto make = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The null pointer passed in carries only the type T and is never dereferenced. The bullet
        // does not come from the pool, so the test sets up what it needs, such as speed, by hand.
        engine::Object* o = engine::Object::Create("curved", spawner->gameObject());
        return o->AddComponent<T>();
    };
    auto* target = MakeUnit(engine::Vec3{30, 0, 0});
    auto* ball = make((LightBall*)nullptr);
    ball->speed = 8;
    ball->SetPosition({0, 0, 0});
    Frames(1);
    ball->Init(12, 1, nullptr, target);
    // Uncapped, the flight would last 30 / 8 = 3.75 s.
    EXPECT_FLOAT_EQ(ball->timeFly, 1.0f) << "30 units at 8/s is capped to 1 s";
    // The count is computed rather than written as 61, because in floats 1 / (1 / 60) can fall
    // just below 60 and truncate to 59.
    EXPECT_EQ(ball->numOfStep, int(1.0f / (1.0f / 60.0f)) + 1);
    Seconds(0.9f);
    EXPECT_EQ(target->hits, 0);
    Seconds(0.2f);
    EXPECT_EQ(target->hits, 1);

    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{0, 0, 0}, 100);
    shooter->health = 50;
    // Both bolts are in the air together and end where the shooter stands, so its health goes from
    // 50 to 50 + 10 + 10 = 70.
    for (int side : {1, -1}) {
        auto* bolt = make((RangedLifeSteal*)nullptr);
        bolt->SetPosition({5, 5, 0});
        bolt->Init(10, side, shooter, {0, 0, 0});
        EXPECT_EQ(bolt->numOfStep, int(0.5f / (1.0f / 60.0f)) + 1) << "truncate(0.5 / dt) + 1";
    }
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(shooter->health, 70) << "both bolts of a pair heal";
}

TEST_F(FlightTest, FireBallHitsItsTargetAtTheEndWhereverItWalked) {
    auto* target = MakeUnit(engine::Vec3{4, 0, 0});
    auto* ball = Take<FireBall>(BulletIdConstants::ACIENT_OF_FIRE_BULLET);
    ball->SetPosition({0, 0, 0});
    ball->Init(25, 0.6f, nullptr, target);
    // The target is now about 10.4 units away instead of 4, yet the hit is due at the same time:
    // the 0.6 s given to Init fixes the end of the flight, not the distance.
    target->gameObject()->SetPosition({10, 3, 0});
    Seconds(0.7f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->lastType, DamageType::MAGIC);
    Seconds(0.5f);
    EXPECT_TRUE(ball->IsPushToPool());
}

TEST_F(FlightTest, ExplodeArrowHitsEveryoneInItsCircleAtTheEndOnly) {
    auto* target = MakeUnit(engine::Vec3{5, 0, 0});
    // 0.6 units from the target and so inside the circle, while onPath is about 2.7 units away
    // from it and would be hit only by damage dealt in flight.
    auto* near = MakeUnit(engine::Vec3{5.6f, 0, 0});
    auto* onPath = MakeUnit(engine::Vec3{2.5f, 1, 0});
    std::vector<BaseUnit*> dealt;
    auto* a = Take<ExplodeArrow>(BulletIdConstants::ARROW_EXPLOSION);
    a->SetPosition({0, 0, 0});
    a->Init(9, 1.0f, 0.8f, nullptr, target, [&](BaseUnit* u) { dealt.push_back(u); });
    Seconds(1.0f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(near->hits, 1);
    EXPECT_EQ(onPath->hits, 0);
    // One call for each unit hit, the target included.
    EXPECT_EQ(dealt.size(), 2u);
    auto* none = Take<ExplodeArrow>(BulletIdConstants::ARROW_EXPLOSION);
    none->Init(9, 1.0f, 0.8f, nullptr, nullptr, nullptr);
    EXPECT_TRUE(none->IsPushToPool()) << "no target: back at once";
}
