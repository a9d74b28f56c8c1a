/*
 * Maps table columns to the level lists of Dorov's skills 0, 1 and 3 and names the lists that
 * their detail texts draw on. ReadColumns fills the lists and Details reads them, so ParseData has
 * to run before GetDetails. A list named in both calls carries the same flag in both; keep the two
 * in step when changing either.
 */
#include "data/skills/DorovSkillData.h"

void DorovSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"region", &_regions}, {"time_stack", &_timeStacks}, {"stack", &_stacks},
        {"damage_type", &_damageTypes}, {"base_damage", &_baseDamages}, {"base_on_attack", &_baseOnAttacks, true}});
}

std::string DorovSkillData0::GetDetails(int type, int level) const {
    // Region, stack and damage type columns are read above but are not offered as details.
    return Details(type, level, {{&_baseDamages, false}, {&_baseOnAttacks, true}});
}

void DorovSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"region", &_regions}, {"damage_type", &_damageTypes}, {"base_damage", &_baseDamages},
        {"base_on_resistance", &_baseOnResistance, true}, {"atk_bonus_by_kill", &_attackBonusByKill},
        {"atk_bonus_stack", &_attackBonusStack}});
}

std::string DorovSkillData1::GetDetails(int type, int level) const {
    // The kill bonus and its stack column are unflagged in both calls; only the resistance part is
    // flagged.
    return Details(type, level, {{&_baseDamages, false}, {&_baseOnResistance, true},
        {&_attackBonusByKill, false}, {&_attackBonusStack, false}});
}

void DorovSkillData3::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"value", &_values}, {"time", &_times}, {"ratio", &_ratios, true},
        {"base_probability", &_baseProbabilities, true},
        {"bonus_probability_base_on_resistance", &_bonusProbabilityBaseOnResistances, true},
        {"number_resistance_bonus_probability", &_numberResistanceBonusProbabilities},
        {"ignite_time", &_igniteTimes}, {"ignite_damage_per_second", &_igniteDamagePerSecond, true}});
}

std::string DorovSkillData3::GetDetails(int type, int level) const {
    // _values and _igniteDamagePerSecond are loaded but left out here, so the text can give the
    // ignite time but not its damage.
    return Details(type, level, {{&_times, false}, {&_ratios, true}, {&_baseProbabilities, true},
        {&_bonusProbabilityBaseOnResistances, true}, {&_numberResistanceBonusProbabilities, false},
        {&_igniteTimes, false}});
}
