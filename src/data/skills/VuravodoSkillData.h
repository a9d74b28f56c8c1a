#pragma once
// Skill records of the hero Vuravodo (hero type 8).
#include "data/skills/SkillData.h"
#include "data/skills/SkillStatChanges.h"

// Skill 0: a shot that slows, stronger with the hero's magic resistance.
class VuravodoSkillData0 : public CooldownSkillRecord<VuravodoSkillData0> {
public:
    float Cooldown() const { return cooldown(); }
    GW_SKILL_LEVELS(Delay, delays)
    GW_SKILL_LEVELS(Damage, damages)
    GW_SKILL_DAMAGE_TYPES(DamageType, damageTypes, float)
    GW_SKILL_LEVELS(DamageBonusPercent, damageBonusPercentFromMagicRes)
    GW_SKILL_LEVELS(Region, regions)
    GW_SKILL_LEVELS(SlowAmount, slowAmounts)
    GW_SKILL_LEVELS(SlowDuration, slowDurations)
    GW_SKILL_LEVELS(CooldownReductionPerHit, cooldownReductionPerHits)
    GW_SKILL_LEVELS(Range, ranges)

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
class VuravodoSkillData2 : public CooldownSkillRecord<VuravodoSkillData2> {
public:
    float Cooldown() const { return cooldown(); }
    GW_SKILL_LEVELS(MinHp, minHp)
    GW_SKILL_LEVELS(ImmortalDuration, immortalDuration)
    GW_SKILL_LEVELS(DamageBonusPercent, damageBonusPercent)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};

// Skill 3: a chance of a bonus area hit on weakened targets.
class VuravodoSkillData3 : public SkillRecord<VuravodoSkillData3> {
public:
    GW_SKILL_LEVELS(DamageBonusChance, damageBonusChance)
    GW_SKILL_LEVELS(NumberAtkForDamageBonus, numberAtkForDamageBonus)
    GW_SKILL_LEVELS(NumberAtkForDamageBonusChance, numberAtkForDamageBonusChance)
    GW_SKILL_LEVELS(NumberTargetHpPercentForDamageBonus, numberTargetHpPercentForDamageBonus)
    GW_SKILL_DAMAGE_TYPES(DamageTypes, damageTypes, float)
    GW_SKILL_LEVELS(Regions, regions)

    void ParseData(const std::vector<DataRow>& rows) override;
    std::string GetDetails(int type, int level) const override;
};
