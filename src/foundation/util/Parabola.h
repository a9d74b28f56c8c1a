#pragma once
// A thrown flight under gravity, for bullets that arc to their target.
#include "engine/core/Math.h"

namespace Gameplay {

class Parabola {
public:
    engine::Vec3 start;
    engine::Vec3 end;
    engine::Vec3 startVel;
    engine::Vec3 acceleration;
    float v0 = 0;
    float gravity = -50.0f;

    // The y component of the physics world's 2D gravity.
    static float WorldGravityY();

    // t: the planned flight time in seconds.
    void Init(float gravityScale, engine::Vec3 startPos, engine::Vec3 endPos, float t);
    engine::Vec3 GetPosition(float t) const;
    // Unit vector of startVel + acceleration * t; zero when that sum is zero.
    engine::Vec3 GetDirection(float t) const;
    engine::Vec3 GetStartVelocity() const { return startVel; }
};

} // namespace Gameplay
