// A new player's first start in the game as main() starts it, headless: the tap to play leads
// straight into the tutorial map with its script running; a game ended while a tutorial step
// holds the battle at time 0 starts the tutorial map again, with time running, on the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "battle/game/GameController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "meta/quests/tutorial/MapEvent0.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialScene.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"

namespace fs = std::filesystem;

namespace {

bool RunUntil(engine::Runtime& rt, const std::function<bool()>& done, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (done()) return true;
        rt.Step();
    }
    return done();
}

Tutorial::MapEvent0* Script() {
    auto* map = Map::MapController::Instance();
    return map ? map->gameObject()->GetComponent<Tutorial::MapEvent0>() : nullptr;
}

// One start up to the first tutorial dialog of map 0; `more` runs in the battle before the game
// is ended without a word (no save of the battle, as a killed process).
void StartToTheTutorialMap(const fs::path& dir, const std::function<void(engine::Runtime&, NxSceneManager&)>& more) {
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.assetsDir = GW_ASSETS_DIR;
    engine::Runtime runtime(ro);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
    engine::ProtectedPrefs::SetSecret("tutorial-startup-secret");
    GameApp app(runtime, AppOptions::Parse({"--headless", "--data-dir", dir.string()}), nlohmann::json::object());
    bool ready = false;
    MainMenuController::OnReady() = [&] { ready = true; };
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(RunUntil(runtime, [&] { return ready; }, 900));
    auto* mgr = NxSceneManager::Instance();
    ASSERT_TRUE(mgr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "a start never begins frozen";
    EXPECT_FALSE(BaseUser::Instance().TutorialData().IsCompletFirstTutorial());
    engine::Object* tap = mgr->GetRoot("MainMenu") ? mgr->GetRoot("MainMenu")->FindChild("Canvas/ReadyGo") : nullptr;
    ASSERT_TRUE(tap && tap->GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(RunUntil(runtime, [] { return GameController::Instance() && GameController::Instance()->startUpDone; }, 1800))
        << "a new player's tap to play opens the tutorial battle";
    EXPECT_EQ(Gameplay::StartGameData::selectedMapId, 0);
    ASSERT_TRUE(Script()) << "map 0 carries its script";
    EXPECT_TRUE(Script()->enabled());
    EXPECT_TRUE(RunUntil(runtime, [&] { return mgr->IsSceneActive("DialogPopupScene") && !mgr->IsBusy(); }, 600))
        << "the first story dialog opens";
    if (more) more(runtime, *mgr);
    MainMenuController::OnReady() = nullptr;
    app.Shutdown();
    runtime.NotifyQuit();
    engine::PlayerPrefs::Close();
}

TEST(TutorialStartupTest, NewPlayerIsLedIntoTheTutorialAndAKilledGameStartsItAgain) {
    const fs::path dir = fs::temp_directory_path() / ("gw_tutorial_startup_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::ui::RegisterComponents();
    StartToTheTutorialMap(dir, [](engine::Runtime& rt, NxSceneManager& mgr) {
        // Through the first dialog and the skill hint, up to the first pointer step (time 0).
        for (int i = 0; i < 60 && !(Tutorial::TutorialScene::Instance && Tutorial::TutorialScene::Instance->Running()); ++i) {
            if (mgr.IsSceneActive("DialogPopupScene") && !mgr.IsBusy())
                if (auto* t = mgr.GetRoot("DialogPopupScene")->FindChild("Canvas/Tap")) t->GetComponent<engine::ui::Button>()->Press();
            if (auto* m = Script())
                if (auto* o = m->selectZiriSkillTutorial.Get(); o && o->IsOn()) o->tap->Press();
            rt.RunFrames(30);
        }
        ASSERT_TRUE(Tutorial::TutorialScene::Instance && Tutorial::TutorialScene::Instance->Running());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    });
    // The next start: the tutorial is not done, so the tutorial battle begins again from its start.
    StartToTheTutorialMap(dir, [](engine::Runtime&, NxSceneManager&) {
        ASSERT_TRUE(Script());
        EXPECT_EQ(Script()->count, 0);
        EXPECT_GT(engine::Time::timeScale(), 0.0f) << "the battle is not left frozen";
    });
    fs::remove_all(dir);
}

} // namespace
