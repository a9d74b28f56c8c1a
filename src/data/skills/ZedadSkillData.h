#pragma once
// Skill records of the hero Zedad (hero type 2).
#include "data/skills/SkillData.h"
#include "data/skills/SkillStatChanges.h"

// Skill 0: an impact that damages and stuns.
class ZedadSkillData0 : public CooldownSkillRecord<ZedadSkillData0> {
public:
    GW_SKILL_LEVELS(region, _regions)
    GW_SKILL_LEVELS(baseDamage, _baseDamages)
    GW_SKILL_LEVELS(baseOnAttack, _baseOnAttacks)
    GW_SKILL_LEVELS(time, _times)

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
class ZedadSkillData3 : public GenericCooldownSkillRecord<ZedadSkillData3> {};
