#pragma once
// Tower records: one row per tower level or branch of a kind's table. Totals fold in the player's
// star-tree level (lu) and purple level (lp) of the kind; levelUnit is not used by any tower.
#include <memory>

#include "data/units/BaseUnitData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"

// The star-tree record of `unit`: the cached one, else the attached one when it is of the wanted
// kind (kept from then on), else an empty stand-in that is not kept, so that a record attached
// later still takes effect.
template <class Want>
std::shared_ptr<Want> TypedUpgrade(std::shared_ptr<Want>& cached, BaseUnitData& unit) {
    if (cached) return cached;
    auto attached = std::dynamic_pointer_cast<Want>(unit.UpgradeUnitData());
    if (attached) cached = attached;
    return attached ? cached : std::make_shared<Want>();
}

// A tower kind's two trees, declared once at the end of its record: its star-tree record
// (UpgradeData(), see TypedUpgrade) and its purple record, the member named after its type,
// which AttachUpgradePurpleData takes only when it is of that type.
#define GW_TOWER_TREES(Upgrade, Purple)                                                              \
public:                                                                                              \
    std::shared_ptr<Upgrade> UpgradeData() { return TypedUpgrade(upgradeData, *this); }              \
    std::shared_ptr<::Purple> Purple;                                                                \
    void SetUpgradePurpleData(std::shared_ptr<::Purple> data) { Purple = std::move(data); }          \
    void AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>& data) override {     \
        if (auto p = std::dynamic_pointer_cast<::Purple>(data)) Purple = p;                          \
    }                                                                                                \
                                                                                                     \
private:                                                                                             \
    std::shared_ptr<Upgrade> upgradeData;

class BaseTowerData : public BaseUnitData {
public:
    int level = 0, branch = 0, cost = 0, sellCost = 0;

    int GetTowerType() const { return Id; }
    // The record's position within its kind's list.
    int GetTowerId() const { return level + branch; }

    // The unit columns, then "level" and "branch".
    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;
    virtual int GetTotalSellCost(int levelUnit, int levelUpgrade, int levelUpgradeStarPurple);
    virtual int GetTotalCost(int levelUnit, int levelUpgrade, int levelUpgradeStarPurple);

protected:
    void ParseCosts(const DataRow& row);
};

class ArcherTowerData : public BaseTowerData {
public:
    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;

    float GetTotalAttackSpeed(int levelUnit, int lu, int lp) override;
    float GetTotalMaxRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalAttackRange(int levelUnit, int lu, int lp) override;
    float GetTotalCritChance(int levelUnit, int lu, int lp) override;
    float GetTotalCritDamage(int levelUnit, int lu, int lp) override;
    int GetTotalSellCost(int levelUnit, int lu, int lp) override;
    int GetTotalCost(int levelUnit, int lu, int lp) override;
    float GetCostReducedPercent(int lu, int lp);

    GW_TOWER_TREES(UpgradeArcherTowerData, UpgradeArcherPurpleData)
};

class BarrackTowerData : public BaseTowerData {
public:
    float timeTrainNewSoldier = 0, rallyRange = 0, rallyRange2 = 0;
    int SoldierId = 0;

    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;

    float GetTotalHealth(int levelUnit, int lu, int lp) override;
    float GetTotalAttackSpeed(int levelUnit, int lu, int lp) override;
    float GetTotalArmor(int levelUnit, int lu, int lp) override;
    float GetTotalResistance(int levelUnit, int lu, int lp) override;
    float GetTotalMaxDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMaxRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinRangeDamage(int levelUnit, int lu, int lp) override;
    int GetTotalSellCost(int levelUnit, int lu, int lp) override;
    float GetTotalTimeTrainNewSoldier(int levelUnit, int lu, int lp);

private:
    float WithBonuses(float x, int lu, int lp);

    GW_TOWER_TREES(UpgradeBarrackTowerData, UpgradeBarrackPurpleData)
};

// Mage and golem records parse their rows and carry their trees' records; their totals are
// those of the unit base until the battle's tower kinds need more.
class MageTowerData : public BaseTowerData {
public:
    float rallyRange = 0, rallyRange2 = 0;
    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;

    // Totals with the mage trees (TowerKindTotals.cpp).
    float GetTotalAttackSpeed(int levelUnit, int lu, int lp) override;
    float GetTotalMaxRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalAttackRange(int levelUnit, int lu, int lp) override;
    int GetTotalSellCost(int levelUnit, int lu, int lp) override;

    GW_TOWER_TREES(UpgradeMageTowerData, UpgradeMagePurpleData)
};

class GolemTowerData : public BaseTowerData {
public:
    float explodeRange = 0;
    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;

    // Totals with the golem trees (TowerKindTotals.cpp).
    float GetTotalMaxRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalAttackRange(int levelUnit, int lu, int lp) override;
    float GetTotalCritChance(int levelUnit, int lu, int lp) override;
    int GetTotalSellCost(int levelUnit, int lu, int lp) override;
    int GetTotalCost(int levelUnit, int lu, int lp) override;
    float GetCostReducedPercent(int lu, int lp);

    GW_TOWER_TREES(UpgradeGolemTowerData, UpgradeGolemPurpleData)
};

// The elf barrack: a barrack whose own records are also the archer's star-tree and purple ones.
class ElfSentinelTowerData : public BarrackTowerData {
public:
    std::shared_ptr<UpgradeArcherTowerData> upgradeArcherData;
    std::shared_ptr<UpgradeArcherPurpleData> upgradeArcherPurpleData;
    void AttachUpgradeData(const std::shared_ptr<TowerUpgradeData>& data) override;
    void AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>& data) override;
    // The elves' bow ("bow_attack_speed") and the totals with the archer trees (TowerKindTotals.cpp).
    float rangedAttackSpeed = 0;
    float RangedAttackSpeed() const { return rangedAttackSpeed; }
    void ParseData(const DataRow& row) override;
    using BaseUnitData::ParseData;
    float GetTotalMaxRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalMinRangeDamage(int levelUnit, int lu, int lp) override;
    float GetTotalAttackRange(int levelUnit, int lu, int lp) override;
    float GetTotalCritDamage(int levelUnit, int lu, int lp) override;
    int GetTotalCost(int levelUnit, int lu, int lp) override;
    float GetCostReducedPercent(int lu, int lp);
    // The archer star-tree record, or an empty stand-in (not kept) while none is attached.
    std::shared_ptr<UpgradeArcherTowerData> UpgradeArcherData() const;
    void SetUpgradeArcherData(std::shared_ptr<UpgradeArcherTowerData> data) { upgradeArcherData = std::move(data); }
    void SetUpgradeBarrackData(std::shared_ptr<TowerUpgradeData> data) { BarrackTowerData::AttachUpgradeData(data); }
    void SetUpgradePurpleData(std::shared_ptr<UpgradeArcherPurpleData> data) { upgradeArcherPurpleData = std::move(data); }
};
