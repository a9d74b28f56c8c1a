// The sales' limited rows and launch gifts under Xvfb (a child run of this program), reached from
// the world map's sale buttons after the player bought in them: Black Friday's hero row with a hero
// already owned, the flash sale's rows with a bundle bought out, and the launch bundles' gifts in
// the look of their kinds. Kept as screenshots ($GW_KEEP_SHOTS).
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

// The names are in the order the shots are saved. The child run writes files under them and the
// parent run looks for the same ones, and the child also expects as many saves as there are names,
// so a new name needs its own save call.
const char* const kShots[] = {"sale_views_black_friday_owned.png", "sale_views_flash_sale_bought.png",
                              "sale_views_zerovor_gifts.png"};

class SaleViewsWindowTest : public SalesTest {};

TEST_F(SaleViewsWindowTest, LimitedRowsAndLaunchGiftsUnderXvfb) {
    // The one test body serves two processes. With both variables set it is the child, which plays
    // the game in a window and returns before the launching part below; otherwise it falls through
    // to that part and starts the child.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                // The schedule is built from the same kT0 the clock is set to, so the sale windows
                // and the game's time agree whenever the run takes place.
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
                // Owning hero 6 before the game starts is what puts a bundle in the owned state
                // that the first shot and its check need.
                BaseUser::Instance().InfoData().GetHeroItem(6)->SetUnlock(true);
            },
            .toWorldMap = false,
        });
        ASSERT_TRUE(d);
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return OnWorldMap() && !mgr->IsBusy(); }));
        rt->RunFrames(60);
        // The chain's popups of this run, then the map itself.
        for (int i = 0; i < 10 && (!mgr->PopUpStack().empty() || mgr->CurrentScreenStack().size() > 1); ++i) {
            // Each pass closes what is open and asks the map for the next popup. The loop ends
            // once no popup is left and at most one scene is on the stack, or after ten passes, so
            // a popup that keeps coming back cannot hang the run.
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
        // An ASSERT inside this lambda leaves only the lambda, so the test goes on after a failed
        // shot; the shot is then not counted and the check of the total fails as well. The colour
        // count rejects a blank window, which a saved file alone would not reveal.
        auto save = [&](const char* name) {
            rt->RunFrames(30);
            ASSERT_TRUE(d->SaveScreenshot((out / name).string())) << name;
            EXPECT_GT(screentest::Colours(*d), 8) << name;
            ++shot;
        };
        // The sale buttons belong to the world map, so each trip goes home first. Waiting for the
        // manager to be idle keeps the next press from landing in the middle of a scene change.
        auto open = [&](const std::string& button, const std::string& scene) {
            mgr->GoHome();
            Settle();
            ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Sales/" + button)) << button;
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); })) << scene;
        };
        open("BtnBlackFriday", BlackFridayEventScene::SCENE_NAME);
        ASSERT_TRUE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Tab1"));
        {
            auto* limited = Ctrl<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME)->limited.Get();
            ASSERT_TRUE(limited && limited->itemUI.Get());
            EXPECT_EQ(limited->itemUI->heroItemUI->shown.back()->GetItem(0)->Id(), 6) << "the owned hero last";
        }
        save(kShots[0]);
        open("BtnFlashSale", FlashSaleScene::SCENE_NAME);
        ASSERT_TRUE(Press(FlashSaleScene::SCENE_NAME, "Canvas/Panel/Tab1"));
        {
            auto* limited = Ctrl<FlashSaleScene>(FlashSaleScene::SCENE_NAME)->limited.Get();
            // The flash sale must build its own kinds of view at all three levels. A cast to the
            // derived type gives null for a plain base view, so a wrong class fails here even if
            // it looks alike on screen.
            ASSERT_TRUE(dynamic_cast<FlashSaleLimited*>(limited));
            ASSERT_TRUE(dynamic_cast<FlashSaleLimitedItemUI*>(limited->itemUI.Get()));
            ASSERT_TRUE(dynamic_cast<FlashSaleLimitedRowItemUI*>(limited->itemUI->otherItemUI.Get()));
        }
        // The skin bundle (one allowed) bought from its view.
        ASSERT_TRUE(Press(FlashSaleScene::SCENE_NAME, "Canvas/Panel/Limited/ItemUI/SkinRow/Item0"));
        // The reward popup is the sign that the purchase went through. It is closed before the
        // shot so that the bought-out row is not covered.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
        mgr->Close();
        Settle();
        save(kShots[1]);
        open("BtnZerovorLaunch", ZerovorLaunchEventScene::SCENE_NAME);
        {
            auto* launch = Ctrl<ZerovorLaunchEventScene>(ZerovorLaunchEventScene::SCENE_NAME);
            ASSERT_TRUE(launch && !launch->itemsUI.empty());
            // The first gift of each bundle is the hero: its large look is the one shown.
            ZerovorLaunchBundleItemUI* gift = launch->itemsUI[0]->giftsUI[0].Get();
            ASSERT_TRUE(gift);
            EXPECT_TRUE(gift->giftsUI[0]->gameObject()->activeSelf());
            EXPECT_FALSE(gift->giftsUI[2]->gameObject()->activeSelf());
        }
        save(kShots[2]);
        EXPECT_EQ(shot, int(std::size(kShots)));
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The filter is the name of the test class above, so renaming the class means changing this
    // string too. The files are checked apart from the exit code, because a child that matched no
    // test could still end with 0.
    const screentest::ChildRun run = screentest::RunWindowedChild("SaleViewsWindowTest.*", shots, 0, "", 6000);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, std::vector<std::string>(std::begin(kShots), std::end(kShots)));
}

} // namespace
} // namespace salestest
