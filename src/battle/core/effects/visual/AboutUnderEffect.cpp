/*
 * Binds the two sprite nodes of an effect drawn around a unit, then sizes and mirrors them. Awake
 * finds the nodes once; the later calls work through those handles and skip a node that is absent.
 * The status-effect variant shares the same lookup and scaling but has no mirroring of its own.
 */
#include "battle/core/effects/visual/AboutUnderEffect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace {
void FindNodes(engine::Object* o, engine::Ref<engine::Object>& about, engine::Ref<engine::Object>& under) {
    if (!o) return;
    // Only empty handles are filled, so nodes bound beforehand win over the name search.
    if (!about) about = o->FindDescendant("about");
    if (!under) under = o->FindDescendant("under");
}
void Scale(engine::Object* o, float s) {
    if (o) o->SetLocalScale({s, s});
}
} // namespace

void AboutUnderEffect::Awake() {
    BaseEffect::Awake();
    FindNodes(gameObject(), aboutGo, underGo);
    if (!aboveSprite && aboutGo) aboveSprite = aboutGo->GetComponent<engine::SpriteRenderer>();
    if (!underSprite && underGo) underSprite = underGo->GetComponent<engine::SpriteRenderer>();
}

void AboutUnderEffect::SetEffectSize(float aboutSize, float underSize) {
    Scale(aboutGo.Get(), aboutSize);
    Scale(underGo.Get(), underSize);
}

void AboutUnderEffect::SetDirection(bool isFlip) {
    BaseEffect::SetDirection(isFlip);
    if (auto* s = aboveSprite.Get()) s->SetFlipX(isFlip);
    if (auto* s = underSprite.Get()) s->SetFlipX(isFlip);
    if (auto* u = underGo.Get()) {
        engine::Vec3 p = u->localPosition();
        // The sign is set from the absolute value, not toggled, so repeated calls agree: 0.3
        // flipped gives -0.3, and flipped again stays -0.3.
        p.x = isFlip ? -std::fabs(p.x) : std::fabs(p.x);
        u->SetLocalPosition(p);
    }
}

void AboutUnderDynamicEffect::Awake() {
    DynamicEffect::Awake();
    FindNodes(gameObject(), aboutGo, underGo);
}

void AboutUnderDynamicEffect::SetEffectSize(float aboutSize, float underSize, bool tiny) {
    Scale(aboutGo.Get(), aboutSize);
    Scale(underGo.Get(), underSize);
    // Only recorded here; the scales above do not depend on it.
    isUnderTiny = tiny;
}
