/*
 * Builds the widgets of the event tabs in code, fills them from the saved event records and quest
 * sets, and passes claims on. Create makes a hidden panel with its controller and stores handles
 * to the child views in it. SetData then reads the quest set and record and gives the views their
 * data plus a click callback. A click comes back to the controller, which calls EventClaims and
 * runs SetData again, so the views are redrawn from the records and not patched in place. The two
 * day-based tabs also share dayIndex, which FollowDay must settle before anything reads it.
 */
#include "liveops/events/hub/EventTabContents.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/quests/QuestItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/activity/ActivityGiftsController.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/events/quest/EventClaims.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;
using EventTabContents::DayTitle;

namespace {

// Yellow marks a refund milestone label whose quest is complete or received, white one still to be
// reached.
const engine::Color kYellow{1, 0.85f, 0.2f, 1}, kWhite{1, 1, 1, 1};

std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }

// The pictures of the triple event's three quests: a won map, then runes worn, then great runes.
const char* const kTriplePictures[] = {"UI/Events/triple_win", "UI/Events/triple_runes", "UI/Events/triple_great_runes"};


} // namespace

namespace EventTabContents {

Object* FramePanel(Object* parent, const std::string& name, const std::string& headerKey) {
    Object* root = ScreenWidgets::Panel(parent, name, {900, 560}, {130, -20}, {0.12f, 0.1f, 0.08f, 1});
    ScreenWidgets::Label(root, "Header", T(headerKey), {760, 44}, {-40, 250}, 22);
    // Frame adds the controller and the child views after this, so a content is put together while
    // out of view.
    root->SetActive(false);
    return root;
}

void AddInfoButton(Object* root, IEventController* content) {
    // The listener keeps a Ref, not the raw pointer, and looks it up at each click: a click that
    // finds the content gone does nothing.
    engine::Ref<IEventController> self(content);
    auto* info = ScreenWidgets::Button(root, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickInfoBtn();
    });
}

// `d` counts from 0 and the text from 1, so d = 0 gives day 1 and d = 6 day 7. The VIP index is
// tested first because it is a row of its own and must not be printed as a day number.
std::string DayTitle(int d) {
    if (d == ActivityGiftsController::VIP_INDEX) return T("quest/vip_only");
    return LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), d + 1);
}

