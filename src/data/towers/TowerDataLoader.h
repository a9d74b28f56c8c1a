#pragma once
// The five tower kinds' tables into their records (keys Archer 5 .. ElfBarrack 9).
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

class TowerDataLoader : public DataLoader {
public:
    std::string archerTower = TablePaths::ARCHER_TOWER;
    std::string barrackTower = TablePaths::BARRACK_TOWER;
    std::string mageTower = TablePaths::MAGE_TOWER;
    std::string golemTower = TablePaths::GOLEM_TOWER;
    std::string elfBarrackTower = TablePaths::ELF_BARRACK_TOWER;

    void LoadData() override { ReadTowerData(); }
    // Archer, barrack, mage and golem rows get "id" = kind, "level" = row clamped to 0..3, and on
    // rows 4 and 5 "branch" = 1 and 2, written over the table's own cells; the elf barrack gets
    // only "id" = 4.
    void ReadTowerData();
};
