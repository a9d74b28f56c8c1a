#pragma once
// Reads a map file into the battle state. A map file is a comma-separated table: its first row
// holds the map settings and every row (the first included) one spawn.
//
// Standard form, settings: "gold", "health", "time_show_button_next", "time_auto_next_wave",
// "rate_3_star", "rate_2_star" (required), "limit_total_wave", "min_bonus_gem",
// "max_bonus_gem" (optional) and "tower_lock" (required; entries kind_level_branch joined by
// '@'). Spawn columns: "wave", "no", "time", "enemy_id", "gate" (required), "lane" (optional,
// empty or absent: a lane drawn at each spawn) and "difficulty" (optional: the least difficulty
// the row spawns in, 1 nightmare and hell, 2 hell only; empty or absent: every difficulty; the
// waves that only harder difficulties have come after the others).
// Tournament form: the first four settings and "limit_total_wave"; every row has the five
// increase columns in percent and "loop": empty for a spawn row, or a wave number L whose
// spawns (as they stand at that row) are repeated into the row's wave with the row's increases.
//
// A missing required column, a cell that does not parse, a number outside its bounds (waves,
// spawns, delays, gold, lives, timers, bonus gems, increases, gates), a gate the battle's map
// does not have, a wave number that skips a wave or an unknown enemy id refuses the whole file
// (either form) with one tagged line; the battle state is then left without waves, so none ever starts.
#include <map>
#include <string>
#include <string_view>

#include "foundation/core/Singleton.h"

class DataRow;

namespace Gameplay {

class ReadMapData : public Singleton<ReadMapData> {
public:
    struct TournamentWaveItem {
        int Wave = 0, no = 0;
        float time = 0;
        int id = 0, gate = 0;
        float HealthIncrease = 0, DamageIncrease = 0, ArmorIncrease = 0, ResistanceIncrease = 0,
              MoveSpeedIncrease = 0;
        int Lane = -1;
        void SetWave(int wave) { Wave = wave; }
    };

    // The most gates a map can have (the wave runner's limit). Once the battle's map is made, a
    // gate it lacks refuses the file too.
    static constexpr int MAX_GATES = 50;

    // True when the whole file was read; the done event is raised only then.
    bool StartReadMap(std::string_view text, const std::string& name = "map");
    bool ReadMapTournament(int id);
    bool ReadMapTournamentText(std::string_view text, const std::string& name = "tournament map");
    // The cell parsed as a decimal and divided by 100; 0 when absent or empty.
    static float GetFloatValue(const DataRow& row, const std::string& key);

private:
    friend class Singleton<ReadMapData>;
    ReadMapData() = default;
};

} // namespace Gameplay
