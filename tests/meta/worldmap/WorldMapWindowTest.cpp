// The world map and the star-upgrade screen drawn in a real X window under Xvfb (a child run of
// this program), walked to from the title screen as a player five maps in: the map with its
// grouped buttons, the theme drop-down (the shown theme marked, the one not open yet grey), the
// second page, and the upgrade screen on each of its three tabs (row heads, item pictures, costs
// with the tree's star, the chosen tab raised, a locked kind's crystal price). The screenshots are
// kept (GW_KEEP_SHOTS, else shots/world_map beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "meta/heroroom/upgrades/UpgradeScene.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/progress/Money.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

using screentest::Colours;

class WorldMapWindowTest : public MetaTest {
public:
    // Texts under the scene that are raw keys, and pictures without a package file although the
    // package is present.
    std::vector<std::string> Faults(const std::string& scene) {
        std::vector<std::string> faults;
        engine::Object* root = mgr->GetRoot(scene);
        if (!root) return {"no root for " + scene};
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) faults.push_back("raw text key " + t->text());
        if (engine::ArtResolver::PackagePresent())
            for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false))
                if (!i->sprite().empty() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                    faults.push_back("no package picture for " + i->sprite());
        return faults;
    }
};

TEST_F(WorldMapWindowTest, WorldMapThemesAndTheUpgradeScreenUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
            .player = [&] {
                BaseUser& user = BaseUser::Instance();
                // Five maps in, the fifth on nightmare: silver and gold stars to spend.
                for (int id = 0; id < 5; ++id)
                    if (Data::MapItem* m = user.InfoData().GetMap(id)) m->Star = id == 4 ? 5 : 3;
                user.InfoData().SetHadShowAnimationSideMap(true);
                user.MoneyData().SetCrystal(120);
                user.MoneyData().RefreshData();
            },
        });
        ASSERT_TRUE(d);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        FinishFirstTutorial();
        BaseUser::Instance().TutorialData().completeTournament = 1;
        mgr->GoHome();
        Settle();
        // Whatever the arrival offered is closed: the bare map.
        for (int i = 0; i < 4 && !mgr->PopUpStack().empty(); ++i) {
            mgr->Close(true);
            Settle();
        }
        ASSERT_TRUE(Top("WorldMap"));
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / "worldmap.png").string()));
        const int mapColours = Colours(*d);
        EXPECT_EQ(Faults("WorldMap"), std::vector<std::string>{});
        auto* hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        // The rewarded-video button, shown while today's videos still pay.
        ASSERT_TRUE(hub->adsItem.Get());
        EXPECT_TRUE(hub->adsItem->gameObject()->activeInHierarchy());
        // The theme drop-down: the shown theme marked, the third grey and not tappable.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / "worldmap_themes.png").string()));
        {
            auto& btns = hub->worldmapThemeController.btns;
            ASSERT_EQ(btns.size(), 3u);
            EXPECT_TRUE(btns[0]->IsSelected());
            EXPECT_FALSE(btns[1]->IsSelected());
            EXPECT_FALSE(btns[2]->IsOpen());
            EXPECT_EQ(btns[2]->myImage->material(), WorldmapSelectThemeUI::GRAY_MATERIAL);
            EXPECT_FALSE(btns[2]->btn->interactable());
        }
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/Panel/Theme1"));
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / "worldmap_page2.png").string()));
        EXPECT_TRUE(hub->worldmapThemeController.btns[1]->IsSelected());
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/BtnThemes"));
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Themes/Panel/Theme0"));
        // The upgrade screen, on each tab.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnUpgrade"));
        ASSERT_TRUE(Top("UpgradeScene"));
        auto* upgrade = Ctrl<UpgradeScene>("UpgradeScene");
        ASSERT_TRUE(upgrade);
        const char* const tabShots[3] = {"upgrade_tower.png", "upgrade_power_up.png", "upgrade_purple.png"};
        int upgradeColours = 0;
        for (int tab = 0; tab < 3; ++tab) {
            ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/Tab" + std::to_string(tab)));
            rt->RunFrames(10);
            ASSERT_TRUE(d->SaveScreenshot((out / tabShots[tab]).string()));
            if (tab == 0) upgradeColours = Colours(*d);
            EXPECT_EQ(Faults("UpgradeScene"), std::vector<std::string>{}) << "tab " << tab;
        }
        // A locked power-up kind shows its crystal price and the balance instead of the upgrade.
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/Tab1"));
        ASSERT_TRUE(Press("UpgradeScene", "Canvas/Panel/ContentUpgrade/PowerUpPanel/Item_1_0"));
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / "upgrade_locked_kind.png").string()));
        EXPECT_TRUE(upgrade->btnUnlock->gameObject()->activeSelf());
        EXPECT_TRUE(upgrade->crystalPanel->gameObject()->activeSelf());
        EXPECT_EQ(upgrade->crystalLb->text(), "120");
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_GT(mapColours, 100) << "the world map shows its painting";
            EXPECT_GT(upgradeColours, 100) << "the upgrade screen shows its pictures";
        }
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=WorldMapWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    for (const char* f : {"worldmap.png", "worldmap_themes.png", "worldmap_page2.png", "upgrade_tower.png",
                          "upgrade_power_up.png", "upgrade_purple.png", "upgrade_locked_kind.png"})
        EXPECT_TRUE(fs::exists(shots / f)) << f;
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "world_map";
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().extension() == ".png")
            fs::copy_file(entry.path(), keep / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace metatest
