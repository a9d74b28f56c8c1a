#include "battle/core/effects/control/IceEffects.h"

#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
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
    if (auto* r = unit->myRenderer.Get()) {
        previous_ = r->color();
        r->SetColor(ICE);
        tinted_ = true;
    }
    if (auto* a = unit->myAnim.Get(); a && a->enabled()) {
        a->SetEnabled(false);
        stopped_ = true;
    }
}

namespace {
// What a unit wears once no ice is left on it: its own colour, at the alpha it has now.
engine::Color UnitColour(const engine::SpriteRenderer& r) {
    engine::Color c = engine::Color::White();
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
