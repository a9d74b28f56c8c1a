#include "data/upgrades/UpgradeDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "data/table/CSVReader.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeItemData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "foundation/core/Log.h"

namespace {
// The unit lists a tree's records go to: archer -> archers and elf barracks, barrack -> barracks
// and elf barracks, mage, golem, hero -> their own kind.
std::vector<LocalDataType> TargetsOf(int tree) {
    switch (tree) {
    case 0: return {LocalDataType::Archer, LocalDataType::ElfBarrack};
    case 1: return {LocalDataType::Barrack, LocalDataType::ElfBarrack};
    case 2: return {LocalDataType::Mage};
    case 3: return {LocalDataType::Golem};
    default: return {LocalDataType::Hero};
    }
}

template <class F>
void ForEachUnit(int tree, F f) {
    auto& data = BaseData::Instance();
    for (LocalDataType key : TargetsOf(tree)) {
        if (!data.HasLocalData(key)) {
            Log::Info("[Data] No " + LocalDataTypeName(key) + " records registered to attach upgrades to");
            continue;
        }
        auto units = data.GetAllLocalData<BaseUnitData>(key);
        if (!units) continue;
        for (auto& unit : *units)
            if (unit) f(*unit);
    }
}

template <class T>
std::shared_ptr<T> FirstRecord(const std::vector<DataRow>& rows, const std::string& path) {
    auto record = std::make_shared<T>();
    if (rows.empty()) Log::Error("[Data] Table " + path + " has no data row; its tree adds nothing");
    else record->ParseData(rows.front());
    return record;
}

std::shared_ptr<TowerUpgradeData> MakeStarTree(int tree, const std::vector<DataRow>& rows, const std::string& path) {
    switch (tree) {
    case 0: return FirstRecord<UpgradeArcherTowerData>(rows, path);
    case 1: return FirstRecord<UpgradeBarrackTowerData>(rows, path);
    case 2: return FirstRecord<UpgradeMageTowerData>(rows, path);
    case 3: return FirstRecord<UpgradeGolemTowerData>(rows, path);
    default: return FirstRecord<UpgradeHeroData>(rows, path);
    }
}

std::shared_ptr<IUpgradeStarPurpleData> MakePurple(int tree, const std::vector<DataRow>& rows, const std::string& path) {
    // Every row is parsed, as the table reader's generic read does; the first is the tree's record.
    auto parseAll = [&](auto proto) -> std::shared_ptr<IUpgradeStarPurpleData> {
        using T = typename decltype(proto)::element_type;
        auto list = CSVReader::ParseRows<T>(rows);
        if (list.empty()) {
            Log::Error("[Data] Table " + path + " has no data row; its purple tree adds nothing");
            return std::make_shared<T>();
        }
        return list.front();
    };
    switch (tree) {
    case 0: return parseAll(std::shared_ptr<UpgradeArcherPurpleData>());
    case 1: return parseAll(std::shared_ptr<UpgradeBarrackPurpleData>());
    case 2: return parseAll(std::shared_ptr<UpgradeMagePurpleData>());
    case 3: return parseAll(std::shared_ptr<UpgradeGolemPurpleData>());
    default: return parseAll(std::shared_ptr<UpgradeHeroPurpleData>());
    }
}
// The five trees of one sort (tree t read from paths[t]), each attached to the units of its kind,
// registered in tree order under `key`.
template <class Paths, class Make, class Record>
void RegisterTrees(const Paths& paths, Make make, void (BaseUnitData::*attach)(const std::shared_ptr<Record>&),
                   LocalDataType key) {
    std::vector<std::shared_ptr<Record>> trees;
    for (int t = 0; t < 5; ++t) {
        std::shared_ptr<Record> record = make(t, CSVReader::ReadAsset(paths[t]), paths[t]);
        ForEachUnit(t, [&](BaseUnitData& unit) { (unit.*attach)(record); });
        trees.push_back(record);
    }
    BaseData::Instance().SetLocalData(std::move(trees), key);
}
} // namespace

UpgradeDataLoader::UpgradeDataLoader() {
    for (int i = 0; i < 5; ++i) {
        towerUpgradeStats[i] = TablePaths::TOWER_UPGRADE_STATS[i];
        powerUpUpgradeStats[i] = TablePaths::POWER_UP_UPGRADE_STATS[i];
        towerUpgradePurpleStats[i] = TablePaths::TOWER_UPGRADE_PURPLE_STATS[i];
    }
}

void UpgradeDataLoader::LoadData() {
    auto& data = BaseData::Instance();

    // 1. Star costs of the tower and hero trees.
    data.SetLocalData(CSVReader::ReadAndParseData<UpgradeItemData>(towerUpgradeStarRequire), LocalDataType::TowerUpgradeStar);

    // 2. Star-tree records, attached to the units of their kind.
    RegisterTrees(towerUpgradeStats, MakeStarTree, &BaseUnitData::AttachUpgradeData, LocalDataType::TowerUpgrade);

    // 3. and 4. Power-up star costs and unlock prices.
    data.SetLocalData(CSVReader::ReadAndParseData<UpgradeItemData>(powerUpUpgradeStarRequire), LocalDataType::PowerUpUpgradeStar);
    data.SetLocalData(CSVReader::ReadAndParseDataInt(powerUpUpgradeUnlockPrice, "price"), LocalDataType::PowerUpUnlockPrice);

    // 5. Power-up upgrade records, one per row.
    data.SetLocalData(CSVReader::ReadAndParseData<MeteorUpgradeData>(powerUpUpgradeStats[0]), LocalDataType::PowerUpMeteorUpgradeStat);
    data.SetLocalData(CSVReader::ReadAndParseData<FrozenUpgradeData>(powerUpUpgradeStats[1]), LocalDataType::PowerUpFrozenUpgradeStat);
    data.SetLocalData(CSVReader::ReadAndParseData<HealingUpgradeData>(powerUpUpgradeStats[2]), LocalDataType::PowerUpHealingUpgradeStat);
    data.SetLocalData(CSVReader::ReadAndParseData<RorozUpgradeData>(powerUpUpgradeStats[3]), LocalDataType::PowerUpRorozUpgradeStat);
    data.SetLocalData(CSVReader::ReadAndParseData<LandMineUpgradeData>(powerUpUpgradeStats[4]), LocalDataType::PowerUpLandMineUpgradeStat);

    // 6. and 7. Purple star costs and unlock prices.
    data.SetLocalData(CSVReader::ReadAndParseData<UpgradeItemData>(towerUpgradeStarPurpleRequire), LocalDataType::TowerUpgradePurpleStar);
    data.SetLocalData(CSVReader::ReadAndParseDataInt(towerUpgradeUnlockPurplePrice, "price"),
                      LocalDataType::TowerUpgradeStarPupleUnlockPrice);

    // 8. Purple records, attached like the star trees.
    RegisterTrees(towerUpgradePurpleStats, MakePurple, &BaseUnitData::AttachUpgradePurpleData, LocalDataType::UpgradeStarPurple);
}
