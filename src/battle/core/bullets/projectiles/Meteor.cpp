/*
 * Flies bullets to a point fixed at launch and settles what happens there. The meteor and the
 * falling body move at a set speed, record their landing time and stay about half a second longer;
 * their damage or callbacks come through trigger contacts. The curved kinds turn the flight time
 * into a number of frames at launch, step a Bezier parameter from 0 to 1 and then call
 * OnFinishMoving. Since they take their origin from the current position, they must be placed
 * before Init.
 */
#include "battle/core/bullets/projectiles/Meteor.h"

#include "engine/tween/TweenAdapters.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/ui/BattleCamera.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/Bezier.h"
#include "foundation/util/MathUtils.h"

namespace {
// Turns counterclockwise around z, with the angle in degrees: (1, 0) by 90 gives (0, 1). The z
// value is kept.
engine::Vec3 RotZ(engine::Vec3 v, float deg) {
    float r = deg / 57.29578f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
engine::Vec3 Cubic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
engine::Vec3 Quadratic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
} // namespace

// ---- Meteor ----

void Meteor::Init(engine::Vec3 des_, engine::Vec3 direction, float damage_, float radius, int layer_) {
    des = des_;
    // direction is the offset from the goal back to the start, so the stone flies against it.
    SetPosition(des_ + direction);
    damage = damage_;
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(radius);
    layer = layer_;
    isFlying = true;
    stopLife = false;
    SetLayer(LayerConstants::DEFAULT);
    // Landing replaces the sprite, so a reused meteor needs its own picture back.
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSprite(originSprite);
    // The angle of travel plus 90 suits a picture that points down: an offset of (0, 5) gives -90
    // + 90 = 0, and (3, 3) gives -135 + 90 = -45, leaning down and left.
    gameObject()->SetRotation(std::atan2(-direction.y, -direction.x) * 57.29578f + 90);
    ignoreResistance = 0;
}

void Meteor::Init(engine::Vec3 des_, engine::Vec3 direction, float damage_, float radius, int layer_,
                  float ignoreResistance_, float damagePercent_, float damagePercentTime_) {
    // Must run first, since it sets ignoreResistance to 0 and would wipe the value given here.
    Init(des_, direction, damage_, radius, layer_);
    ignoreResistance = ignoreResistance_;
    damagePercent = damagePercent_;
    damagePercentTime = damagePercentTime_;
}

void Meteor::UpdateManually() {
    if (isPooled) return;
    if (isFlying) {
        if (FlyTo(des, speed)) {
            // The hit layer is set only on landing, so units passed on the way down are not
            // burned.
            SetLayer(layer);
            isFlying = false;
            BulletUtils::ShowEffect(myEffect, des);
            BulletUtils::ShowEffect(craterEffect, {des.x, des.y, des.z + 0.5f});
            if (BattleCamera* cam = BattleCamera::Instance()) cam->LookShake(0.35f, 0.12f);
            if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSprite("");
            if (auto* sound = SoundManager::Instance()) sound->PlayItemMeteor();
            lastFlying = engine::Time::timeSinceLevelLoad();
        }
        return;
    }
    // The landed stone is invisible but keeps its trigger for this half second, so units that walk
    // in late are hit too.
    if (engine::Time::timeSinceLevelLoad() - lastFlying > 0.5) PushBulletToPool();
}

void Meteor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || isFlying) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    float dmg = damage;
    if (ignoreResistance > 0) dmg = MathUtils::GetDamageIgnoreResistance(dmg, unit->resistance, ignoreResistance);
    // No attacker is passed, so the unit is told of no source for this damage.
    unit->EventGetAttacked(dmg, DamageType::MAGIC, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
    // Tested after the hit, which may have killed the unit. The burn also needs a positive share,
    // a positive duration and an effect template.
    if (unit->IsDeath() || damagePercent <= 0 || damagePercentTime <= 0 || poisonEffectPrefab < 0) return;
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* burn = spawner->GetEffect<PoisonEffect>(poisonEffectPrefab)) {
            // damagePercent is a fraction of maximum health: 0.02 on a unit with 500 gives 10. The
            // data is set before Init starts the effect.
            burn->SetPoisonData(damagePercentTime, unit->Position(), unit, 1, damagePercent * unit->maxHealth, 0, 0);
            burn->Init();
        }
}

