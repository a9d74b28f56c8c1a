// The screens' hints and the introductions drawn in a real X window under Xvfb (a child run of
// this program), walked from the world map: the hero-room hint, the room's chain, the
// hero-selection hint, then map 1's battle with its stronger-tower popup, a new enemy's card and
// its popup. Each is kept as a screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <unistd.h>

#include <cstdlib>

#include "battle/game/GameController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/input/Input.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/UIModule.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/quests/tutorial/NewEnemyController.h"
#include "meta/quests/tutorial/NewTowerScene.h"
#include "meta/quests/tutorial/ScreenTutorials.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialTargets.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

// One test body plays two roles, told apart by environment variables. Run normally, it takes the
// second half: it starts the same binary again under xvfb-run, waits for it, then checks the exit
// status and the pictures left behind. The started copy finds both variables set, opens the
// window, walks the game and writes the pictures into the directory it was given. The two
// processes share just that directory, so the child's log and the picture names in kShots are what
// the outer run judges by.
class TutorialScreensWindowTest : public MetaTest {};

// The outer run looks for these names and copies them, while the child passes the same names to
// shot as literals. A picture renamed or added on one side has to be changed on the other too.
const char* const kShots[] = {"hint_worldmap.png",     "hint_heroroom_skill.png", "hint_heroroom_train.png",
                              "hint_heroroom_hero.png", "hint_heroroom_unlock.png", "hint_heroselect.png",
                              "intro_new_tower.png",   "intro_new_enemy_card.png", "intro_new_enemy_popup.png"};

