/*
 * Builds the battle-order tabs and keeps them in step with the BattleOrder state. A tab's
 * OnTabbarChanged runs SetData when its own index is chosen; that fetches the rows and hands them
 * to a recycling list, which calls back into GetCellView to fill its cells. Clicks travel the
 * other way, from the cell through stored callbacks to the controller, which asks BattleOrder to
 * claim or skip and then refreshes one row or the whole list. Claim state is read from BattleOrder
 * while a cell is bound, so a change shows only after a rebind. Callbacks hold a Ref and do
 * nothing to a view that no longer resolves.
 */
#include "liveops/events/battleorder/BattleOrderViews.h"

#include <algorithm>

#include "data/hub/PathImageUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestScene.h"
#include "meta/shop/rewards/ItemViewUI.h"

using engine::Object;
namespace ui = engine::ui;

namespace {

std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }

// A button whose look follows its claim state (claimable, claimed, neither).
StateReceiveButtonUI* StateButton(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                  engine::Color color) {
    return EventButtons::StateButton(parent, name, size, position, nullptr, {color, 20, true});
}

} // namespace

// ---- badge label ----

BattleOrderGameDataUI* BattleOrderGameDataUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(parent, name, {300, 52}, position, {0.3f, 0.22f, 0.12f, 1});
    auto* ui = o->AddComponent<BattleOrderGameDataUI>();
    auto* icon = ScreenWidgets::Image(o, "Icon", {44, 44}, {-120, 0}, {1, 1, 1, 1});
    icon->SetSprite(PathImageUtils::EventIconPath(ItemType::RoyalBadge, 0, 0));
    icon->SetPreserveAspect(true);
    // The icon is decoration, so it is kept out of pointer hits.
    icon->SetRaycastTarget(false);
    ui->valueLb = ScreenWidgets::Label(o, "Value", "", {230, 44}, {26, 0}, 24);
    return ui;
}

void BattleOrderGameDataUI::SetData() {
    // Create assigns valueLb last, so a call that comes before that finds no label and does
    // nothing.
    if (auto* l = valueLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("event/battle_order_badges", BattleOrder::Exchange().RoyalBadge()));
}

void BattleOrderGameDataUI::OnEnable() {
    // Updates posted while the label was disabled never reached it, so it reads the current total
    // before it starts listening again.
    SetData();
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER, this, &BattleOrderGameDataUI::HandleUpdate);
}

void BattleOrderGameDataUI::OnDisable() {
    // Mirrors OnEnable with the same event, target and handler, so that no registration outlives
    // the enabled state. The dispatcher may already be gone, hence the check.
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER, this, &BattleOrderGameDataUI::HandleUpdate);
}

void BattleOrderGameDataUI::HandleUpdate(engine::Component*, const std::any&) { SetData(); }

// ---- track row ----

std::string BattleOrderExchangeShopItemUI::Caption(bool received, int royalBadge, int threshold) {
    // Received is tested first, so a claimed free row reads as received and not as free. Otherwise
    // the count is held between 0 and the threshold: with a threshold of 20, 7 badges give "7/20",
    // 35 give "20/20" and -3 gives "0/20".
    if (received) return T("button/reward_video_received");
    if (threshold == 0) return T("event/free_name");
    return std::to_string(std::min(std::max(royalBadge, 0), threshold)) + "/" + std::to_string(threshold);
}

