#pragma once
// Arrows and aimed throws: launched on a physics arc at a unit's predicted aim point, harmless on
// layer DEFAULT for the first half of the flight, then on the hit layer of the target's side; a
// hit on the target (and on no other unit) returns the arrow at once, a miss leaves it stuck in
// the ground for `timeDelayPush`. DeadArrow kills non-bosses outright; Gad fades out after lying.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/bullets/MovingBullet.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}

class Arrow : public MovingBullet, public engine::TriggerHandler2D {
public:
    enum class EFFECT_TYPE { NONE = 0, ON_STOP = 1, ON_IMPACT = 2, BOTH = 3 };

    std::vector<std::string> state;  // 0: flying sprite, 1: stuck in the ground
    int impactEffect = -1;
    EFFECT_TYPE myEffectType = EFFECT_TYPE::NONE;
    bool flying = false;
    engine::Vec3 des;
    std::function<void(BaseUnit*)> onFlyFinish;
    float timeDelayPush = 1.0f;
    DamageType _damageType = DamageType::PHYSICS;

    void ReadFields(const nlohmann::json& fields) override;
    void PoolReset() override;
    virtual void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target,
                      std::function<void(BaseUnit*)> onFlyFinish, float timeDelayPush);
    // A harmless arrow to a point (volleys whose damage a skill deals itself).
    void Init(float timeFly, engine::Vec3 position);
    void AllowCollide();
    void StopMotion();
    void UpdateManually() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Launch(float timeFly);
    void SetSprite(size_t index);
    void SetSortingLayer(const char* layer);
    bool ShowsEffectOn(EFFECT_TYPE when) const;
    // The hit on the target; kinds change it.
    virtual void HitTarget(BaseUnit* unit);
    // Whether a hit is reported to the shooter's landing callback (a killing shot is not).
    virtual bool ReportsHit() const { return true; }
    void CallFlyFinish(BaseUnit* unit);
    engine::Rigidbody2D* Body();
    engine::SpriteRenderer* Render();
    BaseUnit* aimedAt_ = nullptr;  // set while a hit is being judged
};

class DeadArrow : public Arrow {
protected:
    void HitTarget(BaseUnit* unit) override;
    bool ReportsHit() const override { return false; }
};

class Gad : public Arrow {
public:
    static constexpr float FADE_OUT_TIME = 0.4f;
    void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target,
              std::function<void(BaseUnit*)> onFlyFinish, float timeDelayPush) override;
    void PushBulletToPool() override;
};
