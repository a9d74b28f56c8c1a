#pragma once
// Bullets that move themselves to a fixed point: the meteor that falls straight onto a point and
// burns what its circle catches for half a second, the falling body that lands and lies, and the
// weaving light ball and life-steal bolt on Bezier curves fixed in steps at launch.
#include <functional>
#include <string>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/MovingBullet.h"
#include "engine/physics/Collider2D.h"

class Meteor : public WithTemplateFields<Meteor, MovingBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = -1;
    int craterEffect = -1;  // the scorched ground the stone leaves (a look only)
    float speed = 12;
    int poisonEffectPrefab = -1;  // burn effect template id
    bool isFlying = false;
    bool stopLife = false;
    engine::Vec3 des;
    int layer = 0;
    double lastFlying = 0;
    float ignoreResistance = 0, damagePercent = 0, damagePercentTime = 0;
    std::string originSprite;

    auto TemplateFields() {
        return std::forward_as_tuple("myEffect", myEffect, "craterEffect", craterEffect, "speed", speed,
                                     "poisonEffectPrefab", poisonEffectPrefab, "originSprite", originSprite);
    }
    void Init(engine::Vec3 des, engine::Vec3 direction, float damage, float radius, int layer);
    void Init(engine::Vec3 des, engine::Vec3 direction, float damage, float radius, int layer, float ignoreResistance,
              float damagePercent, float damagePercentTime);
    void UpdateManually() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class FallFreeBullet : public WithTemplateFields<FallFreeBullet, MovingBullet>, public engine::TriggerHandler2D {
public:
    float speed = 6;
    bool isFlying = false;
    double lastFlying = 0;
    float timeDelayPush = 0;
    engine::Vec3 endPosition;
    std::function<void(BaseBullet*)> onFlyComplete;
    std::function<void(BaseUnit*)> onCollision;
    bool isHideSpriteWhenFinish = true;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed); }
    void PoolReset() override;
    virtual void Init(engine::Vec3 position, engine::Vec3 endPosition, const std::string& sprite, float speed,
                      std::function<void(BaseBullet*)> onFlyComplete, std::function<void(BaseUnit*)> onCollision,
                      float timeDelayPush, bool isHideSpriteWhenFinish);
    void SetAngle(engine::Vec3 direction);
    engine::Vec3 GetEndPosition() const { return endPosition; }
    void InvokeFlyComplete();
    void UpdateManually() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class FallFreeTrailBullet : public FallFreeBullet {
public:
    void Init(engine::Vec3 position, engine::Vec3 endPosition, const std::string& sprite, float speed,
              std::function<void(BaseBullet*)> onFlyComplete, std::function<void(BaseUnit*)> onCollision,
              float timeDelayPush, bool isHideSpriteWhenFinish) override;
    void FadeSpriteRenderer(float fadeValue, float duration);
};

// A bullet stepped along a curve in a set number of frames, bending to its `side`; it stands still
// until launched. Its kind gives the curve's point and what arriving does.
class CurvedBullet : public WithTemplateFields<CurvedBullet, MovingBullet> {
public:
    int side = 1;
    float curveMagnitude = 0.3f;
    int explodeEffect = -1;
    int numOfStep = 0, count = 0;
    engine::Vec3 originPosition, tempPoint;

    auto TemplateFields() {
        return std::forward_as_tuple("curveMagnitude", curveMagnitude, "explodeEffect", explodeEffect);
    }
    void PoolReset() override;
    void UpdateManually() override;
    virtual void OnFinishMoving() = 0;

protected:
    // The point `t` (0 to 1) of the way along the curve, from where the bullet stands.
    virtual engine::Vec3 CurvePoint(engine::Vec3 from, float t) const = 0;
};

class LightBall : public WithTemplateFields<LightBall, CurvedBullet> {
public:
    float speed = 8;
    float timeFly = 0;
    engine::Vec3 lastTargetPosition, tempPoint1;

    auto TemplateFields() { return std::forward_as_tuple("speed", speed); }
    void Init(float damage, int side, BaseUnit* shooter, BaseUnit* target, bool showTrailMarkMagic = false);
    void OnFinishMoving() override;
    void PushBullet();

protected:
    engine::Vec3 CurvePoint(engine::Vec3 from, float t) const override;
};

class RangedLifeSteal : public CurvedBullet {
public:
    engine::Vec3 des;
    float timeFly = 0.5f;

    void Init(float damage, int side, BaseUnit* shooter, engine::Vec3 des);
    void OnFinishMoving() override;

protected:
    engine::Vec3 CurvePoint(engine::Vec3 from, float t) const override;
};
