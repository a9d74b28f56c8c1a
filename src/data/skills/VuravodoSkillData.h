#pragma once
// Skill records of the hero Vuravodo (hero type 8).
#include "data/skills/SkillData.h"
#include "data/skills/SkillStatChanges.h"

// Skill 0: a shot that slows, stronger with the hero's magic resistance.
class VuravodoSkillData0 : public SkillRecord<VuravodoSkillData0>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> delays, damages, damageTypes, damageBonusPercentFromMagicRes, regions, slowAmounts,
        slowDurations, cooldownReductionPerHits, ranges;

    float Cooldown() const { return cooldownStats.At(level); }
    float Delay() const { return At(delays); }
    float Damage() const { return At(damages); }
    ::DamageType DamageType() const { return AtType(damageTypes); }
    float DamageBonusPercent() const { return At(damageBonusPercentFromMagicRes); }
    float Region() const { return At(regions); }
    float SlowAmount() const { return At(slowAmounts); }
    float SlowDuration() const { return At(slowDurations); }
    float CooldownReductionPerHit() const { return At(cooldownReductionPerHits); }
    float Range() const { return At(ranges); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 1: damage from magic resistance and crit chance from ranged damage, as stat bonuses.
class VuravodoSkillData1 : public SkillRecord<VuravodoSkillData1>, public IChangeStats {
public:
    DamageChangeBaseOnTotalResistance _damageChanger;
    CritChanceChangeBaseOnTotalMaxRangerAttack _critChanceChanger;
    DamageChangeBaseOnTotalResistance& DamageChanger() { return _damageChanger; }
    CritChanceChangeBaseOnTotalMaxRangerAttack& CritChanceChanger() { return _critChanceChanger; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
    std::shared_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) override;
    void CalculateStatsChange(IBattleHeroStats& hero, int level) override;
    void ResetChange() {
        _damageChanger.ResetChange();
        _critChanceChanger.ResetChange();
    }
};

// Skill 2: keeps the hero alive once, then makes it immortal for a while.
class VuravodoSkillData2 : public SkillRecord<VuravodoSkillData2>, public IHasCooldown {
public:
    CooldownStats cooldownStats;
    std::vector<float> minHp, immortalDuration, damageBonusPercent;

    float Cooldown() const { return cooldownStats.At(level); }
    float MinHp() const { return At(minHp); }
    float ImmortalDuration() const { return At(immortalDuration); }
    float DamageBonusPercent() const { return At(damageBonusPercent); }
    CooldownStats& GetCooldownStats() override { return cooldownStats; }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a chance of a bonus area hit on weakened targets.
class VuravodoSkillData3 : public SkillRecord<VuravodoSkillData3> {
public:
    std::vector<float> damageBonusChance, numberAtkForDamageBonus, numberAtkForDamageBonusChance,
        numberTargetHpPercentForDamageBonus, damageTypes, regions;

    float DamageBonusChance() const { return At(damageBonusChance); }
    float NumberAtkForDamageBonus() const { return At(numberAtkForDamageBonus); }
    float NumberAtkForDamageBonusChance() const { return At(numberAtkForDamageBonusChance); }
    float NumberTargetHpPercentForDamageBonus() const { return At(numberTargetHpPercentForDamageBonus); }
    ::DamageType DamageTypes() const { return AtType(damageTypes); }
    float Regions() const { return At(regions); }

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
