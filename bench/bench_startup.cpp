// The headless start as main() runs it: from the first frame to the main menu (the data step's
// loaders, the saved state, the hero stats), and the peak memory of a whole headless start.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/UIModule.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {

struct StartResult {
    int frames = 0;
    double workMs = 0;
    bool ready = false;
};

// One headless start on `dataDir` until the main menu is ready.
StartResult StartOnce(const fs::path& dataDir) {
    StartResult r;
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.assetsDir = GW_ASSETS_DIR;
    engine::Runtime runtime(ro);
    engine::PlayerPrefs::Open(dataDir.string());
    engine::ProtectedPrefs::SetSecret("bench-secret");
    GameApp app(runtime, AppOptions::Parse({"--headless", "--data-dir", dataDir.string()}), nlohmann::json::object());
    bool ready = false;
    MainMenuController::OnReady() = [&] { ready = true; };
    app.Start();
    while (!ready && r.frames < 2000) {
        runtime.Step();
        ++r.frames;
    }
    r.ready = ready;
    if (MainMenuController* m = MainMenuController::Instance()) r.workMs = m->workMs();
    MainMenuController::OnReady() = nullptr;
    app.Shutdown();
    runtime.NotifyQuit();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return r;
}

fs::path BenchDir(const char* name) {
    fs::path d = fs::temp_directory_path() / (std::string("gw_bench_startup_") + name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// First frame to main menu, the saved state already there (a returning player).
void BM_StartToMainMenu(benchmark::State& state) {
    engine::ui::RegisterComponents();
    engine::Console::SetEchoToStderr(false);
    const fs::path dir = BenchDir("returning");
    StartOnce(dir);  // the first start writes the new player
    double work = 0;
    int frames = 0;
    for (auto _ : state) {
        StartResult r = StartOnce(dir);
        if (!r.ready) state.SkipWithError("the main menu never became ready");
        work += r.workMs;
        frames = r.frames;
    }
    state.counters["data_step_work_ms"] = benchmark::Counter(work / static_cast<double>(state.iterations()));
    state.counters["frames_to_menu"] = frames;
    engine::Console::SetEchoToStderr(true);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory of one headless start of a new player, in a child process of its own.
void BM_HeadlessStartPeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        const fs::path dir = BenchDir("memory");
        pid_t pid = fork();
        if (pid == 0) {
            engine::ui::RegisterComponents();
            engine::Console::SetEchoToStderr(false);
            StartResult r = StartOnce(dir);
            _exit(r.ready ? 0 : 1);
        }
        int status = 0;
        struct rusage ru {};
        wait4(pid, &status, 0, &ru);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the child start failed");
        peakKb = std::max(peakKb, ru.ru_maxrss);
        fs::remove_all(dir);
    }
    state.counters["peak_rss_MB"] = benchmark::Counter(static_cast<double>(peakKb) / 1024.0);
}
BENCHMARK(BM_HeadlessStartPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
