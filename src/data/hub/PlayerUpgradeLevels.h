#pragma once
// The player's account upgrade levels as the static data needs them. The player state provides
// the real one (BaseData::SetPlayerUpgradeLevels); until then every level reads 0.
#include "data/table/DataTypes.h"

class IPlayerUpgradeLevels {
public:
    virtual ~IPlayerUpgradeLevels() = default;
    // Stars bought in the star tree of the type, 0 to 5; 0 for a type the player has no entry for.
    virtual int GetTowerUpgradeLevel(UpgradeType) const { return 0; }
    // Purple stars bought in the purple tree of the type, 0 to 5.
    virtual int GetTowerUpgradeStarPurpleLevel(UpgradeType) const { return 0; }
    // Stars bought in the power-up tree of the battle item.
    virtual int GetPowerUpUpgradeLevel(PowerType) const { return 0; }
};
