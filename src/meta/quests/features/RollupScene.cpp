/*
 * Shows the gift calendar and carries a claim from the tap to the save. Awake builds the panel,
 * the week tabs and one page of seven cells; OnShow waits for the connection and the server clock,
 * then LoadData selects the week. A tab change reaches the page as a message, and the page cuts
 * that week's rows out of the gift table to fill its cells. A tapped cell marks the day taken,
 * grants the gift, shows the popup and calls back so that the page refills. Progress lives in the
 * user's RollupData; the cells keep only copies of its answers.
 */
#include "meta/quests/features/RollupScene.h"

#include <algorithm>
#include <cmath>

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipService.h"
#include "server/http/services/CheckWaitConnect.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
RollupData& Rollup() { return BaseUser::Instance().Daily().Rollup(); }
// Copies the pointers, not the rows. Without a daily-gift table the list is empty, and
// OnTabbarChanged then shows a page without cells.
std::vector<std::shared_ptr<DailyGiftLocalData>> Rows() {
    const BaseData& d = BaseData::Instance();
    std::vector<std::shared_ptr<DailyGiftLocalData>> out;
    if (!d.HasLocalData(LocalDataType::DailyGift)) return out;
    if (auto rows = d.GetAllLocalData<DailyGiftLocalData>(LocalDataType::DailyGift))
        for (auto& r : *rows) out.push_back(r);
    return out;
}
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
constexpr const char* kConnectKey = "social/connect_internet";
void PlayPopupOpen() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::POPUP_OPEN);
}
} // namespace

// ---- a day ----

RollupItemUI* RollupItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    // The day's name in a strip of its own above the reward cell, which would cover it.
    auto* b = ScreenWidgets::Button(parent, name, "", {140, 226}, position, {0.22f, 0.25f, 0.34f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    auto* ui = b->gameObject()->AddComponent<RollupItemUI>();
    ui->button = b;
    ui->lbDay = ScreenWidgets::Label(b->gameObject(), "Day", "", {130, 32}, {0, 94}, 22);
    ui->reward = RewardItemUI::Create(b->gameObject(), "Reward", {0, -20}, false);
    auto* check = ScreenWidgets::Label(b->gameObject(), "Check", "\xE2\x9C\x93", {60, 60}, {40, -75}, 48);
    check->SetColor({0.3f, 0.95f, 0.4f, 1});
    check->SetRaycastTarget(false);
    ui->check = check->gameObject();
    auto* badge = ScreenWidgets::Image(b->gameObject(), "BadgeImg", {28, 28}, {62, 112}, {0.95f, 0.2f, 0.2f, 1});
    badge->SetRaycastTarget(false);
    ui->BadgeImg = badge->gameObject();
    return ui;
}

int RollupItemUI::GetValueBonusFromVip(int quantity, int itemType) {
    VipBuffType buff;
    if (itemType == static_cast<int>(ItemType::Crystal)) buff = VipBuffType::BonusDailyGiftCrystal;
    else if (itemType == static_cast<int>(ItemType::Gem)) buff = VipBuffType::BonusDailyGiftGem;
    else return quantity;
    // The float result replaces the whole quantity and is rounded half to even: 12.5 becomes 12
    // and 13.5 becomes 14. Types other than crystals and gems have already left with their
    // quantity unchanged.
    return VipService::RoundHalfEven(VipService::Instance().GetValueBonus(static_cast<float>(quantity), buff));
}

// The stored gift keeps the table's quantity and only the displayed number is raised. ClaimDay
// adds the VIP share itself, so storing the raised value would add it twice: with a 10% bonus, 100
// would be granted as 121 instead of 110.
void RollupItemUI::SetData(const DailyGiftLocalData& row, int dayIndex, std::function<void(bool)> onReceived) {
    gift = row.Gift();
    OnReceived = std::move(onReceived);
    index = dayIndex;
    const int shown = GetValueBonusFromVip(gift.Quantity, gift.Type);
    if (auto* r = reward.Get()) r->DisplayReward(gift.GetItemType(), gift.Id, shown);
    if (auto* t = lbDay.Get())
        t->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), index + 1));
    // Cells are reused from week to week, so both flags are read anew and each visual is set in
    // both directions, off as well as on.
    canReceive = Rollup().CheckCanReceive(index);
    isReceived = Rollup().CheckReceived(index);
    SetStateUI(isReceived, canReceive);
    if (auto* b = button.Get()) b->SetInteractable(canReceive);
}

