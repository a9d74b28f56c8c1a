#include "data/skills/ZerovorSkillData.h"

void ZerovorSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"base_damage", &_baseDamage}, {"damage_type", &_damageType},
        {"bonus_damage_from_atk", &_damageBonusFromAtk, true}, {"slow_percent", &_slowPecent, true},
        {"slow_time", &_slowTime}, {"region", &_region}, {"range", &_range},
        {"cooldown_reduce_each_killed_enemy", &_coolDownReduceEachKilledEnemy}});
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
    InitColumns(rows, {{"attack_speed_bonus_per_attacks", &_attackSpeedBonusPerAttacks, true},
        {"life_steal_bonus_per_attacks", &_lifeStealBonusPerAttacks, true}, {"attacks_to_rage", &_attacksToRage},
        {"evation_rate", &_evationRate, true}, {"max_dragoon_soul", &_maxDragoonSoul},
        {"rage_exits_time", &_rageExitsTime}, {"summon_range", &_summonRange}});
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
    InitColumns(rows, {{"attack_bonus_per_near_hero", &_attackBonusPerNearHero, true}, {"damage_base", &_damageBase},
        {"damage_bonus_by_target_hp_per_death_hero", &_damageBonusByTargetHpPerDeathHero, true},
        {"bonus_dragoon_soul_exits_time", &_bonusDragoonSoulExitsTime}});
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
    InitColumns(rows, {{"base_rate", &_baseRate, true}, {"bonus_rate", &_bonusRate, true},
        {"attack_block", &_attackBlock}, {"damage_base_on_attack", &_damageBaseOnAttack, true},
        {"damage_type", &_damageType}});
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
