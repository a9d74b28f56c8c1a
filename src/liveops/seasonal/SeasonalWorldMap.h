#pragma once
// The world map's side of the seasonal events: a button per event, shown while its event is
// open (the Great War's while something is left to earn), with its countdown and badge; the day
// checks on each showing; the services started once the schedule is known; and the automatic
// openings of the autumn festival, the Great War and Halloween.
namespace engine {
class Object;
}

namespace SeasonalWorldMap {
struct ButtonDef {
    const char* name;   // the button object, under the menu bar
    const char* key;    // its text
    int recordType;     // the record that decides it is shown
    int openType;       // the type it opens
};
// The buttons, in their column order.
const ButtonDef* Buttons(int* count);
void UpdateEventData();
void BuildButtons(engine::Object* menuBar);
void UpdateBadges();
bool ShowArrivalPopup(int step);
void OnScheduleApplied();
// Wraps the live events' world-map hooks (installed just before) with the seasonal steps.
void Install();
} // namespace SeasonalWorldMap
