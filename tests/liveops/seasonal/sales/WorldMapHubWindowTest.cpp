// The world map hub drawn in a real X window under Xvfb (a child run of this program), with a
// schedule that opens every event and offer at once: each arrival popup in the chain's order, one
// a run, then the map with all its buttons, the page drop-down, each offer button's screen and each
// event button's screen; kept as screenshots (copied to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LanguageType.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/tutorial/ScreenTutorials.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/framework/StateServices.h"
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
    if (std::getenv("GW_LOOK")) GTEST_SKIP() << "another child's test";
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
        // Each event tile of the map's left group.
        mgr->GoHome();
        Settle();
        std::vector<std::string> left;
        for (const auto& ref : WorldMapEvents::leftButtons)
            if (engine::Object* b = ref.Get(); b && b->activeInHierarchy()) {
                std::string path = b->name();
                for (engine::Object* p = b->parent(); p && p->name() != "Canvas"; p = p->parent()) path = p->name() + "/" + path;
                left.push_back("Canvas/" + path);
            }
        // Enhance support, the special offer and the crystal sale among them, bobbing in their places.
        for (const char* balloon : {"Canvas/Menu/BtnEnhanceSupport", "Canvas/Menu/Sales/BtnSpecialOffer", "Canvas/Menu/Sales/BtnCrystalSale"})
            EXPECT_NE(std::find(left.begin(), left.end(), balloon), left.end()) << balloon;
        EXPECT_GE(left.size(), 12u) << "the sales, the seasonal events, the battle order and enhance support";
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


// The event and offer tiles of a map where every event and offer runs, in the smallest window
// and the design's, in English, Japanese and Thai: every one is a picture over a short name that
// fits, none lies on another, on a button of the menu or on a map button, and the tournament's
// hint stands clear of them all with its hand on its tile. The world map's buttons that are still
// text alone are listed in the child's log.
struct Look {
    const char* language;
    Language::LanguageType type;
    int width, height;
};
const Look kLooks[] = {
    {"en", Language::LanguageType::en, 960, 600},  {"en", Language::LanguageType::en, 1280, 720},
    {"ja", Language::LanguageType::ja, 960, 600},  {"ja", Language::LanguageType::ja, 1280, 720},
    {"th", Language::LanguageType::th, 960, 600},  {"th", Language::LanguageType::th, 1280, 720},
};

std::string NameOf(const Look& l) { return std::string(l.language) + "_" + std::to_string(l.width) + "x" + std::to_string(l.height); }