void RollupItemUI::SetStateUI(bool received, bool isShowNotify) {
    if (auto* r = reward.Get())
        if (auto* im = r->image.Get()) im->SetColor(received ? engine::Color{0.45f, 0.45f, 0.45f, 1} : engine::Color{1, 1, 1, 1});
    if (auto* c = check.Get()) c->SetActive(received);
    if (auto* b = BadgeImg.Get()) b->SetActive(isShowNotify);
}

void RollupItemUI::Update() {
    // The notice mark turns without end, half a turn a second.
    if (auto* b = BadgeImg.Get(); b && b->activeSelf()) {
        // Real time: the mark turns while the battle clock stands still too.
        b->SetLocalRotation(b->localRotation() - 180.0f * engine::Time::unscaledDeltaTime());
    }
}

void RollupItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    if (isNotClick || !canReceive) return;
    // The gift check answers through a callback, and the cell may be gone by then; the Ref yields
    // null in that case and nothing is granted.
    engine::Ref<RollupItemUI> self(this);
    RewardUtils::CheckGifts({gift}, [self](bool ok, const LocalData::GiftList& list) {
        auto* s = self.Get();
        if (!s || !ok || list.empty()) return;
        // A copy, because ClaimDay raises its quantity in place. The popup then shows the raised
        // amount while the cell's own gift keeps the base one.
        LocalData::GiftItem item = list.front();
        s->UpdateReceivedDailyGiftData(item);
        s->UpdateReceiveDailyGiftUI(item);
        if (s->OnReceived) s->OnReceived(true);
    });
}

void RollupItemUI::UpdateReceivedDailyGiftData(LocalData::GiftItem& item) { RollupScene::ClaimDay(index, item); }

// Precondition: day `index` can be received now, as nothing is checked here. `item` comes in with
// its base quantity and leaves with the VIP share included, ready for the caller to display.
void RollupScene::ClaimDay(int index, LocalData::GiftItem& item) {
    item.Quantity = RollupItemUI::GetValueBonusFromVip(item.Quantity, item.Type);
    RollupData& r = Rollup();
    r.received = true;
    // Counts the days taken, which is also the index of the next one: taking index 6 stores 7, and
    // 7 / 7 makes LoadData open tab 1, the second week.
    r.day_rollup = index + 1;
    BaseUser::Instance().Daily().AddStackSaveData();
    RewardUtils::AddData(item, true, "daily_gift", std::to_string(item.Id), false);
    // The taken day and the records the gift changed are written now, with one commit.
    AutoSaveData::CheckAndSaveData();
}

void RollupItemUI::UpdateReceiveDailyGiftUI(const LocalData::GiftItem& item) {
    PlayPopupOpen();
    RollupScene::ShowGiftPopup(LocalData::GiftList{item});
    canReceive = Rollup().CheckCanReceive(index);
    isReceived = Rollup().CheckReceived(index);
    SetStateUI(isReceived, canReceive);
    SceneUtils::PostNotificationUpdateData(nullptr);
}

// ---- a week tab ----

DailyGiftTabUI* DailyGiftTabUI::Create(Object* parent, int index) {
    auto* b = ScreenWidgets::Button(parent, "Tab" + std::to_string(index), "", {220, 60}, {-360.0f + 240 * index, 170});
    auto* ui = b->gameObject()->AddComponent<DailyGiftTabUI>();
    ui->button = b;
    ui->Namelb = ScreenWidgets::LabelOf(b->gameObject());
    auto* mark = ScreenWidgets::Image(b->gameObject(), "NotifyGo", {24, 24}, {100, 24}, {0.95f, 0.2f, 0.2f, 1});
    mark->SetRaycastTarget(false);
    ui->NotifyGo = mark->gameObject();
    return ui;
}

void DailyGiftTabUI::SetTabName(const std::string& name) {
    if (auto* t = Namelb.Get()) t->SetText(name);
}

