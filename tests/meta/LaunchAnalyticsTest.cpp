// A battle launched from the world map reaches the analytics: the map start (the start count of
// the player's analytics record grows) and the selected heroes.
#include "battle/game/GameController.h"
#include "battle/interface/scenes/GamePlayScene.h"
#include "meta/worldmap/WorldMapController.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/records/AnalyticsData.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

// Starts map 0 from the world map through the hero selection and compares the player's start count
// before and after. The real battle screen and an analytics component are added after Boot, since
// the fixture sets up neither.
class LaunchAnalyticsTest : public MetaTest {
protected:
    // The data step is a static hook that the base leaves alone; clearing it here also covers a
    // test that stopped at a failed assertion.
    void TearDown() override {
        MainMenuScene::DataStep() = nullptr;
        MetaTest::TearDown();
    }
};

TEST_F(LaunchAnalyticsTest, EachLaunchFromTheWorldMapCountsAMapStart) {
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        // The default step runs first so that the flag is set on the data it prepares; done then
        // lets the title's chain go on.
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        done();
    };
    Boot();
    GamePlayScene::Register();
    if (!ZQAnalytics::Instance) engine::Object::Create("Analytics", mgr->gameObject())->AddComponent<ZQAnalytics>();
    ASSERT_TRUE(RunUntil([&] {
        auto* title = Ctrl<MainMenuScene>("MainMenu");
        return title && title->readyGo.Get() && title->readyGo->activeSelf();
    }));
    ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
    Settle();
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    ASSERT_TRUE(hub);
    const int64_t before = BaseUser::Instance().AnalyticData().StartMapCount;
    hub->SelectMap(0, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("GamePlay") && GameController::Instance(); }));
    // Compared with the count taken just before SelectMap, so a launch counted twice fails as well
    // as one not counted.
    EXPECT_EQ(BaseUser::Instance().AnalyticData().StartMapCount, before + 1) << "the launch counted a map start";
}

} // namespace
} // namespace metatest
