#pragma once
// A detection circle: no damage; tells its owner every unit entering and leaving it for a time.
#include <functional>

#include "battle/core/bullets/BaseBullet.h"
#include "engine/physics/Collider2D.h"

class CircleColliderBullet : public BaseBullet, public engine::TriggerHandler2D {
public:
    std::function<void(BaseUnit*)> inRange, outRange;

    void PoolReset() override;
    virtual void Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> inRange,
                      std::function<void(BaseUnit*)> outRange, int layerTarget);
    void IEHide();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    // Init for kinds whose circle grows with the object: scaled by `region` (its radius stays),
    // and shown at once.
    void InitScaled(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> in,
                    std::function<void(BaseUnit*)> out, int layerTarget);
};
