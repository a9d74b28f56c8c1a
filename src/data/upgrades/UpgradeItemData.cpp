/*
 * Turns a cost row into a list of star costs and adds up what a player's bought stars have cost.
 * ParseData fills the list, GetStarFromIndex reads it, and the three UpgradeStarCost functions
 * pass their cost key and level lookup to Sum. The cost tables must be registered in BaseData
 * before the sums are asked for.
 */
#include "data/upgrades/UpgradeItemData.h"

#include <algorithm>
#include <string>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/ParseDataKeyConstant.h"

void UpgradeItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    for (int k = 0; k < 5; ++k) {
        std::string column = ParseDataKeyConstant::level_ + std::to_string(k);
        if (!row.Has(column)) continue;
        int cost = 0;
        if (!CSVReader::ParseIntField(row, column, cost)) continue;  // a bad or empty cell has no cost
        // With 1 in level_0, a bad cell in level_1 and 3 in level_2 the list becomes {1, 3}.
        list.push_back(std::make_shared<UpgradeData>(cost));
    }
}

int UpgradeItemData::GetStarFromIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return -1;
    return list[index]->Star();
}

std::shared_ptr<UpgradeItemData::UpgradeData> UpgradeItemData::GetDataFromIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[index];
}

namespace UpgradeStarCost {
namespace {
template <class F>
int Sum(LocalDataType key, int trees, F levelOf) {
    auto costs = BaseData::Instance().GetAllLocalData<UpgradeItemData>(key);
    if (!costs) return 0;
    int total = 0;
    // Row t is paired with enum value t, so the rows must keep the enum's order.
    for (int t = 0; t < trees && t < static_cast<int>(costs->size()); ++t) {
        const auto& tree = (*costs)[t];
        if (!tree) continue;
        int level = levelOf(t);
        // max turns the -1 for a missing star into 0: costs {1, 3} at level 3 add 1 + 3 + 0 = 4.
        for (int i = 0; i < level; ++i) total += std::max(0, tree->GetStarFromIndex(i));
    }
    return total;
}
} // namespace

int GetNormalStarUpgrade(const IPlayerUpgradeLevels& levels) {
    return Sum(LocalDataType::TowerUpgradeStar, UPGRADE_TYPE_COUNT,
               [&](int t) { return levels.GetTowerUpgradeLevel(static_cast<UpgradeType>(t)); });
}
int GetNightmareStarUpgrade(const IPlayerUpgradeLevels& levels) {
    return Sum(LocalDataType::PowerUpUpgradeStar, POWER_TYPE_COUNT,
               [&](int t) { return levels.GetPowerUpUpgradeLevel(static_cast<PowerType>(t)); });
}
int GetHellStarUpgrade(const IPlayerUpgradeLevels& levels) {
    return Sum(LocalDataType::TowerUpgradePurpleStar, UPGRADE_TYPE_COUNT,
               [&](int t) { return levels.GetTowerUpgradeStarPurpleLevel(static_cast<UpgradeType>(t)); });
}
} // namespace UpgradeStarCost
