// The Christmas, Lunar New Year and Great War views drawn in a real X window under Xvfb (a child
// run of this program), each reached from the world map and used once: the quests and the
// exchange, the hero-piece exchange, the wheel turning and stopped, the shop, the star tracks and
// the Great War shop, kept as screenshots (copied to $GW_KEEP_SHOTS when it is set).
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
#include "liveops/seasonal/newyear/WheelNewYearController.h"

namespace seasonaltest {
namespace {

namespace fs = std::filesystem;

const char* const kShots[] = {
    "views_christmas_quests", "views_christmas_bundle", "views_christmas_exchange", "views_christmas_exchanged", "views_lny_gift",
    "views_lny_mini_gift",    "views_lny_exchange",
    "views_lny_wheel",        "views_lny_wheel_turning",  "views_lny_wheel_stopped",   "views_lny_shop",
    "views_great_war_normal", "views_great_war_nightmare", "views_great_war_shop",
};

class SeasonalEventViewsWindowTest : public SeasonalTest {};

TEST_F(SeasonalEventViewsWindowTest, EachViewFromTheWorldMapUnderXvfb) {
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
                for (size_t i = 0; i < maps.size() && i < 6; ++i) maps[i].Star = i < 4 ? 6 : 3;
            },
        });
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
        std::unique_ptr<engine::Display>& display = d;
        auto shot = [&](const std::string& name) {
            rt->RunFrames(20);
            ASSERT_TRUE(display->SaveScreenshot((out / (name + ".png")).string()));
            EXPECT_GT(screentest::Colours(*display), 8) << name;
        };
        auto open = [&](const char* button, const char* scene) {
            ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + button)) << button;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); }));
            for (int k = 0; k < 3 && !mgr->PopUpStack().empty() && mgr->PopUpStack().back() != scene; ++k) {
                mgr->Close();
                Settle();
            }
        };
        auto tab = [&](const char* scene, int i) {
            ASSERT_TRUE(Press(scene, "Canvas/Panel/Tabs/Tab" + std::to_string(i)));
        };
        auto home = [&] {
            mgr->GoHome();
            Settle();
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        };
        auto closeGifts = [&] {
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
            mgr->Close();
            Settle();
        };
        // Christmas: the quests and milestones, a bundle, then the exchange before and after one exchange.
        open("BtnChristmas", "MerryChristmasEventScene");
        tab("MerryChristmasEventScene", 0);
        shot("views_christmas_quests");
        tab("MerryChristmasEventScene", 1);
        shot("views_christmas_bundle");
        tab("MerryChristmasEventScene", 0);
        ASSERT_TRUE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/BtnExchange"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ChristmasEventExchangeScene") && !mgr->IsBusy(); }));
        shot("views_christmas_exchange");
        const int before = Christmas::Record().Snowflakes();
        ASSERT_TRUE(Press("ChristmasEventExchangeScene", "Canvas/Panel/Items/Item0/Btn"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes"));
        closeGifts();
        EXPECT_LT(Christmas::Record().Snowflakes(), before);
        shot("views_christmas_exchanged");
        home();
        // The Lunar New Year: the two gifts, the hero-piece exchange, the wheel before, during and after a spin,
        // and the shop.
        open("BtnNewYear", "NewYearEventScene");
        tab("NewYearEventScene", 0);
        shot("views_lny_gift");
        tab("NewYearEventScene", 1);
        shot("views_lny_mini_gift");
        tab("NewYearEventScene", 2);
        shot("views_lny_exchange");
        tab("NewYearEventScene", 3);
        shot("views_lny_wheel");
        auto* wheel = Widget("NewYearEventScene", "Canvas/Panel/Contents/Content3")->GetComponent<WheelNewYearController>();
        ASSERT_TRUE(wheel);
        ASSERT_TRUE(Widget("NewYearEventScene", "Canvas/Panel/Contents/Content3/BtnSpin")->GetComponent<engine::ui::Button>()->Press());
        rt->RunFrames(40);
        ASSERT_TRUE(display->SaveScreenshot((out / "views_lny_wheel_turning.png").string()));
        ASSERT_TRUE(RunUntil([&] { return !wheel->turning; }));
        closeGifts();
        shot("views_lny_wheel_stopped");
        tab("NewYearEventScene", 4);
        shot("views_lny_shop");
        home();
        // The Great War: two star tracks and the shop.
        open("BtnGreatWar", "GreatWarEventScene");
        tab("GreatWarEventScene", 0);
        shot("views_great_war_normal");
        tab("GreatWarEventScene", 1);
        shot("views_great_war_nightmare");
        tab("GreatWarEventScene", 3);
        shot("views_great_war_shop");
        home();
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("SeasonalEventViewsWindowTest.*", shots, 0, "", 6000);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    std::vector<std::string> files;
    for (const char* name : kShots) files.push_back(std::string(name) + ".png");
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, files);
}

} // namespace
} // namespace seasonaltest
