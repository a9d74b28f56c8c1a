#include "data/skills/ElowynSkillData.h"

void ElowynSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"stack", &stacks}, {"damage_per_shadow", &damage_per_shadows},
        {"damage_shadown_type", &damage_shadow_types}, {"hp_percent_per_shadow", &hp_percent_per_shadows, true},
        {"shadow_time", &shadow_times}, {"damage_reduce_percent", &damage_reduce_percents, true},
        {"hp_increase_by_skill", &hp_increase_by_skills}, {"range", &ranges}});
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
    InitColumns(rows, {{"stack", &stacks}, {"damage", &damages}, {"time_mark", &time_marks},
        {"poison_per_time", &poison_per_times}, {"damage_bonus_target_percent", &damage_bonus_target_percents, true},
        {"region", &regions}, {"damage_type", &damage_types}, {"bonus_hp_percent", &bonus_hp_percents, true}});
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
    InitColumns(rows, {{"rate", &_rate, true}, {"damage_base_on_attack", &_damageBaseOnAttack, true},
        {"damage_type", &_damageType}, {"crit_rate", &_critRate, true}});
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
    InitColumns(rows, {{"crit_chance_bonus", &_critChanceBonus, true},
        {"attack_speed_bonus", &_attackSpeedBonus, true}, {"stack", &_stack}});
}

std::string ElowynSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _critChanceBonus, true);
    case 1: return Desc(level, _attackSpeedBonus, true);
    case 2: return Desc(level, _stack, false);
    default: return "";
    }
}
