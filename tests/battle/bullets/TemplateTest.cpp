// Every shipped bullet template instantiates into the kind its firers expect, with its id set.
#include "tests/battle/bullets/BulletWorld.h"

#include <filesystem>
#include <typeinfo>

#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "engine/core/Console.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;
using B = BulletIdConstants;

namespace {
class TemplateTest : public BulletWorld {};

template <class T>
bool Is(BaseBullet* b) {
    return dynamic_cast<T*>(b) != nullptr;
}
} // namespace

TEST_F(TemplateTest, NamedIdsCarryTheirKinds) {
    struct Case {
        int id;
        bool (*is)(BaseBullet*);
        const char* kind;
    } cases[] = {
        {B::ARROW, Is<Arrow>, "Arrow"},
        {B::ARROW_QUICK, Is<Arrow>, "Arrow"},
        {B::ARCHER_UPGRADE_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::DRAGOON_SOLDIER_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::DRAGOON_SOUL_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::METEOR, Is<Meteor>, "Meteor"},
        {B::HEALING_WARD, Is<HealingWard>, "HealingWard"},
        {B::ARROW_EXPLOSION, Is<ExplodeArrow>, "ExplodeArrow"},
        {B::HUNTER_ARROW_EXPLOSION, Is<ExplodeArrow>, "ExplodeArrow"},
        {B::DAMAGE_CIRCLE, Is<DamageCircle>, "DamageCircle"},
        {B::DAMAGE_BOX, Is<DamageBox>, "DamageBox"},
        {B::MAGIC_BALL, Is<MagicBall>, "MagicBall"},
        {B::ENEMY_ELORA_MAGIC_BALL, Is<MagicBall>, "MagicBall"},
        {B::CIRCLE_COLLIDER, Is<CircleColliderBullet>, "CircleColliderBullet"},
        {B::FALL_FREE_BULLET, Is<FallFreeBullet>, "FallFreeBullet"},
        {B::ELORA_FLY_TO_TARGET_BULLET, Is<FlyToTargetBullet>, "FlyToTargetBullet"},
        {B::ACIENT_OF_FIRE_BULLET, Is<FireBall>, "FireBall"},
        {B::ACIENT_OF_FIRE_SKILL_BULLET, Is<AncientOfFireMeteor>, "AncientOfFireMeteor"},
        {B::AXE_BULLET, Is<FlyingAxe>, "FlyingAxe"},
    };
    for (const Case& c : cases) {
        BaseBullet* b = spawner->GetBullet(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_TRUE(c.is(b)) << c.id << " should be " << c.kind;
        EXPECT_EQ(b->id, c.id);
    }
}

TEST_F(TemplateTest, EveryShippedTemplateInstantiatesCleanly) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GW_ASSETS_DIR) / "prefabs" / "Bullets")) {
        std::string name = entry.path().stem().string();  // bullet_<id>
        ASSERT_EQ(name.rfind("bullet_", 0), 0u) << name;
        int id = std::stoi(name.substr(7));
        engine::ConsoleCapture log;
        BaseBullet* b = spawner->GetBullet(id);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->id, id) << name << ": the id on the template is its file's";
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
        b->PushBullet();
        ++count;
    }
    EXPECT_GE(count, 19);
}
