/*
 * Reads the golem minion's row on top of the common unit stats and makes raised copies of the
 * record for given upgrade levels. ApplyUpgradeData is const and works from this record's own
 * fields, so repeated calls never stack bonuses.
 */
#include "data/units/MinionData.h"

#include "data/table/CSVReader.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"

namespace LocalData {

void MinionData::ParseData(const DataRow& row) {
    BaseUnitData::ParseData(row);
    int whole = 0;
    // Read through an int because the member is a float; the member is set only when the read
    // succeeds.
    if (CSVReader::ParseIntField(row, "explosion_region", whole)) explosionRegion = static_cast<float>(whole);
    CSVReader::ParseFloatField(row, "explosion_damage", explosionDamage);
    whole = 0;
    if (CSVReader::ParseIntField(row, "explosion_damage_type", whole)) explosionDamageType = static_cast<float>(whole);
    float ignite = 0;
    // The temporary keeps the division to a cell that was really read: 5 becomes 0.05.
    if (CSVReader::ParseFloatField(row, "ignite_damage", ignite)) igniteDamage = ignite / 100.0f;
    CSVReader::ParseFloatField(row, "ignite_time", igniteTime);
}

std::shared_ptr<MinionData> MinionData::ApplyUpgradeData(const std::shared_ptr<UpgradeGolemTowerData>& upgradeData,
                                                         const std::shared_ptr<UpgradeGolemPurpleData>& upgradePurpleData,
                                                         int lu, int lp) const {
    auto copy = std::make_shared<MinionData>(*this);
    copy->upgrade = upgradeData;
    copy->upgradePurple = upgradePurpleData;
    copy->levelUpgrade = lu;
    copy->levelUpgradePurple = lp;
    // Both shares apply to the unraised damage and add up: with a = 0.2 and b = 0.1, 100 becomes
    // 130, not 132.
    float a = upgradeData ? upgradeData->GetDamagePercent(lu) : 0;
    float b = upgradePurpleData ? upgradePurpleData->GetIncreaseDamagePercent(lp) : 0;
    copy->maxRangedDamage = maxRangedDamage + maxRangedDamage * a + maxRangedDamage * b;
    copy->minRangedDamage = minRangedDamage + minRangedDamage * a + minRangedDamage * b;
    copy->maxDamage = maxDamage + maxDamage * a + maxDamage * b;
    copy->minDamage = minDamage + minDamage * a + minDamage * b;
    copy->attackRange = attackRange * (1.0f + (upgradeData ? upgradeData->GetRangePercent(lu) : 0));
    // The share is added as points: a chance of 10 with a share of 0.05 becomes 15.
    copy->critChance = critChance + (upgradePurpleData ? upgradePurpleData->GetIncreaseCritRatePercent(lp) * 100.0f : 0);
    return copy;
}

} // namespace LocalData