// ---- FallFreeBullet ----

void FallFreeBullet::PoolReset() {
    BaseBullet::PoolReset();
    onFlyComplete = nullptr;
    onCollision = nullptr;
    timeDelayPush = 0;
    isHideSpriteWhenFinish = true;
}

void FallFreeBullet::Init(engine::Vec3 position, engine::Vec3 endPosition_, const std::string& sprite, float speed_,
                          std::function<void(BaseBullet*)> onFlyComplete_, std::function<void(BaseUnit*)> onCollision_,
                          float timeDelayPush_, bool isHideSpriteWhenFinish_) {
    SetPosition(position);
    isFlying = true;
    lastFlying = 0;
    speed = speed_;
    endPosition = endPosition_;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        r->SetSprite(sprite);
        r->SetAlpha(1);
        // Flipped when flying right or straight down: from x = 2 to x = 5 the difference is 3, so
        // it flips; from 5 to 2 it does not.
        r->SetFlipX(endPosition_.x - position.x >= 0);
    }
    onFlyComplete = std::move(onFlyComplete_);
    onCollision = std::move(onCollision_);
    timeDelayPush = timeDelayPush_;
    isHideSpriteWhenFinish = isHideSpriteWhenFinish_;
}

void FallFreeBullet::SetAngle(engine::Vec3 direction) {
    gameObject()->SetRotation(BulletUtils::AngleOf({direction.x, direction.y}));
}

void FallFreeBullet::InvokeFlyComplete() {
    // The field is emptied before the call, so the callback runs once even if it launches this
    // bullet again.
    if (auto cb = std::move(onFlyComplete)) {
        onFlyComplete = nullptr;
        cb(this);
    }
}

void FallFreeBullet::UpdateManually() {
    if (isPooled) return;
    if (isFlying) {
        if (FlyTo(endPosition, speed)) {
            isFlying = false;
            if (isHideSpriteWhenFinish)
                if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSprite("");
            lastFlying = engine::Time::timeSinceLevelLoad();
            // Called last, with the landing state already written, so a callback that pools or
            // relaunches the bullet does not have its changes overwritten.
            InvokeFlyComplete();
        }
        return;
    }
    if (engine::Time::timeSinceLevelLoad() - lastFlying > 0.5) {
        // The extra delay starts counting only after the half second: with timeDelayPush at 1 the
        // body goes back about 1.5 s after landing.
        if (timeDelayPush <= 0) PushBulletToPool();
        else timeDelayPush -= Dt();
    }
}

void FallFreeBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts count both in flight and while lying; what they do is left entirely to the
    // callback.
    if (isPooled || !onCollision) return;
    if (BaseUnit* unit = ResolveUnit(other)) onCollision(unit);
}

void FallFreeTrailBullet::Init(engine::Vec3 position, engine::Vec3 endPosition_, const std::string& sprite,
                               float speed_, std::function<void(BaseBullet*)> onFlyComplete_,
                               std::function<void(BaseUnit*)> onCollision_, float timeDelayPush_,
                               bool isHideSpriteWhenFinish_) {
    FallFreeBullet::Init(position, endPosition_, sprite, speed_, std::move(onFlyComplete_), std::move(onCollision_),
                         timeDelayPush_, isHideSpriteWhenFinish_);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("idle");
    if (engine::TrailRenderer* t = BulletUtils::MyTrail(gameObject())) {
        t->SetEnabled(true);
        // The base Init has already moved the bullet, so the points of its previous path are
        // dropped here.
        t->Clear();
    }
}

void FallFreeTrailBullet::FadeSpriteRenderer(float fadeValue, float duration) {
    auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    // A fade still running would go on writing the alpha against the new one.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(r));
    if (duration <= 0) r->SetAlpha(fadeValue);
    else engine::TweenFor::Fade(r, fadeValue, duration);
}

// ---- CurvedBullet ----

void CurvedBullet::PoolReset() {
    BaseBullet::PoolReset();
    // Zero steps marks a bullet not yet launched, which also keeps the division in UpdateManually
    // from meeting a zero.
    numOfStep = 0;
}

