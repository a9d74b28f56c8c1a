/*
 * Deals area damage through trigger reports: a set-up places and sizes a collider and opens a
 * timed window, and the units reported in it are hit by way of their attack events. The circle and
 * the box differ only in sizing and share Arm, StartWindow and HitReported. The fan runs a window
 * of its own, with its collider off during the delay, and lists the enemies it hit. A circle or
 * box tells its owner of its end just before it returns to the pool.
 */
#include "battle/core/bullets/areas/DamageCircle.h"

#include "battle/core/TemplateReads.h"
#include "battle/core/WaitOrNextFrame.h"
#include "battle/core/visuals/VisualEffects.h"

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"

void DamageCircle::PoolReset() {
    BaseBullet::PoolReset();
    callback = nullptr;
    onComplete = nullptr;
}

engine::CircleCollider2D* DamageCircle::Circle() { return gameObject()->GetComponent<engine::CircleCollider2D>(); }

void DamageCircle::Init(float damage_, float region, DamageType damageType_, AttackType attackType_,
                        engine::Vec3 position, BaseUnit* shooter_, BaseUnit* target_,
                        std::function<void(BaseUnit*)> callback_, float timeDelay, bool canCrit_,
                        std::function<void()> onComplete_, int layer, bool ignoreFly_) {
    damage = damage_;
    if (auto* c = Circle()) c->SetRadius(region);
    Arm(damageType_, attackType_, position, shooter_, target_, std::move(callback_), timeDelay, canCrit_,
        std::move(onComplete_), layer, ignoreFly_);
}

void DamageCircle::Arm(DamageType damageType_, AttackType attackType_, engine::Vec3 position, BaseUnit* shooter_,
                       BaseUnit* target_, std::function<void(BaseUnit*)> callback_, float timeDelay, bool canCrit_,
                       std::function<void()> onComplete_, int layer, bool ignoreFly_) {
    shooter = shooter_;
    target = target_;
    damageType = damageType_;
    attackType = attackType_;
    SetPosition(position);
    canCrit = canCrit_;
    callback = std::move(callback_);
    onComplete = std::move(onComplete_);
    SetLayer(layer);
    ignoreFly = ignoreFly_;
    StartWindow(timeDelay);
}

void DamageCircle::StartWindow(float timeDelay) {
    // Ends the window of an earlier set-up, which would otherwise return the re-armed circle too
    // early.
    StopAllRoutines();
    // The lambda captures nothing and takes its values as parameters: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // wait. The collider is not switched off for the delay, so a timeDelay of 0.2 gives about 0.3
    // s in which reports count.
    StartRoutine([](DamageCircle* self, float delay) -> engine::Routine {
        co_await WaitOrNextFrame(delay);
        co_await engine::WaitForSeconds(0.1f);
        self->PushBulletToPool();
    }(this, timeDelay));
}

void DamageCircle::InitEffect() {
    BaseEffect* e = BulletUtils::ShowEffect(effectPrefab, Position());
    // The visual follows the object's scale, not the collider's radius, so a region set through
    // Init does not change its size.
    if (e && e->gameObject()) e->gameObject()->SetLocalScale(gameObject()->localScale());
}

void DamageCircle::InitExplodeEffect(float effectTime_, float region, BaseUnit* target_) {
    effectTime = effectTime_;
    // A negative effectPrefab means no visual; effectTime is stored all the same.
    if (effectPrefab < 0 || !target_) return;
    BaseEffect* e = BulletUtils::ShowEffect(effectPrefab, target_->Position());
    if (!e) return;
    // A flier's burst is drawn at its body up in the air, its ground part at its feet.
    if (auto* burst = dynamic_cast<MagicExplodeEffect*>(e)) {
        // Ground units, and fliers without a "body" child, give the burst the same point twice.
        engine::Vec3 body = target_->Position();
        if (target_->IsType(UnitType::FLY) && target_->gameObject())
            if (engine::Object* b = target_->gameObject()->FindChild("body")) body = b->position();
        burst->SetData(target_->Position(), body);
    }
    if (e->gameObject()->localScale().x != region) e->gameObject()->SetLocalScale({region, region});
    e->liveTime = effectTime;
    e->Init();
}

void DamageCircle::PushBulletToPool() {
    callback = nullptr;
    // The callback is moved to a local and the member nulled before the call, so a callback that
    // returns this circle again cannot run twice. The explicit null is needed because a moved-from
    // std::function has an unspecified value.
    if (auto done = std::move(onComplete)) {
        onComplete = nullptr;
        done();
    }
    PushBullet();
}

void DamageCircle::OnTriggerEnter2D(engine::Collider2D& other) { HitReported(other); }

void DamageCircle::HitReported(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || unit->IsDeath()) return;
    if (ignoreFly && unit->IsType(UnitType::FLY)) return;
    BaseUnit* s = shooter.Get();
    // Only a crit-capable hit whose shooter can still be reached goes through the shooter's
    // EventAttack. Otherwise the unit takes the hit directly, and s may be null there, so a shot
    // outlives its shooter.
    if (s && canCrit) s->EventAttack(damage, damageType, attackType, s, unit);
    else unit->EventGetAttacked(damage, damageType, attackType, s, unit);
    // Told after the hit, so the callback can receive a unit that this very hit has killed.
    if (callback) callback(unit);
}

void DamageBox::Init(float damage_, float width, float height, DamageType damageType_, AttackType attackType_,
                     engine::Vec3 position, BaseUnit* shooter_, BaseUnit* target_,
                     std::function<void(BaseUnit*)> callback_, float timeDelay, bool canCrit_,
                     std::function<void()> onComplete_, int layer, bool ignoreFly_) {
    // This Init hides the circle's rather than overriding it, so a call through a DamageCircle
    // pointer reaches the radius version.
    damage = damage_;
    if (auto* b = gameObject()->GetComponent<engine::BoxCollider2D>()) b->SetSize({width, height});
    Arm(damageType_, attackType_, position, shooter_, target_, std::move(callback_), timeDelay, canCrit_,
        std::move(onComplete_), layer, ignoreFly_);
}

void DamageFanShape::SetData(float damage_, float region, DamageType damageType_, AttackType attackType_, float angle_,
                             engine::Vec3 direction_, engine::Vec3 position, float timeDelay, BaseUnit* shooter_) {
    angle = angle_;
    damage = damage_;
    damageType = damageType_;
    attackType = attackType_;
    direction = direction_;
    auto* c = gameObject()->GetComponent<engine::CircleCollider2D>();
    if (c) {
        // Off before the object is activated, so nothing is reported during the delay; with a
        // timeDelay of 0.5 the fan hits from about 0.5 s to 0.8 s.
        c->SetEnabled(false);
        c->SetRadius(region);
    }
    victims.clear();
    SetPosition(position);
    shooter = shooter_;
    gameObject()->SetActive(true);
    StopAllRoutines();  // a new set-up ends the window of the previous one
    StartRoutine([](DamageFanShape* self, float delay) -> engine::Routine {
        co_await WaitOrNextFrame(delay);
        if (auto* circle = self->gameObject()->GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(true);
        co_await engine::WaitForSeconds(0.3f);
        self->PushBullet();
    }(this, timeDelay));
}

void DamageFanShape::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || !BulletUtils::IsEnemy(unit)) return;
    unit->EventGetAttacked(damage, damageType, attackType, shooter.Get(), unit);
    // Listed after the hit, so the list can hold units that died of it; whoever reads it has to
    // test each handle.
    victims.emplace_back(unit);
}
