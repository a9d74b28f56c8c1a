#pragma once
// Stat-change effects: each changes its unit's numbers only when accepted, remembers exactly what
// it changed and takes back that amount when it ends, so any number of changes can overlap on one
// unit and unwind in any order.
#include "battle/core/effects/DynamicEffect.h"
#include "foundation/util/StatsUtils.h"

// The general stat effect (effect 113): one stat raised or lowered by an amount or a share.
class AffectStatEffect : public DynamicEffect {
public:
    bool _isMultiple = false;  // never judges newcomers: any number coexist
    float value = 0;
    engine::Ref<BaseUnit> shooter;
    StatType statType = StatType::HEALTH;
    bool isIncrease = true;
    bool isPercent = false;
    float time = 0;
    float affectValue = 0;
    float minDamageValue = 0, maxDamageValue = 0, minRangeDamageValue = 0, maxRangeDamageValue = 0;

    // Template field "isMultiple" besides the status-effect ones.
    void ReadFields(const nlohmann::json& fields) override;
    void SetAffectData(float value, bool isPercent, BaseUnit* shooter, BaseUnit* target, EFFECT_TYPE effectType,
                       StatType statType, bool isIncrease, float time);
    void PoolReset() override;
    void Init() override;
    using DynamicEffect::Init;
    bool CheckCanAddAffect(BaseUnit* targer) override;
    void Expire() override;
    void HandleOnNewEffectAdded(DynamicEffect* e) override;
    bool IsEffectBuff() const override { return isIncrease; }

private:
    void Apply(BaseUnit& unit);
    void Undo(BaseUnit& unit);
};

class ArmorUpEffect : public DynamicEffect {
public:
    float armorBonus = 0, resisBonus = 0;
    void Init(BaseUnit* target, float duration, float armorBonus, float resisBonus);
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
    bool IsEffectBuff() const override { return true; }
};

class BerserkEffect : public DynamicEffect {
public:
    float damageBonus = 0, rangeDamageBonus = 0, speedBonus = 0, armorPenalty = 0, resistPenalty = 0;
    void Init(BaseUnit* target, float damageBonus, float speedBonus, float armorPenalty, float duration);
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
    bool IsEffectBuff() const override { return true; }
};

// Lowers the unit's damage by a share; counts as a buff (not halved on bosses, passes anti-debuff).
class WeakenEffect : public DynamicEffect {
public:
    float weakenAmount = 0;
    float damageMinReduce = 0, damageMaxReduce = 0, rangedMinDamageReduce = 0, rangeMaxDamageReduce = 0;
    void Init(BaseUnit* target, float amount, float time);
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
    bool IsEffectBuff() const override { return true; }
};

// A share more (positive) or less (negative) damage taken, of one type or of all.
class ReduceTakeDamageEffect : public DynamicEffect {
public:
    float percent = 0;
    bool isApplyAll = false;
    DamageType damageType = DamageType::PHYSICS;
    void SetAttackDamageChange(float percent, float liveTime, BaseUnit* target, DamageType damageType);
    void SetAttackDamageChange(float percent, float liveTime, BaseUnit* target);
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    void PoolReset() override;
};

// A bonus hit on every attack of the unit that carries it.
class AbstractDamageBonusEachAttacksEffect : public DynamicEffect {
public:
    bool _isMultiple = false;
    void ReadFields(const nlohmann::json& fields) override;
    void Init() override;
    using DynamicEffect::Init;
    void Expire() override;
    void HandleOnNewEffectAdded(DynamicEffect* e) override;
    bool IsEffectBuff() const override { return true; }
    virtual void DealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) = 0;
    void OnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);

protected:
    // The bonus through the victim's take-damage event, the attacker's deal-damage event and the
    // attacker's life steal.
    void HitWithBonus(float bonus, DamageType bonusType, AttackType attackType, BaseUnit* attacker, BaseUnit* victim);
};

class DamageBonusEachAttacksEffect : public AbstractDamageBonusEachAttacksEffect {
public:
    float _bonusDamage = 0;
    DamageType _damageType = DamageType::PHYSICS;
    void SetBonusDamage(float bonusDamage, DamageType damageType);
    void DealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
};

class DamageBonusPerMaxHpEachAttacksEffect : public AbstractDamageBonusEachAttacksEffect {
public:
    float _damageBonusBaseOnTargetHp = 0;
    DamageType _damageType = DamageType::PHYSICS;
    void SetBonusDamage(float damageBonusBaseOnTargetHp, DamageType damageType);
    void DealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
};
