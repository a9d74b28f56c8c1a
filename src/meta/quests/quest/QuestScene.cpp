/*
 * Builds the quest screen in code and fills its three tabs from the registry's containers. Awake
 * makes a button and a page per quest type; OnShow brings the daily and weekly records up to date,
 * picks a tab and starts listening for reloads. A tab change reaches each page as a message, and
 * the page with that index filters and sorts its quests and feeds them to a recycling list. A
 * click on a row's claim button goes from QuestItemUI to its page, then through QuestClaim, whose
 * callback posts the events that refresh the tab badges and rebuilds the page.
 */
#include "meta/quests/quest/QuestScene.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestClaim.h"
#include "meta/quests/quest/QuestEvents.h"
#include "meta/quests/quest/QuestGiftItemUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/vip/VipService.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
const engine::Color kRow{0.17f, 0.2f, 0.28f, 0.95f};
const engine::Color kBarBack{0.08f, 0.09f, 0.12f, 1};
const engine::Color kBar{0.3f, 0.75f, 0.35f, 1};
const engine::Color kClaim{0.25f, 0.62f, 0.3f, 1};
const engine::Color kTabActive{0.95f, 0.7f, 0.2f, 1};
const engine::Color kTabInactive{0.2f, 0.45f, 0.8f, 1};
constexpr engine::Vec2 kPanel{1240, 700};

const char* TabKey(QuestType t) {
    switch (t) {
    case QuestType::Daily: return "quest/tab_daily";
    case QuestType::Weekly: return "quest/tab_weekly";
    case QuestType::Achievement: return "quest/tab_achievement";
    }
    return "";
}

// Null for achievements, which have no daily or weekly record; callers use that to tell the two
// cases apart.
QuestUserData* ResettingRecord(QuestType t) {
    auto& user = BaseUser::Instance();
    if (t == QuestType::Daily) return &user.DailyQuestUserData();
    if (t == QuestType::Weekly) return &user.WeeklyQuestUserData();
    return nullptr;
}
} // namespace

// ---- sort ----

int QuestSortOrder::GetScore(const BaseQuest& q) {
    // Three bands: claimable, unfinished, received. For order 2 and id 7 these score 300393,
    // 100193 and 193. Within a band a higher order comes first, then a lower id, but an id gap
    // above 100 (200 among claimable quests) outweighs one step of order. The bands stay apart
    // only while orders and ids are small next to 100000.
    return (q.CanReceive() ? 200000 + 100 * q.order : 0) + (!q.IsReceived() ? 100000 : 0) + 100 * q.order - q.id;
}

// Negative means x goes first, so sorting with it puts the highest score on top.
int QuestSortOrder::Compare(const BaseQuest& x, const BaseQuest& y) {
    const int a = GetScore(x), b = GetScore(y);
    return a > b ? -1 : a < b ? 1 : 0;
}

QuestList QuestScene::SortListQuest(const QuestList& quests) {
    QuestList out;
    // Null entries are dropped here because the comparison dereferences both sides.
    for (const auto& q : quests)
        if (q) out.push_back(q);
    // Equal scores keep the order in which the container listed them, so rows do not swap places
    // between reloads.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return QuestSortOrder::Compare(*a, *b) < 0; });
    return out;
}

// A gift cell of a row: the reward's icon, then the small cell's quantity and table picture.
static void ShowGift(RewardItemUI* cell, const LocalData::GiftItem& gift) {
    cell->DisplayReward(gift);
    // Both components share one image and one label, assigned in QuestItemUI::Create. The call
    // order therefore matters: what the small cell writes replaces what DisplayReward put there.
    if (auto* small = cell->gameObject()->GetComponent<QuestGiftItemUI>()) small->SetData(gift);
}

// ---- row ----

