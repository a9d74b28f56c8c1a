#include "meta/quests/tutorial/TutorialOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"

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

TutorialOverlay* TutorialOverlay::Create(engine::Object* target, const std::string& name) {
    if (!target) return nullptr;
    engine::Object* o = engine::Object::Create(name, target);
    auto* rt = engine::ui::RectTransform::Of(o);
    rt->Stretch();
    auto* overlay = o->AddComponent<TutorialOverlay>();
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
        if (s->onTap) s->onTap();
        if (auto* again = self.Get()) again->TurnOff();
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
