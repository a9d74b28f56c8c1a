/*
 * Throws bodies at a point and lets them act there on a timer rather than on contact with the
 * ground. In each thrown class Init stores the data and launches or holds the body, a delayed
 * StopMotion carries out the landing, and a return to the pool follows. The stone has no throw of
 * its own: its landing is started by a message. Landing callbacks are moved out and cleared before
 * they run, so a landing is reported once.
 */
#include "battle/core/bullets/projectiles/BigFireBall.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"

namespace {
void SetRadius(engine::Object* o, float r) {
    if (auto* c = o->GetComponent<engine::CircleCollider2D>()) c->SetRadius(r);
}
void ShowRenderer(engine::Object* o, bool on) {
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(on);
}
} // namespace

// ---- BigFireBall ----

void BigFireBall::Init(float damage_, float damageRange, float duration_, float slowAmount_, float burnDamage_,
                       float timeFly, BaseUnit* shooter_, engine::Vec3 destination) {
    CancelInvoke();
    damage = damage_;
    shooter = shooter_;
    duration = duration_;
    slowAmount = slowAmount_;
    // Turns a percentage into a fraction: 5 becomes 0.05, which is 40 burn damage on a unit with
    // 800 maximum health.
    burnDamage = burnDamage_ / 100.0f;
    SetLayer(LayerConstants::DEFAULT);
    SetRadius(gameObject(), damageRange);
    des = destination;
    // StopMotion leaves gravity at 0, and a reused ball without it would not follow an arc.
    if (auto* body = Body()) body->SetGravityScale(1);
    Throw(timeFly);
    Invoke([this] { ChangeLayer(); }, std::max(0.0f, timeFly - 0.15f));
}

void BigFireBall::ChangeLayer() {
    if (isPooled) return;
    SetLayer(LayerConstants::ENEMY_ONLY);
    Invoke([this] { StopMotion(); }, 0.15f);
}

void BigFireBall::StopMotion() {
    if (isPooled) return;
    flying = false;
    BulletUtils::ShowEffect(myEffect, BulletUtils::Ground(Position()));
    BulletUtils::ShowWord(Position() + engine::Vec3{0, 1, 0}, 0);
    if (auto* sound = SoundManager::Instance()) sound->PlayGolemImpact();
    // The ball stops where it lies but keeps its trigger: a body switched off would silence it,
    // and the layer stays ENEMY_ONLY so that enemies walking into the spot in the last 0.5 s burn too.
    if (auto* body = Body()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
    Invoke([this] { PushBulletToPool(); }, 0.5f);
}

// Entries count from ChangeLayer until the return, about 0.65 s in all. The direct damage comes
// first, and a unit it kills gets neither slow nor burn. A negative effect id switches that effect
// off.
void BigFireBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    HitFromShooter(unit, damage, DamageType::MAGIC, AttackType::AOE);
    if (unit->IsDeath()) return;
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    if (mySlowEffect >= 0)
        if (auto* slow = spawner->GetEffect<SlowEffect>(mySlowEffect)) {
            // The data goes in before Init starts the effect, here and for the burn below.
            slow->SetSlowData(slowAmount, duration, unit);
            slow->Init();
        }
    if (myBurnEffect >= 0)
        if (auto* burn = spawner->GetEffect<PoisonEffect>(myBurnEffect)) {
            burn->SetPoisonData(duration, unit->Position(), unit, 1, burnDamage * unit->maxHealth, 0, 0);
            burn->Init();
        }
}

// ---- BigMagicBall ----

void BigMagicBall::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    OnKill = nullptr;
}

// Neither shooter nor OnKill is set here; a caller that wants the damage credited or the count
// reported has to assign them itself.
void BigMagicBall::Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos_, float damage_, float region_,
                        DamageType damageType_) {
    // The count belongs to one throw, so a reused ball starts again from zero.
    numberSkiller = 0;
    SetPosition(startPos);
    endPos = BulletUtils::Ground(endPos_);
    damage = damage_;
    damageType = damageType_;
    region = region_;
    des = endPos;
    // The last landing hid the sprite, so it has to be shown again.
    ShowRenderer(gameObject(), true);
    Throw(timeFly);
    // The ball bursts 0.05 s before the flight would end; the effect and the circle are placed at
    // endPos, not at the ball, so the early stop does not shift the blast.
    Invoke([this] { StopMotion(); }, std::max(0.0f, timeFly - 0.05f));
}

void BigMagicBall::StopMotion() {
    if (isPooled) return;
    if (auto* body = Body()) body->SetSimulated(false);
    ShowRenderer(gameObject(), false);
    flying = false;
    BulletUtils::ShowEffect(effectPrefab, endPos);
    if (auto* spawner = BulletSpawner::Instance())
        if (auto* circle = spawner->GetBullet<DamageCircle>(damageCirclePrefab))
            circle->Init(damage, region, damageType, AttackType::AOE, endPos, shooter.Get(), nullptr,
                         [this](BaseUnit* u) { HandleOnDealDamage(u); }, 0, false, nullptr, LayerConstants::ENEMY_ONLY,
                         false);
    // The hidden ball stays out for another 0.4 s because the circle's callback writes into it;
    // what HandleOnDealDamage counts in that time is in the number PushBullet reports.
    Invoke([this] { PushBullet(); }, 0.4f);
}

void BigMagicBall::HandleOnDealDamage(BaseUnit* unit) {
    if (unit && !unit->IsDeath()) ++numberSkiller;
}

// Reports the count before handing the ball back. PoolReset, by contrast, drops OnKill without
// calling it.
void BigMagicBall::PushBullet() {
    if (auto cb = std::move(OnKill)) {
        OnKill = nullptr;
        cb(numberSkiller);
    }
    BaseBullet::PushBullet();
}

