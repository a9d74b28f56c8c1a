// The screens' hints in the game as main() starts it, headless: a player who has won the third
// campaign map comes to the world map, hears the tournament's introduction, follows its hint to
// the tournament screen and finds the play hint there; the tournament tutorial ends with that
// hint's tap and is not offered on the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "meta/quests/tutorial/ScreenTutorials.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Info.h"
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

// One start to the world map of a player with the first three maps won; `more` runs there.
void StartToTheWorldMap(const fs::path& dir, const std::function<void(engine::Runtime&, NxSceneManager&)>& more) {
    Singleton<BaseData>::Reset();
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.assetsDir = GW_ASSETS_DIR;
    engine::Runtime runtime(ro);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.string()));
    engine::ProtectedPrefs::SetSecret("screen-hints-secret");
    GameApp app(runtime, AppOptions::Parse({"--headless", "--data-dir", dir.string()}), nlohmann::json::object());
    bool ready = false;
    MainMenuController::OnReady() = [&] { ready = true; };
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(RunUntil(runtime, [&] { return ready; }, 900));
    auto* mgr = NxSceneManager::Instance();
    ASSERT_TRUE(mgr);
    auto& info = BaseUser::Instance().InfoData();
    for (int id = 0; id < 3; ++id) info.Maps[size_t(id)].Star = 3;
    info.AddStackSaveData();
    engine::Object* tap = mgr->GetRoot("MainMenu") ? mgr->GetRoot("MainMenu")->FindChild("Canvas/ReadyGo") : nullptr;
    ASSERT_TRUE(tap && tap->GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(RunUntil(runtime, [&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }, 1800));
    if (more) more(runtime, *mgr);
    MainMenuController::OnReady() = nullptr;
    app.Shutdown();
    runtime.NotifyQuit();
    engine::PlayerPrefs::Close();
}

TEST(ScreenHintsStartupTest, TheTournamentIsIntroducedOnTheWorldMapAndItsHintsEndWithTheTap) {
    const fs::path dir = fs::temp_directory_path() / ("gw_screen_hints_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::ui::RegisterComponents();
    StartToTheWorldMap(dir, [](engine::Runtime& rt, NxSceneManager& mgr) {
        auto* world = mgr.GetRoot("WorldMap")->GetComponent<Tutorial::WorldmapEvent>();
        ASSERT_TRUE(world) << "the world map carries its hints in the running game";
        ASSERT_TRUE(RunUntil(rt, [&] { return mgr.IsSceneActive("DialogPopupScene") && !mgr.IsBusy(); }, 600))
            << "the tournament's introduction";
        mgr.Close();
        ASSERT_TRUE(RunUntil(rt, [&] { return world->tournamentOverlay && world->tournamentOverlay->IsOn(); }, 300));
        world->tournamentOverlay->tap->Press();
        ASSERT_TRUE(RunUntil(rt, [&] { return mgr.IsSceneActive("TournamentScene") && !mgr.IsBusy(); }, 900))
            << "the hint's tap opens the tournament";
        auto* screen = mgr.GetRoot("TournamentScene")->GetComponent<Tutorial::TournamentEvent>();
        ASSERT_TRUE(screen);
        // The world map's hint was tapped, which ends the tutorial; the screen's own hint then
        // stays off.
        EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompleteTournament());
        EXPECT_FALSE(screen->tournamentOverlay && screen->tournamentOverlay->IsOn());
        // A player who reaches the screen another way, the tutorial not done, sees the play hint.
        BaseUser::Instance().TutorialData().completeTournament = 0;
        screen->CheckTutorialTournament();
        ASSERT_TRUE(screen->tournamentOverlay && screen->tournamentOverlay->IsOn());
        screen->tournamentOverlay->TurnOff();
        EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompleteTournament());
        BaseUser::Instance().TutorialData().AddStackSaveData();
        rt.RunFrames(60);
    });
    // The next start offers no introduction.
    StartToTheWorldMap(dir, [](engine::Runtime& rt, NxSceneManager& mgr) {
        EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompleteTournament());
        rt.RunFrames(120);
        EXPECT_FALSE(mgr.IsSceneActive("DialogPopupScene"));
        auto* world = mgr.GetRoot("WorldMap")->GetComponent<Tutorial::WorldmapEvent>();
        ASSERT_TRUE(world);
        EXPECT_FALSE(world->tournamentOverlay && world->tournamentOverlay->IsOn());
    });
    fs::remove_all(dir);
}

} // namespace
