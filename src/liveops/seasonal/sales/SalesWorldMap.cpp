/*
 * Puts the sales' buttons on the world map and decides when a sale may open its popup by itself.
 * AttachButtons builds the buttons and remembers them in one shared list; UpdateButtons then walks
 * that list to show, hide and time them, and has to be called again whenever a sale's state may
 * have changed. Taps and automatic popups both end in the event service, and they share the
 * record's FirstOpened flag, so a sale already opened by hand does not pop up again.
 */
#include "liveops/seasonal/sales/SalesWorldMap.h"

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/BundleChooser.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/seasonal/sales/BlackMarketScene.h"
#include "liveops/seasonal/sales/OfferScenes.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace SalesWorldMap {

namespace {
constexpr int kZerovor = 12;

struct SaleButton {
    int type;
    const char* name;
    const char* key;
};
// One row per sale: event type, object name and text key. AttachButtons goes through the rows in
// order, so their order is the order in which the buttons are created.
const SaleButton kButtons[] = {
    {16, "BtnBlackMarket", "worldmap/black_market"},       {31, "BtnBlackFriday", "worldmap/black_friday"},
    {47, "BtnFlashSale", "worldmap/flash_sale"},           {33, "BtnZerovorPreLaunch", "worldmap/zerovor_pre_launch"},
    {34, "BtnZerovorLaunch", "worldmap/zerovor_launch"},   {49, "BtnSpecialOffer", "worldmap/special_offer"},
    {54, "BtnCrystalSale", "worldmap/crystal_sale"},
};

// Holds handles and not raw pointers, since the map's objects can be destroyed while this list
// lives on. The balloon is empty for an ordinary tile, which is how UpdateButtons tells the two
// apart.
struct Attached {
    int type;
    engine::Ref<engine::Object> button;
    engine::Ref<TimeRemainUI> time;
    engine::Ref<SwingController> balloon; // the special offer and the crystal sale float over the map
};

std::vector<Attached>& Buttons() {
    static std::vector<Attached> list;
    return list;
}

// True while the player does not have hero 12, the one the two launch sales are about.
bool ZerovorLocked() { return !BaseUser::Instance().InfoData().CheckUnlockHero(kZerovor); }

bool Open(int type) {
    BaseEventItemData* r = EventRecords::Get(type);
    return r && r->IsOpenEvent();
}

// An open sale is normally shown, but types 33 and 34 also need the hero to be locked. With the
// hero unlocked, an open type 33 stays hidden while an open type 31 is shown.
bool Shown(int type) {
    if (!Open(type)) return false;
    if (type == 33 || type == 34) return ZerovorLocked();
    return true;
}

void OpenEvent(int type) { EventService::Instance().OpentEvent(static_cast<EventType>(type)); }
} // namespace

void AttachButtons(engine::Object* menuBar) {
    // Forgets the buttons of an earlier map before anything else, so even a call without a menu
    // bar leaves no old entries behind.
    Buttons().clear();
    if (!menuBar) return;
    engine::Object* column = ScreenWidgets::Stretch(menuBar, "Sales");
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const SaleButton& s = kButtons[i];
        const int type = s.type;
        // Each sale's tile joins the events' tiles at the map's edge; the special offer and the
        // crystal sale bob in their places.
        if (type == 49 || type == 54) {
            SwingController* balloon = SwingController::Create(column, s.name, s.key, {});
            Buttons().push_back({type, balloon->gameObject(), balloon->timeRemainUI, balloon});
            WorldMapEvents::leftButtons.emplace_back(balloon->gameObject());
            continue;
        }
        TimeRemainUI* time = nullptr;
        auto* b = WorldMapTiles::EventTile(column, s.name, s.key, &time);
        // The type is captured by value, because the listener is called long after this loop has
        // ended.
        b->onClick().AddListener([type] { OnClickSale(type); });
        Buttons().push_back({type, b->gameObject(), time, {}});
        WorldMapEvents::leftButtons.emplace_back(b->gameObject());
    }
    // Sets the right visibility and countdowns at once, rather than leaving every new button in
    // its created state until the next update.
    UpdateButtons();
}

