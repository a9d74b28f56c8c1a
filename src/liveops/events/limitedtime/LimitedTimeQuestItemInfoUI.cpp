/*
 * Builds a day button out of layers and sets which of them show for a day's state. The base class
 * provides the button's content, its fill and its click, while this class adds the two overlays.
 */
#include "liveops/events/limitedtime/LimitedTimeQuestItemInfoUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

LimitedTimeQuestItemInfoUI* LimitedTimeQuestItemInfoUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                               engine::Vec2 size) {
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {0.3f, 0.26f, 0.2f, 1});
    // The button's own label is turned off, as the base class's Build lays out the content.
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    Object* o = b->gameObject();
    auto* ui = o->AddComponent<LimitedTimeQuestItemInfoUI>();
    // The locked background lies under the title, the shield over it.
    auto* lockBg = ScreenWidgets::Image(o, "LockBg", {size.x, size.y}, {0, 0}, {0.12f, 0.11f, 0.1f, 1});
    // Neither overlay takes raycasts, so a press on a covered day still reaches the button.
    lockBg->SetRaycastTarget(false);
    ui->lockBgGo = lockBg->gameObject();
    ui->Build(o, size);
    auto* shield = ScreenWidgets::Image(o, "Shield", {size.x, size.y}, {0, 0}, {0.05f, 0.05f, 0.08f, 0.35f});
    shield->SetRaycastTarget(false);
    ui->shieldGo = shield->gameObject();
    ScreenWidgets::OnClick(b, static_cast<ActivityGiftsItemUI*>(ui), &ActivityGiftsItemUI::OnClickBtn);
    return ui;
}

void LimitedTimeQuestItemInfoUI::SetData(int day, const std::string& title, bool isPrevious, bool canReceive, bool isOpen,
                                         std::function<void(int)> click) {
    ActivityGiftsItemUI::SetData(day, title, isPrevious, canReceive, isOpen, std::move(click));
    // An open current day shows neither overlay, an open past day only the shield, and a day not
    // yet open both.
    if (auto* s = shieldGo.Get()) s->SetActive(!(isOpen && !isPrevious));
    if (auto* l = lockBgGo.Get()) l->SetActive(!isOpen);
}
