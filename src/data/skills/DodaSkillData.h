#pragma once
// Skill records of the hero Doda (hero type 7), all on the generic table (values unscaled).
#include "data/skills/SkillData.h"

class DodaSkillData0 : public CooldownSkillRecord<DodaSkillData0, GenericSkillData> {
public:
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(value1, values1)
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_LEVELS(region1, regions1)
    GW_SKILL_LEVELS(time, times)
    GW_SKILL_LEVELS(time1, times1)
    GW_SKILL_LEVELS(range, ranges)
    GW_SKILL_LEVELS(value_per_time, value_per_times)
    GW_SKILL_DAMAGE_TYPES(damage_type, damage_types, float)
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData1 : public CooldownSkillRecord<DodaSkillData1, GenericSkillData> {
public:
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(value1, values1)
    GW_SKILL_LEVELS(region, regions)
    GW_SKILL_LEVELS(region1, regions1)
    GW_SKILL_LEVELS(time, times)
    GW_SKILL_LEVELS(time1, times1)
    GW_SKILL_LEVELS(max_value, maxValues)
    GW_SKILL_DAMAGE_TYPES(damage_type, damage_types, float)
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData2 : public SkillRecord<DodaSkillData2, GenericSkillData> {
public:
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(ratio1, ratios1)
    GW_SKILL_LEVELS(value, values)
    GW_SKILL_LEVELS(value1, values1)
    GW_SKILL_LEVELS(region, regions)
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData3 : public SkillRecord<DodaSkillData3, GenericSkillData> {
public:
    GW_SKILL_LEVELS(stack, stacks)
    GW_SKILL_LEVELS(ratio, ratios)
    GW_SKILL_LEVELS(time, times)
    void ParseData(const std::vector<DataRow>& rows) override;
};
