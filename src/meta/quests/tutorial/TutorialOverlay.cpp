/*
 * Builds and runs a hint: a hand, a text box, a tail between them and an invisible tap area over a
 * control. Create makes it switched off; TurnOn fills in text, direction and callback and lays it
 * out at once. While it is active, LateUpdate moves it to its target, KeepTextOnScreen finds a
 * place for the text clear of other buttons, and PointTail then joins text and hand. A tap ends in
 * TurnOff, which hides the overlay and runs the callback.
 */
#include "meta/quests/tutorial/TutorialOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The hand stands opposite to where it points: for DOWN it is 56 units above the spot, for LEFT 56
// to the right. Diagonals use 44 on both axes, about 62 units away.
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
    // Under a host the overlay is not a child of the target, so it copies the target's size here
    // and takes its position from LateUpdate. Without a host it stretches over its parent, the
    // target, and needs no following.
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
    // The tail that joins the text to the hand where the text had to stand away from it.
    auto* tailImg = ScreenWidgets::Image(o, "Tail", {1, TAIL_WIDTH}, {0, 0}, {0.95f, 0.8f, 0.35f, 0.95f});
    tailImg->SetRaycastTarget(false);
    tailImg->gameObject()->SetActive(false);
    overlay->tail = tailImg->gameObject();
    engine::Object* box = ScreenWidgets::Panel(o, "TextBox", {380, 64}, {0, 124}, {0.08f, 0.09f, 0.14f, 0.9f});
    box->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    overlay->guideText = ScreenWidgets::Label(box, "Text", "", {370, 60}, {0, 0}, 22);
    engine::Ref<TutorialOverlay> self(overlay);
    btn->onClick().AddListener([self] {
        auto* s = self.Get();
        if (!s) return;
        // The handler and its flag are copied first, because the callback or the pressed control
        // may destroy this overlay. For the same reason the Ref is read again before TurnOff.
        auto tap = s->onTap;
        const bool after = s->tapAfterTurnOff;
        if (tap && !after) tap();
        if (auto* again = self.Get()) again->TurnOff();
        if (tap && after) tap();
    });
    o->SetActive(false);
    return overlay;
}

// The object is activated first, since LateUpdate does nothing on an inactive one. A callback left
// from an earlier turn-on is replaced without being run.
void TutorialOverlay::TurnOn(const std::string& message, DIRECTION direction, std::function<void()> cb) {
    gameObject()->SetActive(true);
    if (guideText) guideText->SetText(message);
    idle = int(direction);
    if (hand) {
        hand->SetSprite(HandSprite(direction));
        engine::ui::RectTransform::Of(hand->gameObject())->SetAnchoredPosition(HandOffset(direction));
    }
    callback = std::move(cb);
    // Laid out right away, so the hint does not spend its first frame at its old place.
    LateUpdate();
}

// If the target is gone or has no screen position, the overlay stays where it last stood, and its
// text is still kept on the screen.
void TutorialOverlay::LateUpdate() {
    if (!gameObject()->activeInHierarchy()) return;
    if (engine::Object* t = follow.Get())
        if (auto at = Targets::ScreenOfUI(t)) Targets::PlaceAtScreen(gameObject(), *at);
    KeepTextOnScreen();
}

