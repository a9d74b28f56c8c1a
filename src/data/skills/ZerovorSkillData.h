#pragma once
// Skill records of the hero Zerovor (hero type 12).
#include "data/skills/SkillData.h"

class ZerovorSkillData0 : public SkillRecord<ZerovorSkillData0>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> _baseDamage;
    std::vector<::DamageType> _damageType;
    std::vector<float> _damageBonusFromAtk, _slowPecent, _slowTime, _region, _range, _coolDownReduceEachKilledEnemy;
    float Cooldown() const { return cooldownStats.At(level); }
    float BaseDamage() const { return At(_baseDamage); }
    ::DamageType DamageType() const { return AtType(_damageType); }
    float DamageBonusFromAtk() const { return At(_damageBonusFromAtk); }
    float SlowPecent() const { return At(_slowPecent); }
    float SlowTime() const { return At(_slowTime); }
    float Region() const { return At(_region); }
    float Range() const { return At(_range); }
    float CoolDownReduceEachKilledEnemy() const { return At(_coolDownReduceEachKilledEnemy); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ZerovorSkillData1 : public SkillRecord<ZerovorSkillData1> {
public:
    std::vector<float> _attackSpeedBonusPerAttacks, _lifeStealBonusPerAttacks, _attacksToRage, _evationRate,
        _maxDragoonSoul, _rageExitsTime, _summonRange;
    float AttackSpeedBonusPerAttacks() const { return At(_attackSpeedBonusPerAttacks); }
    float LifeStealBonusPerAttacks() const { return At(_lifeStealBonusPerAttacks); }
    float AttacksToRage() const { return At(_attacksToRage); }
    float EvationRate() const { return At(_evationRate); }
    int MaxDragoonSoul() const { return static_cast<int>(At(_maxDragoonSoul)); }
    float RageExitsTime() const { return At(_rageExitsTime); }
    float SummonRange() const { return At(_summonRange); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ZerovorSkillData2 : public SkillRecord<ZerovorSkillData2> {
public:
    std::vector<float> _attackBonusPerNearHero, _damageBase, _damageBonusByTargetHpPerDeathHero,
        _bonusDragoonSoulExitsTime;
    float AttackBonusPerNearHero() const { return At(_attackBonusPerNearHero); }
    float DamageBase() const { return At(_damageBase); }
    float DamageBonusByHpPerDeathHero() const { return At(_damageBonusByTargetHpPerDeathHero); }
    float BonusDragoonSoulExitsTime() const { return At(_bonusDragoonSoulExitsTime); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

class ZerovorSkillData3 : public SkillRecord<ZerovorSkillData3> {
public:
    std::vector<float> _baseRate, _bonusRate, _attackBlock, _damageBaseOnAttack;
    std::vector<::DamageType> _damageType;
    float BaseRate() const { return At(_baseRate); }
    float BonusRate() const { return At(_bonusRate); }
    float AttackBlock() const { return At(_attackBlock); }
    float DamageBaseOnAttack() const { return At(_damageBaseOnAttack); }
    ::DamageType DamageType() const { return AtType(_damageType); }
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
