// Lobbed and dropped bodies: they land where they were thrown and act there.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class LobTest : public BulletWorld {
protected:
    // Builds a bullet by hand under the spawner instead of taking it by id. The body and the
    // trigger collider are added first, so they are already on the object when the bullet
    // component arrives.
    template <class T>
    T* Thrown() {
        engine::Object* o = engine::Object::Create("lob", spawner->gameObject());
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(1);
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetTrigger(true);
        return o->AddComponent<T>();
    }
};
} // namespace

TEST_F(LobTest, BigFireBallLandsOnItsPointAndHitsEnemiesThereOnly) {
    auto* there = MakeUnit(engine::Vec3{6, -2, 0});
    auto* comesLate = MakeUnit(engine::Vec3{20, 20, 0});
    auto* onPath = MakeUnit(engine::Vec3{3, 1.5f, 0});
    auto* ball = Thrown<BigFireBall>();
    ball->SetPosition({0, 0, 0});
    ball->Init(30, 1.0f, 2, 30, 5, 0.8f, nullptr, {6, -2, 0});
    // Just past the 0.8 s flight, so the ball has landed but is not yet back in the pool.
    Seconds(0.85f);
    EXPECT_NEAR(ball->Position().x, 6, 0.25f) << "the arc ends at its point";
    EXPECT_NEAR(ball->Position().y, -2, 0.25f);
    EXPECT_EQ(there->hits, 1);
    EXPECT_EQ(there->lastAttack, AttackType::AOE);
    EXPECT_EQ(onPath->hits, 0) << "harmless in flight";
    // The landed ball goes on hitting whoever enters until it returns, so this unit is hit without
    // a second landing.
    comesLate->gameObject()->SetPosition({6, -2, 0});
    Frames(3);
    EXPECT_EQ(comesLate->hits, 1) << "walking into the spot before it returns";
    Seconds(0.6f);
    EXPECT_TRUE(ball->IsPushToPool());
}

TEST_F(LobTest, ArcWithNoHorizontalDistanceStillLands) {
    auto* egg = Thrown<EggSpiderBullet>();
    int hatched = 0;
    // Start and end share x = 2, so an arc worked out by dividing by the horizontal distance would
    // fail here.
    egg->Init(0.7f, {2, 0, 0}, {2, -3, 0}, [&] { ++hatched; });
    // 41 frames, one short of the 0.7 s landing; y gets the wider tolerance because the egg is
    // still falling.
    Seconds(0.69f);
    EXPECT_NEAR(egg->Position().x, 2, 0.1f);
    EXPECT_NEAR(egg->Position().y, -3, 0.2f);
    Seconds(0.05f);
    EXPECT_EQ(hatched, 1);
    EXPECT_TRUE(egg->IsPushToPool());
}

TEST_F(LobTest, DruidBallFliesOnceAndNeverCallsBackAfterItsReturn) {
    auto* ball = Thrown<GrandoDruidBallBullet>();
    int finished = 0;
    int data = 7;
    void* told = nullptr;
    // The data pointer is handed back untouched, so the address is compared and not the value.
    ball->Init(0.5f, {0, 0, 0}, {3, 0, 0}, &data, [&](void* d) {
        ++finished;
        told = d;
    });
    Seconds(0.5f);
    EXPECT_NEAR(ball->Position().y, 0, 1e-3) << "hovers until thrown";
    ball->Fly();
    Seconds(0.8f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(told, &data);
    EXPECT_TRUE(ball->IsPushToPool());

    auto* early = Take<GrandoDruidBallBullet>(BulletIdConstants::GRANDO_DRUID_SKILL_BULLET);
    int calls = 0;
    early->Init(0.5f, {0, 0, 0}, {3, 0, 0}, nullptr, [&](void*) { ++calls; });
    // Returned before a single frame has run, with everything Init scheduled still ahead.
    early->PushBulletToPool();
    Seconds(2);
    EXPECT_EQ(calls, 0) << "returned early: its pending steps are cancelled";
}

TEST_F(LobTest, HarpyStoneReportsTheUnitsUnderItAtTheImpactOnly) {
    auto* stays = MakeUnit<DummyAlly>(engine::Vec3{0.2f, 0, 0});
    auto* walksOut = MakeUnit<DummyAlly>(engine::Vec3{-0.2f, 0, 0});
    auto* stone = Take<HarpyStone>(BulletIdConstants::HARPY_STONE_BULLET);
    stone->SetPosition({0, 0, 0});
    std::vector<BaseUnit*> under;
    stone->Init(20, 0.8f, DamageType::PHYSICS, [&](std::vector<BaseUnit*> units, engine::Vec3) { under = units; });
    Frames(3);
    walksOut->gameObject()->SetPosition({5, 5, 0});
    // A few frames let the stone notice that the unit has left.
    Frames(3);
    // The impact is triggered by hand and reports at once, so no frame is needed before the
    // checks. Both units were under the stone earlier; the list holds only the one still there.
    stone->ChangeLayer();
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], stays);
    EXPECT_TRUE(stone->IsPushToPool());
}
