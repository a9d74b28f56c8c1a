/*
 * Computes skill bonuses to attack speed, crit chance and damage, and applies them to a stat layer
 * or to a unit in battle. The two paths share _change, the amount last applied: the layer overload
 * records it, and the battle overload takes it off the unit before adding the newly computed one,
 * so repeated calls replace the bonus instead of stacking it. A helper therefore belongs to one
 * hero and must keep its state between calls. Levels count from 1, and a level below 1 returns
 * early, leaving both the stats and _change as they were.
 */
#include "data/skills/SkillStatChanges.h"

#include <cmath>

#include "data/heroes/HeroData.h"

namespace {
// Entry level - 1 of a list, or nothing when the level is outside it.
const float* Entry(const std::vector<float>& list, int level) {
    if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
    return &list[level - 1];
}
} // namespace

std::vector<float> SkillPropertyReader::ReadProperties(const std::vector<DataRow>& rows, const std::string& key) {
    return ISkillData::ParseFloatFiled(rows, key, false);
}

AttackSpeedChangeBaseOnSkillLevel::AttackSpeedChangeBaseOnSkillLevel(const std::vector<DataRow>& rows)
    : attackSpeeds(ReadProperties(rows, ATTACK_SPEED_KEY)) {}

float AttackSpeedChangeBaseOnSkillLevel::GetChange(int level) const {
    const float* v = Entry(attackSpeeds, level);
    return v ? *v : 0;
}

// Adds on top of what the layer already holds. Storing the amount in _change lets the battle
// overload take it off a unit whose attack speed already includes the layer's bonus.
void AttackSpeedChangeBaseOnSkillLevel::CalculateAttackSpeedChange(BaseHeroData&, BaseHeroCacheData& skillStats,
                                                                   int level) {
    if (level <= 0) return;
    _change = GetChange(level);
    skillStats.AttackSpeed(skillStats.AttackSpeed() + _change);
}

// With 0.1 at level 1 and 0.15 at level 2, a unit at 1.1 goes back to 1.0 and then up to 1.15 on
// reaching level 2.
void AttackSpeedChangeBaseOnSkillLevel::CalculateAttackSpeedChange(IBattleHeroStats& unit, int level) {
    if (level <= 0) return;
    ChangeAttackSpeed(unit, -_change);
    _change = GetChange(level);
    ChangeAttackSpeed(unit, _change);
}

AttackSpeedChangeBaseOnRangedDamage::AttackSpeedChangeBaseOnRangedDamage(const std::vector<DataRow>& rows)
    : numberAttackForBonusAttackSpeed(ReadProperties(rows, NUMBER_ATTACK_FOR_BONUS_ATTACK_SPEED_KEY)),
      attackSpeedBonusPercentFromAttackRanger(ReadProperties(rows, ATTACKSPEED_BONUS_PERCENT_FROM_ATTACK_RANGER_KEY)) {}

// Only full steps count: a step of 50, a bonus of 0.02 and 130 damage give trunc(2.6) = 2 steps,
// so 0.04. Both lists need an entry at the level, and the zero check keeps the division defined.
float AttackSpeedChangeBaseOnRangedDamage::GetChange(float rangedDamage, int level) const {
    const float* step = Entry(numberAttackForBonusAttackSpeed, level);
    const float* bonus = Entry(attackSpeedBonusPercentFromAttackRanger, level);
    if (!step || !bonus || *step == 0) return 0;
    return *bonus * std::trunc(rangedDamage / *step);
}

void AttackSpeedChangeBaseOnRangedDamage::CalculateAttackSpeedChange(BaseHeroData& unit, BaseHeroCacheData& skillStats,
                                                                     int level) {
    if (level <= 0) return;
    // The bonus depends on the hero's total ranged damage, not on the layer being filled; without
    // totals it is worked out from 0 damage.
    auto total = unit.CalculateTotalStats(true);
    _change = GetChange(total ? total->MaxRangedDamage() : 0, level);
    skillStats.AttackSpeed(skillStats.AttackSpeed() + _change);
}

void AttackSpeedChangeBaseOnRangedDamage::CalculateAttackSpeedChange(IBattleHeroStats& unit, int level) {
    if (level <= 0) return;
    unit.AttackSpeedStat() -= _change;
    // Reads the unit's ranged damage at the time of the call, so the bonus follows damage changes
    // only when this runs again.
    _change = GetChange(unit.MaxRangedDamageStat(), level);
    unit.AttackSpeedStat() += _change;
}

float CriticalChangeBaseOnSkillLevel::GetChange(int level) const {
    const float* v = Entry(critChances, level);
    return v ? *v : 0;
}

void CriticalChangeBaseOnSkillLevel::CalculateCriticalChange(BaseHeroData& unit, BaseHeroCacheData& skillStats,
                                                             int level) {
    if (level < 1) return;
    unit.CalculateTotalStats(true);
    _changeInit = GetChange(level);
    skillStats.CritChance(skillStats.CritChance() + _changeInit);
    // Battle starts from the layer's amount, so the first battle call removes exactly what the
    // layer added.
    _change = _changeInit;
}

void CriticalChangeBaseOnSkillLevel::CalculateCriticalChange(IBattleHeroStats& unit, int level) {
    if (level <= 0) return;
    ChangeCritical(unit, -_change);
    _change = GetChange(level);
    ChangeCritical(unit, _change);
}

