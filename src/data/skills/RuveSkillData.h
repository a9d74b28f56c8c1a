#pragma once
// Skill records of the hero Ruve (hero type 9).
#include "data/skills/SkillData.h"

// Skill 0: blesses allies in an area with attack and life steal.
class RuveSkillData0 : public CooldownSkillRecord<RuveSkillData0> {
public:
    GW_SKILL_LEVELS(AOE, areaOfEffects)
    GW_SKILL_LEVELS(Duration, durations)
    GW_SKILL_LEVELS(BonusAtkPercent, bonusAtkPercents)
    GW_SKILL_LEVELS(BonusLifeSteal, bonusLifeStealPercents)
    GW_SKILL_LEVELS(Range, ranges)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: heals wounded allies around the hero.
class RuveSkillData1 : public CooldownSkillRecord<RuveSkillData1> {
public:
    GW_SKILL_LEVELS(AOE, areaOfEffects)
    GW_SKILL_LEVELS(HpHealAmount, hpHealAmounts)
    GW_SKILL_LEVELS(BonusHpHealAmount, bonusHpHealAmountPercents)
    GW_SKILL_LEVELS(HealthPercentCondition, healthPercentConditions)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: a crit aura.
class RuveSkillData2 : public SkillRecord<RuveSkillData2> {
public:
    GW_SKILL_LEVELS(AOE, areaOfEffects)
    GW_SKILL_LEVELS(BonusCritChance, bonusCritChances)
    GW_SKILL_LEVELS(BonusCritDamage, bonusCritDamages)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a slowing area hit, stronger with the hero's health.
class RuveSkillData3 : public CooldownSkillRecord<RuveSkillData3> {
public:
    GW_SKILL_DAMAGE_TYPES(DamageType, damageTypes, float)
    GW_SKILL_LEVELS(Damage, damages)
    GW_SKILL_LEVELS(AOE, areaOfEffects)
    GW_SKILL_LEVELS(SlowPercent, slowPercents)
    GW_SKILL_LEVELS(HpForSlowPercent, numberHpForSlowPercentBonuses)
    GW_SKILL_LEVELS(SlowPercentBonus, slowPercentBonuses)
    GW_SKILL_LEVELS(Duration, durations)
    GW_SKILL_LEVELS(EnhanceDuration, enhanceDurations)
    GW_SKILL_LEVELS(CooldownReductionPerHit, cooldownReductionPerHits)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
