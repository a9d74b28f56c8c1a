#pragma once
// An event window walked to from the world map in a real X window under Xvfb: the test runs itself
// again as the windowed child, which starts the game from its first scene on a schedule of the
// test, taps its way from the world map and keeps named screenshots; the parent checks that
// every screenshot was made and copies them to $GW_KEEP_SHOTS when set.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Display.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "tests/liveops/events/EventsFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace eventstest {

class EventWindowRun : public EventsTest {
public:
    // Inside the windowed child: the folder its screenshots go to.
    static bool IsChild() { return std::getenv("GW_SHOT_DIR") && std::getenv("GW_XVFB_CHILD"); }

    // The game in a window, through its title screen to the world map, `schedule` served.
    bool OpenOnWorldMap(const std::vector<Entry>& schedule) {
        display_ = OpenWindow({
            .prepare = [&] {
                reply = Reply(schedule);
                SetClock(kT0);
            },
            .wiring = [&] {
                ShopWiring::Install();
                EventsWiring::Install();
                QuestManager::Reset();
            },
            .player = [&] {
                BaseUser::Instance().InfoData().Maps[0].Star = 3;
                QuietArrival();
            },
        });
        MainMenuScene::DataStep() = nullptr;
        return display_ != nullptr;
    }
    // Opens a window from its world-map button and waits until it stands.
    bool OpenFromMap(const std::string& button, const std::string& scene) {
        if (!Press("WorldMap", "Canvas/Menu/" + button)) return false;
        return RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); });
    }
    // Keeps the screen (after the fades) under `name`; a screen of one colour is a failure.
    void Shot(const std::string& name) {
        rt->RunFrames(30);
        const std::filesystem::path out = std::getenv("GW_SHOT_DIR");
        ASSERT_TRUE(display_->SaveScreenshot((out / name).string())) << name;
        EXPECT_GT(screentest::Colours(*display_), 8) << name;
    }
    void TearDown() override {
        display_.reset();
        EventsTest::TearDown();
    }
    // In the parent: runs `filter` windowed and checks every screenshot of `shots` was made.
    void RunWindowed(const std::string& filter, const std::vector<std::string>& shots) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        const std::filesystem::path dir = dir_ / "shots";
        std::filesystem::create_directories(dir);
        const screentest::ChildRun run = screentest::RunWindowedChild(filter, dir);
        EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
        for (const auto& f : shots) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
        screentest::KeepShots(dir, shots);
    }

private:
    std::unique_ptr<engine::Display> display_;
};

} // namespace eventstest
