#pragma once
// MapDataLoader: the lists of shipped map files of each mode, by id. The files lie under
// assets/maps/ as "map_<id>.csv" (campaign), "tournament_map_<id>.csv", "trialhero_map_<id>.csv"
// and "challenge_map_<id>.csv"; each list runs from id 0 up to the first id without a file.
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"

class MapDataLoader : public DataLoader {
public:
    void LoadData() override;
    // The resource paths "maps/<prefix><id>" of the files that exist, from id 0 on.
    static std::vector<std::string> ListFiles(const std::string& prefix);
};
