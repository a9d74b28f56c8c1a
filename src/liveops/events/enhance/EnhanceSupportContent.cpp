/*
 * Builds the event tab's pages and fills them from the event's progress. The hub's Create lays out
 * buttons and pages in one shared order, and `tabIndex` names the pair in use. Show starts the
 * listening and goes through SetData to UpdateTabbarBtn, which works out the badges, shows one
 * page and calls its LoadData; a tab change and the badge event end in that method too. The pages
 * keep just the rows they last read: a claim goes to EnhanceSupport, whose badge event brings the
 * new state back through the hub. Delayed and click callbacks hold handles, so one that outlives
 * its page does nothing.
 */
#include "liveops/events/enhance/EnhanceSupportContent.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/QuestRows.h"
#include "liveops/events/enhance/EnhanceRuneContent.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/hub/EventSubTabbarButtonUI.h"
#include "liveops/events/limitedtime/LimitedTimesQuestItemUI.h"
#include "liveops/events/sevenday/CheckinRewardItem.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestScene.h"

using engine::Object;
namespace ui = engine::ui;

namespace {
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }

// Each sub-tab's content: a stretch over the hub under its sub-tab buttons.
Object* SubContent(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -35}, {900, 490});
    return o;
}
} // namespace

namespace EnhanceViews {
// `owner` carries the delayed call while the strip is held through a Ref, so a strip destroyed
// within the 0.3 s is skipped. A null `view` is accepted and changes nothing.
void SettleStrip(engine::Component& owner, ui::ScrollRect* view) {
    if (view) view->SetHorizontal(false);
    engine::Ref<ui::ScrollRect> ref(view);
    owner.Invoke([ref] {
        ui::ScrollRect* v = ref.Get();
        if (!v) return;
        v->SetVelocity({0, 0});
        v->SetHorizontalNormalizedPosition(0);
        v->SetHorizontal(true);
    }, 0.3f);
}
} // namespace EnhanceViews

// ---- hub ----

EnhanceSupportContent* EnhanceSupportContent::Create(Object* parent) {
    auto* hub = parent->AddComponent<EnhanceSupportContent>();
    Object* bar = Object::Create("Tabbar", parent);
    ui::RectTransform::Of(bar)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 245}, {760, 56});
    auto* tabbar = bar->AddComponent<ShopTabbarWidget>();
    // The bar tells `parent`, the object the hub sits on, which is how its change message reaches
    // the OnMessage handler below.
    tabbar->OnTabClickedListeners.emplace_back(parent);
    hub->tabbar = tabbar;
    // The order has to follow the TAB_ constants: a button's position here becomes its tab index
    // and its place in `tabSubs`.
    const char* keys[] = {"event/tab_enhance_sign_in", "event/tab_enhance_daily", "event/tab_enhance_advance", "event/tab_enhance_runes"};
    for (int i = 0; i < 4; ++i) {
        // Buttons 180 wide set 190 apart leave gaps of 10; the centres fall at -285, -95, 95 and
        // 285, even about the middle of the bar.
        EventSubTabbarButtonUI* b = EventSubTabbarButtonUI::Create(bar, "SubTab" + std::to_string(i), T(keys[i]), {180, 52},
                                                                   {-285.0f + 190.0f * float(i), 0});
        tabbar->AddTab(b->gameObject()->GetComponent<ui::Button>(), i);
        hub->tabSubs.emplace_back(b);
    }
    hub->OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [hub](const std::any& a) {
        // The pointer form of any_cast gives null for a payload that is not an int, so such a
        // message is ignored instead of throwing.
        if (const int* i = std::any_cast<int>(&a)) hub->OnTabbarChanged(*i);
    });
    auto* signIn = EnhanceSignInConent::Create(SubContent(parent, "SignInContent"), 7);
    signIn->index = TAB_LOGIN;
    auto* daily = EnhanceDailyQuestContent::Create(SubContent(parent, "DailyQuestContent"));
    daily->index = TAB_DAILY_QUEST;
    auto* advance = EnhanceAdvanceQuestContent::Create(SubContent(parent, "AdvanceQuestContent"));
    advance->index = TAB_EVENT_QUEST;
    auto* runes = EnhanceRuneContent::Create(SubContent(parent, "EnhanceRuneContent"));
    runes->index = TAB_ENHANCE_RUNES;
    // UpdateTabbarBtn finds a page by its position in `contentTabSubs`, so this list must run in
    // the same order as the buttons. The pages start hidden, and the first Show picks the one to
    // activate.
    for (IEventController* c : std::initializer_list<IEventController*>{signIn, daily, advance, runes}) {
        hub->contentTabSubs.emplace_back(c);
        c->gameObject()->SetActive(false);
    }
    engine::Ref<EnhanceSupportContent> self(hub);
    auto* info = ScreenWidgets::Button(parent, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBtnInfo();
    });
    return hub;
}

