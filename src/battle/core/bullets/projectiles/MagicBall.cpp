/*
 * Moves bullets straight towards a goal frame by frame and settles the hit on arrival. Init stores
 * the goal and a finish callback; UpdateManually steps until StepTowards reports arrival, then
 * deals any damage, shows the effect, calls back and returns the bullet to the pool. Homing kinds
 * read the target's aim point anew while they fly, and the others keep a stored point. The
 * callback is cleared before it runs and also on pool reset, so it fires at most once per launch.
 */
#include "battle/core/bullets/projectiles/MagicBall.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace {
// Empties the field before calling, so a callback that ends or relaunches this bullet neither runs
// twice nor has its newly stored callback wiped afterwards. The explicit null is needed because a
// moved-from std::function is left in an unspecified state.
template <class F>
void CallOnce(F& f) {
    if (auto cb = std::move(f)) {
        f = nullptr;
        cb();
    }
}
template <class F, class A>
void CallOnce(F& f, A a) {
    if (auto cb = std::move(f)) {
        f = nullptr;
        cb(a);
    }
}
} // namespace

// ---- MagicBall ----

void MagicBall::PoolReset() {
    BaseBullet::PoolReset();
    // Releases whatever the callback captured and keeps it from firing in a later use of the
    // bullet.
    onFlyFinish = nullptr;
}

void MagicBall::Init(float damage_, BaseUnit* caster, BaseUnit* target_, std::function<void()> onFlyFinish_,
                     bool showTrailMarkMagic, float timeDelay_) {
    damage = damage_;
    shooter = caster;
    target = target_;
    timeDelay = timeDelay_;
    isCollide = false;
    BulletUtils::ReadyTrails(gameObject(), showTrailMarkMagic);
    onFlyFinish = std::move(onFlyFinish_);
    // The bullet goes back during Init itself, so a caller must not count on it still flying after
    // this returns.
    if (!target.Get()) {
        onFlyFinish = nullptr;  // a ball without a target calls nobody
        PushBullet();
    }
}

void MagicBall::End() {
    CallOnce(onFlyFinish);
    PushBullet();
}

void MagicBall::UpdateManually() {
    if (isPooled) return;
    BaseUnit* t = target.Get();
    // Checked before the delay, so losing the target ends the ball even while it is waiting. The
    // callback still runs, though nothing was hit.
    if (!t) {
        End();
        return;
    }
    timeDelay -= Dt();
    // With a delay of 0.1 s and frames of 0.04 s the rest is 0.06, 0.02, then -0.02, so the ball
    // first moves in the third frame. A zero delay moves it in the first.
    if (timeDelay > 0) return;
    // Kept in a local so that the effect appears at the point reached, whatever the hit does to
    // the unit.
    engine::Vec3 aim = t->EffectPoint();
    if (!StepTowards(aim, speed)) return;
    isCollide = true;
    HitFromShooter(t, damage, DamageType::MAGIC, AttackType::RANGED);
    if (myEffect >= 0) BulletUtils::ShowEffect(myEffect, aim);
    End();
}

// ---- BallBullet ----

void BallBullet::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
}

void BallBullet::Init(float damage_, float speed_, DamageType damageType_, engine::Vec3 position, BaseUnit* caster,
                      BaseUnit* target_, std::function<void()> onFlyFinish_) {
    // Replaces the speed read from the template, unlike the magic ball, which flies at its
    // template speed.
    speed = speed_;
    damage = damage_;
    shooter = caster;
    target = target_;
    damageType = damageType_;
    onFlyFinish = std::move(onFlyFinish_);
    SetPosition(position);
    BulletUtils::ReadyTrails(gameObject(), false);
    isCollide = false;
    if (!target.Get()) {
        onFlyFinish = nullptr;
        PushBullet();
        return;
    }
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("idle");
}

void BallBullet::UpdateManually() {
    if (isPooled || isCollide) return;
    BaseUnit* t = target.Get();
    // A lost target skips the flight and the hit but still falls through to the callback and the
    // pool.
    if (t) {
        if (!StepTowards(t->EffectPoint(), speed)) return;
        isCollide = true;
        // The hit carries the damage type the thrower gave (its melee type).
        HitFromShooter(t, damage, damageType, AttackType::RANGED);
        if (myEffect >= 0) BulletUtils::ShowEffect(myEffect, t->EffectPoint());
    }
    CallOnce(onFlyFinish);
    PushBullet();
}

