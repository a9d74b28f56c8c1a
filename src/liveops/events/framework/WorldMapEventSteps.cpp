/*
 * Connects the world map to the live events through the hooks that Install sets. AttachButton
 * finds the event button and builds its badge, keeping handles that UpdateBadgeEvent later uses to
 * show the button and the count. ShowArrivalPopup turns one step of the arrival chain into the
 * check and the opening of one popup. The handles and the running count are shared by the whole
 * namespace and outlive any single menu bar.
 */
#include "liveops/events/framework/WorldMapEventSteps.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/framework/BundleChooser.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/seasonal/sales/SalesWorldMap.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapEvents.h"

namespace WorldMapEventSteps {

namespace {
engine::Ref<engine::Object> button_;
engine::Ref<engine::Object> badge_;
engine::Ref<engine::ui::Text> badgeText_;
// Newly opened events counted so far. It has to persist between calls because the stored number is
// updated at the first count: with 0 stored and 3 open it becomes 3, and the next call finds 3
// equal to 3 and adds nothing.
int counted_ = 0;
} // namespace

int UpdateBadgeEvent() {
    EventService& service = EventService::Instance();
    const int open = EventRecords::GetNumberEventOpen();
    const int stored = engine::PlayerPrefs::Get<int>(EVENT_CHECK_NUMBER, 0);
    if (service.IsNotifyOpenEventScene && stored != open) {
        engine::PlayerPrefs::Set<int>(EVENT_CHECK_NUMBER, open);
        counted_ += open;
    }
    // The event hub clears the notice flag when it is created, so from then on the badge counts
    // claimable rewards alone.
    if (!service.IsNotifyOpenEventScene) counted_ = 0;
    // Until the schedule has been loaded the number of open events says nothing, so the button's
    // visibility is left as it is.
    if (auto* b = button_.Get(); b && service.IsUpdateEvent) b->SetActive(open > 0);
    const int count = counted_ + EventRecords::GetNumberCanReceive();
    // Posted whether or not the menu bar exists, so listeners get the count even while the handles
    // below are empty.
    if (NotificationCenter* n = NotificationCenter::DefaultCenter()) n->PostNotificationBadge(BadgeType::Event, count);
    if (auto* b = badge_.Get()) b->SetActive(count > 0);
    if (auto* t = badgeText_.Get()) t->SetText(std::to_string(count));
    SalesWorldMap::UpdateButtons();
    return count;
}

void AttachButton(engine::Object* menuBar) {
    if (!menuBar) return;
    engine::Object* button = menuBar->FindChild("BtnEvent");
    // Assigned before the null test, so a menu bar without the button also drops the handle to an
    // earlier button.
    button_ = button;
    if (!button) return;
    // Once the schedule is known, shown only while one of the quest events is open.
    if (EventService::Instance().IsUpdateEvent) button->SetActive(EventRecords::GetNumberEventOpen() > 0);
    // The count sits inside the tile's top right corner, where the tile beside it cannot cover it.
    const engine::Vec2 size = engine::ui::RectTransform::Of(button)->sizeDelta();
    engine::Object* badge =
        ScreenWidgets::Panel(button, "BadgeEvent", {30, 30}, {size.x / 2 - 14, size.y / 2 - 14}, {0.95f, 0.2f, 0.2f, 1});
    badgeText_ = ScreenWidgets::Label(badge, "Count", "", {30, 30}, {0, 0}, 18);
    badge_ = badge;
    // The label is still empty here; UpdateBadgeEvent writes the count and shows the badge when it
    // is above 0.
    badge->SetActive(false);
    // The sales buttons are attached only on a bar that has the event button, since the return
    // above ends the method otherwise.
    SalesWorldMap::AttachButtons(menuBar);
}

namespace {
bool Synced() { return TimeManager::Instance().IsSyncedTimeWithServer(); }

bool ShowSevenDayPopup() {
    SevenDaySignInEventData& r = SevenDay::SignIn();
    // One failed check is enough to pass the step over: shown recently, clock not synced, event
    // closed, nothing to claim, or already shown over the map.
    if (BundleChooser::CheckPopupEventShowRecent(11) || !Synced() || !r.IsOpenEvent() || r.GetNumberCanReceive() <= 0 ||
        r.IsShowPopupWorldmap)
        return false;
    r.SetShowWorldmap(true);
    EventService::Instance().OpentEvent(static_cast<EventType>(11));
    return true;
}

bool ShowBattleOrderPopup() {
    // The mark is set when the event window opens over the map, and is not saved.
    BattleOrderExchangeRewardData& r = BattleOrder::Exchange();
    if (BundleChooser::CheckPopupEventShowRecent(18) || !r.IsOpenEvent() || r.IsFirstOpenWorldmap || !Synced())
        return false;
    if (NxSceneManager* m = NxSceneManager::Instance()) m->AddScreen("BattleOrderEventScene");
    return true;
}
} // namespace

// The result tells the chain whether a screen was opened, so a step whose conditions fail must
// return false.
bool ShowArrivalPopup(int step) {
    switch (step) {
    case WorldMapArrival::SPECIAL_OFFER: return SalesWorldMap::ShowOfferPopup(49);
    case WorldMapArrival::CRYSTAL_SALE: return SalesWorldMap::ShowOfferPopup(54);
    case WorldMapArrival::SEVEN_DAY: return ShowSevenDayPopup();
    case WorldMapArrival::BLACK_MARKET: return SalesWorldMap::ShowBlackMarketPopup();
    case WorldMapArrival::BATTLE_ORDER: return ShowBattleOrderPopup();
    case WorldMapArrival::BLACK_FRIDAY: return SalesWorldMap::ShowSalePopup(31);
    case WorldMapArrival::PRE_LAUNCH: return SalesWorldMap::ShowSalePopup(33);
    case WorldMapArrival::LAUNCH: return SalesWorldMap::ShowSalePopup(34);
    case WorldMapArrival::FLASH_SALE: return SalesWorldMap::ShowSalePopup(47);
    default: return false; // the seasonal steps are added by their own wiring
    }
}

void Install() {
    WorldMapEvents::fetchSchedule = [](std::function<void()> done) {
        // The outcome is dropped on purpose of the signature: done takes no argument and runs for
        // a failed fetch as well as for a good one.
        EventService::Instance().GetAllEvent([done](bool) { done(); }, false);
    };
    WorldMapEvents::onRestore = [] { EventService::Instance().SetUpdateEvent(false); };
    WorldMapEvents::updateEventData = [] { EventRecords::UpdateEventData(); };
    WorldMapEvents::buildButtons = [](engine::Object* bar) { AttachButton(bar); };
    WorldMapEvents::updateBadges = [] { UpdateBadgeEvent(); };
    WorldMapEvents::showArrivalPopup = [](int step) { return ShowArrivalPopup(step); };
    WorldMapEvents::bundleShownRecently = [](int id) { return BundleChooser::CheckPopupBundleShowRecent(id); };
}

} // namespace WorldMapEventSteps
