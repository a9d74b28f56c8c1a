#pragma once
// The star costs of one tree: columns "level_0" .. "level_4" hold the costs of stars 1 .. 5; a
// missing column is skipped, so later costs move one place forward.
#include <memory>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/table/DataTypes.h"
#include "data/hub/LocalDataType.h"

class IPlayerUpgradeLevels;

class UpgradeItemData : public BaseItemData {
public:
    class UpgradeData : public BaseItemData {
    public:
        explicit UpgradeData(int star = 0) : star(star) {}
        int Star() const { return star; }
        int star = 0;
    };

    std::vector<std::shared_ptr<UpgradeData>> list;

    void ParseData(const DataRow& row) override;
    // Cost of star index + 1; -1 when there is no such star.
    int GetStarFromIndex(int index) const;
    std::shared_ptr<UpgradeData> GetDataFromIndex(int index) const;
};

// Stars already paid per difficulty, summed over every tree from the costs registered by the
// upgrade loader: normal stars for the tower and hero trees (key 18), nightmare stars for the
// power-up trees (key 19), hell stars for the purple trees (key 20). A star without a cost adds 0.
namespace UpgradeStarCost {
int GetNormalStarUpgrade(const IPlayerUpgradeLevels& levels);
int GetNightmareStarUpgrade(const IPlayerUpgradeLevels& levels);
int GetHellStarUpgrade(const IPlayerUpgradeLevels& levels);
} // namespace UpgradeStarCost