// `listening_` keeps a repeated Show from registering the handler twice. With no dispatcher yet
// the flag stays false, so the next Show tries again; the tab is filled either way.
void EnhanceSupportContent::Show() {
    if (!listening_)
        if (EventDispatcher* d = EventDispatcher::Instance) {
            d->RegisterListener(EventID::RELOAD_BADGE_EVENT_ENHANCE_SP, this, &EnhanceSupportContent::HandleReloadBadge);
            listening_ = true;
        }
    SetData();
}

// The flag is cleared even when the dispatcher is already gone, so a later Show registers afresh.
void EnhanceSupportContent::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::RELOAD_BADGE_EVENT_ENHANCE_SP, this, &EnhanceSupportContent::HandleReloadBadge);
}

// Passing true marks this as a reload, which refills a sign-in or quest page but leaves the rune
// page untouched.
void EnhanceSupportContent::HandleReloadBadge(engine::Component*, const std::any&) { UpdateTabbarBtn(true); }

// The range test comes first because `tabIndex` starts at -1, which must read as not active.
bool EnhanceSupportContent::CheckTabIndexActive(int i) const {
    if (i < 0 || i >= int(tabSubs.size())) return false;
    const EventSubTabbarButtonUI* b = tabSubs[size_t(i)].Get();
    return b && b->gameObject()->activeInHierarchy();
}

void EnhanceSupportContent::SetData() {
    ShopTabbarWidget* bar = tabbar.Get();
    // On the first show `tabIndex` is -1, so the hub opens on tab 0; later shows keep the tab the
    // bar has active, as long as its button is still visible.
    if (CheckTabIndexActive(tabIndex)) tabIndex = bar ? bar->activeIndex : tabIndex;
    else tabIndex = 0;
    // `tabIndex` is already set here, so a change message for the same index would be dropped by
    // OnTabbarChanged. The filling therefore comes from the direct call below.
    if (bar) bar->SetSelected(tabIndex);
    UpdateTabbarBtn(false);
}

void EnhanceSupportContent::OnTabbarChanged(int index) {
    // Choosing the tab already open does not reload it, so its scroll position and state stay as
    // they are.
    if (index == tabIndex) return;
    tabIndex = index;
    UpdateTabbarBtn(false);
}

