/*
 * Loads skills 1 to 3 of Zevire from table rows into per-level lists and describes them by level.
 * ParseData ties columns to lists by name, while GetDetails sets the order of the details by
 * itself. The lists have to be filled by ParseData before GetDetails can describe them.
 */
#include "data/skills/ZevireSkillData.h"

void ZevireSkillData1::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"range", &_ranges}, {"ratio", &_ratios, true}, {"base_damage", &_baseDamages},
        {"bonus_damage_base_on_armor", &_bonusDamageBaseOnArmors, true}});
}

std::string ZevireSkillData1::GetDetails(int type, int level) const {
    // The range is the first column named in ParseData but the last detail.
    return Details(type, level, {{&_ratios, true}, {&_baseDamages, false}, {&_bonusDamageBaseOnArmors, true},
        {&_ranges, false}});
}

void ZevireSkillData2::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"base_reduce_damage", &_baseReduceDamages, true},
        {"reduce_damage_bonus_base_on_each_nearby_enemie", &_reduceDamageBonusBaseOnEachNearbyEnemies, true},
        {"range", &_ranges}});
}

std::string ZevireSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&_baseReduceDamages, true},
        {&_reduceDamageBonusBaseOnEachNearbyEnemies, true}, {&_ranges, true}});
}

void ZevireSkillData3::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"normal_attack_count_effect", &_normalAttackCountEffects},
        {"damage_base_on_armor", &_damageBaseOnArmors, true}, {"stun_time", &_stunTimes},
        {"resistance_break", &_resistanceBreaks, true}, {"resistance_break_time", &_resistanceBreakTimes},
        {"boss_effect_time_percent", &_bossEffectTimePercents, true}});
}

std::string ZevireSkillData3::GetDetails(int type, int level) const {
    // The boss time percent is loaded but has no entry, so it does not show in the details.
    return Details(type, level, {{&_normalAttackCountEffects, false}, {&_damageBaseOnArmors, true},
        {&_stunTimes, false}, {&_resistanceBreaks, true}, {&_resistanceBreakTimes, false}});
}