// Returns the content's root object, still hidden, or null for a type that has no content here, so
// the caller has to test the result. A new event type needs its own case.
Object* Create(Object* parent, EventType type, int index) {
    switch (type) {
    case EventType::TRIPLE_EVENT: {
        auto* c = Frame<TripleEventController>(parent, "TripleEvent", index, "event/triple_header");
        for (int k = 0; k < 3; ++k) {
            // Rows go downwards in steps of 160: y = 140, -20 and -180. The position k in Items is
            // also the quest's place in the list, the key of its saved progress and the type that
            // is claimed, so the order must not change.
            c->Items.emplace_back(TripleEventItemUI::Create(c->gameObject(), "Item" + std::to_string(k), {0, 140.0f - 160.0f * float(k)}));
            c->Sprites.push_back(kTriplePictures[k]);
        }
        return c->gameObject();
    }
    case EventType::CHALLENGE_SEVEN_DAY: {
        auto* c = Frame<ChallengeSevenDayController>(parent, "ChallengeSevenDay", index, "event/challenge_seven_header");
        c->items.emplace_back(ChallengeEventItemUI::Create(c->gameObject(), "Column0", {-220, -20}, "event/spend_gems_column"));
        c->items.emplace_back(ChallengeEventItemUI::Create(c->gameObject(), "Column1", {220, -20}, "event/spend_crystals_column"));
        // Same order as `items` above and as `targets` in SetData; the three are paired by index,
        // so swapping one alone would put the wrong picture or quests in a column.
        c->sprites = {"EventsIcons/gem", "EventsIcons/crystal"};
        return c->gameObject();
    }
    case EventType::ONLINE: {
        auto* c = Frame<OnlineEventController>(parent, "OnlineEvent", index, "event/online_header");
        // Seven items in a row centred on the panel, x from -378 to 378 in steps of 126. Item k
        // later shows the quest whose id is k.
        for (int k = 0; k < 7; ++k)
            c->_items.emplace_back(OnlineEventItemUI::Create(c->gameObject(), "Item" + std::to_string(k), {-378.0f + 126.0f * float(k), 80}));
        // The check-in quest across the bottom, with every gift it pays.
        c->_onlineCheckInCountUI = OnlineCheckInCountUI::Create(c->gameObject(), "CheckInCount", {0, -170});
        return c->gameObject();
    }
    case EventType::ACTIVITY_GIFT:
        return ActivityGiftsController::Create(parent, index)->gameObject();
    case EventType::LIMITED_TIME_QUEST: {
        auto* c = Frame<LimitedTimeQuestController>(parent, "LimitedTimeQuest", index, "quest/limited_time_quest_tips");
        // Tab d stands for day index d, 0 to 6, the same range that ClaimDayIndex clamps to.
        for (int d = 0; d < 7; ++d)
            c->_infoItemsUI.emplace_back(
                LimitedTimeQuestItemInfoUI::Create(c->gameObject(), "Day" + std::to_string(d), {-330.0f + 110.0f * float(d), 195}));
        c->timeEndInLb = ScreenWidgets::Label(c->gameObject(), "TimeEndIn", "", {300, 30}, {-150, 140}, 20);
        auto* time = ScreenWidgets::Label(c->gameObject(), "TimeRemain", "", {200, 30}, {100, 140}, 20);
        // The countdown component sits on the label's own object and writes through TimeLb, so the
        // label has to be linked before SetTimeRemain can show anything on it.
        c->timeRemainLb = time->gameObject()->AddComponent<TimeRemainUI>();
        c->timeRemainLb.Get()->TimeLb = time;
        // Four rows at y = 70, -30, -130 and -230; row k shows the quest at place k of the day's
        // list.
        for (int k = 0; k < 4; ++k)
            c->_itemsUI.emplace_back(LimitedTimeQuestItemUI::Create(c->gameObject(), "Quest" + std::to_string(k), {0, 70.0f - 100.0f * float(k)}));
        return c->gameObject();
    }
    case EventType::REFUND_EVENT: {
        auto* c = Frame<RefundEventController>(parent, "RefundEvent", index, "event/refund_header");
        engine::Ref<RefundEventController> self(c);
        c->timeEndInLb = ScreenWidgets::Label(c->gameObject(), "TimeEndIn", "", {300, 30}, {-250, 200}, 20);
        auto* time = ScreenWidgets::Label(c->gameObject(), "TimeRemain", "", {200, 30}, {-40, 200}, 20);
        c->timeRemainLb = time->gameObject()->AddComponent<TimeRemainUI>();
        c->timeRemainLb.Get()->TimeLb = time;
        auto* rules = ScreenWidgets::Button(c->gameObject(), "BtnRules", T("event/refund_rules_title"), {150, 40}, {300, 200},
                                            {0.25f, 0.4f, 0.7f, 1});
        ScreenWidgets::OnClick(rules, c, &RefundEventController::OnClickBtnInfo);
        // Three rows at y = 130, 32 and -66, which leaves the lower part of the panel to the
        // points line and the milestone row.
        for (int k = 0; k < 3; ++k)
            c->_itemsUI.emplace_back(LimitedTimeQuestItemUI::Create(c->gameObject(), "Quest" + std::to_string(k), {0, 130.0f - 98.0f * float(k)}));
        // The points ladder: the line of points per claim, and a label per milestone over the
        // milestone row's bar, at its share of the top milestone.
        c->countQuestDetailsLb = ScreenWidgets::Label(c->gameObject(), "Points", "", {380, 30}, {230, -150}, 20);
        // The x of 0 is a placeholder: SetData moves each label along the bar once the targets are
        // known. Two labels are made, so a third milestone would get none.
        for (int m = 0; m < 2; ++m)
            c->listProcessLb.emplace_back(ScreenWidgets::Label(c->gameObject(), "Point" + std::to_string(m), "0", {80, 30}, {0, -150}, 20));
        c->countQuestUI = LimitedTimeQuestItemUI::Create(c->gameObject(), "CountQuest", {0, -220});
        // The milestone's claim button carries the claim state look.
        if (auto* claim = c->countQuestUI.Get()->claimBtn.Get()) {
            // The state look shares one object with the row's claim button. SetData therefore
            // fills the row first and the state look after it, so that the state look has the last
            // word on the button.
            auto* stateUI = claim->gameObject()->AddComponent<StateReceiveButtonUI>();
            stateUI->nameLb = ScreenWidgets::LabelOf(claim->gameObject());
            c->stateReceiveButtonUI = stateUI;
        }
        return c->gameObject();
    }
    default:
        return nullptr;
    }
}

} // namespace EventTabContents

