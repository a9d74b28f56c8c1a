/*
 * Loads the columns of Zedad's skills 0 to 2, describes them by level, and lets skills 1 and 2
 * change hero stats through changer objects. For a BaseHeroData the changers write into a new
 * cache that is returned; for an IBattleHeroStats they are given the hero itself and nothing is
 * returned. ParseData must come first, because the changers are built from the rows there.
 */
#include "data/skills/ZedadSkillData.h"

#include "data/heroes/HeroData.h"

void ZedadSkillData0::ParseData(const std::vector<DataRow>& rows) {
    ReadColumns(rows, {{"region", &_regions}, {"base_damage", &_baseDamages}, {"base_on_attack", &_baseOnAttacks},
        {"time", &_times}});
}

std::string ZedadSkillData0::GetDetails(int type, int level) const {
    return Details(type, level, {{&_baseDamages, false}, {&_baseOnAttacks, true}, {&_times, false}});
}

void ZedadSkillData1::ParseData(const std::vector<DataRow>& rows) {
    // No rows leaves the present changer in place.
    if (rows.empty()) return;
    _critalChanceChanger = CriticalChangeBaseOnSkillLevel(ParseFloatFiled(rows, "crit_chance", false));
}

// The type is ignored: whichever detail is asked for, the answer is the crit chance at that level.
std::string ZedadSkillData1::GetDetails(int, int level) const {
    return Desc(level, _critalChanceChanger.critChances, true);
}

std::shared_ptr<BaseHeroCacheData> ZedadSkillData1::CalculateStatsChange(BaseHeroData& hero, int level) {
    auto s = std::make_shared<BaseHeroCacheData>();
    _critalChanceChanger.CalculateCriticalChange(hero, *s, level);
    return s;
}

void ZedadSkillData1::CalculateStatsChange(IBattleHeroStats& hero, int level) {
    _critalChanceChanger.CalculateCriticalChange(hero, level);
}

void ZedadSkillData2::ParseData(const std::vector<DataRow>& rows) {
    if (rows.empty()) return;
    _attackSpeedChanger = AttackSpeedChangeBaseOnSkillLevel(rows);
    _attackSpeedChangerBaseOnDamage = AttackSpeedChangeBaseOnRangedDamage(rows);
}

std::string ZedadSkillData2::GetDetails(int type, int level) const {
    return Details(type, level, {{&_attackSpeedChanger.attackSpeeds, true},
        {&_attackSpeedChangerBaseOnDamage.attackSpeedBonusPercentFromAttackRanger, true},
        {&_attackSpeedChangerBaseOnDamage.numberAttackForBonusAttackSpeed, false}});
}

std::shared_ptr<BaseHeroCacheData> ZedadSkillData2::CalculateStatsChange(BaseHeroData& hero, int level) {
    auto s = std::make_shared<BaseHeroCacheData>();
    _attackSpeedChanger.CalculateAttackSpeedChange(hero, *s, level);
    // Gets the same hero and the same s as the line before, with no merging of s into the stats in
    // between.
    _attackSpeedChangerBaseOnDamage.CalculateAttackSpeedChange(hero, *s, level);
    return s;
}

void ZedadSkillData2::CalculateStatsChange(IBattleHeroStats& hero, int level) {
    _attackSpeedChanger.CalculateAttackSpeedChange(hero, level);
    _attackSpeedChangerBaseOnDamage.CalculateAttackSpeedChange(hero, level);
}
