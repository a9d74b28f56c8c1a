#pragma once
// Start-up of the live events: the record classes under the saved roots, the quest sets, the
// services the lower layers call up through, the world map's event hooks, the online tick and
// the event screens by name. Called once from the app's start-up.
namespace EventsWiring {
void Install();
}
