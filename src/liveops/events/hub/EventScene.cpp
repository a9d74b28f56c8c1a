/*
 * Runs the event hub window and the refund rules window. Awake builds a tab, a badge, a countdown
 * and a content object per table entry, all hidden behind a cover. The first OnShow then passes
 * through the synced clock, the schedule and the version check before SetData refreshes the tabs
 * and selects one. EventHubTabs reads each event's state, and the hub lifts or restores the cover
 * by whether any event is open. The callbacks may finish late, so they hold a handle to the scene
 * and not a plain pointer.
 */
#include "liveops/events/hub/EventScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/events/hub/EventTabContents.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "liveops/events/refund/EventRefundRuleRewardItemUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "server/http/services/DataService.h"
#include "state/records/EventData.h"

using engine::Object;

void EventScene::Register() {
    NxApplication::RegisterController<EventScene>(SCENE_NAME);
    NxApplication::RegisterController<EventRefundRuleScene>(EventRefundRuleScene::SCENE_NAME);
}

namespace {
struct TabDef {
    EventType type;
    const char* key;
};
// The position in this table is the index used everywhere: in Items, in the tab bar and in the
// content. A type added here also needs a case in EventHubTabs::StateOf, or its button is never
// updated and stays hidden as Awake left it.
const TabDef kTabs[] = {
    {EventType::TRIPLE_EVENT, "event/tab_triple"},
    {EventType::ACTIVITY_GIFT, "event/tab_activity_gift"},
    {EventType::LIMITED_TIME_QUEST, "event/tab_limited_time"},
    {EventType::REFUND_EVENT, "event/tab_refund"},
    {EventType::CHALLENGE_SEVEN_DAY, "event/tab_challenge_seven_day"},
    {EventType::ONLINE, "event/tab_online"},
};
} // namespace

void EventScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Frame(*this, LocalizeUtils::GetText("event/title"), 600);
    BuildTabs(panel);
    Object* lock = ScreenWidgets::Panel(panel, "Lock", {900, 560}, {130, -20}, {0.12f, 0.1f, 0.08f, 1});
    ScreenWidgets::Label(lock, "Text", LocalizeUtils::GetText("event/no_event"), {800, 80}, {0, 0}, 28);
    lockGo = lock;

    // Creation: the restore clears the pass of this run, every tab starts hidden and covered,
    // and the world map stops counting newly opened events.
    auto restore = EventManager::NoParamEvent::Handler::Bind(this, &EventScene::HandleOnRestoreData);
    // Removing first keeps a single subscription even if the handler was already added.
    EventManager::OnRestoreData.Remove(restore);
    EventManager::OnRestoreData.Add(restore);
    for (auto& b : Items)
        if (auto* i = b.Get()) i->SetActive(false);
    lock->SetActive(true);
    EventService::Instance().SetNotifyOpenEventScene(false);
}

