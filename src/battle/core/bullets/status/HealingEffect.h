#pragma once
// Status effects a bullet puts on a unit: a heal every second while the unit is hurt, one per
// whole second of its live time (the healing ward gives it with no expiry of its own: it lasts
// while the unit stands in the ward), and immortality for a while (hits of 0 damage or more are
// ignored). Both count as buffs.
#include "battle/core/effects/DynamicEffect.h"
#include "engine/core/Handle.h"

class BaseBullet;

class HealingEffect : public DynamicEffect {
public:
    float healPerSec = 0;
    engine::Ref<BaseBullet> myWard;

    void SetHealingData(BaseUnit* target, float health_per_seconds, float time, BaseBullet* ward);
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    void OnGetRemove() override;
    bool IsEffectBuff() const override { return true; }
    void Heal();

private:
    int ticks_ = 0;         // heals due so far in this use
    bool removed_ = false;  // stripped early (death, leaving, cleansing): no last heal
};

class ImmortalEffect : public DynamicEffect {
public:
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    bool IsEffectBuff() const override { return true; }
};
