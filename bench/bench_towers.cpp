// A battle frame with 100 towers of every line (shooters, splash, barracks with their soldiers,
// the top branches with both skills bought: volleys, auras, summons, meteors, trees, dragons) at
// work on 500 enemies crowding the lanes of the two-gate map: time per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/towers/barrack/BarrackTower.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

void BM_TowersFrame(benchmark::State& state) {
    int towers = int(state.range(0));
    battletest::BattleOptions o;
    o.mapId = 1;
    o.seed = 42;
    o.mapFile = battletest::CrowdMapFile(500);
    battletest::BattleHarness h(o);
    battletest::ScriptedPlayer p;
    p.CallWave();
    for (int i = 0; i < 60 * 60 && p.Pending() > 0; ++i) h.Step(&p);
    h.StepFrames(150);
    // Towers stand along the lanes the enemies walk, every line and level in turn.
    auto enemies = EnemySpawner::Instance()->ActiveEnemies();
    if (enemies.empty()) {
        state.SkipWithError("no enemies on the field");
        return;
    }
    static const int kinds[] = {0, 2, 3, 1, 4};
    for (int i = 0; i < towers; ++i) {
        const auto& lane = enemies[size_t(i) % enemies.size()]->Lane();
        if (lane.size() < 2) continue;
        float f = float(i) / float(towers) * float(lane.size() - 1);
        size_t seg = std::min(size_t(f), lane.size() - 2);
        float t = f - float(seg);
        engine::Vec3 at = lane[seg] + (lane[seg + 1] - lane[seg]) * t;
        int level = i % 4;
        int branch = level == 3 ? (i / 4) % 3 : 0;
        BaseTower* tower = TowerSpawner::Instance()->GetTower(kinds[i % 5], level, branch);
        if (!tower) continue;
        tower->gameObject()->SetPosition({at.x, at.y + 0.6f, (at.y + 0.6f) / 10});
        tower->InitTower(nullptr);
        for (int slot = 0; slot < int(tower->mySkills.size()); ++slot) tower->OnUpgradeSkill(slot);
        if (auto* b = dynamic_cast<BarrackTower*>(tower)) b->SetRallyPoint(at);
    }
    int64_t frames = 0, onField = 0;
    for (auto _ : state) {
        h.Step();
        onField += int64_t(EnemySpawner::Instance()->ActiveEnemies().size());
        ++frames;
    }
    state.counters["towers"] = double(TowerSpawner::Instance()->TowersActive().size());
    state.counters["enemies_on_field"] = double(onField) / double(frames);
}

} // namespace

BENCHMARK(BM_TowersFrame)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);
