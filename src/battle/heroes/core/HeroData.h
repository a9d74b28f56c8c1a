#pragma once
// HeroData: the stat row of a hero-shaped summon (a wolf cub, a skeleton troop), read from a
// small table of its skill. A column that is absent leaves its field at 0; a bad cell is logged
// by the reader and leaves the field as it was.
#include <optional>
#include <string>
#include <string_view>

#include "data/table/DataTypes.h"
#include "data/table/DataRow.h"

namespace Unit {

class HeroData {
public:
    int id = 0;
    std::string name;
    float health = 0, move_speed = 0, move_speed_fast = 0, attack_speed = 0, armor = 0, regent_rate = 0,
          resistance = 0, min_damage = 0, max_damage = 0, min_ranged_damage = 0, max_ranged_damage = 0,
          attack_range = 0, crit_chance = 0, crit_damage = 0, exp_up_level = 0;
    std::string description;
    float distance_attack = 0, time_revive = 0, time_cooldown_regent_rate = 0, detect_range = 0;
    DamageType dame_type = DamageType::PHYSICS, dame_ranged_type = DamageType::PHYSICS;

    // The first row of a table text; false (with one line) when there is none.
    bool ParseData(std::string_view text);
    // One row; a missing row logs "data hero null" and changes nothing.
    bool ParseData(const DataRow* row);
};

} // namespace Unit
