#pragma once
// Status effects a bullet puts on a unit: a heal every second while the unit is hurt (the
// healing ward gives it with no expiry of its own: it lasts while the unit stands in the ward),
// and immortality for a while (hits of 0 damage or more are ignored). Both count as buffs.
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
    bool IsEffectBuff() const override { return true; }
    void Heal();
};

class ImmortalEffect : public DynamicEffect {
public:
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    bool IsEffectBuff() const override { return true; }
};
