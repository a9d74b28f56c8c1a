/*
 * Holds, silences or slows a unit for a limited time and gives back exactly what was taken.
 * Callers set the data, then call Init; each effect lets DynamicEffect::Init judge it and touches
 * the unit only if isAcceptable is still true. Expire undoes the change while IsAttached holds and
 * calls the base Expire last, so a refused effect undoes nothing. Rope, silk and soul bind build
 * on the stun, while resistance break, silence and slow work on other state of the unit.
 */
#include "battle/core/effects/control/StunEffect.h"

#include <cmath>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/EffectTimer.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"

namespace {
bool LiveTarget(BaseUnit* u) { return u && !u->IsDeath(); }

// Target and live time have to be in place before Init, which refuses an effect without a target
// and starts the countdown from the live time.
void Place(DynamicEffect& e, float liveTime, engine::Vec3 position, bool isFlip, BaseUnit* target, float size) {
    e.liveTime = liveTime;
    e.SetPosition(position);
    e.target = target;
    e.SetSize(size);
    e.SetFlip(isFlip);
}
} // namespace

// ---- StunEffect

void StunEffect::SetStunData(float t, engine::Vec3 position, bool isFlip, BaseUnit* unit, float size) {
    Place(*this, t, position, isFlip, unit, size);
}

bool StunEffect::CheckCanAddAffect(BaseUnit* unit) { return LiveTarget(unit); }

void StunEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // The unit hears the full time; the effect's own (possibly halved) countdown releases it.
    if (BaseUnit* unit = target.Get()) static_cast<IStunAble*>(unit)->Stun(liveTime);
}

void StunEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) static_cast<IStunAble*>(unit)->RemoveStun();
    DynamicEffect::Expire();
}

// ---- RopeEffect

void RopeEffect::SetData(float t, engine::Vec3 position, bool isFlip, BaseUnit* unit, BaseUnit* by, float size,
                         std::function<void(BaseEffect*)> hide) {
    SetStunData(t, position, isFlip, unit, size);
    // Only a shooter that is an enemy unit is remembered. For others Init starts no checks, and
    // the rope simply lasts its time.
    shooter = by && by->AsEnemy() ? by : nullptr;
    onHide = std::move(hide);
}

void RopeEffect::Init() {
    StunEffect::Init();
    if (!isAcceptable) return;
    isPush = false;
    elapsed_ = 0;
    if (shooter) {
        BattleTimer::Stop(checkRoutine);
        // The shooter may have died, or been stunned or silenced, before the rope landed. The unit
        // is already stunned by then, so OnGetRemove is needed to release it.
        if (ShooterStopped()) {
            OnGetRemove();
            return;
        }
        checkRoutine = BattleTimer::Every(this, 0.2f, 0.2f, [this] { Check(); });
    }
}

bool RopeEffect::ShooterStopped() const {
    BaseUnit* by = shooter.Get();
    return !by || by->IsDeath() || by->isStun() || by->isSilent();
}

void RopeEffect::Check() {
    // Counts ticks of 0.2 seconds rather than measured time. With a liveTime of 2, a shooter found
    // stunned at the fifth tick (1.0) ends the rope at once. From about 1.8 on, the tick only
    // stops the checks and leaves the release to the rope's own countdown.
    elapsed_ += 0.2f;
    if (!ShooterStopped() && elapsed_ < liveTime) return;
    BattleTimer::Stop(checkRoutine);
    if (!isPush && elapsed_ < liveTime - 0.2f) OnGetRemove();
}

void RopeEffect::Expire() {
    // Called before the base Expire, so the callback still sees the rope attached to its target.
    if (IsAttached() && onHide) onHide(this);
    BattleTimer::Stop(checkRoutine);
    StunEffect::Expire();
}

void RopeEffect::PushEffect() {
    StunEffect::PushEffect();
    isPush = true;
}

void RopeEffect::PoolReset() {
    StunEffect::PoolReset();
    // Drops the last user's shooter and callback; a reused rope would otherwise watch the wrong
    // unit or notify the wrong caller.
    shooter.Reset();
    onHide = nullptr;
    isPush = false;
    elapsed_ = 0;
}

// ---- SilkSpiderEffect

void SilkSpiderEffect::Init() {
    StunEffect::Init();
    if (!isAcceptable) return;
    // The unit's own picture is hidden while it is wrapped; Expire shows it again.
    if (BaseUnit* unit = target.Get())
        if (auto* r = unit->myRenderer.Get()) r->SetEnabled(false);
}

void SilkSpiderEffect::Expire() {
    if (IsAttached()) {
        // The closing effect is spawned while this one still has its place and scale, which it
        // copies. It is optional: without a spawner or a template the unit is still shown and
        // released.
        if (auto* spawner = EffectSpawner::Instance())
            if (auto* end = spawner->GetEffect(EffectIdConstants::ENEMY_SILK_STUN_END)) {
                float size = gameObject() ? gameObject()->localScale().x : 1.0f;
                end->SetData(2.0f, gameObject() ? gameObject()->position() : engine::Vec3{}, false, size);
                end->Init();
            }
        if (BaseUnit* unit = target.Get())
            if (auto* r = unit->myRenderer.Get()) r->SetEnabled(true);
    }
    StunEffect::Expire();
}

// ---- SoulBindEffect

