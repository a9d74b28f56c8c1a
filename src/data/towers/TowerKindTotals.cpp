// Totals of the mage tower, the golem tower and the elf barrack with the player's levels in the
// kind's star tree (lu) and purple tree (lp). A missing purple record adds nothing.
#include "data/table/CSVReader.h"
#include "data/heroes/HeroStatLimits.h"
#include "data/towers/TowerData.h"

namespace {
// The mage converts each tree's percent on its own with this before combining them.
float Inc(float x) { return HeroStatLimits::GetAttackSpeedIncrease(x); }

// A ranged damage with the star tree's percent and the purple tree's damage percent (none without
// a purple record), each taken of the base damage.
template <class Purple>
float WithDamageTrees(float d, float star, const std::shared_ptr<Purple>& purple, int lp) {
    // The purple type is deduced from the argument. Inside a tower class its name means the
    // member, not the type, so callers could not simply write it as the template argument. The
    // type must offer GetIncreaseDamagePercent.
    float p = purple ? purple->GetIncreaseDamagePercent(lp) : 0;
    // Neither bonus raises the other: 40 with 0.5 and 0.25 gives 40 + 20 + 10 = 70.
    return d + d * star + d * p;
}
} // namespace

// ---- mage ----

float MageTowerData::GetTotalAttackSpeed(int, int lu, int lp) {
    float s = attackSpeed;
    float p = UpgradeMagePurpleData ? UpgradeMagePurpleData->GetIncreaseAttackSpeedPercent(lp) : 0;
    // Both reductions are taken of the unchanged s, and the clamp is applied once, to the result.
    // With s = 2 and converted values 0.25 and 0.125 it gets 2 - 0.5 - 0.25 = 1.25.
    return HeroStatLimits::ClampAttackSpeed(s - s * Inc(UpgradeData()->GetAttackSpeedPercent(lu)) - s * Inc(p));
}

float MageTowerData::GetTotalAttackRange(int, int lu, int lp) {
    float p = UpgradeMagePurpleData ? UpgradeMagePurpleData->GetIncreaseAttackRangePercent(lp) : 0;
    // The percents are summed first: range 4 with 0.25 and 0.125 gives 4 + 4 * 0.375 = 5.5.
    return attackRange + attackRange * (UpgradeData()->GetRangePercent(lu) + p);
}

float MageTowerData::GetTotalMaxRangeDamage(int, int lu, int lp) {
    return WithDamageTrees(maxRangedDamage, UpgradeData()->GetDamagePercent(lu), UpgradeMagePurpleData, lp);
}

float MageTowerData::GetTotalMinRangeDamage(int, int lu, int lp) {
    return WithDamageTrees(minRangedDamage, UpgradeData()->GetDamagePercent(lu), UpgradeMagePurpleData, lp);
}

int MageTowerData::GetTotalSellCost(int, int, int lp) {
    // Mage towers have no cost override, so the refund starts from the row's plain cost.
    int refund = UpgradeMagePurpleData ? UpgradeMagePurpleData->GetRefundGold(lp, sellCost, cost) : 0;
    return sellCost + refund;
}

// ---- golem ----

float GolemTowerData::GetTotalMaxRangeDamage(int, int lu, int lp) {
    return WithDamageTrees(maxRangedDamage, UpgradeData()->GetDamagePercent(lu), UpgradeGolemPurpleData, lp);
}

float GolemTowerData::GetTotalMinRangeDamage(int, int lu, int lp) {
    return WithDamageTrees(minRangedDamage, UpgradeData()->GetDamagePercent(lu), UpgradeGolemPurpleData, lp);
}

float GolemTowerData::GetTotalAttackRange(int, int lu, int) {
    // Only the star tree widens the golem's range; the purple level is ignored.
    return attackRange * (1.0f + UpgradeData()->GetRangePercent(lu));
}

float GolemTowerData::GetTotalCritChance(int, int, int lp) {
    float p = UpgradeGolemPurpleData ? UpgradeGolemPurpleData->GetIncreaseCritRatePercent(lp) : 0;
    // The fraction becomes whole percents, the scale of critChance: 10 with 0.25 gives 35.
    return critChance + p * 100.0f;
}

int GolemTowerData::GetTotalCost(int, int lu, int) {
    // The cast drops the fraction: cost 70 reduced by 0.25 is 52.5, so the price is 52.
    return static_cast<int>((1.0f - UpgradeData()->GetCostReducedPercent(lu)) * static_cast<float>(cost));
}

int GolemTowerData::GetTotalSellCost(int levelUnit, int lu, int lp) {
    // The refund needs the price after the star-tree discount, not the row's cost.
    int price = GetTotalCost(levelUnit, lu, lp);
    int refund = UpgradeGolemPurpleData ? UpgradeGolemPurpleData->GetRefundGold(lp, sellCost, price) : 0;
    return sellCost + refund;
}

float GolemTowerData::GetCostReducedPercent(int lu, int) { return UpgradeData()->GetCostReducedPercent(lu); }

// ---- elf barrack ----

void ElfSentinelTowerData::ParseData(const DataRow& row) {
    // The barrack part also reads the unit columns and the prices, so only the bow's column is
    // left to do.
    BarrackTowerData::ParseData(row);
    CSVReader::ParseFloatField(row, "bow_attack_speed", rangedAttackSpeed);
}

std::shared_ptr<UpgradeArcherTowerData> ElfSentinelTowerData::UpgradeArcherData() const {
    return upgradeArcherData ? upgradeArcherData : std::make_shared<UpgradeArcherTowerData>();
}

// Replaces the barrack formula for ranged damage: the archer purple record counts and the star
// level does not. Melee damage still follows the barrack trees through WithBonuses.
float ElfSentinelTowerData::GetTotalMaxRangeDamage(int, int, int lp) {
    float p = upgradeArcherPurpleData ? upgradeArcherPurpleData->GetDamageBonusPercent(lp) : 0;
    return maxRangedDamage + maxRangedDamage * p;
}

float ElfSentinelTowerData::GetTotalMinRangeDamage(int, int, int lp) {
    float p = upgradeArcherPurpleData ? upgradeArcherPurpleData->GetDamageBonusPercent(lp) : 0;
    return minRangedDamage + minRangedDamage * p;
}

float ElfSentinelTowerData::GetTotalAttackRange(int, int lu, int) {
    return attackRange + attackRange * UpgradeArcherData()->GetRangePercent(lu);
}

float ElfSentinelTowerData::GetTotalCritDamage(int, int, int lp) {
    float p = upgradeArcherPurpleData ? upgradeArcherPurpleData->GetIncreaseCritDamagePercent(lp) : 0;
    return critDamage + p * 100.0f;
}

// This override also feeds the inherited GetTotalSellCost, which passes the price on to the
// barrack purple record's refund.
int ElfSentinelTowerData::GetTotalCost(int, int lu, int) {
    float c = static_cast<float>(cost);
    float total = c - UpgradeArcherData()->GetCostReducedPercent(lu) * c;
    // A reduction above 1 would make the price negative, so it stops at 0; otherwise the fraction
    // is dropped.
    return total < 0 ? 0 : static_cast<int>(total);
}

float ElfSentinelTowerData::GetCostReducedPercent(int lu, int) { return UpgradeArcherData()->GetCostReducedPercent(lu); }
