#pragma once
// The spider nest: once the battle has reached wave `waveStartSpawn` it sends `numberEnemy`
// extra enemies (drawn from `enemyIds`) down the lanes of gate `gate` every `cooldown` seconds,
// until the last wave's last enemies are on the field or the battle ends. Each spawned enemy
// emerges in two steps of TIME_DELAY_COLLIDER seconds: first out of reach (layer 0) and drawn
// with the map, then on the enemies' layer, then drawn with the units.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/events/MulticastEvent.h"

class BaseEnemy;
namespace Gameplay {
class EnemySpawnInfo;
}

class BabySpiderEnvironment : public engine::Component {
public:
    float TIME_DELAY_COLLIDER = 1;
    int numberEnemy = 2;
    float cooldown = 15;
    float timeDelay = 5;
    float deltaTimeSpawn = 0.5f;
    int gate = 0;
    std::vector<int> enemyIds{19};
    int waveStartSpawn = 1;
    bool isStopSpawn = false;
    int spawned = 0;

    // Template fields: the names above.
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void HandleNewWaveStarted(int wave);
    void HandleOnFinishGame(bool isVictory);
    engine::Routine IEStartSpawnEnemy();
    void SpawnEnemy(const Gameplay::EnemySpawnInfo& info);
    int GetRandomEnemyId() const;
    engine::Routine IESetCollider(engine::Ref<BaseEnemy> enemy);

private:
    MulticastEvent<int>::Handler wave_;
    MulticastEvent<bool>::Handler finish_;
    engine::RoutineHandle routine_;
};
