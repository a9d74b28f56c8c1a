/*
 * Ties the class names written in object templates to the C++ components they stand for, so that
 * instantiating an effect or area template can build the right object. One function fills the
 * engine's shared ComponentRegistry: physics first, then two render components, then the effects,
 * the ranges and the unit body. It has to run before the first template that uses these names is
 * instantiated. EffectSpawner relies on that, because it looks for a BaseEffect on the object it
 * gets from a template and gives up when there is none.
 */
#include "battle/core/effects/EffectRegistry.h"

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "battle/core/effects/visual/AboutUnderEffect.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/units/UnitBody.h"
#include "battle/core/units/UnitRanges.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

// Each entry pairs a C++ type with a string key, and templates refer to the key. Renaming a class
// must therefore leave its string alone unless the templates change with it, and a new effect
// class needs its own line here before a template can name it.
void RegisterBattleEffectComponents() {
    using engine::ComponentRegistry;
    // The colliders and pictures the effect and area templates carry.
    engine::RegisterPhysicsComponents();
    // The two render components are added only while their names are still free, so an entry made
    // earlier by other code stays in place.
    if (!ComponentRegistry::Has("SpriteRenderer")) ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    if (!ComponentRegistry::Has("ParticleEmitter")) ComponentRegistry::Register<engine::ParticleEmitter>("ParticleEmitter");
    ComponentRegistry::Register<BaseEffect>("BaseEffect");
    // DynamicEffect is registered as itself besides its subclasses, so a template can carry a
    // plain status effect that just attaches, follows its unit and expires.
    ComponentRegistry::Register<DynamicEffect>("DynamicEffect");
    ComponentRegistry::Register<TextEffect>("TextEffect");
    ComponentRegistry::Register<AboutUnderEffect>("AboutUnderEffect");
    ComponentRegistry::Register<AboutUnderDynamicEffect>("AboutUnderDynamicEffect");
    ComponentRegistry::Register<BaseEffectParticleSystem>("BaseEffectParticleSystem");
    ComponentRegistry::Register<ParticleEffectComponent>("ParticleEffectComponent");
    ComponentRegistry::Register<DialogEffect>("DialogEffect");
    ComponentRegistry::Register<SpreadEffect>("SpreadEffect");
    ComponentRegistry::Register<ThraldinRebornEffect>("ThraldinRebornEffect");
    ComponentRegistry::Register<DragoonSoldierSkillEffect>("DragoonSoldierSkillEffect");
    ComponentRegistry::Register<StunEffect>("StunEffect");
    ComponentRegistry::Register<RopeEffect>("RopeEffect");
    ComponentRegistry::Register<SilkSpiderEffect>("SilkSpiderEffect");
    ComponentRegistry::Register<SoulBindEffect>("SoulBindEffect");
    ComponentRegistry::Register<ResistanceBreakEffect>("ResistanceBreakEffect");
    ComponentRegistry::Register<SilentEffect>("SilentEffect");
    ComponentRegistry::Register<SlowEffect>("SlowEffect");
    ComponentRegistry::Register<FrozenEffect>("FrozenEffect");
    ComponentRegistry::Register<IceSlowEffect>("IceSlowEffect");
    ComponentRegistry::Register<AffectStatEffect>("AffectStatEffect");
    ComponentRegistry::Register<ArmorUpEffect>("ArmorUpEffect");
    ComponentRegistry::Register<BerserkEffect>("BerserkEffect");
    ComponentRegistry::Register<WeakenEffect>("WeakenEffect");
    ComponentRegistry::Register<ReduceTakeDamageEffect>("ReduceTakeDamageEffect");
    ComponentRegistry::Register<DamageBonusEachAttacksEffect>("DamageBonusEachAttacksEffect");
    ComponentRegistry::Register<DamageBonusPerMaxHpEachAttacksEffect>("DamageBonusPerMaxHpEachAttacksEffect");
    ComponentRegistry::Register<GolemIncreaseStackAttackSpeedEffect>("GolemIncreaseStackAttackSpeedEffect");
    ComponentRegistry::Register<ExtendExitsTimeEffect>("ExtendExitsTimeEffect");
    ComponentRegistry::Register<BaseAuraInstance>("BaseAuraInstance");
    ComponentRegistry::Register<PoisonEffect>("PoisonEffect");
    ComponentRegistry::Register<BleedEffect>("BleedEffect");
    ComponentRegistry::Register<ElowynMarkEffect>("ElowynMarkEffect");
    ComponentRegistry::Register<StackMarkEffect>("StackMarkEffect");
    ComponentRegistry::Register<CleanseEffect>("CleanseEffect");
    ComponentRegistry::Register<AntiDebuffEffect>("AntiDebuffEffect");
    ComponentRegistry::Register<CircleBuff>("CircleBuff");
    ComponentRegistry::Register<RemoveDebuff>("RemoveDebuff");
    // The key is spelled with a dot, unlike the C++ name Unit::range, so a template has to write
    // Unit.range to match this entry.
    ComponentRegistry::Register<Unit::range>("Unit.range");
    ComponentRegistry::Register<RangeUnit>("RangeUnit");
    ComponentRegistry::Register<RangeMelleAttackUnit>("RangeMelleAttackUnit");
    ComponentRegistry::Register<DetectRange>("DetectRange");
    ComponentRegistry::Register<AllyRange>("AllyRange");
    ComponentRegistry::Register<UnitBody>("UnitBody");
}
