/*
 * Moves a battle from wave to wave through a chain of coroutines. StartWave launches the
 * _StartWave spawners, each ends in OnSpawnerOut, and the one that leaves no gate busy starts
 * either _WaitForNextWave, which calls StartWave again, or IECheckLastEnemy. Beside this chain,
 * Update looks at the field about once a second and lets stalled enemies pass. Both sides share
 * the spawner counters, and the boss checks read mapCheckEnemy. Spawners run under the instance
 * tag and the countdown under its own, so that each kind can be killed by tag.
 */
#include "battle/game/WaveController.h"

#include <algorithm>
#include <cmath>

#include "battle/game/GameController.h"
#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/ui/BattleCamera.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

using Gameplay::GameData;

void WaveController::Awake() {
    // True means that a gate has nothing left to bring out, so before the first wave each gate
    // counts as finished.
    isGateOutOfEnemy.fill(true);
    runningByGate_.fill(0);
}

void WaveController::OnDestroy() {
    engine::Routines::Kill(InstanceTag());
    engine::Routines::Kill(COROUTINE_WAIT_TAG);
    // IECheckLastEnemy was started through StartRoutine without a tag, so the two kills above are
    // not aimed at it.
    StopAllRoutines();
}

std::string WaveController::InstanceTag() const {
    return std::to_string(gameObject() ? gameObject()->instanceId() : 0) ;
}

void WaveController::StartWave(int waveID) {
    Log::Info("Start new wave: " + std::to_string(waveID));
    // Countdown repeats each second with no end of its own; left running, it would push timeRemain
    // below zero during the wave.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WaveController::Countdown);
    if (auto* gc = GameController::Instance()) gc->lastEnemy = false;
    EventManager::OnNewWaveStarted(waveID);
    GameData& data = GameData::Instance();
    Gameplay::EnemyWave* wave = data.GetEnemyWave(waveID);
    auto& running = runningByGate_;
    // The flags are rebuilt from the counters, not simply set to true: a gate where an earlier
    // wave's spawner still runs has to stay busy.
    for (int g = 0; g < MAX_GATE; ++g) isGateOutOfEnemy[size_t(g)] = running[size_t(g)] == 0;
    if (!wave) {
        Log::Error("[Wave] No wave " + std::to_string(waveID));
        return;
    }
    // CurrentWave must already be advanced when StartWave is called. With TotalWave 10,
    // _WaitForNextWave sets 10 and calls StartWave(9), and isLast is true.
    bool isLast = data.CurrentWave() == data.TotalWave;
    // Every gate of the wave is busy before any spawner runs (a spawner can finish at once).
    std::vector<std::pair<int, const std::vector<Gameplay::EnemySpawnInfo>*>> gates;
    for (auto& [gate, list] : wave->enemySpawns) {
        // The gate number indexes fixed arrays of MAX_GATE entries, so an entry outside them is
        // logged and dropped before it is counted.
        if (gate < 0 || gate >= MAX_GATE) {
            Log::Error("[Wave] Gate outside 0-49: " + std::to_string(gate));
            continue;
        }
        isGateOutOfEnemy[size_t(gate)] = false;
        // A count, not a flag: if the gate's spawner from the last wave still runs, this goes from
        // 1 to 2 and the gate is free after two OnSpawnerOut calls.
        running[size_t(gate)] += 1;
        ++runningSpawners_;
        gates.emplace_back(gate, &list);
    }
    for (auto& [gate, list] : gates) {
        engine::Routines::Run(_StartWave(gate, *list), engine::Segment::Update, InstanceTag(), this);
        if (isLast) {
            if (auto* fx = EffectSpawner::Instance() ? EffectSpawner::Instance()->GetEffect(EffectIdConstants::FINAL_WAVE)
                                                     : nullptr) {
                fx->SetTime(2);
                engine::Vec3 cam = BattleCamera::Instance() ? BattleCamera::Instance()->Position() : engine::Vec3{};
                fx->Init({cam.x, cam.y, 0});
            }
        }
    }
}

