#include "data/skills/RuveSkillData.h"

void RuveSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"area_of_effect", &areaOfEffects}, {"duration", &durations},
        {"bonus_attack_percent", &bonusAtkPercents}, {"bonus_life_steal_percent", &bonusLifeStealPercents},
        {"range", &ranges}});
    DivideBy100(bonusAtkPercents);
    DivideBy100(bonusLifeStealPercents);
}

std::string RuveSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, durations, false);
    case 1: return Desc(level, bonusAtkPercents, true);
    case 2: return Desc(level, bonusLifeStealPercents, true);
    default: return "";
    }
}

void RuveSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"area_of_effect", &areaOfEffects}, {"hp_heal_amount", &hpHealAmounts},
        {"bonus_hp_heal_amount_percent", &bonusHpHealAmountPercents},
        {"health_percent_condition", &healthPercentConditions}});
    DivideBy100(bonusHpHealAmountPercents);
    DivideBy100(healthPercentConditions);
}

std::string RuveSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, hpHealAmounts, false);
    case 1: return Desc(level, bonusHpHealAmountPercents, true);
    default: return "";
    }
}

void RuveSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"area_of_effect", &areaOfEffects}, {"bonus_crit_chance", &bonusCritChances},
        {"bonus_crit_damage", &bonusCritDamages}});
    DivideBy100(bonusCritChances);
}

std::string RuveSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, bonusCritChances, true);
    case 1: return Desc(level, bonusCritDamages, false);
    default: return "";
    }
}

void RuveSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"damage_type", &damageTypes}, {"damage", &damages}, {"area_of_effect", &areaOfEffects},
        {"slow_percent", &slowPercents}, {"number_hp_for_slow_percent_bonus", &numberHpForSlowPercentBonuses},
        {"slow_percent_bonus", &slowPercentBonuses}, {"duration", &durations},
        {"enhance_duration", &enhanceDurations}, {"cooldown_reduction_per_hit", &cooldownReductionPerHits}});
    DivideBy100(slowPercents);
    DivideBy100(slowPercentBonuses);
}

std::string RuveSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, damages, false);
    case 1: return Desc(level, slowPercents, true);
    case 2: return Desc(level, slowPercentBonuses, true);
    case 3: return Desc(level, numberHpForSlowPercentBonuses, false);
    case 4: return Desc(level, durations, false);
    case 5: return Desc(level, enhanceDurations, false);
    case 6: return Desc(level, cooldownReductionPerHits, false);
    default: return "";
    }
}
