/*
 * Loads the level lists for skills 0 and 2 and names those used in their detail texts. ParseData
 * must come first, since GetDetails reads the same lists.
 */
#include "data/skills/RorudiSkillData.h"

void RorudiSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"base_damage", &_baseDamages},
        {"bonus_damage_base_on_attack", &_bonusDamageBaseOnAttacks, true}, {"region", &_regions},
        {"stun_time", &_stuneTimes}, {"cooldown_reduce_per_hit_unit", &_cooldownReducePerHitUnits},
        {"range", &_ranges}, {"min_cooldown_time", &_minCoolDownTimes}});
}

std::string RorudiSkillData0::GetDetails(int type, int level) const {
    // The range and the minimum cooldown are loaded but not shown, so the text gives the reduction
    // per unit hit without its lower bound.
    return Details(type, level, {{&_baseDamages, false}, {&_bonusDamageBaseOnAttacks, true},
        {&_regions, false}, {&_stuneTimes, false}, {&_cooldownReducePerHitUnits, false}});
}

void RorudiSkillData2::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"ratio", &_ratios, true},
        {"healing_missing_health_percent", &_healingMissingHealthPercents, true}});
}

std::string RorudiSkillData2::GetDetails(int type, int level) const {
    // Both columns are flagged in both methods.
    return Details(type, level, {{&_ratios, true}, {&_healingMissingHealthPercents, true}});
}
