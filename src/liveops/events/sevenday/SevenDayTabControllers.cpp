/*
 * Builds and refreshes the contents of two tabs, the sign-in calendar and the daily quests. Create
 * lays out the widgets once with empty texts, and OnTabbarChanged later fills them when its own
 * index is selected. The programme's state stays in the records returned by SevenDay::SignIn and
 * SevenDay::Quests; the controllers fetch them again on a refresh and keep only a pointer they do
 * not own. A successful sign-in claim or a paid quest redraws its tab from the record and then
 * tells the window through onChanged. Quest refreshes also post the badge event.
 */
#include "liveops/events/sevenday/SevenDayTabControllers.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemInfoUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "liveops/events/sevenday/SevenDayScene.h"
#include "meta/quests/quest/BaseQuest.h"
#include "state/framework/StateServices.h"

using engine::Object;
using EventWindowText::T;

namespace {

// The positions below assume seven days: cells 124 apart starting at -372 put the seventh at 372,
// centred on the content. Another value here would also need new offsets, a new bar width and a
// new _days list.
constexpr int kDays = EventConstants::SEVEN_DAY_EVENT_DAY_OPEN;
// The bar spans the day cells: day n's mark stands at the right edge of its cell.
constexpr float kBarWidth = 868;

// Takes a day number counted from 1, so callers holding a zero-based id or index add one first.
std::string DayTitle(int number) { return LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), number); }

// Does nothing when no dispatcher exists; otherwise the dispatcher itself is given as the sender.
void PostBadge() {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::ReloadBadgeEventSevenDayNewUser);
}

} // namespace

// ---- sign-in ----

