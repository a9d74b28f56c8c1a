/*
 * Turns table rows into per-level lists for Vuravodo's four skills and describes those lists as
 * text. Skills 0, 2 and 3 tie column names to lists; skill 1 instead builds two stat changers from
 * the rows. ParseData has to run first, since GetDetails and CalculateStatsChange read what it
 * stored. In skill 1 the damage change comes before the crit change, in both overloads.
 */
#include "data/skills/VuravodoSkillData.h"

#include "data/heroes/HeroData.h"

void VuravodoSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"delay", &delays}, {"damage", &damages}, {"damage_type", &damageTypes},
        {"damage_bonus_percent_from_magic_res", &damageBonusPercentFromMagicRes, true}, {"region", &regions},
        {"slow_amount", &slowAmounts, true}, {"slow_duration", &slowDurations},
        {"cooldown_reduction_per_hit", &cooldownReductionPerHits}, {"range", &ranges}});
}

// Delay, damage type, region and range are loaded above but not listed here. The flags match those
// given to ReadColumns, so the two places change together.
std::string VuravodoSkillData0::GetDetails(int type, int level) const {
    return Details(type, level, {{&damages, false}, {&damageBonusPercentFromMagicRes, true},
        {&slowAmounts, true}, {&slowDurations, false}, {&cooldownReductionPerHits, false}});
}

void VuravodoSkillData1::ParseData(const std::vector<DataRow>& rows) {
    // With no rows both changers stay as they were; otherwise both are replaced from the same
    // rows.
    if (rows.empty()) return;
    _damageChanger = DamageChangeBaseOnTotalResistance(rows);
    _critChanceChanger = CritChanceChangeBaseOnTotalMaxRangerAttack(rows);
}

std::string VuravodoSkillData1::GetDetails(int type, int level) const {
    return Details(type, level, {{&_damageChanger.numberMagicResForBonusAtk, false},
        {&_damageChanger.atkBonusFromMagicRes, false},
        {&_critChanceChanger.numberAtkForChangeCritChance, false},
        {&_critChanceChanger.critChanceChangeFromAtk, true}});
}

std::shared_ptr<BaseHeroCacheData> VuravodoSkillData1::CalculateStatsChange(BaseHeroData& hero, int level) {
    auto s = std::make_shared<BaseHeroCacheData>();
    auto current = hero.CalculateTotalStats();
    auto t = current->Clone();
    _damageChanger.CalculateDamageChange(*t, *s, level);
    // Merges the damage change in s into the stats, so the crit step reads an attack that already
    // counts it. Swapping the two steps would leave that bonus out of the crit chance.
    auto t2 = BaseHeroData::AddSkillCache(t, s);
    _critChanceChanger.CalculateCritChanceChange(*t2, *s, level);
    return s;
}

void VuravodoSkillData1::CalculateStatsChange(IBattleHeroStats& hero, int level) {
    // Both changers work on the same battle hero, damage first, as in the overload above.
    _damageChanger.CalculateDamageChange(hero, level);
    _critChanceChanger.CalculateCritChanceChange(hero, level);
}

void VuravodoSkillData2::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"min_hp", &minHp}, {"immortal_duration", &immortalDuration},
        {"damage_bonus_percent", &damageBonusPercent, true}});
}

std::string VuravodoSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&minHp, false}, {&immortalDuration, false}, {&damageBonusPercent, true}});
}

void VuravodoSkillData3::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"damage_bonus_chance", &damageBonusChance, true},
        {"number_atk_for_damage_bonus", &numberAtkForDamageBonus},
        {"number_atk_for_damage_bonus_chance", &numberAtkForDamageBonusChance, true},
        {"number_target_hp_percent_for_damage_bonus", &numberTargetHpPercentForDamageBonus, true},
        {"damage_type", &damageTypes}, {"region", &regions}});
}

std::string VuravodoSkillData3::GetDetails(int type, int level) const {
    // The order differs from the columns: the chance per attack step stands before the attack step
    // itself.
    return Details(type, level, {{&damageBonusChance, true}, {&numberAtkForDamageBonusChance, true},
        {&numberAtkForDamageBonus, false}, {&numberTargetHpPercentForDamageBonus, true}});
}
