#pragma once
// The pool of the battle's towers by kind, level and branch ("Towers/tower_" + kind + "_" +
// level + "_" + branch). A kind whose template is not shipped yet is served by a plain shooter
// that reads the kind's table row.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseTower;

class TowerSpawner : public engine::Component {
public:
    static TowerSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A tower in service: the most recently pushed free one of its bucket, or a new one.
    // None for indices outside the pool.
    BaseTower* GetTower(int id, int level, int branch);
    BaseTower* InstantiateTower(int id, int level, int branch);
    void PushTower(BaseTower* tower);
    std::vector<BaseTower*> TowersActive() const;

private:
    static engine::Ref<TowerSpawner> instance_;
    std::array<std::array<std::array<std::vector<engine::Ref<BaseTower>>, 3>, 4>, 5> poolTower_;
    std::vector<engine::Ref<BaseTower>> towersActive_;
};
