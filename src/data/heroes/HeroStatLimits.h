#pragma once
// The stat limits and VIP bonus of the hero stat composition, as plain functions (they forward
// to StatsUtils, kept out of the data headers).
namespace HeroStatLimits {
float ClampAttackSpeed(float value);               // 0.125 .. 8 seconds between attacks
float ClampSkillCooldownTime(float value);         // at least 1 second
float ClampRespawnTime(float value);               // at least 3 seconds
float ClampSkillCooldownReductionPercent(float value);  // at most 0.7
float GetAttackSpeedIncrease(float increasePercent);    // 1 - 1 / (|x| + 1)
float GetRespawnTimeBonusFromVip();                 // the VIP level's respawn-time reduction
} // namespace HeroStatLimits
