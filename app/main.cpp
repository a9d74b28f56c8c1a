// gatewatch: the desktop build. Opens a window (or runs headless), opens the saved data, loads the
// first scene and runs the frame loop until the player quits or --frames is reached.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppOptions.h"
#include "GameApp.h"
#include "StartupChecks.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/StackTrace.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

nlohmann::json ReadSettings(const std::string& assetsDir) {
    std::ifstream in(std::filesystem::path(assetsDir) / "settings" / "app.json");
    if (!in) return nlohmann::json::object();
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Console::Error("[App] assets/settings/app.json is not valid JSON; using defaults");
        return nlohmann::json::object();
    }
    return j;
}
} // namespace

int main(int argc, char** argv) {
    AppOptions opt = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!opt.error.empty()) {
        std::fprintf(stderr, "gatewatch: %s\n\n%s", opt.error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }

    if (!opt.headless) {
        // Without a display the window cannot open: say so plainly and run headless.
        StartupChecks::DisplayCheck display = StartupChecks::CheckDisplay();
        if (!display.available) {
            std::fprintf(stderr, "gatewatch: %s; running headless (pass --headless to choose this)\n",
                         display.reason.c_str());
            opt.headless = true;
        } else if (!display.preferDriver.empty()) {
            setenv("SDL_VIDEODRIVER", display.preferDriver.c_str(), 0);
        }
    }

    // A crash writes its stack trace to the log before the process ends.
    engine::StackTrace::InstallFatalSignalHandler();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::RuntimeOptions ro;
    ro.headless = opt.headless;
    ro.assetsDir = opt.assetsDir;
    auto runtime = std::make_unique<engine::Runtime>(ro);
    // A wrong assets folder would start with raw text keys and no tables: stop at once.
    if (std::string bad = StartupChecks::CheckAssetsFolder(engine::Resources::Root()); !bad.empty()) {
        std::fprintf(stderr, "gatewatch: %s\n", bad.c_str());
        return 2;
    }
    // Component types that templates name; registered here so the linker keeps them.
    engine::ui::RegisterComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterNavComponents();
    engine::ArtResolver::Install(); // mapped art package files for sprite paths without our own image
    std::unique_ptr<engine::Display> display; // closed before the runtime goes
    if (!opt.headless) {
        display = engine::Display::Open(*runtime);
        if (display) {
            engine::Input::Install();
        } else {
            // Without a window a real-time loop would only spin: run headless, and say so.
            std::fprintf(stderr, "gatewatch: no window could be opened (see the line above); running headless\n");
            opt.headless = true;
            runtime.reset();
            ro.headless = true;
            runtime = std::make_unique<engine::Runtime>(ro);
        }
    }
    bool silent = opt.headless;
    if (!silent && !StartupChecks::SoundDeviceLikely()) {
        // Opening SDL audio with no device prints pages of back-end lines; skip it.
        engine::Console::Info("[Audio] No sound device found; running silent");
        silent = true;
    }
    engine::AudioSystem::Init(silent);
    nlohmann::json settings = ReadSettings(engine::Resources::Root());

    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) engine::Console::Error("[App] Cannot create the data folder " + opt.dataDir + ": " + ec.message());
    if (!engine::PlayerPrefs::Open(opt.dataDir))
        engine::Console::Error("[App] The preference store could not be opened; progress will not be saved");
    if (settings.contains("prefsSecret") && settings["prefsSecret"].is_string())
        engine::ProtectedPrefs::SetSecret(settings["prefsSecret"].get<std::string>());
    else
        engine::Console::Error("[App] \"prefsSecret\" is missing from settings/app.json; protected values cannot be read");

    GameApp app(*runtime, opt, settings);
    if (!app.Start()) {
        engine::PlayerPrefs::Close();
        return 1;
    }

    int64_t frame = 0;
    while (!g_stop && (opt.frames < 0 || frame < opt.frames)) {
        if (!runtime->Step()) break;
        if (app.WantsQuit()) break;
        ++frame;
    }

    app.Shutdown();
    runtime->NotifyQuit();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    display.reset();
    engine::AudioSystem::Shutdown();
    return 0;
}
