#include "data/skills/DuvozevSkillData.h"

void DuvozevSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"attack_speed_bonus", &_attackSpeedBonus, true}, {"attack_bonus", &_attackBonus, true},
        {"effect_time", &_effectTimes}, {"movement_speed_bonus", &_movementSpeedBonus, true},
        {"passive_percent", &_expiredReduces, true},
        {"damage_bonus_base_on_target_hp", &_damageBonusBaseOnTargetHps, true}});
}

std::string DuvozevSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _attackBonus, true);
    case 1: return Desc(level, _attackSpeedBonus, true);
    case 2: return Desc(level, _effectTimes, false);
    case 3: return Desc(level, _movementSpeedBonus, true);
    case 4: return Desc(level, _damageBonusBaseOnTargetHps, true);
    case 5: return Desc(level, _expiredReduces, true);
    default: return "";
    }
}

void DuvozevSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"damage_base_on_attack", &_damageBaseOnAttacks, true},
        {"attack_percent_bonus_base_on_hp", &_attackPercentBonusBaseOnHps, true},
        {"hp_base_for_bonus_attack", &_hpBaseForBonusAttacks}, {"region", &_regions}});
}

std::string DuvozevSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _damageBaseOnAttacks, true);
    case 1: return Desc(level, _attackPercentBonusBaseOnHps, true);
    case 2: return Desc(level, _hpBaseForBonusAttacks, false);
    default: return "";
    }
}

void DuvozevSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"percent_of_hero_base", &_percentOfHeroBases, true}, {"poison_ratio", &_poisonRatios, true},
        {"poison_damage_per_second", &_poisonDamagePerSeconds}, {"poison_time", &_poisonTimes},
        {"max_Wolfcub", &_maxWolfcubs}});
}

std::string DuvozevSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _maxWolfcubs, false);
    case 1: return Desc(level, _percentOfHeroBases, true);
    case 2: return Desc(level, _poisonRatios, true);
    default: return "";
    }
}

void DuvozevSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"region", &_regions}, {"damage_base", &_damageBases},
        {"damage_bonus_base_on_hp", &_damageBonusBaseOnHps, true}, {"stun_duration", &_stunDurations},
        {"crit_damage_percent_bonus", &_critDamagePercentBonus, true},
        {"life_steal_percent_bonus", &_lifeStealPercentBonus, true}, {"duration", &_durations}});
}

std::string DuvozevSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _damageBases, false);
    case 1: return Desc(level, _damageBonusBaseOnHps, true);
    case 2: return Desc(level, _stunDurations, false);
    case 3: return Desc(level, _critDamagePercentBonus, true);
    case 4: return Desc(level, _lifeStealPercentBonus, true);
    case 5: return Desc(level, _durations, false);
    default: return "";
    }
}
