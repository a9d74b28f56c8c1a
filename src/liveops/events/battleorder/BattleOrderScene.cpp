/*
 * Puts the battle order on screen: a window of four tabs, a popup for the elite order and a button
 * on the world map. The window creates a controller for a tab in BuildContent and passes later tab
 * changes to it in FillContent, keeping just references to the controllers. What is open or
 * claimable is read from the BattleOrder records at each call, so nothing is cached here. The
 * popup uses the same elite order controller as the window's last tab.
 */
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
#include "liveops/events/battleorder/BattleOrderEliteOrderController.h"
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

} // namespace

namespace BattleOrderScenes {

void Register() {
    NxApplication::RegisterController<BattleOrderEventScene>(BattleOrderEventScene::SCENE_NAME);
    NxApplication::RegisterController<BattleOrderEliteBundleScene>(BattleOrderEliteBundleScene::SCENE_NAME);
}

// The records and quest sets come first, because the button's callbacks and the refresh step below
// read them as soon as the map runs them.
void Install() {
    BattleOrder::Install();
    Register();
    EventMapButtons::Add("BtnBattleOrder", "worldmap/battle_order", [] { return BattleOrder::IsAnyOpen(); },
                         [] { return BattleOrder::GetNumberCanReceiveBattleOrder(); },
                         20);
    EventMapButtons::AddRefreshStep([] { BattleOrder::UpdateAtWorldMap(); });
}

} // namespace BattleOrderScenes

// The order has to match the Tab enum, since the position is the index passed to the other tab
// methods: the third key belongs to TAB_ADVANCE = 2.
std::vector<std::string> BattleOrderEventScene::TabKeys() const {
    return {"event/tab_battle_order_reward", "event/tab_battle_order_daily", "event/tab_battle_order_advance",
            "event/tab_battle_order_elite"};
}

// The four pieces have separate schedules, so the window may show only some of its tabs.
bool BattleOrderEventScene::TabShown(int i) const {
    switch (i) {
    case TAB_REWARD: return BattleOrder::Exchange().IsOpenEvent();
    case TAB_DAILY: return BattleOrder::Daily().IsOpenEvent();
    case TAB_ADVANCE: return BattleOrder::Advance().IsOpenEvent();
    case TAB_ELITE: return BattleOrder::Elite().IsOpenEvent();
    }
    return false;
}

// The elite tab has no case and so no badge; claimable elite rows show on the reward tab, whose
// count covers both tracks.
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
    // The dispatcher may be absent. The registration is paired with the removal in OnDisable, so a
    // disabled window no longer gets tab requests.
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

// Accepts the event type as the enum or as a plain int. The pointer form of any_cast gives null on
// another type instead of throwing, so an unexpected payload leaves -1 and selects nothing. Type
// 17 opens TAB_ELITE; other types are ignored.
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
        // The track controller asks for the popup through this function and need not know the
        // scene. Its closed callback runs when the popup closes, which lets the track catch up
        // with an order bought there; without a scene manager nothing opens and closed is not
        // called.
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
        // The cast to the shared base gives both branches of the conditional one pointer type,
        // which two different controller classes would otherwise lack.
        BattleOrderQuestController* c = daily ? static_cast<BattleOrderQuestController*>(BattleOrderDailyQuestController::Create(parent))
                                              : BattleOrderAdvanceQuestController::Create(parent);
        c->index = i;
        (daily ? dailyController : advanceController) = c;
        return;
    }
    case TAB_ELITE: eliteController = BattleOrderEliteOrderController::Create(parent, TAB_ELITE, 240, true); return;
    }
}

// A reference is empty until its tab has been built, or once its object is gone, and the call then
// does nothing.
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
    case TAB_ELITE:
        if (auto* c = eliteController.Get()) c->OnTabbarChanged(i);
        return;
    }
}

// ---- elite order popup ----

void BattleOrderEliteBundleScene::Awake() {
    NxController::Awake();
    // Lets the back key reach OnBackKeyPressed, which closes the popup just as the X button does.
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Popup(*this, {760, 520});
    // Created on Awake so that it is there when OnSet asks for its data.
    controller = BattleOrderEliteOrderController::Create(panel, 0, 215, false);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {345, 225}, {0.7f, 0.2f, 0.15f, 1});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

// The payload is ignored, because the controller is filled without any input from the opener.
void BattleOrderEliteBundleScene::OnSet(const std::any&) { SetData(); }
void BattleOrderEliteBundleScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}
void BattleOrderEliteBundleScene::SetData() {
    if (auto* c = controller.Get()) c->SetData();
}
