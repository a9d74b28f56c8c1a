#pragma once
// Area bullets that stay where they are put: a trigger live for a short window that acts on every
// unit it reports, then back to the pool; also the boomerang and the dragon's fire stream, the
// fright and three visual bullets. Timed steps are owned by the bullet; an area returned early
// (a field clearing) takes back what it changed on units, so no unit keeps a lowered armour or a
// reversed walk from an area that is gone.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/effects/EffectTimer.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"


// Forwards the trigger reports of a child collider to its parent's bullet (an area whose own
// object sits on a layer that meets nothing).
class ChildTriggerRelay : public engine::Component, public engine::TriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::TriggerHandler2D* Parent();
};

// The yeti's ice age: grows over 0.5 s; every unit reported takes a MAGIC hit (towers spared)
// and, when alive, a freeze of `timeFreeze`.
class IceAge : public WithTemplateFields<IceAge, BaseBullet>, public engine::TriggerHandler2D {
public:
    float timeFreeze = 0;
    int freezeEffect = 4;
    auto TemplateFields() { return std::forward_as_tuple("freezeEffect", freezeEffect); }
    void PoolReset() override;
    void Init(float damage, float timeFreeze, float radius);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Tween grow_;
};

// The magnetic golem's spike: hits every unit reported on ENEMY_ONLY until its animation calls
// ChangeLayer; returned after 1.5 s.
class RockSpike : public BaseBullet, public engine::TriggerHandler2D {
public:
    void Awake() override;
    void PoolReset() override;
    void Init(float damage, BaseUnit* shooter, BaseUnit* target);
    void ChangeLayer();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The magnetic golem's ground slam: as the spike on its range child, ground units only; 0.5 s.
class ShockWave : public WithTemplateFields<ShockWave, BaseBullet>, public engine::TriggerHandler2D {
public:
    std::string myRange = "Range";
    void Awake() override;
    auto TemplateFields() { return std::forward_as_tuple("myRange", myRange); }
    void PoolReset() override;
    void Init(float damage, BaseUnit* shooter);
    void ChangeLayer();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Object* Range();
};

// The spider's silk: catches nothing for 0.2 s, then puts a silk stun of `time` on every unit it
// reports until it returns at 2 s.
class SilkSpiderBullet : public WithTemplateFields<SilkSpiderBullet, BaseBullet>, public engine::TriggerHandler2D {
public:
    float time = 0;
    int stunEffect = 102;
    auto TemplateFields() { return std::forward_as_tuple("stunEffect", stunEffect); }
    void PoolReset() override;
    void Init(float time, engine::Vec3 position, bool isFlip);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The voodoo master's hole: a ground non-boss enemy that enters is hidden from every layer for
// 0.8 s and then sent back to the second point of its path. Closes after `duration` + 0.33 s.
class SpaceHole : public BaseBullet, public engine::TriggerHandler2D {
public:
    static constexpr const char* TELEPORT_TAG = "teleport";
    void PoolReset() override;
    void OnDestroy() override;
    void Init(float duration);
    void CloseHole();
    static void TeleportEnemy(BaseUnit* enemy);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Lowers the armour and resistance of listed units after `timeDelay` for `time`, then restores
// the victims still alive.
class RedureAmorResistance : public BaseBullet {
public:
    float timeDelay = 0, time = 0, armorRedure = 0, resistanceRedure = 0;
    std::vector<UnitHandle> victims;
    void PoolReset() override;
    void SetData(float armorRedure, float resistanceRedure, const std::vector<BaseUnit*>& victims, float time,
                 float timeDelay);
    // The same from handles (a fan's or a nova's victims): units gone by now are left out.
    void SetData(float armorRedure, float resistanceRedure, std::span<const UnitHandle> victims, float time,
                 float timeDelay);
    static void Apply(float armorRedure, float resistanceRedure, BaseUnit* target, bool isRedure);
    void PushBulletToPool() override;

private:
    void ApplyAll(bool isRedure);
    bool lowered_ = false;
};

// Duvozev's detection area: the circle bullet sized by scaling its object.
class DuvozeVtrBullet : public CircleColliderBullet {
public:
    void Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> inRange,
              std::function<void(BaseUnit*)> outRange, int layerTarget) override;
};

// A boomerang: a detection circle scaled by `region` that flies out to a point and back to where
// its return point stands at the turn, spinning: its template's flight (IBoomerangFlight) and spin
// (IAutoRotation) move it.
class BumerangBullet : public CircleColliderBullet {
public:
    void PoolReset() override;
    void Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> inRange,
              std::function<void(BaseUnit*)> outRange, int layerTarget) override;
    void InitAnimation(engine::Vec3 targetPosition, engine::Object* returnPoint, float flyTime, float rotateSpeed);
};

// The summoned dragon's fire stream: kept by its dragon for the whole battle; while it burns,
// every non-flying unit inside takes a DIRECT hit every 0.25 s.
class DragonFire : public WithTemplateFields<DragonFire, BaseBullet>, public engine::TriggerHandler2D {
public:
    static constexpr float TICK = 0.25f;
    std::string fireStreamTransform = "Stream";
    std::vector<UnitHandle> enemies;
    auto TemplateFields() { return std::forward_as_tuple("fireStreamTransform", fireStreamTransform); }
    void PoolReset() override;
    // `damage` per second.
    void Init(float damage, engine::Vec3 start, engine::Vec3 des);
    void Stop();
    void DealDamage();
    // Only deactivates: the dragon activates its stream again before each burn.
    void PushBullet();
    void PushBulletToPool() override { PushBullet(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    BattleTimer::Handle ticks_, end_;
};

// Makes listed enemies walk their path backwards for `time` after `delay`.
class Frighten : public BaseBullet {
public:
    float delay = 0, time = 0;
    std::vector<UnitHandle> victims;
    void PoolReset() override;
    // Any list of units (enemies, as the callers hold them); only the enemies among them turn.
    template <class Unit>
    void SetData(const std::vector<Unit*>* victims, BaseUnit* shooter, float timeDelay, float time) {
        std::vector<BaseUnit*> units;
        if (victims) units.assign(victims->begin(), victims->end());
        SetVictims(victims ? &units : nullptr, shooter, timeDelay, time);
    }
    void SetData(std::nullptr_t, BaseUnit* shooter, float timeDelay, float time) {
        SetVictims(nullptr, shooter, timeDelay, time);
    }
    void SetVictims(const std::vector<BaseUnit*>* victims, BaseUnit* shooter, float timeDelay, float time);
    void PushBulletToPool() override;

private:
    void Reverse(bool on);
    bool reversed_ = false;
};

// A boss's tentacle: a visual of random size and facing that expires after `time`.
class TentacleBossEloraBullet : public BaseBullet {
public:
    float time = 0;
    void Init(float time, engine::Vec3 position);
    void SetRandom();
    void Expire();
};

// A visual bullet of a boss's attack with a timed callback; the callback runs once even when it
// falls after the bullet's return.
class InvokeMethodBullet : public BaseBullet {
public:
    std::function<void()> onCallback;
    void PoolReset() override;
    void Init(float timeCallback, float time, std::function<void()> onCallback, engine::Vec3 position, bool isFlip);
};
