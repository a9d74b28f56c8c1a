/*
 * Probes the disk for consecutively numbered CSV files and gives the resulting path lists to
 * BaseData, replacing those it held.
 */
#include "data/hub/BattleMapFileLoader.h"

#include <filesystem>

#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"

std::vector<std::string> BattleMapFileLoader::ListFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (int id = 0;; ++id) {
        std::string path = folder + "/" + std::to_string(id);
        // The error_code overload turns a failed lookup into false instead of an exception, so an
        // absent folder gives an empty list.
        if (!std::filesystem::is_regular_file(std::filesystem::path(engine::Resources::Root()) / (path + ".csv"), ec))
            break;
        out.push_back(path);
    }
    return out;
}

void BattleMapFileLoader::LoadData() {
    auto& data = BaseData::Instance();
    data.map_data = ListFiles("maps/campaign");
    data.tournament_map_data = ListFiles("maps/tournament");
    data.trialhero_map_data = ListFiles("maps/trial_hero");
    data.chanllenge_map_data = ListFiles("maps/challenge");
}
