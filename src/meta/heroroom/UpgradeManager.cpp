#include "meta/heroroom/UpgradeManager.h"

#include "data/hub/BaseData.h"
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

std::function<void()>& UpgradeManager::ReinitTowerTemplates() {
    static std::function<void()> f;
    return f;
}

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
    ResetUpgrade();
    if (auto& reinit = ReinitTowerTemplates()) reinit();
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
    // The battle-item records have no table of their own in this build's data step yet; their
    // upgrade steps apply once the item table is loaded.
    if (!BaseData::Instance().HasLocalData(LocalDataType::Item)) return;
}

void UpgradeManager::ApplyUpgradeTowerStarPurple() {
    // The purple records reach the tower and hero records through the static data's upgrade loader
    // (they are attached when the tables load); the hero stat cache reads the purple levels.
    BaseData::Instance().UpdateCacheHero(-1);
}
