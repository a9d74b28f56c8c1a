// Hot paths of the foundation: the battle update loop, the delayed-call scheduler and the
// static event bus.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/UpdateManager.h"

namespace {
struct Stepper : ModuleUpdateManager::IUpdatable {
    int steps = 0;
    void UpdateManually() override { benchmark::DoNotOptimize(++steps); }
};

struct Listener {
    int calls = 0;
    void OnWave(int w) { calls += w; }
};

class Owner : public engine::Component {
public:
    int calls = 0;
    void Tick() { ++calls; }
};
} // namespace

// One frame step of the battle loop with 2,000 registered objects.
static void BM_UpdateManager2000(benchmark::State& state) {
    using ModuleUpdateManager::UpdateManager;
    Singleton<UpdateManager>::Reset();
    std::vector<Stepper> objects(size_t(state.range(0)));
    for (auto& o : objects) UpdateManager::Instance().Register(&o);
    UpdateManager::Instance().Update();
    for (auto _ : state) UpdateManager::Instance().Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Singleton<UpdateManager>::Reset();
}
BENCHMARK(BM_UpdateManager2000)->Arg(2000);

// Pooled objects leaving and rejoining the loop each frame: a tenth of 2,000 objects.
static void BM_UpdateManagerChurn(benchmark::State& state) {
    using ModuleUpdateManager::UpdateManager;
    Singleton<UpdateManager>::Reset();
    std::vector<Stepper> objects(2000);
    for (auto& o : objects) UpdateManager::Instance().Register(&o);
    UpdateManager::Instance().Update();
    size_t k = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i, k = (k + 7) % objects.size()) {
            UpdateManager::Instance().Unregister(&objects[k]);
            UpdateManager::Instance().Register(&objects[(k + 1000) % objects.size()]);
        }
        UpdateManager::Instance().Update();
    }
    Singleton<UpdateManager>::Reset();
}
BENCHMARK(BM_UpdateManagerChurn);

// One scheduler step with 10,000 pending delayed calls that are not due (100 owners with 100
// calls each, every call its own callback).
static void BM_InvokePending10000(benchmark::State& state) {
    engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
    engine::Runtime rt;
    auto* sched = engine::Object::Create("scheduler")->AddComponent<Invoke::InvokeCallbackUtils>();
    std::vector<Owner*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(engine::Object::Create("o")->AddComponent<Owner>());
    for (auto* o : owners)
        for (int j = 0; j < 100; ++j)
            sched->Invoke(engine::Ref<engine::Component>(o), Invoke::InvokeCallback([o] { o->Tick(); }), 1e9f);
    sched->FrameStep();
    if (sched->PendingCount() != 10000) state.SkipWithError("pending count");
    for (auto _ : state) sched->FrameStep();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_InvokePending10000);

// Raising a battle event with 100 subscribers.
static void BM_RaiseEvent100(benchmark::State& state) {
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) EventManager::NewWaveStarted.Add(EventManager::WaveEvent::Handler::Bind(&l, &Listener::OnWave));
    for (auto _ : state) EventManager::OnNewWaveStarted(1);
    EventManager::NewWaveStarted.Clear();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RaiseEvent100);
