#include "battle/towers/barrack/BarrackSkills.h"

#include "battle/core/units/BaseUnit.h"

void DefenseUpSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    armor = Column("armor");
}

SkillDetailsData DefenseUpSkill::GetDetails(int level) {
    info.param0 = ArmorAt(level);
    return info;
}

SkillUnlockDetailsData DefenseUpSkill::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(armor, false);
    return unlockInfo;
}

void SelfHealingSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    healAmount = Column("heal_amount");
}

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

SkillUnlockDetailsData SelfHealingSkill::GetUnlockDetails() {
    unlockInfo.param0 = BaseSkill::GetUnlockDetails(healAmount, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(cooldown, false);
    return unlockInfo;
}