// ---- FlyToTargetBullet ----

void FlyToTargetBullet::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
    lastTarget_ = nullptr;
}

void FlyToTargetBullet::Init(float speed_, engine::Vec3 position, BaseUnit* target_,
                             std::function<void(BaseUnit*)> onFlyFinish_) {
    target = target_;
    lastTarget_ = target_;
    speed = speed_;
    onFlyFinish = std::move(onFlyFinish_);
    SetPosition(position);
    // Comes after SetPosition, so that clearing the trail leaves no streak from the old place to
    // the new one.
    ResetTrain();
    if (!target.Get()) {
        onFlyFinish = nullptr;
        PushBullet();
    }
}

void FlyToTargetBullet::ResetTrain() {
    if (engine::TrailRenderer* t = BulletUtils::MyTrail(gameObject())) {
        t->SetEnabled(true);
        t->SetSortingLayerName("bullet");
        t->SetSortingOrder(-1);
        t->Clear();
    }
}

void FlyToTargetBullet::UpdateManually() {
    if (isPooled) return;
    BaseUnit* t = target.Get();
    // Without a target the test fails at once, and the bullet finishes where it is, passing null
    // to the callback. Receivers must accept null.
    if (t && !StepTowards(t->EffectPoint(), speed)) return;
    // A lost target is reported as none: its object may already serve another life.
    CallOnce(onFlyFinish, t);
    PushBullet();
}

// ---- FlyToPoistionBullet ----

void FlyToPoistionBullet::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
}

void FlyToPoistionBullet::Init(engine::Vec3 start, engine::Vec3 endPoistion,
                               std::function<void(engine::Vec3)> onFlyFinish_, bool showTrailMarkMagic,
                               float timeDelay_) {
    SetPosition(start);
    // The field holds the end point, not the current place, which Position() gives.
    position = endPoistion;
    timeDelay = timeDelay_;
    isCollide = false;
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("idle");
    BulletUtils::ReadyTrails(gameObject(), showTrailMarkMagic);
    onFlyFinish = std::move(onFlyFinish_);
}

void FlyToPoistionBullet::UpdateManually() {
    if (isPooled) return;
    timeDelay -= Dt();
    if (timeDelay > 0 || isCollide) return;
    if (!StepTowards(position, speed)) return;
    isCollide = true;
    if (myEffect >= 0) BulletUtils::ShowEffect(myEffect, Position());
    // Nobody is damaged here; the callback gets the place reached, and any further result of the
    // arrival is up to it.
    CallOnce(onFlyFinish, Position());
    PushBullet();
}

// ---- AncientOfFireMeteor ----

void AncientOfFireMeteor::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
}

void AncientOfFireMeteor::Init(float damage_, engine::Vec3 destination, BaseUnit* caster, BaseUnit* target_,
                               std::function<void(engine::Vec3)> onFlyFinish_, bool showTrailMarkMagic) {
    shooter = caster;
    damage = damage_;
    target = target_;
    isCollide = false;
    BulletUtils::ReadyTrails(gameObject(), showTrailMarkMagic, false);
    // The given destination counts only when there is no target.
    _destination = target_ ? target_->EffectPoint() : destination;
    onFlyFinish = std::move(onFlyFinish_);
}

void AncientOfFireMeteor::UpdateManually() {
    if (isPooled || isCollide) return;
    // The aim follows the target while it lives. On its death the handle is dropped, so the meteor
    // keeps the last point and does not pick the unit up again.
    if (target) {
        if (BaseUnit* t = target.GetAlive()) _destination = t->EffectPoint();
        else target.Reset();  // flies on to the last aim point seen
    }
    if (!StepTowards(_destination, speed)) return;
    isCollide = true;
    // With the handle dropped this yields nobody, but the effect and the callback still happen at
    // the destination.
    if (BaseUnit* t = target.GetAlive()) HitFromShooter(t, damage, DamageType::MAGIC, AttackType::RANGED);
    if (myEffect >= 0) BulletUtils::ShowEffect(myEffect, _destination);
    CallOnce(onFlyFinish, Position());
    PushBullet();
}
