#include "data/skills/DuvozevSkillData.h"

void DuvozevSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _cooldownStats = CooldownStats(rows);
    InitValues(rows, "attack_speed_bonus", _attackSpeedBonus, true);
    InitValues(rows, "attack_bonus", _attackBonus, true);
    InitValues(rows, "effect_time", _effectTimes, false);
    InitValues(rows, "movement_speed_bonus", _movementSpeedBonus, true);
    InitValues(rows, "passive_percent", _expiredReduces, true);
    InitValues(rows, "damage_bonus_base_on_target_hp", _damageBonusBaseOnTargetHps, true);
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
    InitValues(rows, "damage_base_on_attack", _damageBaseOnAttacks, true);
    InitValues(rows, "attack_percent_bonus_base_on_hp", _attackPercentBonusBaseOnHps, true);
    InitValues(rows, "hp_base_for_bonus_attack", _hpBaseForBonusAttacks, false);
    InitValues(rows, "region", _regions, false);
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
    InitValues(rows, "percent_of_hero_base", _percentOfHeroBases, true);
    InitValues(rows, "poison_ratio", _poisonRatios, true);
    InitValues(rows, "poison_damage_per_second", _poisonDamagePerSeconds, false);
    InitValues(rows, "poison_time", _poisonTimes, false);
    InitValues(rows, "max_Wolfcub", _maxWolfcubs, false);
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
    InitValues(rows, "region", _regions, false);
    InitValues(rows, "damage_base", _damageBases, false);
    InitValues(rows, "damage_bonus_base_on_hp", _damageBonusBaseOnHps, true);
    InitValues(rows, "stun_duration", _stunDurations, false);
    InitValues(rows, "crit_damage_percent_bonus", _critDamagePercentBonus, true);
    InitValues(rows, "life_steal_percent_bonus", _lifeStealPercentBonus, true);
    InitValues(rows, "duration", _durations, false);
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
