/*
 * Flies an arrow at a predicted point and settles the flight as a hit or a miss. Init launches it
 * and schedules two steps: AllowCollide at half time and StopMotion at the end. A trigger entry by
 * the living target in between deals the hit, cancels the rest and returns the arrow; otherwise
 * StopMotion grounds it and returns it after a delay. The landing callback is moved out before it
 * is called, so one flight reports at most once, with the unit on a hit and null on a miss.
 */
#include "battle/core/bullets/projectiles/Arrow.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAdapters.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "foundation/core/Constants.h"

void Arrow::ReadFields(const nlohmann::json& f) {
    BaseBullet::ReadFields(f);
    TemplateReads::Read(f, "state", state, "impactEffect", impactEffect);
    int type = int(myEffectType);
    TemplateReads::Read(f, "effectType", type);
    // A number outside 0 to 3 matches no enumerator, so it is ignored and the type keeps its
    // earlier value.
    if (type >= 0 && type <= 3) myEffectType = EFFECT_TYPE(type);
    TemplateReads::Read(f, "timeDelayPush", timeDelayPush);
}

void Arrow::PoolReset() {
    BaseBullet::PoolReset();
    onFlyFinish = nullptr;
    CancelInvoke();
}

engine::Rigidbody2D* Arrow::Body() { return gameObject()->GetComponent<engine::Rigidbody2D>(); }
engine::SpriteRenderer* Arrow::Render() { return gameObject()->GetComponent<engine::SpriteRenderer>(); }

// An index past the end of state leaves the present sprite, so a template with a single sprite
// shows no separate stuck picture.
void Arrow::SetSprite(size_t index) {
    if (auto* r = Render(); r && index < state.size()) r->SetSprite(state[index]);
}

void Arrow::SetSortingLayer(const char* layer) {
    if (auto* r = Render()) r->SetSortingLayerName(layer);
}

bool Arrow::ShowsEffectOn(EFFECT_TYPE when) const {
    return impactEffect >= 0 && (myEffectType == when || myEffectType == EFFECT_TYPE::BOTH);
}

// Undoes what StopMotion left on a reused arrow: simulation off, the stuck sprite and the unit
// sorting layer. The body must be simulated again before the force is applied to it.
void Arrow::Launch(float timeFly) {
    SetLayer(LayerConstants::DEFAULT);
    SetSprite(0);
    SetSortingLayer("bullet");
    if (auto* body = Body()) {
        body->SetSimulated(true);
        BulletUtils::AddForceBullet(gameObject(), body, Position(), des, timeFly);
    }
    flying = true;
}

void Arrow::Init(float damage_, float timeFly, BaseUnit* shooter_, BaseUnit* target_,
                 std::function<void(BaseUnit*)> onFlyFinish_, float timeDelayPush_) {
    CancelInvoke();
    damage = damage_;
    _damageType = DamageType::PHYSICS;
    shooter = shooter_;
    target = target_;
    timeDelayPush = timeDelayPush_;
    onFlyFinish = std::move(onFlyFinish_);
    des = BulletUtils::FutureAim(target_, timeFly);
    // Without a target the arrow aims at its own position. AllowCollide then finds no unit and
    // leaves it on DEFAULT, so it lands as a miss.
    if (!target_) des = Position();
    Launch(timeFly);
    // For a flight of 0.8 s the arrow can hit from 0.4 s on and is grounded at 0.8 s.
    Invoke([this] { AllowCollide(); }, timeFly * 0.5f);
    Invoke([this] { StopMotion(); }, timeFly);
}

// Schedules no AllowCollide and clears the target, so no unit can be hit. timeDelayPush is not set
// here and keeps the value it had.
void Arrow::Init(float timeFly, engine::Vec3 position) {
    CancelInvoke();
    _damageType = DamageType::PHYSICS;
    target.Reset();
    onFlyFinish = nullptr;
    des = position;
    Launch(timeFly);
    Invoke([this] { StopMotion(); }, timeFly);
}

void Arrow::AllowCollide() {
    if (isPooled) return;
    BaseUnit* t = target.Get();
    if (!t) return;  // the target is gone: nothing on this flight can be hit
    SetLayer(BulletUtils::HitLayerOf(t));
}

