// The battle screen of a test build: the speed button cycles 1, 2, 3 and the released keys V, L
// and C win the battle, lose it and add 500 gold; a release build has none of it.
#include <SDL2/SDL.h>

#include "battle/core/GameData.h"
#include "foundation/core/LockScene.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class TestBuildKeysTest : public InterfaceTest {
public:
    void TearDown() override {
        // The flag is cleared even when an assertion ended the test early. This has to come before
        // the base class takes the battle down, and the object may not exist.
        if (LockScene::Instance) LockScene::Instance->IsTest = false;
        InterfaceTest::TearDown();
    }
    // Press and release each get a frame of their own, so the release is seen as a separate event.
    void Release(SDL_Keycode key) {
        engine::Input::SimulateKeyDown(key);
        rt->Step();
        engine::Input::SimulateKeyUp(key);
        rt->Step();
    }
    std::vector<float> SpeedCycle() {
        // Four presses go past the end of either cycle: from speed 1 they give 2, 1, 2, 1 or 2, 3,
        // 1, 2.
        std::vector<float> out;
        for (int i = 0; i < 4; ++i) {
            GamePlayScene::SpeedUpButton();
            out.push_back(engine::Time::timeScale());
        }
        return out;
    }
};

TEST_F(TestBuildKeysTest, TheSpeedButtonAndTheKeysFollowTheBuild) {
    struct Case {
        bool test;
        std::vector<float> speeds;
    };
    const Case cases[] = {{false, {2, 1, 2, 1}}, {true, {2, 3, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test ? "test build" : "release build");
        Open();
        ASSERT_TRUE(LockScene::Instance);
        LockScene::Instance->IsTest = c.test;
        EXPECT_EQ(SpeedCycle(), c.speeds);
        // The test build's cycle ends at speed 2, so the speed is set back before the timed part.
        engine::Time::SetTimeScale(1);
        auto& data = Gameplay::GameData::Instance();
        const int gold = data.Gold();
        // Gold is checked first, because the next key ends the battle in a test build.
        Release(SDLK_c);
        EXPECT_EQ(data.Gold(), gold + (c.test ? 500 : 0));
        Release(SDLK_l);
        EXPECT_EQ(GameController::isEndGame, c.test) << "L loses the battle in a test build only";
        if (c.test) {
            ASSERT_TRUE(RunUntil([] { return GameController::Instance()->resultData != nullptr; }, 5));
            EXPECT_FALSE(GameController::Instance()->resultData->isVictory);
        }
        Close();
    }
    // V wins.
    Open();
    LockScene::Instance->IsTest = true;
    Release(SDLK_v);
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->resultData != nullptr; }, 5));
    EXPECT_TRUE(GameController::Instance()->resultData->isVictory);
}

} // namespace
} // namespace interfacetest
