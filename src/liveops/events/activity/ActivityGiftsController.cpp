/*
 * Builds the activity gifts' tab and keeps its day buttons, condition list and gift panel in step.
 * SetData reads the quest set and the saved record, fills the buttons, picks a day and hands it to
 * Select, which fills the other two views. A click on a day goes straight to Select, while a claim
 * comes back from the gift panel through HandleOnReceive and runs SetData again.
 */
#include "liveops/events/activity/ActivityGiftsController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventTabContents.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/quests/quest/BaseQuest.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

ActivityGiftsController* ActivityGiftsController::Create(Object* parent, int index) {
    auto* c = EventTabContents::Frame<ActivityGiftsController>(parent, "ActivityGifts", index, "event/activity_gift_header");
    for (int d = 0; d < DAYS; ++d)
        c->ItemsUI.emplace_back(ActivityGiftsItemUI::Create(c->gameObject(), "Day" + std::to_string(d), {-385.0f + 110.0f * float(d), 185}));
    c->conditionUI = ActivityGiftsCheckConditionUI::Create(c->gameObject(), "Conditions", {0, 50}, 860, CONDITION_ROWS);
    c->giftUI = ActivityGiftsUI::Create(c->gameObject(), "GiftPanel", {0, -170}, GIFT_CELLS);
    return c;
}

std::string ActivityGiftsController::GetDescriptionInfo() { return LocalizeUtils::GetText("event/activity_gift_info"); }

// Without the quest set it returns at once and the tab stays as it was.
void ActivityGiftsController::SetData() {
    auto* set = EventQuestSets::Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT);
    if (!set) return;
    ActivityGifts& record = EventRecords::ActivityGiftsRecord();
    const bool vip = BaseUser::Instance().MoneyData().IsVip();
    engine::Ref<ActivityGiftsController> self(this);
    auto click = [self](int d) {
        if (auto* s = self.Get()) s->HandleOnClick(d);
    };
    for (int d = 0; d < int(ItemsUI.size()); ++d) {
        ActivityGiftsItemUI* b = ItemsUI[size_t(d)].Get();
        // A day without quests is passed over, so its button is not refreshed.
        if (!b || set->DayQuests(d).empty()) continue;
        // The VIP row has no opening day of its own: it opens with day index 6, the last ordinary
        // day, and its badge also needs the player to be VIP.
        if (d == VIP_INDEX)
            b->SetData(d, LocalizeUtils::GetText("quest/vip_only"), set->CheckReceived(d), set->CheckCanReceive(d) && vip,
                       record.CheckTimeOpenDay(6), click);
        else
            b->SetData(d, EventTabContents::DayTitle(d), set->CheckReceived(d), set->CheckCanReceive(d), record.CheckTimeOpenDay(d),
                       click);
    }
    // dayIndex is -1 until the first Select, so only the first fill picks the current day; later
    // ones keep the player's choice. The upper bound leaves out the VIP row: with 8 buttons, a
    // current index of 9 becomes 6.
    int selected = dayIndex;
    if (selected < 0) selected = std::clamp(record.GetDayIndexCurrent(), 0, int(ItemsUI.size()) - 2);
    if (auto* c = conditionUI.Get()) c->gameObject()->SetActive(true);
    if (auto* g = giftUI.Get()) g->gameObject()->SetActive(true);
    Select(selected);
}

void ActivityGiftsController::Select(int day) {
    dayIndex = day;
    auto* set = EventQuestSets::Get<ActivityGiftsEventQuest>(EventType::ACTIVITY_GIFT);
    if (auto* c = conditionUI.Get()) c->SetData(set ? Ptrs(set->DayQuests(day)) : std::vector<BaseQuest*>{});
    engine::Ref<ActivityGiftsController> self(this);
    if (auto* g = giftUI.Get())
        g->SetData(day, set && set->CheckCanReceive(day), set && set->CheckReceived(day), [self] {
            if (auto* s = self.Get()) s->HandleOnReceive();
        });
    for (int d = 0; d < int(ItemsUI.size()); ++d)
        if (ActivityGiftsItemUI* b = ItemsUI[size_t(d)].Get()) d == day ? b->Select() : b->Deselect();
}

// dayIndex is untouched by the claim, so the refresh stays on the claimed day and now shows it as
// received.
void ActivityGiftsController::HandleOnReceive() {
    SetData();
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::OnReloadNotifyEvent);
    StateServices::Hooks().autoSaveToCloud("[Event] Backup when claim activity gift event");
}
