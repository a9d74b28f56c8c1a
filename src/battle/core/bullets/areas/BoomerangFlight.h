#pragma once
// The motion a boomerang's template carries: the out-and-back flight and the spin. The battle's
// effect components implement them (BumerangAnimation, AutoRotate); the bullet finds them on its
// object and starts them, so it needs nothing of the floor that defines them.
#include "engine/core/Math.h"

namespace engine {
class Object;
}

class IBoomerangFlight {
public:
    virtual ~IBoomerangFlight() = default;
    // Out to `targetPosition` in half of `flyTime`, then back to where `returnPoint` is by then.
    virtual void Init(engine::Vec3 targetPosition, engine::Object* returnPoint, float flyTime) = 0;
};

class IAutoRotation {
public:
    virtual ~IAutoRotation() = default;
    // Turns the object about `axis` by `speed` degrees a second for as long as it is active.
    virtual void Rotation(float speed, engine::Vec3 axis) = 0;
};
