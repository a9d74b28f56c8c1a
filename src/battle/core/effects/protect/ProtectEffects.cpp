/*
 * Strips and refuses debuffs, and runs two timed areas. Refusal works through the unit's
 * OnNewEffectAdded event, where a handler sets isAcceptable to false on the newcomer, which its
 * Init() checks before changing anything. An area needs SetData() and then Init(), which opens a
 * trigger circle and starts a coroutine: units are gathered for 0.1 s, then treated, and released
 * when the time is over. Both areas also undo their work in PushBulletToPool(), so an early return
 * leaves nothing on the units.
 */
#include "battle/core/effects/protect/ProtectEffects.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/WaitOrNextFrame.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/units/UnitRanges.h"
#include "engine/core/Object.h"

// ---- CleanseEffect

void CleanseEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    if (BaseUnit* unit = target.Get()) {
        unit->RemoveAllEffectDebuff();
        unit->Immune();
    }
}

void CleanseEffect::Expire() {
    // Pairs with Immune() in Init(). A refused cleanse never called it, so it must not take away
    // immunity that another effect gave.
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) unit->RemoveImmune();
    DynamicEffect::Expire();
}

// ---- AntiDebuffEffect

void AntiDebuffEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    if (BaseUnit* unit = target.Get())
        ListenOnce(unit->OnNewEffectAdded, this, &AntiDebuffEffect::HandleOnNewEffectAddedAntiDebuff);
}

void AntiDebuffEffect::HandleOnNewEffectAddedAntiDebuff(DynamicEffect* e) {
    // Broader than the handler of RemoveDebuff below: whatever does not declare itself a buff is
    // refused, not only what IsDebuffEffect() reports.
    if (e && e != this && !e->IsEffectBuff()) e->isAcceptable = false;
}

void AntiDebuffEffect::Expire() {
    if (BaseUnit* unit = target.Get())
        unit->OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &AntiDebuffEffect::HandleOnNewEffectAddedAntiDebuff));
    DynamicEffect::Expire();
}

// ---- Areas

BaseUnit* GatheredUnit::Get() const {
    // A unit gathered in life 3 that has since come back from its pool in life 4 yields null, so
    // the area neither buffs it nor subtracts from its fresh stats.
    BaseUnit* u = unit.Get();
    return u && u->Life() == life ? u : nullptr;
}

namespace {
void Gather(std::vector<GatheredUnit>& list, engine::Collider2D& other) {
    if (BaseUnit* u = ResolveUnit(&other)) list.push_back({u, u->Life()});
}

engine::CircleCollider2D* FindCircle(engine::Component* c) {
    // May be null; the callers check for it and then run without a circle.
    return c->gameObject() ? c->gameObject()->GetComponent<engine::CircleCollider2D>() : nullptr;
}

void Place(engine::Component* c, int layer, engine::Vec3 position) {
    if (auto* o = c->gameObject()) {
        o->SetLayer(layer);
        o->SetPosition(position);
    }
}

void Open(engine::Component* c, engine::CircleCollider2D* circle, float region) {
    // The radius is set before the object and its collider are switched on, so gathering does not
    // start with the size of an earlier use.
    if (circle) circle->SetRadius(region);
    if (c->gameObject()) c->gameObject()->SetActive(true);
    if (circle) circle->SetEnabled(true);
}
} // namespace

struct CircleBuffSteps {
    static engine::Routine Run(CircleBuff* self, float liveTime) {
        // The gathering time. With a liveTime of 5 the buff starts at 0.1 s and is given back at
        // about 5.1 s.
        co_await engine::WaitForSeconds{0.1f};
        self->Apply();
        co_await WaitOrNextFrame(liveTime);
        self->GiveBack();
        co_await engine::NextFrame{};
        self->Finish();
    }
};

void CircleBuff::Awake() {
    if (!myCircle) myCircle = FindCircle(this);
}

void CircleBuff::SetData(float time, float r, float armor, float resistance, int layer, engine::Vec3 position,
                         std::function<void()> done) {
    region = r;
    armorBuff = armor;
    liveTime = time;
    resistanceBuff = resistance;
    onComplete = std::move(done);
    Place(this, layer, position);
}

void CircleBuff::Init() {
    targets.clear();
    applied_ = false;
    if (!myCircle) myCircle = FindCircle(this);
    Open(this, myCircle.Get(), region);
    // An earlier run still waiting would otherwise give back and finish in the middle of the new
    // one.
    buffRoutine.Stop();
    buffRoutine = StartRoutine(CircleBuffSteps::Run(this, liveTime));
}

void CircleBuff::OnTriggerEnter2D(engine::Collider2D& other) {
    // A unit that entered after Apply() got no buff; listing it would make GiveBack() subtract
    // armour it never received.
    if (!applied_) Gather(targets, other);
}

