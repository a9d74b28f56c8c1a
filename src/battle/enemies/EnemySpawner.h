#pragma once
// The pool of the battle's enemies by kind ("Enemies/enemy_" + id). The battle picks the enemy
// table of its mode and difficulty once; every enemy taken out carries the record of that table
// (applied again at every take, so nothing of a last life carries over) raised by the spawn's
// increases. Idle enemies wait first in, first out in one queue per kind; templates are loaded
// once per kind and kept. A kind whose template is not shipped walks as a plain enemy with its
// table row.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "battle/core/units/UnitGrid.h"
#include "data/hub/LocalDataType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseEnemy;
namespace engine {
struct ObjectTemplate;
}
namespace Gameplay {
class EnemySpawnInfo;
}

class EnemySpawner : public engine::Component {
public:
    static EnemySpawner* Instance();
    // The enemies' death-reported flag for the event bus (the game installs it at start-up; every
    // pool installs it again when it wakes, for battles run on their own).
    static void InstallDeathFlag();

    void Awake() override;
    void OnDestroy() override;

    // The tournament table in tournament battles, otherwise the table of the difficulty.
    void SetEnemyType();
    LocalDataType EnemyTable() const { return table_; }
    // Loads the kind's template and keeps one enemy of it waiting in the pool.
    void PreLoadEnemy(int enemyId);
    // An active enemy of the kind with its record applied, not yet started (Init follows); none
    // for a kind without a record.
    BaseEnemy* GetEnemy(int id);
    // The same with the spawn's five increases.
    BaseEnemy* GetEnemy(int id, const Gameplay::EnemySpawnInfo* data);
    // The same with the given increases (summoners pass their own).
    BaseEnemy* GetEnemy(int id, float healthIncrease, float damageIncrease, float armorIncrease,
                        float resistanceIncrease, float moveSpeedIncrease);
    // Back to the kind's queue; an enemy already pooled is left alone.
    void PushEnemy(BaseEnemy* enemy);
    // Strikes down every living enemy on the field through the damage road (a KO hit).
    void PushAllEnemyActive();
    // The template of a kind that has been loaded, or none.
    const engine::ObjectTemplate* Peek(int enemyId) const;
    // The enemies on the field, in the order they came out (the dying among them until pooled).
    const std::vector<BaseEnemy*>& ActiveEnemies() const { return active_; }
    // The same enemies by place, ranked in that order (for the searches around a point).
    Unit::UnitGrid& ActiveGrid() { return grid_; }
    int PooledCount(int id) const;

private:
    BaseEnemy* Make(int id);
    void ReadEnemyData(BaseEnemy* enemy, int id);
    static engine::Ref<EnemySpawner> instance_;
    LocalDataType table_ = LocalDataType::EnemyNormal;
    std::map<int, std::deque<engine::Ref<BaseEnemy>>> pool_;
    std::map<int, std::shared_ptr<const engine::ObjectTemplate>> templates_;
    std::vector<BaseEnemy*> active_;
    uint64_t activeRanks_ = 0;
    Unit::UnitGrid grid_;
};