// ---- Triple ----

std::string TripleEventController::GetDescriptionInfo() { return T("event/triple_info"); }

// Fills view k with quest k and the saved progress under key k. Without a quest set the list is
// empty and the views are hidden; a quest with no saved progress yet is still shown, with null as
// its progress.
void TripleEventController::SetData() {
    auto* set = EventQuestSets::Get<TripleEventQuest>(EventType::TRIPLE_EVENT);
    std::vector<BaseQuest*> quests = set ? Ptrs(set->GetQuests(-1)) : std::vector<BaseQuest*>{};
    auto& progress = EventRecords::Triple().Quest();
    engine::Ref<TripleEventController> self(this);
    for (int k = 0; k < int(Items.size()); ++k) {
        TripleEventItemUI* view = Items[size_t(k)].Get();
        if (!view) continue;
        if (k >= int(quests.size())) {
            view->gameObject()->SetActive(false);
            continue;
        }
        auto entry = progress.find(k);
        // The progress pointer leads into the record's own entry, not to a copy. The slot k goes
        // along as the type, so the callback can tell which quest was clicked.
        view->SetData(quests[size_t(k)], entry == progress.end() ? nullptr : &entry->second,
                      k < int(Sprites.size()) ? Sprites[size_t(k)] : std::string(), k,
                      [self](int type, Data::QuestItem* p, BaseQuest* q) {
                          if (auto* s = self.Get()) s->HandleOnClick(type, p, q);
                      });
    }
}

// The slot number is enough for the claim, so the progress and quest the view sends back are not
// used. A refused claim leaves the views as they are.
void TripleEventController::HandleOnClick(int type, Data::QuestItem*, BaseQuest*) {
    // The claim finds the type's entry and quest again and pays only a complete, unclaimed one.
    if (EventClaims::ClaimTriple(type)) SetData();
}

// ---- Seven-day challenge ----

std::string ChallengeSevenDayController::GetDescriptionInfo() { return T("event/challenge_seven_info"); }

// Keeps the quests that match both the kind and the target and skips null entries. The result
// holds the same pointers as the input, so it owns nothing and lasts no longer than the quests do.
std::vector<BaseQuest*> ChallengeSevenDayController::GetQuest(const std::vector<BaseQuest*>& quests, QUEST_TYPE questType,
                                                              TARGET_TYPE targetType) {
    std::vector<BaseQuest*> out;
    for (BaseQuest* q : quests)
        if (q && q->questType == questType && q->targetType == targetType) out.push_back(q);
    return out;
}

LocalData::GiftList ChallengeSevenDayController::GetGiftFromBonusVip(const LocalData::GiftList& gifts, int id) {
    return EventClaims::GetGiftFromBonusVip(gifts, id);
}

