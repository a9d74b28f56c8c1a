#pragma once
// Skill records of the hero Ziri (hero type 0) and of Roroz (hero type 1), whose skill 1 is
// Ziri's skill 1 record.
#include "data/skills/SkillData.h"

// Ziri's skill 0: a stunning area blow whose cooldown shortens per unit hit.
class RorudiSkillData0 : public SkillRecord<RorudiSkillData0>, public IHasCooldown {
public:
    std::vector<float> _baseDamages, _bonusDamageBaseOnAttacks, _regions, _stuneTimes, _cooldownReducePerHitUnits;
    CooldownStats _cooldownStats;
    std::vector<float> _ranges, _minCoolDownTimes;

    float cooldown() const { return _cooldownStats.At(level); }
    float baseDamage() const { return At(_baseDamages); }
    float bonusDamageBaseOnAttack() const { return At(_bonusDamageBaseOnAttacks); }
    float region() const { return At(_regions); }
    float stunTime() const { return At(_stuneTimes); }
    float cooldownReducePerHitUnit() const { return At(_cooldownReducePerHitUnits); }
    float range() const { return At(_ranges); }
    float minCoolDownTime() const { return At(_minCoolDownTimes); }
    CooldownStats& GetCooldownStats() override { return _cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1 of Ziri and of Roroz, on the generic table.
class RorudiSkillData1 : public SkillRecord<RorudiSkillData1, GenericSkillData> {
public:
    std::vector<float> regions, values;
    float region() const { return At(regions); }
    float value() const { return At(values); }
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Ziri's skill 2: heals a share of the missing health.
class RorudiSkillData2 : public SkillRecord<RorudiSkillData2> {
public:
    std::vector<float> _ratios, _healingMissingHealthPercents;
    float ratio() const { return At(_ratios); }
    float healingMissingHealthPercent() const { return At(_healingMissingHealthPercents); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Ziri's skill 3, on the generic table.
class RorudiSkillData3 : public SkillRecord<RorudiSkillData3, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> values, times, regions;
    float cooldown() const { return cooldownStats.At(level); }
    float value() const { return At(values); }
    float time() const { return At(times); }
    float region() const { return At(regions); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
};

// Roroz's skill 0, on the generic table.
class RorozSkillData0 : public AreaSkillRecord<RorozSkillData0> {};
