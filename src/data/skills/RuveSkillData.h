#pragma once
// Skill records of the hero Ruve (hero type 9).
#include "data/skills/SkillData.h"

// Skill 0: blesses allies in an area with attack and life steal.
class RuveSkillData0 : public SkillRecord<RuveSkillData0>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> areaOfEffects, durations, bonusAtkPercents, bonusLifeStealPercents, ranges;

    float cooldown() const { return cooldownStats.At(level); }
    float AOE() const { return At(areaOfEffects); }
    float Duration() const { return At(durations); }
    float BonusAtkPercent() const { return At(bonusAtkPercents); }
    float BonusLifeSteal() const { return At(bonusLifeStealPercents); }
    float Range() const { return At(ranges); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: heals wounded allies around the hero.
class RuveSkillData1 : public SkillRecord<RuveSkillData1>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> areaOfEffects, hpHealAmounts, bonusHpHealAmountPercents, healthPercentConditions;

    float cooldown() const { return cooldownStats.At(level); }
    float AOE() const { return At(areaOfEffects); }
    float HpHealAmount() const { return At(hpHealAmounts); }
    float BonusHpHealAmount() const { return At(bonusHpHealAmountPercents); }
    float HealthPercentCondition() const { return At(healthPercentConditions); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 2: a crit aura.
class RuveSkillData2 : public SkillRecord<RuveSkillData2> {
public:
    std::vector<float> areaOfEffects, bonusCritChances, bonusCritDamages;

    float AOE() const { return At(areaOfEffects); }
    float BonusCritChance() const { return At(bonusCritChances); }
    float BonusCritDamage() const { return At(bonusCritDamages); }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a slowing area hit, stronger with the hero's health.
class RuveSkillData3 : public SkillRecord<RuveSkillData3>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> damageTypes, damages, areaOfEffects, slowPercents, numberHpForSlowPercentBonuses,
        slowPercentBonuses, durations, enhanceDurations, cooldownReductionPerHits;

    float cooldown() const { return cooldownStats.At(level); }
    ::DamageType DamageType() const { return AtType(damageTypes); }
    float Damage() const { return At(damages); }
    float AOE() const { return At(areaOfEffects); }
    float SlowPercent() const { return At(slowPercents); }
    float HpForSlowPercent() const { return At(numberHpForSlowPercentBonuses); }
    float SlowPercentBonus() const { return At(slowPercentBonuses); }
    float Duration() const { return At(durations); }
    float EnhanceDuration() const { return At(enhanceDurations); }
    float CooldownReductionPerHit() const { return At(cooldownReductionPerHits); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