TEST_F(TutorialScreensWindowTest, HintsAndIntroductionsFromTheWorldMapUnderXvfb) {
    // Both variables are required, so a plain run that happens to have a shot directory set still
    // takes the outer role. The child returns at the end of this block and so starts no further
    // child.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        // With toWorldMap false the walk begins at the main menu and enters the map through its
        // own button, which lets the first hint appear as it does in play.
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                GamePlayScene::Register();
                TutorialWiring::Install();
            },
            .player = [&] {
                // A player who won the first map: hero 0 at level 2 with a skill point to spend.
                auto& info = BaseUser::Instance().InfoData();
                info.Maps[0].Star = 3;
                Data::HeroItem* h = info.GetHeroItem(0);
                h->Level = 2;
                // Level and passives are both set before UpdatePointSkill is called, so it sees a
                // level 2 hero with no passive raised.
                for (auto& s : h->passives) s.level = 0;
                h->UpdatePointSkill();
            },
            .toWorldMap = false,
            .skipMap0 = false,
        });
        ASSERT_TRUE(d);
        // Three frames are run before the picture is taken so that a freshly opened screen has
        // been drawn. The colour count catches a blank or nearly flat picture, which would still
        // exist as a file and pass the outer check.
        auto shot = [&](const char* name) {
            rt->RunFrames(3);
            d->Present();
            ASSERT_TRUE(d->SaveScreenshot((out / name).string()));
            EXPECT_GT(screentest::Colours(*d), 8) << name;
        };
        // Taps a hint with simulated mouse input at the place where its tap object is drawn,
        // instead of calling a handler. It also asserts that the hint is on, so each call doubles
        // as the check that the previous step brought this hint up.
        auto tapHint = [&](const engine::Ref<Tutorial::TutorialOverlay>& h) {
            ASSERT_TRUE(h && h->IsOn());
            auto at = Tutorial::Targets::ScreenOfUI(h->tap->gameObject());
            ASSERT_TRUE(at);
            AwaitTapGuard();
            engine::Input::SimulateMouseMove(*at);
            engine::Input::SimulateMouseDown(*at);
            // The step between press and release puts them in different frames.
            rt->Step();
            engine::Input::SimulateMouseUp(*at);
            rt->Step();
            Settle();
        };
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        // The scene can be active while the manager is still busy, so both are awaited before its
        // root is used.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        rt->RunFrames(5);
        auto* world = mgr->GetRoot("WorldMap")->GetComponent<Tutorial::WorldmapEvent>();
        ASSERT_TRUE(world && world->tutorialOverlay && world->tutorialOverlay->IsOn());
        shot("hint_worldmap.png");
        tapHint(world->tutorialOverlay);
        // Nothing but the tap on the hint has been sent, so the hero room opening shows that the
        // tap got through.
        ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5));
        auto* room = mgr->GetRoot("HeroScene")->GetComponent<Tutorial::HeroRoomEvent>();
        ASSERT_TRUE(room);
        shot("hint_heroroom_skill.png");
        tapHint(room->selectSkill);
        shot("hint_heroroom_train.png");
        tapHint(room->upgradeSkill);
        shot("hint_heroroom_hero.png");
        tapHint(room->selectHero);
        // The last hint of the chain is checked here by hand because it is not tapped; the room is
        // left by its close button instead.
        ASSERT_TRUE(room->unlockHero && room->unlockHero->IsOn());
        shot("hint_heroroom_unlock.png");
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnClose"));
        ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }, 5));
        // Map index 1 is the second map; index 0 was given its three stars in the player setup.
        Ctrl<WorldMapController>("WorldMap")->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        Settle();
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("SelectHeroScene") && !mgr->IsBusy(); }));
        auto* pick = mgr->GetRoot("SelectHeroScene")->GetComponent<Tutorial::SelectHeroEvent>();
        ASSERT_TRUE(pick && pick->selectHeroTutorial && pick->selectHeroTutorial->IsOn());
        shot("hint_heroselect.png");
        tapHint(pick->selectHeroTutorial);
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
        ASSERT_TRUE(RunUntil([&] {
            return mgr->IsSceneActive(Tutorial::NewTowerScene::SCENE_NAME) && !mgr->IsBusy() && !mgr->IsShowLoading();
        }, 30)) << "map 1's first visit shows its towers";
        shot("intro_new_tower.png");
        ASSERT_TRUE(Press(Tutorial::NewTowerScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        auto* cards = Tutorial::NewEnemyController::Instance();
        ASSERT_TRUE(cards);
        // Gives the first card that is showing, or null. It serves both as the wait's condition
        // and to fetch the card again after more frames have run.
        auto shownCard = [&]() -> Tutorial::NewEnemyItemUI* {
            for (auto& c : cards->listEnemyUI)
                if (c && c->gameObject()->activeSelf()) return c.Get();
            return nullptr;
        };
        // The condition also acts: on each poll it presses the first start button shown. If a step
        // later a button is still shown with isPressed set, the first press merely armed it and a
        // second one follows. The list is read anew each time because a press can empty it.
        ASSERT_TRUE(RunUntil([&] {
            if (auto* b = StartButtonManager::Instance(); b && !b->ShownButtons().empty()) {
                b->ShownButtons().front()->OnPressed();
                rt->Step();
                if (!b->ShownButtons().empty() && b->ShownButtons().front()->isPressed) b->ShownButtons().front()->OnPressed();
            }
            return shownCard() != nullptr;
        }, 60)) << "the first wave brings a new enemy's card";
        rt->RunFrames(30);
        shot("intro_new_enemy_card.png");
        Tutorial::NewEnemyItemUI* card = shownCard();
        ASSERT_TRUE(card);
        auto at = Tutorial::Targets::ScreenOfUI(card->gameObject());
        ASSERT_TRUE(at);
        engine::Input::SimulateMouseMove(*at);
        engine::Input::SimulateMouseDown(*at);
        rt->Step();
        engine::Input::SimulateMouseUp(*at);
        rt->Step();
        // The click on the card has to open the popup scene; nothing else asks for it.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(Tutorial::NewEnemyScene::SCENE_NAME) && !mgr->IsBusy(); }, 5));
        shot("intro_new_enemy_popup.png");
        // The battle stands still behind the popup, while frames go on being drawn for the
        // screenshot above.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        // This hook is not owned by the test body, so it is cleared before leaving.
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    // A machine without xvfb-run skips the test instead of failing it.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    // The directory must exist before the command runs, because the shell opens child.log in it
    // before starting anything.
    fs::create_directories(shots);
    // The binary is named through this process's own id, since /proc/self would mean whichever
    // process in the chain resolves it. The filter keeps the child to this suite.
    std::string cmd = screentest::XvfbRun() + "-s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=TutorialScreensWindowTest.* > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string log;
    if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    // Shows the last 6000 bytes: a log of 10000 starts at 4000, a shorter one at 0. The comparison
    // comes first because the unsigned subtraction would wrap.
    EXPECT_EQ(rc, 0) << "windowed run failed:\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    // The checks above are EXPECTs, so a failed run still gets here and keeps the pictures it
    // managed to take. Copying reports into ec, so a failed copy does not fail the test.
    if (const char* keep = std::getenv("GW_KEEP_SHOTS")) {
        std::error_code ec;
        fs::create_directories(keep, ec);
        for (const char* f : kShots)
            if (fs::exists(shots / f)) fs::copy_file(shots / f, fs::path(keep) / f, fs::copy_options::overwrite_existing, ec);
    }
}

} // namespace
} // namespace metatest
