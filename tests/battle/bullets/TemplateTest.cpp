// Every shipped bullet template instantiates into the kind its firers expect, with its id set.
#include "tests/battle/bullets/BulletWorld.h"

#include <filesystem>
#include <typeinfo>

#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/bullets/status/LavaEffect.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/core/Console.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;
using B = BulletIdConstants;

namespace {
// Fixture for checks that load the shipped bullet and effect templates through the spawners it
// inherits. One test walks a fixed table of ids and kinds, and the others also scan the prefab
// folders, so a template added there is covered without an edit here. In both scans the id comes
// from the file name and is compared with the id the instance carries.
class TemplateTest : public BulletWorld {};

// Turns a kind into a plain function, so checks for unrelated classes share one signature and fit
// in one table column.
template <class T>
bool Is(BaseBullet* b) {
    // The cast also accepts classes derived from T, so a row proves that the bullet can be used as
    // that kind, not that it is exactly that class. A null bullet gives false.
    return dynamic_cast<T*>(b) != nullptr;
}
} // namespace

TEST_F(TemplateTest, NamedIdsCarryTheirKinds) {
    struct Case {
        int id;
        // Holds one instantiation of Is, such as Is<Arrow>; the row calls it without knowing the
        // class.
        bool (*is)(BaseBullet*);
        // Only worded into the failure message. Nothing ties it to the function beside it, so
        // change both together.
        const char* kind;
    } cases[] = {
        {B::ARROW, Is<Arrow>, "Arrow"},
        {B::ARROW_QUICK, Is<Arrow>, "Arrow"},
        {B::ARCHER_UPGRADE_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::DRAGOON_SOLDIER_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::DRAGOON_SOUL_ARROW_BULLET, Is<Arrow>, "Arrow"},
        {B::ELOWYN_BULLET, Is<Arrow>, "Arrow"},
        {B::METEOR, Is<Meteor>, "Meteor"},
        {B::HEALING_WARD, Is<HealingWard>, "HealingWard"},
        {B::ARROW_EXPLOSION, Is<ExplodeArrow>, "ExplodeArrow"},
        {B::HUNTER_ARROW_EXPLOSION, Is<ParabolBallBullet>, "ParabolBallBullet"},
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
        {B::FROST_NOVA, Is<FrostNova>, "FrostNova"},
        {B::BLOW_UP, Is<BlowUp>, "BlowUp"},
        {B::BUFF_DAMAGE, Is<BuffDamage>, "BuffDamage"},
        {B::ENEMY_EGG_SPIDER, Is<EggSpiderBullet>, "EggSpiderBullet"},
        {B::HARPY_STONE_BULLET, Is<HarpyStone>, "HarpyStone"},
        {B::GRANDO_DRUID_SKILL_BULLET, Is<GrandoDruidBallBullet>, "GrandoDruidBallBullet"},
        {B::ROCK_THROW, Is<RockThrow>, "RockThrow"},
        {B::SNOW_BALL, Is<SnowBall>, "SnowBall"},
        {B::ARROW_SLEEP, Is<SleepArrow>, "SleepArrow"},
        {B::ARROW_IGNORE_ARMOR, Is<IgnoreAmorArrow>, "IgnoreAmorArrow"},
        {B::RUVE_BALL_BULLET, Is<ParabolBallBullet>, "ParabolBallBullet"},
        {B::ENEMY_ELORA_BALL_BULLET, Is<ParabolBallBullet>, "ParabolBallBullet"},
        {B::STUN_CIRCLE, Is<StunCircle>, "StunCircle"},
        {B::ICE_AGE, Is<IceAge>, "IceAge"},
        {B::REDURE_ARMOR_RESISTANCE, Is<RedureAmorResistance>, "RedureAmorResistance"},
        {B::ENEMY_SILK_STUN, Is<SilkSpiderBullet>, "SilkSpiderBullet"},
        {B::ENEMY_ELORA_TENTACLE_BULLET, Is<TentacleBossEloraBullet>, "TentacleBossEloraBullet"},
        {B::INVOKE_METHOD_BULLET, Is<InvokeMethodBullet>, "InvokeMethodBullet"},
        {B::DUVOZEV_SKILL3_BULLET, Is<DuvozeVtrBullet>, "DuvozeVtrBullet"},
        {B::VURAVODO_SKILL, Is<VuravodoSkill0Bullet>, "VuravodoSkill0Bullet"},
        {B::JULIUS_DOWN_BULLET, Is<FlyToPoistionBullet>, "FlyToPoistionBullet"},
        {B::JULIUS_DOWN_LINGTNING, Is<LightningBoltBullet>, "LightningBoltBullet"},
        // Kinds fired through a template reference of their firer (ids of our own).
        {88, Is<ZerovorSkill0Bullet>, "ZerovorSkill0Bullet"},
        {89, Is<ZerovorSpearSkillBullet>, "ZerovorSpearSkillBullet"},
        {90, Is<BurningSlashBullet>, "BurningSlashBullet"},
        {91, Is<Spear>, "Spear"},
        {92, Is<BumerangBullet>, "BumerangBullet"},
        {93, Is<LightningBoltBullet>, "LightningBoltBullet"},
        {94, Is<PoisonRockThrow>, "PoisonRockThrow"},
        {95, Is<RockSpike>, "RockSpike"},
        {96, Is<ShockWave>, "ShockWave"},
        {97, Is<SpaceHole>, "SpaceHole"},
        {98, Is<Frighten>, "Frighten"},
        {84, Is<DragonFire>, "DragonFire"},
    };
    for (const Case& c : cases) {
        BaseBullet* b = spawner->GetBullet(c.id);
        // Fatal, because the id is read through the pointer below; the first id without a bullet
        // ends the test and leaves later rows unchecked. The two checks after it are not fatal, so
        // a wrong kind in one row doesn't hide the next.
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_TRUE(c.is(b)) << c.id << " should be " << c.kind;
        EXPECT_EQ(b->id, c.id);
    }
}

