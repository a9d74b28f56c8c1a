#pragma once
// WaveController: runs the waves of a battle. Starting a wave launches one spawner routine per
// gate that brings that gate's enemies out one after another with the delays of the map file.
// When every spawner started so far is out of enemies, it either counts down to the next wave
// (and shows its start-wave buttons) or, after the last wave, marks the last enemies as out and
// starts the rule that declares victory if the battle has not ended 240 s later while no boss
// is on the field.
//
// A battle always ends. Once nothing is left to come (no spawner runs and no wave will start on
// its own), enemies that have neither got anywhere (STALL_DRIFT) nor lost or gained health for STALL_TIME seconds are
// stalled: a scene holding them, an enemy nothing can hurt that stands where nothing reaches it.
// When every enemy on the field is stalled and the last-enemy rule cannot end the battle (a boss
// is on the field, or a boss scene stopped the rule), a tagged line names them and they count as
// having passed their gate: the non-bosses first, so that a scene waiting for the field to empty
// goes on; a boss only when nothing else is left and nothing can target it.
#include <array>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include "battle/core/BattleState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BaseEnemy;
class BaseUnit;
namespace Gameplay {
class EnemySpawnInfo;
}

class WaveController : public engine::Component, public IBattleWaves {
public:
    static constexpr float END_GAME_TIME_OUT = 240.0f;
    static constexpr float STALL_TIME = 60.0f;
    // How far (world units) an enemy may creep in that time and still count as standing.
    static constexpr float STALL_DRIFT = 0.25f;
    static constexpr const char* COROUTINE_WAIT_TAG = "wait";
    static constexpr int MAX_GATE = 50;
    // Where the forced-victory report goes (the server's exception log); none: the log only.
    static inline std::function<void(const std::string&)> reportToServer;

    bool autoWaitForNextWave = true;
    int timeRemain = 0;
    std::map<int, int> mapCheckEnemy;
    std::array<bool, MAX_GATE> isGateOutOfEnemy{};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StartWave(int waveID) override;
    void StopWaitAutoNextWave() override;
    void SetAutoForNextWave(bool value) { autoWaitForNextWave = value; }
    void ClearEnemyLog();
    bool IsOutOfEnemyAllGate() const;
    static bool CheckRemainBoss(const std::map<int, int>& map);
    void Countdown() { timeRemain -= 1; }
    static std::string BuildLogServer(const std::map<int, int>& enemies, int mapId, int enemyActive);
    void ShowLogServer(const std::map<int, int>& enemies, int mapId, int enemyActive);
    void CheckLog(BaseEnemy* enemy, BaseUnit* ally);
    // The tag of the gate spawners: the instance id in decimal.
    std::string InstanceTag() const;
    // Spawner routines of this controller still running.
    int RunningSpawners() const { return runningSpawners_; }
    // No spawner runs and no wave will start unless someone starts it.
    bool NothingLeftToCome() const;
    // Enemies counted as passed because the battle had stalled.
    int stalledPassed = 0;

private:
    engine::Routine _StartWave(int gate, std::vector<Gameplay::EnemySpawnInfo> listEnemy);
    engine::Routine _WaitForNextWave();
    engine::Routine IECheckLastEnemy();
    void OnSpawnerOut(int gate);
    // One look of the stall rule, `step` seconds after the last.
    void WatchStall(float step);
    struct Watched {
        engine::Ref<BaseEnemy> enemy;
        float health = 0;
        engine::Vec3 at;
        float still = 0;
    };
    std::vector<Watched> watched_;
    std::unordered_map<const BaseEnemy*, size_t> watchedIndex_;  // scratch of WatchStall, kept for its buckets
    float watchClock_ = 0;
    bool lastEnemyRule_ = false;  // the 240 s rule runs
    int runningSpawners_ = 0;
    // Spawners still running, per gate. A wave started while an earlier wave's spawners run
    // keeps those gates busy, so the countdown waits for every started spawner.
    std::array<int, MAX_GATE> runningByGate_{};
};
