#pragma once
// Skill records of the hero Zelos (hero type 4).
#include "data/skills/SkillData.h"

// Skill 0: a draining area over time, on the generic table plus one own list.
class ZelosSkillData0 : public CooldownSkillRecord<ZelosSkillData0, GenericSkillData> {
public:
    GW_SKILL_LEVELS(range, ranges)
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_LEVELS(time, times)
    GW_SKILL_LEVELS(value_per_time, value_per_times)
    GW_SKILL_LEVELS(time_per_time, time_per_times)
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(ratio1, ratios1)
    GW_SKILL_LEVELS(CooldownReductionPerHit, cooldown_reduction_per_hits)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: killed enemies may rise as skeletons, on the generic table.
class ZelosSkillData1 : public SkillRecord<ZelosSkillData1, GenericSkillData> {
public:
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(max_value, max_values)
    GW_SKILL_LEVELS(time, times)
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 2: a magic burst readied by attacks, on the generic table.
class ZelosSkillData2 : public SkillRecord<ZelosSkillData2, GenericSkillData> {
public:
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(region, regions)
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 3: kill stacks of attack bonus, growing with the hero's health.
class ZelosSkillData3 : public SkillRecord<ZelosSkillData3, GenericSkillData> {
public:
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(stacks, max_stacks)
    GW_SKILL_LEVELS(attackBonuses, attackBonusesFromHpPercent)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
