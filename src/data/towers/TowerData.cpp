/*
 * Fills tower records from table rows and works out a tower's stats and prices at the player's
 * upgrade levels. Parsing runs down the class chain: unit columns, then level and branch, then the
 * kind's prices and extra columns. Totals are computed anew at every call and leave the parsed
 * fields alone, so a changed level shows at the next call. Star-tree bonuses come through
 * UpgradeData(), which returns a usable record even before one is attached, while a purple record
 * may be null and then counts as no bonus. The elf barrack holds archer records beside its barrack
 * ones and sorts incoming records by type.
 */
#include "data/towers/TowerData.h"

#include "data/table/CSVReader.h"
#include "foundation/util/StatsUtils.h"

namespace {
// Float to int the way the totals convert: toward zero.
int ToInt(float v) { return static_cast<int>(v); }
} // namespace

// ---- BaseTowerData ----
void BaseTowerData::ParseData(const DataRow& row) {
    // The qualified name runs the unit version itself; an unqualified call would dispatch back to
    // this override and recurse.
    BaseUnitData::ParseData(row);
    CSVReader::ParseIntField(row, "level", level);
    CSVReader::ParseIntField(row, "branch", branch);
}
// BaseTowerData::ParseData does not read the prices, so a kind whose own ParseData leaves this
// call out keeps cost and sellCost at 0.
void BaseTowerData::ParseCosts(const DataRow& row) {
    CSVReader::ParseIntField(row, "cost", cost);
    CSVReader::ParseIntField(row, "sell_cost", sellCost);
}
int BaseTowerData::GetTotalSellCost(int, int, int) { return sellCost; }
int BaseTowerData::GetTotalCost(int, int, int) { return cost; }

// ---- ArcherTowerData ----
void ArcherTowerData::ParseData(const DataRow& row) {
    BaseTowerData::ParseData(row);
    ParseCosts(row);
}

float ArcherTowerData::GetTotalAttackSpeed(int, int, int lp) {
    float p = UpgradeArcherPurpleData ? UpgradeArcherPurpleData->GetAttackSpeedPercent(lp) : 0;
    // A positive increase lowers the value: attackSpeed 1 with an increase of 0.2 hands 0.8 to the
    // clamp. The clamp comes last so that it bounds the finished total.
    return StatsUtils::ClampAttackSpeed(attackSpeed - attackSpeed * StatsUtils::GetAttackSpeedIncrease(p));
}
float ArcherTowerData::GetTotalMaxRangeDamage(int, int lu, int lp) {
    float p = UpgradeArcherPurpleData ? UpgradeArcherPurpleData->GetDamageBonusPercent(lp) : 0;
    // The two percents are fractions that add up before multiplying: base 10 with 0.2 and 0.1
    // gives 13, not the 13.2 of compounding.
    return maxRangedDamage * (1 + UpgradeData()->GetDamagePercent(lu) + p);
}
float ArcherTowerData::GetTotalMinRangeDamage(int, int lu, int lp) {
    float p = UpgradeArcherPurpleData ? UpgradeArcherPurpleData->GetDamageBonusPercent(lp) : 0;
    return minRangedDamage * (1 + UpgradeData()->GetDamagePercent(lu) + p);
}
float ArcherTowerData::GetTotalAttackRange(int, int lu, int) {
    return attackRange * (1 + UpgradeData()->GetRangePercent(lu));
}
float ArcherTowerData::GetTotalCritChance(int, int, int) { return critChance; }
float ArcherTowerData::GetTotalCritDamage(int, int, int lp) {
    float p = UpgradeArcherPurpleData ? UpgradeArcherPurpleData->GetIncreaseCritDamagePercent(lp) : 0;
    // The tree's percent is a fraction and critDamage counts in whole percents, hence the factor
    // 100: 150 with 0.25 gives 175.
    return critDamage + p * 100;
}
int ArcherTowerData::GetTotalCost(int, int lu, int) {
    // The fraction of a coin is dropped: cost 90 reduced by 0.25 is 67.5, so the price is 67.
    return ToInt((1 - UpgradeData()->GetCostReducedPercent(lu)) * static_cast<float>(cost));
}
// The refund is worked out from the discounted price, so the star-tree level reaches the sell
// price too, through GetTotalCost.
int ArcherTowerData::GetTotalSellCost(int levelUnit, int lu, int lp) {
    int refund = UpgradeArcherPurpleData
                     ? UpgradeArcherPurpleData->GetRefundGold(lp, sellCost, GetTotalCost(levelUnit, lu, lp))
                     : 0;
    return sellCost + refund;
}
float ArcherTowerData::GetCostReducedPercent(int lu, int) { return UpgradeData()->GetCostReducedPercent(lu); }