TEST_F(TemplateTest, EveryShippedTemplateInstantiatesCleanly) {
    namespace fs = std::filesystem;
    int count = 0;
    // Takes each entry directly in the folder, with no filter on extension, so a stray file there
    // fails the name check below.
    for (const auto& entry : fs::directory_iterator(fs::path(GW_ASSETS_DIR) / "prefabs" / "Bullets")) {
        std::string name = entry.path().stem().string();  // bullet_<id>
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "bullet_67" gives 0, any other beginning gives npos. It must come before the
        // substr below, which counts on the prefix being there.
        ASSERT_EQ(name.rfind("bullet_", 0), 0u) << name;
        // The prefix is seven characters long, so "bullet_67" leaves "67" and the id 67. A name
        // with no number after the prefix makes stoi throw, which fails the test.
        int id = std::stoi(name.substr(7));
        // Made anew for each file and before the bullet is requested, so an error logged during
        // loading is reported under the name of the template that caused it.
        engine::ConsoleCapture log;
        BaseBullet* b = spawner->GetBullet(id);
        ASSERT_NE(b, nullptr) << name;
        // Catches a template copied to a new file name with its old id left inside.
        EXPECT_EQ(b->id, id) << name << ": the id on the template is its file's";
        // Only the error level fails; warnings and plain messages may appear.
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
        // Handed back after the log has been read, so messages from the return itself are not
        // judged.
        b->PushBullet();
        ++count;
    }
    // A loop over an empty folder would check nothing and pass; this floor makes that fail. Adding
    // templates needs no change here, but going below 50 does.
    EXPECT_GE(count, 50);
}

TEST_F(TemplateTest, EffectTemplatesThatBulletsNameCarryTheirKinds) {
    // These lookups are independent and nothing is read through their results, so they don't stop
    // the test and one run can report several broken effects.
    EXPECT_NE(effects->GetEffect<LavaEffect>(EffectIdConstants::LAVA_EFFECT), nullptr);
    EXPECT_NE(effects->GetEffect<FlyAwayEffect>(EffectIdConstants::BLOW_UP), nullptr);
    EXPECT_NE(effects->GetEffect<ArmorReduceEffect>(EffectIdConstants::ARMOR_REDUCE), nullptr);
    EXPECT_NE(effects->GetEffect<MagicMarkEffect>(187), nullptr);
    EXPECT_NE(effects->GetEffect<StunEffect>(54), nullptr);
    EXPECT_NE(effects->GetEffect<DialogEffect>(78), nullptr);
    // The heals over time: the healing ward's and the bosses' (given with a live time).
    for (int id : {8 /* the ward's */, EffectIdConstants::ENEMY_ELORA_HEALING_BUFF,
                   EffectIdConstants::JULIUS_HEALING_BUFF}) {
        auto* heal = effects->GetEffect<HealingEffect>(id);
        // Fatal, unlike the lookups above, because the effect is dereferenced next.
        ASSERT_NE(heal, nullptr) << id;
        EXPECT_TRUE(heal->IsEffectBuff()) << id;
        EXPECT_EQ(heal->myType, DynamicEffect::EFFECT_TYPE::BUFF_HEALING) << id;
    }
    // King Julius's shield sits on him, and he takes only buffs.
    auto* shield = effects->GetEffect<DynamicEffect>(EffectIdConstants::JULIUS_SHIELD);
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->IsEffectBuff());
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(GW_ASSETS_DIR) / "prefabs" / "Effects")) {
        // Other files are skipped here, where the bullet scan would reject them by name.
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();  // effect_<id>
        // "effect_" is also seven characters, so "effect_187" gives 187. The prefix itself isn't
        // checked: a .json file with a shorter name or no digits there ends the test with an
        // exception.
        int id = std::stoi(name.substr(7));
        engine::ConsoleCapture log;
        BaseEffect* e = effects->GetEffect(id);
        ASSERT_NE(e, nullptr) << name;
        // The number in the file name and the id inside the template must agree, as for bullets.
        EXPECT_EQ(e->id, id) << name;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
}
