#include "battle/towers/barrack/BarrackSkills.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "foundation/core/Log.h"
#include "battle/towers/common/TowerFx.h"

void DefenseUpSkill::ReadFields(const nlohmann::json& fields) {
    BaseSkill::ReadFields(fields);
    TemplateReads::Read(fields, "buffEffect", buffEffect);
}

void DefenseUpSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster || caster->IsDeath() || DurationAt(level) <= 0) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool || buffEffect < 0) {
        Log::Error("[DefenseUp] no buff effect on the skill template");
        return;
    }
    if (auto* fx = pool->GetEffect<ArmorUpEffect>(buffEffect)) {
        fx->SetPosition(caster->Position() + caster->effectHeadPoint);
        fx->Init(caster, DurationAt(level), ArmorAt(level), ArmorAt(level));
    }
}

SkillDetailsData DefenseUpSkill::GetDetails(int level) {
    info.param0 = ArmorAt(level);
    return info;
}

SkillUnlockDetailsData DefenseUpSkill::GetUnlockDetails() { return UnlockDetails({{&armorAdded}}); }

bool SelfHealingSkill::CheckCondition(int level, BaseUnit* caster) {
    return caster && !caster->IsDeath() && caster->health <= caster->maxHealth - HealAt(level);
}

void SelfHealingSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster || caster->IsDeath()) return;
    caster->EventGetAttacked(-HealAt(level), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, caster);
    if (caster->health > caster->maxHealth) caster->health = caster->maxHealth;
}

SkillDetailsData SelfHealingSkill::GetDetails(int level) {
    info.param0 = HealAt(level);
    return info;
}

SkillUnlockDetailsData SelfHealingSkill::GetUnlockDetails() { return UnlockDetails({{&healAmount}, {&cooldown}}); }

void BerserkSkill::PlaySkill(int level, BaseUnit* caster) {
    if (!caster || caster->IsDeath()) return;
    float t = At(duration, level);
    using K = DynamicEffect::EFFECT_TYPE;
    TowerFx::Stat(caster, caster, StatType::DAMAGE, K::ATTACK_DAMAGE, At(damageAmount, level), true, true, t);
    TowerFx::Stat(caster, caster, StatType::ATTACK_SPEED, K::ATTACK_SPEED, At(speedAmount, level), true, true, t);
    TowerFx::Stat(caster, caster, StatType::ARMOR, K::ARMOR, At(armorPenaltyAmount, level), true, false, t);
}

SkillDetailsData BerserkSkill::GetDetails(int level) {
    info.param1 = At(damageAmount, level) * 100;
    return info;
}

SkillDetailsData MagicBonusDamageSkill::GetDetails(int level) { return Details(level, {nullptr, &armorPercent}); }

SkillDetailsData AvengeSkillData::GetDetails(int level) {
    info.param3 = At(lifeTime, level);
    info.param1 = float(int(At(atkSpeedBonusPercent, level) * 100));
    return info;
}

SkillUnlockDetailsData AvengeSkillData::GetUnlockDetails() {
    return UnlockDetails({{}, {&atkSpeedBonusPercent, true}, {}, {&lifeTime}});
}

SkillDetailsData CritSkilllData::GetDetails(int level) {
    info.param5 = At(noes, level);
    info.param1 = float(int(At(dameBonusBaseOnEnemyHp, level) * 100));
    return info;
}

SkillUnlockDetailsData CritSkilllData::GetUnlockDetails() {
    return UnlockDetails({{}, {&dameBonusBaseOnEnemyHp, true}, {}, {}, {}, {&noes}});
}
