/*
 * Builds and drives a small tab button whose selected look and badge are child objects switched on
 * and off. Create assembles the layers in drawing order, and the selected layer's active flag
 * doubles as the stored state.
 */
#include "liveops/events/hub/EventSubTabbarButtonUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

EventSubTabbarButtonUI* EventSubTabbarButtonUI::Create(Object* parent, const std::string& name, const std::string& label,
                                                       engine::Vec2 size, engine::Vec2 position, std::function<void()> onClick) {
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {0.3f, 0.26f, 0.2f, 1});
    Object* o = b->gameObject();
    // The selected look lies under the name: a lit face with a bar along its foot.
    auto* selected = ScreenWidgets::Image(o, "Selected", size, {0, 0}, {0.95f, 0.7f, 0.2f, 1});
    // The layers over the button ignore taps so that the button beneath receives them.
    selected->SetRaycastTarget(false);
    // For a button 40 high the bar is centred at -15, just above the foot at -20.
    ScreenWidgets::Image(selected->gameObject(), "Bar", {size.x - 12, 5}, {0, -size.y / 2 + 5}, {1, 0.95f, 0.7f, 1})
        ->SetRaycastTarget(false);
    // The button's own label would be covered by the selected face, so a new one is added above
    // it.
    if (auto* l = ScreenWidgets::LabelOf(o)) l->gameObject()->SetActive(false);
    ScreenWidgets::Label(o, "Name", label, {size.x - 8, size.y - 8}, {0, 0}, 20);
    auto* badge = ScreenWidgets::Image(o, "Badge", {18, 18}, {size.x / 2 - 8, size.y / 2 - 8}, {0.95f, 0.2f, 0.2f, 1});
    badge->SetRaycastTarget(false);
    auto* ui = o->AddComponent<EventSubTabbarButtonUI>();
    ui->selectedGo = selected->gameObject();
    ui->badgeGo = badge->gameObject();
    // A new button starts unselected and without a badge until its owner calls SetData.
    ui->SetData(false, false);
    if (onClick) ScreenWidgets::OnClick(b, std::move(onClick));
    return ui;
}

void EventSubTabbarButtonUI::SetData(bool canReceive, bool isActive) {
    SetActive(isActive);
    UpdateBadge(canReceive);
}

bool EventSubTabbarButtonUI::IsActive() const {
    const Object* s = selectedGo.Get();
    return s && s->activeSelf();
}

void EventSubTabbarButtonUI::SetActive(bool v) {
    if (auto* s = selectedGo.Get()) s->SetActive(v);
}

void EventSubTabbarButtonUI::UpdateBadge(bool v) {
    if (auto* b = badgeGo.Get()) b->SetActive(v);
}
