#pragma once
// Skill records of the hero Doda (hero type 7), all on the generic table (values unscaled).
#include "data/skills/SkillData.h"

class DodaSkillData0 : public SkillRecord<DodaSkillData0, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> values, values1, ratios, regions, regions1, times, times1, ranges, value_per_times, damage_types;
    float cooldown() const { return cooldownStats.At(level); }
    float value() const { return At(values); }
    float value1() const { return At(values1); }
    float ratio() const { return At(ratios); }
    float region() const { return At(regions); }
    float region1() const { return At(regions1); }
    float time() const { return At(times); }
    float time1() const { return At(times1); }
    float range() const { return At(ranges); }
    float value_per_time() const { return At(value_per_times); }
    DamageType damage_type() const { return AtType(damage_types); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData1 : public SkillRecord<DodaSkillData1, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> values, values1, regions, regions1, times, times1, maxValues, damage_types;
    float cooldown() const { return cooldownStats.At(level); }
    float value() const { return At(values); }
    float value1() const { return At(values1); }
    float region() const { return At(regions); }
    float region1() const { return At(regions1); }
    float time() const { return At(times); }
    float time1() const { return At(times1); }
    float max_value() const { return At(maxValues); }
    DamageType damage_type() const { return AtType(damage_types); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData2 : public SkillRecord<DodaSkillData2, GenericSkillData> {
public:
    std::vector<float> ratios, ratios1, values, values1, regions;
    float ratio() const { return At(ratios); }
    float ratio1() const { return At(ratios1); }
    float value() const { return At(values); }
    float value1() const { return At(values1); }
    float region() const { return At(regions); }
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DodaSkillData3 : public SkillRecord<DodaSkillData3, GenericSkillData> {
public:
    std::vector<float> stacks, ratios, times;
    float stack() const { return At(stacks); }
    float ratio() const { return At(ratios); }
    float time() const { return At(times); }
    void ParseData(const std::vector<DataRow>& rows) override;
};
