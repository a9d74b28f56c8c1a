/*
 * Passes each call with its argument unchanged to the StatsUtils function of the same name and
 * returns the result, so no limit is held here; changing a bound means changing it in StatsUtils.
 */
#include "data/heroes/HeroStatLimits.h"

#include "foundation/util/StatsUtils.h"

namespace HeroStatLimits {
float ClampAttackSpeed(float value) { return StatsUtils::ClampAttackSpeed(value); }
float ClampSkillCooldownTime(float value) { return StatsUtils::ClampSkillCooldownTime(value); }
float ClampRespawnTime(float value) { return StatsUtils::ClampRespawnTime(value); }
float ClampSkillCooldownReductionPercent(float value) { return StatsUtils::ClampSkillCooldownReductionPercent(value); }
float GetAttackSpeedIncrease(float increasePercent) { return StatsUtils::GetAttackSpeedIncrease(increasePercent); }
float GetRespawnTimeBonusFromVip() { return StatsUtils::GetRespawnTimeBonusFromVip(); }
} // namespace HeroStatLimits
