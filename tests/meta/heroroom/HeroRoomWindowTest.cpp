// The hero screen and the encyclopedia drawn in a real X window under Xvfb (a child run of this
// program), walked to from the world map: every picture they show comes from the art package
// where it is installed (no generated stand-in where the package has a picture), no text is a raw
// text key, and the screenshots are kept (GW_KEEP_SHOTS, else shots/ beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "tests/support/Xvfb.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIModule.h"
#include "meta/heroroom/EncyclopediaScene.h"
#include "meta/heroroom/HeroScene.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"

namespace metatest {
namespace {

using screentest::Colours;

class HeroRoomWindowTest : public MetaTest {
public:
    // Pictures shown under the scene that have no package file although the package is present,
    // and texts that are raw keys.
    std::vector<std::string> Faults(const std::string& scene) {
        // Faults are gathered as strings, not asserted one by one, so that a failed comparison
        // with an empty vector prints the scene's whole list at once.
        std::vector<std::string> faults;
        engine::Object* root = mgr->GetRoot(scene);
        // A scene without a root is itself a fault; an empty list here would let a screen that
        // never opened pass as a good one.
        if (!root) return {"no root for " + scene};
        // The whole text has to match, not a part of it: "popup/require_unlock_hero" is a raw key,
        // while a counter such as "3/5" is not, because no digit is allowed before the slash.
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) faults.push_back("raw text key " + t->text());
        // Without the package the picture check is left out and the text check above still counts.
        // Images with no sprite name are passed over, since there is no file to look up for them.
        if (engine::ArtResolver::PackagePresent())
            for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false))
                if (!i->sprite().empty() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                    faults.push_back("no package picture for " + i->sprite());
        return faults;
    }
};

TEST_F(HeroRoomWindowTest, HeroScreenAndEncyclopediaUnderXvfb) {
    // The same test plays two roles. The parent run skips this branch and starts the program again
    // with both variables set; the child run takes it, walks the screens and returns before the
    // code that would start yet another child.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
        });
        ASSERT_TRUE(d);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        // The hero screen, on each of its tabs.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        ASSERT_TRUE(Top("HeroScene"));
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((out / "hero.png").string()));
        // The count is taken while the hero screen is the one drawn, and is judged at the end of
        // the walk together with the encyclopedia's.
        const int heroColours = Colours(*d);
        EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{});
        for (int tab : {1, 2}) {
            ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab" + std::to_string(tab)));
            rt->RunFrames(5);
            ASSERT_TRUE(d->SaveScreenshot((out / ("hero_tab" + std::to_string(tab) + ".png")).string()));
            EXPECT_EQ(Faults("HeroScene"), std::vector<std::string>{}) << "tab " << tab;
        }
        // A locked hero whose map is beaten: the unlock's question names its price and currency.
        {
            auto& info = BaseUser::Instance().InfoData();
            // Lifts the map to one star at least and never lowers a better result: 0 becomes 1, 3
            // stays 3.
            info.Maps[1].Star = std::max(info.Maps[1].Star, 1);
            // A known balance, so that the check after the popup's "no" can compare against an
            // exact 105.
            BaseUser::Instance().MoneyData().SetGem(105);
            auto* scene = Ctrl<HeroScene>("HeroScene");
            ASSERT_TRUE(scene);
            // The loop above left the screen on tab 2, so the walk returns to the first tab before
            // it selects hero 2 and uses the header.
            ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Tabs/Tab0"));
            scene->OnSelect(2);
            rt->RunFrames(5);
            ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/Unlock/OnlyBuyGo/BtnUnlock"));
            // Waits until the popup is active and the manager is no longer busy, so neither the
            // screenshot nor the press on "no" comes in the middle of a scene change.
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); }));
            rt->RunFrames(10);
            ASSERT_TRUE(d->SaveScreenshot((out / "hero_unlock_confirm.png").string()));
            ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnNo"));
            RunUntil([&] { return !mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); });
            EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), 105.0f) << "no spends nothing";
        }
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
        // The encyclopedia: its menu, then each of its four pages.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEncyclopedia"));
        ASSERT_TRUE(Top("EncyclopediaScene"));
        rt->RunFrames(10);
        ASSERT_TRUE(d->SaveScreenshot((out / "encyclopedia.png").string()));
        const int menuColours = Colours(*d);
        EXPECT_EQ(Faults("EncyclopediaScene"), std::vector<std::string>{});
        ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentMenu/Entry0"));
        for (int tab = 0; tab < 4; ++tab) {
            ASSERT_TRUE(Press("EncyclopediaScene", "Canvas/Panel/ContentInfo/Tabs/Tab" + std::to_string(tab)));
            rt->RunFrames(5);
            ASSERT_TRUE(d->SaveScreenshot((out / ("encyclopedia_tab" + std::to_string(tab) + ".png")).string()));
            EXPECT_EQ(Faults("EncyclopediaScene"), std::vector<std::string>{}) << "tab " << tab;
        }
        // The colour floor applies only with the package installed, because the pictures it stands
        // for come from there.
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_GT(heroColours, 100) << "the hero screen shows its portraits";
            EXPECT_GT(menuColours, 100) << "the encyclopedia's menu shows its pictures";
        }
        return;
    }
    // A machine without xvfb-run skips the test and does not fail it.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The child is this very executable, named through the parent's process id: with
    // /proc/self/exe, env would resolve the link to itself and not to the test program. The filter
    // keeps the child to this suite, and both of its output streams go to child.log.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=HeroRoomWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    // The call blocks until the child has ended, so the log and the screenshots are complete when
    // they are read below.
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Only the last 8000 bytes are printed: a log of 10000 starts at 2000. The size is compared
    // first because the subtraction is unsigned and would wrap for a shorter log.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    // The exit code alone is not enough, since a run whose test was skipped also ends with 0; the
    // files show that the walk reached these screens.
    EXPECT_TRUE(fs::exists(shots / "hero.png"));
    EXPECT_TRUE(fs::exists(shots / "hero_unlock_confirm.png"));
    EXPECT_TRUE(fs::exists(shots / "encyclopedia.png"));
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "hero_room";
    // Directory creation and copying report into this code, which is not checked, so shots that
    // cannot be kept do not fail the test. The checks above do not stop the function either, so
    // the shots of a failed run are copied too.
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().extension() == ".png") fs::copy_file(entry.path(), keep / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace metatest
