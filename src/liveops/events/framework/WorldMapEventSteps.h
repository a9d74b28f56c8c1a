#pragma once
// The world map's side of the live events: its event button and badge, the day checks on each
// showing, the schedule fetch at its start and its automatic event popups.
namespace engine {
class Object;
}

namespace WorldMapEventSteps {
inline constexpr const char* EVENT_CHECK_NUMBER = "event_check_number";
// Counts the newly opened events (while the notice is due), shows the event button while one of
// the six quest events is open, and posts the Event badge. The badge's count.
int UpdateBadgeEvent();
// The event button's badge on the menu bar.
void AttachButton(engine::Object* menuBar);
// One event step of the world map's arrival chain (WorldMapArrival): true when it opened its screen.
bool ShowArrivalPopup(int step);
// Installs the world map's hooks.
void Install();
} // namespace WorldMapEventSteps
