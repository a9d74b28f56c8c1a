// Frames of a battle with 200 and 1,000 enemies walking the lanes of the two-gate map, with a
// few shooters at work: time per frame and simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/battle/harness/BattleHarness.h"

namespace {

void BM_BattleFrames(benchmark::State& state) {
    int enemies = int(state.range(0));
    battletest::BattleOptions o;
    o.mapId = 1;
    o.seed = 42;
    o.mapFile = battletest::CrowdMapFile(enemies);
    battletest::BattleHarness h(o);
    battletest::ScriptedPlayer p;
    for (int spot : {4, 5, 6, 7, 8, 9}) p.Build(spot % 2 == 0 ? 0 : 2, spot);
    p.CallWave();
    for (int i = 0; i < 60 * 60 && p.Pending() > 0; ++i) h.Step(&p);
    // Every enemy out and walking.
    h.StepFrames(150);
    int64_t onField = 0, frames = 0;
    for (auto _ : state) {
        h.Step();
        onField += int64_t(EnemySpawner::Instance()->ActiveEnemies().size());
        ++frames;
    }
    state.counters["enemies_on_field"] = double(onField) / double(frames);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(double(frames) / 60.0, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_BattleFrames)->Arg(200)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);
