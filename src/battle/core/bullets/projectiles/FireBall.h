#pragma once
// Thrown at a unit on a physics arc: the fire ball (hits its target at the end of the flight,
// wherever it stands), the explosive arrow (hits every unit its circle holds in the last 0.05 s)
// and the warg rider's axe (its target only, from half the flight on).
#include <functional>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/MovingBullet.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Rigidbody2D;
}

class ThrownBullet : public MovingBullet {
public:
    bool flying = false;
    engine::Vec3 des;
    void UpdateManually() override;

protected:
    engine::Rigidbody2D* Body();
    void Throw(float timeFly);
    void Land();
};

class FireBall : public WithTemplateFields<FireBall, ThrownBullet> {
public:
    int myEffect = -1;
    // Its pace: a thrower takes the distance over `speed` as the flight time.
    float speed = 6;
    auto TemplateFields() { return std::forward_as_tuple("myEffect", myEffect, "speed", speed); }
    void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target, bool showTrailMarkMagic = false);
    void StopMotion();
};

class ExplodeArrow : public WithTemplateFields<ExplodeArrow, ThrownBullet>, public engine::TriggerHandler2D {
public:
    int impactEffect = -1;
    std::function<void(BaseUnit*)> OnDealDamage;
    auto TemplateFields() { return std::forward_as_tuple("impactEffect", impactEffect); }
    void PoolReset() override;
    void Init(float damage, float aoe, float timeFly, BaseUnit* shooter, BaseUnit* target,
              std::function<void(BaseUnit*)> OnDealDamage);
    void ChangeLayer();
    void StopMotion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class FlyingAxe : public WithTemplateFields<FlyingAxe, ThrownBullet>, public engine::TriggerHandler2D {
public:
    int impactEffect = -1;
    float timeFly = 0;
    auto TemplateFields() { return std::forward_as_tuple("impactEffect", impactEffect); }
    void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target);
    void AllowCollide();
    void StopMotion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