void SoulBindEffect::Awake() {
    StunEffect::Awake();
    if (!gameObject()) return;
    if (!light) light = gameObject()->FindDescendant("light");
    if (!lightRender && light) lightRender = light->GetComponent<engine::SpriteRenderer>();
}

void SoulBindEffect::Init(engine::Vec3 startPoint, BaseUnit* unit) {
    target = unit;
    Init();
    if (!isAcceptable || !unit) return;
    engine::Vec3 at = unit->Position() + unit->effectPoint;
    SetPosition(at);
    // The beam runs from the unit back to the start point. An offset of (3, 4) gives a length of 5
    // and an angle of about 53 degrees; 57.29578 turns radians into degrees.
    engine::Vec2 d = startPoint.xy() - at.xy();
    if (auto* l = light.Get()) l->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
    if (auto* r = lightRender.Get()) r->SetSize({std::sqrt(d.x * d.x + d.y * d.y), 0.2f});
}

// Does not call the base version, so the position set in Init stays. It only removes the bind once
// its unit is destroyed or switched off.
void SoulBindEffect::UpdateManually() {
    BaseUnit* unit = target.Get();
    if (!unit) {
        if (IsAttached()) OnGetRemove();
        return;
    }
    if (!unit->gameObject() || !unit->gameObject()->activeInHierarchy()) OnGetRemove();
}

void SoulBindEffect::Expire() {
    StunEffect::Expire();
    // Cleared only after the base Expire, which needs the target to lift the stun.
    target.Reset();
}

// ---- ResistanceBreakEffect

void ResistanceBreakEffect::SetStunData(float t, engine::Vec3 position, bool isFlip, BaseUnit* unit, float size) {
    Place(*this, t, position, isFlip, unit, size);
}

bool ResistanceBreakEffect::CheckCanAddAffect(BaseUnit* unit) { return LiveTarget(unit); }

void ResistanceBreakEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // The break holds the unit by its own flags, each kind stopped as it stops.
    if (BaseUnit* unit = target.Get()) unit->HoldByResistanceBreak(liveTime);
}

void ResistanceBreakEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) unit->ReleaseFromResistanceBreak();
    DynamicEffect::Expire();
}

// ---- SilentEffect

void SilentEffect::Init(float armorReducedPercent, float resistReducedPercent, float t, BaseUnit* unit) {
    liveTime = t;
    target = unit;
    // Amounts are worked out from the maximum values and stored, so Expire returns the same
    // numbers even if the maximum changes meanwhile. With maxArmor 200 and 25 percent, 50 is taken
    // and 50 given back.
    armorReduced = unit ? unit->maxArmor * armorReducedPercent / 100.0f : 0.0f;
    resistReduced = unit ? unit->maxResistance * resistReducedPercent / 100.0f : 0.0f;
    DynamicEffect::Init();
    if (!isAcceptable || !unit) return;
    unit->armor -= armorReduced;
    unit->resistance -= resistReduced;
    unit->SetIsSilent(true);
}

void SilentEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) {
            unit->armor += armorReduced;
            unit->resistance += resistReduced;
            unit->SetIsSilent(false);
        }
    DynamicEffect::Expire();
}

void SilentEffect::PoolReset() {
    DynamicEffect::PoolReset();
    armorReduced = resistReduced = 0;
}

// ---- SlowEffect

void SlowEffect::SetSlowData(float slowAmount, float duration, BaseUnit* enemy) {
    liveTime = duration;
    ratio = slowAmount;
    target = enemy;
}

bool SlowEffect::CheckCanAddAffect(BaseUnit* unit) { return LiveTarget(unit); }

void SlowEffect::Init() {
    // ratio arrives as a percentage from SetSlowData and becomes a speed factor below. It is
    // cleared first so that a refused slow holds no factor, and SetSlowData must be called again
    // before each Init.
    float slowAmount = ratio;
    ratio = 0;
    offset = 0;
    DynamicEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    if (!unit) return;
    ratio = std::fabs(1.0f - slowAmount * 0.01f);
    // A slow of 30 on a moveSpeed of 2 gives a ratio of 0.7 and an offset of -0.6, so the unit
    // moves at 1.4. Since a fixed amount is stored, overlapping slows can end in any order and the
    // speed still adds up.
    offset = unit->moveSpeed * ratio - unit->moveSpeed;
    unit->moveSpeed += offset;
    // A slow of 100 gives a ratio of 0. The animator is then left alone here and in Expire, which
    // would otherwise divide by zero.
    if (ratio > 0)
        if (auto* a = unit->myAnim.Get()) {
            float v = a->GetFloat("move_speed");
            // A reading of 0 counts as normal speed 1, so the factor has something to scale.
            a->SetFloat("move_speed", (v == 0 ? 1.0f : v) * ratio);
        }
}

void SlowEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) {
            unit->moveSpeed -= offset;
            if (ratio > 0)
                if (auto* a = unit->myAnim.Get()) {
                    float v = a->GetFloat("move_speed");
                    a->SetFloat("move_speed", (v == 0 ? 1.0f : v) / ratio);
                }
        }
    offset = 0;
    DynamicEffect::Expire();
}

void SlowEffect::PoolReset() {
    DynamicEffect::PoolReset();
    ratio = 0;
    offset = 0;
}
