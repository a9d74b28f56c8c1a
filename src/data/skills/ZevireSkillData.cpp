#include "data/skills/ZevireSkillData.h"

void ZevireSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    times = Take("time");
    ratios = Take("ratio");
    ranges = Take("range");
    values = Take("value");
}

void ZevireSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "range", _ranges, false);
    InitValues(rows, "ratio", _ratios, true);
    InitValues(rows, "base_damage", _baseDamages, false);
    InitValues(rows, "bonus_damage_base_on_armor", _bonusDamageBaseOnArmors, true);
}

std::string ZevireSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _ratios, true);
    case 1: return Desc(level, _baseDamages, false);
    case 2: return Desc(level, _bonusDamageBaseOnArmors, true);
    case 3: return Desc(level, _ranges, false);
    default: return "";
    }
}

void ZevireSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "base_reduce_damage", _baseReduceDamages, true);
    InitValues(rows, "reduce_damage_bonus_base_on_each_nearby_enemie", _reduceDamageBonusBaseOnEachNearbyEnemies, true);
    InitValues(rows, "range", _ranges, false);
}

std::string ZevireSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _baseReduceDamages, true);
    case 1: return Desc(level, _reduceDamageBonusBaseOnEachNearbyEnemies, true);
    case 2: return Desc(level, _ranges, true);
    default: return "";
    }
}

void ZevireSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitValues(rows, "normal_attack_count_effect", _normalAttackCountEffects, false);
    InitValues(rows, "damage_base_on_armor", _damageBaseOnArmors, true);
    InitValues(rows, "stun_time", _stunTimes, false);
    InitValues(rows, "resistance_break", _resistanceBreaks, true);
    InitValues(rows, "resistance_break_time", _resistanceBreakTimes, false);
    InitValues(rows, "boss_effect_time_percent", _bossEffectTimePercents, true);
}

std::string ZevireSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _normalAttackCountEffects, false);
    case 1: return Desc(level, _damageBaseOnArmors, true);
    case 2: return Desc(level, _stunTimes, false);
    case 3: return Desc(level, _resistanceBreaks, true);
    case 4: return Desc(level, _resistanceBreakTimes, false);
    default: return "";
    }
}
