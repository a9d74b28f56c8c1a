#pragma once
// The stat bonuses some skills add to their hero, each read from the skill's table: one helper per
// kind of bonus. Each computes the bonus two ways: into a stat layer of the hero's static record
// (the stats the hero screens show) and onto a hero unit in battle (IBattleHeroStats). They sit
// above both the hero record and the skill records, since they read the one to change the other.
#include <string>
#include <vector>

#include "data/heroes/HeroCacheData.h"
#include "data/skills/SkillData.h"
#include "data/table/DataRow.h"

// Reads the float values of one column, unscaled, in row order.
class SkillPropertyReader {
public:
    static std::vector<float> ReadProperties(const std::vector<DataRow>& rows, const std::string& key);
};

// Attack speed added at each skill level (column "attack_speed").
class AttackSpeedChangeBaseOnSkillLevel : public SkillPropertyReader {
public:
    static constexpr const char* ATTACK_SPEED_KEY = "attack_speed";
    AttackSpeedChangeBaseOnSkillLevel() = default;
    explicit AttackSpeedChangeBaseOnSkillLevel(const std::vector<DataRow>& rows);

    float _change = 0;
    std::vector<float> attackSpeeds;

    float GetChange(int level) const;
    void CalculateAttackSpeedChange(BaseHeroData& unit, BaseHeroCacheData& skillStats, int level);
    void CalculateAttackSpeedChange(IBattleHeroStats& unit, int level);
    static void ChangeAttackSpeed(IBattleHeroStats& unit, float change) { unit.AttackSpeedStat() += change; }
};

// Attack speed granted once per full step of maximum ranged damage.
class AttackSpeedChangeBaseOnRangedDamage : public SkillPropertyReader {
public:
    static constexpr const char* NUMBER_ATTACK_FOR_BONUS_ATTACK_SPEED_KEY = "number_attack_for_bonus_attack_speed";
    static constexpr const char* ATTACKSPEED_BONUS_PERCENT_FROM_ATTACK_RANGER_KEY =
        "attack_speed_bonus_percent_from_attack_ranger";
    AttackSpeedChangeBaseOnRangedDamage() = default;
    explicit AttackSpeedChangeBaseOnRangedDamage(const std::vector<DataRow>& rows);

    float _change = 0;
    std::vector<float> numberAttackForBonusAttackSpeed;
    std::vector<float> attackSpeedBonusPercentFromAttackRanger;

    // B x trunc(d / N) at the level; 0 for a step of 0 or a level outside the lists.
    float GetChange(float rangedDamage, int level) const;
    void CalculateAttackSpeedChange(BaseHeroData& unit, BaseHeroCacheData& skillStats, int level);
    void CalculateAttackSpeedChange(IBattleHeroStats& unit, int level);
};

// The change a helper last applied in battle and the one it put into the stat layer; a battle
// hero starts again from the latter.
template <class T>
struct AppliedChange {
    T _change = 0;
    T _changeInit = 0;
    void ResetChange() { _change = _changeInit; }
};

// Crit chance (a fraction) added at each skill level.
class CriticalChangeBaseOnSkillLevel : public AppliedChange<float> {
public:
    CriticalChangeBaseOnSkillLevel() = default;
    explicit CriticalChangeBaseOnSkillLevel(std::vector<float> chances) : critChances(std::move(chances)) {}

    std::vector<float> critChances;

    float GetChange(int level) const;
    void CalculateCriticalChange(BaseHeroData& unit, BaseHeroCacheData& skillStats, int level);
    void CalculateCriticalChange(IBattleHeroStats& unit, int level);
    // Adds round(change x 100), halves to even, to the unit's whole-point crit chance.
    static void ChangeCritical(IBattleHeroStats& unit, float change);
};

// Damage that grows with the hero's magic resistance.
class DamageChangeBaseOnTotalResistance : public AppliedChange<float> {
public:
    DamageChangeBaseOnTotalResistance() = default;
    explicit DamageChangeBaseOnTotalResistance(const std::vector<DataRow>& rows);

    std::vector<float> numberMagicResForBonusAtk;
    std::vector<float> atkBonusFromMagicRes;

    float GetChange(float resistance, int level) const;
    void CalculateDamageChange(const BaseHeroCacheData& currTotalStats, BaseHeroCacheData& skillStats, int level);
    void CalculateDamageChange(IBattleHeroStats& unit, int level);
    static void ApplySkillStat(BaseHeroCacheData& skillStats, float change);
    static void ChangeDamage(IBattleHeroStats& unit, float change);
};

// Crit chance (whole points) that grows with the hero's maximum ranged damage.
class CritChanceChangeBaseOnTotalMaxRangerAttack : public AppliedChange<int> {
public:
    CritChanceChangeBaseOnTotalMaxRangerAttack() = default;
    explicit CritChanceChangeBaseOnTotalMaxRangerAttack(const std::vector<DataRow>& rows);

    std::vector<float> numberAtkForChangeCritChance;
    std::vector<float> critChanceChangeFromAtk;

    int GetChange(float attack, int level) const;
    void CalculateCritChanceChange(const BaseHeroCacheData& currTotal, BaseHeroCacheData& skillStats, int level);
    void CalculateCritChanceChange(IBattleHeroStats& unit, int level);
};
