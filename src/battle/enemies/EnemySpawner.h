#pragma once
// The pool of the battle's enemies by kind ("Enemies/enemy_" + id). The battle picks the enemy
// table of its mode and difficulty once; every enemy taken out carries the stats of that table
// raised by its spawn's increases. A kind whose template is not shipped yet walks as a plain
// enemy with its table row.
#include <map>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseEnemy;
namespace Gameplay {
class EnemySpawnInfo;
}

class EnemySpawner : public engine::Component {
public:
    static EnemySpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The tournament table in tournament battles, otherwise the table of the difficulty.
    void SetEnemyType();
    LocalDataType EnemyTable() const { return table_; }
    // Makes one enemy of the kind and keeps it in the pool.
    void PreLoadEnemy(int enemyId);
    // An active enemy of the kind with the spawn's increases applied; none for a kind without a
    // record.
    BaseEnemy* GetEnemy(int id, const Gameplay::EnemySpawnInfo* data);
    void PushEnemy(BaseEnemy* enemy);
    // The enemies on the field, in the order they came out.
    const std::vector<BaseEnemy*>& ActiveEnemies() const { return active_; }
    int PooledCount(int id) const;

private:
    BaseEnemy* Make(int id);
    static engine::Ref<EnemySpawner> instance_;
    LocalDataType table_ = LocalDataType::EnemyNormal;
    std::map<int, std::vector<engine::Ref<BaseEnemy>>> pool_;
    std::vector<BaseEnemy*> active_;
};