// Refreshes the buttons and their badges first, then the pages. `isReload` matters just for the
// rune page; the other pages are loaded again whichever way this was reached.
void EnhanceSupportContent::UpdateTabbarBtn(bool isReload) {
    for (int i = 0; i < int(tabSubs.size()); ++i) {
        EventSubTabbarButtonUI* b = tabSubs[size_t(i)].Get();
        if (!b) continue;
        if (i != tabIndex) b->SetActive(false);
        bool badge = false;
        switch (i) {
        case TAB_LOGIN: badge = EnhanceSupport::Event().CheckHaveGiftSignIn(); break;
        case TAB_DAILY_QUEST: badge = EnhanceSupport::Daily().GetNumberCanReceive() > 0; break;
        case TAB_EVENT_QUEST: badge = EnhanceSupport::Advance().GetNumberCanReceive() > 0; break;
        // The rune tab falls through to here, so its button never shows a badge.
        default: break;
        }
        b->SetData(badge, i == tabIndex);
    }
    // Pages are switched on and off, not rebuilt, so a hidden page keeps its objects. The chosen
    // page is active before its LoadData runs below.
    for (int i = 0; i < int(contentTabSubs.size()); ++i)
        if (IEventController* c = contentTabSubs[size_t(i)].Get()) c->gameObject()->SetActive(i == tabIndex);
    // A badge reload leaves the rune enhancing alone: its chosen rune and a running attempt stay.
    if (tabIndex == TAB_ENHANCE_RUNES && isReload) return;
    if (tabIndex >= 0 && tabIndex < int(contentTabSubs.size()))
        if (IEventController* c = contentTabSubs[size_t(tabIndex)].Get()) c->LoadData();
}

void EnhanceSupportContent::OnClickBtnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T("event/enhance_support_description"));
}

// ---- sign-in ----

EnhanceSignInConent* EnhanceSignInConent::Create(Object* parent, int days) {
    auto* c = parent->AddComponent<EnhanceSignInConent>();
    auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {460, 30}, {-180, 228}, 18);
    auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = time;
    c->timeRemainUI = remain;
    // A horizontal strip of days that scrolls when there are more than fit.
    Object* viewport = Object::Create("Scroll", parent);
    ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {880, 420});
    viewport->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<ui::RectMask2D>();
    auto* sr = viewport->AddComponent<ui::ScrollRect>();
    sr->SetVertical(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    const float cell = 200, gap = 16;
    const int perLine = 4;
    // Rounds up to whole lines: 7 days at 4 a line give (7 + 3) / 4 = 2 lines.
    const int lines = (days + perLine - 1) / perLine;
    Object* content = Object::Create("Content", viewport);
    ui::RectTransform::Of(content)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {880, 420});
    sr->SetContent(ui::RectTransform::Of(content));
    sr->SetViewport(ui::RectTransform::Of(viewport));
    c->scrollRect = sr;
    engine::Ref<EnhanceSignInConent> self(c);
    for (int d = 0; d < days; ++d) {
        const int col = d % perLine, line = d / perLine;
        // Columns centre on 116, 332, 548 and 764; the last cell ends at 864, which leaves the
        // same gap of 16 before the content's edge at 880.
        const float x = gap + cell / 2 + float(col) * (cell + gap);
        // Centres the lines about the middle: two lines sit at 102.5 and -102.5, and cells 195
        // high at a step of 205 keep 10 between them.
        const float y = (float(lines - 1) / 2 - float(line)) * 205;
        CheckinRewardItem* item = CheckinRewardItem::Create(content, "Day" + std::to_string(d), {x, y}, {cell, 195});
        // Anchors the cell to the left middle of the content, so that x counts from the content's
        // left edge.
        ui::RectTransform::Of(item->gameObject())->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, y}, {cell, 195});
        c->checkinRewardItems.emplace_back(item);
    }
    return c;
}

void EnhanceSignInConent::LoadData() {
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    // The remaining time turns negative once the day's end has passed and before the next sign-in
    // is counted, so the countdown is held at 0.
    if (auto* t = timeRemainUI.Get())
        t->SetTimeRemain(std::max<int64_t>(0, e.GetTimeSignInRemain()), T("event/next_reward_in"), "", TimeRemainFormatType::HHMMSS, "");
    listGiftSignIn = EnhanceSupport::SignInDisplayOrder();
    ShowUI();
}

