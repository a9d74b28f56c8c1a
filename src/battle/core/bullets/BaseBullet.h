#pragma once
// A pooled projectile or short-lived area of a battle, known by its template id.
//
// Life of a bullet: a firer takes it from BulletSpawner by id, places it, may set its shooter or
// layer, and calls the kind's own Init/SetData; from then on the bullet runs itself (per-frame
// moves, delayed calls and routines owned by the bullet, trigger reports) and goes back to its
// pool when its work is done. Callbacks handed to a bullet are called at most once (per-unit
// reports excepted) and every one of them is dropped when the bullet is handed out again.
//
// Shooter and target are weak handles on one life of a unit (UnitHandle): a target that dies,
// is pooled or destroyed during the flight reads as none, also after its object is reused.
#include <nlohmann/json_fwd.hpp>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/core/units/UnitTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/core/Constants.h"

class BaseUnit;
namespace engine {
class Collider2D;
}
class BulletSpawner;

// Something a pool hands out again: cleared before each reuse.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual void PoolReset() = 0;
};

class BaseBullet : public engine::Component, public IPoolItem {
public:
    int id = 0;  // template id and pool queue; set on the template
    float damage = 0;
    UnitHandle shooter;
    UnitHandle target;
    DamageType damageType = DamageType::PHYSICS;
    AttackType attackType = AttackType::RANGED;
    bool isPooled = false;  // true while the bullet lies in its queue

    bool IsPushToPool() const { return isPooled; }

    void ReadFields(const nlohmann::json& fields) override;
    // Clears what one use left behind (shooter, target; kinds add their callbacks); called each
    // time the bullet leaves its pool.
    void PoolReset() override;
    // Back to the pool; kinds run their end-of-life steps (callbacks, fades) first.
    virtual void PushBulletToPool();
    // Straight back to the pool, without the kind's end-of-life steps.
    void PushBullet();

    // The physics layer of the bullet's object and its children (LayerConstants).
    void SetLayer(int layer);
    int Layer() const;
    void SetShooter(BaseUnit* unit) { shooter = unit; }
    void SetTarget(BaseUnit* unit) { target = unit; }
    BaseUnit* Shooter() const { return shooter.Get(); }
    BaseUnit* Target() const { return target.Get(); }

    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 p);

protected:
    friend class BulletSpawner;
    int activeSlot_ = -1;  // place in the pool's list of bullets out
    // A hit of this bullet on `victim`: dealt by its shooter while the shooter's life lasts, else
    // taken by the victim with no attacker.
    void HitFromShooter(BaseUnit* victim, float damage, DamageType type, AttackType attack) const;
    // The unit behind a trigger report's collider (through the battle's collider cache), or none.
    static BaseUnit* ResolveUnit(engine::Collider2D& other);
};
