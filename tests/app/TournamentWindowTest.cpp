// The tournament in the running game under Xvfb (a child run of this program): the game as main
// starts it, pointed at a game server of the test inside the first season; the world map's
// tournament button (shown once the third map has a star), the tournament screen with its
// standing and rankings, hero selection, a nightmare battle on the season's map with an early
// wave call, and the result popup whose upload the server ranks. Each step is kept as a
// screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "state/daily/Daily.h"
#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "battle/core/StartGameData.h"
#include "battle/game/GameController.h"
#include "battle/game/WaveController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "gameserver/GameServer.h"
#include "liveops/tournament/TournamentScene.h"
#include "liveops/tournament/TournamentService.h"
#include "meta/title/MainMenuScene.h"
#include "meta/quests/features/RatingService.h"
#include "meta/quests/quest/QuestManager.h"
#include "state/quests/Quest.h"
#include "tests/meta/quests/quest/QuestTestKit.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;

namespace {

// Seconds, as the server's clock counts them. The clock starts from this value and the rivals'
// times are set from it, so both lie on the same time line.
constexpr int64_t kSeasonOne = 1767225600 + 86400; // a day into season 1 of the shipped content

// Depth first, parent before children: with duplicate names the first in child order wins. A null
// root gives null. Nothing here looks at whether an object is active, so a hidden widget is found
// too and callers must check that themselves.
engine::Object* FindByName(engine::Object* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (engine::Object* c : o->children())
        if (engine::Object* f = FindByName(c, name)) return f;
    return nullptr;
}

// Called by the outer run alone; the child is told its directory through GW_SHOT_DIR.
fs::path Dir() { return fs::temp_directory_path() / ("gw_tournament_window_" + std::to_string(getppid())); }

// The child saves by index, and the order here is not the order in time (8 is taken before 1, and
// 5 to 7 before 2). The outer run expects each name to exist, so a name added here needs a step
// that saves it.
const char* const kShots[] = {"worldmap_tournament.png", "tournament.png",          "tournament_heroselect.png",
                              "tournament_battle.png",   "tournament_result.png",   "tournament_herobuff.png",
                              "tournament_rewards.png",  "tournament_season_tab.png", "tournament_setname.png"};

} // namespace

