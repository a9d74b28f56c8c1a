/*
 * Adds the icy look to a stun or a slow and takes it off again. Both effects let their base class
 * decide on acceptance, then tint the unit and remember what they changed, so Expire reverts only
 * that. They can overlap on one unit, so each asks on expiry whether the other is still there
 * before choosing the colour to leave.
 */
#include "battle/core/effects/control/IceEffects.h"

#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

void FrozenEffect::Init(BaseUnit* unit, float freezeTime) {
    target = unit;
    liveTime = freezeTime;
    Init();
}

void FrozenEffect::Init() {
    tinted_ = stopped_ = false;
    StunEffect::Init();
    if (!isAcceptable) return;
    BaseUnit* unit = target.Get();
    if (!unit) return;
    const bool tower = unit->IsTowerUnit();
    if (auto* r = unit->myRenderer.Get(); r && !tower) {
        previous_ = r->color();
        r->SetColor(ICE);
        tinted_ = true;
    }
    // An animator that was already off is left alone and not recorded, so the thaw will not switch
    // on something this freeze did not stop.
    if (auto* a = unit->myAnim.Get(); a && a->enabled()) {
        a->SetEnabled(false);
        stopped_ = true;
    }
    if (auto* own = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        // When spr[0] is empty it takes the effect's present picture before SetSprite replaces it;
        // otherwise a pooled effect used on a tower would lose its normal picture.
        if (spr[0].empty()) spr[0] = own->sprite();
        own->SetSprite(spr[tower ? 1 : 0]);
    }
    FadeEffect();
}

void FrozenEffect::FadeEffect() {
    fade_.Kill();
    auto* own = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!own) return;
    own->SetColor(engine::Color::White());
    if (liveTime <= 0) return;
    // A liveTime of 3 gives a fade of 0.3 seconds that starts after 2.7. The lambdas hold a Ref,
    // so a destroyed renderer is skipped.
    const float fadeTime = liveTime / 10;
    engine::Ref<engine::SpriteRenderer> r(own);
    fade_ = engine::Tweens::ToAlpha(
                [r] { return r ? r->color() : engine::Color::White(); },
                [r](engine::Color c) {
                    if (auto* x = r.Get()) x->SetColor(c);
                },
                0, fadeTime)
                .SetDelay(liveTime - fadeTime);
}

void FrozenEffect::OnDisable() {
    // Without this a fade from the last use could go on changing the picture after the pool hands
    // the effect out again.
    fade_.Kill();
    StunEffect::OnDisable();
}

namespace {
// What a unit wears once no ice is left on it: its own colour, at the alpha it has now.
engine::Color UnitColour(const engine::SpriteRenderer& r) {
    engine::Color c = engine::Color::White();
    // Only the tint is removed: a unit at alpha 0.4 turns white but stays at 0.4.
    c.a = r.color().a;
    return c;
}
} // namespace

void FrozenEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) {
            // The colour found at the freeze stays only while an ice slow still tints the unit.
            if (auto* r = unit->myRenderer.Get(); r && tinted_)
                r->SetColor(unit->HasEffect<IceSlowEffect>() ? previous_ : UnitColour(*r));
            if (auto* a = unit->myAnim.Get(); a && stopped_) a->SetEnabled(true);
        }
    tinted_ = stopped_ = false;
    // Comes last, because the checks above need the effect to be still attached to its target.
    StunEffect::Expire();
}

void IceSlowEffect::Init(BaseUnit* unit, float freezeTime) {
    target = unit;
    liveTime = freezeTime;
    Init();
}

void IceSlowEffect::Init() {
    tinted_ = false;
    DynamicEffect::Init();
    if (!isAcceptable) return;
    if (BaseUnit* unit = target.Get())
        if (auto* r = unit->myRenderer.Get()) {
            // If the unit is already frozen this stores ICE, so when the slow ends first the unit
            // keeps its frozen colour.
            previous_ = r->color();
            r->SetColor(FrozenEffect::ICE);
            tinted_ = true;
        }
}

void IceSlowEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get())
            if (auto* r = unit->myRenderer.Get(); r && tinted_)
                r->SetColor(unit->HasEffect<FrozenEffect>() ? previous_ : UnitColour(*r));
    tinted_ = false;
    DynamicEffect::Expire();
}
