/*
 * Reads the level lists of Ruve's four skills from table columns and chooses which of them feed
 * the detail texts. Each GetDetails works on lists its own ParseData has filled. Where a list
 * appears in both, its flag matches, so adding or dropping a flag means editing both places.
 */
#include "data/skills/RuveSkillData.h"

void RuveSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"area_of_effect", &areaOfEffects}, {"duration", &durations},
        {"bonus_attack_percent", &bonusAtkPercents, true}, {"bonus_life_steal_percent", &bonusLifeStealPercents, true},
        {"range", &ranges}});
}

std::string RuveSkillData0::GetDetails(int type, int level) const {
    // Area and range are loaded but not offered as details.
    return Details(type, level, {{&durations, false}, {&bonusAtkPercents, true},
        {&bonusLifeStealPercents, true}});
}

void RuveSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"area_of_effect", &areaOfEffects}, {"hp_heal_amount", &hpHealAmounts},
        {"bonus_hp_heal_amount_percent", &bonusHpHealAmountPercents, true},
        {"health_percent_condition", &healthPercentConditions, true}});
}

std::string RuveSkillData1::GetDetails(int type, int level) const {
    // The health condition is read as a flagged column but does not appear here, so the text does
    // not say below or above what health the skill applies.
    return Details(type, level, {{&hpHealAmounts, false}, {&bonusHpHealAmountPercents, true}});
}

void RuveSkillData2::ParseData(const std::vector<DataRow>& rows) {
    // The two crit columns differ: the chance is flagged, the damage is not, and GetDetails
    // repeats that difference.
    ReadColumns(rows, {{"area_of_effect", &areaOfEffects}, {"bonus_crit_chance", &bonusCritChances, true},
        {"bonus_crit_damage", &bonusCritDamages}});
}

std::string RuveSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&bonusCritChances, true}, {&bonusCritDamages, false}});
}

void RuveSkillData3::ParseData(const std::vector<DataRow>& rows) {
    // The slow has a base part and a bonus part; "number_hp_for_slow_percent_bonus" is the
    // unflagged health amount that goes with the bonus.
    ReadColumns(rows, {{"damage_type", &damageTypes}, {"damage", &damages}, {"area_of_effect", &areaOfEffects},
        {"slow_percent", &slowPercents, true}, {"number_hp_for_slow_percent_bonus", &numberHpForSlowPercentBonuses},
        {"slow_percent_bonus", &slowPercentBonuses, true}, {"duration", &durations},
        {"enhance_duration", &enhanceDurations}, {"cooldown_reduction_per_hit", &cooldownReductionPerHits}});
}

std::string RuveSkillData3::GetDetails(int type, int level) const {
    // The slow bonus is listed before its health amount, the reverse of the reading order; damage
    // type and area are left out.
    return Details(type, level, {{&damages, false}, {&slowPercents, true}, {&slowPercentBonuses, true},
        {&numberHpForSlowPercentBonuses, false}, {&durations, false}, {&enhanceDurations, false},
        {&cooldownReductionPerHits, false}});
}
