#pragma once
// Skill records of the hero Ziri (hero type 0) and of Roroz (hero type 1), whose skill 1 is
// Ziri's skill 1 record.
#include "data/skills/SkillData.h"

// Ziri's skill 0: a stunning area blow whose cooldown shortens per unit hit.
class RorudiSkillData0 : public CooldownSkillRecord<RorudiSkillData0> {
public:
    GW_SKILL_LEVELS(baseDamage, _baseDamages)
    GW_SKILL_LEVELS(bonusDamageBaseOnAttack, _bonusDamageBaseOnAttacks)
    GW_SKILL_LEVELS(region, _regions)
    GW_SKILL_LEVELS(stunTime, _stuneTimes)
    GW_SKILL_LEVELS(cooldownReducePerHitUnit, _cooldownReducePerHitUnits)
    GW_SKILL_LEVELS(range, _ranges)
    GW_SKILL_LEVELS(minCoolDownTime, _minCoolDownTimes)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1 of Ziri and of Roroz, on the generic table.
class RorudiSkillData1 : public GenericSkillRecord<RorudiSkillData1> {};

// Ziri's skill 2: heals a share of the missing health.
class RorudiSkillData2 : public SkillRecord<RorudiSkillData2> {
public:
    GW_SKILL_LEVELS(ratio, _ratios)
    GW_SKILL_LEVELS(healingMissingHealthPercent, _healingMissingHealthPercents)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Ziri's skill 3, on the generic table.
class RorudiSkillData3 : public GenericCooldownSkillRecord<RorudiSkillData3> {};

// Roroz's skill 0, on the generic table.
class RorozSkillData0 : public GenericSkillRecord<RorozSkillData0> {};
