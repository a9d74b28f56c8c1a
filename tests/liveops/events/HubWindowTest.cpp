// The event hub drawn in a real X window under Xvfb (a child run of this program): the world
// map with its event button, then each tab of the hub, kept as screenshots (copied to
// $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "state/user/TutorialData.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "tests/liveops/events/EventsFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace eventstest {
namespace {

namespace fs = std::filesystem;

const char* const kShots[] = {"events_worldmap.png", "events_tab0_triple.png",    "events_tab1_activity.png",
                              "events_tab2_limited.png", "events_tab3_refund.png", "events_tab4_challenge.png",
                              "events_tab5_online.png", "events_activity_claimed.png", "events_limited_day2.png",
                              "events_refund_rules.png", "events_activity_day3.png"};

class HubWindowTest : public EventsTest {};

TEST_F(HubWindowTest, TheHubAndEachTabUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                reply = Reply(AllQuestEvents(kT0));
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
        ASSERT_TRUE(d);
        // Some play: battles won, gems spent, a map won with three stars.
        for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(true);
        EventManager::InvokeSpentGem(150);
        EventManager::OnCompleteMap(4, 3);
        WorldMapEvents::updateBadges();
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / kShots[0]).string()));
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEvent"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("EventScene") && !mgr->IsBusy(); }));
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(Press("EventScene", "Canvas/Panel/Tabs/Tab" + std::to_string(i) + "/Button"));
            rt->RunFrames(20);
            ASSERT_TRUE(d->SaveScreenshot((out / kShots[i + 1]).string()));
            EXPECT_GT(screentest::Colours(*d), 8) << kShots[i + 1];
        }
        auto shot = [&](int k) {
            rt->RunFrames(20);
            ASSERT_TRUE(d->SaveScreenshot((out / kShots[k]).string()));
            EXPECT_GT(screentest::Colours(*d), 8) << kShots[k];
        };
        const std::string contents = "Canvas/Panel/Contents/";
        // The first day's gift claimed from its panel: the claimed mark in the button's place.
        ASSERT_TRUE(Press("EventScene", "Canvas/Panel/Tabs/Tab1/Button"));
        ASSERT_TRUE(Press("EventScene", contents + "ActivityGifts/GiftPanel/BtnClaim"));
        mgr->CloseAllPopUp();
        Settle();
        shot(7);
        // A later, locked day of the activity gifts: its conditions and its gift of rune keys.
        ASSERT_TRUE(Press("EventScene", contents + "ActivityGifts/Day2"));
        shot(10);
        // A later day of the limited-time event: locked, under its shield.
        ASSERT_TRUE(Press("EventScene", "Canvas/Panel/Tabs/Tab2/Button"));
        ASSERT_TRUE(Press("EventScene", contents + "LimitedTimeQuest/Day1"));
        shot(8);
        // The refund rules with the milestones' rewards.
        ASSERT_TRUE(Press("EventScene", "Canvas/Panel/Tabs/Tab3/Button"));
        ASSERT_TRUE(Press("EventScene", contents + "RefundEvent/BtnRules"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("EventRefundRuleScene") && !mgr->IsBusy(); }));
        shot(9);
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=HubWindowTest.* > " + (shots / "child.log").string() +
                      " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : kShots)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace eventstest
