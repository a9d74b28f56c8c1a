// The battle order, enhance support and the seven-day programme drawn in a real X window under
// Xvfb (a child run of this program): the world map with their buttons, then each window opened
// from its button and each of its tabs, kept as screenshots (copied to $GW_KEEP_SHOTS when set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/TutorialData.h"
#include "tests/liveops/events/EventsFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace eventstest {
namespace {

namespace fs = std::filesystem;

// One test plays two parts, chosen by environment variables. The parent starts this same program
// again under xvfb-run and waits; the child opens the game in a window, walks through the event
// windows and saves a screenshot at each stop. The parent then checks the exit status and looks
// for every expected file. The table of windows drives both the walk and the list of file names,
// and a running counter pairs the two, so their order must agree.
struct Window {
    const char* button;
    const char* scene;
    // Tabs are pressed by index from 0 to one below this number, and each adds one screenshot to
    // the expected list.
    int tabs;
    // Start of the file names: battle_order with tab 0 becomes battle_order_tab0.png.
    const char* shot;
};
const Window kWindows[] = {
    {"BtnBattleOrder", "BattleOrderEventScene", 4, "battle_order"},
    {"BtnEnhanceSupport", "EnhanceSupportEventScene", 2, "enhance_support"},
    {"BtnSevenDay", "SevenDayEventScene", 5, "seven_day"},
};

// The order must match the order of the save calls in the child, which takes names by position.
// The map is at 0, the eleven tabs at 1 to 11, and the three pop-up or chosen-state pictures at 12
// to 14. A new save needs its name at the same place in this list.
std::vector<std::string> ShotNames() {
    std::vector<std::string> v = {"live_events_worldmap.png"};
    for (const Window& w : kWindows)
        for (int i = 0; i < w.tabs; ++i) v.push_back(std::string(w.shot) + "_tab" + std::to_string(i) + ".png");
    v.push_back("battle_order_elite_popup.png");
    v.push_back("enhance_support_runes_chosen.png");
    v.push_back("seven_day_winning_popup.png");
    return v;
}

std::vector<Entry> Schedule(int64_t now) {
    std::vector<Entry> v;
    // Every entry began an hour before the given time and lasts twenty days beyond it, so none
    // opens or closes during the walk.
    for (int t : {17, 18, 19, 20, 50}) v.push_back({"w-" + std::to_string(t), t, now - 3600, now + 20 * kDay});
    return v;
}

// The suite name is repeated in the filter on the child's command line. If only one of them were
// renamed, the child would find no test to run and leave no screenshots.
class EventWindowsWindowTest : public EventsTest {};

TEST_F(EventWindowsWindowTest, EachWindowFromTheWorldMapUnderXvfb) {
    // Both variables must be set, as the parent's command does; otherwise the run takes the
    // parent's part below.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                reply = Reply(Schedule(kT0));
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
        // A new player: the earlier showing found no starred map; this one starts the programme.
        SevenDay::SignIn().numberMapCurrent = -1;
        WorldMapEvents::updateEventData();
        // Some play: battles, badges, dust and two runes to enhance.
        for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(true);
        RewardUtils::AddData(LocalData::GiftItem(0, 350, ItemType::RoyalBadge), true, "test", "", false);
        RewardUtils::AddData(LocalData::GiftItem(0, 4, ItemType::SILVER_DUST), true, "test", "", false);
        RewardUtils::AddData(LocalData::GiftItem(0, 2, ItemType::GOLD_DUST), true, "test", "", false);
        auto& bag = BaseUser::Instance().Accessories().RuneData();
        Data::RuneItem* rune = bag.AddRune(Data::RuneItem(0, 1, 3, 4));
        bag.AddRune(Data::RuneItem(5, 1, 2, 1));
        BaseUser::Instance().MoneyData().SetCrystal(500000);
        // Comes after the battles, items and runes, so the first picture of the map shows badges
        // that take them into account.
        WorldMapEvents::updateBadges();
        rt->RunFrames(10);
        const std::vector<std::string> names = ShotNames();
        size_t shot = 0;
        // The frames let the scene finish drawing before the picture is taken. The file is named
        // by the counter alone; the scene name serves only the failure message. Asking for more
        // than 8 colours catches a blank screen that was saved without error.
        auto save = [&](const std::string& scene) {
            rt->RunFrames(20);
            ASSERT_TRUE(d->SaveScreenshot((out / names[shot]).string()));
            EXPECT_GT(screentest::Colours(*d), 8) << names[shot] << " in " << scene;
            ++shot;
        };
        save("WorldMap");
        for (const Window& w : kWindows) {
            ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + w.button)) << w.button;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(w.scene) && !mgr->IsBusy(); })) << w.scene;
            for (int i = 0; i < w.tabs; ++i) {
                ASSERT_TRUE(Press(w.scene, "Canvas/Panel/Tabs/Tab" + std::to_string(i))) << w.scene << " tab " << i;
                save(w.scene);
            }
            ASSERT_TRUE(Press(w.scene, "Canvas/Panel/BtnClose"));
            // Waits until the window is really gone, since the next round presses a button on the
            // world map beneath it.
            ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(w.scene) && !mgr->IsBusy(); }));
        }
        // The elite order's popup from an elite row of the track.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnBattleOrder"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("BattleOrderEventScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("BattleOrderEventScene", "Canvas/Panel/Tabs/Tab0"));
        ASSERT_TRUE(Press("BattleOrderEventScene", "Canvas/Panel/Contents/Content0/EliteTrack/Scroller/Content/Row0/BtnClaim"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("BattleOrderEliteBundleScene") && !mgr->IsBusy(); }));
        save("BattleOrderEliteBundleScene");
        // The pop-up lies over the battle order window, so it goes first and the window's own
        // close button is pressed after it.
        mgr->CloseAllPopUp();
        Settle();
        ASSERT_TRUE(Press("BattleOrderEventScene", "Canvas/Panel/BtnClose"));
        Settle();
        // A rune chosen for enhancing, with dust added.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEnhanceSupport"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("EnhanceSupportEventScene") && !mgr->IsBusy(); }));
        const std::string runes = "Canvas/Panel/Contents/Content0/EnhanceRuneContent/";
        ASSERT_TRUE(Press("EnhanceSupportEventScene", "Canvas/Panel/Tabs/Tab0"));
        ASSERT_TRUE(Press("EnhanceSupportEventScene", "Canvas/Panel/Contents/Content0/Tabbar/SubTab3"));
        // The steps build on one another: the add button leads to the rune list, a cell is picked
        // there and confirmed, and only then is dust added to the chosen rune.
        ASSERT_TRUE(Press("EnhanceSupportEventScene", runes + "PanelInfoRune/BtnAddRune"));
        ASSERT_TRUE(Press("EnhanceSupportEventScene", runes + "PanelSelectRune/Scroller/Content/Row0/Cell0"));
        ASSERT_TRUE(Press("EnhanceSupportEventScene", runes + "PanelSelectRune/BtnChoose"));
        ASSERT_TRUE(Press("EnhanceSupportEventScene", runes + "PanelUpgrade/BtnSilver"));
        ASSERT_TRUE(Press("EnhanceSupportEventScene", runes + "PanelUpgrade/BtnGolden"));
        save("EnhanceSupportEventScene");
        EXPECT_TRUE(rune);
        ASSERT_TRUE(Press("EnhanceSupportEventScene", "Canvas/Panel/BtnClose"));
        Settle();
        // The winning-start popup.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSevenDay"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SevenDayEventScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("SevenDayEventScene", "Canvas/Panel/Tabs/Tab3"));
        // The buy button leads to a choice of gifts first. Two offers are pressed so that the
        // picture shows the pop-up with a selection made.
        ASSERT_TRUE(Press("SevenDayEventScene", "Canvas/Panel/Contents/Content3/BtnBuy"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectGiftWinningBundleScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("SelectGiftWinningBundleScene", "Canvas/Panel/Offers/Offer2"));
        ASSERT_TRUE(Press("SelectGiftWinningBundleScene", "Canvas/Panel/Offers/Offer4"));
        save("SelectGiftWinningBundleScene");
        MainMenuScene::DataStep() = nullptr;
        // The child must stop here, or it would go on to start a windowed run of its own.
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The program is named through this process's number because /proc/self would mean whichever
    // process opens the path, not the test. The parent waits in system, so the entry stays valid.
    // The dummy audio driver removes the need for a sound device, and leak detection is off so
    // that a leak report can't turn the child's exit status into a failure.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=EventWindowsWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    // The child's output goes to a file, so it is read back to be shown with a failure; if the
    // file can't be opened, the message just carries an empty log.
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Keeps the last 6000 characters: a log of 10000 starts at 4000, a shorter one at 0. The size
    // is compared first because the unsigned subtraction would wrap around for a short log.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    const std::vector<std::string> names = ShotNames();
    // Checked even after a failed run, so the missing names show how far the child got.
    for (const auto& f : names) EXPECT_TRUE(fs::exists(shots / f)) << f;
    // Copying is a convenience and not part of the result: errors go into ec instead of being
    // thrown, missing pictures are passed over, and those of an earlier run are overwritten.
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const auto& f : names)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace eventstest
