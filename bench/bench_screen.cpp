// What a window costs while the player looks at it: CPU time of the whole process (every thread,
// as a share of one core) per second of wall time, paced to the game's frame rate as a player's
// window is, in the game a new player runs: the real start-up from a fresh data folder, with the
// embedded game server and its events, on the world map after the first battle (arrival popups
// closed; its countdowns tick, the Enhance Support balloon drifts, badges show), on map 0's battle
// before its first wave (still) and with its first wave walking. Each screen is measured three
// times in the same run: with every changed frame drawn whole (GW_DRAW_WHOLE_FRAMES), with every
// frame built (GW_BUILD_EVERY_FRAME, as before a frame with no change stood as the last picture)
// and as the game draws (frames with no change not built, the tiles that changed redrawn). Five
// windows of one second each: min and median; the shares of frames built and drawn; the pixels
// the last frame redrew. GW_BENCH_SHOTS=<folder> saves a picture of each screen and prints where
// it last changed.
//
// It needs an X display; on a machine without one:
//   xvfb-run -a -s '-screen 0 1280x800x24' build/bench/bench_screen
//
// Figures (Release, 1280x800 under Xvfb on the shared 15-core machine, no GPU, other builds
// running at load average 10 to 12; median share of one core, two runs):
//                      every frame built            as the game draws
//   still world map    0.038 / 0.048                0.013 / 0.010  (25 / 27 % of frames built)
//   still battle       0.030 / 0.020                0.021 / 0.008  (55 / 34 % built, none drawn)
//   map / battle       1.27x / 2.38x                0.60x / 1.19x
//   running battle     0.089 / 0.080                0.091 / 0.089  (every frame built)
// (Before frames were redrawn in part, every changed frame drawn whole, the still world map cost
// 0.66 to 0.72 of a core and the running battle 0.57 to 0.63.)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameApp.h"

#include "battle/game/GameController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/core/Console.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "meta/heroroom/UpgradeManager.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/MetaScenes.h"
#include "meta/worldmap/WorldMapController.h"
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

