// Per-frame cost of the engine core: the update pass, destroying many objects in one frame, and
// routine start/finish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Unlike Adder, this also reads the frame time on each update, so the two frame benchmarks do not
// measure the same work.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
};

// The update pass against a plain loop: each object has one component whose Update adds to a
// float; the baseline is a vector of structs with a virtual Update doing the same.
struct Adder : Component {
    float value = 0;
    void Update() override { value += 1.0f; }
};
struct BaselineBase {
    virtual ~BaselineBase() = default;
    virtual void Update() = 0;
};
struct BaselineItem : BaselineBase {
    float value = 0;
    void Update() override { value += 1.0f; }
};

// The objects are created without being handed back, so the caller must already have a Runtime and
// reaches them only by stepping it.
void MakeAdders(int n) {
    for (int i = 0; i < n; ++i) Object::Create("o")->AddComponent<Adder>();
}

void BM_UpdatePass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    MakeAdders(n);
    // One step before the loop takes any first-frame work for the new objects out of the timing.
    rt.Step();
    for (auto _ : state) rt.Step();
    // The flags multiply n by the iteration count, divide by the elapsed time and invert the
    // result, which gives seconds per object. With 1,000 objects and 50 microseconds per step, the
    // rate is 20 million objects per second and the counter shows 50 ns.
    state.counters["per_object"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_VirtualStructBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<BaselineItem> items(static_cast<size_t>(n));
    for (auto _ : state) {
        for (auto& item : items) static_cast<BaselineBase&>(item).Update();
        // Makes the compiler assume that all memory may be read here, so the additions have to be
        // stored on each pass instead of being merged or dropped.
        benchmark::ClobberMemory();
    }
    state.counters["per_object"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_VirtualStructBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating, so that the ratio compares like with like.
void BM_UpdatePassRatioToBaseline(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    MakeAdders(n);
    rt.Step();
    std::vector<BaselineItem> items(static_cast<size_t>(n));
    double engineNs = 0, baselineNs = 0;
    for (auto _ : state) {
        // The time that the library itself reports for this benchmark covers both halves and the
        // clock reads. The figures to compare are the counters set after the loop.
        auto t0 = Clock::now();
        rt.Step();
        // This one reading ends the engine's share and starts the baseline's, so no time falls
        // between them.
        auto t1 = Clock::now();
        for (auto& item : items) static_cast<BaselineBase&>(item).Update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        baselineNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    // Total nanoseconds are divided by frames and then by objects: 500,000,000 ns over 1,000
    // frames of 10,000 objects is 50 ns per object.
    state.counters["engine_ns_per_object"] = engineNs / frames / n;
    state.counters["baseline_ns_per_object"] = baselineNs / frames / n;
    // A baseline total of zero would make the division meaningless, so the ratio is then reported
    // as 0.
    state.counters["ratio"] = baselineNs > 0 ? engineNs / baselineNs : 0;
}
BENCHMARK(BM_UpdatePassRatioToBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Frame10kUpdatingObjects(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 10000; ++i) Object::Create("o")->AddComponent<Spinner>();
    rt.Step();
    for (auto _ : state) rt.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// N root objects, each with a component, destroyed in one frame: the time per object should
// not grow with N.
void BM_DestroyInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    std::vector<Object*> objects(static_cast<size_t>(n));
    for (auto _ : state) {
        // Creating the objects and giving them a first step is kept out of the timing. Each pass
        // needs a fresh set, because the previous pass destroyed the one these pointers named.
        state.PauseTiming();
        for (auto& o : objects) {
            o = Object::Create("o");
            o->AddComponent<Spinner>();
        }
        rt.Step();
        state.ResumeTiming();
        for (Object* o : objects) Object::Destroy(o);
        // This step is timed along with the Destroy calls, so work that destruction leaves for the
        // frame is counted too.
        rt.Step();
    }
    state.counters["per_object"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The await suspends the routine once, so it needs a later step to reach its end.
Routine OneFrame() { co_await NextFrame{}; }

void BM_StartAndFinish100kRoutines(benchmark::State& state) {
    Runtime rt;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) Routines::Run(OneFrame());
        // Resumes the routines started just above. Starting and finishing both belong to the
        // measured pass, so the loop needs no pause.
        rt.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_StartAndFinish100kRoutines)->Unit(benchmark::kMillisecond);
} // namespace
