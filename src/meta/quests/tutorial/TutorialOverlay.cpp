#include "meta/quests/tutorial/TutorialOverlay.h"

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/tutorial/TutorialTargets.h"

namespace Tutorial {

engine::Vec2 HandOffset(TutorialComponent::DIRECTION d) {
    switch (d) {
    case TutorialComponent::DIRECTION::DOWN: return {0, 56};
    case TutorialComponent::DIRECTION::LEFT: return {56, 0};
    case TutorialComponent::DIRECTION::RIGHT: return {-56, 0};
    case TutorialComponent::DIRECTION::DOWN_LEFT: return {44, 44};
    case TutorialComponent::DIRECTION::DOWN_RIGHT: return {-44, 44};
    }
    return {0, 56};
}

std::string HandSprite(TutorialComponent::DIRECTION d) { return "UI/Tutorial/hand_" + std::to_string(int(d)); }

TutorialOverlay* TutorialOverlay::Create(engine::Object* target, const std::string& name, engine::Object* host) {
    if (!target) return nullptr;
    engine::Object* o = engine::Object::Create(name, host ? host : target);
    auto* rt = engine::ui::RectTransform::Of(o);
    if (host) rt->SetSizeDelta(engine::ui::RectTransform::Of(target)->size());
    else rt->Stretch();
    auto* overlay = o->AddComponent<TutorialOverlay>();
    if (host) overlay->follow = engine::Ref<engine::Object>(target);
    auto* btn = ScreenWidgets::Button(o, "Tap", "", engine::ui::RectTransform::Of(target)->size(), {0, 0}, {1, 1, 1, 0});
    overlay->tap = btn;
    overlay->hand = ScreenWidgets::Image(o, "Hand", {56, 56}, HandOffset(DIRECTION::DOWN), {1, 1, 1, 1});
    overlay->hand->SetSprite(HandSprite(DIRECTION::DOWN));
    overlay->hand->SetPreserveAspect(true);
    overlay->hand->SetRaycastTarget(false);
    engine::Object* box = ScreenWidgets::Panel(o, "TextBox", {380, 64}, {0, 124}, {0.08f, 0.09f, 0.14f, 0.9f});
    box->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    overlay->guideText = ScreenWidgets::Label(box, "Text", "", {370, 60}, {0, 0}, 22);
    engine::Ref<TutorialOverlay> self(overlay);
    btn->onClick().AddListener([self] {
        auto* s = self.Get();
        if (!s) return;
        auto tap = s->onTap;
        const bool after = s->tapAfterTurnOff;
        if (tap && !after) tap();
        if (auto* again = self.Get()) again->TurnOff();
        if (tap && after) tap();
    });
    o->SetActive(false);
    return overlay;
}

void TutorialOverlay::TurnOn(const std::string& message, DIRECTION direction, std::function<void()> cb) {
    gameObject()->SetActive(true);
    if (guideText) guideText->SetText(message);
    idle = int(direction);
    if (hand) {
        hand->SetSprite(HandSprite(direction));
        engine::ui::RectTransform::Of(hand->gameObject())->SetAnchoredPosition(HandOffset(direction));
    }
    callback = std::move(cb);
    LateUpdate();
}

void TutorialOverlay::LateUpdate() {
    if (!gameObject()->activeInHierarchy()) return;
    if (engine::Object* t = follow.Get())
        if (auto at = Targets::ScreenOfUI(t)) Targets::PlaceAtScreen(gameObject(), *at);
    KeepTextOnScreen();
}

void TutorialOverlay::KeepTextOnScreen() {
    engine::Object* box = guideText ? guideText->gameObject()->parent() : nullptr;
    if (!box) return;
    auto* canvas = box->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    auto* root = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
    auto* rt = engine::ui::RectTransform::Of(box);
    rt->SetAnchoredPosition({0, 124});
    engine::Vec2 c[4];
    rt->GetWorldCorners(c);
    const engine::Vec2 lo = root->ToScreen(c[0]), hi = root->ToScreen(c[2]);
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    const float margin = 8;
    engine::Vec2 shift{0, 0};
    if (std::min(lo.x, hi.x) < margin) shift.x = margin - std::min(lo.x, hi.x);
    else if (std::max(lo.x, hi.x) > w - margin) shift.x = w - margin - std::max(lo.x, hi.x);
    if (std::max(lo.y, hi.y) > h - margin) shift.y = h - margin - std::max(lo.y, hi.y);
    if (shift.x == 0 && shift.y == 0) return;
    // Pushed down past its target, it goes below the target instead.
    if (shift.y < 0) shift.y = -248;
    const float scale = root->scaleFactor() > 0 ? root->scaleFactor() : 1.0f;
    rt->SetAnchoredPosition(rt->anchoredPosition() + shift / scale);
}

void TutorialOverlay::TurnOff() {
    gameObject()->SetActive(false);
    // The callback is kept: a later TurnOff runs it again.
    if (callback) {
        auto cb = callback;
        cb();
    }
}

bool TutorialOverlay::IsOn() const { return gameObject()->activeSelf(); }

} // namespace Tutorial