// The game a new player runs, in a window of 1280x800: the real start-up (the embedded game
// server with its own events, the title screen's chain) from a fresh data folder, to the world
// map as it stands after the first battle.
class WindowedGame {
public:
    bool Open() {
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Console::SetEchoToStderr(false);
        dir_ = fs::temp_directory_path() / ("gw_bench_screen_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        AppOptions options;
        options.dataDir = dir_.string();
        options.assetsDir = GW_ASSETS_DIR;
        engine::RuntimeOptions o;
        o.headless = false;
        o.assetsDir = options.assetsDir;
        rt = std::make_unique<engine::Runtime>(o);
        engine::ui::RegisterComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimComponents();
        engine::RegisterNavComponents();
        engine::ArtResolver::Install();
        display = engine::Display::Open(*rt, {1280, 800, "gatewatch", false, false, true});
        if (!display) return false;
        engine::Input::Install();
        engine::AudioSystem::Init(true);
        engine::PlayerPrefs::Open(options.dataDir);
        std::ifstream in(fs::path(options.assetsDir) / "settings" / "app.json");
        const auto settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_object() && settings.contains("prefsSecret") && settings["prefsSecret"].is_string())
            engine::ProtectedPrefs::SetSecret(settings["prefsSecret"].get<std::string>());
        app_ = std::make_unique<GameApp>(*rt, options, settings.is_object() ? settings : nlohmann::json::object());
        if (!app_->Start()) return false;
        rt->Step();
        mgr = NxSceneManager::Instance();
        if (!mgr) return false;
        if (!RunUntil([&] {
                auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }))
            return false;
        // Past the first battle, as a new player is when the world map first shows.
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        if (!Press("MainMenu", "Canvas/ReadyGo")) return false;
        if (!RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); })) return false;
        // The arrival popups of the visit (a daily gift, an event's start) are closed, as a
        // player closes them, until the map stands alone.
        // Some open a moment after the map shows: keep closing for a few seconds of frames.
        for (int i = 0; i < 300; ++i) {
            CloseTopPopup();
            rt->Step();
        }
        return !CloseTopPopup();
    }
    // Map 0 from the hero selection, as far as its start-wave buttons.
    bool StartBattle() {
        auto* hub = dynamic_cast<WorldMapController*>(mgr->GetController("WorldMap"));
        if (!hub) return false;
        hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        if (!RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); })) return false;
        if (const char* dir = std::getenv("GW_BENCH_SHOTS")) {
            rt->RunFrames(30);
            display->SaveScreenshot((fs::path(dir) / "select_hero.png").string());
        }
        if (!Press("SelectHeroScene", "Canvas/Panel/BtnPlay")) return false;
        if (!RunUntil([&] {
                return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone;
            }))
            return false;
        auto* buttons = StartButtonManager::Instance();
        if (!RunUntil([&] { return buttons && !buttons->ShownButtons().empty(); })) return false;
        rt->RunFrames(120);
        return true;
    }
    // The first wave called; its enemies walk.
    bool CallWave() {
        auto* buttons = StartButtonManager::Instance();
        if (!buttons || buttons->ShownButtons().empty()) return false;
        StartWaveButton* b = buttons->ShownButtons().front();
        b->OnPressed();
        rt->Step();
        b->OnPressed();
        rt->RunFrames(120);
        return true;
    }
    ~WindowedGame() {
        if (app_) app_->Shutdown();
        if (rt) rt->NotifyQuit();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        display.reset();
        app_.reset();
        rt.reset();
        engine::AudioSystem::Shutdown();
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
    // Closes the popup or screen on top of the world map (the daily gift opens as a screen), if
    // there is one.
    bool CloseTopPopup() {
        const std::vector<std::string> screens = mgr->CurrentScreenStack();
        if (mgr->PopUpStack().empty() && (screens.empty() || screens.back() == "WorldMap")) return false;
        mgr->Close(false, {});
        for (int i = 0; i < 600 && mgr->IsBusy(); ++i) rt->Step();
        return true;
    }
    // CPU share of one core in each of `windows` seconds of frames.
    std::vector<double> Measure(int windows) {
        std::vector<double> out;
        fps = 0;
        const int64_t drawn0 = display->backend().framesDrawn(), parts0 = display->backend().framesDrawnInPart();
        const int64_t built0 = engine::Graphics::framesBuilt();
        int64_t frames = 0;
        for (int w = 0; w < windows; ++w) {
            const double c0 = CpuSeconds(), t0 = WallSeconds();
            int64_t n = 0;
            while (WallSeconds() - t0 < 1.0) {
                rt->Step();
                ++n;
            }
            out.push_back((CpuSeconds() - c0) / (WallSeconds() - t0));
            fps += double(n) / (WallSeconds() - t0) / windows;
            frames += n;
        }
        drawnShare = frames ? double(display->backend().framesDrawn() - drawn0) / double(frames) : 0;
        damagedPixels = 0;
        for (const auto& r : display->backend().lastDamage()) damagedPixels += double(r.w) * double(r.h);
        partShare = frames ? double(display->backend().framesDrawnInPart() - parts0) / double(frames) : 0;
        builtShare = frames ? double(engine::Graphics::framesBuilt() - built0) / double(frames) : 0;
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Display> display;
    NxSceneManager* mgr = nullptr;
    double fps = 0, drawnShare = 0, partShare = 0, builtShare = 0;
    double damagedPixels = 0; // redrawn in the last frame measured (0: drawn whole or skipped)

private:
    fs::path dir_;
    std::unique_ptr<GameApp> app_;
};

// The median CPU share of each screen measured so far, by benchmark name: drawn as the game
// draws (frames with no change not built, changed places only redrawn), with every frame built
// (as before still frames), and with every changed frame drawn whole (as before that).
std::map<std::string, double> still, stillEvery, stillWhole;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(benchmark::State& state, WindowedGame& game, const std::string& screen) {
    for (auto _ : state) {
        setenv("GW_DRAW_WHOLE_FRAMES", "1", 1);
        const std::vector<double> whole = game.Measure(5);
        state.counters["cpu_whole_median"] = Median(whole);
        state.counters["drawn_whole"] = game.drawnShare;
        unsetenv("GW_DRAW_WHOLE_FRAMES");
        setenv("GW_BUILD_EVERY_FRAME", "1", 1);
        const std::vector<double> every = game.Measure(5);
        state.counters["cpu_every_median"] = Median(every);
        unsetenv("GW_BUILD_EVERY_FRAME");
        std::vector<double> cpu = game.Measure(5);
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_min"] = cpu.front();
        state.counters["cpu_median"] = cpu[cpu.size() / 2];
        state.counters["fps"] = game.fps;
        state.counters["drawn"] = game.drawnShare;     // share of frames drawn (whole or in part)
        state.counters["in_part"] = game.partShare;    // share of frames drawn only in part
        state.counters["built"] = game.builtShare;     // share of frames built (the rest stood still)
        state.counters["damaged_px"] = game.damagedPixels;
        state.counters["peak_mb"] = PeakMb();
        // GW_BENCH_SHOTS names a folder for a picture of each screen and where it last changed.
        if (const char* dir = std::getenv("GW_BENCH_SHOTS")) {
            game.display->SaveScreenshot((fs::path(dir) / (screen + ".png")).string());
            for (const auto& r : game.display->backend().lastDamage())
                std::fprintf(stderr, "%s changed at %d,%d %dx%d\n", screen.c_str(), r.x, r.y, r.w, r.h);
        }
        still[screen] = cpu[cpu.size() / 2];
        stillEvery[screen] = Median(every);
        stillWhole[screen] = Median(whole);
    }
}

// One game for the three screens, so that they are measured in the same run.
WindowedGame* Game(benchmark::State& state) {
    static std::unique_ptr<WindowedGame> game;
    static bool tried = false;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display (run it under xvfb-run)");
        return nullptr;
    }
    if (!tried) {
        tried = true;
        game = std::make_unique<WindowedGame>();
        if (!game->Open()) game.reset();
        std::atexit([] { game.reset(); });
    }
    if (!game) state.SkipWithError("the world map was not reached");
    return game.get();
}