void EventScene::BuildTabs(Object* panel) {
    Object* bar = ScreenWidgets::Stretch(panel, "Tabs");
    auto* widget = bar->AddComponent<ShopTabbarWidget>();
    widget->colorActive = {0.95f, 0.7f, 0.2f, 1};
    widget->colorInactive = {0.35f, 0.3f, 0.25f, 1};
    // With -1 no tab is named at the start; SetData chooses one once it is known which events are
    // open.
    widget->initialIndex = -1;
    tabbar = widget;
    Object* contents = ScreenWidgets::Stretch(panel, "Contents");
    for (int i = 0; i < int(std::size(kTabs)); ++i) {
        // Tabs run downwards from 215 in steps of 88, so the third sits at 39; with a height of 80
        // this leaves a gap of 8 between them.
        const float y = 215.0f - 88.0f * float(i);
        // The holder shows or hides the tab; the button inside it is the tab bar's tab (which the
        // bar shows whenever it paints the tabs).
        Object* holder = ScreenWidgets::Panel(bar, "Tab" + std::to_string(i), {230, 80}, {-480, y}, {0, 0, 0, 0});
        auto* b = ScreenWidgets::Button(holder, "Button", "", {230, 80}, {0, 0});
        ScreenWidgets::Label(b->gameObject(), "Name", LocalizeUtils::GetText(kTabs[i].key), {220, 34}, {0, 14}, 22);
        auto* time = ScreenWidgets::Label(b->gameObject(), "Time", "", {220, 26}, {0, -20}, 16);
        auto* tab = widget->AddTab(b, i);
        auto* ui = holder->AddComponent<EventTabbarButtonUI>();
        ui->eventType = kTabs[i].type;
        ui->tabGo = holder;
        ui->badgeGo = ScreenWidgets::Image(holder, "Badge", {22, 22}, {100, 28}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
        // The badge lies over the button, so it must let taps through to it.
        if (auto* g = ui->badgeGo.Get()->GetComponent<engine::ui::Image>()) g->SetRaycastTarget(false);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        ui->timeRemainUI = remain;
        // Added even when the tab gets no content, which keeps positions in Items equal to the tab
        // bar's indices.
        Items.emplace_back(ui);
        Object* content = EventTabContents::Create(contents, kTabs[i].type, i);
        // Create may return null; the tab then exists without a container or a click listener.
        if (content) {
            tab->contentContainer = content;
            widget->OnTabClickedListeners.emplace_back(content);
        }
    }
}

// Window events are answered only while the scene is enabled, and OnDisable must pass the same two
// handlers to undo this.
void EventScene::OnEnable() { AnswerWindowEvents(this, true, &EventScene::HandleReload, &EventScene::HandleSelectTab); }

void EventScene::OnDisable() { AnswerWindowEvents(this, false, &EventScene::HandleReload, &EventScene::HandleSelectTab); }

void EventScene::OnDestroy() {
    // Unlike the window events, this subscription lasts from Awake to here, so a restore that
    // happens while the hub is hidden still clears isOpen and the next showing repeats the checks.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &EventScene::HandleOnRestoreData));
}

void EventScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

void EventScene::HandleReload(engine::Component*, const std::any&) { UpdateTabbarBtn(); }

void EventScene::HandleSelectTab(engine::Component*, const std::any& payload) {
    // Senders may name the event by enum value or by plain number; a payload of any other type is
    // ignored.
    if (const auto* t = std::any_cast<EventType>(&payload)) SelectTab(*t);
    else if (const auto* i = std::any_cast<int>(&payload)) SelectTab(static_cast<EventType>(*i));
}

void EventScene::OnShow() {
    // The checks have already passed in this run, so only the tabs need refreshing.
    if (isOpen) {
        SetData();
        return;
    }
    // The clock, the schedule and the version check can all answer after the window is gone; each
    // callback therefore asks the handle again and gives up when it is empty.
    engine::Ref<EventScene> self(this);
    TimeManager::Instance().ExecuteIfSyncedTime([self] {
        auto afterSchedule = [self](bool ok) {
            EventScene* s = self.Get();
            if (!s) return;
            if (!ok) {
                // Leaving isOpen false makes the next showing try the schedule again.
                s->isOpen = false;
                s->HideAll();
                return;
            }
            DataService::Instance().CheckVerifyVersion([self](bool verified) {
                EventScene* s2 = self.Get();
                if (!s2) return;
                // isOpen is still false on this path, so a failed check covers the hub now and is
                // repeated at the next showing.
                if (!verified) {
                    s2->HideAll();
                    return;
                }
                s2->isOpen = true;
                s2->SetData();
            });
        };
        // A schedule that is already loaded goes straight to the version check without another
        // fetch.
        if (EventService::Instance().IsUpdateEvent) afterSchedule(true);
        else EventService::Instance().GetAllEvent(afterSchedule, true);
    });
}

void EventScene::OnHide() { EventRecords::Root().AddStackSaveData(); }

void EventScene::SetData() {
    // Must come first: the IsActive tests below read the open states that this call sets.
    UpdateTabbarBtn();
    ShopTabbarWidget* bar = tabbar.Get();
    if (!bar) return;
    // While the tab picked earlier is still open, the bar's own activeIndex is selected again, so
    // a tab the player chose since then is kept.
    if (tabIndex >= 0 && tabIndex < int(Items.size()) && Items[size_t(tabIndex)].Get() &&
        Items[size_t(tabIndex)].Get()->IsActive()) {
        bar->SetSelected(bar->activeIndex);
        return;
    }
    tabIndex = -1;
    // Falls back to the first open event in table order: with tabs 0 and 1 closed and 2 open,
    // tabIndex becomes 2. With none open it stays -1, nothing is selected and the cover remains.
    for (int i = 0; i < int(Items.size()); ++i)
        if (Items[size_t(i)].Get() && Items[size_t(i)].Get()->IsActive()) {
            tabIndex = i;
            break;
        }
    if (tabIndex >= 0) bar->SetSelected(tabIndex);
}

namespace EventHubTabs {

// An empty result means there is nothing to say about this type, which differs from a closed
// event: that one returns a state with open false and so hides its tab.
std::optional<TabState> StateOf(EventType type) {
    auto setCount = [](EventType t) {
        IEventQuest* s = QuestManager::Instance().GetQuest(t);
        // An event without a registered quest set counts as having nothing to claim.
        return s ? s->GetCountCanReceive() : 0;
    };
    int badge = 0;
    switch (type) {
    case EventType::TRIPLE_EVENT:
    case EventType::CHALLENGE_SEVEN_DAY:
    case EventType::ONLINE:
    case EventType::ACTIVITY_GIFT:
        badge = setCount(type);
        break;
    // This event and the refund event take their count from the record itself, not from a quest
    // set.
    case EventType::LIMITED_TIME_QUEST:
        badge = EventRecords::LimitedTimeQuest().GetNumberCanReceive();
        break;
    case EventType::REFUND_EVENT:
        badge = EventRecords::RefundEventQuest().GetNumberCanReceive();
        break;
    default:
        // The enum has no names for the sales, so they are matched by number.
        switch (static_cast<int>(type)) {
        // The sales (Black Friday 31 and 32, the flash sale 47 and 48): both tabs of a sale read
        // its one record and never carry a badge.
        case 31:
        case 32:
        case 47:
        case 48:
            break;
        default:
            return std::nullopt;
        }
    }
    BaseEventItemData* record = EventRecords::Get(type);
    if (!record) return std::nullopt;
    return TabState{record->IsOpenEvent(), badge > 0, record->TimeRemain()};
}

// False covers both a closed event and a type without a state; only in the first case is the
// button changed.
bool Update(EventTabbarButtonUI& button) {
    const std::optional<TabState> state = StateOf(button.eventType);
    if (!state) return false;
    // The empty default text makes an endless event, one with a negative time left, show
    // "quest/time_limited".
    button.SetData(state->badge, state->open, state->timeRemain, true, "", "");
    return state->open;
}

} // namespace EventHubTabs

void EventScene::UpdateTabbarBtn() {
    bool anyOpen = false;
    // Update stands to the left of the || so that it runs for every button. The other way round,
    // the first open event would short-circuit the rest and leave their tabs out of date.
    for (auto& ref : Items)
        if (EventTabbarButtonUI* b = ref.Get()) anyOpen = EventHubTabs::Update(*b) || anyOpen;
    if (!anyOpen) HideAll();
    else if (auto* l = lockGo.Get()) l->SetActive(false);
}

void EventScene::HideAll() {
    Log::Info("[Event] Hide all event");
    for (auto& b : Items)
        if (auto* i = b.Get()) i->SetActive(false);
    if (auto* l = lockGo.Get()) l->SetActive(true);
    // The contents are switched off as well, otherwise the last chosen one would stay active
    // beneath the cover.
    if (ShopTabbarWidget* bar = tabbar.Get())
        for (auto* tab : bar->tabs)
            if (tab && tab->contentContainer.Get()) tab->contentContainer.Get()->SetActive(false);
}

void EventScene::SelectTab(EventType type) {
    for (int i = 0; i < int(Items.size()); ++i) {
        EventTabbarButtonUI* b = Items[size_t(i)].Get();
        // A closed event or one without a tab matches nothing, and the current selection stays.
        if (b && b->IsActive() && b->eventType == type) {
            if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(i);
            return;
        }
    }
}

// ---- Refund rules ----

void EventRefundRuleScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {900, 600}, {0, 0}, {0.22f, 0.17f, 0.12f, 0.98f});
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("event/refund_rules_title"), {600, 50}, {0, 260}, 30);
    runeLb_ = ScreenWidgets::Label(panel, "Rules", "", {820, 120}, {0, 170}, 20);
    // The window has four fixed rows, at heights 60, -40, -140 and -240; OnSet fills them and
    // hides those it does not need.
    for (int i = 0; i < 4; ++i)
        itemsUI.emplace_back(EventRefundRuleRewardItemUI::Create(panel, "Reward" + std::to_string(i), {0, 60.0f - 100.0f * float(i)}, 820));
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {410, 260}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