std::string PathOf(engine::Object* o) {
    std::string path;
    for (; o && o->name() != "Canvas"; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

bool Inside(engine::Object* o, engine::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// A shown object with everything drawn on and under it (a map button's laurels), canvas space.
engine::LocalRect Drawn(engine::Object* o) {
    engine::LocalRect all = engine::ui::RectTransform::Of(o)->WorldBounds();
    for (auto* g : o->GetComponentsInChildren<engine::ui::Graphic>(false)) {
        // A tile's picture may reach past the tile in its clear margin: the tile is what counts.
        if (g->gameObject()->name() == "Picture") continue;
        all = RectsUnion(all, engine::ui::RectTransform::Of(g->gameObject())->WorldBounds());
    }
    return all;
}

TEST_F(WorldMapHubWindowTest, EventAndOfferTilesStandAtTheEdgesInEachLanguageAndWindowUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD") && std::getenv("GW_LOOK")) {
        const fs::path out = shots;
        const Look& look = kLooks[std::atoi(std::getenv("GW_LOOK"))];
        const std::string name = NameOf(look);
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
                Tutorial::InstallScreenTutorials();
                Shop::Store::Set(store);
                QuestManager::Reset();
            },
            .player = [&] {
                LanguageSettings::SetLanguage(look.type);
                // The tournament open and not yet introduced: its hint comes.
                StateServices::Hooks().checkOpenTournament = [] { return true; };
                BaseUser& user = BaseUser::Instance();
                user.TutorialData().completeTournament = 0;
                for (int i = 0; i < 10; ++i) user.InfoData().Maps[size_t(i)].Star = 3;
                user.MoneyData().SetGem(5000);
                user.ShopData().AddItemPurchase("test.product");
                user.ShopData().SetTimeEndSpecialBundle(kT0 + kDay);
                user.ShopData().SetHasBuyFirstIAPBundle(false);
            },
            .width = look.width,
            .height = look.height,
        });
        ASSERT_TRUE(d);
        ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), look.language);
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        ASSERT_TRUE(RunUntil([&] { return hub->isUpdateAllEvent; }));
        // The arrival's popup and the tournament's introduction closed: the hint on the map.
        engine::Object* hint = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            if (!mgr->PopUpStack().empty() && !mgr->IsBusy()) mgr->Close(true);
            hint = Widget("WorldMap", "Canvas/TournamentHint");
            return hint && hint->activeInHierarchy() && mgr->PopUpStack().empty() && !mgr->IsBusy();
        }, 30)) << "the tournament's hint shows";
        hub->UpdateBadge();
        rt->RunFrames(60);
        ASSERT_TRUE(d->SaveScreenshot((out / ("tiles_" + name + ".png")).string()));
        engine::Object* canvas = Widget("WorldMap", "Canvas");
        engine::Object* menu = Widget("WorldMap", "Canvas/Menu");
        ASSERT_TRUE(canvas && menu);
        const engine::LocalRect screen = engine::ui::RectTransform::Of(canvas)->WorldBounds();
        // The event and offer tiles shown.
        std::vector<engine::Object*> tiles;
        for (const auto& ref : WorldMapEvents::leftButtons)
            if (engine::Object* b = ref.Get(); b && b->activeInHierarchy()) tiles.push_back(b);
        for (const char* group : {"Canvas/Menu/Offers"})
            if (engine::Object* g = Widget("WorldMap", group))
                for (engine::Object* b : g->children())
                    if (b->activeInHierarchy()) tiles.push_back(b);
        if (engine::Object* wall = Widget("WorldMap", "Canvas/Menu/BtnOfferwall"); wall && wall->activeInHierarchy()) tiles.push_back(wall);
        EXPECT_GE(tiles.size(), 16u) << "every running event and open offer";
        for (engine::Object* t : tiles) {
            SCOPED_TRACE(PathOf(t));
            engine::Object* picture = t->FindChild("Picture");
            ASSERT_TRUE(picture && picture->activeInHierarchy()) << "a picture, not a text alone";
            const std::string sprite = picture->GetComponent<engine::ui::Image>()->sprite();
            EXPECT_FALSE(sprite.empty());
            if (engine::ArtResolver::PackagePresent()) EXPECT_FALSE(engine::ArtResolver::MappedFile(sprite).empty()) << sprite;
            auto* label = ScreenWidgets::LabelOf(t);
            ASSERT_TRUE(label);
            EXPECT_FALSE(label->text().empty());
            EXPECT_FALSE(label->Overflows()) << "\"" << label->text() << "\" fits its tile";
            const engine::Vec2 size = engine::ui::RectTransform::Of(t)->sizeDelta();
            EXPECT_EQ(size.x, WorldMapTiles::SIDE.x);
            EXPECT_EQ(size.y, WorldMapTiles::SIDE.y);
            for (auto* text : t->GetComponentsInChildren<engine::ui::Text>(false))
                EXPECT_FALSE(text->Overflows()) << PathOf(text->gameObject()) << " \"" << text->text() << "\"";
        }
        // The map buttons on the screen, with their laurels and locks.
        std::vector<std::pair<std::string, engine::LocalRect>> nodes;
        for (const auto& ref : hub->listBtnMap)
            if (ButtonMapUI* b = ref.Get(); b && b->gameObject()->activeInHierarchy()) {
                const engine::LocalRect r = Drawn(b->gameObject());
                if (RectsOverlap(r, screen)) nodes.emplace_back(b->gameObject()->name(), r);
            }
        EXPECT_GT(nodes.size(), 2u) << "map buttons on the screen";
        // The menu's other buttons (not inside a tile, not the hint's).
        std::vector<std::pair<std::string, engine::LocalRect>> others;
        for (auto* b : menu->GetComponentsInChildren<engine::ui::Button>(false)) {
            bool inTile = false;
            for (engine::Object* t : tiles) inTile = inTile || Inside(b->gameObject(), t);
            if (!inTile) others.emplace_back(PathOf(b->gameObject()), engine::ui::RectTransform::Of(b->gameObject())->WorldBounds());
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            const engine::LocalRect a = engine::ui::RectTransform::Of(tiles[i])->WorldBounds();
            EXPECT_TRUE(a.x >= screen.x && a.y >= screen.y && a.x + a.w <= screen.x + screen.w && a.y + a.h <= screen.y + screen.h)
                << PathOf(tiles[i]) << " on the screen";
            for (size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_FALSE(RectsOverlap(a, engine::ui::RectTransform::Of(tiles[j])->WorldBounds()))
                    << PathOf(tiles[i]) << " over " << PathOf(tiles[j]);
            for (const auto& [n, r] : nodes) EXPECT_FALSE(RectsOverlap(a, r)) << PathOf(tiles[i]) << " over " << n;
            for (const auto& [n, r] : others) EXPECT_FALSE(RectsOverlap(a, r)) << PathOf(tiles[i]) << " over " << n;
        }
        // The hint: its hand on the tournament's tile, its text clear of every button.
        engine::Object* tournament = Widget("WorldMap", "Canvas/Menu/BtnTournament");
        ASSERT_TRUE(tournament && tournament->activeInHierarchy());
        engine::Object* box = hint->FindChild("TextBox");
        engine::Object* hand = hint->FindChild("Hand");
        ASSERT_TRUE(box && hand);
        const engine::LocalRect boxAt = engine::ui::RectTransform::Of(box)->WorldBounds();
        const engine::LocalRect handAt = engine::ui::RectTransform::Of(hand)->WorldBounds();
        const engine::LocalRect tileAt = engine::ui::RectTransform::Of(tournament)->WorldBounds();
        EXPECT_TRUE(RectsOverlap(handAt, tileAt)) << "the hand points at the tournament's tile";
        for (const auto& [n, r] : nodes) EXPECT_FALSE(RectsOverlap(boxAt, r)) << "the hint over " << n;
        for (const auto& [n, r] : others)
            if (n != "/Menu/BtnTournament") EXPECT_FALSE(RectsOverlap(boxAt, r)) << "the hint over " << n;
        for (engine::Object* t : tiles)
            EXPECT_FALSE(RectsOverlap(boxAt, engine::ui::RectTransform::Of(t)->WorldBounds())) << "the hint over " << PathOf(t);
        // Away from the hand, a tail joins them.
        engine::Object* tail = hint->FindChild("Tail");
        ASSERT_TRUE(tail);
        const float gapX = std::max({0.0f, boxAt.x - (handAt.x + handAt.w), handAt.x - (boxAt.x + boxAt.w)});
        const float gapY = std::max({0.0f, boxAt.y - (handAt.y + handAt.h), handAt.y - (boxAt.y + boxAt.h)});
        if (gapX > 20 || gapY > 20) EXPECT_TRUE(tail->activeInHierarchy()) << "a tail from the text to the hand";
        // The world map's buttons that are a text alone (no picture): listed for the record.
        std::ostringstream textOnly;
        int count = 0;
        for (auto* b : Widget("WorldMap", "Canvas")->GetComponentsInChildren<engine::ui::Button>(false)) {
            engine::Object* o = b->gameObject();
            auto* label = ScreenWidgets::LabelOf(o);
            if (!label || label->text().empty() || o->GetComponent<ButtonMapUI>() || o->FindChild("Picture") || Inside(o, hint))
                continue;
            ++count;
            textOnly << PathOf(o) << " \"" << label->text() << "\"\n";
        }
        std::cout << "[ world map ] " << name << ": " << count << " text-only buttons\n" << textOnly.str();
        std::ofstream(out / ("text_only_" + name + ".txt")) << count << "\n" << textOnly.str();
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::getenv("GW_XVFB_CHILD")) GTEST_SKIP() << "another child's test";
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(kLooks); ++i) {
        const std::string name = NameOf(kLooks[i]);
        SCOPED_TRACE(name);
        const fs::path shots = dir_ / ("tiles_" + name);
        fs::create_directories(shots);
        const screentest::ChildRun run = screentest::RunWindowedChild("WorldMapHubWindowTest.EventAndOffer*", shots, int(i) + 2,
                                                                      "GW_LOOK=" + std::to_string(i), 6000);
        EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
        const std::string shot = "tiles_" + name + ".png";
        EXPECT_TRUE(fs::exists(shots / shot)) << shot;
        std::ifstream list(shots / ("text_only_" + name + ".txt"));
        std::string count;
        std::getline(list, count);
        std::cout << name << ": " << count << " text-only buttons on the world map\n";
        screentest::KeepShots(shots, {shot, "text_only_" + name + ".txt"});
    }
}
} // namespace
} // namespace salestest
