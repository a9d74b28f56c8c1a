/*
 * Applies area effects to units: damage, freezing, stun, teleporting, lowered armor and reversed
 * walking. A bullet is set up by Init or SetData, acts through trigger events, timers or a
 * routine, and ends by its own scheduled return or by a call from outside. PoolReset drops what a
 * former use left behind. The kinds that change a unit for a while keep a flag for it and undo the
 * change before an early return or a new set-up. Victim lists hold UnitHandle, so a unit pooled in
 * the meantime is skipped.
 */
#include "battle/core/bullets/areas/AreaBullets.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "battle/core/TemplateReads.h"
#include "battle/core/WaitOrNextFrame.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/areas/BoomerangFlight.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"

namespace {

void Trigger(engine::Object* o, const char* name) {
    if (auto* a = o ? o->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(name);
}

engine::CircleCollider2D* Circle(engine::Object* o) { return o ? o->GetComponent<engine::CircleCollider2D>() : nullptr; }

void FlipSprite(engine::Object* o, bool isFlip) {
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetFlipX(isFlip);
}

} // namespace

// ---- ChildTriggerRelay ----

engine::TriggerHandler2D* ChildTriggerRelay::Parent() {
    engine::Object* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return nullptr;
    // Looked up anew for each event, so nothing goes stale when the object gets another parent. If
    // the parent carries several handlers, the first in component order gets the event.
    for (auto& c : p->components())
        if (auto* h = dynamic_cast<engine::TriggerHandler2D*>(c.get())) return h;
    return nullptr;
}

void ChildTriggerRelay::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* h = Parent()) h->OnTriggerEnter2D(other);
}

void ChildTriggerRelay::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* h = Parent()) h->OnTriggerExit2D(other);
}

// ---- IceAge ----

void IceAge::PoolReset() {
    BaseBullet::PoolReset();
    // A return or growth still pending from the last use would otherwise strike the new one,
    // sending it back too early or changing its size.
    CancelInvoke();
    if (grow_) grow_.Kill();
    grow_ = {};
}

void IceAge::Init(float damage_, float timeFreeze_, float radius) {
    damage = damage_;
    timeFreeze = timeFreeze_;
    if (auto* c = Circle(gameObject())) c->SetRadius(radius);
    gameObject()->SetLocalScale({0, 0});
    if (grow_) grow_.Kill();
    // The growth takes the same 0.5 s after which the bullet goes back, so the two times belong
    // together.
    grow_ = engine::Tweens::Scale(gameObject(), 1.0f, 0.5f);
    // Replaces a return still pending from an earlier Init instead of adding a second one.
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, 0.5f);
}

void IceAge::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    // Towers take no damage but are still frozen. The death test comes after the hit, so a unit it
    // kills uses up no freeze effect.
    if (!unit->IsTowerUnit())
        unit->EventGetAttacked(damage, DamageType::MAGIC, AttackType::RANGED, shooter.Get(), unit);
    if (unit->IsDeath()) return;
    if (auto* spawner = EffectSpawner::Instance())
        if (auto* frozen = spawner->GetEffect<FrozenEffect>(freezeEffect)) frozen->Init(unit, timeFreeze);
}

// ---- RockSpike ----

void RockSpike::Awake() { OnMessage("ChangeLayer", [this] { ChangeLayer(); }); }

void RockSpike::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
}

void RockSpike::Init(float damage_, BaseUnit* shooter_, BaseUnit* target_) {
    damage = damage_;
    shooter = shooter_;
    target = target_;
    // Needed at each use, because ChangeLayer leaves the bullet on DEFAULT.
    SetLayer(LayerConstants::ENEMY_ONLY);
    Trigger(gameObject(), "idle");
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, 1.5f);
}

// Ends the hitting while the spike stays visible: on DEFAULT the trigger handler ignores contacts,
// and the object remains until its 1.5 s are over.
void RockSpike::ChangeLayer() { SetLayer(LayerConstants::DEFAULT); }

void RockSpike::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || Layer() == LayerConstants::DEFAULT) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    HitFromShooter(unit, damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME);
}

