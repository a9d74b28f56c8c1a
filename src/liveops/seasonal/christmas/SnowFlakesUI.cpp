/*
 * Draws the snowflake balance and keeps it current by listening to Christmas events while enabled.
 * The events only signal that something changed: the number is read from the record each time, so
 * no copy of it is held here.
 */
#include "liveops/seasonal/christmas/SnowFlakesUI.h"

#include "data/hub/PathImageUtils.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"

namespace {
// Registering and removing walk this same list, so an event added here is also released in
// OnDisable.
const EventID kEvents[] = {EventID::EVENT_CHRISTMAS_EXCHANGE, EventID::EVENT_CHRISTMAS_COUNT_RECEIVE,
                           EventID::EVENT_CHRISTMAS_RECEIVE};
}

SnowFlakesUI* SnowFlakesUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position) {
    engine::Object* box = ScreenWidgets::Panel(parent, name, {190, 52}, position, {0.1f, 0.16f, 0.26f, 1});
    engine::ui::Image* icon = ScreenWidgets::Image(box, "Icon", {44, 44}, {-66, 0}, {1, 1, 1, 1});
    if (auto sprite = PathImageUtils::GetEventIcon(ItemType::SnowFlakes, 0, 0)) icon->SetSprite(sprite->path);
    auto* ui = box->AddComponent<SnowFlakesUI>();
    ui->quantityLb = ScreenWidgets::Label(box, "Quantity", "", {136, 44}, {26, 0}, 22);
    // Show skips a missing label, so the text is filled in here, once the label has been assigned.
    ui->Show();
    return ui;
}

// The closing Show catches up on changes made while the component was disabled and not listening.
void SnowFlakesUI::OnEnable() {
    if (EventDispatcher* d = EventDispatcher::Instance)
        for (EventID id : kEvents) d->RegisterListener(id, this, &SnowFlakesUI::HandleUpdate);
    Show();
}

void SnowFlakesUI::OnDisable() {
    if (EventDispatcher* d = EventDispatcher::Instance)
        for (EventID id : kEvents) d->RemoveListener(id, this, &SnowFlakesUI::HandleUpdate);
}

void SnowFlakesUI::HandleUpdate(engine::Component*, const std::any&) { Show(); }

void SnowFlakesUI::Show() {
    // The count says what it counts ("Snowflakes: 10"), not a bare number beside the picture.
    if (auto* l = quantityLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("event/christmas_balance", Christmas::Record().snowflakes));
}
