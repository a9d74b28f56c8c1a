#pragma once
// Skill records of the hero Duvozev (hero type 11).
#include "data/skills/SkillData.h"

// Skill 0: a frenzy of attack, attack speed and movement speed; part of it stays afterwards.
class DuvozevSkillData0 : public CooldownSkillRecord<DuvozevSkillData0> {
public:
    GW_SKILL_LEVELS(attackSpeedBonus, _attackSpeedBonus)
    GW_SKILL_LEVELS(attackBonus, _attackBonus)
    GW_SKILL_LEVELS(effectTime, _effectTimes)
    GW_SKILL_LEVELS(movementSpeedBonus, _movementSpeedBonus)
    GW_SKILL_LEVELS(expiredReduce, _expiredReduces)
    GW_SKILL_LEVELS(damageBonusBaseOnTargetHp, _damageBonusBaseOnTargetHps)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: a hit that grows with the hero's health.
class DuvozevSkillData1 : public SkillRecord<DuvozevSkillData1> {
public:
    GW_SKILL_LEVELS(damageBaseOnAttack, _damageBaseOnAttacks)
    GW_SKILL_LEVELS(attackPercentBonusBaseOnHp, _attackPercentBonusBaseOnHps)
    GW_SKILL_LEVELS(hpBaseForBonusAttack, _hpBaseForBonusAttacks)
    GW_SKILL_LEVELS(region, _regions)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: summons poisonous wolf cubs. Its cooldowns are the table's: cooldown reduction does
// not reach them.
class DuvozevSkillData2 : public SkillRecord<DuvozevSkillData2> {
public:
    CooldownStats cooldownStats;
    float cooldown() const { return cooldownStats.At(level); }
    GW_SKILL_LEVELS(percentOfHeroBase, _percentOfHeroBases)
    GW_SKILL_LEVELS(poisonRatio, _poisonRatios)
    GW_SKILL_LEVELS(poisonDamagePerSecond, _poisonDamagePerSeconds)
    GW_SKILL_LEVELS(poisonTime, _poisonTimes)
    GW_SKILL_LEVELS(maxWolfcub, _maxWolfcubs)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a stunning slam that also raises crit damage and life steal for a while.
class DuvozevSkillData3 : public SkillRecord<DuvozevSkillData3> {
public:
    GW_SKILL_LEVELS(region, _regions)
    GW_SKILL_LEVELS(damageBase, _damageBases)
    GW_SKILL_LEVELS(damageBonusBaseOnHp, _damageBonusBaseOnHps)
    GW_SKILL_LEVELS(stunDuration, _stunDurations)
    GW_SKILL_LEVELS(critDamagePercentBonus, _critDamagePercentBonus)
    GW_SKILL_LEVELS(lifeStealPercentBonus, _lifeStealPercentBonus)
    GW_SKILL_LEVELS(duration, _durations)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