void ChallengeSevenDayController::SetData() {
    auto* set = EventQuestSets::Get<ChallengeSevenDayEventQuest>(EventType::CHALLENGE_SEVEN_DAY);
    const std::vector<BaseQuest*> all = set ? Ptrs(set->GetQuests(-1)) : std::vector<BaseQuest*>{};
    engine::Ref<ChallengeSevenDayController> self(this);
    // One callback serves both columns; the quest it receives tells the claim which milestone was
    // pressed.
    auto click = [self](BaseQuest* q) {
        if (auto* s = self.Get()) s->HandleOnClick(q);
    };
    // Index 0 feeds the gem column and index 1 the crystal column. The loop stops at two even if
    // more columns are added, because there is no third target to read.
    const TARGET_TYPE targets[] = {TARGET_TYPE::GEM, TARGET_TYPE::CRYSTAL};
    for (size_t k = 0; k < items.size() && k < 2; ++k)
        if (ChallengeEventItemUI* col = items[k].Get())
            col->SetData(GetQuest(all, QUEST_TYPE::SPENT, targets[k]), k < sprites.size() ? sprites[k] : std::string(), click);
}

// After a successful claim both columns are filled again, not just the pressed row.
void ChallengeSevenDayController::HandleOnClick(BaseQuest* quest) {
    if (!quest) return;
    if (EventClaims::ClaimChallengeSeven(*quest)) SetData();
}

// ---- Online ----

std::string OnlineEventController::GetDescriptionInfo() { return T("event/online_info"); }

// Looks a quest up by id and not by its place in the list. The first match wins, and null means no
// quest has that id.
BaseQuest* OnlineEventController::GetQuest(const std::vector<BaseQuest*>& quests, int id) {
    for (BaseQuest* q : quests)
        if (q && q->id == id) return q;
    return nullptr;
}

void OnlineEventController::SetData() {
    auto* set = EventQuestSets::Get<UserOnlineEventQuest>(EventType::ONLINE);
    const std::vector<BaseQuest*> quests = set ? Ptrs(set->GetQuests(-1)) : std::vector<BaseQuest*>{};
    engine::Ref<OnlineEventController> self(this);
    // Item k takes the quest with id k, so the order of the list does not matter here. An item
    // whose quest is not found is skipped and keeps what it showed before.
    for (int k = 0; k < int(_items.size()); ++k)
        if (OnlineEventItemUI* item = _items[size_t(k)].Get())
            if (BaseQuest* q = GetQuest(quests, k))
                item->SetData(q, [self](BaseQuest* quest) {
                    if (auto* s = self.Get()) s->HandleOnClick(quest);
                });
    // Part of each fill, so a claim on either a day item or the check-in widget redraws both.
    ShowVipBonus();
}

// Fills the check-in widget with the first quest whose target is QUEST and stops there; later ones
// are not looked at. Without such a quest the widget is left as it was.
void OnlineEventController::ShowVipBonus() {
    auto* set = EventQuestSets::Get<UserOnlineEventQuest>(EventType::ONLINE);
    const std::vector<BaseQuest*> quests = set ? Ptrs(set->GetQuests(-1)) : std::vector<BaseQuest*>{};
    OnlineCheckInCountUI* widget = _onlineCheckInCountUI.Get();
    if (!widget) return;
    engine::Ref<OnlineEventController> self(this);
    for (BaseQuest* q : quests)
        if (q->targetType == TARGET_TYPE::QUEST) {
            widget->SetData(q, [self](BaseQuest* quest) {
                if (auto* s = self.Get()) s->HandleOnClick(quest);
            });
            return;
        }
}

// Shared by the seven items and the check-in widget, since ClaimOnline works from the quest alone.
void OnlineEventController::HandleOnClick(BaseQuest* quest) {
    if (quest && EventClaims::ClaimOnline(*quest)) SetData();
}

// ---- Days ----

void DayQuestsController::OnEnable() {
    // Once per showing: the tab fills again when the day to claim ends.
    Invoke::IInvoke& invoke = Invoke::InvokeProxy::Iinvoke();
    // Dropping an earlier request first keeps at most one reload waiting, however often the
    // content is enabled.
    invoke.CancelInvoke(this, &DayQuestsController::ReloadAtDayEnd);
    // The remaining time is itself the delay: 90 left means a reload after 90. At 0 or below
    // nothing is scheduled, otherwise the reload would fire at once for a day that is already
    // over.
    const int64_t r = TimeRemainOfDay();
    if (r > 0) invoke.Invoke(this, &DayQuestsController::ReloadAtDayEnd, float(r));
}

