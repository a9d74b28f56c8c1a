// The world map hub drawn in a real X window under Xvfb (a child run of this program), with a
// schedule that opens every event and offer at once: each arrival popup in the chain's order, one
// a run, then the map with all its buttons, the page drop-down, each offer button's screen and each
// event button's screen; kept as screenshots (copied to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "liveops/seasonal/SeasonalWiring.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/daily/Daily.h"
#include "state/shop/ShopData.h"
#include "tests/liveops/seasonal/sales/SalesFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace salestest {
namespace {

namespace fs = std::filesystem;

// Every sale, every seasonal event with a popup, the battle order and enhance support.
std::vector<Entry> EverythingOpen(int64_t now) {
    std::vector<Entry> v = AllSales(now);
    for (int t : {17, 18, 19, 20, 21, 23, 25, 29, 30, 35, 50})
        v.push_back({"h-" + std::to_string(t), t, now - 3600, now + 7 * kDay});
    return v;
}

// The arrival popups this schedule and player open, in the chain's order.
// (The seven-day programme is a new player's; its step's place is proved headless.)
const char* const kArrivals[] = {"special_offer", "crystal_sale", "daily_calendar", "black_market",
                                 "special_bundle", "battle_order", "autumn_festival", "great_war",     "halloween",
                                 "black_friday",  "pre_launch",   "launch",          "flash_sale"};
const char* const kOffers[] = {"BtnFirstPurchase", "BtnInvest", "BtnSpecialBundle"};

class WorldMapHubWindowTest : public SalesTest {};

TEST_F(WorldMapHubWindowTest, ArrivalPopupsAndEveryButtonOfTheHubUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .prepare = [&] {
                reply = SalesReply(EverythingOpen(kT0), 50);
                SetClock(kT0);
            },
            .wiring = [&] {
                ShopWiring::Install();
                FeaturesWiring::Install();
                EventsWiring::Install();
                SeasonalWiring::Install();
                SalesWiring::Install();
                Shop::Store::Set(store);
                QuestManager::Reset();
            },
            .player = [&] {
                BaseUser& user = BaseUser::Instance();
                user.TutorialData().completeTournament = 1;
                // Ten maps won: the special bundle's map, the tournament's; one store purchase made
                // and the special bundle's window open.
                for (int i = 0; i < 10; ++i) user.InfoData().Maps[size_t(i)].Star = 3;
                user.MoneyData().SetGem(5000);
                user.ShopData().AddItemPurchase("test.product");
                user.ShopData().SetTimeEndSpecialBundle(kT0 + kDay);
                user.ShopData().SetHasBuyFirstIAPBundle(false);
                user.Daily().Rollup().received = false;
            },
            .toWorldMap = false,
        });
        ASSERT_TRUE(d);
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return OnWorldMap() && !mgr->IsBusy(); }));
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        ASSERT_TRUE(RunUntil([&] { return hub->isUpdateAllEvent; }));
        std::vector<std::string> files;
        auto save = [&](const std::string& name) {
            rt->RunFrames(30);
            ASSERT_TRUE(d->SaveScreenshot((out / name).string())) << name;
            EXPECT_GT(screentest::Colours(*d), 8) << name;
            files.push_back(name);
        };
        // One popup a run: the first opened when the schedule answered, the rest as the player
        // comes back to the map.
        std::vector<std::string> offered;
        for (int run = 0; run < 30; ++run) {
            if (run > 0) {
                mgr->GoHome();
                while (!mgr->PopUpStack().empty()) {
                    mgr->Close(true);
                    Settle();
                }
                Settle();
                hub->CheckAndShowRewardPopup();
            }
            if (hub->lastPopup.empty()) break;
            offered.push_back(hub->lastPopup);
            ASSERT_TRUE(RunUntil([&] { return !mgr->IsBusy(); }));
            rt->RunFrames(30);
            Settle();
            save("hub_arrival_" + hub->lastPopup + ".png");
        }
        EXPECT_EQ(offered, std::vector<std::string>(std::begin(kArrivals), std::end(kArrivals)));
        // The map with every button of the running events and offers.
        mgr->GoHome();
        while (!mgr->PopUpStack().empty()) {
            mgr->Close(true);
            Settle();
        }
        Settle();
        hub->UpdateBadge();
        save("hub_worldmap.png");
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
        save("hub_themes.png");
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/Panel/Theme1"));
        save("hub_second_page.png");
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/Panel/Theme0"));
        // The fold-out group, open, then each of its buttons.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/BtnExtra"));
        save("hub_extra_group.png");
        auto openFromMap = [&](const std::string& path, const std::string& shot) {
            mgr->GoHome();
            while (!mgr->PopUpStack().empty()) {
                mgr->Close(true);
                Settle();
            }
            Settle();
            engine::Object* b = Widget("WorldMap", path);
            ASSERT_TRUE(b && b->activeInHierarchy()) << path;
            const size_t screens = mgr->CurrentScreenStack().size(), popups = mgr->PopUpStack().size();
            ASSERT_TRUE(Press("WorldMap", path)) << path;
            ASSERT_TRUE(RunUntil([&] {
                return !mgr->IsBusy() && (mgr->CurrentScreenStack().size() > screens || mgr->PopUpStack().size() > popups);
            })) << path << " opens a screen";
            save(shot);
        };
        for (const char* extra : {"BtnCrystalMine", "BtnTrialHero"}) {
            mgr->GoHome();
            Settle();
            if (engine::Object* grid = Widget("WorldMap", "Canvas/Menu/Extra/Grid"); grid && !grid->activeSelf()) {
                ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/BtnExtra"));
            }
            openFromMap(std::string("Canvas/Menu/Extra/Grid/") + extra, std::string("hub_extra_") + extra + ".png");
        }
        for (const char* offer : kOffers)
            openFromMap(std::string("Canvas/Menu/Offers/") + offer, std::string("hub_offer_") + offer + ".png");
        // Each event button down the map's left side.
        mgr->GoHome();
        Settle();
        std::vector<std::string> left;
        for (const auto& ref : WorldMapEvents::leftButtons)
            if (engine::Object* b = ref.Get(); b && b->activeInHierarchy()) {
                std::string path = b->name();
                for (engine::Object* p = b->parent(); p && p->name() != "Canvas"; p = p->parent()) path = p->name() + "/" + path;
                left.push_back("Canvas/" + path);
            }
        // Enhance support floats over the map.
        left.push_back("Canvas/Menu/BtnEnhanceSupport");
        EXPECT_GE(left.size(), 10u) << "the sales, the seasonal events, the battle order and enhance support";
        // The special offer and the crystal sale float over the map.
        for (const char* balloon : {"BtnSpecialOffer", "BtnCrystalSale"}) left.push_back(std::string("Canvas/Menu/Sales/") + balloon);
        for (const std::string& path : left) openFromMap(path, "hub_event_" + path.substr(path.rfind('/') + 1) + ".png");
        std::ofstream(out / "files.txt") << [&] {
            std::string all;
            for (const auto& f : files) all += f + "\n";
            return all;
        }();
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("WorldMapHubWindowTest.*", shots, 1, "", 6000);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    std::vector<std::string> files;
    if (std::ifstream list(shots / "files.txt"); list)
        for (std::string line; std::getline(list, line);)
            if (!line.empty()) files.push_back(line);
    EXPECT_GE(files.size(), std::size(kArrivals) + 7 + std::size(kOffers)) << "every arrival popup and button was drawn";
    for (const char* shot : {"hub_extra_group.png", "hub_extra_BtnCrystalMine.png", "hub_extra_BtnTrialHero.png",
                             "hub_event_BtnEnhanceSupport.png"})
        EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    for (const char* a : kArrivals) EXPECT_TRUE(fs::exists(shots / (std::string("hub_arrival_") + a + ".png"))) << a;
    screentest::KeepShots(shots, files);
}

} // namespace
} // namespace salestest