QuestItemUI* QuestItemUI::Create(Object* parent, const std::string& name, float width) {
    Object* row = ScreenWidgets::Panel(parent, name, {width, 110}, {0, 0}, kRow);
    auto* ui = row->AddComponent<QuestItemUI>();
    // Horizontal offsets count from the row's middle, so this is the left edge: -570 for a row
    // 1140 wide. Text and progress bar are placed from it, gifts and button from the right edge.
    const float left = -width / 2;
    ui->detailsLb = ScreenWidgets::Label(row, "DetailsLb", "", {520, 44}, {left + 316, 24}, 26);
    ui->detailsLb->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    ScreenWidgets::Image(row, "ProcessBack", {440, 22}, {left + 276, -22}, kBarBack);
    auto* bar = ScreenWidgets::Image(row, "ProcessImg", {440, 22}, {left + 276, -22}, kBar);
    // SetProcess drives the bar through its fill amount, which shows only on an image of the
    // filled type; origin 0 with the horizontal method makes it grow from the left.
    bar->SetType(engine::ui::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    ui->processImg = bar;
    ui->processLb = ScreenWidgets::Label(row, "ProcessLb", "", {110, 34}, {left + 556, -22}, 22);
    for (int i = 0; i < GIFT_CELLS; ++i) {
        // Cells are 86 wide and 92 apart, leaving a gap of 6. In a row 1140 wide the first is
        // centred at 75 and the second at 167.
        Object* cell = ScreenWidgets::Panel(row, "Gift" + std::to_string(i), {86, 96},
                                            {width / 2 - 495 + 92.0f * float(i), 0}, {0.1f, 0.1f, 0.14f, 0.9f});
        cell->AddComponent<engine::ui::RectMask2D>();
        auto* gift = cell->AddComponent<RewardItemUI>();
        // The currencies' and items' pictures come with a wide clear margin round what they
        // show: drawn past the cell's face, the gem, the key or the item fills it above the amount
        // (a picture drawn to its edges is clipped to the cell).
        auto* picture = ScreenWidgets::Image(cell, "Icon", {GIFT_PICTURE, GIFT_PICTURE}, {0, 12}, {1, 1, 1, 1});
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
        gift->image = picture;
        gift->lbQuantity = ScreenWidgets::Label(cell, "Quantity", "", {86, 28}, {0, -34}, 20);
        auto* small = cell->AddComponent<QuestGiftItemUI>();
        small->img = gift->image;
        small->lbQuantity = gift->lbQuantity;
        ui->giftsUI.emplace_back(gift);
    }
    ui->completeGo = ScreenWidgets::Image(row, "CompleteGo", {26, 26}, {left + 26, 24}, {0.35f, 0.85f, 0.4f, 1})->gameObject();
    // The button and the "received" label below occupy the same spot; SetData shows one or the
    // other depending on whether the reward was taken.
    ui->claimBtn = ScreenWidgets::Button(row, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {180, 66},
                                         {width / 2 - 110, 0}, kClaim);
    ui->receivedGo = ScreenWidgets::Label(row, "ReceivedGo", LocalizeUtils::GetText("quest/received"), {180, 66},
                                          {width / 2 - 110, 0}, 26)
                         ->gameObject();
    // The listener holds a Ref instead of the raw pointer, so a click that arrives after the row
    // is destroyed finds null and does nothing.
    engine::Ref<QuestItemUI> self(ui);
    ui->claimBtn->onClick().AddListener([self] {
        if (auto* r = self.Get()) r->OnClickBtn();
    });
    return ui;
}

void QuestItemUI::SetData(Data::QuestItem* record, bool receive, const LocalData::GiftList& list, float vipBonusPercent,
                          int count, const std::string& description, int questId,
                          std::function<void(QuestItemUI*)> onReceiveHandler) {
    // QuestContentUI removes quests without a record before it sorts, so its rows come here only
    // if a record disappeared after that.
    if (!record) {
        SceneUtils::SetStateButton(claimBtn.Get(), false, engine::Color::White());
        if (auto* r = receivedGo.Get()) r->SetActive(false);
        return;
    }
    canReceive = receive;
    // The copy with the bonus is what the row keeps, so the cells and the gift popup show the same
    // amounts. A bonus of 0, as QuestContentUI passes, keeps the list as given.
    gifts = vipBonusPercent > 0 ? GetGiftsBonusFromVip(list, vipBonusPercent) : list;
    questData = record;
    onReceive = std::move(onReceiveHandler);
    id = questId;
    if (auto* c = completeGo.Get()) c->SetActive(record->Complete() > 0);
    if (auto* d = detailsLb.Get()) d->SetText(description);
    // The shown count stops at the target: 12 of 10 reads "10/10".
    if (auto* p = processLb.Get()) p->SetText(std::to_string(std::min(record->Count, count)) + "/" + std::to_string(count));
    SetProcess(record->Count, count);
    if (auto* r = receivedGo.Get()) r->SetActive(record->Receive > 0);
    if (auto* b = claimBtn.Get()) {
        // The list reuses rows, so the button must be switched back on here for a quest not yet
        // received, not just hidden for one that is.
        b->gameObject()->SetActive(record->Receive <= 0);
        if (record->Receive <= 0) SceneUtils::SetStateButton(b, canReceive, engine::Color::White());
    }
    for (size_t i = 0; i < giftsUI.size(); ++i) {
        RewardItemUI* cell = giftsUI[i].Get();
        if (!cell) continue;
        // Cells beyond the gift list are hidden, since a reused row may have shown more gifts
        // before. Gifts beyond the last cell are not drawn in the row but still appear in the
        // popup.
        cell->gameObject()->SetActive(i < gifts.size());
        if (i < gifts.size()) ShowGift(cell, gifts[i]);
    }
}

void QuestItemUI::SetProcess(int currentCount, int maxCount) {
    auto* bar = processImg.Get();
    if (!bar) return;
    // A target of 0 gives an empty bar and avoids the division; otherwise 3 of 10 fills 0.3, and a
    // count above the target stays at 1.
    bar->SetFillAmount(maxCount == 0 ? 0.0f : std::clamp(float(currentCount) / float(maxCount), 0.0f, 1.0f));
}

void QuestItemUI::OnClickBtn() {
    // Checked again at the click, whatever state the button is in: without a record, gifts, a
    // claimable state and a handler, nothing is passed on.
    if (questData && !gifts.empty() && canReceive && onReceive) onReceive(this);
}

LocalData::GiftList QuestItemUI::GetGiftsBonusFromVip(const LocalData::GiftList& list, float vipBonusPercent) {
    if (!BaseUser::Instance().MoneyData().IsVip()) return list;
    LocalData::GiftList out = list;
    // Despite its name the bonus is a fraction: 0.25 adds a quarter. In the default rounding mode
    // nearbyint sends halves to the even neighbour, so 10 becomes 12 (from 12.5) and 14 becomes 18
    // (from 17.5).
    for (auto& g : out) g.Quantity = int(std::nearbyint(double(g.Quantity) + double(g.Quantity) * vipBonusPercent));
    return out;
}

void QuestItemUI::ShowOneGiftUI(const LocalData::GiftItem& gift) {
    // Changes only what the cells show; `gifts` stays as it was, so a click still opens the full
    // list.
    for (size_t i = 0; i < giftsUI.size(); ++i) {
        RewardItemUI* cell = giftsUI[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i == 0);
        if (i == 0) ShowGift(cell, gift);
    }
}

// The cell's index is ignored: any gift opens the popup with the whole reward.
void QuestItemUI::HandleOnClickOneGift(int) {
    if (!gifts.empty()) PopUpUtils::ShowGiftPopup(gifts);
}

// ---- tab buttons ----

bool QuestTabbarButtonUI::IsActive() const {
    Object* t = tabGo.Get();
    return t && t->activeSelf();
}

void QuestTabbarButtonUI::SetActive(bool isActive) {
    // Awake sets tabGo to the button's own object, so passing false hides the whole tab. The
    // selected look is left to ShopTabbarWidget, and UpdateTabbarUI passes true throughout.
    if (Object* t = tabGo.Get()) t->SetActive(isActive);
}

void QuestTabbarButtonUI::UpdateBadge(bool isActive) {
    if (Object* b = badgeGo.Get()) b->SetActive(isActive);
}

void QuestTabbarButtonUI::SetData(bool canReceive, bool isActive, long long timeRemain, bool isShowTime,
                                  const std::string& detailsFormat) {
    SetActive(isActive);
    UpdateBadge(canReceive);
    TimeRemainUI* time = timeRemainUI.Get();
    if (!time) return;
    time->SetActive(isShowTime);
    // Positive seconds start a countdown, a negative value shows a fixed text, and zero stops the
    // running countdown before writing 0, so an old timer cannot overwrite it.
    if (timeRemain >= 1) {
        time->SetTimeRemain(timeRemain, detailsFormat, "", TimeRemainFormatType::DDHHMMSS, "");
    } else if (timeRemain < 0) {
        time->SetText(LocalizeUtils::GetText("quest/time_limited"));
    } else {
        time->StopUpdateTimeRemain();
        time->SetTimeRemain(0, detailsFormat, "", TimeRemainFormatType::DDHHMMSS, "");
    }
}

// ---- tab contents ----

void QuestContentUI::OnTabbarChanged(int tabIndex) {
    // Each page hears each tab change, so a page has to ignore the indexes of the others.
    if (tabIndex == index) SetData();
}

void QuestContentUI::SetData() {
    // While the clock is not synced the notice takes the list's place and the method stops, so no
    // rows are built from records whose reset may be due.
    if (NeedsSyncedClock()) {
        const bool synced = TimeManager::Instance().IsSyncedTimeWithServer();
        if (Object* notice = requireInternetGo.Get()) notice->SetActive(!synced);
        if (auto* list = scroller.Get()) list->gameObject()->SetActive(synced);
        if (!synced) return;
    }
    // HasInstance is asked first because Instance() would create a registry just to show an empty
    // page.
    QuestList quests;
    if (QuestManager::HasInstance())
        if (IEventQuest* c = QuestManager::Instance().GetQuest(questType))
            if (auto all = c->GetQuests(-1)) quests = *all;
    // Map campaign quests share the achievement container but are not listed on this screen.
    if (questType == QuestType::Achievement)
        quests.erase(std::remove_if(quests.begin(), quests.end(), [](const auto& q) { return !q || q->IsMapCampaignQuest(); }),
                     quests.end());
    // A row needs its saved record: quests without one are not shown.
    quests.erase(std::remove_if(quests.begin(), quests.end(), [](const auto& q) { return !q || !q->GetData(); }),
                 quests.end());
    listQuests = QuestScene::SortListQuest(quests);
    auto* list = scroller.Get();
    if (!list) return;
    // The first fill attaches this page as the data source; later fills keep the source and only
    // reload it.
    if (list->dataSource() == this) list->ReloadData(true);
    else list->SetDataSource(this);
}

int QuestContentUI::GetNumberOfCells(engine::ui::RecyclingListView&) { return static_cast<int>(listQuests.size()); }

float QuestContentUI::GetCellViewSize(engine::ui::RecyclingListView&, int) { return cellSize; }

Object* QuestContentUI::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    // Null tells the list there is no row for this index, for example when the quests shrank since
    // it last asked for the count.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(listQuests.size())) return nullptr;
    const float width = rowWidth;
    // The factory builds a row when the list has no spare one under this name; a reused row still
    // carries its previous quest until SetData below overwrites it.
    Object* view = list.GetCellView("QuestItem", [&] {
        return QuestItemUI::Create(list.contentRect()->gameObject(), "QuestItem", width)->gameObject();
    });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(dataIndex));
    auto* row = view->GetComponent<QuestItemUI>();
    const std::shared_ptr<BaseQuest>& quest = listQuests[size_t(dataIndex)];
    Data::QuestItem* record = quest->GetData();
    engine::Ref<QuestContentUI> self(this);
    if (row)
        row->SetData(record, record && record->CanReceive(), quest->RawGifts(), 0, quest->Count(), quest->description,
                     record ? record->Id : quest->id, [self](QuestItemUI* r) {
                         if (auto* s = self.Get()) s->OnReceive(r);
                     });
    return view;
}

