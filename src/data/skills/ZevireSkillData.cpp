#include "data/skills/ZevireSkillData.h"

void ZevireSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (!ParseGeneric(rows)) return;
    cooldownStats = CooldownStats(*dataParse);
    TakeColumns({{"time", &times}, {"ratio", &ratios}, {"range", &ranges}, {"value", &values}});
}

void ZevireSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"range", &_ranges}, {"ratio", &_ratios, true}, {"base_damage", &_baseDamages},
        {"bonus_damage_base_on_armor", &_bonusDamageBaseOnArmors, true}});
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
    InitColumns(rows, {{"base_reduce_damage", &_baseReduceDamages, true},
        {"reduce_damage_bonus_base_on_each_nearby_enemie", &_reduceDamageBonusBaseOnEachNearbyEnemies, true},
        {"range", &_ranges}});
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
    InitColumns(rows, {{"normal_attack_count_effect", &_normalAttackCountEffects},
        {"damage_base_on_armor", &_damageBaseOnArmors, true}, {"stun_time", &_stunTimes},
        {"resistance_break", &_resistanceBreaks, true}, {"resistance_break_time", &_resistanceBreakTimes},
        {"boss_effect_time_percent", &_bossEffectTimePercents, true}});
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