// ---- BarrackTowerData ----
void BarrackTowerData::ParseData(const DataRow& row) {
    BaseTowerData::ParseData(row);
    CSVReader::ParseFloatField(row, "time_train_soldier", timeTrainNewSoldier);
    ParseCosts(row);
    CSVReader::ParseFloatField(row, "rally_range", rallyRange);
    CSVReader::ParseFloatField(row, "rally_range2", rallyRange2);
    CSVReader::ParseIntField(row, "soldier_id", SoldierId);
}

// Shared by the four damage totals. Both bonuses are taken of the base x, so they do not compound:
// 20 with 0.5 and 0.25 gives 20 + 10 + 5 = 35.
float BarrackTowerData::WithBonuses(float x, int lu, int lp) {
    float p = UpgradeBarrackPurpleData ? UpgradeBarrackPurpleData->GetIncreaseDamagePercent(lp) : 0;
    return x + x * UpgradeData()->GetDamagePercent(lu) + x * p;
}

// Health has its own percent in both trees, so it cannot go through WithBonuses.
float BarrackTowerData::GetTotalHealth(int, int lu, int lp) {
    float p = UpgradeBarrackPurpleData ? UpgradeBarrackPurpleData->GetIncreaseHealthPercent(lp) : 0;
    return health + health * UpgradeData()->GetHpPercent(lu) + health * p;
}
float BarrackTowerData::GetTotalAttackSpeed(int, int, int lp) {
    float p = UpgradeBarrackPurpleData ? UpgradeBarrackPurpleData->GetIncreaseAttackSpeedPercent(lp) : 0;
    return StatsUtils::ClampAttackSpeed(attackSpeed - attackSpeed * StatsUtils::GetAttackSpeedIncrease(p));
}
// The bonus is a flat amount, not a percent, and the same one is added to armor and to resistance.
float BarrackTowerData::GetTotalArmor(int, int lu, int) { return armor + UpgradeData()->GetArmorResistanceBonus(lu); }
float BarrackTowerData::GetTotalResistance(int, int lu, int) {
    return resistance + UpgradeData()->GetArmorResistanceBonus(lu);
}
float BarrackTowerData::GetTotalMaxDamage(int, int lu, int lp) { return WithBonuses(maxDamage, lu, lp); }
float BarrackTowerData::GetTotalMinDamage(int, int lu, int lp) { return WithBonuses(minDamage, lu, lp); }
float BarrackTowerData::GetTotalMaxRangeDamage(int, int lu, int lp) { return WithBonuses(maxRangedDamage, lu, lp); }
float BarrackTowerData::GetTotalMinRangeDamage(int, int lu, int lp) { return WithBonuses(minRangedDamage, lu, lp); }
int BarrackTowerData::GetTotalSellCost(int levelUnit, int lu, int lp) {
    // GetTotalCost is virtual: a plain barrack passes its row's cost here, an elf barrack the
    // price reduced by its archer star tree.
    int refund = UpgradeBarrackPurpleData
                     ? UpgradeBarrackPurpleData->GetRefundGold(lp, sellCost, GetTotalCost(levelUnit, lu, lp))
                     : 0;
    return sellCost + refund;
}
float BarrackTowerData::GetTotalTimeTrainNewSoldier(int, int lu, int) {
    // The upgrade takes off an amount in the field's own unit, not a fraction: 10 with 2 gives 8.
    return timeTrainNewSoldier - UpgradeData()->GetTrainFaster(lu);
}

// ---- MageTowerData ----
void MageTowerData::ParseData(const DataRow& row) {
    BaseTowerData::ParseData(row);
    ParseCosts(row);
    CSVReader::ParseFloatField(row, "rally_range", rallyRange);
    CSVReader::ParseFloatField(row, "rally_range2", rallyRange2);
}

// ---- GolemTowerData ----
void GolemTowerData::ParseData(const DataRow& row) {
    BaseTowerData::ParseData(row);
    ParseCosts(row);
    CSVReader::ParseFloatField(row, "damage_range", explodeRange);
}

// ---- ElfSentinelTowerData ----
void ElfSentinelTowerData::AttachUpgradeData(const std::shared_ptr<TowerUpgradeData>& data) {
    // An archer record stays here and anything else goes to the barrack. A null pointer fails the
    // cast as well, so passing null does not clear upgradeArcherData.
    if (auto archer = std::dynamic_pointer_cast<UpgradeArcherTowerData>(data)) upgradeArcherData = archer;
    else BarrackTowerData::AttachUpgradeData(data);
}
void ElfSentinelTowerData::AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>& data) {
    // The barrack version takes only its own purple type, so a record of a third kind, or null,
    // changes nothing.
    if (auto archer = std::dynamic_pointer_cast<UpgradeArcherPurpleData>(data)) upgradeArcherPurpleData = archer;
    else BarrackTowerData::AttachUpgradePurpleData(data);
}
