#pragma once
// Small helpers the tower lines share: status effects taken from the effect pool by id and
// started on a unit, and hits on every enemy around a point. Each does nothing when the pool
// or the unit is missing (a battle without its effect templates, a unit that died meanwhile).
#include <vector>

#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/units/UnitTypes.h"
#include "engine/core/Math.h"
#include "foundation/util/StatsUtils.h"

class BaseUnit;
class BaseEnemy;

namespace TowerFx {

// A living unit, or a tower in service.
bool Alive(const BaseUnit* unit);
// Living enemies within `range` of `center`; flying ones only when `withFlying`.
std::vector<BaseEnemy*> EnemiesAround(engine::Vec3 center, float range, bool withFlying = true);
// The same into `out` (emptied first), for a caller that keeps its list between frames.
void EnemiesAround(engine::Vec3 center, float range, std::vector<BaseEnemy*>& out, bool withFlying = true);
// Of the living enemies within `range` of `center`, the one that has walked furthest (the first
// of equals in the field's order); null when there is none.
BaseEnemy* FurthestAround(engine::Vec3 center, float range);
// Hits every enemy around `center` through its got-attacked road (no critical roll); the
// enemies hit.
std::vector<BaseEnemy*> HitAround(BaseUnit* attacker, engine::Vec3 center, float range, float damage,
                                  DamageType type, AttackType attackType, bool withFlying = true);

// Move speed lowered by `percent` (30 = 30 %) for `time` seconds.
void Slow(BaseUnit* unit, float percent, float time);
void Stun(BaseUnit* unit, float time, int effectId);
void Freeze(BaseUnit* unit, float time);
void IceLook(BaseUnit* unit, float time);
// `damagePerSec` for `time` seconds, optionally slowing moves and attacks (fractions).
void Poison(BaseUnit* unit, float damagePerSec, float time, BaseUnit* attacker, int effectId,
            float reduceMove = 0, float reduceAttack = 0);
void Bleed(BaseUnit* unit, BaseUnit* shooter, float damage, float time, float reduceAttack);
void Silence(BaseUnit* unit, float armorPercent, float resistPercent, float time);
// One stat changed by `value` (a share when `isPercent`) for `time` seconds (effect 113).
void Stat(BaseUnit* unit, BaseUnit* shooter, StatType stat, DynamicEffect::EFFECT_TYPE kind, float value,
          bool isPercent, bool isIncrease, float time);
// A picture effect of `id` at `at` for `time` seconds (nothing when there is no template).
void Picture(int id, engine::Vec3 at, float time, float size = 1.0f);

} // namespace TowerFx
