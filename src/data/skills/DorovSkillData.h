/*
 * Declares Dorov's four skill records, each passing its own type to a shared base template. A
 * GW_SKILL_LEVELS line names a list whose address ParseData hands to ReadColumns, so a new column
 * needs a line here and an entry there. Skill 2 adds no members of its own.
 */
#pragma once
// Skill records of the hero Dorov (hero type 5).
#include "data/skills/SkillData.h"

// Damage described by a flat part and a part based on attack, with stack and region columns beside
// them.
class DorovSkillData0 : public CooldownSkillRecord<DorovSkillData0> {
public:
    GW_SKILL_LEVELS(region, _regions)
    GW_SKILL_LEVELS(timeStack, _timeStacks)
    GW_SKILL_LEVELS(stack, _stacks)
    GW_SKILL_DAMAGE_TYPES(damageType, _damageTypes, float)
    GW_SKILL_LEVELS(baseDamage, _baseDamages)
    GW_SKILL_LEVELS(baseOnAttack, _baseOnAttacks)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Differs from skill 0 in basing its second damage part on resistance instead of attack, and in
// having an attack bonus per kill with a stack column.
class DorovSkillData1 : public CooldownSkillRecord<DorovSkillData1> {
public:
    GW_SKILL_LEVELS(region, _regions)
    GW_SKILL_DAMAGE_TYPES(damageType, _damageTypes, float)
    GW_SKILL_LEVELS(baseDamage, _baseDamages)
    GW_SKILL_LEVELS(baseOnResistance, _baseOnResistance)
    GW_SKILL_LEVELS(attackBonusByKill, _attackBonusByKill)
    GW_SKILL_LEVELS(attackBonusStack, _attackBonusStack)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2, on the generic table.
class DorovSkillData2 : public GenericSkillRecord<DorovSkillData2> {};

// Built on SkillRecord, where skills 0 and 1 use CooldownSkillRecord. Its columns cover a base
// probability, a bonus to it tied to resistance, and an ignite effect with its own time and
// damage.
class DorovSkillData3 : public SkillRecord<DorovSkillData3> {
public:
    GW_SKILL_LEVELS(value, _values)
    GW_SKILL_LEVELS(time, _times)
    GW_SKILL_LEVELS(ratio, _ratios)
    GW_SKILL_LEVELS(baseProbability, _baseProbabilities)
    GW_SKILL_LEVELS(bonusProbabilityBaseOnResistance, _bonusProbabilityBaseOnResistances)
    GW_SKILL_LEVELS(numberResistanceBonusProbability, _numberResistanceBonusProbabilities)
    GW_SKILL_LEVELS(igniteTime, _igniteTimes)
    GW_SKILL_LEVELS(igniteDamagePerSecond, _igniteDamagePerSecond)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
