#include "data/skills/ElowynSkillData.h"

void ElowynSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitValues(rows, "stack", stacks, false);
    InitValues(rows, "damage_per_shadow", damage_per_shadows, false);
    InitValues(rows, "damage_shadown_type", damage_shadow_types, false);
    InitValues(rows, "hp_percent_per_shadow", hp_percent_per_shadows, true);
    InitValues(rows, "shadow_time", shadow_times, false);
    InitValues(rows, "damage_reduce_percent", damage_reduce_percents, true);
    InitValues(rows, "hp_increase_by_skill", hp_increase_by_skills, false);
    InitValues(rows, "range", ranges, false);
}

std::string ElowynSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, damage_per_shadows, false);
    case 1: return Desc(level, hp_percent_per_shadows, true);
    case 2: return Desc(level, shadow_times, false);
    case 3: return Desc(level, damage_reduce_percents, true);
    case 4: return Desc(level, hp_increase_by_skills, false);
    default: return "";
    }
}

void ElowynSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "stack", stacks, false);
    InitValues(rows, "damage", damages, false);
    InitValues(rows, "time_mark", time_marks, false);
    InitValues(rows, "poison_per_time", poison_per_times, false);
    InitValues(rows, "damage_bonus_target_percent", damage_bonus_target_percents, true);
    InitValues(rows, "region", regions, false);
    InitValues(rows, "damage_type", damage_types, false);
    InitValues(rows, "bonus_hp_percent", bonus_hp_percents, true);
}

std::string ElowynSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, stacks, false);
    case 1: return Desc(level, damages, false);
    case 2: return Desc(level, time_marks, false);
    case 3: return Desc(level, damage_bonus_target_percents, true);
    case 4: return Desc(level, bonus_hp_percents, true);
    default: return "";
    }
}

void ElowynSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "rate", _rate, true);
    InitValues(rows, "damage_base_on_attack", _damageBaseOnAttack, true);
    InitValues(rows, "damage_type", _damageType);
    InitValues(rows, "crit_rate", _critRate, true);
}

std::string ElowynSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _rate, true);
    case 1: return Desc(level, _damageBaseOnAttack, true);
    default: return "";
    }
}

void ElowynSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "crit_chance_bonus", _critChanceBonus, true);
    InitValues(rows, "attack_speed_bonus", _attackSpeedBonus, true);
    InitValues(rows, "stack", _stack, false);
}

std::string ElowynSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _critChanceBonus, true);
    case 1: return Desc(level, _attackSpeedBonus, true);
    case 2: return Desc(level, _stack, false);
    default: return "";
    }
}
