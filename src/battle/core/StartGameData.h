#pragma once
// The selection of the next battle: map, map file, difficulty, mode, heroes, battle-item uses
// and the boss the map holds. The meta screens write it, the battle reads it; it lives for the
// run and is never saved.
#include <string>
#include <vector>

#include "state/framework/StateTypes.h"

namespace Gameplay {

// One tower variant: kind, level, branch.
struct TowerInfo {
    TowerInfo() = default;
    TowerInfo(int id_, int level_, int branch_) : id(id_), level(level_), branch(branch_) {}
    int id = 0;
    int level = 0;
    int branch = 0;
    bool operator==(const TowerInfo&) const = default;
};

class StartGameData {
public:
    static inline int selectedMapId = 0;
    static inline int selectedMapDataId = 0;
    static inline Data::DifficultyType selectedDifficulty = Data::DifficultyType::NORMAL;
    static inline Data::GameMode selectedMode = Data::GameMode::CAMPAIGN;
    static inline std::vector<int> selectedHeroes;
    static inline int numberItem = 0;
    static inline int bossId = 0;

    static void ChooseMap(int mapId);
    static void ChooseMapData(int mapDataId);
    static void ChooseDifficulty(Data::DifficultyType difficulty);
    static void ChooseMode(Data::GameMode mode);
    // An absent list keeps the previous heroes (with a warning).
    static void ChooseHeroes(const std::vector<int>* heroes);
    static void ChooseNumberItem(int quantity);
    // Map 0, NORMAL, CAMPAIGN, hero 0, 1000 item uses, no boss; the map-file id stays.
    static void Reset();
    // The map file a battle of `mode` on map `mapId` reads (`mapDataId`: the file of the modes that
    // play a file of their own on a campaign map); empty when the mode has none for it.
    static std::string MapFileOf(Data::GameMode mode, int mapId, int mapDataId);
    // Whether a battle of `mode` on map `mapId` has a map to fight on: a campaign or challenge map
    // without a map file is logged under `tag` (the battle is not to start); other modes always do.
    static bool HasMapFile(Data::GameMode mode, int mapId, const std::string& tag);
    static bool CheckCanCalculateHeroStatInGame() { return selectedMode != Data::GameMode::HERO_TRIAL; }
};

} // namespace Gameplay