void EnhanceSignInConent::ShowUI() {
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    engine::Ref<EnhanceSignInConent> self(this);
    for (size_t i = 0; i < checkinRewardItems.size(); ++i) {
        CheckinRewardItem* item = checkinRewardItems[i].Get();
        if (!item) continue;
        // Cells are built once and reused: with 5 rows for 7 cells the last two are hidden, and a
        // later load with more rows shows them again.
        item->gameObject()->SetActive(i < listGiftSignIn.size());
        if (i >= listGiftSignIn.size()) continue;
        const GiftItemLocalData* row = listGiftSignIn[i];
        // The day's number comes from the row and not from the cell, because the display order
        // moves rows about: row 0 is day 1 wherever it stands.
        item->SetData(row, e.CanClaimSignIn(*row), e.IsClaimedSignIn(*row), row->Id() + 1, [self](const GiftItemLocalData* r) {
            if (auto* s = self.Get()) s->HandleOnClick(r);
        });
    }
    EnhanceViews::SettleStrip(*this, scrollRect.Get());
}

void EnhanceSignInConent::HandleOnClick(const GiftItemLocalData* row) {
    // Tested again at the click, since the cell shows the state of the last fill and the record
    // may have moved on since.
    if (!row || !EnhanceSupport::Event().CanClaimSignIn(*row)) return;
    // The claim posts the badge event, on which the hub fills this calendar again.
    EnhanceSupport::ClaimSignIn(row->Id());
}

// ---- quests ----

namespace {
// Puts the page component, an optional countdown and the row list on `parent`. Without `withTime`
// the page's `timeRemainUI` stays empty. The caller sets `cellSize` afterwards, before the first
// load asks for row heights.
template <class C>
C* MakeQuestContent(Object* parent, bool withTime) {
    auto* c = parent->AddComponent<C>();
    if (withTime) {
        auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {460, 30}, {-180, 228}, 18);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        c->timeRemainUI = remain;
    }
    c->scroller = ScreenWidgets::ScrollList(parent, "Scroller", {880, 420}, {0, -12}, {0.1f, 0.08f, 0.06f, 1});
    return c;
}
} // namespace

// Scrolling is held off while the rows are replaced, and SettleScroll gives it back.
void EnhanceQuestContent::LoadData() {
    auto* list = scroller.Get();
    if (list) list->scrollRect()->SetVertical(false);
    // Index -1 asks for the whole set: EnhanceSupportQuestSet::GetQuests answers an index of 0 or
    // more with an empty list. Without a quest manager the page shows no rows.
    QuestList quests = QuestManager::HasInstance() ? QuestManager::Instance().GetEventQuests(Type(), -1) : QuestList{};
    // Quests with no saved progress bound to them are dropped; GetCellView dereferences the
    // entries without a null test.
    quests.erase(std::remove_if(quests.begin(), quests.end(), [](const auto& q) { return !q || !q->GetData(); }), quests.end());
    listQuests = QuestScene::SortListQuest(quests);
    if (!list) return;
    // The page becomes the list's source on its first load; after that a reload is enough to have
    // the rows asked for again.
    if (list->dataSource() == this) list->ReloadData();
    else list->SetDataSource(this);
    SettleScroll();
}

// The delayed step looks up both the page and its list again, as either may be destroyed in the
// meantime. Velocity is cleared before the position is set, so leftover motion does not carry the
// list off its start.
void EnhanceQuestContent::SettleScroll() {
    engine::Ref<EnhanceQuestContent> self(this);
    Invoke([self] {
        EnhanceQuestContent* s = self.Get();
        ui::RecyclingListView* l = s ? s->scroller.Get() : nullptr;
        if (!l) return;
        l->scrollRect()->SetVelocity({0, 0});
        l->SetScrollPosition(0);
        l->scrollRect()->SetVertical(true);
    }, 0.3f);
}

int EnhanceQuestContent::GetNumberOfCells(ui::RecyclingListView&) { return int(listQuests.size()); }
float EnhanceQuestContent::GetCellViewSize(ui::RecyclingListView&, int) { return cellSize; }