// The list is taken by value, so the coroutine owns its copy across the waits. Each delay counts
// from the enemy before: times 2, 0 and 3 bring enemies out after 2, 2 and 5 seconds.
engine::Routine WaveController::_StartWave(int gate, std::vector<Gameplay::EnemySpawnInfo> listEnemy) {
    for (const Gameplay::EnemySpawnInfo& spawn : listEnemy) {
        if (spawn.time > 0) co_await engine::WaitForSeconds(spawn.time);
        auto* spawner = EnemySpawner::Instance();
        BaseEnemy* enemy = spawner ? spawner->GetEnemy(spawn.id, &spawn) : nullptr;
        // An enemy that cannot be made is skipped after its delay was waited out, so those behind
        // it keep their timing.
        if (!enemy) continue;
        auto* map = Map::MapController::Instance();
        enemy->Init(map ? map->GetWayPoint(spawn) : nullptr);
        enemy->gate = spawn.gate;
        // Raised last, so that listeners see an enemy that already has its way and its gate.
        EventManager::OnNewEnemySpawned(enemy);
    }
    OnSpawnerOut(gate);
}

void WaveController::OnSpawnerOut(int gate) {
    auto& running = runningByGate_;
    if (running[size_t(gate)] > 0) running[size_t(gate)] -= 1;
    if (runningSpawners_ > 0) --runningSpawners_;
    if (running[size_t(gate)] == 0) isGateOutOfEnemy[size_t(gate)] = true;
    // With several gates busy, the earlier finishers leave here; the one that frees the last gate
    // goes on.
    if (!IsOutOfEnemyAllGate()) return;
    GameData& data = GameData::Instance();
    Log::Info("Wait new wave: " + std::to_string(data.CurrentWave()));
    // The other branch also takes a wave before the last when autoWaitForNextWave is off: no wave
    // will follow by itself, so its enemies count as the last.
    if (data.CurrentWave() < data.TotalWave && autoWaitForNextWave) {
        engine::Routines::Run(_WaitForNextWave(), engine::Segment::Update, COROUTINE_WAIT_TAG, this);
    } else {
        if (auto* gc = GameController::Instance()) gc->lastEnemy = true;
        lastEnemyRule_ = true;
        StartRoutine(IECheckLastEnemy());
    }
}

engine::Routine WaveController::_WaitForNextWave() {
    GameData& data = GameData::Instance();
    int w = data.CurrentWave();
    data.CreateWaveStatistic(w);
    int t = data.TimeAutoNextWave;
    // timeRemain is a counter to read; the wave is started by the wait below, not by this value
    // reaching zero.
    timeRemain = t;
    Invoke::InvokeProxy::Iinvoke().InvokeRepeating(this, &WaveController::Countdown, 1.0f, 1.0f);
    if (auto* map = Map::MapController::Instance()) map->ShowStartWaveButton(float(t));
    if (t > 0) co_await engine::WaitForSeconds(float(t));
    GameData& now = GameData::Instance();
    if (w < now.TotalWave) {
        // A wave id is one less than its CurrentWave value: with w = 3, CurrentWave becomes 4 and
        // StartWave(3) follows. The number is set first because StartWave and OnSpawnerOut compare
        // it with TotalWave.
        now.CurrentWave(w + 1);
        StartWave(w);
        EventManager::OnIsNextWaveCalledEarly(0);
    }
}

engine::Routine WaveController::IECheckLastEnemy() {
    while (true) {
        if (GameController::IsEndGame()) co_return;
        co_await engine::WaitForSeconds(END_GAME_TIME_OUT);
        // A boss on the field only postpones the verdict: the loop waits another END_GAME_TIME_OUT
        // and looks again, at 480 s after 240 s.
        if (!GameController::IsEndGame() && !CheckRemainBoss(mapCheckEnemy)) {
            auto* gc = GameController::Instance();
            // Read before UpdateUI, so that the report carries the count from before that call.
            int active = gc ? gc->activeEnemy : 0;
            if (gc) gc->UpdateUI(true);
            ShowLogServer(mapCheckEnemy, Gameplay::StartGameData::selectedMapId, active);
        }
    }
}

