#pragma once
// A bullet that moves itself in the battle's frame loop: registered with the update manager while
// its object is enabled, so it moves only while it is out of the pool, only while the battle loop
// runs, and at the battle's time scale.
#include "battle/core/bullets/BaseBullet.h"
#include "foundation/time/UpdateManager.h"

class MovingBullet : public BaseBullet, public ModuleUpdateManager::IUpdatable {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override {}

protected:
    // The battle's scaled frame time.
    static float Dt();
    // One step of `speed` × dt towards `goal`: turns to it and moves; true when the goal was
    // already within one step (arrival, the bullet is left where it is).
    bool StepTowards(engine::Vec3 goal, float speed);
    // One step of `speed` × dt straight at `goal`, without turning; lands on the goal when it is
    // nearer than a step and says so.
    bool FlyTo(engine::Vec3 goal, float speed);
};
