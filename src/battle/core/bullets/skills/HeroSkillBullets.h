#pragma once
// The bullets of single hero skills: two skill areas that hit through damage circles and slow
// what they hit, a spear that flies to a point, opens there for a moment and heals its thrower,
// and a burning slash that sweeps a line and reports every enemy it crosses. Each is pooled and
// set up by one call; the numbers come from the heroes' skill tables, the bullets fix the timing,
// the shapes and how hits are reported back. Callbacks are dropped when a bullet is handed out
// again, so a report never reaches the firer of an earlier use.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/MovingBullet.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

class BaseEnemy;

// Vuravodo's skill area: after `delayTime` its animation starts, and the animation's cue starts
// NUMBER_DEALDAMAGE damage circles TIME_DEAL_DAMAGE apart, each dealing damage / NUMBER_DEALDAMAGE;
// an enemy is counted and slowed on its first hit by this bullet only. After each circle the
// count of newly hit enemies is reported (when at least one). Returned TIME_PUSH_SKILL after the
// animation starts.
class VuravodoSkill0Bullet : public WithTemplateFields<VuravodoSkill0Bullet, BaseBullet> {
public:
    float TIME_PUSH_SKILL = 5.0f;
    float TIME_DEAL_DAMAGE = 0.25f;
    int NUMBER_DEALDAMAGE = 8;
    int damageCirclePrefab = 37;  // the circle template id
    float slowPercent = 0, delayTime = 0, slowTime = 0, region = 0;
    std::function<void(int)> onEnemyDealDamage;
    std::vector<UnitHandle> listEnemy;
    int count = 0;

    void Awake() override;
    auto TemplateFields() { return std::forward_as_tuple("damageCirclePrefab", damageCirclePrefab); }
    void PoolReset() override;
    void Init(float damage, float region, DamageType damageType, float slowPercent, float timeSlow, float timeDelay,
              engine::Vec3 position, BaseUnit* shooter, std::function<void(int)> onEnemyDealDamage);
    // The animation's cue: the series of circles.
    void ReadyDealDamage();
    void HandleOnDealDamage(BaseUnit* unit);
    void ReadyRedureTimeCooldown();

private:
    bool dealing_ = false;  // a series is running for this use
};

// Zerovor's skill area: scaled to region x BASE_REGION; its animation's cue places one damage
// circle of half that radius at the damage point; a unit the circle kills is reported once,
// survivors are slowed. Returned `_lifeTime` after set-up.
class ZerovorSkill0Bullet : public WithTemplateFields<ZerovorSkill0Bullet, BaseBullet> {
public:
    static constexpr float BASE_REGION = 2.8f;
    float _lifeTime = 2.0f;
    int damageCirclePrefab = 37;
    float _slowPercent = 0, _slowTime = 0, _region = 0;
    std::string _dealDamagePoint = "DealDamagePoint";  // child object; the bullet itself when absent
    std::function<void()> _onDeathUnit;

    void Awake() override;
    auto TemplateFields() {
        return std::forward_as_tuple("damageCirclePrefab", damageCirclePrefab, "_lifeTime", _lifeTime,
                                     "_dealDamagePoint", _dealDamagePoint);
    }
    void PoolReset() override;
    void Init(float damage, float region, DamageType damageType, float slowPercent, float timeSlow,
              engine::Vec3 position, BaseUnit* shooter, std::function<void()> onDeathUnit);
    // The animation's cue: the circle.
    void ReadToDealDamage();
    void HandleOnDealDamage(BaseUnit* unit);
};

// Zerovor's lightning spear: flies to a point at `_speed`, then its collider is on for 0.1 s; it
// hits its own target only (attacker side, RANGED), heals the thrower by damage x its life steal
// and reports the hit once. A target that moved away is not hit and nothing is reported.
class ZerovorSpearSkillBullet : public WithTemplateFields<ZerovorSpearSkillBullet, BaseBullet>,
                                public engine::TriggerHandler2D {
public:
    float _speed = 10;
    int _explodeEffectPfb = -1;
    DamageType _damageType = DamageType::PHYSICS;
    engine::Vec3 _destination;
    std::function<void()> _onFlyFinish;

    auto TemplateFields() { return std::forward_as_tuple("_explodeEffectPfb", _explodeEffectPfb, "_speed", _speed); }
    void PoolReset() override;
    void Init(float damage, DamageType damageType, engine::Vec3 destination, float flyTime, float speed,
              BaseUnit* caster, BaseUnit* target, std::function<void()> onFlyFinish);
    void Fly();
    void EnableCollider();
    void DisableCollider();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Collider2D* Collider();
    void ClearTrail();
    engine::Tween fly_;
};

// Doda's burning slash: moves along a line at `speed` for a time worked out from the distance to
// its target, and hits (victim side, DAMAGE_OVER_TIME) every living enemy it crosses; every enemy
// crossed, dead or alive, is reported.
class BurningSlashBullet : public WithTemplateFields<BurningSlashBullet, MovingBullet>,
                           public engine::TriggerHandler2D {
public:
    enum class DirectionType { UPDOWN = 0, LEFTRIGHT = 1, OTHER = 2 };

    std::vector<std::string> OtherSprites, UpSprites, LeftSprites, OtherBuffSprites, UpBuffSprites, LeftBuffSprites;
    std::string spriteTf = "Sprite";  // child carrying the sprite renderer; the bullet itself when absent
    engine::Vec3 direction;
    float time = 0, timeFly = 0, speed = 15, minRegion = 0;
    bool isFade = false;
    std::function<void(BaseEnemy*)> OnDetechEnemy;
    DirectionType directionType = DirectionType::OTHER;

    auto TemplateFields() {
        return std::forward_as_tuple("OtherSprites", OtherSprites, "UpSprites", UpSprites, "LeftSprites", LeftSprites,
                                     "OtherBuffSprites", OtherBuffSprites, "UpBuffSprites", UpBuffSprites,
                                     "LeftBuffSprites", LeftBuffSprites, "speed", speed, "spriteTf", spriteTf);
    }
    void PoolReset() override;
    void SetData(float damage, DamageType damageType, DirectionType directionType, float size, float minRegion,
                 bool isBuff, engine::Vec3 target, engine::Vec3 position, int spriteIndex, BaseUnit* shooter,
                 std::function<void(BaseEnemy*)> OnDetechEnemy);
    static float GetTimeFly(float x, float minX, float speed, engine::Vec3 direction);
    // The sprite of a direction type, from the buff lists when `isBuff`; empty for another type.
    const std::string* GetSprite(DirectionType type, bool isBuff, int spriteIndex) const;
    void SetDirectionSprite(DirectionType type, float angle = 0);
    void UpdateManually() override;
    void PushBulletToPool() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Object* SpriteObject();
};