bool WaveController::NothingLeftToCome() const {
    const GameData& data = GameData::Instance();
    // During the countdown between waves the second part is false, so enemies are not judged as
    // stalled then.
    return runningSpawners_ == 0 && (data.CurrentWave() >= data.TotalWave || !autoWaitForNextWave);
}

void WaveController::Update() {
    if (GameController::IsEndGame()) return;
    watchClock_ += TimeManager::Instance().GetDeltaTime();
    if (watchClock_ < 1) return;
    // The real time since the last look is passed on, not a flat second, so the stall clocks stay
    // true at a low frame rate.
    const float step = watchClock_;
    watchClock_ = 0;
    WatchStall(step);
}

void WaveController::WatchStall(float step) {
    auto* spawner = EnemySpawner::Instance();
    if (!spawner || !NothingLeftToCome()) {
        // While something is still to come the clocks are thrown away; a stall is timed from zero
        // afterwards.
        watched_.clear();
        return;
    }
    // Last look's entries by enemy: the active list keeps its order from one look to the next, so
    // an enemy is mostly found at its old place, and a map finds the rest; the look stays linear
    // in the number of enemies on the field.
    watchedIndex_.clear();
    for (size_t i = 0; i < watched_.size(); ++i)
        if (const BaseEnemy* e = watched_[i].enemy.Get()) watchedIndex_.emplace(e, i);
    std::vector<Watched> now;
    now.reserve(spawner->ActiveEnemies().size());
    bool allStalled = true;
    for (BaseEnemy* e : spawner->ActiveEnemies()) {
        if (!e || e->IsDeath()) continue;
        // A boss its scene still holds at the lane's start has not entered: it is neither waited
        // for nor ever counted as passed (its scene brings it in once the field is clear).
        if (e->IsHeldBeforeEntering()) continue;
        Watched w{engine::Ref<BaseEnemy>(e), e->health, e->Position(), 0};
        const Watched* before = nullptr;
        // now.size() is the place this enemy is about to take. Once an enemy ahead of it has left,
        // the places shift and the map is asked.
        if (now.size() < watched_.size() && watched_[now.size()].enemy.Get() == e) {
            before = &watched_[now.size()];
        } else if (auto it = watchedIndex_.find(e); it != watchedIndex_.end()) {
            before = &watched_[it->second];
        }
        if (before) {
            // Pushed about by blockers, a stuck enemy can creep a little; one that has not
            // got STALL_DRIFT further along in the whole window is making no progress.
            const bool same = std::abs(before->health - e->health) < 0.01f &&
                              (before->at - e->Position()).xy().SqrLength() < STALL_DRIFT * STALL_DRIFT;
            // The old position is kept while the enemy counts as still. Creeping 0.1 per look, it
            // is 0.1, 0.2, then 0.3 away, which exceeds STALL_DRIFT and resets the clock on the
            // third look.
            w.still = same ? before->still + step : 0;
            if (same) w.at = before->at;  // a creep below the threshold adds up
        }
        allStalled = allStalled && w.still >= STALL_TIME;
        now.push_back(w);
    }
    watched_ = std::move(now);
    // With no enemy watched allStalled is still true, hence the separate test for an empty list.
    if (watched_.empty() || !allStalled) return;
    // The 240 s rule ends a battle with no boss on the field by itself.
    if (lastEnemyRule_ && !CheckRemainBoss(mapCheckEnemy)) return;
    const auto& bosses = ConfigStatics::listBossEnemyId;
    auto isBoss = [&](const BaseEnemy* e) { return std::find(bosses.begin(), bosses.end(), e->id) != bosses.end(); };
    // A boss that can be targeted is left to the fight; one that nothing can target goes only once
    // no other enemy is left (a scene may be holding it until the field is clear).
    const bool onlyBosses = std::all_of(watched_.begin(), watched_.end(), [&](const Watched& w) { return isBoss(w.enemy.Get()); });
    std::string ids;
    std::vector<BaseEnemy*> passing;
    for (const Watched& w : watched_) {
        BaseEnemy* e = w.enemy.Get();
        ids += " " + std::to_string(e->id);
        // Being targetable is read from the object's layer. With two normal enemies and such a
        // boss stalled, the two pass now and the boss waits for a later round.
        const bool untargetable = e->gameObject() && e->gameObject()->layer() != LayerConstants::ENEMY;
        if (!isBoss(e) || (onlyBosses && untargetable)) passing.push_back(e);
    }
    if (passing.empty()) return;
    Log::Error("[Wave] The battle stalled on map " + std::to_string(Gameplay::StartGameData::selectedMapId) +
               ": enemies" + ids + " neither moved nor changed health for " + std::to_string(int(STALL_TIME)) +
               " s with nothing left to come; " + std::to_string(passing.size()) + " of them count as passed");
    // Enemies that stay, such as a boss, need a whole new STALL_TIME before they are judged again.
    watched_.clear();
    for (BaseEnemy* e : passing) {
        // Tested for each enemy, since the battle may have ended or the enemy died by the time its
        // turn comes.
        if (GameController::IsEndGame()) break;
        if (!e->IsDeath()) {
            ++stalledPassed;
            e->CountAsPassed();
        }
    }
}

