// Per-frame cost of the engine core: updating components and routine start/finish.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
};

Routine OneFrame() { co_await NextFrame{}; }

void BM_Frame10kUpdatingObjects(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 10000; ++i) Object::Create("o")->AddComponent<Spinner>();
    rt.Step();
    for (auto _ : state) rt.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinish100kRoutines(benchmark::State& state) {
    Runtime rt;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) Routines::Run(OneFrame());
        rt.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_StartAndFinish100kRoutines)->Unit(benchmark::kMillisecond);
} // namespace
