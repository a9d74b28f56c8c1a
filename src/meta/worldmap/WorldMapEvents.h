#pragma once
// What the world map asks of the live events, which sit above it: the live-event wiring
// installs these at start-up (each empty slot does nothing).
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Object;
}

struct WorldMapEvents {
    // At the map's start: fetch the schedule (once a run), then `done` whatever the result.
    static inline std::function<void(std::function<void()> done)> fetchSchedule;
    // The saved state was restored: the schedule is asked for again.
    static inline std::function<void()> onRestore;
    // Each time the map is shown: the day checks of the event records.
    static inline std::function<void()> updateEventData;
    // The menu bar was built: the event button's badge and visibility are added to it.
    static inline std::function<void(engine::Object* menuBar)> buildButtons;
    // The badges and event buttons are refreshed.
    static inline std::function<void()> updateBadges;
    // One event step of the arrival chain, by its place in the chain (see WorldMapArrival.h):
    // opens that event's screen when its gate holds; true when it did.
    static inline std::function<bool(int step)> showArrivalPopup;
    // Whether the end-of-battle offers have just shown this sale bundle (by its row id).
    static inline std::function<bool(int bundleId)> bundleShownRecently;
    // The tournament's part of its badge: a season reward waits, plus the next buff level is
    // affordable.
    static inline std::function<int()> tournamentBadge;
    // The tournament button: answers whether the tournament may open (the notice when it is not
    // yet open; a version check with the server first when one is due).
    static inline std::function<void(std::function<void(bool)> answer)> openTournament;
    // The event tiles that `buildButtons` made (WorldMapTiles). Each event shows and hides its
    // own; the map puts the shown ones in the slots of its events' group at the left edge after
    // every refresh, so tiles of several events never lie on each other.
    static inline std::vector<engine::Ref<engine::Object>> leftButtons;
};
