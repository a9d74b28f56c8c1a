#pragma once
// Bodies thrown at a point on a physics arc that act where they land: the big fire ball (burns
// and slows the enemies it lands on, and those walking into the spot in the next 0.5 s), the
// magic ball that bursts into a damage circle, the spider's egg that hatches, the druid's ball
// that hovers before it is thrown, and the harpy's stone that falls on what stands under it.
#include <functional>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/projectiles/FireBall.h"

class BigFireBall : public WithTemplateFields<BigFireBall, ThrownBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = -1, mySlowEffect = -1, myBurnEffect = -1;
    float duration = 0, slowAmount = 0, burnDamage = 0;

    auto TemplateFields() {
        return std::forward_as_tuple("myEffect", myEffect, "mySlowEffect", mySlowEffect, "myBurnEffect", myBurnEffect);
    }
    void Init(float damage, float damageRange, float duration, float slowAmount, float burnDamage, float timeFly,
              BaseUnit* shooter, engine::Vec3 destination);
    void ChangeLayer();
    void StopMotion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class BigMagicBall : public WithTemplateFields<BigMagicBall, ThrownBullet> {
public:
    int effectPrefab = -1;
    int damageCirclePrefab = 37;
    std::function<void(int)> OnKill;
    int numberSkiller = 0;
    engine::Vec3 endPos;
    float region = 1;

    auto TemplateFields() {
        return std::forward_as_tuple("effectPrefab", effectPrefab, "damageCirclePrefab", damageCirclePrefab);
    }
    void PoolReset() override;
    void Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos, float damage, float region,
              DamageType damageType);
    void StopMotion();
    void PushBullet();
    void HandleOnDealDamage(BaseUnit* unit);
};

class EggSpiderBullet : public ThrownBullet {
public:
    float timeFly = 0;
    std::function<void()> onComplete;
    void PoolReset() override;
    void Init(float timeFly, engine::Vec3 position, engine::Vec3 positionEnd, std::function<void()> onComplete);
    void StopMotion();
};

class GrandoDruidBallBullet : public ThrownBullet {
public:
    engine::Vec3 endPos;
    std::function<void(void*)> onFlyFinish;
    void* dataCallback = nullptr;
    float flyTime = 0;
    void PoolReset() override;
    void PushBulletToPool() override;
    void Init(float flyTime, engine::Vec3 startPos, engine::Vec3 endPos, void* dataCallback,
              std::function<void(void*)> onFlyFinish);
    void Fly();
    void AutoFly();
    void StopMotion();
};

class HarpyStone : public WithTemplateFields<HarpyStone, BaseBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = -1;
    std::function<void(std::vector<BaseUnit*>, engine::Vec3)> onFlyFinish;
    std::vector<UnitHandle> list;

    auto TemplateFields() { return std::forward_as_tuple("myEffect", myEffect); }
    // The template's fall clip calls ChangeLayer at the impact.
    void Awake() override;
    void PoolReset() override;
    virtual void Init(float damage, float damageRange, DamageType damageType,
                      std::function<void(std::vector<BaseUnit*>, engine::Vec3)> onFlyFinish);
    // The fall animation's impact.
    void ChangeLayer();
    virtual void StopMotion();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
