/*
 * Shows short texts that rise and fade, drawn by pooled items on a canvas of the manager's own.
 * ShowGiftText takes an item out with Get, SetData places it and starts MoveUp, and a timed IPush
 * hands it back through Push. An item that is showing is not in the list, so no other text can
 * take it before it returns.
 */
#include "foundation/widgets/HudTextManager.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"

namespace {
engine::Ref<HudTextManager> g_manager;

// A screen point (origin bottom left) as the position on the full-screen canvas (origin centre).
engine::Vec2 ToCanvas(engine::Vec2 screen) {
    // On a 1280 x 720 screen the point (640, 360) becomes (0, 0), and (0, 0) becomes (-640, -360).
    return {screen.x - engine::Screen::width() * 0.5f, screen.y - engine::Screen::height() * 0.5f};
}
} // namespace

HudTextManager* HudTextManager::Instance() { return g_manager.Get(); }

void HudTextManager::Awake() {
    Log::Info("Init HudTextManager");
    g_manager = this;
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject(), "HudCanvas");
    // Over every screen and popup, under the click guard; the texts never take a tap.
    canvas->GetComponent<engine::ui::Canvas>()->SetSortingOrder(25000);
    canvas_ = canvas;
    // One item is made up front, so the first text finds it ready.
    Push(Instantiate());
}

void HudTextManager::OnDestroy() {
    // A later manager may already hold the pointer, and clearing it here would lose that one.
    if (g_manager.Get() == this) g_manager = nullptr;
}

HudTextItemUI* HudTextManager::Instantiate() {
    // Without a live canvas the label goes under the manager's own object.
    engine::Object* parent = canvas_.Get() ? canvas_.Get() : gameObject();
    engine::ui::Text* label = ScreenWidgets::Label(parent, "HudText", "", {600, 60}, {0, 0}, 30);
    engine::Object* o = label->gameObject();
    o->SetLocalScale({1, 1});
    label->SetRaycastTarget(false);
    auto* item = o->AddComponent<HudTextItemUI>();
    item->lbText = label;
    ++made_;
    return item;
}

HudTextItemUI* HudTextManager::Get() {
    // An empty pool grows by one item here, which is what makes front() valid below.
    if (list.empty()) Push(Instantiate());
    HudTextItemUI* item = list.front();
    list.erase(list.begin());
    return item;
}

void HudTextManager::Push(HudTextItemUI* item) {
    if (!item) return;
    // Idle items stay inactive; MoveUp activates them again when they are next used.
    item->gameObject()->SetActive(false);
    list.push_back(item);
}

// Gives the screen point of the world origin as the main camera sees it, or the middle of the
// screen when there is no main camera.
engine::Vec2 HudTextManager::OriginScreenPoint() const {
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->WorldToScreenPoint({0, 0, 0});
        return {p.x, p.y};
    }
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

void HudTextManager::ShowGiftText(const std::string& text, engine::Vec2 position, float endValue, float time) {
    if (text.empty()) return;
    HudTextItemUI* item = Get();
    // A position within 1e-5 of zero on both axes means "not given", so a text cannot be aimed at
    // the bottom left corner of the screen with (0, 0).
    if (std::fabs(position.x) < 1e-5f && std::fabs(position.y) < 1e-5f) position = OriginScreenPoint();
    item->SetData(text, position, endValue, time, 0);
}

void HudTextManager::ShowGiftText(const std::vector<std::string>& texts, engine::Vec2 position, float endValue, float time) {
    if (std::fabs(position.x) < 1e-5f && std::fabs(position.y) < 1e-5f) position = OriginScreenPoint();
    const int n = static_cast<int>(texts.size());
    // The texts start at one point and fan out. With three texts, HeightText 10 and endValue 150
    // they rise 180, 170 and 160 after delays of 0, 0.1 and 0.2 seconds, so the first ends on top.
    for (int i = 0; i < n; ++i)
        Get()->SetData(texts[static_cast<size_t>(i)], position, HeightText * static_cast<float>(n - i) + endValue, time,
                       TimeShowDelay * static_cast<float>(i));
}

