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
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipService.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
RollupData& Rollup() { return BaseUser::Instance().Daily().Rollup(); }
std::vector<std::shared_ptr<DailyGiftLocalData>> Rows() {
    const BaseData& d = BaseData::Instance();
    std::vector<std::shared_ptr<DailyGiftLocalData>> out;
    if (!d.HasLocalData(LocalDataType::DailyGift)) return out;
    if (auto rows = d.GetAllLocalData<DailyGiftLocalData>(LocalDataType::DailyGift))
        for (auto& r : *rows) out.push_back(r);
    return out;
}
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
} // namespace

// ---- a day ----

RollupItemUI* RollupItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, "", {140, 190}, position, {0.22f, 0.25f, 0.34f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    auto* ui = b->gameObject()->AddComponent<RollupItemUI>();
    ui->button = b;
    ui->lbDay = ScreenWidgets::Label(b->gameObject(), "Day", "", {130, 36}, {0, 70}, 22);
    ui->reward = RewardItemUI::Create(b->gameObject(), "Reward", {0, -5}, false);
    auto* check = ScreenWidgets::Label(b->gameObject(), "Check", "\xE2\x9C\x93", {60, 60}, {40, -60}, 48);
    check->SetColor({0.3f, 0.95f, 0.4f, 1});
    check->SetRaycastTarget(false);
    ui->check = check->gameObject();
    auto* badge = ScreenWidgets::Image(b->gameObject(), "BadgeImg", {28, 28}, {55, 80}, {0.95f, 0.2f, 0.2f, 1});
    badge->SetRaycastTarget(false);
    ui->BadgeImg = badge->gameObject();
    b->onClick().AddListener([ref = engine::Ref<RollupItemUI>(ui)] {
        if (auto* s = ref.Get()) s->OnClickBtn();
    });
    return ui;
}

int RollupItemUI::GetValueBonusFromVip(int quantity, int itemType) {
    VipBuffType buff;
    if (itemType == static_cast<int>(ItemType::Crystal)) buff = VipBuffType::BonusDailyGiftCrystal;
    else if (itemType == static_cast<int>(ItemType::Gem)) buff = VipBuffType::BonusDailyGiftGem;
    else return quantity;
    return VipService::RoundHalfEven(VipService::Instance().GetValueBonus(static_cast<float>(quantity), buff));
}

void RollupItemUI::SetData(const DailyGiftLocalData& row, int dayIndex, std::function<void(bool)> onReceived) {
    gift = row.Gift();
    OnReceived = std::move(onReceived);
    index = dayIndex;
    const int shown = GetValueBonusFromVip(gift.Quantity, gift.Type);
    if (auto* r = reward.Get()) r->DisplayReward(gift.GetItemType(), gift.Id, shown);
    if (auto* t = lbDay.Get())
        t->SetText(LocalizeUtils::GetFormattedText("gameplay/format_day", T("default/day_name"), index + 1));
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
    if (!canReceive) return;
    engine::Ref<RollupItemUI> self(this);
    RewardUtils::CheckGifts({gift}, [self](bool ok, const LocalData::GiftList& list) {
        auto* s = self.Get();
        if (!s || !ok || list.empty()) return;
        LocalData::GiftItem item = list.front();
        s->UpdateReceivedDailyGiftData(item);
        s->UpdateReceiveDailyGiftUI(item);
        if (s->OnReceived) s->OnReceived(true);
    });
}

void RollupItemUI::UpdateReceivedDailyGiftData(LocalData::GiftItem& item) { RollupScene::ClaimDay(index, item); }

void RollupScene::ClaimDay(int index, LocalData::GiftItem& item) {
    item.Quantity = RollupItemUI::GetValueBonusFromVip(item.Quantity, item.Type);
    RollupData& r = Rollup();
    r.received = true;
    r.day_rollup = index + 1;
    BaseUser::Instance().Daily().AddStackSaveData();
    RewardUtils::AddData(item, true, "daily_gift", std::to_string(item.Id), false);
    // The taken day and the records the gift changed are written now, with one commit.
    AutoSaveData::CheckAndSaveData();
}

void RollupItemUI::UpdateReceiveDailyGiftUI(const LocalData::GiftItem& item) {
    PopUpUtils::ShowGiftPopupHaveAds(LocalData::GiftList{item}, 2);
    canReceive = Rollup().CheckCanReceive(index);
    isReceived = Rollup().CheckReceived(index);
    SetStateUI(isReceived, canReceive);
    SceneUtils::PostNotificationUpdateData(nullptr);
}

// ---- the calendar ----

void RollupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1160, 600});
    ScreenWidgets::Label(panel, "Title", T("worldmap/daily_gift"), {700, 60}, {0, 250}, 34);
    engine::Ref<RollupScene> self(this);
    for (int w = 0; w < NUMBER_DAY / DAYS_PER_WEEK; ++w) {
        auto* tab = ScreenWidgets::Button(panel, "Tab" + std::to_string(w), "", {220, 60}, {-360.0f + 240 * w, 170});
        tab->onClick().AddListener([self, w] {
            if (auto* s = self.Get()) s->OnTabbarChanged(w);
        });
        Tabs.emplace_back(tab);
        auto* mark = ScreenWidgets::Image(tab->gameObject(), "NotifyGo", {24, 24}, {100, 24}, {0.95f, 0.2f, 0.2f, 1});
        mark->SetRaycastTarget(false);
        TabNotify.emplace_back(mark->gameObject());
    }
    for (int d = 0; d < DAYS_PER_WEEK; ++d)
        GiftsUI.emplace_back(RollupItemUI::Create(panel, "Day" + std::to_string(d), {-480.0f + 160 * d, -40}));
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {540, 260})->gameObject()->AddComponent<ButtonExit>();
}

void RollupScene::OnShow() {
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (auto* t = Tabs[i].Get())
            if (auto* l = ScreenWidgets::LabelOf(t->gameObject()))
                l->SetText(LocalizeUtils::GetFormattedText("gameplay/format_week", T("default/week_name"), int(i) + 1));
    if (EventDispatcher::Instance) {
        EventDispatcher::Instance->RemoveListener(EventID::WATCH_ADS_CHECKIN, this, &RollupScene::HandleRewardVideo);
        EventDispatcher::Instance->RegisterListener(EventID::WATCH_ADS_CHECKIN, this, &RollupScene::HandleRewardVideo);
    }
    LoadData();
}

void RollupScene::OnDestroy() {
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->RemoveListener(EventID::WATCH_ADS_CHECKIN, this, &RollupScene::HandleRewardVideo);
}

void RollupScene::LoadData() {
    RollupData& r = Rollup();
    r.SetFirstOpened(true);
    const int week = std::clamp(std::clamp(r.day_rollup, 0, NUMBER_DAY) / DAYS_PER_WEEK, 0, NUMBER_DAY / DAYS_PER_WEEK - 1);
    OnTabbarChanged(week);
}

void RollupScene::OnTabbarChanged(int index) {
    indexTab = index;
    data.clear();
    const auto rows = Rows();
    if (index >= 0 && static_cast<int>(rows.size()) >= DAYS_PER_WEEK * index + DAYS_PER_WEEK)
        for (int j = 0; j < DAYS_PER_WEEK; ++j) data.push_back(rows[static_cast<size_t>(DAYS_PER_WEEK * index + j)]);
    engine::Ref<RollupScene> self(this);
    for (size_t j = 0; j < GiftsUI.size(); ++j)
        if (auto* cell = GiftsUI[j].Get()) {
            const bool has = j < data.size() && data[j];
            cell->gameObject()->SetActive(has);
            if (has)
                cell->SetData(*data[j], DAYS_PER_WEEK * index + static_cast<int>(j), [self](bool v) {
                    if (auto* s = self.Get()) s->HandleOnReceived(v);
                });
        }
    for (size_t t = 0; t < Tabs.size(); ++t)
        if (auto* b = Tabs[t].Get()) b->SetInteractable(static_cast<int>(t) != index);
    SetStateTab();
}

void RollupScene::SetStateTab() {
    const RollupData& r = Rollup();
    const int waiting = r.CheckCanReceiveRollup() ? r.day_rollup / DAYS_PER_WEEK : -1;
    for (size_t t = 0; t < TabNotify.size(); ++t)
        if (auto* m = TabNotify[t].Get()) m->SetActive(static_cast<int>(t) == waiting);
}

void RollupScene::HandleOnReceived(bool) { OnTabbarChanged(indexTab); }

void RollupScene::HandleRewardVideo(engine::Component*, const std::any& param) {
    const auto* list = std::any_cast<LocalData::GiftList>(&param);
    if (!list || !AdsManager::Instance) return;
    LocalData::GiftList gifts = *list;
    AdsManager::Instance->ShowAds(AdsPlacementType::CHECK_IN, [gifts](bool ok) {
        if (!ok) {
            PopUpUtils::ShowGiftPopupHaveAds(gifts, 2);
            return;
        }
        RewardUtils::AddData(gifts, true, "video_reward", "", false);
        AutoSaveData::CheckAndSaveData();
        LocalData::GiftList twice = gifts;
        for (auto& g : twice) g.Quantity *= 2;
        PopUpUtils::ShowGiftPopup(twice);
    });
}
