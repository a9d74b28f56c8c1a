// The sales drawn in a real X window under Xvfb (a child run of this program): the world map with
// its sale buttons, then each sale's screen reached from its button, the four purple towers offer
// as the end of a battle opens it, and the shop's crystal tab during the crystal sale; kept as
// screenshots (copied to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/shop/ShopData.h"
#include "tests/liveops/seasonal/sales/SalesFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace salestest {
namespace {

namespace fs = std::filesystem;

// The position in this list is the contract: the child saves by index, from kShots[0] to
// kShots[12], and the parent looks for the same names afterwards. A new screen needs its name here
// and a save call at the matching index.
const char* const kShots[] = {"sales_worldmap.png",          "sales_special_offer.png",   "sales_crystal_sale.png",
                              "sales_shop_crystal_sale.png", "sales_black_market.png",    "sales_black_friday_personal.png",
                              "sales_black_friday_limited.png", "sales_flash_sale_personal.png", "sales_flash_sale_limited.png",
                              "sales_zerovor_pre_launch.png", "sales_zerovor_launch.png", "sales_zerovor_select_hero.png",
                              "sales_four_towers.png"};

class SalesWindowTest : public SalesTest {};

// The body runs in two processes. Without GW_XVFB_CHILD it is the parent, which starts this same
// program again under a virtual display; the child finds both variables set, draws the screens and
// returns before the parent's part.
TEST_F(SalesWindowTest, EachSaleFromTheWorldMapUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                // Each sale runs from kT0 - 3600 to kT0 + 7 * kDay, so a clock standing at kT0 is
                // inside every window and all the sale buttons can be pressed.
                reply = SalesReply(AllSales(kT0), 50);
                SetClock(kT0);
            },
            .wiring = [&] {
                ShopWiring::Install();
                EventsWiring::Install();
                SalesWiring::Install();
                Shop::Store::Set(store);
                QuestManager::Reset();
            },
            .player = [&] {
                BaseUser::Instance().InfoData().Maps[0].Star = 3;
                BaseUser::Instance().InfoData().Maps[1].Star = 3;
                BaseUser::Instance().MoneyData().SetGem(5000);
            },
            .toWorldMap = false,
        });
        ASSERT_TRUE(d);
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return OnWorldMap() && !mgr->IsBusy(); }));
        rt->RunFrames(60);
        // The chain's popups of this run, then the map itself.
        for (int i = 0; i < 10 && (!mgr->PopUpStack().empty() || mgr->CurrentScreenStack().size() > 1); ++i) {
            mgr->GoHome();
            Settle();
            if (auto* m = Ctrl<WorldMapController>("WorldMap")) m->CheckAndShowRewardPopup();
            rt->RunFrames(30);
            Settle();
        }
        mgr->GoHome();
        Settle();
        WorldMapEvents::updateBadges();
        rt->RunFrames(20);
        int shot = 0;
        // A failed ASSERT leaves only this lambda, so ++shot is skipped while the test goes on;
        // the count at the end then falls short. More than 8 colours tells a drawn screen from a
        // blank window.
        auto save = [&](const char* name) {
            rt->RunFrames(30);
            ASSERT_TRUE(d->SaveScreenshot((out / name).string())) << name;
            EXPECT_GT(screentest::Colours(*d), 8) << name;
            ++shot;
        };
        // Going home first lets every sale start from the map, whichever screen the previous shot
        // left open. "BtnFlashSale" becomes "Canvas/Menu/Sales/BtnFlashSale".
        auto open = [&](const std::string& button, const std::string& scene) {
            mgr->GoHome();
            Settle();
            ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Sales/" + button)) << button;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); })) << scene;
        };
        save(kShots[0]);
        open("BtnSpecialOffer", SpecialOfferScene::SCENE_NAME);
        save(kShots[1]);
        open("BtnCrystalSale", CrystalSaleScene::SCENE_NAME);
        save(kShots[2]);
        ASSERT_TRUE(Press(CrystalSaleScene::SCENE_NAME, "Canvas/Panel/BtnGoToShop"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ShopScene") && !mgr->IsBusy(); }));
        save(kShots[3]);
        open("BtnBlackMarket", BlackMarketScene::SCENE_NAME);
        save(kShots[4]);
        open("BtnBlackFriday", BlackFridayEventScene::SCENE_NAME);
        save(kShots[5]);
        ASSERT_TRUE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Tab1"));
        save(kShots[6]);
        open("BtnFlashSale", FlashSaleScene::SCENE_NAME);
        ASSERT_TRUE(Press(FlashSaleScene::SCENE_NAME, "Canvas/Panel/Tab0"));
        save(kShots[7]);
        ASSERT_TRUE(Press(FlashSaleScene::SCENE_NAME, "Canvas/Panel/Tab1"));
        save(kShots[8]);
        open("BtnZerovorPreLaunch", ZerovorPreLaunchEventScene::SCENE_NAME);
        save(kShots[9]);
        open("BtnZerovorLaunch", ZerovorLaunchEventScene::SCENE_NAME);
        save(kShots[10]);
        ASSERT_TRUE(Press(ZerovorLaunchEventScene::SCENE_NAME, "Canvas/Panel/Bundle1/BtnBuy"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(ZerovorLaunchSelectHeroScene::SCENE_NAME) && !mgr->IsBusy(); }));
        // One hero is toggled so that the shot shows a selection; with no candidates the screen is
        // saved as it opened.
        if (auto* pick = Ctrl<ZerovorLaunchSelectHeroScene>(ZerovorLaunchSelectHeroScene::SCENE_NAME); pick && !pick->candidates.empty())
            pick->ToggleHero(pick->candidates[0]);
        save(kShots[11]);
        // The end of a battle offers the four towers (the after-battle chooser opens this screen).
        mgr->GoHome();
        Settle();
        // Set before the popup opens, three days ahead of the clock, which still stands at kT0.
        BaseUser::Instance().ShopData().TimeOpenFourTowerPurple = kT0 + 3 * kDay;
        mgr->PopUp(BuyFourTowerPurpleScene::SCENE_NAME);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(BuyFourTowerPurpleScene::SCENE_NAME) && !mgr->IsBusy(); }));
        save(kShots[12]);
        EXPECT_EQ(shot, int(std::size(kShots)));
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // /proc/<pid>/exe uses the parent's own pid because "self" would name whichever process
    // resolves it, not this test. The parent stays alive while system() waits, so the path holds.
    // Leak detection is off so that a leak report at exit cannot turn the child's result into a
    // failure.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=SalesWindowTest.* > " + (shots / "child.log").string() +
                      " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Only the end of a long log is printed: of 10000 bytes, those from 4000 on.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        // Copy errors land in ec, which is not read, so a failed copy does not change the test's
        // result.
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : kShots)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace salestest
