#include "data/skills/DorovSkillData.h"

void DorovSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _cooldownStats = CooldownStats(rows);
    InitValues(rows, "region", _regions, false);
    InitValues(rows, "time_stack", _timeStacks, false);
    InitValues(rows, "stack", _stacks, false);
    InitValues(rows, "damage_type", _damageTypes, false);
    InitValues(rows, "base_damage", _baseDamages, false);
    InitValues(rows, "base_on_attack", _baseOnAttacks, true);
}

std::string DorovSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _baseDamages, false);
    case 1: return Desc(level, _baseOnAttacks, true);
    default: return "";
    }
}

void DorovSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _cooldownStats = CooldownStats(rows);
    InitValues(rows, "region", _regions, false);
    InitValues(rows, "damage_type", _damageTypes, false);
    InitValues(rows, "base_damage", _baseDamages, false);
    InitValues(rows, "base_on_resistance", _baseOnResistance, true);
    InitValues(rows, "atk_bonus_by_kill", _attackBonusByKill, false);
    InitValues(rows, "atk_bonus_stack", _attackBonusStack, false);
}

std::string DorovSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _baseDamages, false);
    case 1: return Desc(level, _baseOnResistance, true);
    case 2: return Desc(level, _attackBonusByKill, false);
    case 3: return Desc(level, _attackBonusStack, false);
    default: return "";
    }
}

void DorovSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    values = Take("value");
    regions = Take("region");
    damage_types = Take("damage_type");
    times = Take("time");
    time_per_times = Take("time_per_time");
}

void DorovSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "value", _values, false);
    InitValues(rows, "time", _times, false);
    InitValues(rows, "ratio", _ratios, true);
    InitValues(rows, "base_probability", _baseProbabilities, true);
    InitValues(rows, "bonus_probability_base_on_resistance", _bonusProbabilityBaseOnResistances, true);
    InitValues(rows, "number_resistance_bonus_probability", _numberResistanceBonusProbabilities, false);
    InitValues(rows, "ignite_time", _igniteTimes, false);
    InitValues(rows, "ignite_damage_per_second", _igniteDamagePerSecond, true);
}

std::string DorovSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _times, false);
    case 1: return Desc(level, _ratios, true);
    case 2: return Desc(level, _baseProbabilities, true);
    case 3: return Desc(level, _bonusProbabilityBaseOnResistances, true);
    case 4: return Desc(level, _numberResistanceBonusProbabilities, false);
    case 5: return Desc(level, _igniteTimes, false);
    default: return "";
    }
}