// ---- ShockWave ----

void ShockWave::Awake() { OnMessage("ChangeLayer", [this] { ChangeLayer(); }); }

void ShockWave::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
}

// The object whose layer decides whether the wave hits: the descendant named by myRange, or the
// bullet itself when the name is empty or not found. Init, ChangeLayer and the trigger handler all
// go through here, so they agree on the same object.
engine::Object* ShockWave::Range() {
    engine::Object* r = myRange.empty() ? nullptr : gameObject()->FindDescendant(myRange);
    return r ? r : gameObject();
}

void ShockWave::Init(float damage_, BaseUnit* shooter_) {
    damage = damage_;
    shooter = shooter_;
    Range()->SetLayer(LayerConstants::ENEMY_ONLY);
    Trigger(gameObject(), "idle");
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, 0.5f);
}

void ShockWave::ChangeLayer() { Range()->SetLayer(LayerConstants::DEFAULT); }

void ShockWave::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || Range()->layer() == LayerConstants::DEFAULT) return;
    BaseUnit* unit = ResolveUnit(other);
    // Flying units are spared here, whereas RockSpike has no such test.
    if (!unit || unit->IsType(UnitType::FLY)) return;
    HitFromShooter(unit, damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME);
}

// ---- SilkSpiderBullet ----

void SilkSpiderBullet::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
}

void SilkSpiderBullet::Init(float time_, engine::Vec3 position, bool isFlip) {
    time = time_;
    // The collider stays off for the first 0.2 s; with the return at 2.0 s, about 1.8 s are left
    // for catching units.
    if (auto* c = Circle(gameObject())) c->SetEnabled(false);
    SetPosition(position);
    FlipSprite(gameObject(), isFlip);
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, 2.0f);
    // A routine still waiting from an earlier Init would switch the collider on before the new 0.2
    // s are over.
    StopAllRoutines();
    // The bullet is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone before the wait
    // ends.
    StartRoutine([](SilkSpiderBullet* self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.2f);
        if (auto* c = Circle(self->gameObject())) c->SetEnabled(true);
    }(this));
}

void SilkSpiderBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || unit->IsDeath()) return;
    auto* spawner = EffectSpawner::Instance();
    auto* stun = spawner ? spawner->GetEffect<StunEffect>(stunEffect) : nullptr;
    if (!stun) return;
    // The stun effect takes over the facing of the unit's sprite; a unit without a renderer counts
    // as not flipped.
    bool flip = false;
    if (auto* r = unit->myRenderer.Get()) flip = r->flipX();
    stun->SetStunData(time, unit->Position(), flip, unit, UnitSizeConstants::GetUnitSize(unit->mySize));
    stun->Init();
}

// ---- SpaceHole ----

void SpaceHole::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
}

// The teleports run on the engine's routine runner and not on this component, so they are ended by
// their tag. PoolReset does not name the tag, which lets an enemy caught shortly before the hole's
// return finish its teleport.
void SpaceHole::OnDestroy() { engine::Routines::Kill(TELEPORT_TAG); }

void SpaceHole::Init(float duration) {
    gameObject()->SetLayer(LayerConstants::DEFAULT);
    Trigger(gameObject(), "open");
    CancelInvoke();
    // A duration of 3 starts the closing at 3.33 s, and CloseHole sends the bullet back one second
    // later, at 4.33 s.
    Invoke([this] { CloseHole(); }, duration + 0.33f);
}

void SpaceHole::CloseHole() {
    if (isPooled) return;
    Trigger(gameObject(), "close");
    Invoke([this] { PushBulletToPool(); }, 1.0f);
}

