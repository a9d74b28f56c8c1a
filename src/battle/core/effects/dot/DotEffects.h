#pragma once
// Damage over time and marks: poison (and burns), bleed (hurts its unit at every attack it
// makes), Elowyn's mark (a poison plus more damage taken) and the stack mark (a counter others
// fill and read). Slows and weakenings they start are stat effects of their own, with their own
// full time.
#include <functional>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/DynamicEffect.h"

class PoisonEffect : public WithTemplateFields<PoisonEffect, DynamicEffect> {
public:
    static constexpr float DELAY_IGNITE = 0.5f;

    float damagePerSec = 0;  // one tick; ticks come once a second
    bool isBurn = false;
    engine::Ref<BaseUnit> shooter;
    float reduceMoveSpeedPercent = 0;    // fraction
    float reduceAttackSpeedPercent = 0;  // fraction

    // Template field "isBurn" besides the status-effect ones.
    auto TemplateFields() { return std::forward_as_tuple("isBurn", isBurn); }
    void SetPoisonData(float time, engine::Vec3 position, BaseUnit* target, float size, float damagePerSec,
                       float reduceMoveSpeedPercent, float reduceAttackSpeedPercent);
    void SetPoisonData(float time, engine::Vec3 position, BaseUnit* target, float size, float damagePerSec,
                       BaseUnit* attacker, float reduceMoveSpeedPercent, float reduceAttackSpeedPercent);
    void PoolReset() override;
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;
    // Halved on a boss unless its kind is BUFF, then DELAY_IGNITE more.
    void ApplyLiveTime(float liveTime) override;
    void Poisoning();

private:
    BattleTimer::Handle ticks_;
};

class BleedEffect : public DynamicEffect {
public:
    float damageBleed = 0;
    float reduceAttackPercent = 0;
    engine::Ref<BaseUnit> shooter;

    void SetData(float time, engine::Vec3 position, BaseUnit* shooter, BaseUnit* target, float size,
                 float damagePerSec, float reduceAttackPercent);
    using DynamicEffect::SetData;
    void PoolReset() override;
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    void HandleOnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                        BaseUnit* target);
};

class ElowynMarkEffect : public DynamicEffect {
public:
    float poisonDamage = 0;
    float damageBonusPercent = 0;
    DamageType damageBonusType = DamageType::PHYSICS;
    bool isApplyDamageBonusAll = false;
    engine::Ref<PoisonEffect> poisonEffect;
    std::function<void(BaseUnit*)> onExpire;

    void ElowynMarkSetData(float poisonDamage, float damageBonusPercent, DamageType damageBonusType,
                           bool isApplyDamageBonusAll, std::function<void(BaseUnit*)> onExpire);
    void PoolReset() override;
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;

private:
    DamageChangeType Kind() const;
    bool applied_ = false;
};

class StackMarkEffect : public DynamicEffect {
public:
    std::function<void(StackMarkEffect*)> onIncreaseStack;
    int stackCurrent = 0;
    int maxStack = 0;

    int StackCurrent() const { return stackCurrent; }
    int MaxStack() const { return maxStack; }
    // Full on the maxStack-th application (the count starts at 0).
    bool IsMaxStack() const { return stackCurrent >= maxStack - 1; }
    void SetStackMarkData(int stackCurrent, int maxStack, std::function<void(StackMarkEffect*)> onIncreaseStack);
    void SetIncreaseStack();
    void SetIncreaseTimeExpire(float time);
    void SetAlpha(float a);
    void PoolReset() override;
};
