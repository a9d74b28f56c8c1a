// Preference store write cost: a burst of writes followed by one durable Save().
#include "engine/core/Console.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The process id in the folder name keeps runs at the same time from sharing a database. The
// folder is created here because RemoveBenchFiles deletes it after each benchmark.
std::filesystem::path BenchFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("gw_bench_prefs_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Must build the same folder name as BenchFile. The error code overload reports a failed removal
// without throwing, and the result is ignored.
void RemoveBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("gw_bench_prefs_" + std::to_string(getpid())),
                                ec);
}

// 1,000 writes (ints and 200-byte texts over 1,000 keys) and one Save().
void BM_Prefs1000WritesAndSave(benchmark::State& state) {
    engine::PrefsStore store;
    if (!store.Open(BenchFile("plain.sqlite"))) {
        state.SkipWithError("store did not open");
        return;
    }
    const std::string text(200, 'v');
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("key_" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        // The round number changes each integer on every pass: key_1 holds 2 after the first and 3
        // after the second. The texts stay the same.
        ++round;
        for (int i = 0; i < 1000; ++i) {
            // Odd indices are written as integers and even ones as texts, 500 of each.
            if (i % 2)
                store.SetInt(keys[i], round + i);
            else
                store.SetString(keys[i], text);
        }
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The store is closed before its folder is deleted, so that no open database file is removed.
    store.Close();
    RemoveBenchFiles();
}
BENCHMARK(BM_Prefs1000WritesAndSave)->Unit(benchmark::kMillisecond);

// The same through the protected layer: 1,000 record-sized texts, obscured, and one Save().
void BM_ProtectedPrefs1000WritesAndSave(benchmark::State& state) {
    engine::PrefsStore store;
    if (!store.Open(BenchFile("protected.sqlite"))) {
        state.SkipWithError("store did not open");
        return;
    }
    engine::ProtectedStore prot(store, "bench-secret");
    const std::string text(200, 'v');
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("key_" + std::to_string(i));
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) prot.SetString(keys[i], text);
        // The protected layer writes through to the store it was given, so the save is made on
        // that store.
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    store.Close();
    RemoveBenchFiles();
}
BENCHMARK(BM_ProtectedPrefs1000WritesAndSave)->Unit(benchmark::kMillisecond);

} // namespace
