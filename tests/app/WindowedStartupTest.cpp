// The windowed start under Xvfb (a child run of this program): the loading overlay with its bar
// is on screen while the data step runs, then the main menu without it. Both frames are saved
// as screenshots next to the child's log.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/Xvfb.h"
#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/LoadingBar.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {
// Pixels of the loading bar's colour in the last drawn frame.
int BarPixels(engine::Display& d) {
    // Counts in a converted copy, as the surface's own pixel format is not fixed here. RGBA32 puts
    // the bytes in memory as red, green, blue, alpha on any platform. A missing surface also gives
    // 0, so a zero count means something only next to the earlier count above 100.
    SDL_Surface* s = d.backend().surface();
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    int n = 0;
    const auto* p = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, not by width * 4, because SDL may pad them.
            const Uint8* px = p + y * rgba->pitch + x * 4;
            // Each channel may be off by up to 11: red passes from 231 to 253, for example.
            if (std::abs(px[0] - 242) < 12 && std::abs(px[1] - 191) < 12 && std::abs(px[2] - 51) < 12) ++n;
        }
    SDL_FreeSurface(rgba);
    return n;
}
fs::path Dir() { return fs::temp_directory_path() / ("gw_window_start_" + std::to_string(getppid())); }
} // namespace

// Runs twice, like the tournament's window test: the outer run starts this program again with
// GW_XVFB_CHILD set, and that child does the drawing and returns early.
TEST(WindowedStartupTest, LoadingOverlayThenMenuUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        engine::ui::RegisterComponents();
        engine::RuntimeOptions ro;
        ro.headless = false;
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        std::unique_ptr<engine::Display> d = engine::Display::Open(runtime, {640, 360, "gatewatch", false, false, true});
        ASSERT_TRUE(d);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data").string()));
        engine::ProtectedPrefs::SetSecret("window-test-secret");
        AppOptions opt = AppOptions::Parse({"--data-dir", (dir / "data").string()});
        GameApp app(runtime, opt, nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        bool shotLoading = false;
        // Being ready is not enough to stop; the loop also needs the loading shot, and gives up
        // after 1500 frames.
        for (int f = 0; f < 1500 && !(ready && shotLoading); ++f) {
            runtime.Step();
            LoadingBar* bar = LoadingBar::Instance();
            // Past 20 the filled part is wide enough for the pixel count to be meaningful.
            if (!shotLoading && bar && bar->IsShowLoading() && bar->progressCurrent > 20) {
                EXPECT_GT(BarPixels(*d), 100) << "the bar is drawn";
                ASSERT_TRUE(d->SaveScreenshot((dir / "loading.png").string()));
                shotLoading = true;
            }
        }
        ASSERT_TRUE(shotLoading) << "the loading overlay was never seen";
        ASSERT_TRUE(ready);
        // The bar completes a moment after the data step (its last time-out), then hides.
        for (int f = 0; f < 600 && LoadingBar::Instance() && LoadingBar::Instance()->IsShowLoading(); ++f) runtime.Step();
        // Lets frames without the overlay be drawn before the pixels are counted.
        runtime.RunFrames(3);
        EXPECT_EQ(BarPixels(*d), 0) << "the bar is gone from the menu";
        ASSERT_TRUE(d->SaveScreenshot((dir / "menu.png").string()));
        MainMenuController::OnReady() = nullptr;
        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Close();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The path uses this process's own number because /proc/self would name whichever process
    // opened it, not the test. The filter keeps the child to this one test, the x11 driver makes
    // SDL open a real window on the virtual screen, and the dummy audio driver needs no sound
    // device.
    std::string cmd = screentest::XvfbRun() + "env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + dir.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=WindowedStartupTest.* > " + (dir / "child.log").string() +
                      " 2>&1";
    int rc = std::system(cmd.c_str());
    std::string log;
    // Read before the directory is removed, so that a failure can print what the child wrote. If
    // the file cannot be opened, the log stays empty.
    if (FILE* f = std::fopen((dir / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed start failed:\n" << log;
    EXPECT_TRUE(fs::exists(dir / "loading.png")) << log;
    EXPECT_TRUE(fs::exists(dir / "menu.png")) << log;
    // A failed run keeps its log and shots.
    if (rc == 0) fs::remove_all(dir);
}