void SpaceHole::TeleportEnemy(BaseUnit* enemy) {
    engine::Routines::Run(
        [](engine::Ref<BaseUnit> object, UnitHandle life) -> engine::Routine {
            if (BaseUnit* u = object.Get()) u->gameObject()->SetLayer(LayerConstants::DEFAULT);
            co_await engine::WaitForSeconds(0.8f);
            // Goes by the plain reference and not by the handle: a unit pooled during the wait
            // must get its layer back too, or its next life would start on DEFAULT.
            if (BaseUnit* u = object.Get()) u->gameObject()->SetLayer(LayerConstants::ENEMY);
            // Only this life of the enemy is sent back; a pooled and reused one walks on.
            if (BaseUnit* u = life.Get())
                if (EnemyMoves* e = u->AsEnemyMoves()) e->TelePort();
        }(engine::Ref<BaseUnit>(enemy), UnitHandle(enemy)),
        engine::Segment::Update, TELEPORT_TAG);
}

void SpaceHole::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled) return;
    BaseUnit* enemy = ResolveUnit(other);
    // Units that are not enemies, bosses and flying enemies pass over the hole unharmed.
    if (!enemy || !enemy->AsEnemy() || enemy->IsType(UnitType::BOSS) || enemy->IsType(UnitType::FLY)) return;
    TeleportEnemy(enemy);
}

// ---- RedureAmorResistance ----

void RedureAmorResistance::PoolReset() {
    BaseBullet::PoolReset();
    // Forgets the victims without giving anything back; that has to happen earlier, in
    // PushBulletToPool.
    victims.clear();
    lowered_ = false;
}

// Works with differences and stores no old value, so overlapping uses add up and each takes back
// its own share. Armor 30 under uses of 10 and 5 drops to 15, and is 25 once the first ends. Dead
// units are left as they are in both directions.
void RedureAmorResistance::Apply(float armor, float resistance, BaseUnit* unit, bool isRedure) {
    if (!unit || unit->IsDeath()) return;
    float sign = isRedure ? -1.0f : 1.0f;
    unit->armor += sign * armor;
    unit->resistance += sign * resistance;
}

void RedureAmorResistance::ApplyAll(bool isRedure) {
    // Get is empty for a unit pooled since, so its next life is not given armor it never lost.
    for (const UnitHandle& h : victims) Apply(armorRedure, resistanceRedure, h.Get(), isRedure);
}

void RedureAmorResistance::SetData(float armor, float resistance, const std::vector<BaseUnit*>& list, float time_,
                                   float timeDelay_) {
    if (lowered_) ApplyAll(false);  // a use cut short by a new set-up gives its values back first
    lowered_ = false;
    armorRedure = armor;
    resistanceRedure = resistance;
    time = time_;
    timeDelay = timeDelay_;
    victims.clear();
    for (BaseUnit* u : list)
        if (u) victims.emplace_back(u);
    gameObject()->SetActive(true);
    // The old routine reads the victims through the bullet, so if it went on it would apply its
    // changes to the new list.
    StopAllRoutines();
    StartRoutine([](RedureAmorResistance* self) -> engine::Routine {
        co_await WaitOrNextFrame(self->timeDelay);
        self->ApplyAll(true);
        // Set right after the change with no wait between, so a return during the following wait
        // finds the flag true and gives the values back.
        self->lowered_ = true;
        co_await engine::WaitForSeconds(self->time);
        self->ApplyAll(false);
        // Cleared before the return below, which would otherwise give back a second time: armor 30
        // lowered by 10 would end at 40.
        self->lowered_ = false;
        self->PushBulletToPool();
    }(this));
}

void RedureAmorResistance::SetData(float armor, float resistance, std::span<const UnitHandle> list, float time_,
                                   float timeDelay_) {
    std::vector<BaseUnit*> units;
    // Units whose life has ended by now drop out here; the other overload takes fresh handles on
    // the rest.
    for (const UnitHandle& h : list)
        if (BaseUnit* u = h.Get()) units.push_back(u);
    SetData(armor, resistance, units, time_, timeDelay_);
}

void RedureAmorResistance::PushBulletToPool() {
    // If the bullet returns before the delay is over, nothing was lowered yet and nothing is
    // added.
    if (lowered_) ApplyAll(false);
    lowered_ = false;
    PushBullet();
}

// ---- DuvozeVtrBullet ----

void DuvozeVtrBullet::Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> in,
                           std::function<void(BaseUnit*)> out, int layerTarget) {
    InitScaled(region, time, position, std::move(in), std::move(out), layerTarget);
}