void EventRefundRuleScene::OnSet(const std::any& data) {
    NxController::OnSet(data);
    // The rates fill the text's placeholders by position, so their order here has to agree with
    // the localized text.
    if (auto* l = runeLb_.Get())
        l->SetText(LocalizeUtils::GetFormattedText("quest/event_refund_rules", ConfigStatics::EVENT_REFUND_DAILY_PERCENT,
                                                   ConfigStatics::EVENT_REFUND_NUMBER_USAGE,
                                                   ConfigStatics::EVENT_REFUND_USAGE_PERCENT,
                                                   ConfigStatics::EVENT_REFUND_POINT_INCEASE));
    std::vector<BaseQuest*> milestones;
    // Without a refund quest set the list stays empty and every row is hidden.
    if (auto* set = EventQuestSets::Get<RefundEventQuest>(EventType::REFUND_EVENT))
        milestones = Ptrs(set->GetCountQuest());
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        EventRefundRuleRewardItemUI* item = itemsUI[i].Get();
        if (!item) continue;
        // With 3 milestones rows 0 to 2 are shown and row 3 is hidden; a fifth milestone would
        // have no row.
        item->gameObject()->SetActive(i < milestones.size());
        if (i < milestones.size())
            item->SetData(LocalizeUtils::GetFormattedText("quest/event_refund_earn", milestones[i]->Count()), milestones[i]->RawGifts());
    }
}