void BM_StillWorldMap(benchmark::State& state) {
    WindowedGame* game = Game(state);
    if (!game) return;
    game->rt->RunFrames(100); // the map's scroll settles
    Report(state, *game, "map");
}
BENCHMARK(BM_StillWorldMap)->Iterations(1)->Unit(benchmark::kSecond);

// The battle before its first wave: the heroes stand, the buttons wait.
void BM_StillBattle(benchmark::State& state) {
    WindowedGame* game = Game(state);
    if (!game) return;
    if (!game->StartBattle()) return state.SkipWithError("the battle of map 0 did not start");
    Report(state, *game, "battle");
    if (still.count("map") && still["battle"] > 0 && stillWhole["battle"] > 0) {
        state.counters["map_vs_battle"] = still["map"] / still["battle"];
        state.counters["map_vs_battle_whole"] = stillWhole["map"] / stillWhole["battle"];
        if (stillEvery["battle"] > 0) state.counters["map_vs_battle_every"] = stillEvery["map"] / stillEvery["battle"];
    }
}
BENCHMARK(BM_StillBattle)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RunningBattle(benchmark::State& state) {
    WindowedGame* game = Game(state);
    if (!game) return;
    if (!GameController::Instance() && !game->StartBattle()) return state.SkipWithError("the battle of map 0 did not start");
    if (!game->CallWave()) return state.SkipWithError("the first wave could not be called");
    Report(state, *game, "running");
}
BENCHMARK(BM_RunningBattle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
