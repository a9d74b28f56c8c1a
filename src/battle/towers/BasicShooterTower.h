#pragma once
// A plain shooting tower: every `attackSpeed` seconds it hits the enemy in its range that is
// furthest along its lane with a ranged hit of its kind's damage. It stands in for every tower
// kind whose own template and behaviour are not shipped yet.
#include "battle/towers/BaseTower.h"
#include "foundation/time/UpdateManager.h"

class BaseEnemy;

class BasicShooterTower : public BaseTower, public ModuleUpdateManager::IUpdatable {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    void InitTower(TowerPointController* point) override;

    int shots = 0;

private:
    BaseEnemy* FindTarget() const;
    float cooldown_ = 0;
};
