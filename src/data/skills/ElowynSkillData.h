/*
 * Declares Elowyn's four skill records. Each macro line names the list that ParseData fills from
 * one column and that GetDetails may draw on. Skill 0 uses the cooldown base, the other three the
 * plain SkillRecord. Lists in skills 0 and 1 follow the table's underscore style, those in skills
 * 2 and 3 the camel-case style.
 */
#pragma once
// Skill records of the hero Elowyn (hero type 10).
#include "data/skills/SkillData.h"

// Skill 0: shadows that fight beside the hero.
class ElowynSkillData0 : public CooldownSkillRecord<ElowynSkillData0> {
public:
    GW_SKILL_LEVELS(stack, stacks)
    GW_SKILL_LEVELS(damage_per_shadow, damage_per_shadows)
    GW_SKILL_DAMAGE_TYPES(damage_shadow_type, damage_shadow_types, float)
    GW_SKILL_LEVELS(hp_percent_per_shadow, hp_percent_per_shadows)
    GW_SKILL_LEVELS(shadow_time, shadow_times)
    GW_SKILL_LEVELS(damage_reduce_percent, damage_reduce_percents)
    GW_SKILL_LEVELS(hp_increase_by_skill, hp_increase_by_skills)
    GW_SKILL_LEVELS(range, ranges)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// A marking hit: damage and a mark time, a poison column, and two percent bonuses, one for damage
// to the target and one for health.
class ElowynSkillData1 : public SkillRecord<ElowynSkillData1> {
public:
    GW_SKILL_LEVELS(stack, stacks)
    GW_SKILL_LEVELS(damage, damages)
    GW_SKILL_LEVELS(time_mark, time_marks)
    GW_SKILL_LEVELS(poison_per_time, poison_per_times)
    GW_SKILL_LEVELS(damage_bonus_target_percent, damage_bonus_target_percents)
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_DAMAGE_TYPES(damage_type, damage_types, float)
    GW_SKILL_LEVELS(bonus_hp_percent, bonus_hp_percents)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// A chance-based hit: a rate, damage based on attack and a crit rate of its own.
class ElowynSkillData2 : public SkillRecord<ElowynSkillData2> {
public:
    // In this record the damage type list is declared with DamageType, where skills 0 and 1 use
    // float.
    GW_SKILL_LEVELS(rate, _rate)
    GW_SKILL_LEVELS(damageBaseOnAttack, _damageBaseOnAttack)
    GW_SKILL_DAMAGE_TYPES(damageType, _damageType, DamageType)
    GW_SKILL_LEVELS(critRate, _critRate)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Crit chance and attack speed bonuses with a stack column; it has no damage, region or time
// column.
class ElowynSkillData3 : public SkillRecord<ElowynSkillData3> {
public:
    GW_SKILL_LEVELS(critChanceBonus, _critChanceBonus)
    GW_SKILL_LEVELS(attackSpeedBonus, _attackSpeedBonus)
    GW_SKILL_LEVELS(stack, _stack)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