void WaveController::StopWaitAutoNextWave() {
    engine::Routines::Kill(InstanceTag());
    engine::Routines::Kill(COROUTINE_WAIT_TAG);
    StopAllRoutines();
    lastEnemyRule_ = false;
    autoWaitForNextWave = false;
    // Killed spawners do not reach OnSpawnerOut, so the counters and flags are put back by hand;
    // otherwise their gates would stay busy.
    runningByGate_.fill(0);
    runningSpawners_ = 0;
    isGateOutOfEnemy.fill(true);
}

void WaveController::ClearEnemyLog() {
    mapCheckEnemy.clear();
    // Ids from 0 to MaxNumberEnemy - 1 get an entry of zero, so readers must test the count and
    // not the mere presence of an id.
    for (int i = 0; i < BaseData::Instance().configGuide.MaxNumberEnemy; ++i) mapCheckEnemy[i] = 0;
}

bool WaveController::IsOutOfEnemyAllGate() const {
    return std::all_of(isGateOutOfEnemy.begin(), isGateOutOfEnemy.end(), [](bool b) { return b; });
}

bool WaveController::CheckRemainBoss(const std::map<int, int>& map) {
    const auto& bosses = ConfigStatics::listBossEnemyId;
    for (auto& [id, count] : map)
        if (count >= 1 && std::find(bosses.begin(), bosses.end(), id) != bosses.end()) return true;
    return false;
}

std::string WaveController::BuildLogServer(const std::map<int, int>& enemies, int mapId, int enemyActive) {
    // Map 5 with 2 active enemies and counts {3: 2, 7: 0} gives "map:5____enemyCurrent:
    // 2____enemies:_3:2".
    std::string text = "map:" + std::to_string(mapId) + "____enemyCurrent: " + std::to_string(enemyActive) +
                       "____enemies:";
    for (auto& [id, count] : enemies)
        if (count >= 1) text += "_" + std::to_string(id) + ":" + std::to_string(count);
    return text;
}

void WaveController::ShowLogServer(const std::map<int, int>& enemies, int mapId, int enemyActive) {
    std::string text = BuildLogServer(enemies, mapId, enemyActive);
    Log::Info("[Wave] Forced victory: " + text);
    if (reportToServer) reportToServer(text);
}

void WaveController::CheckLog(BaseEnemy* enemy, BaseUnit* ally) {
    if (enemy)
        Log::Info("[Wave] Enemy " + enemy->MyName() + " (" + std::to_string(enemy->gameObject()->instanceId()) +
                  ") killed by " + (ally ? ally->MyName() : std::string("nobody")));
    // Negative counts go into the sum as well, so they show up both here and in the comparison
    // with activeEnemy. The check reports and corrects nothing.
    int sum = 0;
    for (auto& [id, count] : mapCheckEnemy) {
        if (count < 0) Log::Error("[Wave] Negative count of enemy " + std::to_string(id) + ": " + std::to_string(count));
        sum += count;
    }
    auto* gc = GameController::Instance();
    if (gc && sum != gc->activeEnemy)
        Log::Error("[Wave] Enemies counted " + std::to_string(sum) + " but active " + std::to_string(gc->activeEnemy));
}
