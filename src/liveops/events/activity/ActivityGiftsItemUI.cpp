/*
 * Builds one day button out of a background, a title and four overlays, and switches the overlays
 * by the day's state. Create must run first, since it makes the button and calls Build to fill the
 * handles that the other methods use. SetData stores the day and its callback, OnClickBtn passes
 * that day back to the owner, and the owner answers with Select or Deselect.
 */
#include "liveops/events/activity/ActivityGiftsItemUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

void ActivityGiftsItemUI::Build(Object* o, engine::Vec2 size) {
    bgImg = o->GetComponent<engine::ui::Image>();
    // The frame is 5 units larger than the button on each side (110 by 66 for the default 100 by
    // 56) and stays hidden until Select.
    auto* select = ScreenWidgets::Image(o, "Select", {size.x + 10, size.y + 10}, {0, 0}, {1, 0.85f, 0.2f, 0.45f});
    select->SetRaycastTarget(false);
    select->gameObject()->SetActive(false);
    selectGo = select->gameObject();
    dayLb = ScreenWidgets::Label(o, "Title", "", {size.x - 4, 30}, {0, 4}, 18);
    auto* received = ScreenWidgets::Image(o, "Received", {22, 22}, {size.x / 2 - 14, -size.y / 2 + 14}, {0.3f, 0.8f, 0.3f, 1});
    received->SetRaycastTarget(false);
    checkReceivedGo = received->gameObject();
    auto* badge = ScreenWidgets::Image(o, "Badge", {18, 18}, {size.x / 2 - 8, size.y / 2 - 8}, {0.95f, 0.2f, 0.2f, 1});
    badge->SetRaycastTarget(false);
    badgeCanReceiveGo = badge->gameObject();
    // The lock only dims the button: it is no raycast target and OnClickBtn does not ask whether
    // the day is open, so a locked day can still be chosen to look at its conditions and gifts.
    auto* lock = ScreenWidgets::Image(o, "Lock", {size.x, size.y}, {0, 0}, {0, 0, 0, 0.55f});
    lock->SetRaycastTarget(false);
    lockDayGo = lock->gameObject();
}

ActivityGiftsItemUI* ActivityGiftsItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {0.3f, 0.26f, 0.2f, 1});
    // The button's own label is switched off because Build adds dayLb for the title.
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    auto* ui = b->gameObject()->AddComponent<ActivityGiftsItemUI>();
    ui->Build(b->gameObject(), size);
    ScreenWidgets::OnClick(b, ui, &ActivityGiftsItemUI::OnClickBtn);
    return ui;
}

void ActivityGiftsItemUI::SetData(int day, const std::string& title, bool isReceived, bool canReceive, bool isOpen,
                                  std::function<void(int)> click) {
    dayIndex = day;
    onClick = std::move(click);
    if (auto* t = dayLb.Get()) t->SetText(title);
    if (auto* r = checkReceivedGo.Get()) r->SetActive(isReceived && isOpen);
    if (auto* b = badgeCanReceiveGo.Get()) b->SetActive(canReceive && isOpen);
    if (auto* l = lockDayGo.Get()) l->SetActive(!isOpen);
    if (auto* bg = bgImg.Get()) {
        // Only the alpha is replaced, so a button given another background colour keeps it through
        // refreshes.
        engine::Color c = bg->color();
        c.a = isOpen ? 1.0f : 0.5f;
        bg->SetColor(c);
    }
}

void ActivityGiftsItemUI::Select() {
    if (auto* s = selectGo.Get()) s->SetActive(true);
}

void ActivityGiftsItemUI::Deselect() {
    if (auto* s = selectGo.Get()) s->SetActive(false);
}

void ActivityGiftsItemUI::OnClickBtn() {
    if (onClick) onClick(dayIndex);
}
