#pragma once
// Everything the upgrade screens sell: star costs of the tower/hero, power-up and purple trees,
// the crystal prices that unlock power-up and purple trees, and the records of what each star
// adds, attached to the hero and tower records. Runs after the hero and tower loaders.
#include <array>
#include <string>

#include "data/hub/DataLoader.h"
#include "data/hub/TablePaths.h"

class UpgradeDataLoader : public DataLoader {
public:
    std::string towerUpgradeStarRequire = TablePaths::TOWER_UPGRADE_STAR_REQUIRE;
    std::array<std::string, 5> towerUpgradeStats;
    std::string powerUpUpgradeStarRequire = TablePaths::POWER_UP_UPGRADE_STAR_REQUIRE;
    std::string powerUpUpgradeUnlockPrice = TablePaths::POWER_UP_UPGRADE_UNLOCK_PRICE;
    std::array<std::string, 5> powerUpUpgradeStats;
    std::string towerUpgradeStarPurpleRequire = TablePaths::TOWER_UPGRADE_STAR_PURPLE_REQUIRE;
    std::string towerUpgradeUnlockPurplePrice = TablePaths::TOWER_UPGRADE_UNLOCK_PURPLE_PRICE;
    std::array<std::string, 5> towerUpgradePurpleStats;

    UpgradeDataLoader();
    void LoadData() override;
};
