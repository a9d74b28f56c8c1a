// The result of a won nightmare battle, in the game as main() starts it: from the world map into
// map 1 on nightmare while Halloween runs (its goblins in the event's look), the battle won with two stars' lives, and the result popup presenting it
// (two nightmare stars landing over the normal frames, the decoration, the bursts, then the gem
// count, with the running events' gifts), drawn by the battle camera. Screenshots of the dressed
// goblins, mid-presentation and after the count.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/core/GameData.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/game/GameController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/hud/CameraController.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecords.h"
#include "state/framework/StateClock.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "battle/interface/features/Twinkling.h"
#include "engine/anim/Animator.h"
#include "meta/worldmap/WorldMapController.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/app/GameWindow.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using gamewindow::GameWindow;

fs::path Dir() { return fs::temp_directory_path() / ("gw_result_window_" + std::to_string(getppid())); }
const char* const kShots[] = {"event_enemy.png", "result_stars.png", "result_counted.png"};

} // namespace

TEST(ResultWindowTest, ANightmareWinIsPresentedFromTheWorldMapUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        GameWindow g;
        ASSERT_TRUE(g.Start(dir));
        ASSERT_TRUE(g.RunUntil([&] {
            auto* title = dynamic_cast<MainMenuScene*>(g.mgr->GetController("MainMenu"));
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        // A player of the first maps, won on normal: map 1's nightmare is open.
        BaseUser& user = BaseUser::Instance();
        for (int m = 0; m < 4; ++m) user.InfoData().Maps[size_t(m)].Star = 3;
        user.TutorialData().skipMap0 = 1;
        ASSERT_TRUE(g.ToWorldMap());
        auto* hub = dynamic_cast<WorldMapController*>(g.mgr->GetController("WorldMap"));
        ASSERT_TRUE(hub);
        // Halloween runs: its goblins come in the event's colours.
        BaseEventItemData* halloween = EventRecords::Get(29);
        ASSERT_TRUE(halloween);
        halloween->eventType = 29;
        halloween->TimeEnd = StateClock::Now() + 86400;
        halloween->SetIsOpen(true);
        hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NIGHTMARE);
        ASSERT_TRUE(g.Shown("SelectHeroScene"));
        ASSERT_TRUE(g.Press("SelectHeroScene", "BtnPlay"));
        ASSERT_TRUE(g.RunUntil([&] {
            return g.mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
                   !g.mgr->IsBusy() && !g.mgr->IsShowLoading();
        }));
        g.runtime->RunFrames(60);
        // The first wave called: its goblins walk in, dressed for the event.
        for (int i = 0; i < 2; ++i)
            if (auto* buttons = StartButtonManager::Instance(); buttons && !buttons->ShownButtons().empty())
                buttons->ShownButtons().front()->OnClick();
        BaseEnemy* goblin = nullptr;
        ASSERT_TRUE(g.RunUntil([&] {
            for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
                if (e && e->id == 0) {
                    const engine::Vec2 at = CameraController::Instance()->WorldToScreenPoint(e->Position());
                    if (at.x > 200 && at.x < 1080 && at.y > 150 && at.y < 570) goblin = e;
                }
            return goblin != nullptr;
        }));
        auto* look = goblin->Anim() ? goblin->Anim()->runtimeAnimatorController().get() : nullptr;
        ASSERT_TRUE(look);
        EXPECT_EQ(look->name, "Enemies/Events/halloween/enemy_0");
        g.runtime->RunFrames(30);
        ASSERT_TRUE(g.display->SaveScreenshot((dir / kShots[0]).string()));
        g.shots.push_back(kShots[0]);
        // The battle ends won with 12 of 20 lives: two stars on nightmare, 5 on the map's scale.
        Gameplay::GameData& data = Gameplay::GameData::Instance();
        data.CurrentHealth(data.rate2Star + (data.rate3Star - data.rate2Star) / 2);
        GameController::Instance()->UpdateUI(true);
        ASSERT_TRUE(g.RunUntil([&] { return g.mgr->IsSceneActive("RewardPopupScene") && !g.mgr->IsBusy(); }));
        auto* popup = dynamic_cast<RewardPopupScene*>(g.mgr->GetController("RewardPopupScene"));
        ASSERT_TRUE(popup && popup->data);
        EXPECT_EQ(popup->data->numberStar, 5);
        EXPECT_TRUE(popup->starFakeGo->activeInHierarchy());
        // Drawn by the battle camera, over the HUD.
        EXPECT_EQ(popup->canvas->worldCamera(), CameraController::Instance()->myCamera);
        // Mid-presentation: the stars have landed with their bursts, the count has not begun.
        ASSERT_TRUE(g.RunUntil([&] { return popup->effectVictory->starSounds == 2; }, 300));
        g.runtime->RunFrames(8);
        EXPECT_FALSE(popup->effects->listParticle.empty()) << "a burst is on the screen";
        EXPECT_FALSE(popup->GemGo->activeSelf());
        ASSERT_TRUE(g.display->SaveScreenshot((dir / kShots[1]).string()));
        g.shots.push_back(kShots[1]);
        ASSERT_TRUE(g.RunUntil([&] { return popup->canClickAds; }, 300));
        EXPECT_TRUE(popup->GemGo->activeSelf());
        // The running events' gifts come over the result with the count; taken, the result shows.
        if (g.mgr->IsSceneActive("RewardGiftPopupScene")) {
            ASSERT_TRUE(g.Press("RewardGiftPopupScene", "BtnOk"));
            ASSERT_TRUE(g.Closed("RewardGiftPopupScene"));
        }
        EXPECT_TRUE(g.mgr->IsSceneActive("RewardPopupScene"));
        g.runtime->RunFrames(30);
        ASSERT_TRUE(g.display->SaveScreenshot((dir / kShots[2]).string()));
        EXPECT_GT(screentest::Colours(*g.display), 8);
        g.Stop();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("ResultWindowTest.*", dir);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    if (run.rc == 0) fs::remove_all(dir);
}
