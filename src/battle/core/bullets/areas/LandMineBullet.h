#pragma once
// The land mine of the battle item: lies disarmed for 2 s, then goes off under the first ground
// unit that walks into its trigger and leaves a damage circle, a stun circle and, when the item
// asks for it, an HP circle (a share of each victim's maximum health; weakened non-bosses die).
#include <functional>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

class BaseEffect;

class StunCircle : public WithTemplateFields<StunCircle, BaseBullet>, public engine::TriggerHandler2D {
public:
    int effectPrefab = 12;  // the stun effect template id
    float time = 0;
    auto TemplateFields() { return std::forward_as_tuple("effectPrefab", effectPrefab); }
    void Init(float region, float time, engine::Vec3 position, BaseUnit* shooter, BaseUnit* target, float timeDelay);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class HpTakenCircleBullet : public BaseBullet, public engine::TriggerHandler2D {
public:
    float hpPercent = 0;
    std::function<void(BaseUnit*)> onTakeDamage;
    void PoolReset() override;
    void SetData(float damage, BaseUnit* shooter, BaseUnit* target, DamageType damageType, AttackType attackType);
    void Init(engine::Vec3 position, float hpPercent, std::function<void(BaseUnit*)> onTakeDamage, float timeDelay);
    void PushBulletToPool() override { PushBullet(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class LandMineBullet : public WithTemplateFields<LandMineBullet, BaseBullet>, public engine::TriggerHandler2D {
public:
    int damageCirclePrefab = 37, stunCirclePrefab = 42, hpTakenCirclePrefab = 43;
    int explodePrefab = -1, idlePrefab = -1;
    float region = 1, range = 0.5f, time = 1, timeDelay = 0, takenPercentHp = 0, percentHpDead = 0;
    bool canDeadDamage = false;
    engine::Ref<BaseEffect> unitEffect;

    auto TemplateFields() {
        return std::forward_as_tuple("damageCirclePrefab", damageCirclePrefab, "stunCirclePrefab", stunCirclePrefab,
                                     "hpTakenCirclePrefab", hpTakenCirclePrefab, "explodePrefab", explodePrefab,
                                     "idlePrefab", idlePrefab);
    }
    void PoolReset() override;
    void SetData(engine::Vec3 position, float region, float range, float damage, DamageType damageType, float time,
                 float timeDelay, float takePercentnHp, float percentDead);
    void HandleEnemyInRange(BaseUnit* unit);
    void DeadDamage();
    void HandleOnTakeDamage(BaseUnit* unit);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool subscribed_ = false;
};
