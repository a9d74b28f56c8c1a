#pragma once
// A pooled projectile or short-lived area of a battle, known by its template id.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

class BaseBullet : public engine::Component {
public:
    int id = 0;
    bool isPooled = false;

    void ReadFields(const nlohmann::json& fields) override;
    // Clears what one use left behind; called each time the bullet leaves its pool.
    virtual void PoolReset() {}
    // Back to the pool; kinds that hold timers cancel them first.
    virtual void PushBulletToPool();
};
