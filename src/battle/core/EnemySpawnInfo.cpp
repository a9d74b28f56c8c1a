/*
 * Fills in single spawns and groups a wave's spawns into one list per gate, which AddEnemy finds
 * through GetEnemySpawns or opens when the gate is new.
 */
#include "battle/core/EnemySpawnInfo.h"

#include <cstdio>

namespace Gameplay {

void EnemySpawnInfo::SetData(int wave, int no_, float time_, int id_, int gate_, float healthIncrease,
                             float damageIncrease, float armorIncrease, float resistanceIncrease,
                             float moveSpeedIncrease, int lane) {
    Wave = wave;
    no = no_;
    time = time_;
    id = id_;
    gate = gate_;
    HealthIncrease = healthIncrease;
    DamageIncrease = damageIncrease;
    ArmorIncrease = armorIncrease;
    ResistanceIncrease = resistanceIncrease;
    MoveSpeedIncrease = moveSpeedIncrease;
    Lane = lane;
}

std::string EnemySpawnInfo::ToString() const {
    char buf[32];
    // "%g" writes 1.5 where std::to_string would write 1.500000.
    std::snprintf(buf, sizeof buf, "%g", double(time));
    return "no: " + std::to_string(no) + ", time: " + buf + ", id: " + std::to_string(id) +
           ", gate: " + std::to_string(gate) + ",";
}

void EnemyWave::AddEnemy(const EnemySpawnInfo& info) {
    if (auto* list = GetEnemySpawns(info.gate)) {
        list->push_back(info);
        return;
    }
    enemySpawns.push_back({info.gate, {info}});
}

std::vector<EnemySpawnInfo> EnemyWave::GetAllEnemiesOfWave() const {
    std::vector<EnemySpawnInfo> out;
    // The result is ordered by gate, not by file order: spawns at gates 1, 0, 1 come out as 1, 1,
    // 0.
    for (auto& [gate, list] : enemySpawns) out.insert(out.end(), list.begin(), list.end());
    return out;
}

std::vector<EnemySpawnInfo>* EnemyWave::GetEnemySpawns(int gate) {
    // The returned pointer leads into enemySpawns, so do not keep it across an AddEnemy, which may
    // move the lists.
    for (auto& [g, list] : enemySpawns)
        if (g == gate) return &list;
    return nullptr;
}

} // namespace Gameplay
