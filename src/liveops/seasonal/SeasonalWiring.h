#pragma once
// The seasonal events' one wiring place (called after the live-event wiring): their records,
// currencies, quest set, services, windows and world-map buttons.
namespace SeasonalWiring {
void Install();
} // namespace SeasonalWiring