// A hidden content has nothing to redraw, and the next OnEnable measures the remaining time
// afresh.
void DayQuestsController::OnDisable() { Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &DayQuestsController::ReloadAtDayEnd); }

// activeInHierarchy also covers a parent that was switched off. SetData is the derived tab's own
// fill, and its FollowDay step is what moves the tab on to the new day.
void DayQuestsController::ReloadAtDayEnd() {
    if (gameObject()->activeInHierarchy()) SetData();
}

namespace {
// The rows of a day: row i the quest i with that day's saved item (hidden without one); without
// the set, every row hidden.
template <class Set, class Fill>
void FillDayRows(std::vector<engine::Ref<LimitedTimeQuestItemUI>>& rows, Set* set, QuestsItemData& items, Fill fill) {
    std::vector<BaseQuest*> quests = set ? Ptrs(set->GetQuests(-1)) : std::vector<BaseQuest*>{};
    for (int i = 0; i < int(rows.size()); ++i) {
        LimitedTimeQuestItemUI* row = rows[size_t(i)].Get();
        if (!row) continue;
        if (!set) {
            row->gameObject()->SetActive(false);
            continue;
        }
        if (i >= int(quests.size())) continue;
        BaseQuest* q = quests[size_t(i)];
        // The saved item is found by the quest's id, not by the row number, so the saved items may
        // be in another order than the quests.
        Data::QuestItem* item = items.FindQuest(q->id);
        row->gameObject()->SetActive(item != nullptr);
        // `fill` runs only with an existing item, so the callers' lambdas may use it without a
        // null test.
        if (item) fill(row, *q, item);
    }
}
} // namespace

// ---- Limited time ----

std::string LimitedTimeQuestController::GetDescriptionInfo() { return T("event/limited_time_info"); }

int64_t LimitedTimeQuestController::TimeRemainOfDay() const {
    const LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    // DayIndex is clamped to 0..6 before it is used: -1 asks for day 0 and 9 asks for day 6, so
    // the record is not asked about a day outside the week.
    return record.GetTimeRemain(ClaimDayIndex(record.DayIndex));
}

void LimitedTimeQuestController::SetData() {
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    // Has to come first: it may restart the record for a new day and it gives dayIndex a valid
    // value, and both are read below.
    FollowDay(record);
    auto* set = EventQuestSets::Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST);
    engine::Ref<LimitedTimeQuestController> self(this);
    // The two comparisons tell past days from reached ones. With DayIndex 2, days 0 and 1 pass
    // true for both, day 2 passes false then true, and days 3 to 6 pass false for both. Without a
    // quest set no day counts as claimable.
    for (int d = 0; d < int(_infoItemsUI.size()); ++d)
        if (LimitedTimeQuestItemInfoUI* tab = _infoItemsUI[size_t(d)].Get())
            tab->SetData(d, DayTitle(d), d < record.DayIndex, set && set->CheckCanReceive(d), d <= record.DayIndex, [self](int day) {
                if (auto* s = self.Get()) s->HandleOnClickInfo(day);
            });
    // Takes the same path as a click on the day, so rows, selected tab and countdown agree. The
    // day being looked at survives a refill unless FollowDay has just reset it.
    HandleOnClickInfo(dayIndex);
}

// Shows one day: stores it, fills its rows, marks its tab and restarts the countdown. The stored
// day is what the next SetData comes back to.
void LimitedTimeQuestController::HandleOnClickInfo(int day) {
    dayIndex = day;
    SetQuestData(day);
    for (int d = 0; d < int(_infoItemsUI.size()); ++d)
        if (LimitedTimeQuestItemInfoUI* tab = _infoItemsUI[size_t(d)].Get()) d == day ? tab->Select() : tab->Deselect();
    LimitedTimeQuestData& record = EventRecords::LimitedTimeQuest();
    if (auto* l = timeEndInLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("quest/day_end_in", day + 1));
    // A day that has ended can give a negative time; it is shown as zero.
    if (auto* t = timeRemainLb.Get()) t->SetTimeRemain(std::max<int64_t>(0, record.GetTimeRemain(day)), TimeRemainFormatType::HHMMSS);
}

