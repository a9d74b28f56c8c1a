#pragma once
// The kinds of battle units and of the hits they trade.
#include "data/table/DataTypes.h"

enum class UnitType : int { GROUND = 0, FLY = 1, TOWER = 2, HERO = 3, CASTER = 4, BOSS = 5 };

enum class AttackType : int { MELEE = 0, RANGED = 1, DAMAGE_OVER_TIME = 2, AOE = 3 };
