/*
 * Launches the thrown bullets, lands them and applies their hits. Init stores the shooter, the
 * target and the damage, gives the physics body one impulse and schedules the landing; after that,
 * delayed calls and trigger contacts drive the bullet until a push returns it to the pool. Because
 * bullets are reused, the rock, the snowball and the ball cancel pending calls in both Init and
 * PoolReset, and their trigger handlers check isPooled first. The armour-ignoring and sleep arrows
 * replace only what happens on contact, while the lightning bolt has no flight and hits inside
 * Init.
 */
#include "battle/core/bullets/projectiles/ThrownBullets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "data/hub/BaseData.h"
#include "data/units/EnvironmentData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

namespace {

engine::CircleCollider2D* Circle(engine::Object* o) { return o->GetComponent<engine::CircleCollider2D>(); }

// Hides a unit's sprite for `time` while the burst effect plays over it; not bound to the bullet,
// which is back in its pool long before.
void BurstUnit(BaseUnit* unit, float time) {
    if (!unit) return;
    // The unit may be gone before the wait ends, so the routine keeps a Ref and asks it again
    // rather than holding the raw pointer.
    engine::Ref<BaseUnit> ref(unit);
    if (auto* r = unit->myRenderer.Get()) r->SetEnabled(false);
    // The lambda takes arguments instead of captures: arguments are copied into the coroutine
    // frame, while captures would live in the temporary lambda, which no longer exists when the
    // wait ends.
    engine::Routines::Run([](engine::Ref<BaseUnit> ref, float time) -> engine::Routine {
        co_await engine::WaitForSeconds(time);
        if (BaseUnit* u = ref.Get())
            if (auto* r = u->myRenderer.Get()) r->SetEnabled(true);
    }(ref, time));
    BulletUtils::ShowEffect(EffectIdConstants::ENEMY_DEAD_EXPLODE, unit->Position());
}

void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* sm = SoundManager::Instance()) sm->PlaySound(clip);
}

} // namespace

// ---- RockThrow ----

void RockThrow::PoolReset() {
    BaseBullet::PoolReset();
    // A ChangeLayer or StopMotion still pending from this throw must not fire into the next one.
    CancelInvoke();
    stopped_ = false;
}

engine::Rigidbody2D* RockThrow::Body() { return gameObject()->GetComponent<engine::Rigidbody2D>(); }

// Aims at the position the target is predicted to reach after timeFly, or at the rock's own
// position when there is no target. The calls run Init, ChangeLayer, StopMotion, each scheduling
// the next.
void RockThrow::Init(float damage_, float damageRange, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
    damage = damage_;
    shooter = shooter_;
    target = target_;
    stopped_ = false;
    // OnTriggerEnter2D ignores everything while the layer is DEFAULT, so units passed early in the
    // flight are not hit.
    SetLayer(LayerConstants::DEFAULT);
    if (auto* c = Circle(gameObject())) c->SetRadius(damageRange);
    engine::Vec3 end = target_ ? target_->GetFuturePosition(timeFly) : Position();
    if (auto* body = Body()) {
        body->SetSimulated(true);
        BulletUtils::AddForceBullet(gameObject(), body, Position(), end, timeFly);
    }
    CancelInvoke();
    // With timeFly 1.0 the layer changes at 0.75 s and StopMotion follows at 0.95 s, just before
    // the computed end of the arc. With timeFly 0.2 the result is -0.05, so the layer changes at
    // once and the rock stops at 0.2 s.
    float change = timeFly - 0.25f;
    if (change <= 0) ChangeLayer();
    else Invoke([this] { ChangeLayer(); }, change);
}

void RockThrow::ChangeLayer() {
    if (isPooled) return;
    SetLayer(LayerConstants::ENEMY_ONLY);
    Invoke([this] { StopMotion(); }, 0.2f);
}

void RockThrow::Impact() {
    engine::Vec3 at = BulletUtils::Ground(Position());
    BulletUtils::ShowEffect(myEffect, at);
    BulletUtils::ShowWord(Position() + engine::Vec3{0, 1, 0}, 0);
    if (auto* sm = SoundManager::Instance()) sm->PlayGolemImpact();
}

// Lands the rock once: stopped_ turns a second call into a no-op, so effect, word and sound are
// not repeated. Impact runs before PushBullet because it reads the rock's position.
void RockThrow::StopMotion() {
    if (isPooled || stopped_) return;
    stopped_ = true;
    Impact();
    if (auto* body = Body()) body->SetSimulated(false);
    SetLayer(LayerConstants::DEFAULT);
    PushBullet();
}

void RockThrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || Layer() == LayerConstants::DEFAULT) return;
    if (BaseUnit* unit = ResolveUnit(other)) HitUnit(unit);
}

// With damage 100 the target takes 100 and every other unit caught takes 60. The target's hit goes
// through the shooter's EventAttack while the shooter still exists; otherwise the victim receives
// it directly with a null attacker.
void RockThrow::HitUnit(BaseUnit* unit) {
    BaseUnit* s = shooter.Get();
    if (target.Is(unit)) {
        if (s) s->EventAttack(damage, DamageType::PHYSICS, AttackType::AOE, s, unit);
        else unit->EventGetAttacked(damage, DamageType::PHYSICS, AttackType::AOE, nullptr, unit);
    } else {
        // Splash: the unit itself is the victim (naming the rock's target there would send the
        // damage step's accounting to another unit).
        unit->EventGetAttacked(0.6f * damage, DamageType::PHYSICS, AttackType::AOE, s, unit);
    }
    // Checked after the damage, so it sees units killed by this very hit.
    if (unit->IsDeath() && unit->mySize == UnitSize::TINY) ExplodingDead(unit);
}

void RockThrow::ExplodingDead(BaseUnit* unit) { BurstUnit(unit, 3.2f); }

// ---- PoisonRockThrow ----

void PoisonRockThrow::Init(float damage_, float damageRange, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
    if (auto* body = Body()) body->SetSimulated(true);
    RockThrow::Init(damage_, damageRange, timeFly, shooter_, target_);
    // StopMotion hides the sprite, so a reused rock has to be shown again.
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
}

// Every hit goes straight to the victim, even for the target, so a vanished shooter needs no
// separate branch. Survivors are poisoned; the dead burst whatever their size, unless they are
// bosses.
void PoisonRockThrow::HitUnit(BaseUnit* unit) {
    float d = target.Is(unit) ? damage : 0.6f * damage;
    unit->EventGetAttacked(d, DamageType::PHYSICS, AttackType::AOE, shooter.Get(), unit);
    if (!unit->IsDeath()) {
        // Without a data row both reductions stay 0 and the poison still deals its damage, just
        // without slowing.
        float move = 0, attack = 0;
        if (auto row = BaseData::Instance().GetLocalData<PoisonAffectStatData>(LocalDataType::POISON_AFFECT_STAT_DATA,
                                                                               0)) {
            move = row->reduceMoveSpeedPercent;
            attack = row->reduceAttackSpeedPercent;
        }
        if (auto* spawner = EffectSpawner::Instance())
            if (auto* poison = spawner->GetEffect<PoisonEffect>(myPoisonEffect)) {
                poison->SetPoisonData(poisonTime, unit->Position(), unit, 1, poisonDamage, move, attack);
                poison->Init();
            }
    } else if (!unit->IsType(UnitType::BOSS)) {
        ExplodingDead(unit);
    }
}

// Differs from the base landing in two ways: the layer stays ENEMY_ONLY, so OnTriggerEnter2D still
// accepts contacts, and the return to the pool is delayed. The sprite is hidden at once, leaving
// only the impact effect to be seen.
void PoisonRockThrow::StopMotion() {
    if (isPooled || stopped_) return;
    stopped_ = true;
    Impact();
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    if (auto* body = Body()) body->SetSimulated(false);
    Invoke([this] { PushBullet(); }, 0.3f);  // the circle keeps catching meanwhile
}

// ---- SnowBall ----

void SnowBall::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    hit_ = false;
}

void SnowBall::Init(float damage_, bool isFreeze_, float freezeTime_, float timeFly, BaseUnit* shooter_,
                    BaseUnit* target_) {
    damage = damage_;
    isFreeze = isFreeze_;
    freezeTime = freezeTime_;
    shooter = shooter_;
    target = target_;
    hit_ = false;
    // The ball can meet its target from launch on, unlike the rock; without a target it stays on
    // DEFAULT and simply lands where it started.
    SetLayer(target_ ? BulletUtils::HitLayerOf(target_) : LayerConstants::DEFAULT);
    engine::Vec3 end = target_ ? target_->GetEffectPointFuturePosition(timeFly) : Position();
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) {
        body->SetSimulated(true);
        BulletUtils::AddForceBullet(gameObject(), body, Position(), end, timeFly);
    }
    CancelInvoke();
    // The flight ends by time, whether or not the target was met on the way.
    Invoke([this] { StopMotion(); }, timeFly);
}

void SnowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || hit_) return;
    BaseUnit* unit = ResolveUnit(other);
    BaseUnit* t = target.Get();
    // A non-null unit equal to t also proves that t is not null, so the lines below use it
    // unchecked.
    if (!unit || unit != t) return;
    hit_ = true;  // the ball flies on; its target is hit once
    if (BaseUnit* s = shooter.Get()) s->EventAttack(damage, DamageType::PHYSICS, AttackType::RANGED, s, t);
    // Asked after the damage: a target killed by the hit is not frozen, and the ordinary impact
    // sound plays instead of the freeze sound.
    if (isFreeze && !t->IsDeath()) {
        if (auto* spawner = EffectSpawner::Instance())
            if (auto* frozen = spawner->GetEffect<FrozenEffect>(freezeEffect)) frozen->Init(t, freezeTime);
        Play(freezeSound);
    } else if (!impactSound.empty()) {
        // Picks a random clip. For three clips the range is 0 to 2.999, which truncates to 0, 1 or
        // 2; the clamp keeps the index valid whatever the rounding.
        int i = int(RandomUtils::Range(0.0f, float(impactSound.size()) - 0.001f));
        Play(impactSound[size_t(std::clamp(i, 0, int(impactSound.size()) - 1))]);
    }
}

void SnowBall::StopMotion() {
    if (isPooled) return;
    BulletUtils::ShowEffect(burstEffect, Position());
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    PushBullet();
}

// ---- ParabolBallBullet ----

engine::Rigidbody2D* ParabolBallBullet::Body() { return gameObject()->GetComponent<engine::Rigidbody2D>(); }

void ParabolBallBullet::PoolReset() {
    BaseBullet::PoolReset();
    // The landing runs on a BattleTimer and the return to the pool on Invoke, so both have to be
    // stopped separately.
    BattleTimer::Stop(stop_);
    CancelInvoke();
    onFlyFinish = nullptr;
    dataCallback = nullptr;
    flying = false;
}

void ParabolBallBullet::ResetTrain() {
    if (auto* t = gameObject()->GetComponent<engine::TrailRenderer>()) {
        t->SetEnabled(true);
        t->SetSortingLayerName("bullet");
        t->SetSortingOrder(-1);
        t->Clear();
    }
}

// Prepares a ball for a new flight. The position is set before the trail is cleared, so that no
// streak is drawn from where the ball was last used.
void ParabolBallBullet::Init(float timeFly, float liveTime, engine::Vec3 startPos, engine::Vec3 end,
                             void* data, std::function<void(void*)> cb, int layerChange_) {
    SetPosition(startPos);
    // Depth follows height on the field: an end at y 5 gets z 0.5.
    endPos = {end.x, end.y, end.y / 10.0f};
    ResetTrain();
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    flying = true;
    gameObject()->SetActive(true);
    auto* body = Body();
    if (body) body->SetSimulated(true);
    onFlyFinish = std::move(cb);
    dataCallback = data;
    layerChange = layerChange_;
    _liveTime = liveTime;
    _flyTime = timeFly;
    if (body) BulletUtils::AddForceBullet(gameObject(), body, startPos, endPos, timeFly);
    BattleTimer::Stop(stop_);
    CancelInvoke();
    stop_ = BattleTimer::After(this, timeFly, [this] { StopMotion(); });
    layerChanged = false;
    // The ball ignores units for the first four fifths of the flight: with timeFly 1.0 it takes
    // its hit layer after 0.8 s. UpdateManually counts this down.
    timeFlyCurrent = timeFly * 4.0f / 5.0f;
    SetLayer(LayerConstants::DEFAULT);
}

void ParabolBallBullet::UpdateManually() {
    if (!flying || isPooled) return;
    if (!layerChanged) {
        timeFlyCurrent -= Dt();
        if (timeFlyCurrent <= 0) {
            layerChanged = true;
            SetLayer(layerChange);
        }
    }
    if (auto* body = Body()) {
        engine::Vec2 v = body->velocity();
        // Turns the sprite along the arc; at zero velocity there is no heading, so the last
        // rotation is kept.
        if (v.x != 0 || v.y != 0) gameObject()->SetRotation(BulletUtils::AngleOf(v));
    }
}

void ParabolBallBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // The countdown is checked as well as the layer, so an early contact cannot land the ball.
    if (isPooled || !flying || timeFlyCurrent > 0) return;
    if (ResolveUnit(other)) StopMotion();
}

