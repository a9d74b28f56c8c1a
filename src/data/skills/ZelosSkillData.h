#pragma once
// Skill records of the hero Zelos (hero type 4).
#include "data/skills/SkillData.h"

// Skill 0: a draining area over time, on the generic table plus one own list.
class ZelosSkillData0 : public CooldownSkillRecord<ZelosSkillData0, GenericSkillLevels> {
public:
    GW_SKILL_LEVELS(CooldownReductionPerHit, cooldown_reduction_per_hits)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: killed enemies may rise as skeletons, on the generic table.
class ZelosSkillData1 : public GenericSkillRecord<ZelosSkillData1> {};

// Skill 2: a magic burst readied by attacks, on the generic table.
class ZelosSkillData2 : public GenericSkillRecord<ZelosSkillData2> {};

// Skill 3: kill stacks of attack bonus, growing with the hero's health.
class ZelosSkillData3 : public SkillRecord<ZelosSkillData3, GenericSkillData> {
public:
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(stacks, max_stacks)
    GW_SKILL_LEVELS(attackBonuses, attackBonusesFromHpPercent)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
