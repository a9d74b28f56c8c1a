/*
 * Binds the text keys of the battle's bullet, area, effect and health bar components to their C++
 * types in the engine's ComponentRegistry. It is one flat list run by a single call, which also
 * pulls in the visual effects' own registration. Nothing is created here; a key only makes its
 * type available by name, so the call belongs before any template using these keys is built.
 */
#include "battle/core/bullets/BulletRegistry.h"

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/bullets/status/LavaEffect.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/core/Resources.h"

// A new kind needs two things here: an include that gives its full class, since it is a template
// argument, and a line with its key. Leaving out the line still compiles, and the gap shows only
// when a template asks for the name.
void RegisterBulletComponents() {
    using engine::ComponentRegistry;
    // The base class is usable by itself: it reads id, damage and attackType and goes straight
    // back to the pool, with no flight or end-of-life steps added.
    ComponentRegistry::Register<BaseBullet>("BaseBullet");
    // The one key in this list that differs from its class name. Fields such as id 12 and damage
    // 30 give the same result under either BaseBullet key. If this bullet needs behaviour of its
    // own, change the type argument and keep the key, so templates naming it stay valid.
    ComponentRegistry::Register<BaseBullet>("VuravodoRangeAttackBullet");
    // Shots and throws.
    ComponentRegistry::Register<Arrow>("Arrow");
    ComponentRegistry::Register<DeadArrow>("DeadArrow");
    ComponentRegistry::Register<Gad>("Gad");
    ComponentRegistry::Register<ExplodeArrow>("ExplodeArrow");
    ComponentRegistry::Register<FlyingAxe>("FlyingAxe");
    ComponentRegistry::Register<FireBall>("FireBall");
    ComponentRegistry::Register<BigFireBall>("BigFireBall");
    ComponentRegistry::Register<BigMagicBall>("BigMagicBall");
    ComponentRegistry::Register<EggSpiderBullet>("EggSpiderBullet");
    ComponentRegistry::Register<GrandoDruidBallBullet>("GrandoDruidBallBullet");
    ComponentRegistry::Register<HarpyStone>("HarpyStone");
    ComponentRegistry::Register<MagicBall>("MagicBall");
    ComponentRegistry::Register<MagicBossOrc>("MagicBossOrc");
    ComponentRegistry::Register<BallBullet>("BallBullet");
    ComponentRegistry::Register<FlyToTargetBullet>("FlyToTargetBullet");
    // Keys are plain text that the compiler can't check against templates. The spelling is part of
    // the key: a class may be renamed freely, but changing the string also means changing each
    // template that uses it. The same goes for the other unusual spellings below.
    ComponentRegistry::Register<FlyToPoistionBullet>("FlyToPoistionBullet");
    ComponentRegistry::Register<AncientOfFireMeteor>("AncientOfFireMeteor");
    ComponentRegistry::Register<Meteor>("Meteor");
    ComponentRegistry::Register<FallFreeBullet>("FallFreeBullet");
    ComponentRegistry::Register<FallFreeTrailBullet>("FallFreeTrailBullet");
    ComponentRegistry::Register<LightBall>("LightBall");
    ComponentRegistry::Register<RangedLifeSteal>("RangedLifeSteal");
    ComponentRegistry::Register<RockThrow>("RockThrow");
    ComponentRegistry::Register<PoisonRockThrow>("PoisonRockThrow");
    ComponentRegistry::Register<SnowBall>("SnowBall");
    ComponentRegistry::Register<ParabolBallBullet>("ParabolBallBullet");
    ComponentRegistry::Register<IgnoreAmorArrow>("IgnoreAmorArrow");
    ComponentRegistry::Register<SleepArrow>("SleepArrow");
    ComponentRegistry::Register<Spear>("Spear");
    ComponentRegistry::Register<LightningBoltBullet>("LightningBoltBullet");
    // Areas.
    ComponentRegistry::Register<DamageCircle>("DamageCircle");
    // No include above bears this class's name; like several other kinds here, it arrives through
    // a header that declares more than one.
    ComponentRegistry::Register<DamageBox>("DamageBox");
    ComponentRegistry::Register<DamageFanShape>("DamageFanShape");
    ComponentRegistry::Register<CircleColliderBullet>("CircleColliderBullet");
    ComponentRegistry::Register<HealingWard>("HealingWard");
    ComponentRegistry::Register<FrostNova>("FrostNova");
    ComponentRegistry::Register<LandMineBullet>("LandMineBullet");
    ComponentRegistry::Register<HpTakenCircleBullet>("HpTakenCircleBullet");
    ComponentRegistry::Register<StunCircle>("StunCircle");
    ComponentRegistry::Register<BuffDamage>("BuffDamage");
    ComponentRegistry::Register<BlowUp>("BlowUp");
    ComponentRegistry::Register<ChildTriggerRelay>("ChildTriggerRelay");
    ComponentRegistry::Register<IceAge>("IceAge");
    ComponentRegistry::Register<RockSpike>("RockSpike");
    ComponentRegistry::Register<ShockWave>("ShockWave");
    ComponentRegistry::Register<SilkSpiderBullet>("SilkSpiderBullet");
    ComponentRegistry::Register<SpaceHole>("SpaceHole");
    ComponentRegistry::Register<RedureAmorResistance>("RedureAmorResistance");
    ComponentRegistry::Register<DuvozeVtrBullet>("DuvozeVtrBullet");
    ComponentRegistry::Register<BumerangBullet>("BumerangBullet");
    ComponentRegistry::Register<DragonFire>("DragonFire");
    ComponentRegistry::Register<Frighten>("Frighten");
    ComponentRegistry::Register<TentacleBossEloraBullet>("TentacleBossEloraBullet");
    ComponentRegistry::Register<InvokeMethodBullet>("InvokeMethodBullet");
    // Hero skills.
    ComponentRegistry::Register<VuravodoSkill0Bullet>("VuravodoSkill0Bullet");
    // The Bullet ending keeps this key apart from a unit's skill keys: RegisterWithSkills called
    // with "Zerovor" would build "ZerovorSkill0", a different string.
    ComponentRegistry::Register<ZerovorSkill0Bullet>("ZerovorSkill0Bullet");
    ComponentRegistry::Register<ZerovorSpearSkillBullet>("ZerovorSpearSkillBullet");
    ComponentRegistry::Register<BurningSlashBullet>("BurningSlashBullet");
    // What bullets put on units and show.
    ComponentRegistry::Register<HealingEffect>("HealingEffect");
    ComponentRegistry::Register<ImmortalEffect>("ImmortalEffect");
    ComponentRegistry::Register<LavaEffect>("LavaEffect");
    ComponentRegistry::Register<ArmorReduceEffect>("ArmorReduceEffect");
    ComponentRegistry::Register<MagicMarkEffect>("MagicMarkEffect");
    // Keeps the visual effects' keys in their own function while a caller of this one still gets
    // them; a new visual effect is added there, not in this list.
    RegisterVisualEffectComponents();
    // Comes from the battle's ui headers rather than the bullets' own, but shares this call so
    // that it becomes available together with them.
    ComponentRegistry::Register<HealthBarModule>("HealthBarModule");
}
