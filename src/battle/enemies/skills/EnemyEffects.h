#pragma once
// The status effects and pictures that enemy skills put on units, taken from the effect pool by
// id. Each answers false (and applies nothing) when the pool, the template or the unit is missing
// or the unit refuses the effect.
#include "battle/core/units/UnitTypes.h"
#include "engine/core/Math.h"

class BaseUnit;
class BaseEffect;

namespace enemyfx {

// A bleed of `damagePerSec` for `time` seconds, with the bleed table's attack reduction.
bool Bleed(int effectId, BaseUnit* shooter, BaseUnit* target, float time, float damagePerSec);
// A poison of `damagePerSec` for `time` seconds; with `tableSlows` the poison table's slows.
bool Poison(int effectId, BaseUnit* attacker, BaseUnit* target, float time, float damagePerSec, bool tableSlows);
// A stun held for `time` seconds, drawn at the unit's head.
bool Stun(int effectId, BaseUnit* target, float time);
// A picture at a point for `time` seconds (0: its template's own time).
BaseEffect* Show(int effectId, engine::Vec3 position, float time = 0, bool flip = false, float size = 1);

}  // namespace enemyfx