void CircleBuff::Apply() {
    if (auto* c = myCircle.Get()) c->SetEnabled(false);
    for (auto& g : targets)
        if (BaseUnit* u = g.Get()) {
            u->armor += armorBuff;
            u->resistance += resistanceBuff;
        }
    applied_ = true;
}

void CircleBuff::GiveBack() {
    // Exactly what was added: a unit lowered by another effect meanwhile keeps that lowering
    // until the other effect gives it back itself.
    if (applied_)
        for (auto& g : targets)
            if (BaseUnit* u = g.Get()) {
                u->armor -= armorBuff;
                u->resistance -= resistanceBuff;
            }
    // Makes a second call harmless. One is normal: the routine gives back, and Finish() reaches
    // GiveBack() again through PushBulletToPool().
    applied_ = false;
    targets.clear();
}

void CircleBuff::Finish() {
    // Runs a copy, because the callback may lead to a reset that clears onComplete while the
    // function is still executing.
    auto done = onComplete;
    if (done) done();
    PushBulletToPool();
}

void CircleBuff::Expire() {
    // Stopped first, or the routine would later finish a second time and return the area to its
    // pool twice.
    buffRoutine.Stop();
    buffRoutine = engine::RoutineHandle();
    GiveBack();
    Finish();
}

void CircleBuff::PushBulletToPool() {
    GiveBack();
    BaseBullet::PushBulletToPool();
}

void CircleBuff::PoolReset() {
    BaseBullet::PoolReset();
    // Only forgets the units; giving back is the job of PushBulletToPool().
    targets.clear();
    applied_ = false;
    onComplete = nullptr;
}

// ---- RemoveDebuff

struct RemoveDebuffSteps {
    static engine::Routine Run(RemoveDebuff* self, float liveTime) {
        co_await engine::WaitForSeconds{0.1f};
        if (auto* c = self->myCircle.Get()) c->SetEnabled(false);
        // The loop below pauses between units, so it walks a copy that later trigger events or a
        // new Init() cannot change.
        auto gathered = self->targets;
        for (auto& g : gathered) {
            BaseUnit* u = g.Get();
            if (!u || u->IsDeath()) continue;
            u->RemoveAllEffectDebuff();
            // Without a duration the area only cleanses: no picture and no shield.
            if (liveTime <= 0) continue;
            co_await engine::NextFrame{};
            // The unit may have died or gone back to its pool during the frame's wait, so the
            // pointer is fetched anew. Each shielded unit costs one such frame.
            u = g.Get();
            if (!u) continue;
            if (self->effect >= 0)
                if (auto* spawner = EffectSpawner::Instance())
                    if (auto* shown = spawner->GetEffect<DynamicEffect>(self->effect)) {
                        shown->liveTime = liveTime;
                        shown->target = u;
                        shown->Init();
                        shown->SetSize(UnitSizeConstants::GetUnitSize(u->mySize));
                    }
            // The shield goes on after the shown effect has started, so it does not judge that
            // effect.
            ListenOnce(u->OnNewEffectAdded, self, &RemoveDebuff::HandleOnNewEffectAdded);
            self->shielded_.push_back(g);
        }
        // Counted from the last unit treated, so units treated earlier stay shielded a few frames
        // longer.
        co_await WaitOrNextFrame(liveTime);
        self->Unshield();
        co_await engine::NextFrame{};
        self->PushBulletToPool();
    }
};

void RemoveDebuff::Awake() {
    if (!myCircle) myCircle = FindCircle(this);
}

void RemoveDebuff::SetData(float time, float r, int layer, engine::Vec3 position) {
    region = r;
    liveTime = time;
    Place(this, layer, position);
}

void RemoveDebuff::Init() {
    targets.clear();
    // Takes off shields left from an earlier run while shielded_ still lists their units.
    Unshield();
    if (!myCircle) myCircle = FindCircle(this);
    Open(this, myCircle.Get(), region);
    routine_.Stop();
    routine_ = StartRoutine(RemoveDebuffSteps::Run(this, liveTime));
}

void RemoveDebuff::OnTriggerEnter2D(engine::Collider2D& other) { Gather(targets, other); }

void RemoveDebuff::HandleOnNewEffectAdded(DynamicEffect* e) {
    if (e && e->Target() && e->IsDebuffEffect()) e->isAcceptable = false;
}

void RemoveDebuff::Unshield() {
    // Uses the plain reference and not GatheredUnit::Get(): the handler points at this object and
    // must come off even if the unit is in a later life by now.
    auto h = EffectEvent::Handler::Bind(this, &RemoveDebuff::HandleOnNewEffectAdded);
    for (auto& g : shielded_)
        if (BaseUnit* u = g.unit.Get()) u->OnNewEffectAdded.Remove(h);
    shielded_.clear();
}

void RemoveDebuff::PushBulletToPool() {
    Unshield();
    BaseBullet::PushBulletToPool();
}

void RemoveDebuff::PoolReset() {
    BaseBullet::PoolReset();
    Unshield();
    targets.clear();
}
