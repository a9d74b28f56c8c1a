/*
 * Fills the map lists of BaseData by counting ids upwards in one folder, where a name prefix tells
 * the modes apart.
 */
#include "data/hub/MapDataLoader.h"

#include <filesystem>

#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"

std::vector<std::string> MapDataLoader::ListFiles(const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (int id = 0;; ++id) {
        std::string path = "maps/" + prefix + std::to_string(id);
        // The extension is added just for this test: maps/map_0.csv is listed as "maps/map_0".
        if (!std::filesystem::is_regular_file(std::filesystem::path(engine::Resources::Root()) / (path + ".csv"), ec))
            break;
        out.push_back(path);
    }
    return out;
}

void MapDataLoader::LoadData() {
    auto& data = BaseData::Instance();
    data.map_data = ListFiles("map_");
    data.tournament_map_data = ListFiles("tournament_map_");
    data.trialhero_map_data = ListFiles("trialhero_map_");
    data.chanllenge_map_data = ListFiles("challenge_map_");
}
