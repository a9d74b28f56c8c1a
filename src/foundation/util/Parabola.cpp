/*
 * Init derives one speed, v0, from the two ends and the flight time, and GetPosition reads it, so
 * Init must come first; GetDirection works from startVel and acceleration instead.
 */
#include "foundation/util/Parabola.h"

#include <cmath>

#include "engine/physics/Physics2D.h"

namespace Gameplay {

float Parabola::WorldGravityY() { return engine::Physics2D::gravity().y; }

void Parabola::Init(float gravityScale, engine::Vec3 startPos, engine::Vec3 endPos, float t) {
    start = startPos;
    end = endPos;
    gravity = gravityScale;
    engine::Vec3 d = end - start;
    // dx divides below, so a d.x of exactly 0 is nudged to 0.01 to keep the quotient finite.
    float dx = d.x == 0 ? 0.01f : d.x;
    double g = double(gravity) * double(WorldGravityY());
    double theta = std::atan((double(d.y) - 0.5 * g * double(t) * double(t)) / double(dx));
    v0 = float(double(dx) / std::cos(theta) / double(t));
}

engine::Vec3 Parabola::GetPosition(float t) const {
    float x = start.x + v0 * t;
    float y = start.y + v0 * t + 0.5f * gravity * WorldGravityY() * t * t;
    // Depth is a tenth of height: y 25 gives z 2.5.
    return {x, y, y / 10.0f};
}

engine::Vec3 Parabola::GetDirection(float t) const {
    engine::Vec3 v = startVel + acceleration * t;
    float l = v.Length();
    if (l == 0) return {};
    return v * (1.0f / l);
}

} // namespace Gameplay
