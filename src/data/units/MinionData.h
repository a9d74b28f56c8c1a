#pragma once
// The golem minion: one row per golem skill level, with its explosion and ignite, raised by the
// golem's star tree and purple tree when the golem summons it.
#include <memory>

#include "data/units/BaseUnitData.h"

class UpgradeGolemTowerData;
class UpgradeGolemPurpleData;

namespace LocalData {

class MinionData : public BaseUnitData {
public:
    float explosionRegion = 0;      // "explosion_region", a whole number
    float explosionDamage = 0;      // "explosion_damage"
    float explosionDamageType = 0;  // "explosion_damage_type", a whole number (DamageType)
    float igniteDamage = 0;         // "ignite_damage" / 100: share of the enemy's maximum health per second
    float igniteTime = 0;           // "ignite_time", seconds

    std::shared_ptr<UpgradeGolemTowerData> upgrade;
    std::shared_ptr<UpgradeGolemPurpleData> upgradePurple;
    int levelUpgrade = 0;
    int levelUpgradePurple = 0;

    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;
    // A raised copy (this record stays as read). A missing tree record adds nothing of that tree.
    std::shared_ptr<MinionData> ApplyUpgradeData(const std::shared_ptr<UpgradeGolemTowerData>& upgradeData,
                                                 const std::shared_ptr<UpgradeGolemPurpleData>& upgradePurpleData,
                                                 int levelUpgrade, int levelUpgradeStarPurple) const;
};

} // namespace LocalData

using LocalData::MinionData;
