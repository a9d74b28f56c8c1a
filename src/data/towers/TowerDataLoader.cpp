/*
 * Loads the tower kinds' stat tables and object templates and hands them to the shared BaseData
 * hub. Stat rows become typed records through one template function, which can first write the
 * row's place in the upgrade path into its cells. Template paths come from a folder scan that runs
 * when the loader object is created, so the resource root must be set by then.
 */
#include "data/towers/TowerDataLoader.h"

#include <algorithm>
#include <filesystem>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/towers/TowerData.h"
#include "engine/core/Resources.h"

namespace {
template <class T>
std::vector<std::shared_ptr<T>> ReadKind(const std::string& path, int kind, bool layOut) {
    // The rows are a local copy, so the cells written below exist only for this parse.
    auto rows = CSVReader::ReadAsset(path);
    std::vector<std::shared_ptr<T>> list;
    for (size_t r = 0; r < rows.size(); ++r) {
        DataRow& row = rows[r];
        row.Set("id", std::to_string(kind));
        if (layOut) {
            // Together with the branches below this makes level + branch equal the row number,
            // which GetTowerId relies on: row 3 is 3 + 0, row 4 is 3 + 1, row 5 is 3 + 2. The
            // cells must be set before ParseData reads them.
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
    // The elf table is read with its own level and branch cells, hence false.
    data.SetLocalData(ReadKind<ElfSentinelTowerData>(elfBarrackTower, 4, false), LocalDataType::ElfBarrack);
}

namespace AssetsDatabase {
TowersAssets TowersAssets::Shipped() {
    namespace fs = std::filesystem;
    auto folder = [](const char* kind) {
        std::vector<std::string> paths;
        std::error_code ec;
        const fs::path dir = fs::path(engine::Resources::Root()) / "prefabs" / "Towers" / kind;
        // The error_code forms do not throw: a folder that is absent or unreadable ends the loop
        // and gives an empty or shorter list.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json")
                paths.push_back(std::string("prefabs/Towers/") + kind + "/" + it->path().stem().string());
        // Directory order is unspecified, so sorting fixes it. The comparison is by character, so
        // a name ending in 10 comes before one ending in 2.
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    TowersAssets a;
    a.archerTower = folder("Archer");
    a.barrackTower = folder("Barrack");
    a.mageTower = folder("Mage");
    a.golemTower = folder("Golem");
    a.elfBarrackTower = folder("ElfBarrack");
    return a;
}
} // namespace AssetsDatabase

void TowerDataLoader::ReadTowerPrefab() {
    auto& hub = BaseData::Instance();
    auto load = [&](const std::vector<std::string>& paths, PrefabDataType type) {
        std::vector<BaseData::TemplateRef> templates;
        for (const auto& path : paths) {
            // A skipped path leaves no gap, so positions in the stored list count only the
            // templates that loaded.
            if (auto t = engine::Resources::LoadTemplate(path)) templates.push_back(std::move(t));
            else Log::Error("[Data] Tower template missing: " + path);
        }
        hub.SetData(std::move(templates), type);
    };
    load(towerAssets.GetAllPrefabArcher(), PrefabDataType::Archer);
    load(towerAssets.GetAllPrefabBarrack(), PrefabDataType::Barrack);
    load(towerAssets.GetAllPrefabMage(), PrefabDataType::Mage);
    load(towerAssets.GetallPrefabGolem(), PrefabDataType::Golem);
    load(towerAssets.GetAllElfSentinePrefab(), PrefabDataType::ElfBarrack);
}