BattleOrderExchangeShopItemUI* BattleOrderExchangeShopItemUI::Create(Object* parent, float width) {
    Object* row = ScreenWidgets::Panel(parent, "ExchangeItem", {width, HEIGHT - 8}, {0, 0}, {0.18f, 0.15f, 0.12f, 0.96f});
    auto* ui = row->AddComponent<BattleOrderExchangeShopItemUI>();
    const float left = -width / 2;
    // The click handlers look the row up through this Ref when they run; if it yields null, the
    // click is dropped.
    engine::Ref<BattleOrderExchangeShopItemUI> self(ui);
    ItemViewUI* spent = ItemViewUI::Create(row, "SpentItemUI", {120, 56}, {left + 70, 0});
    ui->spentItemUI = spent;
    ItemViewUI* gift = ItemViewUI::Create(row, "GiftItemUI", {84, 84}, {left + 190, 0});
    ui->giftItemUI = gift;
    StateReceiveButtonUI* claim = StateButton(row, "BtnClaim", {140, 56}, {width / 2 - 84, 0}, {0.25f, 0.6f, 0.25f, 1});
    // The qualified name picks the base's SetData, which takes the click handler. The
    // five-argument SetData called when the row is filled sets the button's state and captions
    // instead.
    claim->BaseButtonUI::SetData(NoParamCallback([self] {
        if (auto* s = self.Get()) s->OnClickBtn();
    }));
    ui->claimBtn = claim;
    Object* mark = ScreenWidgets::Stretch(row, "ClaimedGo");
    auto* shade = ScreenWidgets::Image(mark, "Shade", {width, HEIGHT - 8}, {0, 0}, {0, 0, 0, 0.35f});
    // The shade spans the whole row, so it must not take the pointer from the widgets it covers.
    // The tick sits at the gift's x, left + 190.
    shade->SetRaycastTarget(false);
    auto* tick = ScreenWidgets::Image(mark, "Tick", {40, 40}, {left + 190, 0}, {0.3f, 0.8f, 0.35f, 1});
    tick->SetRaycastTarget(false);
    ui->claimedGo = mark;
    mark->SetActive(false);
    return ui;
}

void BattleOrderExchangeShopItemUI::SetData(const SaleBundleItemData* row, int rowIndex, bool can, bool received, int royalBadge,
                                            std::function<void(int)> click) {
    // The fields are stored before the null check. A null row therefore still replaces data, index
    // and the click handler, while the widgets keep what they showed before. CellOf later finds
    // the cell by data, and ReloadData rebinds it by index.
    data = row;
    index = rowIndex;
    canReceive = can;
    isReceived = received;
    onClick = std::move(click);
    if (!row) return;
    const LocalData::GiftItem spent = row->GetSpentItem();
    engine::Ref<BattleOrderExchangeShopItemUI> self(this);
    // A click on the needed badges runs the same OnClickBtn as the claim button, whatever the
    // claim state; the decision whether to grant lies with the receiver of onClick.
    if (auto* v = spentItemUI.Get())
        v->SyncData(Data::BaseItem(spent.Id, spent.Quantity, spent.Type), ItemViewType::BASE_IMAGE_QUANTITY_MINI, [self](const std::any&) {
            if (auto* s = self.Get()) s->OnClickBtn();
        });
    if (auto* v = giftItemUI.Get()) {
        // The gift view is switched on as well as off here, because a reused cell may have been
        // hidden by an earlier row without a gift.
        const auto gift = row->GetRawOneGiftItemData();
        v->gameObject()->SetActive(gift.has_value());
        if (gift) v->SetData(*gift, {});
    }
    // The threshold is the quantity of the spent item, the same item that CanReceive is given in
    // Bind.
    const std::string caption = Caption(received, royalBadge, spent.Quantity);
    if (auto* b = claimBtn.Get()) {
        b->SetData(can, received, caption, caption, false);
        EventHubText::SetClaimState(b->btn.Get(), can);
    }
    if (auto* c = claimedGo.Get()) c->SetActive(received);
}

void BattleOrderExchangeShopItemUI::OnClickBtn() {
    if (onClick) onClick(index);
}

// ---- track ----

BattleOrderExchangeItemUI* BattleOrderExchangeItemUI::Create(Object* parent, const std::string& name, BattleOrderExchangeType type,
                                                             engine::Vec2 size, engine::Vec2 position) {
    Object* o = ScreenWidgets::Stretch(parent, name);
    auto* ui = o->AddComponent<BattleOrderExchangeItemUI>();
    ui->type = type;
    // Leaves 16 units of the list's width free: a track 436 wide gets rows of 420.
    ui->rowWidth = size.x - 16;
    const bool elite = type == BattleOrderExchangeType::Elite;
    // The top edge of the list, from which title and upgrade button are placed. For the 430-high
    // tracks centred at y -50 it is 165, so both sit at 187.
    const float top = position.y + size.y / 2;
    // The elite title moves 70 to the left to make room for the upgrade button at the right end of
    // the same line.
    ScreenWidgets::Label(o, "Title", T(elite ? "event/battle_order_elite" : "event/battle_order_normal"), {size.x - 160, 34},
                         {position.x - (elite ? 70 : 0), top + 22}, 22);
    ui->scroller = ScreenWidgets::ScrollList(o, "Scroller", size, position, {0.1f, 0.08f, 0.06f, 1});
    ui->scroller->SetSpacing(0);
    if (elite) {
        engine::Ref<BattleOrderExchangeItemUI> self(ui);
        auto* up = ScreenWidgets::Button(o, "BtnUpgrade", T("event/battle_order_upgrade"), {150, 38}, {position.x + size.x / 2 - 78, top + 22},
                                         {0.8f, 0.55f, 0.15f, 1});
        if (auto* l = ScreenWidgets::LabelOf(up->gameObject())) l->SetFontSize(18);
        // onClickUpgrade is looked up at click time, so the button can be wired here although
        // SetData supplies the handler later.
        up->onClick().AddListener([self] {
            if (auto* s = self.Get(); s && s->onClickUpgrade) s->onClickUpgrade();
        });
        ui->upgradeButtonGo = up->gameObject();
    }
    return ui;
}

