#include "data/hub/DataStorage.h"

#include "data/hub/BaseData.h"
#include "data/shop/BlackMarketDataLoader.h"
#include "data/heroes/HeroDataLoader.h"
#include "data/runes/RuneDataLoader.h"
#include "data/shop/ShopDataLoader.h"
#include "data/towers/TowerDataLoader.h"
#include "data/upgrades/UpgradeDataLoader.h"

std::vector<std::unique_ptr<DataLoader>> DataStorage::DefaultLoaders() {
    std::vector<std::unique_ptr<DataLoader>> list;
    list.push_back(std::make_unique<HeroDataLoader>());
    list.push_back(std::make_unique<TowerDataLoader>());
    list.push_back(std::make_unique<UnitDataLoader>());
    list.push_back(std::make_unique<HeroSkinDataLoader>());
    list.push_back(std::make_unique<UpgradeDataLoader>());  // reads the hero and tower records
    list.push_back(std::make_unique<ShopDataLoader>());
    list.push_back(std::make_unique<RuneDataLoader>());
    list.push_back(std::make_unique<BlackMarketDataLoader>());
    return list;
}

DataStorage::DataStorage() : dataLoaders_(DefaultLoaders()) {}
DataStorage::DataStorage(std::vector<std::unique_ptr<DataLoader>> loaders) : dataLoaders_(std::move(loaders)) {}

void DataStorage::LoadData() {
    for (auto& loader : dataLoaders_)
        if (loader) loader->LoadData();
    ConfigData();
}

void DataStorage::ConfigData() {
    auto& data = BaseData::Instance();
    auto count = [&](LocalDataType key) { return data.HasLocalData(key) ? data.GetNumberFromMap(key) : 0; };
    data.configHero.MaxNumberHero = count(LocalDataType::Hero);
    data.configItem.MaxNumberItem = count(LocalDataType::Item);
    data.configMap.MaxNumberMap = count(LocalDataType::Map);
    data.configGuide.MaxNumberEnemy = count(LocalDataType::EnemyNormal);
    data.configGuide.MaxNumberArcherTower = count(LocalDataType::Archer);
    data.configGuide.MaxNumberBarrackTower = count(LocalDataType::Barrack);
    data.configGuide.MaxNumberMageTower = count(LocalDataType::Mage);
    data.configGuide.MaxNumberGolemTower = count(LocalDataType::Golem);
    data.configGuide.MaxNumberTower = data.configGuide.MaxNumberArcherTower + data.configGuide.MaxNumberBarrackTower +
                                      data.configGuide.MaxNumberMageTower + data.configGuide.MaxNumberGolemTower;
}