namespace {
struct Box {
    float x0, y0, x1, y1; // screen pixels, y up
    // Strict comparisons: boxes that merely share an edge do not meet.
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(engine::ui::RectTransform* rt, engine::ui::Canvas* root) {
    engine::Vec2 c[4];
    rt->GetWorldCorners(c);
    const engine::Vec2 lo = root->ToScreen(c[0]), hi = root->ToScreen(c[2]);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}
} // namespace

void TutorialOverlay::KeepTextOnScreen() {
    engine::Object* box = guideText ? guideText->gameObject()->parent() : nullptr;
    if (!box) return;
    auto* canvas = box->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    auto* root = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
    auto* rt = engine::ui::RectTransform::Of(box);
    // Back to the home place before measuring, so the shifts found below start from the same point
    // every frame and do not add up.
    rt->SetAnchoredPosition({0, 124});
    const Box at = ScreenBox(rt, root);
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    const float margin = 8;
    // The screen's other controls, which the text must leave readable and pressable: every shown
    // button of the screen but the one pointed at (a screen-wide backdrop does not count).
    std::vector<Box> controls;
    engine::Object* target = follow.Get();
    for (auto* b : root->gameObject()->GetComponentsInChildren<engine::ui::Button>(false)) {
        engine::Object* o = b->gameObject();
        // The overlay's own tap area and the control it points at, with its children, are no
        // obstacles.
        if (o->IsChildOf(gameObject()) || (target && (o == target || o->IsChildOf(target)))) continue;
        Box r = ScreenBox(engine::ui::RectTransform::Of(o), root);
        // With what is drawn on and under it (a map button's laurels hang below it).
        for (auto* g : o->GetComponentsInChildren<engine::ui::Graphic>(false)) {
            const Box p = ScreenBox(engine::ui::RectTransform::Of(g->gameObject()), root);
            r = {std::min(r.x0, p.x0), std::min(r.y0, p.y0), std::max(r.x1, p.x1), std::max(r.y1, p.y1)};
        }
        // On a 1280 by 720 screen the limit is 230400 square pixels: a 200 by 80 button counts, a
        // full-screen backdrop does not. Empty boxes are dropped too.
        if ((r.x1 - r.x0) * (r.y1 - r.y0) > w * h / 4 || r.x1 <= r.x0 || r.y1 <= r.y0) continue;
        controls.push_back(r);
    }
    // The box kept inside the screen; pushed down past its target, it goes below the target.
    auto onScreen = [&](engine::Vec2 shift) {
        if (at.x0 + shift.x < margin) shift.x = margin - at.x0;
        else if (at.x1 + shift.x > w - margin) shift.x = w - margin - at.x1;
        if (at.y1 + shift.y > h - margin) {
            shift.y = h - margin - at.y1;
            // A rise that still fits partly is kept: with the box's top at 700 of 720, a rise of
            // 60 is cut to 12. With the top at 720 the cut gives -8, which would slide the box
            // towards its target, so it goes below instead.
            if (shift.y < 0) shift.y = -248;
        }
        return shift;
    };
    auto free = [&](engine::Vec2 shift) {
        const Box moved{at.x0 + shift.x, at.y0 + shift.y, at.x1 + shift.x, at.y1 + shift.y};
        for (const Box& c : controls)
            if (moved.Meets(c)) return false;
        return true;
    };
    // Above its target first, then sideways along that line, then higher, then below the target.
    engine::Vec2 chosen = onScreen({0, 0});
    if (!free(chosen)) {
        const float step = 40;
        bool found = false;
        for (float rise : {0.0f, 60.0f, 120.0f, -248.0f}) {
            // Tries 0, then 40 right, 40 left, 80 right and so on up to 480 pixels, at one height
            // before the next.
            for (int k = 0; k <= 12 && !found; ++k)
                for (int side : {1, -1}) {
                    const engine::Vec2 s = onScreen({side * step * float(k), rise});
                    if (free(s)) {
                        chosen = s;
                        found = true;
                        break;
                    }
                    // At k = 0 both sides give the same place.
                    if (k == 0) break;
                }
            if (found) break;
        }
        // None of those: the free place on the screen nearest to the one above the target.
        if (!found) {
            const engine::Vec2 first = onScreen({0, 0});
            float best = -1;
            const float grid = 16;
            // Scans the whole screen inside the margin in 16 pixel steps, starting with the box in
            // the lower left corner. Squared distances are enough to compare. If no place is free,
            // the text keeps its first choice above the target.
            for (float y = margin - at.y0; at.y1 + y <= h - margin; y += grid)
                for (float x = margin - at.x0; at.x1 + x <= w - margin; x += grid) {
                    const engine::Vec2 s{x, y};
                    if (!free(s)) continue;
                    const float d = (s.x - first.x) * (s.x - first.x) + (s.y - first.y) * (s.y - first.y);
                    if (best < 0 || d < best) {
                        best = d;
                        chosen = s;
                    }
                }
        }
    }
    const float scale = root->scaleFactor() > 0 ? root->scaleFactor() : 1.0f;
    // Shifts are in screen pixels and anchored positions in canvas units: at a scale factor of 2,
    // 80 pixels become 40 units.
    if (chosen.x != 0 || chosen.y != 0) rt->SetAnchoredPosition(rt->anchoredPosition() + chosen / scale);
    PointTail();
}

void TutorialOverlay::PointTail() {
    engine::Object* box = guideText ? guideText->gameObject()->parent() : nullptr;
    engine::Object* tailGo = tail.Get();
    if (!box || !hand || !tailGo) return;
    // In the overlay's units: from the hand's back to the nearest point of the text box.
    const engine::Vec2 h = engine::ui::RectTransform::Of(hand->gameObject())->anchoredPosition();
    auto* brt = engine::ui::RectTransform::Of(box);
    const engine::Vec2 c = brt->anchoredPosition(), half = brt->sizeDelta() / 2;
    // Clamping the hand's position to the box gives the box's nearest point. With the hand at (0,
    // 56) and the box at home, 92 to 156 high, that is (0, 92), 36 away and too near for a tail;
    // with the box 60 higher the distance is 96 and the tail shows.
    const engine::Vec2 nearest{std::clamp(h.x, c.x - half.x, c.x + half.x), std::clamp(h.y, c.y - half.y, c.y + half.y)};
    const engine::Vec2 d = nearest - h;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Beside the hand already: no tail.
    if (length < TAIL_SHOWN_FROM) {
        tailGo->SetActive(false);
        return;
    }
    tailGo->SetActive(true);
    auto* trt = engine::ui::RectTransform::Of(tailGo);
    trt->SetSizeDelta({length, TAIL_WIDTH});
    // Half way between hand and box, so a bar of the full length, turned to the line's angle,
    // reaches both.
    trt->SetAnchoredPosition(h + d / 2);
    tailGo->SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
}

void TutorialOverlay::TurnOff() {
    gameObject()->SetActive(false);
    // The callback is kept: a later TurnOff runs it again.
    if (callback) {
        // A copy is run because the callback may turn this same overlay on again, which would
        // replace the stored function while it is executing.
        auto cb = callback;
        cb();
    }
}

// Tells the overlay's own switch, so it stays true while only a parent is inactive.
bool TutorialOverlay::IsOn() const { return gameObject()->activeSelf(); }

} // namespace Tutorial