void LimitedTimeQuestController::SetQuestData(int day) {
    auto* set = EventQuestSets::Get<LimitedTimeEventQuest>(EventType::LIMITED_TIME_QUEST);
    engine::Ref<LimitedTimeQuestController> self(this);
    // The outer lambda may capture by reference because FillDayRows calls it before returning. The
    // inner one is handed to the row for later clicks, so it captures `self` by value. This tab
    // passes a VIP bonus percentage, where the refund rows pass 0.
    FillDayRows(_itemsUI, set, EventRecords::LimitedTimeQuest().GetQuest(day), [&](LimitedTimeQuestItemUI* row, BaseQuest& q, Data::QuestItem* item) {
        row->SetData(item, item->CanReceive(), q.RawGifts(), ConfigStatics::LIMITED_TIME_QUEST_EVENT_BONUS_VIP_PERCVENT, q.Count(),
                     q.description, day,
                     [self](int d, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->HandleOnReceive(d, gifts);
                     },
                     "event_limited_time", "quest");
    });
}

// The gifts are not needed here. Setting dayIndex before SetData keeps the player on the day just
// claimed, though a day change found by FollowDay still wins.
void LimitedTimeQuestController::HandleOnReceive(int day, const LocalData::GiftList&) {
    EventClaims::AfterLimitedTimeClaim(day);
    dayIndex = day;
    SetData();
}

// ---- Refund ----

std::string RefundEventController::GetDescriptionInfo() { return T("event/refund_info"); }

int64_t RefundEventController::TimeRemainOfDay() const {
    const RefundEventQuestData& record = EventRecords::RefundEventQuest();
    return record.GetTimeRemain(ClaimDayIndex(record.DayIndex));
}

// Fills the tab from top to bottom: the milestone row and its bar, the state of the claim button,
// the labels along the bar, then the day's quests. FollowDay goes first for the same reason as in
// the limited-time tab.
void RefundEventController::SetData() {
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    FollowDay(record);
    auto* set = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT);
    QuestsItemData& milestones = record.CountQuest();
    // A milestone ready to claim goes before the next open one. If the first is claimable and the
    // second open, the row offers the first while its bar already measures the second.
    Data::QuestItem* shown = milestones.FindQuestCanReceive();
    if (!shown) shown = milestones.FindQuestOpen();
    std::vector<BaseQuest*> list = set ? Ptrs(set->GetCountQuest()) : std::vector<BaseQuest*>{};
    BaseQuest* milestone = shown && set ? set->FindCount(shown->Id) : nullptr;
    // A non-null milestone also means that `set` is non-null, which the lookup of the open
    // milestone inside relies on.
    if (LimitedTimeQuestItemUI* row = countQuestUI.Get(); row && shown && milestone) {
        engine::Ref<RefundEventController> self(this);
        row->SetData(shown, shown->CanReceive(), milestone->RawGifts(), 0, milestone->Count(), milestone->description, dayIndex,
                     [self](int d, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->HandleOnReceiveCount(d, gifts);
                     },
                     "event_refund", "");
        // The bar: the points of the next open milestone against the top milestone.
        Data::QuestItem* open = milestones.FindQuestOpen();
        BaseQuest* openMilestone = open ? set->FindCount(open->Id) : nullptr;
        // The last quest of the list is taken as the top milestone, so the list must end with the
        // largest target.
        const int topTarget = list.empty() ? 0 : list.back()->Count();
        row->SetProcess(openMilestone ? openMilestone->currentCount() : 0, topTarget);
    }
    if (StateReceiveButtonUI* state = stateReceiveButtonUI.Get()) {
        // Shown in every state: a received milestone reads "claimed" on it.
        const bool received = shown && shown->IsReceived();
        state->SetActive(true);
        // The button itself says that the milestone is claimed, so the row's own received mark is
        // switched off. This has to follow the row's SetData above.
        if (LimitedTimeQuestItemUI* row = countQuestUI.Get())
            if (auto* r = row->receivedGo.Get()) r->SetActive(false);
        state->SetName(T(received ? "event/claimed" : "button/btnclaim"));
        state->SetData(milestones.FindQuestCanReceive() != nullptr, received, "", "", received);
    }
    // Worked out again outside the row's block, because the labels are placed even when there is
    // no milestone to show. An empty list gives 0, and the share below then avoids dividing by it.
    const int top = list.empty() ? 0 : list.back()->Count();
    for (size_t i = 0; i < listProcessLb.size(); ++i) {
        engine::ui::Text* lb = listProcessLb[i].Get();
        if (!lb || i >= list.size()) continue;
        if (LimitedTimeQuestItemUI* row = countQuestUI.Get())
            if (engine::ui::Image* bar = row->processImg.Get()) {
                const engine::Vec2 at = engine::ui::RectTransform::Of(bar->gameObject())->anchoredPosition();
                const float width = engine::ui::RectTransform::Of(bar->gameObject())->sizeDelta().x;
                const float share = top > 0 ? float(list[i]->Count()) / float(top) : 0.0f;
                // The bar's left end plus the milestone's share of its width, moved 20 to the
                // left. With the bar at x = 0, width 400 and a target of 50 out of 100: 0 - 200 +
                // 200 - 20 = -20.
                engine::ui::RectTransform::Of(lb->gameObject())->SetAnchoredPosition({at.x - width / 2 + width * share - 20, -150});
            }
        lb->SetText(std::to_string(list[i]->Count()));
        lb->SetColor(list[i]->IsComplete() || list[i]->IsReceived() ? kYellow : kWhite);
    }
    if (auto* l = countQuestDetailsLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("quest/event_refund_description_point", ConfigStatics::EVENT_REFUND_POINT_INCEASE));
    // Ends with the day's rows and countdown for the settled dayIndex.
    HandleOnClickInfo(dayIndex);
}

