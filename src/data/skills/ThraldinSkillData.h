#pragma once
// Skill records of the hero Thraldin (hero type 6).
#include "data/skills/SkillData.h"

// Skill 0: armor and resistance for allies in an area, on the generic table.
class ThraldinSkillData0 : public GenericCooldownSkillRecord<ThraldinSkillData0> {};

// Skill 1: an area effect every so many attacks, on the generic table.
class ThraldinSkillData1 : public GenericSkillRecord<ThraldinSkillData1> {};

// Skill 2: stacking bonus.
class ThraldinSkillData2 : public SkillRecord<ThraldinSkillData2> {
public:
    GW_SKILL_LEVELS(ratio, _ratios)
    GW_SKILL_LEVELS(stack, _stacks)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a chance (in percent) to trigger when the hero is killed, on the generic table.
class ThraldinSkillData3 : public GenericSkillRecord<ThraldinSkillData3> {};
