/*
 * Loads the level lists of Duvozev's four skills and picks the ones shown in their detail texts.
 * Skills 0, 1 and 3 leave the whole reading to ReadColumns, while skill 2 builds its cooldowns
 * itself and then calls InitColumns. GetDetails uses the lists that ParseData filled, and a list
 * named in both has the same flag in both.
 */
#include "data/skills/DuvozevSkillData.h"

void DuvozevSkillData0::ParseData(const std::vector<DataRow>& rows) {
    // The "passive_percent" column lands in _expiredReduces; the member does not share the
    // column's name.
    ReadColumns(rows, {{"attack_speed_bonus", &_attackSpeedBonus, true}, {"attack_bonus", &_attackBonus, true},
        {"effect_time", &_effectTimes}, {"movement_speed_bonus", &_movementSpeedBonus, true},
        {"passive_percent", &_expiredReduces, true},
        {"damage_bonus_base_on_target_hp", &_damageBonusBaseOnTargetHps, true}});
}

std::string DuvozevSkillData0::GetDetails(int type, int level) const {
    // The order here is not the column order: attack comes before attack speed, and the expired
    // share moves to the end.
    return Details(type, level, {{&_attackBonus, true}, {&_attackSpeedBonus, true}, {&_effectTimes, false},
        {&_movementSpeedBonus, true}, {&_damageBonusBaseOnTargetHps, true}, {&_expiredReduces, true}});
}

void DuvozevSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"damage_base_on_attack", &_damageBaseOnAttacks, true},
        {"attack_percent_bonus_base_on_hp", &_attackPercentBonusBaseOnHps, true},
        {"hp_base_for_bonus_attack", &_hpBaseForBonusAttacks}, {"region", &_regions}});
}

std::string DuvozevSkillData1::GetDetails(int type, int level) const {
    // The region is read but not offered as a detail.
    return Details(type, level, {{&_damageBaseOnAttacks, true}, {&_attackPercentBonusBaseOnHps, true},
        {&_hpBaseForBonusAttacks, false}});
}

void DuvozevSkillData2::ParseData(const std::vector<DataRow>& rows) {
    // With no rows the record keeps its current cooldowns and lists; the check stands before
    // CooldownStats is built from the rows.
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    // The key "max_Wolfcub" has a capital W, unlike the other column names.
    InitColumns(rows, {{"percent_of_hero_base", &_percentOfHeroBases, true}, {"poison_ratio", &_poisonRatios, true},
        {"poison_damage_per_second", &_poisonDamagePerSeconds}, {"poison_time", &_poisonTimes},
        {"max_Wolfcub", &_maxWolfcubs}});
}

std::string DuvozevSkillData2::GetDetails(int type, int level) const {
    // The poison share is shown, but the poison's damage per second and its time are not.
    return Details(type, level, {{&_maxWolfcubs, false}, {&_percentOfHeroBases, true}, {&_poisonRatios, true}});
}

void DuvozevSkillData3::ParseData(const std::vector<DataRow>& rows) {
    // Two length columns are kept apart: "stun_duration" fills _stunDurations and "duration" fills
    // _durations.
    ReadColumns(rows, {{"region", &_regions}, {"damage_base", &_damageBases},
        {"damage_bonus_base_on_hp", &_damageBonusBaseOnHps, true}, {"stun_duration", &_stunDurations},
        {"crit_damage_percent_bonus", &_critDamagePercentBonus, true},
        {"life_steal_percent_bonus", &_lifeStealPercentBonus, true}, {"duration", &_durations}});
}

std::string DuvozevSkillData3::GetDetails(int type, int level) const {
    return Details(type, level, {{&_damageBases, false}, {&_damageBonusBaseOnHps, true},
        {&_stunDurations, false}, {&_critDamagePercentBonus, true}, {&_lifeStealPercentBonus, true},
        {&_durations, false}});
}
