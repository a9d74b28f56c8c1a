#pragma once
// Skill records of the hero Zedad (hero type 2).
#include "data/skills/SkillData.h"
#include "data/skills/SkillStatChanges.h"

// Skill 0: an impact that damages and stuns.
class ZedadSkillData0 : public SkillRecord<ZedadSkillData0>, public IHasCooldown {
public:
    CooldownStats _cooldownStats;
    std::vector<float> _regions, _baseDamages, _baseOnAttacks, _times;

    float cooldown() const { return _cooldownStats.At(level); }
    float region() const { return At(_regions); }
    float baseDamage() const { return At(_baseDamages); }
    float baseOnAttack() const { return At(_baseOnAttacks); }
    float time() const { return At(_times); }
    CooldownStats& GetCooldownStats() override { return _cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: crit chance by skill level. Both sides take the skill level counted from 1.
class ZedadSkillData1 : public SkillRecord<ZedadSkillData1>, public IChangeStats {
public:
    CriticalChangeBaseOnSkillLevel _critalChanceChanger;

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
    std::shared_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) override;
    void CalculateStatsChange(IBattleHeroStats& hero, int level) override;
};

// Skill 2: attack speed by skill level and by ranged damage. Both sides take the skill level
// counted from 1.
class ZedadSkillData2 : public SkillRecord<ZedadSkillData2>, public IChangeStats {
public:
    AttackSpeedChangeBaseOnSkillLevel _attackSpeedChanger;
    AttackSpeedChangeBaseOnRangedDamage _attackSpeedChangerBaseOnDamage;

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
    std::shared_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) override;
    void CalculateStatsChange(IBattleHeroStats& hero, int level) override;
};

// Skill 3: a slowing hit, on the generic table.
class ZedadSkillData3 : public SkillRecord<ZedadSkillData3, GenericSkillData>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> ratios, times, regions, values;

    float cooldown() const { return cooldownStats.At(level); }
    float ratio() const { return At(ratios); }
    float time() const { return At(times); }
    float region() const { return At(regions); }
    float value() const { return At(values); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
};
