#include "liveops/events/battleorder/BattleOrderScene.h"

#include <algorithm>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/BattleOrderViews.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/BaseQuest.h"

using engine::Object;
using EventWindowText::T;

namespace {

// The elite order's event type, whose tab the upgrade button selects.
constexpr int kEliteOrderType = 17;

void InfoButton(Object* parent) {
    auto* info = ScreenWidgets::Button(parent, "BtnInfo", "?", {48, 48}, {415, 250}, {0.25f, 0.4f, 0.7f, 1});
    info->onClick().AddListener([] { EventWindowText::ShowInfo("event/battle_order_info"); });
}

// The elite order's texts and buy button (the tab and the popup show the same).
void FillElite(engine::ui::Text* title, engine::ui::Text* description, engine::ui::Text* gifts, engine::ui::Button* buy) {
    if (title) title->SetText(T("event/battle_order_elite_title"));
    if (description) description->SetText(T("event/battle_order_elite_description"));
    if (gifts) gifts->SetText(BattleOrderScenes::EliteGiftText());
    if (buy) {
        const BattleOrderEliteBundleData& elite = BattleOrder::Elite();
        const SaleBundleItemData* row = BattleOrder::EliteBundleRow();
        EventHubText::SetClaimState(buy, elite.CanBuyEliteBundle() && row);
        EventWindowText::SetButtonText(buy, elite.IsReceivedEliteBundle() ? T("button/reward_video_received")
                                            : row                        ? row->GetLocalPrice()
                                                                         : "");
    }
}

void BuyEliteThenRefresh() {
    BattleOrder::BuyElite([](bool, const LocalData::GiftList&) {});
}

} // namespace

namespace BattleOrderScenes {

void Register() {
    NxApplication::RegisterController<BattleOrderEventScene>(BattleOrderEventScene::SCENE_NAME);
    NxApplication::RegisterController<BattleOrderEliteBundleScene>(BattleOrderEliteBundleScene::SCENE_NAME);
}

void Install() {
    BattleOrder::Install();
    Register();
    EventMapButtons::Add("BtnBattleOrder", "worldmap/battle_order", {-515, 220}, [] { return BattleOrder::IsAnyOpen(); },
                         [] { return BattleOrder::GetNumberCanReceiveBattleOrder(); },
                         20);
    EventMapButtons::AddRefreshStep([] { BattleOrder::UpdateAtWorldMap(); });
}

std::string EliteGiftText() {
    const SaleBundleItemData* row = BattleOrder::EliteBundleRow();
    if (!row) return "";
    return "- " + EventWindowText::GiftLines(row->GetRawGiftsItemsData(), "\n- ");
}

} // namespace BattleOrderScenes

std::vector<std::string> BattleOrderEventScene::TabKeys() const {
    return {"event/tab_battle_order_reward", "event/tab_battle_order_daily", "event/tab_battle_order_advance",
            "event/tab_battle_order_elite"};
}

bool BattleOrderEventScene::TabShown(int i) const {
    switch (i) {
    case TAB_REWARD: return BattleOrder::Exchange().IsOpenEvent();
    case TAB_DAILY: return BattleOrder::Daily().IsOpenEvent();
    case TAB_ADVANCE: return BattleOrder::Advance().IsOpenEvent();
    case TAB_ELITE: return BattleOrder::Elite().IsOpenEvent();
    }
    return false;
}

bool BattleOrderEventScene::TabBadge(int i) const {
    switch (i) {
    case TAB_REWARD: return BattleOrder::Exchange().GetNumberCanReceive() > 0;
    case TAB_DAILY: return BattleOrder::Daily().GetNumberCanReceive() > 0;
    case TAB_ADVANCE: return BattleOrder::Advance().GetNumberCanReceive() > 0;
    }
    return false;
}

void BattleOrderEventScene::OnEnable() {
    EventWindowFrame::OnEnable();
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::SELECT_TAB_EVENT, this, &BattleOrderEventScene::HandleSelectTab);
    // An event window shown on the world map stops the automatic opening for this run.
    if (NxSceneManager* m = NxSceneManager::Instance(); m && m->IsSceneActive("WorldMap")) BattleOrder::Exchange().SetFirstOpenWorldmap();
}