void QuestContentUI::OnReceive(QuestItemUI* row) {
    if (!row || !row->questData || !QuestManager::HasInstance()) return;
    // The record leads back to its quest through a base-class pointer. The cast gives null when
    // none is attached or it is of another class, and the claim is then dropped.
    auto quest = std::dynamic_pointer_cast<BaseQuest>(row->questData->BaseQuestLocalData);
    if (!quest) return;
    Data::QuestItem* record = row->questData;
    // The claim may answer after the screen is closed. The page is therefore held by a Ref and the
    // type is copied, so the popup and the events still work without the page.
    engine::Ref<QuestContentUI> self(this);
    const QuestType type = questType;
    QuestClaim::Claim(type, quest, [self, type, record](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        // Every claim shows what it paid; an achievement's row then moves on to its next level.
        PopUpUtils::ShowGiftPopup(gifts);
        // Achievements post no event of their own here; their claims are announced only by the
        // general reload event below.
        if (type != QuestType::Achievement) {
            QuestEvents::Post(type == QuestType::Daily ? EventID::ON_RECEIVE_DAILY_QUEST : EventID::ON_RECEIVE_WEEKLY_QUEST,
                              record);
        }
        // The reload event lets the open screen update its badges and times; this page then
        // rebuilds its own rows, so the claimed quest moves to its new place.
        QuestEvents::Post(EventID::OnReloadQuestNormal);
        if (auto* s = self.Get()) s->SetData();
    });
}