void DailyGiftTabUI::SetNotify(bool isShow) {
    if (auto* m = NotifyGo.Get()) m->SetActive(isShow);
}

// ---- the week content ----

void DailyGiftContentUI::OnEnable() {
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (auto* t = Tabs[i].Get())
            t->SetTabName(LocalizeUtils::GetFormattedText("gameplay/format_week", T("default/week_name"), int(i) + 1));
    // Refills from the last chosen week, so a page switched back on shows current flags and not
    // those from before it was hidden.
    OnTabbarChanged(indexTab);
    if (EventDispatcher::Instance) {
        // Removed first so that enabling twice does not leave two registrations, which would run
        // the video and its grant twice.
        EventDispatcher::Instance->RemoveListener(EventID::WATCH_ADS_CHECKIN, this, &DailyGiftContentUI::HandleRewardVideo);
        EventDispatcher::Instance->RegisterListener(EventID::WATCH_ADS_CHECKIN, this, &DailyGiftContentUI::HandleRewardVideo);
    }
}

void DailyGiftContentUI::OnDisable() {
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->RemoveListener(EventID::WATCH_ADS_CHECKIN, this, &DailyGiftContentUI::HandleRewardVideo);
}

void DailyGiftContentUI::OnTabbarChanged(int index) {
    indexTab = index;
    data.clear();
    const auto rows = Rows();
    constexpr int week = RollupScene::DAYS_PER_WEEK;
    // A week is shown only when all seven of its rows exist: week 3 needs 28 rows, and with 27 it
    // stays empty. A negative index gives no rows either. `data` was cleared above, so in these
    // cases SetData hides the cells.
    if (index >= 0 && static_cast<int>(rows.size()) >= week * index + week)
        for (int j = 0; j < week; ++j) data.push_back(rows[static_cast<size_t>(week * index + j)]);
    SetData(data, week * index);
    SetStateTab();
}

void DailyGiftContentUI::SetData(const std::vector<std::shared_ptr<DailyGiftLocalData>>& rows, int startIndex) {
    engine::Ref<DailyGiftContentUI> self(this);
    for (size_t j = 0; j < GiftsUI.size(); ++j)
        if (auto* cell = GiftsUI[j].Get()) {
            // Cell j stands for day startIndex + j, counted from zero over the whole calendar: in
            // week 2 the fourth cell gets 14 + 3 = 17 and is labelled as day 18.
            const bool has = j < rows.size() && rows[j];
            cell->gameObject()->SetActive(has);
            if (has)
                cell->SetData(*rows[j], startIndex + static_cast<int>(j), [self](bool v) {
                    if (auto* s = self.Get()) s->HandleOnReceived(v);
                });
        }
}

void DailyGiftContentUI::SetStateTab() {
    const RollupData& r = Rollup();
    // The next day to take is day_rollup itself, so 9 puts the mark on tab 9 / 7 = 1. With nothing
    // to receive the value is -1, which matches no tab and clears the marks.
    const int waiting = r.CheckCanReceiveRollup() ? r.day_rollup / RollupScene::DAYS_PER_WEEK : -1;
    for (size_t t = 0; t < Tabs.size(); ++t)
        if (auto* tab = Tabs[t].Get()) tab->SetNotify(static_cast<int>(t) == waiting);
}

void DailyGiftContentUI::HandleOnReceived(bool) { OnTabbarChanged(indexTab); }

void DailyGiftContentUI::HandleRewardVideo(engine::Component*, const std::any& param) {
    const auto* list = std::any_cast<LocalData::GiftList>(&param);
    if (!list || !AdsManager::Instance) return;
    LocalData::GiftList gifts = *list;
    // The callback holds the gifts by value and not the page, so the reward is still granted if
    // the calendar closes while the video plays.
    AdsManager::Instance->ShowAds(AdsPlacementType::CHECK_IN, [gifts](bool ok) {
        PlayPopupOpen();
        if (!ok) {
            RollupScene::ShowGiftPopup(gifts);
            return;
        }
        // Grants the amount once more, since the claim has already given it once. For 50 gems
        // another 50 are added, and the popup below shows the total of 100.
        RewardUtils::AddData(gifts, true, "video_reward", "", false);
        AutoSaveData::CheckAndSaveData();
        LocalData::GiftList twice = gifts;
        for (auto& g : twice) g.Quantity *= 2;
        PopUpUtils::ShowGiftPopup(twice);
    });
}