// ---- BumerangBullet ----

void BumerangBullet::PoolReset() {
    CircleColliderBullet::PoolReset();
    // A boomerang put back mid-flight stops where it is.
    engine::Tweens::Kill(gameObject());
}

void BumerangBullet::Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> in,
                          std::function<void(BaseUnit*)> out, int layerTarget) {
    InitScaled(region, time, position, std::move(in), std::move(out), layerTarget);
}

void BumerangBullet::InitAnimation(engine::Vec3 targetPosition, engine::Object* returnPoint, float flyTime,
                                   float rotateSpeed) {
    // The template's flight and spin move it; a template without them leaves it where it was thrown.
    if (auto* flight = gameObject()->GetComponent<IBoomerangFlight>()) flight->Init(targetPosition, returnPoint, flyTime);
    else Log::Error("[Bullet] " + gameObject()->name() + " has no boomerang flight");
    // The spin is optional and its absence is not logged. The axis (0, 0, 1) turns the sprite
    // within the screen plane.
    if (auto* spin = gameObject()->GetComponent<IAutoRotation>()) spin->Rotation(rotateSpeed, {0, 0, 1});
}

// ---- DragonFire ----

void DragonFire::PoolReset() {
    BaseBullet::PoolReset();
    BattleTimer::Stop(ticks_);
    BattleTimer::Stop(end_);
    enemies.clear();
}

void DragonFire::Init(float damagePerSecond, engine::Vec3 start, engine::Vec3 des) {
    enemies.clear();
    // The share of one tick, so that the ticks of a second add up to damagePerSecond; if TICK were
    // 0.2, 50 per second would make 10 per hit.
    damage = damagePerSecond * TICK;
    SetPosition(des);
    if (engine::Object* stream = fireStreamTransform.empty() ? nullptr : gameObject()->FindDescendant(fireStreamTransform)) {
        // The bullet sits at `des`, and the stream points from there back to `start`. Its length
        // is scaled by half the distance: an offset of (3, 4) is 5 long and gives 2.5.
        engine::Vec3 d = start - des;
        stream->SetRotation(BulletUtils::AngleOf({d.x, d.y}));
        stream->SetLocalScale({std::sqrt(d.x * d.x + d.y * d.y) * 0.5f, 1});
    }
    Trigger(gameObject(), "idle");
    BattleTimer::Stop(ticks_);
    BattleTimer::Stop(end_);
    // No end is scheduled here: the fire burns until Stop or PushBullet is called.
    ticks_ = BattleTimer::Every(this, TICK, TICK, [this] { DealDamage(); });
}

void DragonFire::Stop() {
    Trigger(gameObject(), "stop");
    // A repeated Stop starts the last second over instead of leaving two ends pending.
    BattleTimer::Stop(end_);
    end_ = BattleTimer::After(this, 1.0f, [this] { PushBullet(); });
}

void DragonFire::DealDamage() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // Hits can kill and send units back to their pools: go over a copy.
    std::vector<UnitHandle> inside = enemies;
    // GetAlive is asked when each unit's turn comes, so one that died from an earlier hit of the
    // same tick is skipped.
    for (const UnitHandle& h : inside)
        if (BaseUnit* u = h.GetAlive())
            u->EventGetAttacked(damage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, shooter.Get(), u);
}

// Ends the timers before switching the object off and leaves the spawner's queue and isPooled
// untouched.
void DragonFire::PushBullet() {
    BattleTimer::Stop(ticks_);
    BattleTimer::Stop(end_);
    enemies.clear();
    if (gameObject()) gameObject()->SetActive(false);
}

void DragonFire::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(other);
    if (!unit || unit->IsType(UnitType::FLY)) return;
    // A unit listed twice, for example by entering with two colliders, would take the damage twice
    // per tick.
    for (const UnitHandle& h : enemies)
        if (h.Is(unit)) return;
    enemies.emplace_back(unit);
}

void DragonFire::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = ResolveUnit(other);
    if (!unit) return;
    // Also sweeps out handles that have gone empty, whose units may never report an exit.
    std::erase_if(enemies, [unit](const UnitHandle& h) { return h.Is(unit) || !h; });
}

