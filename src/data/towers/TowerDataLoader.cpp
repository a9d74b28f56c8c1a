#include "data/towers/TowerDataLoader.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/towers/TowerData.h"

namespace {
template <class T>
std::vector<std::shared_ptr<T>> ReadKind(const std::string& path, int kind, bool layOut) {
    auto rows = CSVReader::ReadAsset(path);
    std::vector<std::shared_ptr<T>> list;
    for (size_t r = 0; r < rows.size(); ++r) {
        DataRow& row = rows[r];
        row.Set("id", std::to_string(kind));
        if (layOut) {
            row.Set("level", std::to_string(std::min<size_t>(r, 3)));
            if (r == 4) row.Set("branch", "1");
            if (r == 5) row.Set("branch", "2");
        }
        auto record = std::make_shared<T>();
        record->ParseData(row);
        list.push_back(std::move(record));
    }
    return list;
}
} // namespace

void TowerDataLoader::ReadTowerData() {
    auto& data = BaseData::Instance();
    data.SetLocalData(ReadKind<ArcherTowerData>(archerTower, 0, true), LocalDataType::Archer);
    data.SetLocalData(ReadKind<BarrackTowerData>(barrackTower, 1, true), LocalDataType::Barrack);
    data.SetLocalData(ReadKind<MageTowerData>(mageTower, 2, true), LocalDataType::Mage);
    data.SetLocalData(ReadKind<GolemTowerData>(golemTower, 3, true), LocalDataType::Golem);
    data.SetLocalData(ReadKind<ElfSentinelTowerData>(elfBarrackTower, 4, false), LocalDataType::ElfBarrack);
}