// ---- the screen ----

bool QuestScene::CanReceive(QuestType type) {
    // Asks the saved user data rather than the containers, so badges work without a registry.
    auto& user = BaseUser::Instance();
    switch (type) {
    case QuestType::Daily: return user.DailyQuestUserData().CanReceive();
    case QuestType::Weekly: return user.WeeklyQuestUserData().CanReceive();
    case QuestType::Achievement: return user.QuestData().CanReceive();
    }
    return false;
}

long long QuestScene::GetTimeRemainReset(QuestType type) {
    // The achievement value is passed on unclamped, so a negative one can reach the tab's fixed
    // text. Daily and weekly values are held at 0 or above: an overdue reset reads as 0.
    if (type == QuestType::Achievement) return BaseUser::Instance().QuestData().GetTimeRemainReset();
    if (QuestUserData* r = ResettingRecord(type)) return std::max<long long>(0, r->GetTimeRemainReset());
    return 0;
}

// Daily wins over weekly and weekly over achievements. The numbers equal the tab indexes given in
// Awake; -1 means nothing can be claimed.
int QuestScene::GetIndexTab() {
    if (CanReceive(QuestType::Daily)) return 0;
    if (CanReceive(QuestType::Weekly)) return 1;
    if (CanReceive(QuestType::Achievement)) return 2;
    return -1;
}