// ---- the calendar ----

void RollupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1160, 600});
    ScreenWidgets::Label(panel, "Title", T("worldmap/daily_gift"), {700, 60}, {0, 250}, 34);
    Object* tabs = ScreenWidgets::Stretch(panel, "Tabs");
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    bar->colorActive = {0.85f, 0.62f, 0.2f, 1};
    bar->colorInactive = {0.22f, 0.25f, 0.34f, 1};
    tabbar = bar;
    Object* page = ScreenWidgets::Stretch(panel, "Content");
    // Built switched off: the content names its tabs and listens once it is whole.
    page->SetActive(false);
    auto* week = page->AddComponent<DailyGiftContentUI>();
    content = week;
    for (int w = 0; w < NUMBER_DAY / DAYS_PER_WEEK; ++w) {
        DailyGiftTabUI* tab = DailyGiftTabUI::Create(tabs, w);
        bar->AddTab(tab->button.Get(), w);
        week->Tabs.emplace_back(tab);
    }
    for (int d = 0; d < DAYS_PER_WEEK; ++d)
        week->GiftsUI.emplace_back(RollupItemUI::Create(page, "Day" + std::to_string(d), {-480.0f + 160 * d, -40}));
    week->OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [week](const std::any& a) {
        if (const int* idx = std::any_cast<int>(&a)) week->OnTabbarChanged(*idx);
    });
    // The tab bar sends its change message to the objects in this list; without this entry the
    // page would not follow the tabs.
    bar->OnTabClickedListeners.emplace_back(page);
    page->SetActive(true);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {540, 260})->gameObject()->AddComponent<ButtonExit>();
    // The no-connection overlay: up (over the calendar) only while the device is offline.
    Object* canvas = panel->parent();
    Object* offline = ScreenWidgets::Image(canvas, "CheckWaitConnect", {1280, 720}, {0, 0}, {0, 0, 0, 0.75f})->gameObject();
    ScreenWidgets::Label(offline, "Waiting", T(kConnectKey), {900, 80}, {0, 0}, 30);
    checkWait = offline->AddComponent<CheckWaitConnect>();
    offline->SetActive(false);
}

void RollupScene::OnShow() {
    engine::Ref<RollupScene> self(this);
    auto answer = [self](bool synced) {
        auto* s = self.Get();
        if (!s) return;
        // Without the server's clock the game day is unknown: no day can be shown or taken.
        if (synced && TimeManager::Instance().IsSyncedTimeWithServer()) return s->LoadData();
        Log::Info("[Rollup] The calendar closes: no connection or no synced clock");
        if (auto* m = NxSceneManager::Instance())
            m->Close(false, [] { PopUpUtils::ShowNotifyPopup(T(kConnectKey)); });
    };
    // Without the overlay the device counts as connected, but the clock test inside the answer
    // still decides.
    if (auto* wait = checkWait.Get()) wait->CheckConnect(answer);
    else answer(true);
}

void RollupScene::LoadData() {
    RollupData& r = Rollup();
    r.SetFirstOpened(true);
    // After all 28 days are taken, 28 / 7 gives 4, one past the last tab, and the outer clamp
    // brings it back to 3. The inner clamp first pulls a stored count outside 0 to 28 into range.
    const int week = std::clamp(std::clamp(r.day_rollup, 0, NUMBER_DAY) / DAYS_PER_WEEK, 0, NUMBER_DAY / DAYS_PER_WEEK - 1);
    if (auto* bar = tabbar.Get()) bar->SetSelected(week);
}

// Reached after a claim and again after a failed video. The gift is already granted in both cases,
// so this only chooses which popup shows it.
void RollupScene::ShowGiftPopup(const LocalData::GiftList& gifts) {
    AdsManager* ads = AdsManager::Instance;
    if (ads && ads->IsCanShowAds(AdsPlacementType::CHECK_IN)) PopUpUtils::ShowGiftPopupHaveAds(gifts, 2);
    else PopUpUtils::ShowGiftPopup(gifts);
}
