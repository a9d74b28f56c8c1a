#pragma once
// Soldiers that stand on a map from the start, with no barrack of their own: the first map's
// royal guards and the elf guards of the maps that introduce the elf sentinels. The map's template
// lists them (soldier template id, stats table and place); the map's script sets them up when the
// battle starts. A fallen guard is not replaced.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/hub/LocalDataType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class Soldier;

namespace Tutorial {

struct GuardSpec {
    int soldierId = 0;
    // The table whose first row gives the guard's figures (a level-0 troop of that kind).
    LocalDataType table = LocalDataType::Barrack;
    engine::Vec3 position;
};

// Reads the list `key` of a script's fields: entries {"soldier": id, "table": "Barrack" |
// "ElfBarrack", "position": [x, y, z]}. A bad entry is logged and left out.
std::vector<GuardSpec> ReadGuards(const nlohmann::json& fields, const char* key, const std::string& who);

// Puts the guards on the field: each from its soldier template, with its table's level-0 figures,
// standing at its place. None when the battle has no soldier pool.
std::vector<engine::Ref<Soldier>> SpawnGuards(const std::vector<GuardSpec>& specs);

} // namespace Tutorial
