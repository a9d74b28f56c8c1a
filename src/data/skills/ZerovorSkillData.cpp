#include "data/skills/ZerovorSkillData.h"

void ZerovorSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitValues(rows, "base_damage", _baseDamage, false);
    InitValues(rows, "damage_type", _damageType);
    InitValues(rows, "bonus_damage_from_atk", _damageBonusFromAtk, true);
    InitValues(rows, "slow_percent", _slowPecent, true);
    InitValues(rows, "slow_time", _slowTime, false);
    InitValues(rows, "region", _region, false);
    InitValues(rows, "range", _range, false);
    InitValues(rows, "cooldown_reduce_each_killed_enemy", _coolDownReduceEachKilledEnemy, false);
}

std::string ZerovorSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _baseDamage, false);
    case 1: return Desc(level, _damageBonusFromAtk, true);
    case 2: return Desc(level, _slowPecent, true);
    case 3: return Desc(level, _slowTime, false);
    case 4: return Desc(level, _coolDownReduceEachKilledEnemy, false);
    default: return "";
    }
}

void ZerovorSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "attack_speed_bonus_per_attacks", _attackSpeedBonusPerAttacks, true);
    InitValues(rows, "life_steal_bonus_per_attacks", _lifeStealBonusPerAttacks, true);
    InitValues(rows, "attacks_to_rage", _attacksToRage, false);
    InitValues(rows, "evation_rate", _evationRate, true);
    InitValues(rows, "max_dragoon_soul", _maxDragoonSoul, false);
    InitValues(rows, "rage_exits_time", _rageExitsTime, false);
    InitValues(rows, "summon_range", _summonRange, false);
}

std::string ZerovorSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _attackSpeedBonusPerAttacks, true);
    case 1: return Desc(level, _lifeStealBonusPerAttacks, true);
    case 2: return Desc(level, _attacksToRage, false);
    case 3: return Desc(level, _evationRate, true);
    case 4: return Desc(level, _maxDragoonSoul, false);
    case 5: return Desc(level, _rageExitsTime, false);
    default: return "";
    }
}

void ZerovorSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "attack_bonus_per_near_hero", _attackBonusPerNearHero, true);
    InitValues(rows, "damage_base", _damageBase, false);
    InitValues(rows, "damage_bonus_by_target_hp_per_death_hero", _damageBonusByTargetHpPerDeathHero, true);
    InitValues(rows, "bonus_dragoon_soul_exits_time", _bonusDragoonSoulExitsTime, false);
}

std::string ZerovorSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _attackBonusPerNearHero, true);
    case 1: return Desc(level, _damageBase, false);
    case 2: return Desc(level, _damageBonusByTargetHpPerDeathHero, true);
    case 3: return Desc(level, _bonusDragoonSoulExitsTime, false);
    default: return "";
    }
}

void ZerovorSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "base_rate", _baseRate, true);
    InitValues(rows, "bonus_rate", _bonusRate, true);
    InitValues(rows, "attack_block", _attackBlock, false);
    InitValues(rows, "damage_base_on_attack", _damageBaseOnAttack, true);
    InitValues(rows, "damage_type", _damageType);
}

std::string ZerovorSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _baseRate, true);
    case 1: return Desc(level, _bonusRate, true);
    case 2: return Desc(level, _attackBlock, false);
    case 3: return Desc(level, _damageBaseOnAttack, true);
    default: return "";
    }
}
