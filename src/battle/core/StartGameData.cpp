/*
 * Keeps the choices for the next battle in static fields shared by every caller and turns a mode
 * and map into a map file. The setters overwrite their field and log the new value; MapFileOf
 * picks a list from BaseData and an index into it, and HasMapFile uses that answer to refuse a
 * start. Reset puts defaults back without logging.
 */
#include "battle/core/StartGameData.h"

#include <string>

#include "data/hub/BaseData.h"
#include "foundation/core/Log.h"

namespace Gameplay {

namespace {
std::string HeroName(int id) {
    static const char* names[] = {"Ziri",  "Roroz", "Zedad",    "Zevire", "Zelos",  "Dorov",   "Thraldin",
                                  "Doda",  "Vuravodo", "Ruve",  "Elowyn", "Duvozev", "Zerovor"};
    // Ids 0 to 12 have a name; 13 or -1 comes out as its number, so an unlisted hero still shows
    // in the log.
    if (id >= 0 && id < int(std::size(names))) return names[id];
    return std::to_string(id);
}
const char* DifficultyName(Data::DifficultyType d) {
    switch (d) {
    case Data::DifficultyType::NORMAL: return "NORMAL";
    case Data::DifficultyType::NIGHTMARE: return "NIGHTMARE";
    case Data::DifficultyType::HELL: return "HELL";
    }
    return "";
}
} // namespace

void StartGameData::ChooseMap(int mapId) {
    // Both ids move together, so ChooseMapData must come after: ChooseMap(3) then ChooseMapData(7)
    // leaves 3 and 7, the reverse order 3 and 3.
    selectedMapId = selectedMapDataId = mapId;
    Log::Info("Selected map: " + std::to_string(mapId));
}

void StartGameData::ChooseMapData(int mapDataId) {
    selectedMapDataId = mapDataId;
    Log::Info("Selected map data: " + std::to_string(mapDataId));
}

void StartGameData::ChooseDifficulty(Data::DifficultyType difficulty) {
    selectedDifficulty = difficulty;
    Log::Info(std::string("Selected difficulty: ") + DifficultyName(difficulty));
}

void StartGameData::ChooseMode(Data::GameMode mode) {
    selectedMode = mode;
    Log::Info("Selected mode: " + std::string(Data::GameModeName(int(mode))));
}

void StartGameData::ChooseHeroes(const std::vector<int>* heroes) {
    if (!heroes) {
        Log::Warning("Selected heroes is null");
        return;
    }
    selectedHeroes = *heroes;
    std::string line = "Selected heroes: ";
    for (int id : selectedHeroes) line += HeroName(id) + ", ";
    Log::Info(line);
}

void StartGameData::ChooseNumberItem(int quantity) {
    numberItem = quantity;
    Log::Info("Selected items: " + std::to_string(quantity));
}

std::string StartGameData::MapFileOf(Data::GameMode mode, int mapId, int mapDataId) {
    const auto& data = BaseData::Instance();
    const std::vector<std::string>* list = nullptr;
    int index = mapId;
    switch (mode) {
    case Data::GameMode::CAMPAIGN: list = &data.map_data; break;
    case Data::GameMode::TOURNAMENT: list = &data.tournament_map_data; break;
    // Indexed by the file id, since the map id names only the ground fought on.
    case Data::GameMode::HERO_TRIAL: list = &data.trialhero_map_data; index = mapDataId; break;
    case Data::GameMode::CHALLENGE: list = &data.chanllenge_map_data; index = mapDataId; break;
    default: return {};
    }
    if (index < 0 || index >= int(list->size())) return {};
    return (*list)[size_t(index)];
}

bool StartGameData::HasMapFile(Data::GameMode mode, int mapId, const std::string& tag) {
    if (mode != Data::GameMode::CAMPAIGN && mode != Data::GameMode::CHALLENGE) return true;
    // The map id serves as both indices, so a challenge is looked up at that place in its own
    // list; an empty entry counts as no file.
    if (!MapFileOf(mode, mapId, mapId).empty()) return true;
    Log::Error("[" + tag + "] Map " + std::to_string(mapId) + " has no map file for " +
               std::string(Data::GameModeName(int(mode))) + "; the battle is not started");
    return false;
}

void StartGameData::Reset() {
    selectedMapId = 0;
    selectedDifficulty = Data::DifficultyType::NORMAL;
    selectedMode = Data::GameMode::CAMPAIGN;
    selectedHeroes = {0};
    numberItem = 1000;
    // -1 stands for no boss, because 0 could be an id; before the first Reset the field holds 0.
    bossId = -1;
}

} // namespace Gameplay
