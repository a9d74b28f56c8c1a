#include "battle/core/bullets/BulletRegistry.h"

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/FireBall.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/core/visuals/VisualEffects.h"
#include "engine/core/Resources.h"

void RegisterBulletComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseBullet>("BaseBullet");
    ComponentRegistry::Register<BaseBullet>("VuravodoRangeAttackBullet");
    // Shots and throws.
    ComponentRegistry::Register<Arrow>("Arrow");
    ComponentRegistry::Register<DeadArrow>("DeadArrow");
    ComponentRegistry::Register<Gad>("Gad");
    ComponentRegistry::Register<ExplodeArrow>("ExplodeArrow");
    ComponentRegistry::Register<FlyingAxe>("FlyingAxe");
    ComponentRegistry::Register<FireBall>("FireBall");
    ComponentRegistry::Register<MagicBall>("MagicBall");
    ComponentRegistry::Register<MagicBossOrc>("MagicBossOrc");
    ComponentRegistry::Register<BallBullet>("BallBullet");
    ComponentRegistry::Register<FlyToTargetBullet>("FlyToTargetBullet");
    ComponentRegistry::Register<FlyToPoistionBullet>("FlyToPoistionBullet");
    ComponentRegistry::Register<AncientOfFireMeteor>("AncientOfFireMeteor");
    ComponentRegistry::Register<Meteor>("Meteor");
    ComponentRegistry::Register<FallFreeBullet>("FallFreeBullet");
    ComponentRegistry::Register<FallFreeTrailBullet>("FallFreeTrailBullet");
    ComponentRegistry::Register<LightBall>("LightBall");
    ComponentRegistry::Register<RangedLifeSteal>("RangedLifeSteal");
    // Areas.
    ComponentRegistry::Register<DamageCircle>("DamageCircle");
    ComponentRegistry::Register<DamageBox>("DamageBox");
    ComponentRegistry::Register<CircleColliderBullet>("CircleColliderBullet");
    ComponentRegistry::Register<HealingWard>("HealingWard");
    ComponentRegistry::Register<FrostNova>("FrostNova");
    ComponentRegistry::Register<BuffDamage>("BuffDamage");
    ComponentRegistry::Register<BlowUp>("BlowUp");
    // What bullets put on units and show.
    ComponentRegistry::Register<HealingEffect>("HealingEffect");
    ComponentRegistry::Register<ImmortalEffect>("ImmortalEffect");
    RegisterVisualEffectComponents();
    ComponentRegistry::Register<HealthBarModule>("HealthBarModule");
}
