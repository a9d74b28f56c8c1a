#pragma once
// Thrown projectiles: one impulse at launch brings them along a physics arc to their end point
// after the flight time; they fly on layer DEFAULT (meeting no unit) and take a hit layer near or
// at the end. Also the arrow variants that change only the arrow's hit, and the instant lightning
// bolt that draws its bolts and hits its target at once.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/MovingBullet.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/effects/EffectTimer.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Rigidbody2D;
}

// A golem's rock: lands on the target's predicted position; catches units on ENEMY_ONLY from
// timeFly - 0.25 s for 0.2 s: the target takes the shooter's hit, every other unit 60 % of it
// (victim side, no critical roll). A tiny unit it kills bursts.
class RockThrow : public WithTemplateFields<RockThrow, BaseBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = -1;  // impact effect template id

    auto TemplateFields() { return std::forward_as_tuple("myEffect", myEffect); }
    void PoolReset() override;
    virtual void Init(float damage, float damageRange, float timeFly, BaseUnit* shooter, BaseUnit* target);
    void ChangeLayer();
    virtual void StopMotion();
    void ExplodingDead(BaseUnit* unit);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    engine::Rigidbody2D* Body();
    void Impact();  // effect, comic word and sound of the landing
    virtual void HitUnit(BaseUnit* unit);
    bool stopped_ = false;
};

// The tree golem's poison rock: every unit it catches takes a victim-side hit (100 % target,
// 60 % others) and, when alive, a poison; every non-boss it kills bursts. After landing it lies
// hidden, still catching, for 0.3 s.
class PoisonRockThrow : public WithTemplateFields<PoisonRockThrow, RockThrow> {
public:
    int myPoisonEffect = 20;  // PoisonEffect template id
    float poisonTime = 0, poisonDamage = 0;

    auto TemplateFields() {
        return std::forward_as_tuple("myPoisonEffect", myPoisonEffect, "poisonTime", poisonTime,
                                     "poisonDamage", poisonDamage);
    }
    void Init(float damage, float damageRange, float timeFly, BaseUnit* shooter, BaseUnit* target) override;
    void StopMotion() override;

protected:
    void HitUnit(BaseUnit* unit) override;
};

// The ice troll's snowball: hits only its target as it passes (attacker side, PHYSICS), may
// freeze it; bursts at the end of its flight.
class SnowBall : public WithTemplateFields<SnowBall, BaseBullet>, public engine::TriggerHandler2D {
public:
    std::vector<std::string> impactSound;
    std::string freezeSound;
    float freezeTime = 0;
    bool isFreeze = false;
    int freezeEffect = 4, burstEffect = 62;

    auto TemplateFields() {
        return std::forward_as_tuple("impactSound", impactSound, "freezeSound", freezeSound,
                                     "freezeEffect", freezeEffect, "burstEffect", burstEffect);
    }
    void PoolReset() override;
    virtual void Init(float damage, bool isFreeze, float freezeTime, float timeFly, BaseUnit* shooter,
                      BaseUnit* target);
    void StopMotion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool hit_ = false;
};

// A ball on an arc to a point that deals no damage itself: it lands at the end, or early on the
// first unit it meets in the last fifth of its flight, calls back with its data there, and goes
// back to the pool at least MIN_DELAY_PUSH_BULLET later.
class ParabolBallBullet : public MovingBullet, public engine::TriggerHandler2D {
public:
    static constexpr float MIN_DELAY_PUSH_BULLET = 0.03f;
    engine::Vec3 endPos;
    bool flying = false;
    std::function<void(void*)> onFlyFinish;
    void* dataCallback = nullptr;
    int layerChange = 0;
    float _liveTime = 0, _flyTime = 0, timeFlyCurrent = 0;
    bool layerChanged = false;

    void PoolReset() override;
    void Init(float timeFly, float liveTime, engine::Vec3 startPos, engine::Vec3 endPos, void* dataCallback,
              std::function<void(void*)> onFlyFinish, int layerChange);
    void StopMotion();
    void PushBulletToPool() override { PushBall(); }
    void PushBall();
    void ResetTrain();
    void SetSprite(const std::string& sprite);
    void SetFlip(bool isFlipX, bool isFlipY);
    void UpdateManually() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Rigidbody2D* Body();
    BattleTimer::Handle stop_;
};

// The archer's dead-shot arrow: its hit is DIRECT (armour does not apply) and AOE.
class IgnoreAmorArrow : public Arrow {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The archer's sleep arrow: its hit is followed a frame later by a sleep (a stun) of `sleepTime`
// on a target that is still alive.
class SleepArrow : public WithTemplateFields<SleepArrow, Arrow> {
public:
    float sleepTime = 0;
    int sleepEffect = 38;
    auto TemplateFields() { return std::forward_as_tuple("sleepTime", sleepTime, "sleepEffect", sleepEffect); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void IEStun(BaseUnit* target);
};

// A hero's spear: an arrow with a damage type of its own.
class Spear : public Arrow {
public:
    void Init(float damage, DamageType damageType, float timeFly, BaseUnit* shooter, BaseUnit* target,
              std::function<void(BaseUnit*)> onFlyFinish, float timeDelayPush);
    using Arrow::Init;
    void SetFlip(bool isFlip);
};

// A bolt drawn from a point to its target's effect point; the target takes a victim-side hit at
// once; the bolt stays drawn for `time`.
class LightningBoltBullet : public WithTemplateFields<LightningBoltBullet, BaseBullet> {
public:
    int segments = 8;
    float jitter = 0.25f;
    auto TemplateFields() { return std::forward_as_tuple("segments", segments, "jitter", jitter); }
    void Init(float damage, DamageType damageType, BaseUnit* shooter, BaseUnit* target,
              engine::Vec3 startLightningPoint, float time);
};