void BattleOrderEventScene::OnDisable() {
    EventWindowFrame::OnDisable();
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::SELECT_TAB_EVENT, this, &BattleOrderEventScene::HandleSelectTab);
}

void BattleOrderEventScene::HandleSelectTab(engine::Component*, const std::any& payload) {
    int type = -1;
    if (const auto* t = std::any_cast<EventType>(&payload)) type = int(*t);
    else if (const auto* n = std::any_cast<int>(&payload)) type = *n;
    if (type == kEliteOrderType) SelectTab(TAB_ELITE);
}

void BattleOrderEventScene::BuildContent(int i, Object* parent) {
    InfoButton(parent);
    switch (i) {
    case TAB_REWARD: {
        auto* c = BattleOrderExchangeRewardController::Create(parent);
        c->index = TAB_REWARD;
        c->openEliteOrder = [](std::function<void()> closed) {
            if (NxSceneManager* m = NxSceneManager::Instance())
                m->PopUp(BattleOrderEliteBundleScene::SCENE_NAME, {}, {}, [closed](NxController*) {
                    if (closed) closed();
                });
        };
        rewardController = c;
        return;
    }
    case TAB_DAILY:
    case TAB_ADVANCE: {
        const bool daily = i == TAB_DAILY;
        ScreenWidgets::Label(parent, "Header", T(daily ? "event/battle_order_daily_header" : "event/battle_order_advance_header"),
                             {600, 40}, {-120, 250}, 22);
        BattleOrderQuestController* c = daily ? static_cast<BattleOrderQuestController*>(BattleOrderDailyQuestController::Create(parent))
                                              : BattleOrderAdvanceQuestController::Create(parent);
        c->index = i;
        (daily ? dailyController : advanceController) = c;
        return;
    }
    case TAB_ELITE: {
        eliteTitleLb = ScreenWidgets::Label(parent, "Title", "", {760, 48}, {-20, 240}, 30);
        eliteDescriptionLb = ScreenWidgets::Label(parent, "Description", "", {800, 80}, {0, 160}, 20);
        eliteGiftLb = ScreenWidgets::Label(parent, "Gifts", "", {800, 160}, {0, 20}, 22);
        auto* buy = ScreenWidgets::Button(parent, "BtnBuy", "", {240, 72}, {0, -200}, {0.25f, 0.6f, 0.25f, 1});
        buy->onClick().AddListener([] { BuyEliteThenRefresh(); });
        eliteBuyBtn = buy;
        return;
    }
    }
}

void BattleOrderEventScene::FillContent(int i) {
    switch (i) {
    case TAB_REWARD:
        if (auto* c = rewardController.Get()) c->OnTabbarChanged(i);
        return;
    case TAB_DAILY:
        if (auto* c = dailyController.Get()) c->OnTabbarChanged(i);
        return;
    case TAB_ADVANCE:
        if (auto* c = advanceController.Get()) c->OnTabbarChanged(i);
        return;
    case TAB_ELITE: FillElite(eliteTitleLb.Get(), eliteDescriptionLb.Get(), eliteGiftLb.Get(), eliteBuyBtn.Get()); return;
    }
}

// ---- elite order popup ----

void BattleOrderEliteBundleScene::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Popup(*this, {760, 520});
    ScreenWidgets::Label(panel, "Title", T("event/battle_order_elite_title"), {600, 50}, {0, 215}, 30);
    ScreenWidgets::Label(panel, "Description", T("event/battle_order_elite_description"), {680, 80}, {0, 140}, 20);
    giftLb = ScreenWidgets::Label(panel, "Gifts", "", {680, 160}, {0, 10}, 22);
    engine::Ref<BattleOrderEliteBundleScene> self(this);
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {240, 72}, {0, -185}, {0.25f, 0.6f, 0.25f, 1});
    buy->onClick().AddListener([self] {
        BattleOrder::BuyElite([self](bool ok, const LocalData::GiftList&) {
            if (auto* s = self.Get(); s && ok) s->SetData();
        });
    });
    buyBtn = buy;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {345, 225}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

void BattleOrderEliteBundleScene::OnSet(const std::any&) { SetData(); }
void BattleOrderEliteBundleScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}
void BattleOrderEliteBundleScene::SetData() { FillElite(nullptr, nullptr, giftLb.Get(), buyBtn.Get()); }
