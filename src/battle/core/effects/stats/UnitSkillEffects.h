#pragma once
// Status effects that unit skills hand out: the golem's stacking attack-speed rise, the extra
// time a dragoon's soul keeps on the field, and the per-unit instance of an aura.
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/stats/StatEffects.h"

class BaseAura;

// Effect 142: when accepted, a stat effect (113) raising attack speed by `attackSpeedPercent`
// for this effect's live time.
class GolemIncreaseStackAttackSpeedEffect : public DynamicEffect {
public:
    int stack = 0;
    float attackSpeedPercent = 0;  // fraction
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
    bool IsEffectBuff() const override { return true; }

private:
    engine::Ref<AffectStatEffect> stat_;
};

// Holds extra seconds for a soul; Use ends it and hands them over.
class ExtendExitsTimeEffect : public DynamicEffect {
public:
    float extraTime = 0;
    float Use();
    void PoolReset() override;
    bool IsEffectBuff() const override { return true; }
};

class BaseAuraInstance : public DynamicEffect {
public:
    BaseAura* myAura = nullptr;  // the aura that placed it
    virtual void Init(BaseUnit* target, BaseAura* aura, int priority);
    using DynamicEffect::Init;
    void OnGetRemove() override { DynamicEffect::OnGetRemove(); }
    void PoolReset() override;
};
