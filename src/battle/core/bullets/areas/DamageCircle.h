#pragma once
// The generic area hit: a circle live for a short window that hits every unit its trigger
// reports, once each (bullet id DAMAGE_CIRCLE, 37). DamageBox is the same with a box.
#include <functional>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "engine/physics/Collider2D.h"

class DamageCircle : public WithTemplateFields<DamageCircle, BaseBullet>, public engine::TriggerHandler2D {
public:
    int effectPrefab = -1;  // effect template id of the circle's visual
    float effectTime = 0;
    std::function<void(BaseUnit*)> callback;  // told every unit the circle hits
    bool canCrit = false;
    std::function<void()> onComplete;  // told once when the circle returns
    bool ignoreFly = false;

    auto TemplateFields() { return std::forward_as_tuple("effectPrefab", effectPrefab, "effectTime", effectTime); }
    void PoolReset() override;
    // Firers pass ENEMY_ONLY for the player's side and ALLY_ONLY for enemies; `target` is only kept.
    void Init(float damage, float region, DamageType damageType, AttackType attackType, engine::Vec3 position,
              BaseUnit* shooter, BaseUnit* target, std::function<void(BaseUnit*)> callback, float timeDelay,
              bool canCrit, std::function<void()> onComplete, int layer, bool ignoreFly);
    void InitEffect();
    void InitExplodeEffect(float effectTime, float region, BaseUnit* target);
    void PushBulletToPool() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // What both shapes set alike once their size is in place; then the hit window opens.
    void Arm(DamageType damageType, AttackType attackType, engine::Vec3 position, BaseUnit* shooter, BaseUnit* target,
             std::function<void(BaseUnit*)> callback, float timeDelay, bool canCrit, std::function<void()> onComplete,
             int layer, bool ignoreFly);
    void StartWindow(float timeDelay);
    engine::CircleCollider2D* Circle();
    // Hits one reported unit by the circle's rules.
    void HitReported(engine::Collider2D& other);
};

class DamageBox : public DamageCircle {
public:
    void Init(float damage, float width, float height, DamageType damageType, AttackType attackType,
              engine::Vec3 position, BaseUnit* shooter, BaseUnit* target, std::function<void(BaseUnit*)> callback,
              float timeDelay, bool canCrit, std::function<void()> onComplete, int layer, bool ignoreFly);
};

// A fan-shaped hit of a hero skill: its collider comes on after `timeDelay` for 0.3 s and hits
// every enemy it reports once; the enemies hit stay listed in `victims` until the next set-up.
// The fan's angle and direction are kept; the hit test uses the whole circle.
class DamageFanShape : public BaseBullet, public engine::TriggerHandler2D {
public:
    std::vector<UnitHandle> victims;
    float angle = 0;
    engine::Vec3 direction;

    void SetData(float damage, float region, DamageType damageType, AttackType attackType, float angle,
                 engine::Vec3 direction, engine::Vec3 position, float timeDelay, BaseUnit* shooter);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
