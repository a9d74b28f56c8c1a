// Trails of the flying bullets: each flight draws the trail the shot asks for (the marked one or
// the plain one; the meteor's marked trail comes on top of its own), starts it empty wherever the bullet flew last, and nothing of it is
// drawn once the bullet is back in its pool.
#include "tests/battle/bullets/BulletWorld.h"

#include <functional>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "engine/render/LineRenderer.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class TrailTest : public BulletWorld {};

bool Drawn(const engine::TrailRenderer* t) {
    return t && t->enabled() && t->gameObject()->activeInHierarchy() && t->pointCount() >= 2;
}

TEST_F(TrailTest, EachFlightDrawsTheTrailItAsksForAndLeavesNoneBehind) {
    using B = BulletIdConstants;
    // (bullet, marked look asked, flight seconds) and how it is launched from (0, 0) towards x = 4.
    struct Case {
        const char* name;
        int id;
        bool marked;
        float flight;
        std::function<BaseBullet*(TrailTest&, BaseUnit*)> launch;
        bool plainToo = false;  // the marked trail comes on top of the plain one
    };
    const Case cases[] = {
        {"mage ball", 1, false, 0.6f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<MagicBall>(1);
             b->SetPosition({0, 0, 0});
             b->Init(1, nullptr, t, nullptr, false, 0);
             return b;
         }},
        {"mage ball, marked", 1, true, 0.6f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<MagicBall>(1);
             b->SetPosition({0, 0, 0});
             b->Init(1, nullptr, t, nullptr, true, 0);
             return b;
         }},
        {"ball", B::RUVE_BULLET, false, 0.8f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<BallBullet>(B::RUVE_BULLET);
             b->Init(1, 10, DamageType::PHYSICS, {0, 0, 0}, nullptr, t, nullptr);
             return b;
         }},
        {"messenger", B::ELORA_FLY_TO_TARGET_BULLET, false, 1.0f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<FlyToTargetBullet>(B::ELORA_FLY_TO_TARGET_BULLET);
             b->Init(8, {0, 0, 0}, t, nullptr);
             return b;
         }},
        {"point bullet, marked", B::JULIUS_DOWN_BULLET, true, 1.0f, [](TrailTest&, BaseUnit*) {
             auto* b = BulletSpawner::Instance()->GetBullet<FlyToPoistionBullet>(B::JULIUS_DOWN_BULLET);
             b->Init({0, 0, 0}, {4, 0, 0}, nullptr, true, 0);
             return b;
         }},
        {"meteor", B::ACIENT_OF_FIRE_SKILL_BULLET, false, 1.0f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<AncientOfFireMeteor>(B::ACIENT_OF_FIRE_SKILL_BULLET);
             b->SetPosition({0, 0, 0});
             b->Init(1, {4, 0, 0}, nullptr, t, nullptr, false);
             return b;
         }},
        {"meteor, marked", B::ACIENT_OF_FIRE_SKILL_BULLET, true, 1.0f, [](TrailTest&, BaseUnit* t) {
             auto* b = BulletSpawner::Instance()->GetBullet<AncientOfFireMeteor>(B::ACIENT_OF_FIRE_SKILL_BULLET);
             b->SetPosition({0, 0, 0});
             b->Init(1, {4, 0, 0}, nullptr, t, nullptr, true);
             return b;
         }, true},
        {"falling blade", B::ELOWYN_SHADOWN_BULLET, false, 1.0f, [](TrailTest&, BaseUnit*) {
             auto* b = BulletSpawner::Instance()->GetBullet<FallFreeTrailBullet>(B::ELOWYN_SHADOWN_BULLET);
             b->Init({0, 0, 0}, {4, 0, 0}, "Bullets/bullet_70", 8, nullptr, nullptr, 0, true);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int flight = 0; flight < 2; ++flight) {  // the second from the pool, after the first ended far off
            BaseUnit* target = MakeUnit(engine::Vec3{4, 0, 0});
            BaseBullet* b = c.launch(*this, target);
            ASSERT_TRUE(b);
            engine::TrailRenderer* plain = BulletUtils::MyTrail(b->gameObject());
            engine::TrailRenderer* marked = BulletUtils::TrailMarkMagic(b->gameObject());
            ASSERT_TRUE(plain) << "the template ships a trail";
            EXPECT_LE(plain->pointCount(), 1) << "a flight starts with an empty trail";
            Frames(12);
            ASSERT_FALSE(b->IsPushToPool()) << "still flying";
            engine::TrailRenderer* shown = c.marked ? marked : plain;
            EXPECT_TRUE(Drawn(shown)) << "the trail it asked for is drawn";
            if (c.plainToo) EXPECT_TRUE(Drawn(plain)) << "its own trail as well";
            else EXPECT_FALSE(Drawn(c.marked ? plain : marked)) << "and only that one";
            Seconds(c.flight + 0.6f);
            EXPECT_TRUE(b->IsPushToPool()) << "back in its pool";
            EXPECT_FALSE(Drawn(plain));
            EXPECT_FALSE(Drawn(marked));
            b->gameObject()->SetPosition({40, 40, 0});  // the next flight starts where this one lay
        }
    }
}

} // namespace
