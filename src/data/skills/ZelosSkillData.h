#pragma once
// Skill records of the hero Zelos (hero type 4).
#include "data/skills/SkillData.h"

// Skill 0: a draining area over time, on the generic table plus one own list.
class ZelosSkillData0 : public SkillRecord<ZelosSkillData0, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> ranges, regions, times, value_per_times, time_per_times, ratios, ratios1,
        cooldown_reduction_per_hits;

    float cooldown() const { return cooldownStats.At(level); }
    float range() const { return At(ranges); }
    float region() const { return At(regions); }
    float time() const { return At(times); }
    float value_per_time() const { return At(value_per_times); }
    float time_per_time() const { return At(time_per_times); }
    float ratio() const { return At(ratios); }
    float ratio1() const { return At(ratios1); }
    float CooldownReductionPerHit() const { return At(cooldown_reduction_per_hits); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: killed enemies may rise as skeletons, on the generic table.
class ZelosSkillData1 : public SkillRecord<ZelosSkillData1, GenericSkillData> {
public:
    std::vector<float> regions, ratios, max_values, times;
    float region() const { return At(regions); }
    float ratio() const { return At(ratios); }
    float max_value() const { return At(max_values); }
    float time() const { return At(times); }
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 2: a magic burst readied by attacks, on the generic table.
class ZelosSkillData2 : public SkillRecord<ZelosSkillData2, GenericSkillData> {
public:
    std::vector<float> ratios, values, regions;
    float ratio() const { return At(ratios); }
    float value() const { return At(values); }
    float region() const { return At(regions); }
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Skill 3: kill stacks of attack bonus, growing with the hero's health.
class ZelosSkillData3 : public SkillRecord<ZelosSkillData3, GenericSkillData> {
public:
    std::vector<float> values, max_stacks, attackBonusesFromHpPercent;
    float value() const { return At(values); }
    float stacks() const { return At(max_stacks); }
    float attackBonuses() const { return At(attackBonusesFromHpPercent); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
