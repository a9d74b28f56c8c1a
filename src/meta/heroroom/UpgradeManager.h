#pragma once
// The one upgrade service: reads the tower-tree records and applies the three star trees (tower,
// power-up, purple) behind one gate. The gate is open when the service is made and after a
// restore of the saved state; the upgrade screen opens it itself before it applies after a
// change. The apply rebuilds the lists of battle hooks that the tower-tree levels 3 to 5 grant,
// in the order in which they are granted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/table/DataTypes.h"

class UpgradeArcherTowerData;
class UpgradeBarrackTowerData;
class UpgradeMageTowerData;
class UpgradeGolemTowerData;

class UpgradeManager {
public:
    static UpgradeManager& Instance();
    // A fresh service (tests, a new run).
    static void ResetInstance();

    std::shared_ptr<UpgradeArcherTowerData> archersUpgradeData;
    std::shared_ptr<UpgradeBarrackTowerData> barracksUpgradeData;
    std::shared_ptr<UpgradeMageTowerData> magesUpgradeData;
    std::shared_ptr<UpgradeGolemTowerData> golemsUpgradeData;

    bool CanReadTowerData = true;

    // The battle hooks the tower tree grants, by name, per kind of new object, in grant order.
    std::vector<std::string> NewArcherTowerCreated;
    std::vector<std::string> NewMageTowerCreated;
    std::vector<std::string> NewGolemCreated;
    std::vector<std::string> NewElfTowerCreated;
    std::vector<std::string> NewSoldierCreated;

    void ReadUpgradeData();
    void ApplyUpgrade();
    void ApplyTowerUpgrade();
    // The battle-item table read again, then each item's bought gold-star steps applied to its
    // record in order (the records the battle's item bag hands its items).
    void ApplyPowerUpUpgrade();
    void ApplyUpgradeTowerStarPurple();
    void ResetUpgrade();
    void HandleOnRestoreData() { CanReadTowerData = true; }

    // How many applies ran (the gate let them through).
    int applyCount = 0;};