// Ends a flight that hit nothing. The layer returns to DEFAULT and flying falls, so the arrow
// stuck in the ground cannot hurt a unit walking over it.
void Arrow::StopMotion() {
    if (isPooled) return;
    des = BulletUtils::Ground(Position());
    SetPosition(des);
    SetLayer(LayerConstants::DEFAULT);
    if (auto* body = Body()) body->SetSimulated(false);
    SetSortingLayer("unit");
    SetSprite(1);
    flying = false;
    if (ShowsEffectOn(EFFECT_TYPE::ON_STOP)) BulletUtils::ShowEffect(impactEffect, Position());
    CallFlyFinish(nullptr);
    // The call is virtual: a Gad starts its fade at this moment, so with a delay of 1 s it is gone
    // after 1.4 s.
    Invoke([this] { PushBulletToPool(); }, timeDelayPush);
}

void Arrow::CallFlyFinish(BaseUnit* unit) {
    // A moved-from std::function has no guaranteed state, so the member is emptied explicitly, and
    // before the call, in case the callback leads back here.
    if (auto cb = std::move(onFlyFinish)) {
        onFlyFinish = nullptr;
        cb(unit);
    }
}

void Arrow::UpdateManually() {
    if (!flying) return;
    if (auto* body = Body()) {
        engine::Vec2 v = body->velocity();
        // At zero velocity there is no direction to take an angle from, so the last rotation
        // stays.
        if (v.x != 0 || v.y != 0) gameObject()->SetRotation(BulletUtils::AngleOf(v));
    }
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !flying) return;
    BaseUnit* unit = ResolveUnit(other);
    // GetAlive gives null for a target that is no longer alive, and the test below then refuses
    // the entry; the arrow flies on to its landing.
    BaseUnit* t = target.GetAlive();
    if (!unit || unit != t) return;
    HitTarget(t);
    if (ShowsEffectOn(EFFECT_TYPE::ON_IMPACT)) BulletUtils::ShowEffect(impactEffect, t->EffectPoint());
    CancelInvoke();
    if (ReportsHit()) CallFlyFinish(t);
    // When ReportsHit is false the callback is still set here; it is dropped unheard.
    onFlyFinish = nullptr;
    PushBullet();
}

void Arrow::HitTarget(BaseUnit* unit) {
    HitFromShooter(unit, damage, _damageType, AttackType::RANGED);
}

// Bosses take the ordinary arrow hit and get no headshot word. Others take the knock-out damage,
// through the shooter if it still exists and straight on the unit with no attacker if not.
void DeadArrow::HitTarget(BaseUnit* unit) {
    if (unit->IsType(UnitType::BOSS)) {
        Arrow::HitTarget(unit);
        return;
    }
    BaseUnit* s = shooter.Get();
    if (s) s->EventAttack(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, s, unit);
    else unit->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
    BulletUtils::ShowWord(unit->Position() + unit->effectHeadPoint, int(TextEffect::TEXT_TYPE::HEADSHOT));
}

void Gad::Init(float damage_, float timeFly, BaseUnit* shooter_, BaseUnit* target_,
               std::function<void(BaseUnit*)> onFlyFinish_, float timeDelayPush_) {
    Arrow::Init(damage_, timeFly, shooter_, target_, std::move(onFlyFinish_), timeDelayPush_);
    if (auto* r = Render()) {
        // A fade begun in an earlier use could still be running and would pull the alpha down
        // again after it is set to 1, so it is stopped first.
        engine::Tweens::Kill(static_cast<const engine::Tracked*>(r));
        r->SetAlpha(1);
    }
}

void Gad::PushBulletToPool() {
    if (isPooled) return;
    if (auto* r = Render()) {
        engine::Tweens::Kill(static_cast<const engine::Tracked*>(r));
        engine::TweenFor::Fade(r, 0, FADE_OUT_TIME);
    }
    // The qualified name bypasses the override. A plain call would enter this method again and
    // restart the fade instead of returning the bullet.
    Invoke([this] { Arrow::PushBulletToPool(); }, FADE_OUT_TIME);
}
