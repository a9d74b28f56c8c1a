/*
 * Plays out a land mine from arming to blast. SetData places the mine with its trigger off and
 * arms it 2 s later; the first accepted ground unit then passes through HandleEnemyInRange to
 * DeadDamage, which waits 0.2 s and takes the damage, HP and stun circles from the bullet pool.
 * The circles receive their numbers by value, so they work on after the mine has gone back. Each
 * circle here acts through trigger entries during a short window, and the pooled flag silences
 * entries that arrive after its return.
 */
#include "battle/core/bullets/areas/LandMineBullet.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/WaitOrNextFrame.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/core/Constants.h"

namespace {
// Returns null when the object carries no circle collider, so callers test the result before using
// it.
engine::CircleCollider2D* Circle(engine::Object* o) { return o->GetComponent<engine::CircleCollider2D>(); }
} // namespace

// ---- StunCircle ----

void StunCircle::Init(float region, float time_, engine::Vec3 position, BaseUnit* shooter_, BaseUnit* target_,
                      float timeDelay) {
    // Sets up one stun pulse: the trigger stays off for timeDelay, is on for two frames, and goes
    // off again. With the mine's delay of 0.1 s the circle is back in its pool 1.1 s after Init,
    // long after the pulse itself.
    auto* c = Circle(gameObject());
    if (c) c->SetRadius(region);
    time = time_;
    SetPosition(position);
    shooter = shooter_;
    target = target_;
    if (c) c->SetEnabled(false);
    // A reused circle may still have a routine or a return pending from its last use; both are
    // dropped, here and by CancelInvoke below, so that they cannot cut this pulse short.
    StopAllRoutines();
    StartRoutine([](StunCircle* self, float delay) -> engine::Routine {
        co_await WaitOrNextFrame(delay);
        if (auto* circle = Circle(self->gameObject())) circle->SetEnabled(true);
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};  // the physics step of the frame it came on has reported
        if (auto* circle = Circle(self->gameObject())) circle->SetEnabled(false);
    }(this, timeDelay));
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, timeDelay + 1.0f);
}

void StunCircle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || unit->IsDeath()) return;
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* stun = spawner->GetEffect<StunEffect>(effectPrefab)) {
            // The stun takes its length from the circle's time field, so Init must have stored it
            // before the trigger comes on.
            stun->SetData(time, unit->Position(), unit, 1, false);
            stun->Init();
        }
}

// ---- HpTakenCircleBullet ----

void HpTakenCircleBullet::PoolReset() {
    // The callback is dropped with the rest of the state, so a circle taken for another use cannot
    // call the previous owner's function.
    BaseBullet::PoolReset();
    onTakeDamage = nullptr;
}

// The damage given here does not reach a victim: OnTriggerEnter2D overwrites it for each unit with
// a share of that unit's health. The damage and attack types do count, so call this before units
// can enter.
void HpTakenCircleBullet::SetData(float damage_, BaseUnit* shooter_, BaseUnit* target_, DamageType damageType_,
                                  AttackType attackType_) {
    damage = damage_;
    shooter = shooter_;
    target = target_;
    damageType = damageType_;
    attackType = attackType_;
}

// Takes effect on entries from the start; timeDelay only puts off the return to the pool, which
// comes 0.1 s after it.
void HpTakenCircleBullet::Init(engine::Vec3 position, float hpPercent_, std::function<void(BaseUnit*)> cb,
                               float timeDelay) {
    onTakeDamage = std::move(cb);
    hpPercent = hpPercent_;
    SetPosition(position);
    StopAllRoutines();
    StartRoutine([](HpTakenCircleBullet* self, float delay) -> engine::Routine {
        co_await WaitOrNextFrame(delay);
        co_await engine::WaitForSeconds(0.1f);
        self->PushBulletToPool();
    }(this, timeDelay));
}

void HpTakenCircleBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    // The callback judges the health the unit had before the share is taken.
    if (onTakeDamage) onTakeDamage(unit);
    // The callback may just have killed the unit, so death is tested after it and a dead unit
    // loses no share. With hpPercent at zero or below, the circle only runs its callback.
    if (!unit || unit->IsDeath() || hpPercent <= 0) return;
    // hpPercent is a fraction, not a number out of 100: 0.1 on a unit with 1000 maximum health
    // asks for 100 damage, whatever its present health.
    damage = unit->maxHealth * hpPercent;
    unit->EventGetAttacked(damage, damageType, attackType, shooter.Get(), unit);
}

// ---- LandMineBullet ----

void LandMineBullet::PoolReset() {
    BaseBullet::PoolReset();
    subscribed_ = false;
    canDeadDamage = false;
}

