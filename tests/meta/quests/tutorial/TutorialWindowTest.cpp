// The first map's tutorial in a real window under Xvfb: every pointer step and guide hint is
// drawn, kept as a screenshot, and the hand stands where its target is drawn.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "battle/towers/barrack/Soldier.h"
#include "engine/render/ArtResolver.h"
#include "engine/ui/UIModule.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "tests/meta/quests/tutorial/TutorialFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace tutorialtest {
namespace {

namespace fs = std::filesystem;

// Adds nothing to the fixture. The separate suite name lets the filter TutorialWindowTest.* pick
// this test alone when the program starts itself again.
class TutorialWindowTest : public TutorialTest {};

// Runs in two processes. The parent finds no GW_XVFB_CHILD, starts this same program under
// xvfb-run and judges it by its exit code and the pictures it left. The child plays the tutorial
// and takes the pictures.
TEST_F(TutorialWindowTest, FirstMapTutorialUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        Open(false, false);
        ASSERT_TRUE(display);
        engine::Display* d = display.get();
        std::vector<StepSeen> seen;
        int hints = 0;
        // Captures d by reference, so it follows the pointer when the second battle brings another
        // display. A failed ASSERT in here leaves only the lambda; the test itself goes on.
        auto shot = [&](const std::string& name) {
            rt->RunFrames(2);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / name).string()));
        };
        // The -1 stands where other tests name the stage to stop at, and here the script is played
        // through. Hints are numbered from 0, so four of them end at tutorial_hint3.png and leave
        // the counter at 4.
        ASSERT_TRUE(DriveTutorial(
            seen,
            [&](const StepSeen& s) {
                shot("tutorial_script" + std::to_string(s.script) + "_step" + std::to_string(s.step) + ".png");
                EXPECT_GT(screentest::Colours(*d), 8);
            },
            -1, [&](Tutorial::TutorialOverlay*) { shot("tutorial_hint" + std::to_string(hints++) + ".png"); }));
        for (const StepSeen& s : seen) {
            SCOPED_TRACE("script " + std::to_string(s.script) + " step " + std::to_string(s.step));
            ASSERT_TRUE(s.found);
            EXPECT_NEAR(s.hand.x, s.expected.x, 2);
            EXPECT_NEAR(s.hand.y, s.expected.y, 2);
        }
        EXPECT_EQ(hints, 4) << "skill, hero, item bag and guardian hints";
        shot("tutorial_done.png");
        // The royal guards at their stand by the exit, the camera turned to them.
        ASSERT_FALSE(Script()->royalGuards.empty());
        Soldier* guard = Script()->royalGuards[0].Get();
        ASSERT_TRUE(guard);
        auto* cam = CameraController::Instance();
        cam->cameraState = CameraController::CameraState::LOCK;
        const engine::Vec3 at = cam->gameObject()->position();
        // Only x and y follow the guard; z stays the camera's own. The shift of 2 puts the guard
        // right of the centre.
        cam->gameObject()->SetPosition({guard->Position().x - 2, guard->Position().y, at.z});
        shot("tutorial_royal_guards.png");
        EXPECT_GT(screentest::Colours(*d), 8);
        // Map 3 introduces the elf sentinels: its popup, then its elf guards by the exit.
        Close();
        Open(true, false, false, 3);
        ASSERT_TRUE(display);
        // Close ended the first battle, so the display, and the camera below, are fetched again
        // instead of reusing the old pointers.
        d = display.get();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NewTowerPopupScene") && !mgr->IsBusy(); }, 5));
        shot("new_tower_map3.png");
        mgr->Close();
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneInAnyStack("NewTowerPopupScene") && !mgr->IsBusy(); }, 5));
        auto* map3 = Map::MapController::Instance()->gameObject()->GetComponent<Tutorial::MapEventNewTower>();
        ASSERT_TRUE(map3 && !map3->elfGuard.empty() && map3->elfGuard[0].Get());
        cam = CameraController::Instance();
        cam->cameraState = CameraController::CameraState::LOCK;
        const engine::Vec3 elf = map3->elfGuard[0]->Position();
        cam->gameObject()->SetPosition({elf.x - 2, elf.y, cam->gameObject()->position().z});
        shot("map3_elf_guards.png");
        EXPECT_GT(screentest::Colours(*d), 8);
        // Without this return the child would fall into the parent's half and start another child.
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_tutorial_shots_" + std::to_string(getpid()));
    fs::remove_all(shots);
    fs::create_directories(shots);
    // The pid is the parent's, written out before the shell starts: /proc/self would name
    // whichever program opens the path. Leak detection is off so that a leak report can't turn the
    // exit code into a failure.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=TutorialWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Shows only the end of a long log: of 7000 bytes, the last 6000. A log that could not be
    // opened leaves an empty string, which prints as nothing.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(shots))
        if (e.path().extension() == ".png") ++pictures;
    // Four hints and four single shots make 8 pictures, so the floor of 20 needs at least 12
    // different steps.
    EXPECT_GE(pictures, 20) << "a picture of every step and hint";
    // Copies before the directory is removed. The error code takes a failed copy, so keeping
    // pictures can't fail the test.
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const auto& e : fs::directory_iterator(shots))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), fs::path(keep) / e.path().filename(), fs::copy_options::overwrite_existing, ec);
    }
    fs::remove_all(shots);
}

} // namespace
} // namespace tutorialtest