void BattleOrderExchangeItemUI::SetData(std::vector<const SaleBundleItemData*> list, BattleOrderExchangeType t, bool canUpgrade,
                                        std::function<void(int)> buy, std::function<void()> upgrade) {
    // Rows, type and handlers must be in place before the list is touched below, since filling its
    // cells reads them through GetCellView and Bind.
    rows = std::move(list);
    type = t;
    onClickBuy = std::move(buy);
    onClickUpgrade = std::move(upgrade);
    // Create makes this button for the elite track only, so canUpgrade has no effect on the normal
    // one.
    if (auto* g = upgradeButtonGo.Get()) g->SetActive(canUpgrade);
    auto* list_ = scroller.Get();
    if (!list_) return;
    // The first call attaches this track as the data source; later calls find it attached and only
    // ask for a reload.
    if (list_->dataSource() == this) list_->ReloadData();
    else list_->SetDataSource(this);
}

// Finds a cell by the identity of its row pointer, among the visible indices only. A row that is
// scrolled out gives null.
BattleOrderExchangeShopItemUI* BattleOrderExchangeItemUI::CellOf(const SaleBundleItemData* row) const {
    auto* list = scroller.Get();
    if (!list || !row) return nullptr;
    for (int i : list->VisibleIndices())
        if (Object* v = list->CellViewAt(i))
            if (auto* cell = v->GetComponent<BattleOrderExchangeShopItemUI>(); cell && cell->data == row) return cell;
    return nullptr;
}

void BattleOrderExchangeItemUI::ReloadData(const SaleBundleItemData* row) {
    // Rebinding reads the claim state afresh for this one cell, which leaves the others and the
    // scroll position alone. A row without a visible cell needs nothing now, because GetCellView
    // binds it when it comes into view.
    if (BattleOrderExchangeShopItemUI* cell = CellOf(row)) Bind(cell, cell->index);
}

int BattleOrderExchangeItemUI::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(rows.size()); }
float BattleOrderExchangeItemUI::GetCellViewSize(engine::ui::RecyclingListView&, int) { return cellSize; }

Object* BattleOrderExchangeItemUI::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(rows.size())) return nullptr;
    const float width = rowWidth;
    // The lambda builds a new cell when the list has none to reuse. A reused cell still carries
    // another row's content, so Bind has to follow in both cases.
    Object* view = list.GetCellView("ExchangeItem", [&] {
        return BattleOrderExchangeShopItemUI::Create(list.contentRect()->gameObject(), width)->gameObject();
    });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    Bind(view->GetComponent<BattleOrderExchangeShopItemUI>(), dataIndex);
    return view;
}

// Joins a cell to a row and to the claim record as it stands now. The track's type goes into both
// queries, so a row is judged for its own track. The click comes back with the row index and is
// passed to whichever onClickBuy is set at that moment.
void BattleOrderExchangeItemUI::Bind(BattleOrderExchangeShopItemUI* cell, int dataIndex) {
    if (!cell || dataIndex < 0 || dataIndex >= int(rows.size())) return;
    const SaleBundleItemData* row = rows[size_t(dataIndex)];
    const BattleOrderExchangeRewardData& record = BattleOrder::Exchange();
    engine::Ref<BattleOrderExchangeItemUI> self(this);
    cell->SetData(row, dataIndex, record.CanReceive(type, row->GetSpentItem(), row->Id()), record.IsReceived(type, row->Id()),
                  record.RoyalBadge(), [self](int i) {
                      if (auto* s = self.Get(); s && s->onClickBuy) s->onClickBuy(i);
                  });
}

// ---- advance quest row ----

