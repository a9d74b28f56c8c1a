// The rating prompt in the running game under Xvfb (a child run of this program): from the world
// map to the hero screen, a hero's last level bought, the level-up celebration and then the
// prompt "RatingPopupScene" with its stars and its three answers. Each step is kept as a
// screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/util/StatsUtils.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/quests/features/RatingService.h"
#include "meta/title/MainMenuScene.h"
#include "state/daily/Daily.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;

namespace {
// Plays both sides of a windowed test. The parent run empties a directory, starts this same test
// again under a virtual display, and checks the exit code and the pictures left behind. The child,
// recognised by GW_XVFB_CHILD, opens a real display, puts the user's records into the needed state
// and walks through the scenes, pressing buttons by path and stepping frames until the expected
// scene is active and the scene manager is idle. It takes the directory from GW_SHOT_DIR, and both
// sides use the file names listed below.
fs::path Dir() { return fs::temp_directory_path() / ("gw_rating_window_" + std::to_string(getppid())); }
// The child saves by index, 0 for the celebration and 1 for the prompt, so the order has to match
// the steps of the test.
const char* const kShots[] = {"rating_herolevelup.png", "rating_popup.png"};
} // namespace

TEST(RatingWindowTest, AHeroAtTheHighestLevelLeadsToTheRatingPromptUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        engine::RuntimeOptions ro;
        ro.headless = false;
        ro.fixedFrames = true;
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        std::unique_ptr<engine::Display> d = engine::Display::Open(runtime, {1280, 720, "gatewatch", false, false, true});
        ASSERT_TRUE(d);
        // The app gets the same folder as --data-dir below, so the preferences and the app's data
        // lie together.
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data").string()));
        engine::ProtectedPrefs::SetSecret("rating-window-secret");
        GameApp app(runtime, AppOptions::Parse({"--data-dir", (dir / "data").string()}), nlohmann::json::object());
        bool ready = false;
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        // Tests the condition before each step, so one that already holds costs no frame, and once
        // more after the last step. The frame limit makes a scene that never arrives fail the test
        // instead of hanging it.
        auto runUntil = [&](const std::function<bool()>& done, int frames = 1800) {
            for (int f = 0; f < frames; ++f) {
                if (done()) return true;
                runtime.Step();
            }
            return done();
        };
        ASSERT_TRUE(runUntil([&] { return ready; }));
        // A player past the first map, with a hero one level below the highest and the gems for it.
        BaseUser& user = BaseUser::Instance();
        user.InfoData().Maps[0].Star = 3;
        user.TutorialData().skipMap0 = 1;
        // These calls change the daily and event records before the world map is first entered;
        // pop-ups that still appear there are closed further down.
        user.Daily().Rollup().SetFirstOpened(true);
        SevenDay::SignIn().SetShowWorldmap(true);
        BattleOrder::Exchange().SetFirstOpenWorldmap();
        // Read from the game's own limits, so the test still holds when the highest level changes.
        const int limit = StateServices::Limits().LimitMaxLevelHero;
        Data::HeroItem* hero = user.InfoData().GetHeroItem(0);
        ASSERT_TRUE(hero && hero->IsUnlock());
        hero->Level = limit - 1;
        // The experience is set along with the level. With a limit of 20, for example, the hero
        // stands at level 19 and gets the value for index 18, one below its level.
        hero->Exp = StatsUtils::GetExpHeroUpLevel(limit - 2);
        user.MoneyData().SetGem(1000000);
        NxSceneManager* mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        // Returns what the button's Press() answered; a missing root, object or button gives
        // false, not a crash. It then waits up to 600 frames for the scene manager and runs three
        // more, so the caller sees the effect of the press. The outcome of that wait is dropped,
        // so callers that need a certain scene check for it themselves.
        auto press = [&](const std::string& scene, const std::string& path) {
            engine::Object* root = mgr->GetRoot(scene);
            engine::Object* o = root ? root->FindChild(path) : nullptr;
            auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
            const bool pressed = b && b->Press();
            runUntil([&] { return !mgr->IsBusy(); }, 600);
            runtime.RunFrames(3);
            return pressed;
        };
        // The title's controller may not exist yet, so the cast and the object are tested again on
        // each step before the button's state is read.
        ASSERT_TRUE(runUntil([&] {
            auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        runtime.RunFrames(10);
        // The ten frames before this give the map time to put up pop-ups of its own; closing them
        // leaves the map clear for the hero button.
        mgr->CloseAllPopUp();
        runUntil([&] { return !mgr->IsBusy(); }, 600);
        ASSERT_TRUE(press("WorldMap", "Canvas/Menu/BtnHero"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("HeroScene") && !mgr->IsBusy(); }));
        runtime.RunFrames(10);
        // Taken before the press, because other floating texts may already be up: the check
        // afterwards compares with this number and not with zero.
        const int floating = HudTextManager::Instance() ? HudTextManager::Instance()->ItemCount() : 0;
        ASSERT_TRUE(press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
        EXPECT_EQ(hero->Level, limit);
        // The celebration says it: no floating "Level +1" rises over it.
        EXPECT_EQ(HudTextManager::Instance() ? HudTextManager::Instance()->ItemCount() : 0, floating);
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("HeroLevelUpScene") && !mgr->IsBusy(); }))
            << "the highest level is celebrated while the rating prompt is due";
        runtime.RunFrames(20);
        // The celebration: its heading, the rays and stars, and the hero with its name and level.
        for (const char* part : {"Canvas/Panel/Title", "Canvas/Panel/Rays/Ray0", "Canvas/Panel/Sparkles/Sparkle0",
                                 "Canvas/Panel/Heroes/Hero0/Glow", "Canvas/Panel/Heroes/Hero0/Portrait"}) {
            engine::Object* o = mgr->GetRoot("HeroLevelUpScene")->FindChild(part);
            EXPECT_TRUE(o && o->activeInHierarchy()) << part;
        }
        // Gives an empty string for a missing object or text, so the comparisons below fail with a
        // readable message.
        auto text = [&](const char* part) {
            engine::Object* o = mgr->GetRoot("HeroLevelUpScene")->FindChild(part);
            auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
            return t ? t->text() : std::string();
        };
        EXPECT_EQ(text("Canvas/Panel/Heroes/Hero0/Name"), LocalizeUtils::GetHeroName(0));
        // The number may stand anywhere in the label, so its wording is free: with a limit of 20,
        // "Lv. 20" would pass.
        EXPECT_NE(text("Canvas/Panel/Heroes/Hero0/Level").find(std::to_string(limit)), std::string::npos);
        // Only one hero was raised, so the place for a second one has to stay hidden.
        EXPECT_FALSE(mgr->GetRoot("HeroLevelUpScene")->FindChild("Canvas/Panel/Heroes/Hero1")->activeSelf());
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[0]).string()));
        ASSERT_TRUE(press("HeroLevelUpScene", "Canvas/Panel/BtnOk"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive(RatingPopupScene::SCENE_NAME) && !mgr->IsBusy(); }))
            << "the prompt follows the celebration";
        runtime.RunFrames(20);
        for (const char* part : {"Canvas/Panel/Title", "Canvas/Panel/Stars/Star4", "Canvas/Panel/Text", "Canvas/Panel/BtnLater",
                                 "Canvas/Panel/BtnNo", "Canvas/Panel/BtnYes"}) {
            engine::Object* o = mgr->GetRoot(RatingPopupScene::SCENE_NAME)->FindChild(part);
            EXPECT_TRUE(o && o->activeInHierarchy()) << part;
        }
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[1]).string()));
        // A blank window would also give a screenshot file; asking for more than 8 colours shows
        // that something was drawn.
        EXPECT_GT(screentest::Colours(*d), 8);
        // "Not now": no prompt for a day.
        ASSERT_TRUE(press(RatingPopupScene::SCENE_NAME, "Canvas/Panel/BtnNo"));
        EXPECT_FALSE(mgr->IsSceneActive(RatingPopupScene::SCENE_NAME));
        EXPECT_FALSE(RatingService::IsCanRate());
        // The handler holds a reference to the local flag, which is gone once this branch returns.
        MainMenuController::OnReady() = nullptr;
        app.Shutdown();
        runtime.NotifyQuit();
        // Closed last, so that anything written during the shutdown still finds the preferences
        // open.
        engine::PlayerPrefs::Close();
        // Without this return the child would go on to start a child of its own.
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    // Emptied first, so that a picture from an earlier run cannot satisfy the checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("RatingWindowTest.*", dir);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    // Has to come before the removal below, which takes the pictures with it.
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    // After a failed run the directory stays, so its data and pictures can be looked at.
    if (run.rc == 0) fs::remove_all(dir);
}
