/*
 * Declares the records of Zerovor's four skills as per-level lists with accessors. ParseData fills
 * the lists, so accessors and GetDetails have values to give after a parse. MaxDragoonSoul takes
 * no level, so the level it uses comes from the record itself, while GetDetails is told one.
 */
#pragma once
// Skill records of the hero Zerovor (hero type 12).
#include "data/skills/SkillData.h"

// Skill 0: a hit with a slow, with a cooldown cut for killed enemies.
class ZerovorSkillData0 : public CooldownSkillRecord<ZerovorSkillData0> {
public:
    float Cooldown() const { return cooldown(); }
    // The damage type accessor below needs the leading :: because its own name hides the global
    // type inside the class.
    GW_SKILL_LEVELS(BaseDamage, _baseDamage)
    GW_SKILL_DAMAGE_TYPES(DamageType, _damageType, ::DamageType)
    GW_SKILL_LEVELS(DamageBonusFromAtk, _damageBonusFromAtk)
    GW_SKILL_LEVELS(SlowPecent, _slowPecent)
    GW_SKILL_LEVELS(SlowTime, _slowTime)
    GW_SKILL_LEVELS(Region, _region)
    GW_SKILL_LEVELS(Range, _range)
    GW_SKILL_LEVELS(CoolDownReduceEachKilledEnemy, _coolDownReduceEachKilledEnemy)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: bonuses that build with attacks, and a rage reached after a number of them.
class ZerovorSkillData1 : public SkillRecord<ZerovorSkillData1> {
public:
    GW_SKILL_LEVELS(AttackSpeedBonusPerAttacks, _attackSpeedBonusPerAttacks)
    GW_SKILL_LEVELS(LifeStealBonusPerAttacks, _lifeStealBonusPerAttacks)
    GW_SKILL_LEVELS(AttacksToRage, _attacksToRage)
    GW_SKILL_LEVELS(EvationRate, _evationRate)
    std::vector<float> _maxDragoonSoul;
    // The list holds floats and the cast cuts toward zero, so 3.9 becomes 3.
    int MaxDragoonSoul() const { return static_cast<int>(At(_maxDragoonSoul)); }
    GW_SKILL_LEVELS(RageExitsTime, _rageExitsTime)
    GW_SKILL_LEVELS(SummonRange, _summonRange)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: bonuses from near heroes and from dead ones.
class ZerovorSkillData2 : public SkillRecord<ZerovorSkillData2> {
public:
    GW_SKILL_LEVELS(AttackBonusPerNearHero, _attackBonusPerNearHero)
    GW_SKILL_LEVELS(DamageBase, _damageBase)
    GW_SKILL_LEVELS(DamageBonusByHpPerDeathHero, _damageBonusByTargetHpPerDeathHero)
    GW_SKILL_LEVELS(BonusDragoonSoulExitsTime, _bonusDragoonSoulExitsTime)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a base and a bonus rate, an attack block and damage based on attack.
class ZerovorSkillData3 : public SkillRecord<ZerovorSkillData3> {
public:
    GW_SKILL_LEVELS(BaseRate, _baseRate)
    GW_SKILL_LEVELS(BonusRate, _bonusRate)
    GW_SKILL_LEVELS(AttackBlock, _attackBlock)
    GW_SKILL_LEVELS(DamageBaseOnAttack, _damageBaseOnAttack)
    GW_SKILL_DAMAGE_TYPES(DamageType, _damageType, ::DamageType)
    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