// Starts a fresh cycle on a new or reused mine. range is the radius of the trigger that sets the
// mine off, while region is the radius handed to the blast and its circles.
void LandMineBullet::SetData(engine::Vec3 position, float region_, float range_, float damage_, DamageType type,
                             float time_, float timeDelay_, float takePercentnHp, float percentDead) {
    SetPosition(position);
    damageType = type;
    damage = damage_;
    region = region_;
    range = range_;
    time = time_;
    timeDelay = timeDelay_;  // kept; arming always takes 2 s
    takenPercentHp = takePercentnHp;
    percentHpDead = percentDead;
    auto* c = Circle(gameObject());
    if (c) c->SetRadius(range);
    canDeadDamage = false;
    subscribed_ = true;  // exactly one subscription, also for a reused mine
    StopAllRoutines();
    StartRoutine([](LandMineBullet* self) -> engine::Routine {
        if (auto* circle = Circle(self->gameObject())) circle->SetEnabled(false);
        co_await engine::WaitForSeconds(2.0f);
        // The flag goes up before the trigger does. The other way round, entries reported as the
        // collider comes on would be refused by HandleEnemyInRange, and a unit standing still on
        // the mine would not set it off.
        self->canDeadDamage = true;
        // Units already standing on the mine are reported as entering when the trigger comes on.
        if (auto* circle = Circle(self->gameObject())) circle->SetEnabled(true);
    }(this));
    // An idle effect left from the previous cycle is returned before its handle is overwritten;
    // otherwise nothing here could reach it any more.
    if (BaseEffect* old = unitEffect.Get()) old->PushEffect();
    unitEffect.Reset();
    if (idlePrefab >= 0)
        if (auto* spawner = EffectSpawner::Instance())
            if (BaseEffect* e = spawner->GetEffect(idlePrefab)) {
                e->liveTime = 0;
                e->Init(position);
                unitEffect = e;
            }
}

void LandMineBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !subscribed_) return;
    if (BaseUnit* unit = ResolveUnit(other)) HandleEnemyInRange(unit);
}

// Lets one unit through per SetData. Both flags fall before the blast starts, so a second unit
// entering during the 0.2 s wait cannot start another. A flying unit is turned away before they
// change, which leaves the mine armed.
void LandMineBullet::HandleEnemyInRange(BaseUnit* unit) {
    if (!canDeadDamage || !unit || unit->IsType(UnitType::FLY)) return;
    canDeadDamage = false;
    subscribed_ = false;
    DeadDamage();
}

// The idle effect goes and the explosion shows at once, but the circles come 0.2 s later, at the
// position the mine has then.
void LandMineBullet::DeadDamage() {
    if (BaseEffect* idle = unitEffect.Get()) idle->PushEffect();
    unitEffect.Reset();
    if (BaseEffect* boom = BulletUtils::ShowEffect(explodePrefab, Position())) boom->SetSize(region);
    StartRoutine([](LandMineBullet* self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.2f);
        auto* spawner = BulletSpawner::Instance();
        engine::Vec3 at = self->Position();
        if (spawner) {
            if (auto* circle = spawner->GetBullet<DamageCircle>(self->damageCirclePrefab))
                circle->Init(self->damage, self->region, self->damageType, AttackType::AOE, at, nullptr, nullptr,
                             nullptr, 0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
            if (self->takenPercentHp > 0)
                if (auto* hp = spawner->GetBullet<HpTakenCircleBullet>(self->hpTakenCirclePrefab)) {
                    // The share is computed per victim, hence the 0 damage and the null shooter
                    // and target.
                    hp->SetData(0, nullptr, nullptr, DamageType::MAGIC, AttackType::AOE);
                    {
                    // The kill threshold travels by value: the mine itself is back in its pool by then.
                    float dead = self->percentHpDead;
                    AttackType type = self->attackType;
                    // The threshold is judged on health before the share. With dead at 0.2 and a
                    // maximum of 1000, a unit at 150 is below 200 and is killed outright; one at
                    // 250 is passed over, even if a 10% share then takes 100 from it.
                    hp->Init(at, self->takenPercentHp, [dead, type](BaseUnit* u) {
                        if (!u || u->IsDeath()) return;
                        if (dead > 0 && u->health < dead * u->maxHealth && !u->IsType(UnitType::BOSS))
                            u->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, type, nullptr, u);
                    }, 0);
                }
                }
            if (auto* stun = spawner->GetBullet<StunCircle>(self->stunCirclePrefab))
                stun->Init(self->region, self->time, at, nullptr, nullptr, 0.1f);
        }
        // Comes last because the routine reads the mine's own fields up to this point.
        self->PushBulletToPool();
    }(this));
}

void LandMineBullet::HandleOnTakeDamage(BaseUnit* unit) {
    if (!unit || unit->IsDeath()) return;
    if (percentHpDead > 0 && unit->health < percentHpDead * unit->maxHealth && !unit->IsType(UnitType::BOSS))
        unit->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, attackType, shooter.Get(), unit);
}
