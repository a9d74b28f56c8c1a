#pragma once
// The units fighting on the player's side around a point: heroes, barrack troops and every summon
// (fire golems, the mage dragon, skeletons) that stands on the ally layer and is stepped by the
// battle's frame loop, alive and active. Measured on x and y; in the order the frame loop steps
// them, so the same battle gives the same list.
#include <vector>

#include "engine/core/Math.h"

class BaseUnit;

namespace Unit {
// Within `radius` (strictly inside) of `center`.
std::vector<BaseUnit*> AlliesAround(engine::Vec3 center, float radius);
} // namespace Unit
