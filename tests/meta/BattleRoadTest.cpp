// The road of a battle with the real battle screen: the world map starts a new player's first
// battle by itself, a returning player picks map 0 and plays it from the hero selection; the
// battle ends in the result popup, whose "continue" brings the result back to the world map.
#include "battle/game/GameController.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

class BattleRoadTest : public MetaTest {
public:
    void UseRealBattle() { GamePlayScene::Register(); }
    // The title's tap: on to the world map, or on into the first battle.
    void Play() {
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return BattleRunning() || (mgr->IsSceneActive("WorldMap") && !mgr->IsBusy()); }));
    }
    bool BattleRunning() {
        return mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone;
    }
    // The battle won, its result popup's "continue", back on the world map.
    void WinAndContinue() {
        GameController::Instance()->UpdateUI(true);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardPopupScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press("RewardPopupScene", "Canvas/Panel/BtnContinue"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        Settle();
    }
};

TEST_F(BattleRoadTest, FirstBattleIsPlayedAndItsStarsReachTheWorldMap) {
    Boot();
    UseRealBattle();
    Play();
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); })) << "the world map starts the first battle";
    EXPECT_EQ(GamePlayStandIn::opened, 0) << "the real battle screen, not a stand-in";
    WinAndContinue();
    EXPECT_GE(BaseUser::Instance().InfoData().Maps[0].Star, 1);
    EXPECT_FALSE(mgr->IsSceneInAnyStack("GamePlay")) << "the battle screen is gone";
}

TEST_F(BattleRoadTest, ReturningPlayerPlaysMapZeroFromTheHeroSelection) {
    Boot();
    UseRealBattle();
    Play();
    if (RunUntil([&] { return BattleRunning(); }, 10)) WinAndContinue();
    ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    const int starsBefore = BaseUser::Instance().InfoData().Maps[0].Star;
    hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return BattleRunning(); })) << "Play starts the battle";
    EXPECT_EQ(Gameplay::StartGameData::selectedMapId, 0);
    WinAndContinue();
    EXPECT_GE(BaseUser::Instance().InfoData().Maps[0].Star, starsBefore);
}

} // namespace
} // namespace metatest