// There are no day tabs to mark here, so showing a day means its rows and its countdown.
void RefundEventController::HandleOnClickInfo(int day) {
    dayIndex = day;
    SetQuestData(day);
    RefundEventQuestData& record = EventRecords::RefundEventQuest();
    if (auto* l = timeEndInLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("quest/day_end_in", day + 1));
    if (auto* t = timeRemainLb.Get()) t->SetTimeRemain(std::max<int64_t>(0, record.GetTimeRemain(day)), TimeRemainFormatType::HHMMSS);
}

void RefundEventController::SetQuestData(int day) {
    auto* set = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT);
    engine::Ref<RefundEventController> self(this);
    // The rows work as in the limited-time tab but on the refund record, with 0 as the bonus
    // percentage and their claims sent to HandleOnReceive.
    FillDayRows(_itemsUI, set, EventRecords::RefundEventQuest().GetQuest(day), [&](LimitedTimeQuestItemUI* row, BaseQuest& q, Data::QuestItem* item) {
        row->SetData(item, item->CanReceive(), q.RawGifts(), 0, q.Count(), q.description, day,
                     [self](int d, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->HandleOnReceive(d, gifts);
                     },
                     "event_refund", "quest");
    });
}

void RefundEventController::HandleOnReceive(int day, const LocalData::GiftList& gifts) {
    dayIndex = day;
    // Unlike the other two receive handlers, this one passes the gifts on. SetData must follow the
    // call, so that the milestone row and its labels are redrawn from the record as the claim left
    // it.
    EventClaims::AfterRefundDailyClaim(day, gifts);
    SetData();
}

// dayIndex stays untouched: the milestone row was filled with the day on show, so the tab remains
// there.
void RefundEventController::HandleOnReceiveCount(int day, const LocalData::GiftList&) {
    EventClaims::AfterRefundMilestoneClaim(day);
    SetData();
}

void RefundEventController::OnClickBtnInfo() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp(EventRefundRuleScene::SCENE_NAME, {}, {}, {}, false, 1);
}