// Converts a fraction to whole points: 0.125 becomes 12.5 and rounds to 12. Rounding treats both
// signs alike, so -0.125 takes off the same 12 points, and removing a change cancels adding it. A
// bare cast would lose a point whenever the product falls just below a whole number.
void CriticalChangeBaseOnSkillLevel::ChangeCritical(IBattleHeroStats& unit, float change) {
    float points = change * 100.0f;
    unit.CritChanceStat() += static_cast<int>(std::nearbyint(points));
}

DamageChangeBaseOnTotalResistance::DamageChangeBaseOnTotalResistance(const std::vector<DataRow>& rows) {
    ISkillData::InitValues(rows, "number_magic_res_for_bonus_atk", numberMagicResForBonusAtk, false);
    ISkillData::InitValues(rows, "atk_bonus_from_magic_res", atkBonusFromMagicRes, false);
}

// Grows smoothly, without cutting to full steps: 30 resistance with a step of 20 and a bonus of 5
// gives 7.5.
float DamageChangeBaseOnTotalResistance::GetChange(float resistance, int level) const {
    const float* step = Entry(numberMagicResForBonusAtk, level);
    const float* bonus = Entry(atkBonusFromMagicRes, level);
    if (!step || !bonus || *step == 0) return 0;
    return resistance / *step * *bonus;
}

void DamageChangeBaseOnTotalResistance::CalculateDamageChange(const BaseHeroCacheData& currTotalStats,
                                                              BaseHeroCacheData& skillStats, int level) {
    if (level < 1) return;
    ApplySkillStat(skillStats, -_changeInit);
    _change = _changeInit = GetChange(currTotalStats.Resistance(), level);
    ApplySkillStat(skillStats, _change);
}

// With a step of 20 and a bonus of 5, resistance rising from 40 to 60 lifts the bonus from 10 to
// 15, so a damage of 110 drops to 100 and ends at 115.
void DamageChangeBaseOnTotalResistance::CalculateDamageChange(IBattleHeroStats& unit, int level) {
    if (level < 1) return;
    float resistance = unit.ResistanceStat();
    ChangeDamage(unit, -_change);
    _change = GetChange(resistance, level);
    ChangeDamage(unit, _change);
}

void DamageChangeBaseOnTotalResistance::ApplySkillStat(BaseHeroCacheData& s, float change) {
    s.MinDamage(s.MinDamage() + change);
    s.MaxDamage(s.MaxDamage() + change);
    s.MaxRangedDamage(s.MaxRangedDamage() + change);
    s.MinRangedDamage(s.MinRangedDamage() + change);
}

// Minimum and maximum, melee and ranged, move by the same amount, so the spread between minimum
// and maximum stays the same.
void DamageChangeBaseOnTotalResistance::ChangeDamage(IBattleHeroStats& unit, float change) {
    unit.MinDamageStat() += change;
    unit.MaxDamageStat() += change;
    unit.MinRangedDamageStat() += change;
    unit.MaxRangedDamageStat() += change;
}

CritChanceChangeBaseOnTotalMaxRangerAttack::CritChanceChangeBaseOnTotalMaxRangerAttack(const std::vector<DataRow>& rows) {
    ISkillData::InitValues(rows, "number_atk_for_bonus_crit_chance", numberAtkForChangeCritChance, false);
    ISkillData::InitValues(rows, "crit_chance_bonus_from_atk", critChanceChangeFromAtk, false);
    // The column holds percent points; a cell of 2 becomes 0.02, and GetChange multiplies by 100
    // again to return points.
    for (float& v : critChanceChangeFromAtk) v /= 100.0f;
}

// Rounds once, at the end, so partial steps count: 250 attack with a step of 100 and a bonus of
// 0.02 gives 2.5 x 0.02 x 100 = 5 points.
int CritChanceChangeBaseOnTotalMaxRangerAttack::GetChange(float attack, int level) const {
    const float* step = Entry(numberAtkForChangeCritChance, level);
    const float* bonus = Entry(critChanceChangeFromAtk, level);
    if (!step || !bonus || *step == 0) return 0;
    float points = attack / *step * *bonus * 100.0f;
    return static_cast<int>(std::nearbyint(points));
}

void CritChanceChangeBaseOnTotalMaxRangerAttack::CalculateCritChanceChange(const BaseHeroCacheData& currTotal,
                                                                           BaseHeroCacheData& skillStats, int level) {
    if (level < 1) return;
    _changeInit = GetChange(currTotal.MaxRangedDamage(), level);
    // The layer keeps crit chance as a fraction, so 5 points are added as 0.05.
    skillStats.CritChance(skillStats.CritChance() + static_cast<float>(_changeInit) / 100.0f);
    _change = _changeInit;
}

// Works in whole points throughout, so taking off the old change is exact and no rounding error
// builds up over repeated calls.
void CritChanceChangeBaseOnTotalMaxRangerAttack::CalculateCritChanceChange(IBattleHeroStats& unit, int level) {
    if (level < 1) return;
    unit.CritChanceStat() -= _change;
    _change = GetChange(unit.MaxRangedDamageStat(), level);
    unit.CritChanceStat() += _change;
}
