/*
 * Fills the stats from one table row. The text overload parses the table and passes its first row,
 * or null when there are no rows, to the row overload, which does the writing. The name,
 * description and distance_attack members are not set here.
 */
#include "battle/heroes/core/HeroData.h"

#include "data/table/CSVReader.h"
#include "foundation/core/Log.h"

namespace Unit {

bool HeroData::ParseData(std::string_view text) {
    auto rows = CSVReader::Read(text, "hero summon");
    // The pointer looks into the local rows, so it is good only until this call returns; the row
    // overload must not keep it.
    return ParseData(rows.empty() ? nullptr : &rows.front());
}

bool HeroData::ParseData(const DataRow* row) {
    if (!row) {
        Log::Info("data hero null");
        return false;
    }
    const DataRow& r = *row;
    CSVReader::ParseIntField(r, "id", id);
    const std::pair<const char*, float*> floats[] = {
        {"health", &health},
        {"move_speed", &move_speed},
        {"move_speed_fast", &move_speed_fast},
        {"attack_speed", &attack_speed},
        {"armor", &armor},
        {"regent_rate", &regent_rate},
        {"resistance", &resistance},
        {"min_damage", &min_damage},
        {"max_damage", &max_damage},
        {"min_ranged_damage", &min_ranged_damage},
        {"max_ranged_damage", &max_ranged_damage},
        {"attack_range", &attack_range},
        {"crit_chance", &crit_chance},
        {"crit_damage", &crit_damage},
        {"exp_up_level", &exp_up_level},
        {"time_revive", &time_revive},
        {"time_cooldown_regent_rate", &time_cooldown_regent_rate},
        {"detect_range", &detect_range},
    };
    for (auto [key, field] : floats) CSVReader::ParseFloatField(r, key, *field);
    // The reader fills ints, so each enum passes through one and is written back only when the
    // read succeeds; otherwise it keeps its value.
    int type = int(dame_type), rangedType = int(dame_ranged_type);
    if (CSVReader::ParseIntField(r, "dame_type", type)) dame_type = static_cast<DamageType>(type);
    if (CSVReader::ParseIntField(r, "dame_ranged_type", rangedType))
        dame_ranged_type = static_cast<DamageType>(rangedType);
    return true;
}

} // namespace Unit