void QuestScene::UpdateTabbarUI() {
    // The daily and weekly resets are counted on the server's clock: without it their time left is
    // not known and is not shown (their tabs say that they need the internet).
    const bool synced = TimeManager::Instance().IsSyncedTimeWithServer();
    // Tabs are held by Ref, so one already destroyed is skipped. Without a synced clock only the
    // achievement tab shows its time.
    for (auto& ref : tabbarsUI)
        if (QuestTabbarButtonUI* t = ref.Get())
            t->SetData(CanReceive(t->questType), true, GetTimeRemainReset(t->questType),
                       synced || t->questType == QuestType::Achievement, "");
}

void QuestScene::CalculateResettingQuests() {
    // The records reset (and take their next reset time) when the world map shows with a synced
    // clock; the clock may have synced after that, or the reset come due while the map stayed open.
    BaseUser::Instance().DailyQuestUserData().CalculateQuest();
    BaseUser::Instance().WeeklyQuestUserData().CalculateQuest();
}

QuestContentUI* QuestScene::Content(QuestType type) const {
    for (auto& ref : contents)
        if (QuestContentUI* c = ref.Get(); c && c->questType == type) return c;
    return nullptr;
}

void QuestScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", kPanel);
    ScreenWidgets::Label(panel, "TitleLb", LocalizeUtils::GetText("worldmap/quest"), {240, 56}, {-480, 305}, 36);
    Object* tabs = ScreenWidgets::Stretch(panel, "Tabs");
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    bar->colorActive = kTabActive;
    bar->colorInactive = kTabInactive;
    bar->initialIndex = 0;
    tabbar = bar;
    Object* pages = ScreenWidgets::Stretch(panel, "Pages");
    // The position in this array is the tab index, the number in the object names and what
    // GetIndexTab returns, so the orders must change together.
    const QuestType types[3] = {QuestType::Daily, QuestType::Weekly, QuestType::Achievement};
    for (int i = 0; i < 3; ++i) {
        const QuestType type = types[i];
        // Buttons 240 wide sit 260 apart, centred at -200, 60 and 320, which leaves 20 between
        // neighbours.
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), LocalizeUtils::GetText(TabKey(type)), {240, 64},
                                        {-200.0f + 260.0f * float(i), 305});
        ScreenWidgets::LabelOf(b->gameObject())->SetFontSize(24);
        auto* tab = bar->AddTab(b, i);
        auto* ui = b->gameObject()->AddComponent<QuestTabbarButtonUI>();
        ui->questType = type;
        ui->tabGo = b->gameObject();
        ui->badgeGo = ScreenWidgets::Image(b->gameObject(), "Badge", {22, 22}, {107, 22}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
        auto* timeLb = ScreenWidgets::Label(b->gameObject(), "TimeRemain", "", {240, 26}, {0, -46}, 18);
        auto* time = timeLb->gameObject()->AddComponent<TimeRemainUI>();
        time->TimeLb = timeLb;
        ui->timeRemainUI = time;
        tabbarsUI.emplace_back(ui);

        Object* page = ScreenWidgets::Stretch(pages, std::string("Content") + std::to_string(i));
        // Ties the page to its button, so that the tab bar can switch pages along with the
        // selection.
        tab->contentContainer = page;
        QuestContentUI* content = nullptr;
        if (type == QuestType::Daily) content = page->AddComponent<DailyQuestContentUI>();
        else if (type == QuestType::Weekly) content = page->AddComponent<WeeklyQuestContentUI>();
        else content = page->AddComponent<AchievementQuestContentUI>();
        Object* listObject = Object::Create("List", page);
        engine::ui::RectTransform::Of(listObject)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -25}, {1160, 530});
        // The fully clear image draws nothing; it gives the list's area a graphic that can receive
        // drags between the rows.
        listObject->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
        listObject->AddComponent<engine::ui::RectMask2D>();
        auto* list = listObject->AddComponent<engine::ui::RecyclingListView>();
        list->scrollRect()->SetHorizontal(false);
        list->SetSpacing(8);
        content->scroller = list;
        // Ten less on each side than the list's width of 1160, so rows are not cut by the mask.
        content->rowWidth = 1140;
        content->requireInternetGo =
            ScreenWidgets::Label(page, "RequireInternet", LocalizeUtils::GetText("quest/require_internet"), {800, 60},
                                 {0, 0}, 28)
                ->gameObject();
        // Hidden until SetData finds the clock unsynced; pages that need no clock do not touch it
        // again.
        content->requireInternetGo->SetActive(false);
        contents.emplace_back(content);
        content->OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [content](const std::any& a) {
            // The pointer form of any_cast returns null for a payload that is not an int, where
            // the reference form would throw.
            if (const int* idx = std::any_cast<int>(&a)) content->OnTabbarChanged(*idx);
        });
        // Adds the page to the objects the tab bar notifies; without it the handler above would
        // not run and the page would stay empty.
        bar->OnTabClickedListeners.emplace_back(page);
    }
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {140, 60},
                                        {540, 305});
    close->gameObject()->AddComponent<ButtonExit>();
}

void QuestScene::OnShow() {
    // Must come before the tab is chosen: otherwise a reward from a day already over could still
    // count as claimable and open the wrong tab.
    CalculateResettingQuests();
    const int tab = GetIndexTab();
    // With nothing to claim, the tab that was active stays selected, but it is still selected anew
    // so that its page is filled with current data.
    if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(tab >= 0 ? tab : bar->activeIndex);
    UpdateTabbarUI();
    const auto listener = QuestEvents::Listener::Bind(this, &QuestScene::OnReloadQuest);
    QuestEvents::Listen(EventID::OnReloadQuestNormal, listener);
    listening_ = true;
}

void QuestScene::OnHide() {
    // OnDestroy calls this too, often after the screen was already hidden; the flag makes the
    // second call do nothing.
    if (!listening_) return;
    QuestEvents::Unlisten(EventID::OnReloadQuestNormal, QuestEvents::Listener::Bind(this, &QuestScene::OnReloadQuest));
    listening_ = false;
}

void QuestScene::OnDestroy() { OnHide(); }

// Only badges and times are renewed here; the page that made a claim rebuilds its own rows.
void QuestScene::OnReloadQuest(engine::Component*, const std::any&) { UpdateTabbarUI(); }