void HudTextManager::ShowGiftText(const LocalizeItem& item) {
    const std::string name = LocalizeUtils::GetItemName(item, true);
    if (name.empty()) return;
    ShowGiftText(name, {0, 0}, 150, 1);
}

void HudTextManager::ShowGiftText(const std::vector<LocalizeItem>& items, bool) {
    if (items.empty()) return;
    std::vector<std::string> names;
    // Items without a name are dropped before the texts are counted, so they leave no gap in the
    // stack or in the delays.
    for (const auto& item : items)
        if (std::string name = LocalizeUtils::GetItemName(item, true); !name.empty()) names.push_back(std::move(name));
    ShowGiftText(names, {0, 0}, 150, 1);
}

// ---- one item ----

void HudTextItemUI::SetData(const std::string& text, engine::Vec2 position, float endValue, float time, float timeDelay) {
    if (engine::ui::Text* t = lbText.Get()) {
        engine::ui::RectTransform::Of(t->gameObject())->SetAnchoredPosition(ToCanvas(position));
        t->SetText(text);
        // The last fade left a reused label at alpha 0, so it has to be made opaque again; the
        // rest of its colour is kept.
        engine::Color c = t->color();
        c.a = 1;
        t->SetColor(c);
    }
    MoveUp(endValue, time, timeDelay);
}

engine::Routine HudTextItemUI::IDelayed(float delta, float time, float timeDelay) {
    co_await Invoke::WaitUtils::Wait(timeDelay);
    // The zero delay sends this second call down the direct path instead of into another wait.
    MoveUp(delta, time, 0);
}

void HudTextItemUI::MoveUp(float delta, float time, float timeDelay) {
    gameObject()->SetActive(true);
    engine::ui::Text* t = lbText.Get();
    if (timeDelay != 0) {
        // Only the text is switched off, so the waiting item is active but draws nothing. The
        // early return leaves the tweens and the return to the pool to the second call, so each
        // happens once.
        if (t) t->SetEnabled(false);
        StartRoutine(IDelayed(delta, time, timeDelay));
        return;
    }
    if (t) {
        t->SetEnabled(true);
        // The tweens hold a Ref, not the raw pointer: if the label is destroyed in mid-flight,
        // their callbacks find it empty and do nothing.
        engine::Ref<engine::ui::Text> ref(t);
        auto* rect = engine::ui::RectTransform::Of(t->gameObject());
        // The rise is relative to where SetData put the label; x is written back unchanged at each
        // step.
        const engine::Vec2 start = rect->anchoredPosition();
        engine::Tweens::To([ref] { return ref ? engine::ui::RectTransform::Of(ref->gameObject())->anchoredPosition().y : 0.0f; },
                           [ref, start](float y) {
                               if (ref) engine::ui::RectTransform::Of(ref->gameObject())->SetAnchoredPosition({start.x, y});
                           },
                           start.y + delta, time)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
        // The fade covers the second half and a little more: with time 1 it waits 0.5, lasts 0.6
        // and ends at 1.1, the same delay after which IPush is asked for below.
        engine::Tweens::ToAlpha([ref] { return ref ? ref->color() : engine::Color{}; },
                                [ref](engine::Color c) {
                                    if (ref) ref->SetColor(c);
                                },
                                0, time * 0.5f + 0.1f)
            .SetDelay(time * 0.5f)
            .SetEase(engine::Ease::OutSine)
            .SetUpdate(true);
    }
    if (Invoke::InvokeCallbackUtils* s = Invoke::InvokeCallbackUtils::Instance) s->Invoke(this, &HudTextItemUI::IPush, time + 0.1f);
}

void HudTextItemUI::IPush() {
    // The manager may be gone when the delayed call arrives, and then there is no pool to return
    // to.
    if (HudTextManager* m = HudTextManager::Instance()) m->Push(this);
}
