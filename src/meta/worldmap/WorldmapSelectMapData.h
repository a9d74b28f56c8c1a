#pragma once
// A request to the world map to select a map: the data of the screen "WorldMap" (a replay from a
// battle's result) or the payload of the dispatcher event SELECT_MAP_WORLDMAP.
#include "state/framework/StateTypes.h"

struct WorldmapSelectMapData {
    int MapId = 0;
    Data::GameMode GameMode = Data::GameMode::CAMPAIGN;
    Data::DifficultyType DifficultyType = Data::DifficultyType::NORMAL;
};
