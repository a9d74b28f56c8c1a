#pragma once
// One spawn of a map file, and the spawns of one wave grouped by gate.
#include <string>
#include <utility>
#include <vector>

namespace Gameplay {

class EnemySpawnInfo {
public:
    EnemySpawnInfo() = default;
    EnemySpawnInfo(int wave, int no, float time, int id, int gate, float healthIncrease, float damageIncrease,
                   float armorIncrease, float resistanceIncrease, float moveSpeedIncrease, int lane) {
        SetData(wave, no, time, id, gate, healthIncrease, damageIncrease, armorIncrease, resistanceIncrease,
                moveSpeedIncrease, lane);
    }
    void SetData(int wave, int no, float time, int id, int gate, float healthIncrease, float damageIncrease,
                 float armorIncrease, float resistanceIncrease, float moveSpeedIncrease, int lane);
    std::string ToString() const;

    int no = 0;
    float time = 0;  // seconds after the previous spawn of the same gate in the same wave
    int id = 0;      // enemy kind
    int gate = 0;
    int Lane = -1;   // 0-2, or -1 for a lane drawn at each spawn
    int Wave = 0;
    float HealthIncrease = 0, DamageIncrease = 0, ArmorIncrease = 0, ResistanceIncrease = 0, MoveSpeedIncrease = 0;
};

class EnemyWave {
public:
    // Gate -> that gate's spawns in file order; gates in the order they first appeared.
    std::vector<std::pair<int, std::vector<EnemySpawnInfo>>> enemySpawns;

    void AddEnemy(const EnemySpawnInfo& info);
    std::vector<EnemySpawnInfo> GetAllEnemiesOfWave() const;
    // The gate's own list, or none.
    std::vector<EnemySpawnInfo>* GetEnemySpawns(int gate);
};

} // namespace Gameplay
