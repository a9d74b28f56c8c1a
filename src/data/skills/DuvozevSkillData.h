#pragma once
// Skill records of the hero Duvozev (hero type 11).
#include "data/skills/SkillData.h"

// Skill 0: a frenzy of attack, attack speed and movement speed; part of it stays afterwards.
class DuvozevSkillData0 : public SkillRecord<DuvozevSkillData0>, public IHasCooldown {
public:
    CooldownStats _cooldownStats;
    std::vector<float> _attackSpeedBonus, _attackBonus, _effectTimes, _movementSpeedBonus, _expiredReduces,
        _damageBonusBaseOnTargetHps;

    float cooldown() const { return _cooldownStats.At(level); }
    float attackSpeedBonus() const { return At(_attackSpeedBonus); }
    float attackBonus() const { return At(_attackBonus); }
    float effectTime() const { return At(_effectTimes); }
    float movementSpeedBonus() const { return At(_movementSpeedBonus); }
    float expiredReduce() const { return At(_expiredReduces); }
    float damageBonusBaseOnTargetHp() const { return At(_damageBonusBaseOnTargetHps); }
    CooldownStats& GetCooldownStats() override { return _cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: a hit that grows with the hero's health.
class DuvozevSkillData1 : public SkillRecord<DuvozevSkillData1> {
public:
    std::vector<float> _damageBaseOnAttacks, _attackPercentBonusBaseOnHps, _hpBaseForBonusAttacks, _regions;

    float damageBaseOnAttack() const { return At(_damageBaseOnAttacks); }
    float attackPercentBonusBaseOnHp() const { return At(_attackPercentBonusBaseOnHps); }
    float hpBaseForBonusAttack() const { return At(_hpBaseForBonusAttacks); }
    float region() const { return At(_regions); }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: summons poisonous wolf cubs. Its cooldowns are the table's: cooldown reduction does
// not reach them.
class DuvozevSkillData2 : public SkillRecord<DuvozevSkillData2> {
public:
    CooldownStats _cooldownStats;
    std::vector<float> _percentOfHeroBases, _poisonRatios, _poisonDamagePerSeconds, _poisonTimes, _maxWolfcubs;

    float cooldown() const { return _cooldownStats.At(level); }
    float percentOfHeroBase() const { return At(_percentOfHeroBases); }
    float poisonRatio() const { return At(_poisonRatios); }
    float poisonDamagePerSecond() const { return At(_poisonDamagePerSeconds); }
    float poisonTime() const { return At(_poisonTimes); }
    float maxWolfcub() const { return At(_maxWolfcubs); }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a stunning slam that also raises crit damage and life steal for a while.
class DuvozevSkillData3 : public SkillRecord<DuvozevSkillData3> {
public:
    std::vector<float> _regions, _damageBases, _damageBonusBaseOnHps, _stunDurations, _critDamagePercentBonus,
        _lifeStealPercentBonus, _durations;

    float region() const { return At(_regions); }
    float damageBase() const { return At(_damageBases); }
    float damageBonusBaseOnHp() const { return At(_damageBonusBaseOnHps); }
    float stunDuration() const { return At(_stunDurations); }
    float critDamagePercentBonus() const { return At(_critDamagePercentBonus); }
    float lifeStealPercentBonus() const { return At(_lifeStealPercentBonus); }
    float duration() const { return At(_durations); }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
