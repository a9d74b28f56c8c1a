#include "battle/towers/barrack/BarrackSkills.h"

#include "battle/core/units/BaseUnit.h"
#include "battle/towers/common/TowerFx.h"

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

void BerserkSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    duration = Column("duration");
    damageAmount = ColumnPercent("damage_bonus_percent");
    speedAmount = ColumnPercent("atk_speed_bonus_percent");
    armorPenaltyAmount = ColumnPercent("armor_penalty_percent");
}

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

void MagicBonusDamageSkill::ReadSkillData() {
    BaseSkill::ReadSkillData();
    armorPercent = Column("armor_percent");
}

SkillDetailsData MagicBonusDamageSkill::GetDetails(int level) {
    info.param1 = At(armorPercent, level);
    return info;
}

void AvengeSkillData::ReadSkillData() {
    BaseSkill::ReadSkillData();
    lifeTime = Column("life_time");
    atkSpeedBonusPercent = ColumnPercent("atk_speed_bonus_percent");
}

SkillDetailsData AvengeSkillData::GetDetails(int level) {
    info.param3 = At(lifeTime, level);
    info.param1 = float(int(At(atkSpeedBonusPercent, level) * 100));
    return info;
}

SkillUnlockDetailsData AvengeSkillData::GetUnlockDetails() {
    unlockInfo.param3 = BaseSkill::GetUnlockDetails(lifeTime, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(atkSpeedBonusPercent, true);
    return unlockInfo;
}

void CritSkilllData::ReadSkillData() {
    BaseSkill::ReadSkillData();
    noes = Column("no");
    dameBonusBaseOnEnemyHp = ColumnPercent("dame_bonus_base_on_enemy_hp");
    damageTypes = Column("damage_type");
}

SkillDetailsData CritSkilllData::GetDetails(int level) {
    info.param5 = At(noes, level);
    info.param1 = float(int(At(dameBonusBaseOnEnemyHp, level) * 100));
    return info;
}

SkillUnlockDetailsData CritSkilllData::GetUnlockDetails() {
    unlockInfo.param5 = BaseSkill::GetUnlockDetails(noes, false);
    unlockInfo.param1 = BaseSkill::GetUnlockDetails(dameBonusBaseOnEnemyHp, true);
    return unlockInfo;
}
