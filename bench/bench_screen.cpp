// What a window costs while the player looks at it: CPU time of the whole process (every thread,
// as a share of one core) per second of wall time, paced to the game's frame rate as a player's
// window is, on a still world map and during a battle of map 0 with its first wave walking.
// Also the peak memory of the process. Five windows of one second each: min and median.
//
// It needs an X display; on a machine without one:
//   xvfb-run -a -s '-screen 0 1280x800x24' build/default/bench_screen
//
// Figures (RelWithDebInfo, 1280x800 under Xvfb on the shared 15-core build machine, no GPU; cpu
// is the share of one core, min / median of the five windows; peak memory from a run of each
// benchmark alone; the machine's load average is given, other builds ran beside):
//                      every frame drawn, shown through     drawn in memory on the plain window
//                      SDL's OpenGL layer (llvmpipe)        surface, unchanged frames skipped
//                      load 60                              load 60 / load 85 (readable zoom, buildings)
//   still world map    0.83 / 0.90, 37 fps, 155 MB          0.016 / 0.019, 50 fps, 63 MB / 0.021 / 0.022, 49 fps, 66 MB
//   running battle     0.82 / 0.90, 38 fps, 190 MB          0.41 / 0.42, 50 fps, 100 MB / 0.56 / 0.58, 49 fps, 110 MB
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "battle/game/GameController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "meta/heroroom/UpgradeManager.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/MetaScenes.h"
#include "meta/title/WorldMapController.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace fs = std::filesystem;

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The game in a window of 1280x800, from its first scene to the world map of a player past the
// first battle.
class WindowedGame {
public:
    bool Open() {
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Console::SetEchoToStderr(false);
        dir_ = fs::temp_directory_path() / ("gw_bench_screen_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        store_ = std::make_unique<engine::PrefsStore>();
        store_->Open(dir_ / "prefs.sqlite");
        engine::PlayerPrefs::SetCurrent(store_.get());
        engine::ProtectedPrefs::SetSecret("bench-secret");
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        NxApplication::Clear();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        UpgradeManager::ResetInstance();
        engine::RuntimeOptions o;
        o.headless = false;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        display = engine::Display::Open(*rt, {1280, 800, "gatewatch", false, false, true});
        if (!display) return false;
        StateServices::UseGameServices();
        RootSceneBuilder::ExtraObjects().clear();
        RootSceneBuilder::ExtraObjects().push_back(
            [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
        MetaScenes::Register();
        GamePlayScene::Register();
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        if (!rt->LoadScene(RootSceneBuilder::SCENE_NAME)) return false;
        rt->Step();
        mgr = NxSceneManager::Instance();
        if (!mgr) return false;
        if (!RunUntil([&] {
                auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }))
            return false;
        if (!Press("MainMenu", "Canvas/ReadyGo")) return false;
        return RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); });
    }
    // Map 0 from the hero selection, its first wave called.
    bool StartBattle() {
        auto* hub = dynamic_cast<WorldMapController*>(mgr->GetController("WorldMap"));
        if (!hub) return false;
        hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        if (!RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); })) return false;
        if (!Press("SelectHeroScene", "Canvas/Panel/BtnPlay")) return false;
        if (!RunUntil([&] {
                return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone;
            }))
            return false;
        auto* buttons = StartButtonManager::Instance();
        if (!RunUntil([&] { return buttons && !buttons->ShownButtons().empty(); })) return false;
        StartWaveButton* b = buttons->ShownButtons().front();
        b->OnPressed();
        rt->Step();
        b->OnPressed();
        rt->RunFrames(120);
        return true;
    }
    ~WindowedGame() {
        MainMenuScene::DataStep() = nullptr;
        display.reset();
        rt.reset();
        NxApplication::Clear();
        RootSceneBuilder::ExtraObjects().clear();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        StateServices::Reset();
        engine::PlayerPrefs::SetCurrent(nullptr);
        if (store_) store_->Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 60) {
        const double end = WallSeconds() + seconds;
        while (WallSeconds() < end) {
            if (done()) return true;
            rt->Step();
        }
        return done();
    }
    bool Press(const std::string& scene, const std::string& path) {
        engine::Object* root = mgr->GetRoot(scene);
        engine::Object* o = root ? root->FindChild(path) : nullptr;
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        const bool pressed = b && b->Press();
        for (int i = 0; i < 600 && mgr->IsBusy(); ++i) rt->Step();
        return pressed;
    }
    // CPU share of one core in each of `windows` seconds of frames.
    std::vector<double> Measure(int windows) {
        std::vector<double> out;
        for (int w = 0; w < windows; ++w) {
            const double c0 = CpuSeconds(), t0 = WallSeconds();
            int64_t frames = 0;
            while (WallSeconds() - t0 < 1.0) {
                rt->Step();
                ++frames;
            }
            out.push_back((CpuSeconds() - c0) / (WallSeconds() - t0));
            fps += double(frames) / (WallSeconds() - t0) / windows;
        }
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Display> display;
    NxSceneManager* mgr = nullptr;
    double fps = 0;

private:
    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
};

void Report(benchmark::State& state, WindowedGame& game) {
    for (auto _ : state) {
        std::vector<double> cpu = game.Measure(5);
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_min"] = cpu.front();
        state.counters["cpu_median"] = cpu[cpu.size() / 2];
        state.counters["fps"] = game.fps;
        state.counters["peak_mb"] = PeakMb();
    }
}

void BM_StillWorldMap(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs an X display (run it under xvfb-run)");
    WindowedGame game;
    if (!game.Open()) return state.SkipWithError("the world map was not reached");
    game.rt->RunFrames(100); // the map's scroll settles
    Report(state, game);
}
BENCHMARK(BM_StillWorldMap)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RunningBattle(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("needs an X display (run it under xvfb-run)");
    WindowedGame game;
    if (!game.Open()) return state.SkipWithError("the world map was not reached");
    if (!game.StartBattle()) return state.SkipWithError("the battle of map 0 did not start");
    Report(state, game);
}
BENCHMARK(BM_RunningBattle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
