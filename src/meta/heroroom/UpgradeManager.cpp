#include "meta/heroroom/UpgradeManager.h"

#include "data/hub/DataStorage.h"

#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/units/UnitTableLoaders.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "foundation/core/Log.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
std::unique_ptr<UpgradeManager>& Slot() {
    static std::unique_ptr<UpgradeManager> s;
    return s;
}
int Level(Data::UpgradeType type) { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(type); }
} // namespace

UpgradeManager& UpgradeManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<UpgradeManager>();
    return *Slot();
}

void UpgradeManager::ResetInstance() { Slot().reset(); }

void UpgradeManager::ReadUpgradeData() {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::TowerUpgrade)) {
        Log::Error("[Upgrade] The tower-tree table is not loaded");
        return;
    }
    archersUpgradeData = std::dynamic_pointer_cast<UpgradeArcherTowerData>(
        data.GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, 0));
    barracksUpgradeData = std::dynamic_pointer_cast<UpgradeBarrackTowerData>(
        data.GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, 1));
    magesUpgradeData = std::dynamic_pointer_cast<UpgradeMageTowerData>(
        data.GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, 2));
    golemsUpgradeData = std::dynamic_pointer_cast<UpgradeGolemTowerData>(
        data.GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, 3));
}

void UpgradeManager::ApplyUpgrade() {
    if (!CanReadTowerData) return;
    Log::Info("[Upgrade] Apply Upgrade");
    ApplyTowerUpgrade();
    ApplyPowerUpUpgrade();
    ApplyUpgradeTowerStarPurple();
    CanReadTowerData = false;
    ++applyCount;
}

void UpgradeManager::ResetUpgrade() {
    NewArcherTowerCreated.clear();
    NewMageTowerCreated.clear();
    NewGolemCreated.clear();
    NewElfTowerCreated.clear();
    NewSoldierCreated.clear();
}

void UpgradeManager::ApplyTowerUpgrade() {
    // Towers read their tree levels from the progress record whenever they are made; what the
    // tree adds beyond stats is the hooks below.
    ResetUpgrade();
    // Every tower skill's table read again (its first prices stay cached).
    if (DataStorage* storage = DataStorage::Current()) storage->ReadSkillData();
    for (int i = 0; i < Level(Data::UpgradeType::Archer); ++i) {
        if (i == 2) {
            NewArcherTowerCreated.push_back("ArcherIgnoreEnemyArmor");
            NewElfTowerCreated.push_back("ElfArcherIgnoreEnemyArmor");
        } else if (i == 4) {
            NewArcherTowerCreated.push_back("ArcherPoisonOnAttack");
            NewElfTowerCreated.push_back("ElfArcherPoisonOnAttack");
        }
    }
    for (int i = 0; i < Level(Data::UpgradeType::Barrack); ++i)
        if (i == 4) NewSoldierCreated.push_back("SoldierGetHealOnAttack");
    for (int i = 0; i < Level(Data::UpgradeType::Mage); ++i) {
        if (i == 2) NewMageTowerCreated.push_back("MageIgnoreEnemyResist");
        else if (i == 4) NewMageTowerCreated.push_back("MageReduceEnemyArmor");
    }
    for (int i = 0; i < Level(Data::UpgradeType::Golem); ++i) {
        if (i == 3) NewGolemCreated.push_back("GolemStunOnAttack");
        else if (i == 4) NewGolemCreated.push_back("GolemBonusMagicDamage");
    }
}

void UpgradeManager::ApplyPowerUpUpgrade() {
    // Every item record starts again from its table, so a step is never applied twice: the data
    // step's own loader runs again (a fresh one where the tables were read without it).
    if (DataStorage* storage = DataStorage::Current()) storage->ReloadData<PowerUpDataLoader>();
    else PowerUpDataLoader().LoadData();
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::Item)) return;
    const auto& tree = BaseUser::Instance().InfoData().PowerUpUpgrades;
    const int items = data.GetNumberFromMap(LocalDataType::Item);
    for (int id = 0; id <= static_cast<int>(PowerType::LandMine) && id < items; ++id) {
        auto item = data.GetLocalData<PowerUpItemData>(LocalDataType::Item, id);
        if (!item || static_cast<size_t>(id) >= tree.size()) continue;
        for (int i = 0; i < tree[static_cast<size_t>(id)].Level; ++i) {
            auto step = data.GetPowerUpUpgradeData(static_cast<PowerType>(id), i);
            if (!step) {
                Log::Error("[Upgrade] The power-up tree " + std::to_string(id) + " has no step " + std::to_string(i));
                break;
            }
            PowerUpUpgradeRules::ApplyUpgrade(*step, *item);
        }
    }
}

void UpgradeManager::ApplyUpgradeTowerStarPurple() {
    // The purple records reach the tower and hero records through the static data's upgrade loader
    // (they are attached when the tables load); the hero stat cache reads the purple levels.
    BaseData::Instance().UpdateCacheHero(-1);
}
