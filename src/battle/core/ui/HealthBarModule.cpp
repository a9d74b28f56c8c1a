/*
 * Shows a unit's health by scaling a bar object along x. SetReference finds the parts or draws a
 * simple bar from two line strips, and Ensure builds a whole bar for a unit that has none. After
 * that the owner reports health through SetMinionHp or SetBossHp.
 */
#include "battle/core/ui/HealthBarModule.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

void HealthBarModule::Show() {
    if (healthBarFrame) healthBarFrame->SetActive(true);
}

void HealthBarModule::Hide() {
    if (healthBarFrame) healthBarFrame->SetActive(false);
}

void HealthBarModule::SetFill(float share) {
    if (!healthBar) return;
    // Only x carries the health; y is read back so that the template's height survives.
    engine::Vec2 s = healthBar->localScale();
    hpScale = {share, s.y};
    healthBar->SetLocalScale(hpScale);
}

void HealthBarModule::SetMinionHp(float hp, float maxHp) {
    // Hidden at full health as well as at zero: 30 of 120 shows a quarter bar, 120 of 120 none.
    if (maxHp > 0 && hp > 0 && hp != maxHp) {
        Show();
        SetFill(hp / maxHp);
    } else {
        Hide();
    }
}

void HealthBarModule::SetBossHp(float hp, float maxHp) {
    // Does not call Show, so a bar hidden at zero needs Show before it is seen again.
    if (hp > 0 && maxHp > 0) {
        if (hpText) hpText->SetText(std::to_string(static_cast<long long>(std::trunc(hp))));
        SetFill(hp / maxHp);
    } else {
        Hide();
    }
}

namespace {
engine::LineRenderer* Strip(engine::Object* o, float from, float to, engine::Color color, int order) {
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Local space lets the strip follow the unit and shrink with its object's scale.
    line->SetUseWorldSpace(false);
    line->SetPositions({{from, 0, 0}, {to, 0, 0}});
    line->SetWidth(HealthBarModule::THICKNESS, HealthBarModule::THICKNESS);
    line->SetColors(color, color);
    line->SetSortingLayerName("Effect");
    line->SetSortingOrder(order);
    return line;
}
} // namespace

void HealthBarModule::SetReference() {
    if (!healthBarFrame) healthBarFrame = gameObject();
    if (!gameObject()) return;
    if (!healthBar)
        for (size_t i = 0; i < gameObject()->childCount(); ++i) {
            engine::Object* c = gameObject()->GetChild(i);
            if (c && c->name().find("HealthBar") != std::string::npos) {
                healthBar = c;
                break;
            }
        }
    bool drawn = gameObject()->GetComponent<engine::Renderer>() != nullptr ||
                 (healthBar && healthBar->GetComponentInChildren<engine::Renderer>(true) != nullptr);
    // A bar that has a renderer or a health text brings its own look, so nothing is drawn over it.
    if (drawn || hpText) return;
    const float half = WIDTH / 2;
    Strip(gameObject(), -half, half, {0.1f, 0.1f, 0.1f, 0.85f}, 1000);
    if (!healthBar) healthBar = engine::Object::Create("HealthBar", gameObject());
    // The fill's origin sits at the left end and its strip runs right from 0, so scaling shortens
    // it from the right. Centred, it would shrink from both ends.
    healthBar->SetLocalPosition({-half, 0, 0});
    Strip(healthBar, 0, WIDTH, {0.25f, 0.85f, 0.2f, 1.0f}, 1001);
}

HealthBarModule* HealthBarModule::Ensure(engine::Object* unit) {
    if (!unit) return nullptr;
    // The search includes inactive objects, because a hidden bar would otherwise be missed and a
    // second one made.
    if (auto* bar = unit->GetComponentInChildren<HealthBarModule>(true)) return bar;
    float top = 0.5f;
    if (auto* r = unit->GetComponent<engine::SpriteRenderer>()) {
        engine::Vec2 size = r->size();
        // Height of the sprite above its pivot: size 2 with pivot 0.25 gives 1.5, so the bar sits
        // at 1.6.
        if (size.y > 0) top = size.y * (1 - r->pivot().y);
    }
    engine::Object* o = engine::Object::Create("healthBar", unit);
    o->SetLocalPosition({0, top + 0.1f, 0});
    auto* bar = o->AddComponent<HealthBarModule>();
    // Must precede Hide, which does nothing until healthBarFrame is set.
    bar->SetReference();
    bar->Hide();
    return bar;
}
