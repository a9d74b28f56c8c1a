// The title screen and the world map drawn in a real X window under Xvfb (a child run of this
// program): both screenshots show the painted pictures of the art package where it is
// installed, not the generated stand-ins.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "tests/support/Xvfb.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "state/user/TutorialData.h"
#include "tests/support/ScreenColours.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using screentest::Colours;

class MetaWindowTest : public MetaTest {};

TEST_F(MetaWindowTest, TitleScreenAndWorldMapUnderXvfb) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        NxApplication::Clear();
        BaseUser::ResetInstance();
        engine::RuntimeOptions o;
        o.headless = false;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        std::unique_ptr<engine::Display> d = engine::Display::Open(*rt, {1280, 720, "gatewatch", false, false, true});
        ASSERT_TRUE(d);
        StateServices::UseGameServices();
        RootSceneBuilder::ExtraObjects().clear();
        MetaScenes::Register();
        NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_TRUE(rt->LoadScene(RootSceneBuilder::SCENE_NAME));
        rt->Step();
        mgr = NxSceneManager::Instance();
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        rt->RunFrames(3);
        ASSERT_TRUE(d->SaveScreenshot((out / "title.png").string()));
        const int titleColours = Colours(*d);
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        rt->RunFrames(5);
        ASSERT_TRUE(d->SaveScreenshot((out / "worldmap.png").string()));
        const int mapColours = Colours(*d);
        MainMenuScene::DataStep() = nullptr;
        if (engine::ArtResolver::PackagePresent()) {
            EXPECT_FALSE(engine::ArtResolver::MappedFile("Worldmap/page_0").empty());
            EXPECT_FALSE(engine::ArtResolver::MappedFile("Worldmap/title").empty());
            EXPECT_GT(titleColours, 100) << "the title screen shows its painting";
            EXPECT_GT(mapColours, 100) << "the world map shows its painting";
        }
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=MetaWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    EXPECT_TRUE(fs::exists(shots / "title.png"));
    EXPECT_TRUE(fs::exists(shots / "worldmap.png"));
    if (const char* keep = std::getenv("GW_KEEP_SHOTS"))
        for (const char* f : {"title.png", "worldmap.png"}) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace metatest