// ---- Frighten ----

void Frighten::PoolReset() {
    BaseBullet::PoolReset();
    victims.clear();
    reversed_ = false;
}

// Victims that are pooled or have no EnemyMoves are skipped. The flag is set even for an empty
// list, which makes the later undo a harmless pass over nothing.
void Frighten::Reverse(bool on) {
    for (const UnitHandle& h : victims)
        if (BaseUnit* u = h.Get())
            if (EnemyMoves* e = u->AsEnemyMoves()) e->SetReverseMove(on);
    reversed_ = on;
}

void Frighten::SetVictims(const std::vector<BaseUnit*>* list, BaseUnit* shooter_, float timeDelay, float time_) {
    // Has to come before the list is replaced, or the former victims could no longer be reached to
    // turn them round.
    if (reversed_) Reverse(false);
    shooter = shooter_;
    delay = timeDelay;
    time = time_;
    victims.clear();
    if (list)
        for (BaseUnit* e : *list)
            if (e) victims.emplace_back(e);
    gameObject()->SetActive(true);
    // Otherwise the earlier routine would wake up later and turn the new victims back before their
    // time.
    StopAllRoutines();
    StartRoutine([](Frighten* self) -> engine::Routine {
        co_await WaitOrNextFrame(self->delay);
        self->Reverse(true);
        co_await WaitOrNextFrame(self->time);
        self->Reverse(false);
        self->victims.clear();
        // The victims are already turned back and cleared, so the clean-up in PushBulletToPool is
        // not needed.
        self->PushBullet();
    }(this));
}

void Frighten::PushBulletToPool() {
    if (reversed_) Reverse(false);  // returned early: nobody is left walking backwards
    victims.clear();
    PushBullet();
}

// ---- TentacleBossEloraBullet ----

void TentacleBossEloraBullet::Init(float time_, engine::Vec3 position) {
    time = time_;
    Trigger(gameObject(), "idle");
    CancelInvoke();
    Invoke([this] { Expire(); }, time);
    SetPosition(position);
    SetRandom();
}

void TentacleBossEloraBullet::SetRandom() {
    // The look only: drawn from a generator of its own, so the battle's seeded rolls are untouched.
    static std::minstd_rand looks(20261227u);
    // One factor for both axes keeps the proportions. The generator is static, so all tentacles
    // draw from one running sequence instead of each repeating the same first look.
    float scale = std::uniform_real_distribution<float>(0.5f, 1.5f)(looks);
    bool flip = std::uniform_int_distribution<int>(0, 1)(looks) == 1;
    gameObject()->SetLocalScale({scale, scale});
    FlipSprite(gameObject(), flip);
}

void TentacleBossEloraBullet::Expire() { PushBulletToPool(); }

// ---- InvokeMethodBullet ----

void InvokeMethodBullet::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    onCallback = nullptr;
}

void InvokeMethodBullet::Init(float timeCallback, float time, std::function<void()> cb, engine::Vec3 position,
                              bool isFlip) {
    onCallback = std::move(cb);
    // The callback travels with its call, so a call that falls after the bullet's return (or
    // into a later use of it) runs the callback it was scheduled with, once.
    if (timeCallback <= 0) {
        // A delay of zero or less runs the callback inside Init, before the bullet is placed and
        // its return scheduled. It is moved to a local first, so a callback that sets onCallback
        // anew does not replace the function being run.
        if (auto fn = std::move(onCallback)) {
            onCallback = nullptr;
            fn();
        }
    } else if (onCallback) {
        auto fn = std::move(onCallback);
        onCallback = nullptr;
        // Goes through BattleTimer and not Invoke, because the CancelInvoke a few steps below
        // would drop it at once.
        BattleTimer::After(this, timeCallback, std::move(fn));
    }
    SetPosition(position);
    FlipSprite(gameObject(), isFlip);
    Trigger(gameObject(), "idle");
    CancelInvoke();
    Invoke([this] { PushBulletToPool(); }, time);
}
