#pragma once
// A plain shooting tower: every `attackSpeed` seconds it hits the enemy in its range that is
// furthest along its lane with a ranged hit of its kind's damage. The tower pool builds it only
// when a tower's template is missing or holds no tower (logged as an error), so that a broken
// install still lets the player build on the spot; every shipped kind, level and branch has its
// template.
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
