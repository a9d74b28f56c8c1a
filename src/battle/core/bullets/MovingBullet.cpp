/*
 * Ties a bullet's enabled state to the update manager and gives subclasses two ways to step by the
 * battle's frame time. StepTowards turns the bullet and stops short of the goal on arrival, while
 * FlyTo keeps the rotation and lands exactly on it.
 */
#include "battle/core/bullets/MovingBullet.h"

#include <cmath>

#include "battle/core/bullets/BulletUtils.h"
#include "engine/core/Object.h"
#include "foundation/time/TimeManager.h"

void MovingBullet::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void MovingBullet::OnDisable() {
    if (ModuleUpdateManager::UpdateManager::HasInstance()) ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
}

float MovingBullet::Dt() { return TimeManager::Instance().GetDeltaTime(); }

bool MovingBullet::StepTowards(engine::Vec3 goal, float speed) {
    float step = speed * Dt();
    engine::Vec3 p = Position();
    engine::Vec3 v = goal - p;
    float d2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // Squared lengths spare the root on arrival; a distance of exactly one step already counts as
    // arrived.
    if (d2 > step * step) {
        float d = std::sqrt(d2);
        gameObject()->SetRotation(BulletUtils::AngleOf({v.x, v.y}));
        SetPosition(p + v * (step / d));
        return false;
    }
    return true;
}

bool MovingBullet::FlyTo(engine::Vec3 goal, float speed) {
    engine::Vec3 p = Position();
    float step = speed * Dt();
    engine::Vec3 v = goal - p;
    float d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (d < step) {
        SetPosition(goal);
        return true;
    }
    // With a zero frame time the bullet can already sit on the goal; the test avoids dividing by
    // zero.
    if (d > 0) SetPosition(p + v * (step / d));
    return false;
}