// The body has two roles. Without GW_XVFB_CHILD it starts this program again under Xvfb and checks
// the exit code and the files left behind; with it, it is that child, which plays the game and
// returns before reaching the outer part. A failed ASSERT in the child reaches the outer run as a
// non-zero exit code.
TEST(TournamentWindowTest, FromTheWorldMapThroughATournamentBattleUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        // The season's server: its clock runs from a day into season 1.
        std::string error;
        gameserver::ServerSettings settings;
        gameserver::ServerContent content;
        ASSERT_TRUE(settings.Load(gameserver::DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
        // The outer run empties the directory first, so the database begins without players or
        // scores.
        auto storage = gameserver::OpenStorage((dir / "server.sqlite").string(), error);
        ASSERT_TRUE(storage) << error;
        gameserver::ServerOptions so;
        const auto started = std::chrono::steady_clock::now();
        // Season time follows real time in whole seconds: 40 seconds after `started` the server
        // reads kSeasonOne + 40. The start is captured by value, so the clock does not depend on
        // the local variable.
        so.clock = [started] {
            return kSeasonOne + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
        };
        // The storage moves into the server; from here on the test reaches it through
        // server.Storage().
        gameserver::GameServer server(settings, content, std::move(storage), so);
        ASSERT_TRUE(server.Start());
        // Five players of the season already ranked in the first group.
        const char* names[] = {"Brightblade", "Ravenna", "Old Tom", "Kestrel", "Mirela"};
        // Scores fall from 900 to 420 in steps of 120 and waves from 14 to 10, so the five have
        // distinct places. They were achieved 100 to 96 seconds before the server's clock starts,
        // which is still inside the season, as that began a day earlier.
        for (int i = 0; i < 5; ++i) {
            auto p = server.Storage().CreatePlayer(0, "rival-" + std::to_string(i), "h", "s", kSeasonOne);
            ASSERT_TRUE(p);
            server.Storage().UpdateProfile(p->id, names[i], i % 2 ? "de" : "fr", "en");
            gameserver::TournamentScore sc;
            sc.playerId = p->id;
            sc.season = 1;
            sc.score = 900 - 120 * i;
            sc.wave = 14 - i;
            sc.usedHeroes = i % 2 ? "[0,3]" : "[2,5,6]";
            sc.achievedAt = kSeasonOne - 100 + i;
            server.Storage().PutSeasonScore(sc);
        }

        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        engine::RuntimeOptions ro;
        ro.headless = false;
        ro.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        std::unique_ptr<engine::Display> d = engine::Display::Open(runtime, {1280, 720, "gatewatch", false, false, true});
        ASSERT_TRUE(d);
        // The same directory is handed to the app as --data-dir below, so preferences and game
        // data stay inside the test's own directory.
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data").string()));
        engine::ProtectedPrefs::SetSecret("tournament-window-secret");
        AppOptions opt = AppOptions::Parse({"--data-dir", (dir / "data").string(), "--server", server.BaseUrl()});
        GameApp app(runtime, opt, nlohmann::json::object());
        bool ready = false;
        // The hook is static and holds a reference to the local `ready`, so it has to be cleared
        // before this scope ends.
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame. Running out of frames returns false; calls that ignore the
        // result are plain waits.
        auto runUntil = [&](const std::function<bool()>& done, int frames = 1800) {
            for (int f = 0; f < frames; ++f) {
                if (done()) return true;
                runtime.Step();
            }
            return done();
        };
        ASSERT_TRUE(runUntil([&] { return ready; }));
        // A player past the first three campaign maps.
        auto& info = BaseUser::Instance().InfoData();
        // Guards the indexing in the next line, which writes entries 0 to 2.
        ASSERT_GE(info.Maps.size(), 3u);
        for (int m = 0; m < 3; ++m) info.Maps[size_t(m)].Star = 3;
        // A new player's tap to play leads into the tutorial battle, so this progress has to be in
        // place before ReadyGo is pressed and the world map is awaited.
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        BaseUser::Instance().TutorialData().SetCompleteTournament();
        // An empty name is what makes the tournament button lead to the set-name popup further
        // down.
        BaseUser::Instance().UserInfoData().name.clear();
        // Today's calendar and the new player's seven days were offered earlier in this run: the
        // world map's arrival chain leaves the map uncovered.
        BaseUser::Instance().Daily().Rollup().SetFirstOpened(true);
        SevenDay::SignIn().SetShowWorldmap(true);
        BattleOrder::Exchange().SetFirstOpenWorldmap();
        NxSceneManager* mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        auto widget = [&](const std::string& scene, const std::string& name) { return FindByName(mgr->GetRoot(scene), name); };
        // Returns whether a button was found and took the press, not whether a scene opened: the
        // outcome of the wait for the scene manager is dropped. Callers that expect a new scene
        // therefore wait for it by name afterwards.
        auto press = [&](const std::string& scene, const std::string& name) {
            engine::Object* o = widget(scene, name);
            auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
            const bool pressed = b && b->Press();
            runUntil([&] { return !mgr->IsBusy(); }, 600);
            runtime.RunFrames(3);
            return pressed;
        };
        // The ready hook does not show that the button is up, so the title's own object is polled
        // until it is active.
        ASSERT_TRUE(runUntil([&] {
            auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(press("MainMenu", "ReadyGo"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        runtime.RunFrames(10);
        engine::Object* button = widget("WorldMap", "BtnTournament");
        ASSERT_TRUE(button && button->activeInHierarchy()) << "the tournament button shows once the third map has a star";
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[0]).string()));

        // A quest of the tournament rank, reached by the rank the player holds.
        Tournament::TournamentService::Instance().Data().rank_current = 2;
        auto rankQuest = QuestManager::CreateQuest(QUEST_TYPE::COUNT);
        ASSERT_TRUE(rankQuest);
        auto rankRow = questtest::Row(900, QUEST_TYPE::COUNT, TARGET_TYPE::TOURNAMENT_RANK, {1}, {2});
        rankQuest->SetLocalData(rankRow.get());
        rankQuest->Init();
        Data::QuestItem rankRecord(rankQuest->id);
        rankQuest->SetData(&rankRecord);
        ASSERT_EQ(rankQuest->currentCount(), 0);
        ASSERT_TRUE(press("WorldMap", "BtnTournament"));
        // A player without a tournament name chooses one first.
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("TournamentSetNameScene") && !mgr->IsBusy(); }))
            << "the set-name popup opens for a player without a name";
        runtime.RunFrames(10);
        engine::Object* input = widget("TournamentSetNameScene", "Input");
        ASSERT_TRUE(input && input->GetComponent<engine::ui::InputField>());
        input->GetComponent<engine::ui::InputField>()->SetText("Window Ann");
        runtime.RunFrames(3);
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[8]).string()));
        ASSERT_TRUE(press("TournamentSetNameScene", "BtnOk"));
        ASSERT_TRUE(runUntil([&] { return BaseUser::Instance().UserInfoData().name == "Window Ann"; }))
            << "the server took the name";
        // Called on the spot: it waits for the scene, then casts its controller. A scene that
        // never opens or has another controller type should end at the assert below instead of in
        // a null access.
        auto* screen = [&]() -> Tournament::TournamentScene* {
            runUntil([&] { return mgr->IsSceneActive("TournamentScene"); });
            return dynamic_cast<Tournament::TournamentScene*>(mgr->GetController("TournamentScene"));
        }();
        ASSERT_TRUE(screen);
        // The label is filled at the end of the open chain, so its text serves as the sign that
        // the chain has finished. The pointer is tested before the text is read.
        ASSERT_TRUE(runUntil([&] { return screen->isOpen && screen->EnergyLb.Get() && screen->EnergyLb->text() == "x5"; }))
            << "the open chain reaches the season and the energy";
        runUntil([&] { return !mgr->IsShowLoading() && !mgr->IsBusy(); }, 600);
        runtime.RunFrames(20);
        EXPECT_EQ(Tournament::TournamentService::Instance().GetCurrentSeason(), 1);
        EXPECT_EQ(rankQuest->currentCount(), 1) << "the screen's load tells the rank quests the rank";
        rankQuest->CleanEventQuest();
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[1]).string()));
        EXPECT_GT(screentest::Colours(*d), 8);

        // The hero buffs, the reward table and the season tab.
        struct Visit {
            const char* button;
            const char* scene;
            const char* shot;
        } visits[] = {{"BtnHeroBuff", "TournamentHeroBuffScene", kShots[5]}, {"BtnRewards", "TournamentRewardsScene", kShots[6]}};
        for (const Visit& v : visits) {
            ASSERT_TRUE(press("TournamentScene", v.button)) << v.button;
            ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive(v.scene) && !mgr->IsBusy(); })) << v.scene;
            runtime.RunFrames(20);
            ASSERT_TRUE(d->SaveScreenshot((dir / v.shot).string()));
            // Each popup is closed and seen to be gone before the next round, because the next
            // button is pressed on the tournament screen beneath.
            ASSERT_TRUE(press(v.scene, "BtnClose")) << v.scene;
            ASSERT_TRUE(runUntil([&] { return !mgr->IsSceneActive(v.scene) && !mgr->IsBusy(); })) << v.scene;
        }
        ASSERT_TRUE(press("TournamentScene", "Tab1"));
        runUntil([&] { return !mgr->IsShowLoading(); }, 600);
        runtime.RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[7]).string()));
        ASSERT_TRUE(press("TournamentScene", "BtnPlay"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        runtime.RunFrames(10);
        const int banned = Tournament::TournamentService::Instance().GetHeroIdBanned();
        // With a negative id the search below would look for a name such as "Hero_-1", find
        // nothing and pass without testing the ban.
        ASSERT_GE(banned, 0);
        EXPECT_FALSE(FindByName(mgr->GetRoot("SelectHeroScene"), "Hero_" + std::to_string(banned)))
            << "the season's banned hero is not offered";
        // Shows that the list has been filled, so the banned hero's absence is not just that of an
        // empty list. It relies on hero 0 not being the banned one.
        EXPECT_TRUE(FindByName(mgr->GetRoot("SelectHeroScene"), "Hero_0"));
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[2]).string()));
        if (engine::Object* hero = FindByName(mgr->GetRoot("SelectHeroScene"), "Hero_0"))
            if (auto* b = hero->GetComponentInChildren<engine::ui::Button>(false)) b->Press();
        runtime.RunFrames(5);
        engine::Object* play = FindByName(mgr->GetRoot("SelectHeroScene"), "BtnPlay");
        ASSERT_TRUE(play && play->GetComponent<engine::ui::Button>()->Press());
        // The battle counts as begun only when the scene is active, the controller has finished
        // its start-up and neither a transition nor the loading overlay remains. Loading a battle
        // takes longer than opening a popup, hence the limit of 3600 frames.
        ASSERT_TRUE(runUntil([&] {
            return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
                   !mgr->IsBusy() && !mgr->IsShowLoading();
        }, 3600)) << "Play starts the tournament battle";
        EXPECT_EQ(Gameplay::StartGameData::selectedMode, Data::GameMode::TOURNAMENT);
        EXPECT_EQ(Gameplay::StartGameData::selectedDifficulty, Data::DifficultyType::NIGHTMARE);
        ASSERT_TRUE(runUntil([&] { return !Tournament::TournamentService::Instance().ticket.empty(); }))
            << "the battle's start took its ticket";
        // This pointer is used until after the result popup has opened, so it relies on the
        // controller outliving the battle's end.
        GameController* battle = GameController::Instance();
        EXPECT_NE(battle->hud, nullptr) << "the battle scene installs its HUD on the controller";
        battle->HandleWhenStartButtonConfirmed(nullptr);
        // The second wave is called as soon as its countdown runs, with its seconds left.
        ASSERT_TRUE(runUntil([&] { return battle->waveController && battle->waveController->timeRemain >= 3; }, 4800))
            << "the next wave's countdown starts";
        battle->HandleWhenStartButtonConfirmed(nullptr);
        runtime.RunFrames(120);
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[3]).string()));
        // Cuts the battle short: the result scene is awaited right after this call, without
        // playing the remaining waves.
        battle->UpdateUI(false);
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("TournamentResultScene"); }, 1200));
        // The account was made by the game during this run, so it is looked up by the token the
        // client holds, under the same first argument, 0, as the rivals.
        auto player = server.Storage().FindPlayer(0, BaseUser::Instance().UserInfoData().token_id);
        ASSERT_TRUE(player);
        // The upload finishes some frames after the popup opens, so the storage is polled while
        // the game keeps stepping. The value is read only once it is known to exist.
        ASSERT_TRUE(runUntil([&] { return server.Storage().GetSeasonScore(player->id, 1).has_value(); }, 1200))
            << "the result reached the season's ranking";
        EXPECT_GT(server.Storage().GetSeasonScore(player->id, 1)->score, 0);
        ASSERT_TRUE(battle->tournamentModeController);
        const std::any posted = battle->tournamentModeController->GetResultEndGameData();
        // The pointer form of any_cast gives null for another type, so a mismatch fails here as an
        // assert and the value casts below cannot throw.
        ASSERT_TRUE(std::any_cast<Tournament::GamePlayData>(&posted));
        EXPECT_GT(std::any_cast<Tournament::GamePlayData>(posted).wave, 0);
        EXPECT_EQ(RatingService::Instance().tournamentNumberWave, std::any_cast<Tournament::GamePlayData>(posted).wave)
            << "the rating prompt reads the wave of the result the battle posts";
        runtime.RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((dir / kShots[4]).string()));
        // Drops the reference to `ready` first; the preferences are closed last, so they are still
        // open while the app shuts down.
        MainMenuController::OnReady() = nullptr;
        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Close();
        return;
    }
    // Tested only in the outer run, since the child has already returned above.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    // Shots left by an earlier failed run would otherwise satisfy the existence checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("TournamentWindowTest.*", dir);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    // Has to come before the directory is removed. After a failed run the directory stays, with
    // its shots and database, for inspection.
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    if (run.rc == 0) fs::remove_all(dir);
}