// Reached from the flight timer or from an early contact, whichever comes first; clearing flying
// makes the other a no-op.
void ParabolBallBullet::StopMotion() {
    if (isPooled || !flying) return;
    BattleTimer::Stop(stop_);
    if (auto* body = Body()) body->SetSimulated(false);
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    flying = false;
    if (auto* t = gameObject()->GetComponent<engine::TrailRenderer>()) t->SetEnabled(false);
    // The callback is moved out and the field emptied before the call, so it runs at most once per
    // flight. dataCallback is cleared only afterwards because the call still needs it.
    if (auto cb = std::move(onFlyFinish)) {
        onFlyFinish = nullptr;
        cb(dataCallback);
    }
    dataCallback = nullptr;
    // The wait counts from the landing: a live time of 1.5 with a flight of 1.0 gives 0.5 s, while
    // equal times give the 0.03 s minimum.
    Invoke([this] { PushBall(); }, std::max(MIN_DELAY_PUSH_BULLET, _liveTime - _flyTime));
}

void ParabolBallBullet::PushBall() {
    onFlyFinish = nullptr;
    dataCallback = nullptr;
    PushBullet();
}

void ParabolBallBullet::SetSprite(const std::string& sprite) {
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSprite(sprite);
}

void ParabolBallBullet::SetFlip(bool isFlipX, bool isFlipY) {
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        r->SetFlipX(isFlipX);
        r->SetFlipY(isFlipY);
    }
}

// ---- Arrow variants ----

void IgnoreAmorArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !flying) return;
    BaseUnit* unit = ResolveUnit(other);
    // GetAlive yields nothing for a dead target, so the arrow then passes through its body without
    // a hit.
    BaseUnit* t = target.GetAlive();
    if (!unit || unit != t) return;
    flying = false;
    HitFromShooter(t, damage, DamageType::DIRECT, AttackType::AOE);
    if (ShowsEffectOn(EFFECT_TYPE::ON_IMPACT)) BulletUtils::ShowEffect(impactEffect, t->EffectPoint());
    CancelInvoke();
    // Dropping the callback and the pending calls makes this contact the arrow's only outcome.
    onFlyFinish = nullptr;
    PushBullet();
}

void SleepArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !flying) return;
    BaseUnit* unit = ResolveUnit(other);
    BaseUnit* t = target.Get();
    if (!unit || unit != t) return;
    flying = false;  // one hit: the arrow waits a frame for the stun, hitting nothing more
    HitFromShooter(t, damage, DamageType::PHYSICS, AttackType::RANGED);
    CancelInvoke();
    onFlyFinish = nullptr;
    IEStun(t);
}

// Takes over the arrow after its hit: a frame later it stuns the target if it still lives, and
// then returns the arrow to the pool in either case.
void SleepArrow::IEStun(BaseUnit* t) {
    StartRoutine([](SleepArrow* self, UnitHandle victim) -> engine::Routine {
        // The target may die or vanish during this frame, which is why the routine holds a handle
        // and resolves it again.
        co_await engine::NextFrame{};
        if (BaseUnit* u = victim.GetAlive()) {
            if (auto* spawner = EffectSpawner::Instance())
                if (auto* sleep = spawner->GetEffect<StunEffect>(self->sleepEffect)) {
                    sleep->SetData(self->sleepTime, u->Position(), u, 1, false);
                    sleep->Init();
                }
            if (self->ShowsEffectOn(EFFECT_TYPE::ON_IMPACT)) BulletUtils::ShowEffect(self->impactEffect, u->EffectPoint());
        }
        self->PushBullet();
    }(this, UnitHandle(t)));
}

void Spear::Init(float damage_, DamageType type, float timeFly, BaseUnit* shooter_, BaseUnit* target_,
                 std::function<void(BaseUnit*)> cb, float timeDelayPush_) {
    Arrow::Init(damage_, timeFly, shooter_, target_, std::move(cb), timeDelayPush_);
    // Set after the base Init, so nothing done there can overwrite the spear's own type.
    _damageType = type;
}

void Spear::SetFlip(bool isFlip) {
    if (auto* r = Render()) r->SetFlipY(isFlip);
}

// ---- LightningBoltBullet ----

void LightningBoltBullet::Init(float damage_, DamageType type, BaseUnit* shooter_, BaseUnit* target_,
                               engine::Vec3 start, float time) {
    damage = damage_;
    damageType = type;
    shooter = shooter_;
    target = target_;
    // Without a target the bolt has no length and hurts no one, but it still returns to the pool
    // after its time.
    engine::Vec3 end = target_ ? target_->EffectPoint() : start;
    // Each line gets a seed of its own, so several lines between the same two points do not share
    // one. Trail renderers are skipped because they are lines too.
    uint32_t seed = 1;
    for (auto* line : gameObject()->GetComponentsInChildren<engine::LineRenderer>())
        if (!dynamic_cast<engine::TrailRenderer*>(line)) line->SetBolt(start, end, segments, jitter, seed++);
    if (target_) target_->EventGetAttacked(damage, damageType, attackType, shooter_, target_);
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, time);
}
