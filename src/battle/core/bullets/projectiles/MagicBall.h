#pragma once
// Bullets that step straight at their goal every frame and arrive when it is closer than one
// step: the homing magic ball and the ball (target's aim point, re-read each frame), the homing
// messenger (no hit), the point bullet and the ancient of fire's meteor.
#include <functional>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/MovingBullet.h"

class MagicBall : public WithTemplateFields<MagicBall, MovingBullet> {
public:
    float speed = 8;
    int myEffect = -1;
    bool isCollide = false;
    std::function<void()> onFlyFinish;
    float timeDelay = 0;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed, "myEffect", myEffect); }
    void PoolReset() override;
    void Init(float damage, BaseUnit* caster, BaseUnit* target, std::function<void()> onFlyFinish,
              bool showTrailMarkMagic = false, float timeDelay = 0);
    void UpdateManually() override;

private:
    void End();
};

class MagicBossOrc : public MagicBall {};

class BallBullet : public WithTemplateFields<BallBullet, MovingBullet> {
public:
    int myEffect = -1;
    bool isCollide = false;
    float speed = 10;
    std::function<void()> onFlyFinish;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed, "myEffect", myEffect); }
    void PoolReset() override;
    void Init(float damage, float speed, DamageType damageType, engine::Vec3 position, BaseUnit* caster,
              BaseUnit* target, std::function<void()> onFlyFinish);
    void UpdateManually() override;
};

class FlyToTargetBullet : public WithTemplateFields<FlyToTargetBullet, MovingBullet> {
public:
    float speed = 8;
    std::function<void(BaseUnit*)> onFlyFinish;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed); }
    void PoolReset() override;
    void Init(float speed, engine::Vec3 position, BaseUnit* target, std::function<void(BaseUnit*)> onFlyFinish);
    // Readies the trail: shown, on the "bullet" layer behind the bullet, cleared.
    void ResetTrain();
    void UpdateManually() override;

private:
    BaseUnit* lastTarget_ = nullptr;  // what the callback is told (the firer's own unit)
};

class FlyToPoistionBullet : public WithTemplateFields<FlyToPoistionBullet, MovingBullet> {
public:
    float speed = 8;
    int myEffect = -1;
    bool isCollide = false;
    std::function<void(engine::Vec3)> onFlyFinish;
    float timeDelay = 0;
    engine::Vec3 position;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed, "myEffect", myEffect); }
    void PoolReset() override;
    void Init(engine::Vec3 position, engine::Vec3 endPoistion, std::function<void(engine::Vec3)> onFlyFinish,
              bool showTrailMarkMagic = false, float timeDelay = 0);
    void UpdateManually() override;
};

class AncientOfFireMeteor : public WithTemplateFields<AncientOfFireMeteor, MovingBullet> {
public:
    float speed = 8;
    int myEffect = -1;
    engine::Vec3 _destination;
    bool isCollide = false;
    std::function<void(engine::Vec3)> onFlyFinish;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed, "myEffect", myEffect); }
    void PoolReset() override;
    void Init(float damage, engine::Vec3 destination, BaseUnit* caster, BaseUnit* target,
              std::function<void(engine::Vec3)> onFlyFinish, bool showTrailMarkMagic = false);
    void UpdateManually() override;
};
