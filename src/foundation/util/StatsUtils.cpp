/*
 * Computes hero levelling costs, holds stat values within the header's limits and maps stat kinds
 * to their LocalData counterparts. The bonus methods reuse the clamps to cut a change down to the
 * part that takes effect, so altering a clamp alters them too. The only state is the pair of VIP
 * callbacks, which may be empty and are tested before each call.
 */
#include "foundation/util/StatsUtils.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/FormatUtils.h"
#include "foundation/core/Log.h"

std::function<float(float)> StatsUtils::vipHeroUpgradePrice;
std::function<float()> StatsUtils::vipRespawnTimeReduce;

GW_ENUM_NAME_FUNCTION(StatType, GW_STAT_TYPES, StatTypeName)

float StatsUtils::GetExpHeroUpLevel(int level) {
    // Level 1 gives 2 * 2^4 = 32 and level 2 gives 2 * 3^4 = 162; levels below 1 give 0.
    if (level < 1) return 0;
    float n = float(level + 1);
    return 2.0f * n * n * n * n;
}

int StatsUtils::GetHeroUpLevelPrice(float price, float remainingExpPercent) {
    float v = price * remainingExpPercent;
    // The callback gets the unrounded price, and rounding comes last: price 200 with 0.25
    // remaining passes 50 to it.
    if (vipHeroUpgradePrice) v = vipHeroUpgradePrice(v);
    return FormatUtils::RoundToEvenInt(v);
}

float StatsUtils::GetRespawnTimeBonusFromVip() { return vipRespawnTimeReduce ? vipRespawnTimeReduce() : 0.0f; }
float StatsUtils::ClampRespawnTime(float value) { return std::max(value, MIN_RESPAWN_TIME); }
float StatsUtils::ClampSkillCooldownTime(float value) { return std::max(value, MIN_SKILL_COOLDOWN_TIME); }
float StatsUtils::ClampSkillCooldownReductionPercent(float value) {
    return std::min(value, MAX_SKILL_COOLDOWN_REDUCTION_PERCENT);
}
float StatsUtils::ClampSkillCooldownReduction(float value) { return std::max(value, MIN_SKILL_COOLDOWN_REDUCE); }
// The lower bound is MAX_ATTACK_SPEED (0.125) and the upper one MAX_ATTACK_SPEED1 (8); std::clamp
// needs them in this order.
float StatsUtils::ClampAttackSpeed(float value) { return std::clamp(value, MAX_ATTACK_SPEED, MAX_ATTACK_SPEED1); }
float StatsUtils::ClampDamage(float value) { return std::max(value, 1.0f); }
float StatsUtils::ClampHealth(float health) { return std::max(1.0f, health); }
float StatsUtils::ClampMovespeed(float value) { return std::max(value, MIN_MOVE_SPEED); }
// A negative cost becomes 0, then the cast drops the fraction: 12.9 costs 12.
int StatsUtils::ClampCost(float value) { return int(std::max(value, float(MIN_COST))); }

float StatsUtils::ClampStat(StatType statType, float v) {
    // Without a default branch, compilers that check switches can warn about a newly added kind. A
    // number outside the enumeration reaches the log line and comes back unchanged.
    switch (statType) {
    case StatType::HEALTH: return ClampHealth(v);
    case StatType::MOVE_SPEED: return ClampMovespeed(v);
    case StatType::ATTACK_SPEED: return ClampAttackSpeed(v);
    case StatType::DAMAGE: return ClampDamage(v);
    case StatType::TIME_RESPAWN: return ClampRespawnTime(v);
    // Treated as a reduction share capped at 0.7, not as a time in the sense of
    // ClampSkillCooldownTime.
    case StatType::SKILL_COOLDOWN: return ClampSkillCooldownReductionPercent(v);
    case StatType::ARMOR:
    case StatType::RESISTANCE:
    case StatType::CRIT_RATE:
    case StatType::CRIT_DAMAGE:
    case StatType::LIFE_STEAL:
    case StatType::ATTACK_RANGE:
    case StatType::HP_REGEN: return v;
    }
    Log::Error("[Stat] Not implement: " + StatTypeName(statType));
    return v;
}

// Returns the change that can really be applied, so that current damage plus the result never
// falls below the minimum: -50 on 30 clamps to 1 and gives -29.
float StatsUtils::GetBonusDamageClaim(float valueBonus, float damageCurrent) {
    return ClampDamage(valueBonus + damageCurrent) - damageCurrent;
}
float StatsUtils::GetClampBonusHealth(float affectValue, float health) {
    return ClampHealth(affectValue + health) - health;
}
float StatsUtils::GetClampBonusMoveSpeed(float affectValue, float value) {
    return ClampMovespeed(affectValue + value) - value;
}
// Cut at both ends: +3 on 7 is limited to 8 and gives 1.
float StatsUtils::GetClampBonusAttackSpeed(float affectValue, float value) {
    return ClampAttackSpeed(affectValue + value) - value;
}
float StatsUtils::GetAttackSpeedIncrease(float increasePercent) {
    // Turns a speed gain into the share by which an interval shrinks: 0.25 gives 0.2 and 1 gives
    // 0.5. The sign is dropped, so -1 also gives 0.5.
    return 1.0f - 1.0f / (std::fabs(increasePercent) + 1.0f);
}

LocalData::StatValueType StatsUtils::GetStatValueType(StatType statType) {
    using V = LocalData::StatValueType;
    // The two enumerations number the same stats differently, so a cast cannot replace this table:
    // HEALTH is 0 while HP is 3.
    switch (statType) {
    case StatType::HEALTH: return V::HP;
    case StatType::MOVE_SPEED: return V::MOVE_SPEED;
    case StatType::ATTACK_SPEED: return V::ATTACK_SPEED;
    case StatType::ARMOR: return V::DEFENSE;
    case StatType::RESISTANCE: return V::RESISTANCE;
    case StatType::DAMAGE: return V::ATTACK_DAMAGE;
    case StatType::CRIT_RATE: return V::CRIT_RATE;
    case StatType::CRIT_DAMAGE: return V::CRIT_DAMAGE;
    case StatType::LIFE_STEAL: return V::LIFE_STEAL;
    case StatType::ATTACK_RANGE: return V::ATTACK_RANGE;
    case StatType::HP_REGEN: return V::HP_REGEN;
    case StatType::TIME_RESPAWN: return V::RESPAWN_TIME;
    case StatType::SKILL_COOLDOWN: return V::SKILL_COOLDOWN;
    }
    return V::NONE;
}

float StatsUtils::CalculateValue(StatType, float valueCurrent, float value, bool isApplyBase, bool isRatio) {
    // Only with both flags set is the value a share of the current one: 200 and 0.1 give 220.
    // Otherwise it is added as it stands, giving 200.1.
    return valueCurrent + (isApplyBase && isRatio ? valueCurrent * value : value);
}
