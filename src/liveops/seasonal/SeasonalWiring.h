#pragma once
// The seasonal events' one wiring place (called after the live-event wiring): their records,
// currencies, quest set, services, windows and world-map buttons.
#include <vector>

#include "state/framework/BaseItem.h"

namespace SeasonalWiring {
void Install();
// The start of a run, once the quests are read (the title's data step): the events open in the
// saved schedule count from now on, and this run's schedule is asked for, so that a battle played
// before the first world map (a new player's first) counts for the events as for the daily quests.
void StartUp();
// The reward popup's gifts of the open events, granted and saved: the battle's hero pieces and
// snowflakes, and after the popup's video the snowflakes and pieces once more.
std::vector<Data::BaseItem> BattleGifts(bool isVictory, int wave);
std::vector<Data::BaseItem> VideoGifts(int wave);
} // namespace SeasonalWiring
