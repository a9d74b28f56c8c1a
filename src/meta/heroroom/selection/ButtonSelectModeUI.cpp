/*
 * Builds a mode button whose state lives in the active flags of its child objects, which
 * IsSelected and IsLocked read back. The calls depend on each other: Lock first deselects, and
 * selecting hides the lock mark, so the last call decides what shows. TournamentLock adds the
 * button's tappable state on top of Lock.
 */
#include "meta/heroroom/selection/ButtonSelectModeUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

namespace {
constexpr engine::Vec2 kSize{200, 60};
constexpr engine::Color kGold{1, 0.8f, 0.25f, 1};
} // namespace

ButtonSelectModeUI* ButtonSelectModeUI::Create(engine::Object* parent, const std::string& name, const std::string& label,
                                               engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, label, kSize, position);
    engine::Object* o = b->gameObject();
    auto* mode = o->AddComponent<ButtonSelectModeUI>();
    // The selected face under the label, and the outline as four bars along the edges.
    auto* select = ScreenWidgets::Image(o, "SelectGo", {kSize.x - 8, kSize.y - 8}, {0, 0}, {0.95f, 0.7f, 0.2f, 0.85f});
    select->SetRaycastTarget(false);
    select->gameObject()->SetAsFirstSibling();
    mode->selectGo = select->gameObject();
    engine::Object* outline = ScreenWidgets::Stretch(o, "OutlineGo");
    // The outline lies just outside the face: for 200 x 60, w is 208 and h is 68, so the top bar
    // is centred at 32 and covers 30 to 34, starting at the button's edge.
    const float w = kSize.x + 8, h = kSize.y + 8;
    struct Bar {
        const char* name;
        engine::Vec2 size, pos;
    } bars[] = {{"Top", {w, 4}, {0, h / 2 - 2}},
                {"Bottom", {w, 4}, {0, -h / 2 + 2}},
                {"Left", {4, h}, {-w / 2 + 2, 0}},
                {"Right", {4, h}, {w / 2 - 2, 0}}};
    for (const Bar& bar : bars) ScreenWidgets::Image(outline, bar.name, bar.size, bar.pos, kGold)->SetRaycastTarget(false);
    mode->outlineGo = outline;
    auto* lock = ScreenWidgets::Image(o, "LockGo", {34, 34}, {kSize.x / 2 - 22, 0}, {1, 1, 1, 1});
    lock->SetSprite(UiSkin::LockIcon());
    lock->SetPreserveAspect(true);
    lock->SetRaycastTarget(false);
    mode->lockGo = lock->gameObject();
    mode->lbText = ScreenWidgets::LabelOf(o);
    // Both calls work through the references set above, so they come last.
    mode->Select(false);
    mode->Lock(false);
    return mode;
}

void ButtonSelectModeUI::Select(bool on) {
    if (auto* s = selectGo.Get()) s->SetActive(on);
    if (auto* o = outlineGo.Get()) o->SetActive(on);
    // Deselecting does not bring the lock mark back; that takes a call to Lock.
    if (on)
        if (auto* l = lockGo.Get()) l->SetActive(false);
}

void ButtonSelectModeUI::Lock(bool locked) {
    Select(false);
    if (auto* l = lockGo.Get()) l->SetActive(locked);
    if (auto* t = lbText.Get()) t->SetColor(locked ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color{1, 1, 1, 1});
}

void ButtonSelectModeUI::TournamentLock(bool locked) {
    Lock(locked);
    // The button is looked up on first use and then kept. Lock alone leaves its tappable state as
    // it was, so a button disabled here is enabled again by TournamentLock(false).
    if (!btn) btn = gameObject()->GetComponent<engine::ui::Button>();
    if (auto* b = btn.Get()) b->SetInteractable(!locked);
}

bool ButtonSelectModeUI::IsLocked() const {
    auto* l = lockGo.Get();
    return l && l->activeSelf();
}

bool ButtonSelectModeUI::IsSelected() const {
    auto* s = selectGo.Get();
    return s && s->activeSelf();
}
