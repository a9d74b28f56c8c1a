#pragma once
// Range tests, fast sine and cosine, the map-limit test and the damage formulas for partly
// ignored armour and resistance.
#include "engine/core/Math.h"

class MathUtils {
public:
    static constexpr float DOUBLE_PI = 6.2831855f;
    static constexpr float HALF_PI = 1.5707964f;

    // Squared 3D distance below range squared (strictly).
    static bool IsSmallerThanRange(engine::Vec3 position1, engine::Vec3 position2, float range);
    // Squared distance in the x-y plane below range squared (strictly).
    static bool IsInCircleRange(engine::Vec3 positionCurrent, engine::Vec3 position, float range);
    static float FastSin(float angle);
    static float FastCos(float angle);
    // True when the position lies beyond the half-width or half-height about the origin; never
    // when either limit is 0.
    static bool CheckLimitPositionMap(engine::Vec3 position, float limitWidth, float limitHeight);
    static float GetDamageIgnoreArmor(float damage, float armor, float ignorePercent);
    static float GetDamageIgnoreResistance(float damage, float resistance, float ignorePercent);
};
