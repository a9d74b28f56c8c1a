/*
 * Maps the table columns of Zerovor's four skills to per-level lists and describes those lists as
 * text. In each skill ParseData ties column names to lists, and GetDetails names the lists to
 * show, with a flag for each. The flags agree between the two throughout, so they have to be
 * changed together. GetDetails reads what ParseData stored and thus comes after it.
 */
#include "data/skills/ZerovorSkillData.h"

void ZerovorSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"base_damage", &_baseDamage}, {"damage_type", &_damageType},
        {"bonus_damage_from_atk", &_damageBonusFromAtk, true}, {"slow_percent", &_slowPecent, true},
        {"slow_time", &_slowTime}, {"region", &_region}, {"range", &_range},
        {"cooldown_reduce_each_killed_enemy", &_coolDownReduceEachKilledEnemy}});
}

// Damage type, region and range are loaded but have no entry here.
std::string ZerovorSkillData0::GetDetails(int type, int level) const {
    return Details(type, level, {{&_baseDamage, false}, {&_damageBonusFromAtk, true}, {&_slowPecent, true},
        {&_slowTime, false}, {&_coolDownReduceEachKilledEnemy, false}});
}

void ZerovorSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"attack_speed_bonus_per_attacks", &_attackSpeedBonusPerAttacks, true},
        {"life_steal_bonus_per_attacks", &_lifeStealBonusPerAttacks, true}, {"attacks_to_rage", &_attacksToRage},
        {"evation_rate", &_evationRate, true}, {"max_dragoon_soul", &_maxDragoonSoul},
        {"rage_exits_time", &_rageExitsTime}, {"summon_range", &_summonRange}});
}

// The summon range is loaded but not listed; the six others keep the column order.
std::string ZerovorSkillData1::GetDetails(int type, int level) const {
    return Details(type, level, {{&_attackSpeedBonusPerAttacks, true}, {&_lifeStealBonusPerAttacks, true},
        {&_attacksToRage, false}, {&_evationRate, true}, {&_maxDragoonSoul, false}, {&_rageExitsTime, false}});
}

void ZerovorSkillData2::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"attack_bonus_per_near_hero", &_attackBonusPerNearHero, true}, {"damage_base", &_damageBase},
        {"damage_bonus_by_target_hp_per_death_hero", &_damageBonusByTargetHpPerDeathHero, true},
        {"bonus_dragoon_soul_exits_time", &_bonusDragoonSoulExitsTime}});
}

// The four loaded lists appear here in the order of their columns.
std::string ZerovorSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&_attackBonusPerNearHero, true}, {&_damageBase, false},
        {&_damageBonusByTargetHpPerDeathHero, true}, {&_bonusDragoonSoulExitsTime, false}});
}

void ZerovorSkillData3::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"base_rate", &_baseRate, true}, {"bonus_rate", &_bonusRate, true},
        {"attack_block", &_attackBlock}, {"damage_base_on_attack", &_damageBaseOnAttack, true},
        {"damage_type", &_damageType}});
}

// Four of the five loaded lists are shown; the damage type is not.
std::string ZerovorSkillData3::GetDetails(int type, int level) const {
    return Details(type, level, {{&_baseRate, true}, {&_bonusRate, true}, {&_attackBlock, false},
        {&_damageBaseOnAttack, true}});
}
