#pragma once
// BaseTower: a tower standing on a build spot. `id` is its kind (TowerType), `level` and
// `branch` pick its row of the kind's table (row branch + level); `cost` is the gold of
// building this tower (or of upgrading to it), `sellValue` what selling it returns once the
// waves have begun.
#include "battle/core/units/BaseUnit.h"

class TowerPointController;

class BaseTower : public BaseUnit {
public:
    int level = 0;
    int branch = 0;
    int sellValue = 0;
    TowerPointController* myPoint = nullptr;

    void ReadFields(const nlohmann::json& fields) override;

    int GetTowerId() const { return branch + level; }
    // Reads the kind's record: stats, `cost` and `sellValue`. Nothing without a record.
    virtual void InitData();
    // Puts the tower on its spot and readies it: stats reset, able to attack.
    virtual void InitTower(TowerPointController* point);
    virtual void OnSell();
    virtual void OnInactive();
    // What selling returns after the first wave has started.
    virtual int GetSellCost() const { return sellValue; }
    // What selling returns before any wave has started: the whole price.
    virtual int GetSellCostInit() const { return cost; }
    virtual int GetCost() const { return cost; }
};