// ---- EggSpiderBullet ----

void EggSpiderBullet::PoolReset() {
    BaseBullet::PoolReset();
    onComplete = nullptr;
}

void EggSpiderBullet::Init(float timeFly_, engine::Vec3 position, engine::Vec3 positionEnd,
                           std::function<void()> onComplete_) {
    onComplete = std::move(onComplete_);
    SetPosition(position);
    timeFly = timeFly_;
    des = positionEnd;
    Throw(timeFly_);
    // A routine left from an earlier throw would end this one too soon.
    StopAllRoutines();
    StartRoutine([](EggSpiderBullet* self, float t) -> engine::Routine {
        co_await engine::WaitForSeconds(t);
        self->StopMotion();
    }(this, timeFly_));
}

// Runs the completion callback while the egg is still out of the pool, then returns it. The pooled
// test keeps a late call from reporting or returning it twice.
void EggSpiderBullet::StopMotion() {
    if (isPooled) return;
    if (auto cb = std::move(onComplete)) {
        onComplete = nullptr;
        cb();
    }
    PushBulletToPool();
}

// ---- GrandoDruidBallBullet ----

void GrandoDruidBallBullet::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
    dataCallback = nullptr;
}

// Prepares the ball but does not throw it: it waits at startPos until Fly is called, or until
// AutoFly does so after 1 s. data is handed back to the callback untouched and is not owned here,
// so it must stay valid until the landing.
void GrandoDruidBallBullet::Init(float flyTime_, engine::Vec3 startPos, engine::Vec3 endPos_, void* data,
                                 std::function<void(void*)> onFlyFinish_) {
    CancelInvoke();
    SetPosition(startPos);
    endPos = BulletUtils::Ground(endPos_);
    ShowRenderer(gameObject(), true);
    onFlyFinish = std::move(onFlyFinish_);
    dataCallback = data;
    flyTime = flyTime_;
    flying = false;
    if (auto* body = Body()) body->SetGravityScale(0);  // hovers until it is thrown
    Invoke([this] { AutoFly(); }, 1.0f);
}

void GrandoDruidBallBullet::AutoFly() {
    if (!flying) Fly();
}

// May be called early by the owner or late by the timer; whichever comes second finds flying set
// and does nothing.
void GrandoDruidBallBullet::Fly() {
    if (flying || isPooled) return;
    if (auto* body = Body()) {
        body->SetGravityScale(1);
        // Speed picked up while hovering is removed so that it does not add to the throw.
        body->SetVelocity({0, 0});
    }
    des = endPos;
    Throw(flyTime);
    // A flight of 0.5 s lands at 0.47 s, and the 0.03 s wait in StopMotion brings the return to
    // 0.5 s.
    Invoke([this] { StopMotion(); }, std::max(0.0f, flyTime - 0.03f));
}

void GrandoDruidBallBullet::StopMotion() {
    if (isPooled) return;
    if (auto* body = Body()) body->SetSimulated(false);
    ShowRenderer(gameObject(), false);
    flying = false;
    if (auto cb = std::move(onFlyFinish)) {
        onFlyFinish = nullptr;
        cb(dataCallback);
    }
    Invoke([this] { PushBulletToPool(); }, 0.03f);
}

// Clears the pending calls as well, since an early throw can finish before the 1 s timer: thrown
// at 0.2 s with a 0.5 s flight, the ball is back at 0.7 s with AutoFly still waiting. A return
// before landing drops the callback uncalled.
void GrandoDruidBallBullet::PushBulletToPool() {
    flying = false;
    onFlyFinish = nullptr;
    CancelInvoke();
    BaseBullet::PushBulletToPool();
}

// ---- HarpyStone ----

void HarpyStone::Awake() { OnMessage("ChangeLayer", [this] { ChangeLayer(); }); }

void HarpyStone::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
    list.clear();
}

// The trigger is live from here on, so list follows who stands under the stone during the whole
// fall, not only at the impact.
void HarpyStone::Init(float damage_, float damageRange, DamageType damageType_,
                      std::function<void(std::vector<BaseUnit*>, engine::Vec3)> onFlyFinish_) {
    list.clear();
    damageType = damageType_;
    damage = damage_;
    onFlyFinish = std::move(onFlyFinish_);
    SetLayer(LayerConstants::ALLY_ONLY);
    SetRadius(gameObject(), damageRange);
}

void HarpyStone::ChangeLayer() {
    SetLayer(LayerConstants::ALLY_ONLY);
    StopMotion();
}

// Units are held as handles during the fall and turned into pointers only now, so those that no
// longer exist are left out. The callback may get an empty vector, and it deals with the victims
// itself, as no damage is applied here.
void HarpyStone::StopMotion() {
    if (isPooled) return;
    BulletUtils::ShowEffect(myEffect, BulletUtils::Ground(Position()));
    BulletUtils::ShowWord(Position() + engine::Vec3{0, 1, 0}, 0);
    std::vector<BaseUnit*> under;
    for (const UnitHandle& h : list)
        if (BaseUnit* u = h.Get()) under.push_back(u);
    list.clear();
    if (auto cb = std::move(onFlyFinish)) {
        onFlyFinish = nullptr;
        cb(under, Position());
    }
    PushBulletToPool();
}

void HarpyStone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    // A unit that is reported twice is kept once, so the callback does not receive it twice.
    if (std::none_of(list.begin(), list.end(), [&](const UnitHandle& h) { return h.Is(unit); })) list.emplace_back(unit);
}

void HarpyStone::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = other.gameObject() ? other.gameObject()->GetComponent<BaseUnit>() : nullptr;
    // Handles whose unit is gone are swept out along with the one that leaves.
    std::erase_if(list, [&](const UnitHandle& h) { return !h || h.Is(unit); });
}
