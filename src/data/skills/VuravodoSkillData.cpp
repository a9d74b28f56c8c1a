#include "data/skills/VuravodoSkillData.h"

#include "data/heroes/HeroData.h"

void VuravodoSkillData0::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"delay", &delays}, {"damage", &damages}, {"damage_type", &damageTypes},
        {"damage_bonus_percent_from_magic_res", &damageBonusPercentFromMagicRes}, {"region", &regions},
        {"slow_amount", &slowAmounts}, {"slow_duration", &slowDurations},
        {"cooldown_reduction_per_hit", &cooldownReductionPerHits}, {"range", &ranges}});
    DivideBy100(damageBonusPercentFromMagicRes);
    DivideBy100(slowAmounts);
}

std::string VuravodoSkillData0::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, damages, false);
    case 1: return Desc(level, damageBonusPercentFromMagicRes, true);
    case 2: return Desc(level, slowAmounts, true);
    case 3: return Desc(level, slowDurations, false);
    case 4: return Desc(level, cooldownReductionPerHits, false);
    default: return "";
    }
}

void VuravodoSkillData1::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _damageChanger = DamageChangeBaseOnTotalResistance(rows);
    _critChanceChanger = CritChanceChangeBaseOnTotalMaxRangerAttack(rows);
}

std::string VuravodoSkillData1::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, _damageChanger.numberMagicResForBonusAtk, false);
    case 1: return Desc(level, _damageChanger.atkBonusFromMagicRes, false);
    case 2: return Desc(level, _critChanceChanger.numberAtkForChangeCritChance, false);
    case 3: return Desc(level, _critChanceChanger.critChanceChangeFromAtk, true);
    default: return "";
    }
}

std::shared_ptr<BaseHeroCacheData> VuravodoSkillData1::CalculateStatsChange(BaseHeroData& hero, int level) {
    auto s = std::make_shared<BaseHeroCacheData>();
    auto current = hero.CalculateTotalStats();
    auto t = current->Clone();
    _damageChanger.CalculateDamageChange(*t, *s, level);
    auto t2 = BaseHeroData::AddSkillCache(t, s);
    _critChanceChanger.CalculateCritChanceChange(*t2, *s, level);
    return s;
}

void VuravodoSkillData1::CalculateStatsChange(IBattleHeroStats& hero, int level) {
    _damageChanger.CalculateDamageChange(hero, level);
    _critChanceChanger.CalculateCritChanceChange(hero, level);
}

void VuravodoSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    cooldownStats = CooldownStats(rows);
    InitColumns(rows, {{"min_hp", &minHp}, {"immortal_duration", &immortalDuration},
        {"damage_bonus_percent", &damageBonusPercent}});
    DivideBy100(damageBonusPercent);
}

std::string VuravodoSkillData2::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, minHp, false);
    case 1: return Desc(level, immortalDuration, false);
    case 2: return Desc(level, damageBonusPercent, true);
    default: return "";
    }
}

void VuravodoSkillData3::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    InitColumns(rows, {{"damage_bonus_chance", &damageBonusChance},
        {"number_atk_for_damage_bonus", &numberAtkForDamageBonus},
        {"number_atk_for_damage_bonus_chance", &numberAtkForDamageBonusChance},
        {"number_target_hp_percent_for_damage_bonus", &numberTargetHpPercentForDamageBonus},
        {"damage_type", &damageTypes}, {"region", &regions}});
    DivideBy100(damageBonusChance);
    DivideBy100(numberAtkForDamageBonusChance);
    DivideBy100(numberTargetHpPercentForDamageBonus);
}

std::string VuravodoSkillData3::GetDetails(int type, int level) const {
    switch (type) {
    case 0: return Desc(level, damageBonusChance, true);
    case 1: return Desc(level, numberAtkForDamageBonusChance, true);
    case 2: return Desc(level, numberAtkForDamageBonus, false);
    case 3: return Desc(level, numberTargetHpPercentForDamageBonus, true);
    default: return "";
    }
}
