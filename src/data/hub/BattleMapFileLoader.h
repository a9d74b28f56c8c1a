#pragma once
// BattleMapFileLoader: the lists of shipped map files of each mode, by id. The files lie under
// assets/maps/<mode>/<id>.csv (campaign, tournament, trial_hero, challenge); each list runs
// from id 0 up to the first id without a file.
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"

class BattleMapFileLoader : public DataLoader {
public:
    void LoadData() override;
    // The resource paths "<folder>/<id>" of the files that exist, from id 0 on.
    static std::vector<std::string> ListFiles(const std::string& folder);
};
