#pragma once
// The limits every unit stat is clamped to, the hero experience curve and level-up price, and
// the conversions between stat kinds.
#include <functional>
#include <string>

#include "foundation/core/EnumList.h"

// Every stat kind once, with its number; the enum and StatTypeName are both made from this list.
#define GW_STAT_TYPES(X)  \
    X(HEALTH, 0)          \
    X(MOVE_SPEED, 1)      \
    X(ATTACK_SPEED, 2)    \
    X(ARMOR, 3)           \
    X(RESISTANCE, 4)      \
    X(DAMAGE, 5)          \
    X(CRIT_RATE, 6)       \
    X(CRIT_DAMAGE, 7)     \
    X(LIFE_STEAL, 8)      \
    X(ATTACK_RANGE, 9)    \
    X(HP_REGEN, 10)       \
    X(TIME_RESPAWN, 11)   \
    X(SKILL_COOLDOWN, 12)

GW_ENUM_WITH_NAMES(StatType, int, GW_STAT_TYPES, StatTypeName)

namespace LocalData {
enum class StatValueType : int {
    ATTACK_DAMAGE = 0,
    DEFENSE = 1,
    RESISTANCE = 2,
    HP = 3,
    ATTACK_SPEED = 4,
    CRIT_RATE = 5,
    CRIT_DAMAGE = 6,
    LIFE_STEAL = 7,
    HP_REGEN = 8,
    RESPAWN_TIME = 9,
    SKILL_COOLDOWN = 10,
    BONUS_DAMAGE_FROM_ARMOR = 11,
    BONUS_DAMAGE_FROM_RESISTANCE = 12,
    ATTACK_RANGE = 13,
    MOVE_SPEED = 14,
    NONE = 15,
};
} // namespace LocalData

class StatsUtils {
public:
    static constexpr float MIN_RESPAWN_TIME = 3.0f;
    static constexpr float MIN_SKILL_COOLDOWN_TIME = 1.0f;
    static constexpr float MAX_SKILL_COOLDOWN_REDUCTION_PERCENT = 0.7f;
    static constexpr float MAX_ATTACK_SPEED = 0.125f;
    static constexpr float MAX_ATTACK_SPEED1 = 8.0f;
    static constexpr float MIN_MOVE_SPEED = 0.1f;
    static constexpr float MIN_SKILL_COOLDOWN_REDUCE = 0.2f;
    static constexpr int MIN_COST = 0;

    // The player's VIP bonuses, installed by the VIP service: the hero level-up price after the
    // VIP reduction, and the respawn-time reduction. Without it: no bonus.
    static std::function<float(float price)> vipHeroUpgradePrice;
    static std::function<float()> vipRespawnTimeReduce;

    static float GetExpHeroUpLevel(int level);
    static int GetHeroUpLevelPrice(float price, float remainingExpPercent);
    static float GetRespawnTimeBonusFromVip();
    static float ClampRespawnTime(float value);
    static float ClampSkillCooldownTime(float value);
    static float ClampSkillCooldownReductionPercent(float value);
    static float ClampSkillCooldownReduction(float value);
    static float ClampAttackSpeed(float value);
    static float ClampDamage(float value);
    static float ClampHealth(float health);
    static float ClampMovespeed(float value);
    static int ClampCost(float value);
    static float ClampArmor(float value) { return value; }
    static float ClampResistance(float value) { return value; }
    static float ClampCritRate(float value) { return value; }
    static float ClampCritDamage(float value) { return value; }
    static float ClampLifeSteal(float value) { return value; }
    static float ClampAttackRange(float value) { return value; }
    static float ClampHpRegen(float value) { return value; }
    static float ClampStat(StatType statType, float valueCurrent);
    static float GetBonusDamageClaim(float valueBonus, float damageCurrent);
    static float GetClampBonusHealth(float affectValue, float health);
    static float GetClampBonusMoveSpeed(float affectValue, float value);
    static float GetClampBonusAttackSpeed(float affectValue, float value);
    static float GetAttackSpeedIncrease(float increasePercent);
    static LocalData::StatValueType GetStatValueType(StatType statType);
    static float CalculateValue(StatType statType, float valueCurrent, float value, bool isApplyBase, bool isRatio);
};
