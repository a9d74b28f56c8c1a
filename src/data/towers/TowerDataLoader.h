#pragma once
// The five tower kinds' tables into their records (keys Archer 5 .. ElfBarrack 9).
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

namespace AssetsDatabase {
// The tower object templates of each kind, by resource path, in level order: the templates in
// prefabs/Towers/<Kind>/ (sorted by name) unless set otherwise.
struct TowersAssets {
    std::vector<std::string> archerTower, barrackTower, mageTower, golemTower, elfBarrackTower;
    static TowersAssets Shipped();
    const std::vector<std::string>& GetAllPrefabArcher() const { return archerTower; }
    const std::vector<std::string>& GetAllPrefabBarrack() const { return barrackTower; }
    const std::vector<std::string>& GetAllPrefabMage() const { return mageTower; }
    const std::vector<std::string>& GetallPrefabGolem() const { return golemTower; }
    const std::vector<std::string>& GetAllElfSentinePrefab() const { return elfBarrackTower; }
};
} // namespace AssetsDatabase

class TowerDataLoader : public DataLoader {
public:
    std::string archerTower = TablePaths::ARCHER_TOWER;
    std::string barrackTower = TablePaths::BARRACK_TOWER;
    std::string mageTower = TablePaths::MAGE_TOWER;
    std::string golemTower = TablePaths::GOLEM_TOWER;
    std::string elfBarrackTower = TablePaths::ELF_BARRACK_TOWER;

    AssetsDatabase::TowersAssets towerAssets = AssetsDatabase::TowersAssets::Shipped();

    void LoadData() override {
        ReadTowerData();
        ReadTowerPrefab();
    }
    // Archer, barrack, mage and golem rows get "id" = kind, "level" = row clamped to 0..3, and on
    // rows 4 and 5 "branch" = 1 and 2, written over the table's own cells; the elf barrack gets
    // only "id" = 4.
    void ReadTowerData();
    // The five template lists under PrefabDataType Archer 2 .. ElfBarrack 6 (a path that holds no
    // template is left out, logged).
    void ReadTowerPrefab();
};