BattleOrderQuestItemUI* BattleOrderQuestItemUI::Create(Object* parent, const std::string& name, float width) {
    constexpr float kSkip = 170;
    QuestItemUI* quest = nullptr;
    // Reserves 170 units beside the quest row for the skip button; Fitted scales both together, so
    // positions inside the body are in unscaled units.
    Object* row = QuestRows::Fitted(parent, name, width, kSkip, &quest);
    auto* ui = row->AddComponent<BattleOrderQuestItemUI>();
    ui->questItemUI = quest;
    engine::Ref<BattleOrderQuestItemUI> self(ui);
    Object* body = row->FindChild("Body");
    // The body is 1140 + 170 = 1310 wide, so its right edge is at 655 and the button's centre at
    // 570. The button covers 495 to 645, while the quest row, shifted left by 85, ends at 485.
    StateReceiveButtonUI* skip =
        StateButton(body, "BtnSkip", {150, 66}, {(QuestRows::WIDTH + kSkip) / 2 - 85, 0}, {0.75f, 0.45f, 0.15f, 1});
    if (auto* l = skip->nameLb.Get()) l->SetFontSize(26);
    // The row passes itself and not an id fixed here, because a reused row shows different quests;
    // the receiver reads questId at the time of the click.
    skip->BaseButtonUI::SetData(NoParamCallback([self] {
        if (auto* s = self.Get(); s && s->onSkip) s->onSkip(s);
    }));
    ui->skipBtn = skip;
    return ui;
}

void BattleOrderQuestItemUI::SetSkip(int id, bool canSkip, std::function<void(BattleOrderQuestItemUI*)> skip) {
    questId = id;
    onSkip = std::move(skip);
    if (auto* b = skipBtn.Get()) {
        b->gameObject()->SetActive(true);
        b->SetData(canSkip, false, T("button/btnskip"), T("button/btnskip"), false);
        EventHubText::SetClaimState(b->btn.Get(), canSkip);
        // Runs after SetClaimState so that the skip colour is the one that stays. When skipping is
        // not possible, the look set by SetClaimState is kept.
        if (auto* img = b->btn.Get() ? b->btn->gameObject()->GetComponent<engine::ui::Image>() : nullptr; img && canSkip)
            img->SetColor({0.75f, 0.45f, 0.15f, 1});
    }
}

// ---- reward tab ----

BattleOrderExchangeRewardController* BattleOrderExchangeRewardController::Create(Object* parent) {
    auto* c = parent->AddComponent<BattleOrderExchangeRewardController>();
    c->gameDataUI = BattleOrderGameDataUI::Create(parent, "BattleOrderGameDataUI", {-270, 245});
    c->normalUI = BattleOrderExchangeItemUI::Create(parent, "NormalTrack", BattleOrderExchangeType::Normal, {436, 430}, {-222, -50});
    c->eliteUI = BattleOrderExchangeItemUI::Create(parent, "EliteTrack", BattleOrderExchangeType::Elite, {436, 430}, {222, -50});
    return c;
}

void BattleOrderExchangeRewardController::OnTabbarChanged(int chosen) {
    // The call goes to a tab with the chosen index of any tab, so a tab fills itself only when it
    // is the one chosen: 0 for the rewards, 1 for daily and 2 for advance.
    if (chosen == index) SetData();
}

void BattleOrderExchangeRewardController::SetData() {
    if (auto* g = gameDataUI.Get()) g->SetData();
    engine::Ref<BattleOrderExchangeRewardController> self(this);
    // The normal track has no upgrade, so it gets false and an empty handler.
    if (auto* n = normalUI.Get())
        n->SetData(BattleOrder::TrackRows(BattleOrderExchangeType::Normal), BattleOrderExchangeType::Normal, false, [self](int i) {
            if (auto* s = self.Get()) s->OnClickNormal(i);
        }, nullptr);
    // Whether the upgrade is on offer is asked again on each SetData, which is why a bought elite
    // order needs the whole tab refreshed and not just a row.
    if (auto* e = eliteUI.Get())
        e->SetData(BattleOrder::TrackRows(BattleOrderExchangeType::Elite), BattleOrderExchangeType::Elite,
                   BattleOrder::Elite().CanBuyEliteBundle(),
                   [self](int i) {
                       if (auto* s = self.Get()) s->OnClickElite(i);
                   },
                   [self] {
                       if (auto* s = self.Get()) s->OnClickUpgrade();
                   });
}

