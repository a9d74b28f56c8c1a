#pragma once
// The pool of the battle's towers by kind, level and branch ("Towers/tower_" + kind + "_" +
// level + "_" + branch). A variant without a template is served by a plain shooter that reads
// the kind's table row (logged). Requests outside 5 x 4 x 3 get a fresh tower each time.
#include <array>
#include <string>
#include <vector>

#include "battle/towers/common/SceneInstance.h"
#include "engine/core/Handle.h"

class BaseTower;

class TowerSpawner : public SceneInstance<TowerSpawner> {
public:
    void Awake() override;
    void OnDestroy() override;

    // A tower in service: the most recently pushed free one of its bucket, or a new one.
    // None for indices outside the pool.
    BaseTower* GetTower(int id, int level, int branch);
    BaseTower* InstantiateTower(int id, int level, int branch);
    // A tower a map places from the start by its template's own name ("Towers/" + name), made
    // fresh (it never joins the pool); none without such a template.
    BaseTower* GetNamedTower(const std::string& name);
    // The tower GetTower would hand out next, left in the pool (made and pooled when none).
    BaseTower* Peek(int id, int level, int branch);
    // Back to its bucket, inactive; pushing a tower that is already pooled keeps one entry.
    void PushTower(BaseTower* tower);
    int PooledCount(int id, int level, int branch) const;
    std::vector<BaseTower*> TowersActive() const;

private:
    std::array<std::array<std::array<std::vector<engine::Ref<BaseTower>>, 3>, 4>, 5> poolTower_;
    std::vector<engine::Ref<BaseTower>> towersActive_;
};
