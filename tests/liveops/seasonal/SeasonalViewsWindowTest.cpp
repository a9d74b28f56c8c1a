// The autumn festival's, Valentines' and Halloween's own views in a real X window under Xvfb (a
// child run of this program), reached from the world map's event buttons and shown after the
// player acted in them: the lantern bonuses, a free shop row taken, a calendar day claimed, a
// heart row bought out, a sign-in day claimed. Kept as screenshots ($GW_KEEP_SHOTS).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/progress/Info.h"
#include "state/user/TutorialData.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace seasonaltest {
namespace {

namespace fs = std::filesystem;

const char* const kShots[] = {"views_autumn_bundle.png",     "views_autumn_lanterns.png",   "views_autumn_bonus.png",
                              "views_autumn_shop.png",       "views_valentines_bundle.png", "views_valentines_login.png",
                              "views_valentines_shop.png",   "views_halloween_shop.png",    "views_halloween_sign_in.png"};

class SeasonalViewsWindowTest : public SeasonalTest {
public:
    std::unique_ptr<engine::Display> d;
    fs::path out;
    void Snap(const std::string& name) {
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / name).string()));
        EXPECT_GT(screentest::Colours(*d), 8) << name;
    }
    // The gift popup a claim opened, read and closed.
    void CloseGifts() {
        for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
            mgr->Close();
            Settle();
        }
    }
    void Open(const std::string& button, const std::string& scene) {
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/" + button)) << button;
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); }));
        CloseGifts();
    }
    void Home() {
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
    }
};

TEST_F(SeasonalViewsWindowTest, TheEventsOwnViewsUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        out = shots;
        d = OpenWindow({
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
        Give(int(ItemType::AutumnFestivalLantern), 17);
        Give(int(ItemType::AutumnFestivalMooncake), 25);
        Give(int(ItemType::VALENTINES_HEART), 60);
        Autumn::Record().numberLanternOpened = 24;  // two bonuses reached, one of them claimed below
        WorldMapEvents::updateBadges();
        for (int i = 0; i < 5 && !Top("WorldMap"); ++i) {
            mgr->GoHome();
            Settle();
        }

        // The autumn festival: the rabbit bundle, a lighting, the bonus panel with one bonus
        // claimed, and the shop after its free row was taken.
        const std::string autumn = "AutumnFestivalScene";
        Open("BtnAutumn", autumn);
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Tabs/Tab0"));
        CloseGifts();  // the rules, the first time
        Snap("views_autumn_bundle.png");
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Tabs/Tab2"));
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Contents/Content2/BtnLight"));
        rt->RunFrames(40);
        CloseGifts();
        Snap("views_autumn_lanterns.png");
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Contents/Content2/Cycle/BtnBonus"));
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus0"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        CloseGifts();
        Snap("views_autumn_bonus.png");
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Tabs/Tab3"));
        ASSERT_TRUE(Press(autumn, "Canvas/Panel/Contents/Content3/ShopItem0"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        CloseGifts();
        Snap("views_autumn_shop.png");
        Home();

        // Valentines: the Dark Love bundle, the calendar with its first day claimed, and the
        // heart shop with a row bought out (three of the 100 gems at 20 hearts).
        const std::string valentines = "Valentines";
        Open("BtnValentines", valentines);
        ASSERT_TRUE(Press(valentines, "Canvas/Panel/Tabs/Tab0"));
        Snap("views_valentines_bundle.png");
        ASSERT_TRUE(Press(valentines, "Canvas/Panel/Tabs/Tab2"));
        ASSERT_TRUE(Press(valentines, "Canvas/Panel/Contents/Content2/Day0/ClaimButtonUI"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        CloseGifts();
        Snap("views_valentines_login.png");
        ASSERT_TRUE(Press(valentines, "Canvas/Panel/Tabs/Tab3"));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Press(valentines, "Canvas/Panel/Contents/Content3/ShopItem2")) << i;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
            CloseGifts();
        }
        Snap("views_valentines_shop.png");
        Home();

        // Halloween: the sale rows, and the calendar with its first day claimed.
        const std::string halloween = "HalloweenEventScene";
        Open("BtnHalloween", halloween);
        ASSERT_TRUE(Press(halloween, "Canvas/Panel/Tabs/Tab0"));
        Snap("views_halloween_shop.png");
        ASSERT_TRUE(Press(halloween, "Canvas/Panel/Tabs/Tab1"));
        ASSERT_TRUE(Press(halloween, "Canvas/Panel/Contents/Content1/Day0/GiftItemViewUI"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        CloseGifts();
        Snap("views_halloween_sign_in.png");
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("SeasonalViewsWindowTest.*", shots, 0, "", 6000);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, std::vector<std::string>(std::begin(kShots), std::end(kShots)));
}

} // namespace
} // namespace seasonaltest
