// The bullet pool: queues by id, clean reuse, single return, clearing the field; weak handles on
// one life of a unit.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class BulletPoolTest : public BulletWorld {};
} // namespace

TEST_F(BulletPoolTest, ReturnedBulletIsReusedCleanAndQueuedOnce) {
    auto* unit = MakeUnit(engine::Vec3{5, 5, 0});
    auto* first = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->parent(), spawner->gameObject()) << "made under the pool's object";
    int completions = 0;
    // Every reference and callback is filled in, so that the checks after reuse show each of them
    // being dropped.
    first->Init(5, 1, DamageType::MAGIC, AttackType::AOE, {0, 0, 0}, unit, unit, [](BaseUnit*) {}, 0, false,
                [&] { ++completions; }, LayerConstants::ENEMY_ONLY, false);
    first->PushBullet();
    // If the second push queued the object again, the pool would later hand one bullet to two
    // users.
    first->PushBullet();
    EXPECT_EQ(spawner->PooledCount(BulletIdConstants::DAMAGE_CIRCLE), 1u) << "a second push does nothing";
    EXPECT_TRUE(first->IsPushToPool());
    EXPECT_FALSE(first->gameObject()->activeSelf());

    auto* again = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    EXPECT_EQ(again, first) << "the returned object is handed out again";
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_FALSE(again->IsPushToPool());
    EXPECT_EQ(again->Shooter(), nullptr);
    EXPECT_EQ(again->Target(), nullptr);
    EXPECT_FALSE(again->callback);
    EXPECT_FALSE(again->onComplete) << "no callback survives a return";
    // A plain PushBullet before the window has run drops the completion without calling it.
    EXPECT_EQ(completions, 0);
}

TEST_F(BulletPoolTest, BulletGoesBackToTheQueueOfItsOwnId) {
    auto* b = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    ASSERT_TRUE(b);
    // Changed while the bullet is out. The return must go by the id it has then, so queue 12 gets
    // it and the queue it was taken from stays empty.
    b->id = 12;
    b->PushBullet();
    EXPECT_EQ(spawner->PooledCount(12), 1u);
    EXPECT_EQ(spawner->PooledCount(BulletIdConstants::DAMAGE_CIRCLE), 0u);
}

TEST_F(BulletPoolTest, BadIdsAndMissingTemplatesGiveNone) {
    EXPECT_EQ(spawner->GetBullet(-1), nullptr);
    // The limit itself is already out of range; valid ids end one below it.
    EXPECT_EQ(spawner->GetBullet(BulletSpawner::MAX_NUMBER_BULLET), nullptr);
    EXPECT_EQ(spawner->GetBullet(99), nullptr) << "no template of id 99";
    EXPECT_EQ(spawner->GetBullet<Arrow>(BulletIdConstants::DAMAGE_CIRCLE), nullptr) << "a template of another kind";
    // The failed typed call still took a bullet out. It has to be put back, or it would count as
    // active with nobody holding it.
    EXPECT_EQ(spawner->ActiveCount(), 0) << "the wrong kind went back to its queue";
}

TEST_F(BulletPoolTest, ClearingTheFieldRunsEachBulletsOwnReturn) {
    spawner->PushAllBulletActive();  // nothing out: nothing happens
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
        // A window of 5 s keeps the three circles out until the clearing, so completions can only
        // come from their early return.
        c->Init(1, 1, DamageType::MAGIC, AttackType::AOE, {float(i) * 10, 0, 0}, nullptr, nullptr, nullptr, 5, false,
                [&] { ++completions; }, LayerConstants::ENEMY_ONLY, false);
    }
    EXPECT_EQ(spawner->ActiveCount(), 3);
    spawner->PushAllBulletActive();
    // Clearing does run the completions, one per circle, unlike the plain push in the first test.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(spawner->ActiveCount(), 0);
    // Past the end of the 5 s windows. A window left running would raise the count above 3.
    Seconds(6);
    EXPECT_EQ(completions, 3) << "the stopped windows never complete again";
}

TEST_F(BulletPoolTest, HandleForgetsAPooledOrDeadUnitAndItsNextLife) {
    auto* unit = MakeUnit(engine::Vec3{0, 0, 0});
    UnitHandle h(unit);
    EXPECT_EQ(h.Get(), unit);
    unit->gameObject()->SetActive(false);  // back to its pool
    EXPECT_EQ(h.Get(), nullptr);
    unit->gameObject()->SetActive(true);  // handed out again as a new enemy
    // The object is active and alive again at the same address, yet the old handle must stay
    // empty; a handle made now is the one that finds it.
    unit->Init();
    EXPECT_EQ(h.Get(), nullptr) << "the next life of the object is another unit";
    UnitHandle fresh(unit);
    EXPECT_EQ(fresh.Get(), unit);
    // isDead is left as it is, so zero health alone is enough for GetAlive to give none.
    unit->health = 0;
    EXPECT_EQ(fresh.GetAlive(), nullptr);
    engine::Object::Destroy(unit->gameObject());
    // A frame is run after the destruction before the handle is asked; it must answer null and not
    // a dangling pointer.
    Frames(1);
    EXPECT_EQ(fresh.Get(), nullptr);
}
