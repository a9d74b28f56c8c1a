/*
 * Launches bullets on a physics arc and decides their hits with timed calls instead of measuring
 * distance. A launch stores damage, shooter and target, sets the aim point and then throws;
 * delayed calls later open the hit layer, stop the bullet and return it to the pool. The fire ball
 * damages its stored target directly when its time is up, while the arrow and the axe wait for
 * trigger contacts. The delayed steps check isPooled first, because the bullet may have gone back
 * in the meantime.
 */
#include "battle/core/bullets/projectiles/FireBall.h"

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/anim/Animator.h"
#include "foundation/core/Constants.h"

engine::Rigidbody2D* ThrownBullet::Body() { return gameObject()->GetComponent<engine::Rigidbody2D>(); }

// Reads des, so the aim point must be set before this call. Sprite and simulation are switched on
// again because the end of an earlier flight may have turned them off.
void ThrownBullet::Throw(float timeFly) {
    flying = true;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    if (auto* body = Body()) {
        body->SetSimulated(true);
        BulletUtils::AddForceBullet(gameObject(), body, Position(), des, timeFly);
    }
}

void ThrownBullet::Land() {
    flying = false;
    SetPosition(BulletUtils::Ground(Position()));
    // Closes the hit layer opened late in the flight, so a bullet lying on the ground stops
    // catching units.
    SetLayer(LayerConstants::DEFAULT);
    if (auto* body = Body()) body->SetSimulated(false);
}

void ThrownBullet::UpdateManually() {
    if (!flying) return;
    if (auto* body = Body()) {
        engine::Vec2 v = body->velocity();
        // A zero velocity has no direction, so the last angle is kept.
        if (v.x != 0 || v.y != 0) gameObject()->SetRotation(BulletUtils::AngleOf(v));
    }
}

// ---- FireBall ----

void FireBall::Init(float damage_, float timeFly, BaseUnit* shooter_, BaseUnit* target_, bool) {
    // Drops calls still waiting from an earlier use; the isPooled check would not stop them once
    // the bullet is in flight again.
    CancelInvoke();
    damage = damage_;
    shooter = shooter_;
    target = target_;
    des = target_ ? BulletUtils::FutureAim(target_, timeFly) : Position();
    Throw(timeFly);
    Invoke([this] { StopMotion(); }, timeFly);
}

void FireBall::StopMotion() {
    if (isPooled) return;
    flying = false;
    BulletUtils::ShowEffect(myEffect, Position());
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    if (auto* body = Body()) body->SetSimulated(false);
    // No contact is needed: the target takes the hit wherever it is, and a lost target takes none.
    // The sprite is already hidden, and the object stays out another 0.5 s before pooling.
    if (BaseUnit* t = target.Get()) {
        HitFromShooter(t, damage, DamageType::MAGIC, AttackType::RANGED);
    }
    Invoke([this] { PushBulletToPool(); }, 0.5f);
}

// ---- ExplodeArrow ----

void ExplodeArrow::PoolReset() {
    BaseBullet::PoolReset();
    OnDealDamage = nullptr;
}

void ExplodeArrow::Init(float damage_, float aoe, float timeFly, BaseUnit* shooter_, BaseUnit* target_,
                        std::function<void(BaseUnit*)> onDeal) {
    CancelInvoke();
    if (!target_) {
        PushBulletToPool();
        return;
    }
    damage = damage_;
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(aoe);
    shooter = shooter_;
    target = target_;
    OnDealDamage = std::move(onDeal);
    SetLayer(LayerConstants::DEFAULT);
    // An enemy is led by only half the flight time: for a 1 s flight the arrow aims where it
    // should be after 0.5 s. Other targets are aimed at where they are now.
    des = BulletUtils::IsEnemy(target_) ? target_->GetFuturePosition(timeFly * 0.5f) : target_->EffectPoint();
    Throw(timeFly);
    // For a 1 s flight the hit layer opens at 0.95 s, the arrow lands at 1 s and is pooled at 1.3
    // s.
    Invoke([this] { ChangeLayer(); }, timeFly - 0.05f);
}

void ExplodeArrow::ChangeLayer() {
    if (isPooled) return;
    // The side is the one the shot was aimed at, also when that unit is gone by now.
    SetLayer(target.Get() ? BulletUtils::HitLayerOf(target.Get()) : LayerConstants::ENEMY_ONLY);
    Invoke([this] { StopMotion(); }, 0.05f);
}

void ExplodeArrow::StopMotion() {
    if (isPooled) return;
    Land();
    BulletUtils::ShowEffect(impactEffect, Position());
    Invoke([this] { PushBulletToPool(); }, 0.3f);
}

// Does not look at flying or at the target; the layer alone limits whom the blast reaches and
// when.
void ExplodeArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    unit->EventGetAttacked(damage, DamageType::MAGIC, AttackType::RANGED, shooter.Get(), unit);
    if (OnDealDamage) OnDealDamage(unit);
}

// ---- FlyingAxe ----

void FlyingAxe::Init(float damage_, float timeFly_, BaseUnit* shooter_, BaseUnit* target_) {
    CancelInvoke();
    timeFly = timeFly_;
    damage = damage_;
    shooter = shooter_;
    target = target_;
    SetLayer(LayerConstants::DEFAULT);
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSortingLayerName("bullet");
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("idle");
    des = BulletUtils::FutureAim(target_, timeFly_);
    if (!target_) des = Position();
    Throw(timeFly_);
    // The two halves add up to the flight: with 0.8 s the axe can hit from 0.4 s, lands at 0.8 s
    // and is pooled 2 s later.
    Invoke([this] { AllowCollide(); }, timeFly_ * 0.5f);
}

void FlyingAxe::AllowCollide() {
    if (isPooled) return;
    if (BaseUnit* t = target.Get()) SetLayer(BulletUtils::HitLayerOf(t));
    Invoke([this] { StopMotion(); }, timeFly * 0.5f);
}

void FlyingAxe::StopMotion() {
    if (isPooled) return;
    Land();
    // The axe lies in the ground, among the units, and plays its landing.
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSortingLayerName("unit");
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("attack");
    Invoke([this] { PushBulletToPool(); }, 2.0f);
}

void FlyingAxe::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !flying) return;
    BaseUnit* unit = ResolveUnit(other);
    BaseUnit* t = target.GetAlive();
    // A dead or lost target gives a null t, which no resolved unit equals, so the axe passes
    // through everybody else.
    if (!unit || unit != t) return;
    HitFromShooter(t, damage, DamageType::PHYSICS, AttackType::RANGED);
    BulletUtils::ShowEffect(impactEffect, t->EffectPoint());
    // The landing call is still pending here and must not reach the bullet's next use.
    CancelInvoke();
    PushBullet();
}
