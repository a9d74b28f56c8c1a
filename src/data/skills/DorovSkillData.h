#pragma once
// Skill records of the hero Dorov (hero type 5).
#include "data/skills/SkillData.h"

class DorovSkillData0 : public SkillRecord<DorovSkillData0>, public IHasCooldown {
public:
    CooldownStats _cooldownStats;
    std::vector<float> _regions, _timeStacks, _stacks, _damageTypes, _baseDamages, _baseOnAttacks;
    float cooldown() const { return _cooldownStats.At(level); }
    float region() const { return At(_regions); }
    float timeStack() const { return At(_timeStacks); }
    float stack() const { return At(_stacks); }
    DamageType damageType() const { return AtType(_damageTypes); }
    float baseDamage() const { return At(_baseDamages); }
    float baseOnAttack() const { return At(_baseOnAttacks); }
    CooldownStats& GetCooldownStats() override { return _cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class DorovSkillData1 : public SkillRecord<DorovSkillData1>, public IHasCooldown {
public:
    CooldownStats _cooldownStats;
    std::vector<float> _regions, _damageTypes, _baseDamages, _baseOnResistance, _attackBonusByKill, _attackBonusStack;
    float cooldown() const { return _cooldownStats.At(level); }
    float region() const { return At(_regions); }
    DamageType damageType() const { return AtType(_damageTypes); }
    float baseDamage() const { return At(_baseDamages); }
    float baseOnResistance() const { return At(_baseOnResistance); }
    float attackBonusByKill() const { return At(_attackBonusByKill); }
    float attackBonusStack() const { return At(_attackBonusStack); }
    CooldownStats& GetCooldownStats() override { return _cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2, on the generic table.
class DorovSkillData2 : public SkillRecord<DorovSkillData2, GenericSkillData> {
public:
    std::vector<float> values, regions, damage_types, times, time_per_times;
    float value() const { return At(values); }
    float region() const { return At(regions); }
    DamageType damage_type() const { return AtType(damage_types); }
    float time() const { return At(times); }
    float time_per_time() const { return At(time_per_times); }
    void ParseData(const std::vector<DataRow>& rows) override;
};

class DorovSkillData3 : public SkillRecord<DorovSkillData3> {
public:
    std::vector<float> _values, _times, _ratios, _baseProbabilities, _bonusProbabilityBaseOnResistances,
        _numberResistanceBonusProbabilities, _igniteTimes, _igniteDamagePerSecond;
    float value() const { return At(_values); }
    float time() const { return At(_times); }
    float ratio() const { return At(_ratios); }
    float baseProbability() const { return At(_baseProbabilities); }
    float bonusProbabilityBaseOnResistance() const { return At(_bonusProbabilityBaseOnResistances); }
    float numberResistanceBonusProbability() const { return At(_numberResistanceBonusProbabilities); }
    float igniteTime() const { return At(_igniteTimes); }
    float igniteDamagePerSecond() const { return At(_igniteDamagePerSecond); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