void BattleOrderExchangeRewardController::OnClickNormal(int rowIndex) {
    // The click carries only an index, so the row pointer is taken from the same track list that
    // filled the cells; ReloadData needs that pointer to find the cell. Any result but Granted
    // leaves the view as it is.
    const auto rows = BattleOrder::TrackRows(BattleOrderExchangeType::Normal);
    if (BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, rowIndex) != BattleOrder::ClaimResult::Granted) return;
    if (auto* n = normalUI.Get(); n && rowIndex >= 0 && rowIndex < int(rows.size())) n->ReloadData(rows[size_t(rowIndex)]);
}

void BattleOrderExchangeRewardController::OnClickElite(int rowIndex) {
    const auto rows = BattleOrder::TrackRows(BattleOrderExchangeType::Elite);
    const BattleOrder::ClaimResult r = BattleOrder::ClaimTrack(BattleOrderExchangeType::Elite, rowIndex);
    // The track is locked behind the elite order, so the popup is offered instead. When it closes
    // with the bundle received, the whole tab is filled again, since the upgrade button and the
    // rows can both change. The claim itself is not repeated; the player clicks the row again.
    if (r == BattleOrder::ClaimResult::NeedsEliteOrder) {
        engine::Ref<BattleOrderExchangeRewardController> self(this);
        if (openEliteOrder)
            openEliteOrder([self] {
                if (auto* s = self.Get(); s && BattleOrder::Elite().IsReceivedEliteBundle()) s->SetData();
            });
        return;
    }
    if (r == BattleOrder::ClaimResult::Granted)
        if (auto* e = eliteUI.Get(); e && rowIndex >= 0 && rowIndex < int(rows.size())) e->ReloadData(rows[size_t(rowIndex)]);
}

void BattleOrderExchangeRewardController::OnClickUpgrade() {
    // Unlike a claim that needs the elite order, this does not use openEliteOrder; it posts a
    // request to select another event tab and leaves the switch to the listeners.
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->PostEvent(EventDispatcher::Sender(d), EventID::SELECT_TAB_EVENT, static_cast<EventType>(17));  // the elite order
}

// ---- quest tabs ----

namespace {
// A template because AddComponent needs the concrete class. That class's constructor has set daily
// by the time it returns, and the whole layout below depends on it.
template <class C>
C* MakeQuestController(Object* parent) {
    auto* c = parent->AddComponent<C>();
    // The rows are the quest screen's, scaled to the tab: the advance ones with a skip beside.
    c->cellSize = c->daily ? 94.0f : 82.0f;
    const float top = c->daily ? 205.0f : 235.0f;
    const float height = c->daily ? 400.0f : 460.0f;
    // Both lists end up centred at y -15. The daily one is 400 high and reaches up to 185, which
    // leaves space for the countdown at 225; the advance one is 460 high and reaches 215.
    c->scroller = ScreenWidgets::ScrollList(parent, "Scroller", {880, height}, {0, top - 20 - height / 2}, {0.1f, 0.08f, 0.06f, 1});
    if (c->daily) {
        auto* time = ScreenWidgets::Label(parent, "TimeRemain", "", {420, 30}, {-200, 225}, 18);
        // The countdown component sits on the label's own object, so hiding that object in SetData
        // hides the text too.
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        c->timeRemainLb = remain;
        Object* offline = ScreenWidgets::Panel(parent, "RequireInternet", {860, 420}, {0, -40}, {0.1f, 0.08f, 0.06f, 1});
        ScreenWidgets::Label(offline, "Text", T("social/connect_internet"), {800, 60}, {0, 0}, 26);
        offline->SetActive(false);
        c->requireInternetGo = offline;
    }
    return c;
}
} // namespace

BattleOrderDailyQuestController* BattleOrderDailyQuestController::Create(Object* parent) {
    return MakeQuestController<BattleOrderDailyQuestController>(parent);
}
BattleOrderAdvanceQuestController* BattleOrderAdvanceQuestController::Create(Object* parent) {
    return MakeQuestController<BattleOrderAdvanceQuestController>(parent);
}

void BattleOrderQuestController::OnTabbarChanged(int chosen) {
    if (chosen == index) SetData();
}

