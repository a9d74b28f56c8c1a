#pragma once
// One layer of a hero's composed stats. In the Base and Total layers the values are the stats
// themselves; in the other layers they are what the layer adds (attackSpeed there is a speed-up
// share: the Total interval is divided by 1 + the sum of the layers' shares).
//
// The seventeen float properties Health() .. CooldownReductionPercent() store a negative value as
// 0; ReduceTimeDebuff is not clamped. ApplyBaseStats, ApplyUpgradeStats and Clone write the
// fields directly. The six bonus-item getters never return null: a missing item is created.
#include <memory>

#include "data/table/DataTypes.h"

class UpgradeHeroData;
class UpgradeHeroPurpleData;

enum class CacheType : int {
    Total = 0, Base = 1, Upgrade = 2, Rune = 3, RuneSet = 4, Vip = 5, Skill = 6, Skill1 = 7, Skill2 = 8, Skill3 = 9,
    UpgradePurple = 10
};
inline constexpr int CACHE_TYPE_COUNT = 11;

// Extra damage from the target's armor or resistance (or, for the ignore items, the share of it
// the hero's damage ignores: only Percent is read).
class BonusDamageItem {
public:
    BonusDamageItem() = default;
    BonusDamageItem(float percent, float ratio, StatType statType) : Percent(percent), Ratio(ratio), statType(statType) {}
    float Percent = 0;
    float Ratio = 0;
    StatType statType = StatType::HEALTH;

    // Same StatType only: Percent adds; Ratio takes the larger when isSelectHighRatio, else adds.
    void AddStat(const BonusDamageItem& other, bool isSelectHighRatio);
};

// A bonus that lasts a while after a revive.
class BonusAffectItem {
public:
    BonusAffectItem() = default;
    BonusAffectItem(float percent, float time) : Percent(percent), Time(time) {}
    float Percent = 0;
    float Time = 0;

    void AddStat(const BonusAffectItem& other, bool isSelectHighPercent, bool isSelectHighTime);
};

class BaseHeroCacheData {
public:
    float health = 0, armor = 0, resistance = 0, moveSpeed = 0, moveSpeedFast = 0;
    float minDamage = 0, maxDamage = 0, minRangedDamage = 0, maxRangedDamage = 0;
    float attackSpeed = 0, attackRange = 0, critChance = 0, critDamage = 0, respawnTime = 0;
    float hpRegen = 0, lifeSteal = 0, cooldownReductionPercent = 0;
    float ReduceTimeDebuff = 0;
    std::shared_ptr<BonusDamageItem> bonusDamageArmor, bonusDamageResistance, damageIgnoreArmor, damageIgnoreResistance;
    std::shared_ptr<BonusAffectItem> bonusReduceTakenDamageWhenRespawn, antiDebuffWhenRespawn;

#define GW_CLAMPED_STAT(Name, field) \
    float Name() const { return field; } \
    void Name(float v) { field = v < 0 ? 0 : v; }
    GW_CLAMPED_STAT(Health, health)
    GW_CLAMPED_STAT(Armor, armor)
    GW_CLAMPED_STAT(Resistance, resistance)
    GW_CLAMPED_STAT(MoveSpeed, moveSpeed)
    GW_CLAMPED_STAT(MoveSpeedFast, moveSpeedFast)
    GW_CLAMPED_STAT(MinDamage, minDamage)
    GW_CLAMPED_STAT(MaxDamage, maxDamage)
    GW_CLAMPED_STAT(MinRangedDamage, minRangedDamage)
    GW_CLAMPED_STAT(MaxRangedDamage, maxRangedDamage)
    GW_CLAMPED_STAT(AttackSpeed, attackSpeed)
    GW_CLAMPED_STAT(AttackRange, attackRange)
    GW_CLAMPED_STAT(CritChance, critChance)
    GW_CLAMPED_STAT(CritDamage, critDamage)
    GW_CLAMPED_STAT(RespawnTime, respawnTime)
    GW_CLAMPED_STAT(HpRegen, hpRegen)
    GW_CLAMPED_STAT(LifeSteal, lifeSteal)
    GW_CLAMPED_STAT(CooldownReductionPercent, cooldownReductionPercent)
#undef GW_CLAMPED_STAT

    std::shared_ptr<BonusDamageItem> BonusDamageBaseOnArmor();
    std::shared_ptr<BonusDamageItem> BonusDamageBaseOnResistance();
    std::shared_ptr<BonusDamageItem> DamageIgnoreArmor();
    std::shared_ptr<BonusDamageItem> DamageIgnoreResistance();
    std::shared_ptr<BonusAffectItem> BonusReduceTakenDamageWhenRespawn();
    std::shared_ptr<BonusAffectItem> AntiDebuffWhenRespawn();

    // Another layer's seventeen values (not the cooldown reduction); zero bonus items.
    void ApplyBaseStats(const BaseHeroCacheData& other);
    void ApplyUpgradeStats(const UpgradeHeroData& data, int heroLevel, int upgradeLevel);
    void ApplyUpgradeStats(const UpgradeHeroPurpleData& data, int upgradeLevel);
    void AddStats(const BaseHeroCacheData* layer, bool isRangedUnit, bool hasDifferentMoveSpeed);
    void ClampStatsLimit();
    std::shared_ptr<BaseHeroCacheData> Clone() const;

private:
    void ResetBonusItems();
};