SevenDaySignInController* SevenDaySignInController::Create(Object* content, int index) {
    auto* c = content->AddComponent<SevenDaySignInController>();
    c->index = index;
    auto* info = ScreenWidgets::Button(content, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    ScreenWidgets::OnClick(info, c, &SevenDaySignInController::OnClickBtnInfo);
    ScreenWidgets::Label(content, "Header", T("event/seven_day_sign_in_header"), {600, 40}, {-120, 250}, 22);
    auto* time = ScreenWidgets::Label(content, "TimeRemain", "", {420, 30}, {-200, 212}, 18);
    auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = time;
    c->timeRemainUI = remain;
    // Each cell is one 124-unit stretch of the 868-unit bar, so the cells line up with the marks
    // drawn further down.
    for (int d = 0; d < kDays; ++d)
        c->listSignInUI.emplace_back(CheckInItemUI::Create(content, "Day" + std::to_string(d), {-372.0f + 124.0f * float(d), 95}, true));
    // The bar fills by the days claimed; each day's label stands under its stretch of the bar.
    ScreenWidgets::Image(content, "ProcessBack", {kBarWidth, 18}, {0, -30}, {0.05f, 0.05f, 0.05f, 1})->SetRaycastTarget(false);
    // Starts empty; SetData sets the filled fraction from the number of days received.
    auto* fill = ScreenWidgets::Image(content, "ProcessValue", {kBarWidth, 18}, {0, -30}, {0.85f, 0.62f, 0.2f, 1});
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    c->processValueUI = fill;
    c->_days = {1, 2, 3, 4, 5, 6, 7};
    for (size_t k = 0; k < c->_days.size(); ++k) {
        // Day 1 gives -434 + 868 * 1 / 7 = -310, the right edge of the cell centred at -372; day 7
        // gives 434, the end of the bar.
        const float x = -kBarWidth / 2 + kBarWidth * float(c->_days[k]) / float(kDays);
        ScreenWidgets::Image(content, "Mark" + std::to_string(k), {4, 26}, {x, -30}, {0.9f, 0.85f, 0.7f, 1})->SetRaycastTarget(false);
        const float stretch = kBarWidth / float(kDays);
        // Moving back half a stretch centres the label under its own cell: day 1's mark at -310
        // puts the label at -372. The 8 units taken off the width keep neighbouring labels apart.
        c->_dayTexts.emplace_back(ScreenWidgets::Label(content, "DayText" + std::to_string(k), "", {stretch - 8, 24}, {x - stretch / 2, -58}, 16));
    }
    // The row of bonus cells is centred whatever its count: three rows stand at -150, 0 and 150.
    // With no rows the loop body never runs, so the unsigned bonus - 1 is never evaluated at zero.
    // The cells are made once here, and SetData later compares their count with the rows.
    const size_t bonus = SevenDay::BonusRows().size();
    for (size_t k = 0; k < bonus; ++k)
        c->listBonusSignInUI.emplace_back(
            CheckInItemUI::Create(content, "Bonus" + std::to_string(k), {(float(k) - float(bonus - 1) / 2) * 150.0f, -170}, true));
    return c;
}

// Ignores the selection of other tabs, so this tab reads its record only when it is the one being
// shown.
void SevenDaySignInController::OnTabbarChanged(int tab) {
    if (tab != index) return;
    SetData();
    ShowLoginProgess();
}

// Redraws both sets of cells, the countdown and the bar from the current record. It is safe to
// repeat, since it creates no widgets and only overwrites what the existing ones show.
void SevenDaySignInController::SetData() {
    eventData = &SevenDay::SignIn();
    SevenDaySignInEventData& r = *eventData;
    // The cells keep their callbacks, so these capture a Ref and test it on each click instead of
    // holding a bare this that could outlive the controller.
    engine::Ref<SevenDaySignInController> self(this);
    const auto rows = SevenDay::SignInRows();
    // Cells and rows are paired by position, so they are filled only when the counts agree; on a
    // mismatch the cells keep what they showed before.
    if (listSignInUI.size() == rows.size())
        for (size_t k = 0; k < rows.size(); ++k) {
            // The received and claimable checks go by the row's id, while the cell is given its
            // position k. The id counts from zero, so id 0 is titled as day 1.
            const int id = rows[k]->Id();
            if (auto* c = listSignInUI[k].Get())
                c->SetData(rows[k]->GetRawItemsData(), int(k), DayTitle(id + 1), r.CheckReceived(id), r.CanReceive(id),
                           [self](CheckInItemUI* cell) {
                               if (auto* s = self.Get()) s->HandleOnClick(cell);
                           });
        }
    const auto bonus = SevenDay::BonusRows();
    if (listBonusSignInUI.size() == bonus.size())
        for (size_t k = 0; k < bonus.size(); ++k) {
            const int id = bonus[k]->Id();
            if (auto* c = listBonusSignInUI[k].Get())
                c->SetData(bonus[k]->GetRawItemsData(), int(k), LocalizeUtils::GetFormattedText("event/seven_day_bonus_days", id + 1),
                           r.CheckReceivedBonus(id), r.CanReceiveBonus(id), [self](CheckInItemUI* cell) {
                               if (auto* s = self.Get()) s->HandleOnClickBonus(cell);
                           });
        }
    if (auto* t = timeRemainUI.Get()) t->SetTimeRemain(r.GetTimeReceiveRemain(), T("event/next_reward_in"), "", TimeRemainFormatType::HHMMSS, "");
    // Three days received out of seven fill about 0.43 of the bar, which ends exactly at day 3's
    // mark. The clamp keeps a count above seven at a full bar.
    if (auto* p = processValueUI.Get()) p->SetFillAmount(std::clamp(float(r.GetNumberReceived()) / float(kDays), 0.0f, 1.0f));
}

void SevenDaySignInController::ShowLoginProgess() {
    for (size_t k = 0; k < _dayTexts.size() && k < _days.size(); ++k)
        if (auto* t = _dayTexts[k].Get()) t->SetText(DayTitle(_days[k]));
}

// A refused claim changes nothing on screen. After a successful one the cells are redrawn before
// onChanged runs, so the window reacts to an up-to-date tab.
void SevenDaySignInController::HandleOnClick(CheckInItemUI* cell) {
    if (cell && SevenDay::ClaimSignIn(cell->dayIndex)) {
        SetData();
        if (onChanged) onChanged();
    }
}

void SevenDaySignInController::HandleOnClickBonus(CheckInItemUI* cell) {
    if (cell && SevenDay::ClaimBonus(cell->dayIndex)) {
        SetData();
        if (onChanged) onChanged();
    }
}

void SevenDaySignInController::OnClickBtnInfo() { EventWindowText::ShowInfo("event/seven_day_sign_in_info"); }

// ---- quests ----

SevenDayQuestController* SevenDayQuestController::Create(Object* content, int index) {
    auto* c = content->AddComponent<SevenDayQuestController>();
    c->index = index;
    auto* info = ScreenWidgets::Button(content, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    ScreenWidgets::OnClick(info, c, &SevenDayQuestController::OnClickBtnInfo);
    auto* time = ScreenWidgets::Label(content, "TimeRemain", "", {420, 30}, {-200, 250}, 18);
    auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = time;
    c->timeRemainUI = remain;
    for (int d = 0; d < kDays; ++d)
        c->buttonsUI.emplace_back(
            LimitedTimeQuestItemInfoUI::Create(content, "DayBtn" + std::to_string(d), {-372.0f + 124.0f * float(d), 190}, {112, 52}));
    // ROWS quest rows are made once, at heights 80, -24 and -128, and reused for whichever day is
    // chosen.
    for (int k = 0; k < ROWS; ++k)
        c->questItemsUI.emplace_back(LimitedTimeQuestItemUI::Create(content, "Quest" + std::to_string(k), {0, 80.0f - 104.0f * float(k)}));
    return c;
}

// SetData fills only the day buttons, and HandleOnClickButton fills the quest rows, so both calls
// are needed. The day chosen earlier is kept when the player comes back to the tab; at first it is
// day index 0.
void SevenDayQuestController::OnTabbarChanged(int tab) {
    if (tab != index) return;
    SetData();
    HandleOnClickButton(daySelected);
}

void SevenDayQuestController::SetData() {
    eventData = &SevenDay::Quests();
    SevenDayQuestEventData& r = *eventData;
    const int day = r.GetDaySignInCurrent();
    engine::Ref<SevenDayQuestController> self(this);
    // Buttons count days from zero and open up to the current day: with day equal to 2, buttons 0,
    // 1 and 2 are open and the rest are not.
    for (int d = 0; d < int(buttonsUI.size()); ++d)
        if (LimitedTimeQuestItemInfoUI* b = buttonsUI[size_t(d)].Get())
            b->SetData(d, DayTitle(d + 1), r.CheckReceivedDay(d), r.GetNumberCanReceive(d) > 0, day >= d, [self](int i) {
                if (auto* s = self.Get()) s->HandleOnClickButton(i);
            });
    if (auto* t = timeRemainUI.Get()) t->SetTimeRemain(r.GetTimeRemainNextDay(), T("event/next_day_in"), "", TimeRemainFormatType::HHMMSS, "");
    // Recorded before the badge event and onChanged go out, so whatever they run already sees the
    // notice for this day.
    r.AddShowNotice(day);
    PostBadge();
    if (onChanged) onChanged();
}

// Selects a day and fills the quest rows for it. An index out of range is pulled to the nearest
// valid day, so 9 becomes 6.
void SevenDayQuestController::HandleOnClickButton(int dayIndex) {
    daySelected = std::clamp(dayIndex, 0, kDays - 1);
    eventData = &SevenDay::Quests();
    SevenDayQuestEventData& r = *eventData;
    const int day = r.GetDaySignInCurrent();
    QuestList quests;
    // Without a quest manager the list stays empty and the loop below hides all the rows.
    if (QuestManager::HasInstance()) quests = QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, daySelected);
    // The two sorts together give claimable quests first, then unfinished ones, then received
    // ones. Starting from received A, unfinished B and claimable C, the first sort gives B, C, A
    // and the second C, B, A. Both must be stable, or the second would lose the order made by the
    // first.
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) { return !a->IsReceived() && b->IsReceived(); });
    std::stable_sort(quests.begin(), quests.end(), [&r, day](const auto& a, const auto& b) {
        return r.CanReceive(a->id, day) && !r.CanReceive(b->id, day);
    });
    for (int d = 0; d < int(buttonsUI.size()); ++d)
        if (LimitedTimeQuestItemInfoUI* b = buttonsUI[size_t(d)].Get()) d == daySelected ? b->Select() : b->Deselect();
    engine::Ref<SevenDayQuestController> self(this);
    for (size_t k = 0; k < questItemsUI.size(); ++k) {
        LimitedTimeQuestItemUI* row = questItemsUI[k].Get();
        if (!row) continue;
        // Spare rows are hidden: a day with two quests leaves the third row inactive. Quests past
        // the last row are not drawn, so the sorting above also decides which ones appear.
        row->gameObject()->SetActive(k < quests.size());
        if (k >= quests.size()) continue;
        BaseQuest& q = *quests[k];
        // Must come before q.description is handed to the row below.
        q.RefreshLocalize();
        row->SetData(&r.GetOrCreateQuest(q.id), r.CanReceive(q.id, day), q.RawGifts(), 0, q.Count(), q.description, q.id,
                     [self](int id, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->HandleOnReceive(id, gifts);
                     },
                     "seven_day_quest", std::to_string(daySelected) + "_");
    }
}

// The quest is looked up among those of the selected day, the day whose rows are on screen, and
// reloaded before the redraw reads its state.
void SevenDayQuestController::HandleOnReceive(int questId, const LocalData::GiftList&) {
    // The row has marked the quest received, granted and committed its gifts and shown them.
    if (QuestManager::HasInstance())
        for (const auto& q : QuestManager::Instance().GetEventQuests(EventType::SEVEN_DAY_QUEST, daySelected))
            if (q && q->id == questId) q->ReloadData();
    // The buttons come first, then the rows, which are sorted again so that the paid quest drops
    // behind those not yet received.
    SetData();
    HandleOnClickButton(daySelected);
    PostBadge();
    // The cloud save is an optional hook; when none is set, the claim ends here without it.
    if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[Event] Seven day event quest: " + std::to_string(questId));
}

void SevenDayQuestController::OnClickBtnInfo() { EventWindowText::ShowInfo("event/seven_day_quest_info"); }