EnhanceDailyQuestContent* EnhanceDailyQuestContent::Create(Object* parent) {
    auto* c = MakeQuestContent<EnhanceDailyQuestContent>(parent, true);
    c->cellSize = 94;
    return c;
}

// Sets the countdown to the daily reset, then leaves the list itself to the shared load.
void EnhanceDailyQuestContent::LoadData() {
    if (auto* t = timeRemainUI.Get())
        t->SetTimeRemain(std::max<int64_t>(0, EnhanceSupport::Daily().GetTimeRemainReset()), T("event/reset_left_format"), "",
                         TimeRemainFormatType::HHMMSS, "");
    EnhanceQuestContent::LoadData();
}

Object* EnhanceDailyQuestContent::GetCellView(ui::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(listQuests.size())) return nullptr;
    const float width = rowWidth;
    Object* content = list.contentRect()->gameObject();
    // The lambda builds a row when the list has none to reuse. A reused row still carries another
    // quest's content, so everything below is set again on each call.
    Object* view = list.GetCellView("QuestRow", [&] { return QuestRows::Fitted(content, "QuestRow", width, 0, nullptr); });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    BaseQuest& quest = *listQuests[size_t(dataIndex)];
    Data::QuestItem* record = quest.GetData();
    engine::Ref<EnhanceDailyQuestContent> self(this);
    Object* questRow = view->FindChild("Body/QuestItem");
    if (auto* row = questRow ? questRow->GetComponent<QuestItemUI>() : nullptr)
        row->SetData(record, record && record->CanReceive(), quest.RawGifts(), 0, quest.Count(), EventHubText::Description(quest.description),
                     quest.id, [self](QuestItemUI* r) {
                         // The id is read from the row at the click, so a reused row claims the
                         // quest it shows now.
                         if (auto* s = self.Get(); s && r) s->OnReceive(r->id);
                     });
    return view;
}

void EnhanceDailyQuestContent::OnReceive(int questId) {
    // The claim posts the badge event, on which the hub fills this list again.
    EnhanceSupport::ClaimDailyQuest(questId);
}

EnhanceAdvanceQuestContent* EnhanceAdvanceQuestContent::Create(Object* parent) {
    auto* c = MakeQuestContent<EnhanceAdvanceQuestContent>(parent, false);
    ScreenWidgets::Label(parent, "Header", T("event/enhance_advance_header"), {600, 32}, {-120, 228}, 20);
    c->cellSize = 104;
    return c;
}

Object* EnhanceAdvanceQuestContent::GetCellView(ui::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(listQuests.size())) return nullptr;
    const float width = rowWidth;
    Object* content = list.contentRect()->gameObject();
    Object* view = list.GetCellView("LimitedTimesQuestItem", [&] {
        return LimitedTimesQuestItemUI::Create(content, "LimitedTimesQuestItem", {0, 0}, width)->gameObject();
    });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    BaseQuest& quest = *listQuests[size_t(dataIndex)];
    Data::QuestItem* record = quest.GetData();
    engine::Ref<EnhanceAdvanceQuestContent> self(this);
    // Copied so that the click callback depends on neither the quest nor its place in
    // `listQuests`, which a reload replaces.
    const int id = quest.id;
    if (auto* row = view->GetComponent<LimitedTimesQuestItemUI>())
        row->SetData(record, record && record->CanReceive(), quest.RawGifts(), 0, quest.Count(), EventHubText::Description(quest.description),
                     id, [self, id](Data::QuestItem*, const LocalData::GiftList& gifts) {
                         if (auto* s = self.Get()) s->OnReceive(id, gifts);
                     },
                     record ? record->NumberReceive : 0, quest.limitReceive);
    return view;
}

// The row hands over the gifts to be given, so the claim takes them as they are and does not go
// through ClaimAdvanceQuest, which would expand the raw gifts itself.
void EnhanceAdvanceQuestContent::OnReceive(int questId, const LocalData::GiftList& gifts) {
    EnhanceSupport::ClaimAdvanceQuestWith(questId, gifts);
}
