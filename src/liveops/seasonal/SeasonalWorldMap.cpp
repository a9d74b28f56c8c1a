/*
 * Puts the seasonal events on the world map by chaining onto its hooks: Install wraps each one so
 * that the earlier hook runs first and the seasonal step after it. BuildButtons makes one tile per
 * row of kButtons and keeps the handles in built_; UpdateBadges walks both by the same index to
 * set visibility, badge and countdown. Taps and automatic arrival openings both end in Open, which
 * marks the event as opened before asking for its window. When a schedule is applied, the services
 * start first and the day checks follow.
 */
#include "liveops/seasonal/SeasonalWorldMap.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/framework/BundleChooser.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"

namespace SeasonalWorldMap {

namespace {

// Row order matters twice: built_ is matched to it by index, and ShowArrivalPopup names rows 2, 3
// and 5 directly. The two numbers can differ, as with 21 and 23 for autumn, so a record lookup
// needs the first and an opening the second.
const ButtonDef kButtons[] = {
    {"BtnChristmas", "worldmap/event_christmas", 35, 35},
    {"BtnNewYear", "worldmap/event_new_year", 38, 38},
    {"BtnGreatWar", "worldmap/event_great_war", 25, 25},
    {"BtnAutumn", "worldmap/event_autumn", 21, 23},
    {"BtnValentines", "worldmap/event_valentines", 43, 43},
    {"BtnHalloween", "worldmap/event_halloween", 29, 30},
};

struct Built {
    engine::Ref<engine::Object> button, badge;
    engine::Ref<engine::ui::Text> badgeText;
    engine::Ref<TimeRemainUI> time;
};
// One entry per row of kButtons, in the same order; empty until BuildButtons has run with a bar.
std::vector<Built> built_;

bool IsOpen(int type) {
    BaseEventItemData* r = EventRecords::Get(type);
    return r && r->IsOpenEvent();
}

// Takes the record type, not the open type. Events with a yes-or-no test give 1 when something
// waits; 0 hides the badge.
int BadgeOf(int type) {
    switch (type) {
    case 35: return Christmas::Record().GetNumberCanReceive();
    case 38: return NewYear::Record().GetNumberCanReceive();
    case 25: return GreatWar::Record().CanReceive() ? 1 : 0;
    case 21: return Autumn::Record().CanReceiveFreeShop() ? 1 : 0;
    case 43: return Valentines::Record().GetNumberCanReceive();
    case 29: return Halloween::Record().CanClaimSignIn() ? 1 : 0;
    default: return 0;
    }
}

// Sets the flag that ShowArrivalPopup tests, so a tap on the tile also stops a later automatic
// opening. Halloween has a flag of its own; the others use FirstOpened, and a missing record
// doesn't prevent the opening call.
void Open(const ButtonDef& def) {
    if (def.recordType == 29) Halloween::Record().HalloweenFirstOpened = true;
    else if (BaseEventItemData* r = EventRecords::Get(def.recordType)) r->FirstOpened = true;
    EventService::Instance().OpentEvent(static_cast<EventType>(def.openType));
}

} // namespace

const ButtonDef* Buttons(int* count) {
    if (count) *count = int(std::size(kButtons));
    return kButtons;
}

// Runs from the map's update hook and again after a schedule is applied, so it has to stand
// repeated calls; the two autumn checks return early until their stored day end has passed.
void UpdateEventData() {
    Christmas::Record().CheckResetQuest();
    NewYear::Record().UpdateDay();
    AutumnFestivalData& autumn = Autumn::Record();
    autumn.CheckResetReceiveLanternFree();
    autumn.CheckResetDropLantern();
    Halloween::Record().UpdateTimeSinIn();
}

// Drops the handles of the previous bar first, so a null bar leaves no tiles for UpdateBadges to
// touch.
void BuildButtons(engine::Object* bar) {
    built_.clear();
    if (!bar) return;
    for (const ButtonDef& def : kButtons) {
        // The event's tile with its countdown, among the map's edge tiles (the map places it).
        TimeRemainUI* remain = nullptr;
        auto* b = WorldMapTiles::EventTile(bar, def.name, def.key, &remain);
        engine::Object* badge = ScreenWidgets::Panel(b->gameObject(), "Badge", {26, 26}, WorldMapTiles::BadgeCorner(true),
                                                     {0.95f, 0.2f, 0.2f, 1});
        auto* count = ScreenWidgets::Label(badge, "Count", "", {26, 26}, {0, 0}, 16);
        badge->SetActive(false);
        // The listener outlives this loop; the pointer stays valid because kButtons is static.
        const ButtonDef* d = &def;
        b->onClick().AddListener([d] { Open(*d); });
        Built entry;
        entry.button = b->gameObject();
        entry.badge = badge;
        entry.badgeText = count;
        entry.time = remain;
        // Pushed for each row without skipping, or the indexes would shift against kButtons.
        built_.push_back(entry);
        WorldMapEvents::leftButtons.emplace_back(b->gameObject());
    }
    UpdateBadges();
}

void UpdateBadges() {
    // The Great War's open flag follows the player's stars and claims.
    GreatWarEventData& gw = GreatWar::Record();
    // Has to come before the loop, where IsOpen reads the flag.
    gw.UpdateOpenEvent(gw.CanReceive());
    for (size_t i = 0; i < built_.size() && i < std::size(kButtons); ++i) {
        const ButtonDef& def = kButtons[i];
        engine::Object* b = built_[i].button.Get();
        // The handle can be empty if the tile is gone while its entry remains.
        if (!b) continue;
        const bool open = IsOpen(def.recordType);
        b->SetActive(open);
        if (!open) continue;
        // The world map stacks the open buttons with the other events' (WorldMapEvents::leftButtons).
        const int badge = BadgeOf(def.recordType);
        if (auto* o = built_[i].badge.Get()) o->SetActive(badge > 0);
        if (auto* t = built_[i].badgeText.Get()) t->SetText(std::to_string(badge));
        if (auto* t = built_[i].time.Get()) {
            BaseEventItemData* r = EventRecords::Get(def.recordType);
            const int64_t remain = r ? r->TimeRemain() : 0;
            // Hours, minutes and seconds: what fits the tile's strip on one line.
            if (remain > 0) t->SetTimeRemain(remain, TimeRemainFormatType::HHMMSS);
            else if (t->TimeLb.Get()) t->TimeLb.Get()->SetText("");
            // An event without an end shows no empty strip.
            if (engine::Object* strip = b->FindChild("TimeBack")) strip->SetActive(remain > 0);
        }
    }
}

// Returns true only when it asked for a window. Each case refuses if CheckPopupEventShowRecent
// holds for its open type, the event is closed or it was opened before; the last test is the
// event's own: Synced for autumn, CanAutoShowPopup for the Great War, a claimable sign-in for
// Halloween.
bool ShowArrivalPopup(int step) {
    switch (step) {
    case WorldMapArrival::AUTUMN_FESTIVAL: {
        AutumnFestivalData& autumn = Autumn::Record();
        if (BundleChooser::CheckPopupEventShowRecent(23) || !autumn.IsOpenEvent() || autumn.FirstOpened || !Seasonal::Synced())
            return false;
        Open(kButtons[3]);
        return true;
    }
    case WorldMapArrival::GREAT_WAR: {
        GreatWarEventData& gw = GreatWar::Record();
        if (BundleChooser::CheckPopupEventShowRecent(25) || !gw.IsOpenEvent() || gw.FirstOpened || !gw.CanAutoShowPopup())
            return false;
        Open(kButtons[2]);
        return true;
    }
    case WorldMapArrival::HALLOWEEN: {
        HalloweenEventData& h = Halloween::Record();
        if (BundleChooser::CheckPopupEventShowRecent(30) || !h.IsOpenEvent() || h.HalloweenFirstOpened || !h.CanClaimSignIn())
            return false;
        Open(kButtons[5]);
        return true;
    }
    default: return false;
    }
}

// Autumn::Init registers listeners only while its event is open, so it needs the schedule applied
// first.
void OnScheduleApplied() {
    ChristmasEventService::Instance().Init();
    NewYearEventService::Instance().Init();
    Autumn::Init();
    UpdateEventData();
}

void Install() {
    auto prevUpdate = WorldMapEvents::updateEventData;
    WorldMapEvents::updateEventData = [prevUpdate] {
        if (prevUpdate) prevUpdate();
        UpdateEventData();
    };
    auto prevBuild = WorldMapEvents::buildButtons;
    WorldMapEvents::buildButtons = [prevBuild](engine::Object* bar) {
        if (prevBuild) prevBuild(bar);
        BuildButtons(bar);
    };
    auto prevBadges = WorldMapEvents::updateBadges;
    WorldMapEvents::updateBadges = [prevBadges] {
        if (prevBadges) prevBadges();
        UpdateBadges();
    };
    // A true from the earlier hook ends the step, so the seasonal popup never opens on top of one
    // already shown for it.
    auto prevPopup = WorldMapEvents::showArrivalPopup;
    WorldMapEvents::showArrivalPopup = [prevPopup](int step) {
        if (prevPopup && prevPopup(step)) return true;
        return ShowArrivalPopup(step);
    };
    auto prevApplied = EventService::onScheduleApplied;
    EventService::onScheduleApplied = [prevApplied] {
        if (prevApplied) prevApplied();
        OnScheduleApplied();
    };
}

} // namespace SeasonalWorldMap
