#pragma once
// Skill records of the hero Thraldin (hero type 6).
#include "data/skills/SkillData.h"

// Skill 0: armor and resistance for allies in an area, on the generic table.
class ThraldinSkillData0 : public SkillRecord<ThraldinSkillData0, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> values, regions, times, ranges, actives, time_per_times;

    float cooldown() const { return cooldownStats.At(level); }
    float value() const { return At(values); }
    float region() const { return At(regions); }
    float time() const { return At(times); }
    float range() const { return At(ranges); }
    float active() const { return At(actives); }
    float time_per_time() const { return At(time_per_times); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 1: an area effect every so many attacks, on the generic table.
class ThraldinSkillData1 : public AreaSkillRecord<ThraldinSkillData1> {};

// Skill 2: stacking bonus.
class ThraldinSkillData2 : public SkillRecord<ThraldinSkillData2> {
public:
    std::vector<float> _ratios, _stacks;
    float ratio() const { return At(_ratios); }
    float stack() const { return At(_stacks); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a chance (in percent) to trigger when the hero is killed, on the generic table.
class ThraldinSkillData3 : public SkillRecord<ThraldinSkillData3, GenericSkillData> {
public:
    std::vector<float> ratios;
    float ratio() const { return At(ratios); }
    void ParseData(const std::vector<DataRow>& rows) override;
};