void CurvedBullet::UpdateManually() {
    if (isPooled || numOfStep <= 0) return;  // not launched yet
    // With 4 steps the parameter runs 0, 0.25, 0.5, 0.75, 1 over five frames. The curve is taken
    // anew from the current position, but at 1 that start has no weight, so the bullet ends
    // exactly on the end point.
    SetPosition(CurvePoint(Position(), float(count) / float(numOfStep)));
    if (count == numOfStep) OnFinishMoving();
    else ++count;
}

// ---- LightBall ----

void LightBall::Init(float damage_, int side_, BaseUnit* shooter_, BaseUnit* target_, bool /*showTrailMarkMagic*/) {
    damage = damage_;
    shooter = shooter_;
    target = target_;
    side = side_;
    originPosition = Position();
    if (!target_) {
        PushBullet();
        return;
    }
    engine::Vec3 tp = target_->Position();
    float dist = std::sqrt((tp - originPosition).x * (tp - originPosition).x + (tp - originPosition).y * (tp - originPosition).y);
    // The flight is capped at 1 s: at speed 8 a distance of 4 takes 0.5 s, while 20 would take 2.5
    // s and is cut to 1, so far shots fly faster.
    timeFly = std::min(speed > 0 ? dist / speed : 1.0f, 1.0f);
    lastTargetPosition = BulletUtils::FutureAim(target_, timeFly);
    engine::Vec3 d = target_->EffectPoint() - originPosition;
    // The two control points lean to opposite sides and give an S shape. For d = (4, 0), side 1
    // and magnitude 0.3 they lie at (1, 1.2) and (3, -1.2) from the start; side -1 mirrors them.
    tempPoint = originPosition + d * 0.25f + RotZ(d, float(side) * 90) * curveMagnitude;
    tempPoint1 = originPosition + d * 0.75f + RotZ(d, float(side) * -90) * curveMagnitude;
    float dt = Dt();
    // A 0.5 s flight at 0.04 s per frame gives 12 + 1 = 13 steps. The added one keeps the count
    // positive when dt is 0. The count stays fixed, so slower frames later lengthen the flight.
    numOfStep = int(dt > 0 ? timeFly / dt : 0) + 1;
    count = 0;
}

engine::Vec3 LightBall::CurvePoint(engine::Vec3 from, float t) const {
    return Cubic(from, tempPoint, tempPoint1, lastTargetPosition, t);
}

void LightBall::OnFinishMoving() {
    // The hit lands on this life of the target only; a lost target takes nothing.
    if (BaseUnit* t = target.Get()) {
        HitFromShooter(t, damage, DamageType::MAGIC, AttackType::RANGED);
    }
    PushBullet();
}

// Adds the impact sound and effect to the return, so a launch without a target shows them too. The
// effect comes first because it needs the bullet's position.
void LightBall::PushBullet() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayMageImpact();
    BulletUtils::ShowEffect(explodeEffect, Position());
    BaseBullet::PushBullet();
}

// ---- RangedLifeSteal ----

void RangedLifeSteal::Init(float damage_, int side_, BaseUnit* shooter_, engine::Vec3 des_) {
    shooter = shooter_;
    damage = damage_;
    side = side_;
    originPosition = Position();
    des = des_;
    timeFly = 0.5f;
    engine::Vec3 d = des - originPosition;
    // A single control point beside the middle bends the bolt to one side only; the opposite side
    // value gives the mirrored arc.
    tempPoint = originPosition + d * 0.5f + RotZ(d, float(side) * 90) * curveMagnitude;
    float dt = Dt();
    numOfStep = int(dt > 0 ? 0.5f / dt : 0) + 1;
    count = 0;
}

engine::Vec3 RangedLifeSteal::CurvePoint(engine::Vec3 from, float t) const { return Quadratic(from, tempPoint, des, t); }

void RangedLifeSteal::OnFinishMoving() {
    // The damage is sent to the shooter negated, so 30 arrives as -30 and restores health. A lost
    // shooter gets nothing.
    if (BaseUnit* s = shooter.Get())
        s->EventGetAttacked(-damage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, s);
    // Of two bolts launched with sides 1 and -1, only the first shows the effect.
    if (side > 0) BulletUtils::ShowEffect(explodeEffect, Position());
    PushBullet();
}