void UpdateButtons() {
    for (Attached& a : Buttons()) {
        engine::Object* b = a.button.Get();
        // The object behind the handle is gone, so there is nothing to update.
        if (!b) continue;
        const bool shown = Shown(a.type);
        if (SwingController* balloon = a.balloon.Get()) {
            // The balloon gets its countdown, tap and badge first; then it is shown or hidden.
            if (BaseEventItemData* r = EventRecords::Get(a.type); r && shown) {
                const int type = a.type;
                // The time is taken from the record on each update, so a changed end time reaches
                // the balloon.
                balloon->SetData(r->TimeRemain(), [type] { OnClickSale(type); }, 0);
            }
            b->SetActive(shown);
            continue;
        }
        b->SetActive(shown);
        // A hidden tile needs no countdown; it gets a fresh one when an update shows it again.
        if (!shown) continue;
        if (auto* t = a.time.Get())
            if (BaseEventItemData* r = EventRecords::Get(a.type))
                t->SetTimeRemain(r->TimeRemain(), "{0}", "", TimeRemainFormatType::HHMMSS, "");
    }
}

// The special offer and the crystal sale are not marked here, so tapping them leaves their popup's
// flag as it was.
void OnClickSale(int type) {
    // The sales that open by themselves once a run count a tap as that run's opening.
    if (type == 31 || type == 47 || type == 33 || type == 34)
        if (BaseEventItemData* r = EventRecords::Get(type)) r->FirstOpened = true;
    OpenEvent(type);
}

// For the special offer and the crystal sale; a record of another class fails the cast and gives
// false. Since OnNewDay clears both flags, the popup can come once a day, unless the player has
// chosen not to see it. True means a popup was opened.
bool ShowOfferPopup(int type) {
    auto* r = dynamic_cast<SkipTodayEventData*>(EventRecords::Get(type));
    if (!r || !r->IsOpenEvent() || r->FirstOpened || r->SkipShowToDay() || BundleChooser::CheckPopupEventShowRecent(type))
        return false;
    // Marked before opening, so a further call during the same day stops at the test above.
    r->SetFirstOpened(true);
    OpenEvent(type);
    return true;
}

bool ShowBlackMarketPopup() {
    BlackMarketData* r = BlackMarketRecord();
    // Besides its own flag, the black market waits for the clock to be synced with the server and
    // for map 1 to be unlocked. A refusal leaves the flag set, so a later call can still succeed.
    if (!r || !r->AutoPopup() || !r->IsOpenEvent() || !TimeManager::Instance().IsSyncedTimeWithServer() ||
        !BaseUser::Instance().InfoData().CheckUnlockMap(1) || BundleChooser::CheckPopupEventShowRecent(16))
        return false;
    r->SetAutoPopup(false);
    OpenEvent(16);
    return true;
}

// For the sales that use FirstOpened alone. HandleNewDay does not clear it for them, so a new day
// by itself does not bring the popup back.
bool ShowSalePopup(int type) {
    BaseEventItemData* r = EventRecords::Get(type);
    if (!r || !r->IsOpenEvent() || r->FirstOpened || BundleChooser::CheckPopupEventShowRecent(type))
        return false;
    // Stops before FirstOpened is set, so a launch sale refused because the hero is owned is not
    // marked as opened.
    if ((type == 33 || type == 34) && !ZerovorLocked()) return false;
    r->FirstOpened = true;
    OpenEvent(type);
    return true;
}

// Clears the daily flags of the two offers, if their records exist, and refreshes the buttons, as
// the set of open sales may differ on the new day. It opens no popup itself.
void HandleNewDay() {
    if (SpecialOfferData* s = SpecialOfferRecord()) s->OnNewDay();
    if (CrystalSaleEventData* c = CrystalSaleRecord()) c->OnNewDay();
    UpdateButtons();
}

} // namespace SalesWorldMap

