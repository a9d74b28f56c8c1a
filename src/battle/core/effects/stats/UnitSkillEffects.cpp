/*
 * Skill-granted status effects that lean on DynamicEffect for acceptance, timing and removal. The
 * golem effect owns a second effect that does the stat change and must end with it; the soul
 * effect is a one-time store of seconds; the aura instance links a unit to its aura. PoolReset
 * clears what each class adds.
 */
#include "battle/core/effects/stats/UnitSkillEffects.h"

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "foundation/core/EffectIdConstants.h"

void GolemIncreaseStackAttackSpeedEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    auto* spawner = EffectSpawner::Instance();
    if (!unit || !spawner) return;
    if (auto* e = spawner->GetEffect<AffectStatEffect>(EffectIdConstants::AFFECT_STAT_NONE_EFFECT)) {
        e->SetAffectData(attackSpeedPercent, true, unit, unit, EFFECT_TYPE::ATTACK_SPEED, StatType::ATTACK_SPEED, true,
                         liveTime);
        e->Init();
        // A refused stat effect is not kept, so Expire has nothing to withdraw.
        if (e->IsAttached()) stat_ = e;
    }
}

// The stat effect has its own timer and may have ended first, so it is removed only while still
// attached to this same unit.
void GolemIncreaseStackAttackSpeedEffect::Expire() {
    // The rise ends with the stack that gave it.
    if (IsAttached())
        if (AffectStatEffect* e = stat_.Get(); e && e->IsAttached() && e->Target() == target.Get()) e->OnGetRemove();
    stat_.Reset();
    DynamicEffect::Expire();
}

void GolemIncreaseStackAttackSpeedEffect::PoolReset() {
    DynamicEffect::PoolReset();
    stack = 0;
    attackSpeedPercent = 0;
    stat_.Reset();
}

float ExtendExitsTimeEffect::Use() {
    // Copied first, since removal may reset the field; a second call returns 0.
    float t = extraTime;
    OnGetRemove();
    extraTime = 0;
    return t;
}

void ExtendExitsTimeEffect::PoolReset() {
    DynamicEffect::PoolReset();
    extraTime = 0;
}

void BaseAuraInstance::Init(BaseUnit* unit, BaseAura* aura, int p) {
    // Stored before the base Init so that it already sees them.
    myAura = aura;
    target = unit;
    priority = p;
    DynamicEffect::Init();
}

void BaseAuraInstance::PoolReset() {
    DynamicEffect::PoolReset();
    myAura = nullptr;
}
