/*
 * Connects the table columns of Elowyn's four skills with their level lists, and selects the lists
 * that describe each skill to the player. ParseData fills what GetDetails later reads. The flag
 * beside a list is the same in both methods, so a change to one has to be carried into the other.
 */
#include "data/skills/ElowynSkillData.h"

void ElowynSkillData0::ParseData(const std::vector<DataRow>& rows) {
    // The key "damage_shadown_type" has an extra "n" that the member damage_shadow_types lacks, so
    // a text search for one misses the other.
    ReadColumns(rows, {{"stack", &stacks}, {"damage_per_shadow", &damage_per_shadows},
        {"damage_shadown_type", &damage_shadow_types}, {"hp_percent_per_shadow", &hp_percent_per_shadows, true},
        {"shadow_time", &shadow_times}, {"damage_reduce_percent", &damage_reduce_percents, true},
        {"hp_increase_by_skill", &hp_increase_by_skills}, {"range", &ranges}});
}

std::string ElowynSkillData0::GetDetails(int type, int level) const {
    // The stack, range and damage type are loaded but not listed as details.
    return Details(type, level, {{&damage_per_shadows, false}, {&hp_percent_per_shadows, true},
        {&shadow_times, false}, {&damage_reduce_percents, true}, {&hp_increase_by_skills, false}});
}

void ElowynSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"stack", &stacks}, {"damage", &damages}, {"time_mark", &time_marks},
        {"poison_per_time", &poison_per_times}, {"damage_bonus_target_percent", &damage_bonus_target_percents, true},
        {"region", &regions}, {"damage_type", &damage_types}, {"bonus_hp_percent", &bonus_hp_percents, true}});
}

std::string ElowynSkillData1::GetDetails(int type, int level) const {
    // Unlike skill 0, the stack is part of the details here; poison_per_times, region and damage
    // type stay out.
    return Details(type, level, {{&stacks, false}, {&damages, false}, {&time_marks, false},
        {&damage_bonus_target_percents, true}, {&bonus_hp_percents, true}});
}

void ElowynSkillData2::ParseData(const std::vector<DataRow>& rows) {
    // "crit_rate" is loaded as a flagged column although GetDetails does not list it.
    ReadColumns(rows, {{"rate", &_rate, true}, {"damage_base_on_attack", &_damageBaseOnAttack, true},
        {"damage_type", &_damageType}, {"crit_rate", &_critRate, true}});
}

std::string ElowynSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&_rate, true}, {&_damageBaseOnAttack, true}});
}

void ElowynSkillData3::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"crit_chance_bonus", &_critChanceBonus, true},
        {"attack_speed_bonus", &_attackSpeedBonus, true}, {"stack", &_stack}});
}

std::string ElowynSkillData3::GetDetails(int type, int level) const {
    // This skill shows each column it reads, in the order it reads them.
    return Details(type, level, {{&_critChanceBonus, true}, {&_attackSpeedBonus, true}, {&_stack, false}});
}
