// The seasonal windows drawn in a real X window under Xvfb (a child run of this program): the
// world map with the event buttons, then each event's window and tab reached from it, kept as
// screenshots (copied to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "battle/core/StartGameData.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/EventManager.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/progress/Info.h"
#include "state/user/TutorialData.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace seasonaltest {
namespace {

namespace fs = std::filesystem;

// One row of the walk: `button` is the last part of a path under Canvas/Menu, `scene` the name
// given to the manager and to Press, `tabs` how many tabs to visit counting from Tab0, and `shot`
// the prefix of the picture names.
struct Walk {
    const char* button;
    const char* scene;
    int tabs;
    const char* shot;
};
// Visited in this order. The loop in the test compares `scene` with three of these names to take
// extra pictures, so a scene renamed here must be renamed there too.
const Walk kWalks[] = {
    {"BtnChristmas", "MerryChristmasEventScene", 3, "seasonal_christmas"},
    {"BtnNewYear", "NewYearEventScene", 5, "seasonal_new_year"},
    {"BtnGreatWar", "GreatWarEventScene", 4, "seasonal_great_war"},
    {"BtnAutumn", "AutumnFestivalScene", 4, "seasonal_autumn"},
    {"BtnValentines", "Valentines", 4, "seasonal_valentines"},
    {"BtnHalloween", "HalloweenEventScene", 2, "seasonal_halloween"},
};

// The pictures the parent run expects: six fixed names and one per tab, 3 + 5 + 4 + 4 + 4 + 2 =
// 22, so 28 in all. The child builds the same names on its own while it walks, so both sides must
// change together.
std::vector<std::string> Shots() {
    std::vector<std::string> v = {"seasonal_worldmap.png", "seasonal_christmas_exchange.png", "seasonal_reward_gifts.png",
                                  "seasonal_reward_popup.png", "seasonal_valentines_info.png",
                                  "seasonal_great_war_info.png"};
    for (const Walk& w : kWalks)
        for (int i = 0; i < w.tabs; ++i) v.push_back(std::string(w.shot) + "_tab" + std::to_string(i) + ".png");
    return v;
}

// Adds nothing to the fixture, but gives the suite the name that the child's --gtest_filter
// selects.
class SeasonalWindowTest : public SeasonalTest {};

// The body runs twice: the parent skips the first block and starts this same program under
// xvfb-run, and the child, told by its environment, does the walk and returns.
TEST_F(SeasonalWindowTest, EachWindowAndTabUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                reply = eventstest::Reply(AllSeasonal(kT0));
                SetClock(kT0);
            },
            .wiring = [&] {
                ShopWiring::Install();
                EventsWiring::Install();
                SeasonalWiring::Install();
                QuestManager::Reset();
            },
            .player = [&] {
                auto& maps = BaseUser::Instance().InfoData().Maps;
                // Four maps with 6 stars and two with 3, or fewer if the player has fewer maps.
                for (size_t i = 0; i < maps.size() && i < 6; ++i) maps[i].Star = i < 4 ? 6 : 3;
            },
        });
        // A failed ASSERT leaves the test body at once; the child then exits with a non-zero code,
        // which is how the parent learns of it.
        ASSERT_TRUE(d);
        // Some play and some currencies, so that the windows show balances and claims.
        for (int i = 0; i < 6; ++i) {
            EventManager::OnFinishGame(true);
            Post(EventID::COMPLETE_GAME_PLAY);
            SeasonalWiring::BattleGifts(true, 1);
        }
        Give(int(ItemType::SnowFlakes), 240);
        Give(int(ItemType::NewYearWheelTicket), 3);
        for (int h : {0, 1, 2, 3}) Give(int(ItemType::EventNewYearHeroPiece), 2, h);
        // Given before the lightings because each one costs 5: of these 22, 12 are left for the
        // tab to show.
        Give(int(ItemType::AutumnFestivalLantern), 22);
        // Two of the cycle's lanterns lit, so the lantern tab shows both faces.
        Autumn::Light();
        Autumn::Light();
        Give(int(ItemType::AutumnFestivalMooncake), 25);
        Give(int(ItemType::VALENTINES_HEART), 60);
        WorldMapEvents::updateBadges();
        // Pop-ups that open by themselves on arrival are closed first.
        for (int i = 0; i < 5 && !Top("WorldMap"); ++i) {
            mgr->GoHome();
            Settle();
        }
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / "seasonal_worldmap.png").string()));
        for (const Walk& w : kWalks) {
            SCOPED_TRACE(w.scene);
            ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + w.button)) << w.button;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(w.scene) && !mgr->IsBusy(); }));
            for (int i = 0; i < w.tabs; ++i) {
                const std::string tab = "Canvas/Panel/Tabs/Tab" + std::to_string(i);
                // A tab that is missing or inactive is not pressed, yet its picture is still taken
                // under its number, so the expected list stays complete.
                if (Widget(w.scene, tab) && Widget(w.scene, tab)->activeSelf()) {
                    ASSERT_TRUE(Press(w.scene, tab));
                }
                // A notice that opened by itself (the festival's rules the first time) is read.
                for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
                    mgr->Close();
                    Settle();
                }
                rt->RunFrames(20);
                const std::string name = std::string(w.shot) + "_tab" + std::to_string(i) + ".png";
                ASSERT_TRUE(d->SaveScreenshot((out / name).string()));
                // Few colours mean a blank or nearly blank window. This check doesn't stop the
                // walk, so the later pictures are still made.
                EXPECT_GT(screentest::Colours(*d), 8) << name;
            }
            if (std::string(w.scene) == "MerryChristmasEventScene") {
                // The tab loop ended on the last tab, while the exchange button belongs to the
                // first tab's content.
                ASSERT_TRUE(Press(w.scene, "Canvas/Panel/Tabs/Tab0"));
                ASSERT_TRUE(Press(w.scene, "Canvas/Panel/Contents/Content0/BtnExchange"));
                ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ChristmasEventExchangeScene") && !mgr->IsBusy(); }));
                rt->RunFrames(20);
                ASSERT_TRUE(d->SaveScreenshot((out / "seasonal_christmas_exchange.png").string()));
            }
            if (std::string(w.scene) == "Valentines" || std::string(w.scene) == "GreatWarEventScene") {
                // The rules of the heart shop and of the normal track, from the tab's info button.
                const bool valentines = std::string(w.scene) == "Valentines";
                // The info button has one path for the whole window, so the tab chosen here
                // decides which rules it shows.
                ASSERT_TRUE(Press(w.scene, valentines ? "Canvas/Panel/Tabs/Tab3" : "Canvas/Panel/Tabs/Tab0"));
                ASSERT_TRUE(Press(w.scene, "Canvas/Panel/BtnInfo"));
                ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NotifyRequireLargePopupScene") && !mgr->IsBusy(); }));
                rt->RunFrames(20);
                ASSERT_TRUE(d->SaveScreenshot((out / (std::string(w.shot) + "_info.png")).string()));
                mgr->Close();
                Settle();
            }
            // The next row's button is on the world map, so each visit ends there. This also
            // leaves the exchange scene, which was not closed above.
            mgr->GoHome();
            Settle();
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        }
        // A won battle's reward popup with the events open: the gift popup of the battle's event
        // gifts over it, then the popup itself with its video offer.
        GamePlayScene::Register();
        mgr->GoHome();
        Settle();
        // The gift popup must be gone as well: one left over from the walk would satisfy the wait
        // after PopUp at once, and the wrong gifts would be pictured.
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap") && !mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        using Gameplay::StartGameData;
        StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
        StartGameData::ChooseMap(4);
        StartGameData::ChooseDifficulty(Data::DifficultyType::HELL);
        // The day's snowflake bonus starts again, so the battle pays one whatever the walk did.
        Christmas::Record().slowflakeCampaignBonusInDay = 0;
        // A seed whose first draw passes hell's drop roll (one in two), so the shot shows a piece.
        for (int seed = 1; seed < 40; ++seed) {
            RandomUtils::Seed(seed);
            if (RandomUtils::Range(0, 101) < 40) {
                // Trying the seed used up its first draw, so it is set again to make the battle
                // start from that same passing value.
                RandomUtils::Seed(seed);
                break;
            }
        }
        EventManager::OnFinishGame(true);
        Post(EventID::COMPLETE_GAME_PLAY);
        auto result = std::make_shared<RewardGamePlayData>();
        result->isVictory = true;
        result->numberStar = 3;
        result->gem = 25;
        mgr->PopUp("RewardPopupScene", result);
        // Waits for the gift popup, not for the scene just popped up. On a timeout the message
        // tells whether the reward popup opened at all and what the snowflake counts were.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }))
            << "reward popup " << mgr->IsSceneActive("RewardPopupScene") << " snowflakes " << Christmas::Record().Snowflakes()
            << " bonus " << ChristmasEventService::Instance().snowflakeCampaign << " top "
            << (mgr->PopUpStack().empty() ? std::string("-") : mgr->PopUpStack().back());
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / "seasonal_reward_gifts.png").string()));
        mgr->Close();
        Settle();
        // The cast gives null when the controller is absent or of another type, and the check
        // below stops the test before it is used.
        auto* popup = dynamic_cast<RewardPopupScene*>(mgr->GetController("RewardPopupScene"));
        ASSERT_TRUE(popup);
        // The video offer becomes clickable some time after the popup opens, so the picture waits
        // for it.
        ASSERT_TRUE(RunUntil([&] { return popup->canClickAds && !mgr->IsBusy(); }));
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / "seasonal_reward_popup.png").string()));
        MainMenuScene::DataStep() = nullptr;
        // Without this return the child would go on into the parent's part and start a child of
        // its own.
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The program is named by the parent's pid because /proc/self would mean whichever process
    // reads it; the parent stays alive inside std::system, so the link holds. Leak detection is
    // off so that a leak report can't turn a good run into a non-zero exit code.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=SeasonalWindowTest.* > " + (shots / "child.log").string() +
                      " 2>&1";
    // Blocks until the child has ended, so the log and pictures are complete when read below.
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Shows the end of the log, where the failure is most likely. The size test keeps the unsigned
    // subtraction from wrapping: 7500 characters start at 1500, 400 start at 0.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const std::string& f : Shots()) EXPECT_TRUE(fs::exists(shots / f)) << f;
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        // The error code overloads keep a failed directory creation or copy from throwing.
        // Pictures are copied even after a failed run, since the checks above don't end the test.
        fs::create_directories(keep, ec);
        for (const std::string& f : Shots())
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace seasonaltest