void BattleOrderQuestController::SetData() {
    if (daily) {
        // Daily quests depend on server time. Until it is synced, the notice replaces list and
        // countdown, and the return leaves the earlier quests untouched.
        const bool synced = TimeManager::Instance().IsSyncedTimeWithServer();
        if (auto* g = requireInternetGo.Get()) g->SetActive(!synced);
        if (auto* l = scroller.Get()) l->gameObject()->SetActive(synced);
        if (auto* t = timeRemainLb.Get()) t->gameObject()->SetActive(synced);
        if (!synced) return;
        if (auto* t = timeRemainLb.Get())
            t->SetTimeRemain(std::max<int64_t>(0, BattleOrder::Daily().GetTimeRemainReset()), T("event/reset_left_format"), "",
                             TimeRemainFormatType::HHMMSS, "");
    }
    const EventType type = daily ? EventType::BATTLE_ORDER_DAILY_QUEST : EventType::BATTLE_ORDER_ADVANCE_QUEST;
    QuestList quests = QuestManager::HasInstance() ? QuestManager::Instance().GetEventQuests(type, -1) : QuestList{};
    // GetCellView dereferences its entry without a check, so null quests and quests without data
    // are dropped before sorting.
    quests.erase(std::remove_if(quests.begin(), quests.end(), [](const auto& q) { return !q || !q->GetData(); }), quests.end());
    listQuests = QuestScene::SortListQuest(quests);
    auto* list = scroller.Get();
    if (!list) return;
    if (list->dataSource() == this) list->ReloadData();
    else list->SetDataSource(this);
}

int BattleOrderQuestController::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(listQuests.size()); }
float BattleOrderQuestController::GetCellViewSize(engine::ui::RecyclingListView&, int) { return cellSize; }

Object* BattleOrderQuestController::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(listQuests.size())) return nullptr;
    const float width = rowWidth;
    Object* content = list.contentRect()->gameObject();
    // The two kinds of row use different cell names, so a daily row without a skip button is never
    // handed out for an advance quest.
    Object* view = daily ? list.GetCellView("QuestRow", [&] { return QuestRows::Fitted(content, "QuestRow", width, 0, nullptr); })
                         : list.GetCellView("BattleOrderQuestItem", [&] {
                               return BattleOrderQuestItemUI::Create(content, "BattleOrderQuestItem", width)->gameObject();
                           });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    BaseQuest& quest = *listQuests[size_t(dataIndex)];
    Data::QuestItem* record = quest.GetData();
    engine::Ref<BattleOrderQuestController> self(this);
    // The path must match the object names that Fitted gives to the body and the quest row.
    auto* questRow = view->FindChild("Body/QuestItem");
    if (auto* row = questRow ? questRow->GetComponent<QuestItemUI>() : nullptr)
        row->SetData(record, record && record->CanReceive(), quest.RawGifts(), 0, quest.Count(), EventHubText::Description(quest.description),
                     quest.id, [self](QuestItemUI* r) {
                         if (auto* s = self.Get(); s && r) s->OnReceive(r->id);
                     });
    // Only advance rows carry this component, so daily rows pass by. Skipping is offered while the
    // quest is neither complete nor received.
    if (auto* row = view->GetComponent<BattleOrderQuestItemUI>())
        row->SetSkip(quest.id, !quest.IsReceived() && !quest.IsComplete(), [self](BattleOrderQuestItemUI* r) {
            if (auto* s = self.Get(); s && r) s->OnSkip(r->questId);
        });
    return view;
}

void BattleOrderQuestController::OnReceive(int questId) {
    const bool ok = daily ? BattleOrder::ClaimDailyQuest(questId) : BattleOrder::ClaimAdvanceQuest(questId);
    // A claim changes the state that the quests are sorted by, so the whole list is built again
    // and not just the row.
    if (ok) SetData();
}

void BattleOrderQuestController::OnSkip(int questId) {
    if (!BattleOrder::CanSkip(questId)) return;
    // The bundle is used only for the price in the question; without one the popup still opens,
    // with an empty price.
    const SaleBundleItemData* bundle = BattleOrder::SkipBundleRow();
    engine::Ref<BattleOrderQuestController> self(this);
    PopUpUtils::ShowRequirePopup(T("event/battle_order_ask_complete_now"), [self, questId](bool yes) {
        if (!yes) return;
        // The purchase needs only the quest id, so it goes ahead even if the tab has gone in the
        // meantime. The Ref is resolved in the inner callback, where a successful purchase
        // refreshes the list.
        BattleOrder::BuySkip(questId, [self](bool ok) {
            if (auto* s = self.Get(); s && ok) s->SetData();
        });
    }, "", "", bundle ? bundle->GetLocalPrice() : "");
}
