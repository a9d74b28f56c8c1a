// The compensation gift: when it applies (online, switched on, the saved account logged in, this
// build's version, all platforms or this one), the popup that grants it once per saved state, and
// the game server's shipped settings, which the title screen reads without an error line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/hub/BaseData.h"
#include "data/hub/ConfigInfo.h"
#include "engine/core/Console.h"
#include "foundation/core/LockScene.h"
#include "foundation/util/GameUtils.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/rewards/CompensationScenes.h"
#include "meta/title/MainMenuScene.h"
#include "state/records/Compensation.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "tests/meta/MetaFixture.h"

namespace {

// Everything here rests on static state shared by the whole process: the reachability function,
// BaseData's configData, the login hooks and MainMenuScene's data step. The fixture starts from
// "online" and puts back reachability and configuration after each test, while SwitchOn and LogIn
// set the remaining conditions, so a test can turn a single one off.
class CompensationTest : public metatest::MetaTest {
public:
    void BeforeStart() override {
        savedReach_ = GlobalFunction::reachability;
        GlobalFunction::reachability = [] { return true; };
    }
    // The saved function and an empty ConfigData go back before the base class tears the game
    // down, so neither a forced network answer nor a switched-on gift reaches the next test.
    void TearDown() override {
        GlobalFunction::reachability = savedReach_;
        BaseData::Instance().configData = ConfigData{};
        MetaTest::TearDown();
    }
    // Fills in everything about the gift that the configuration decides. The popup test sees the
    // two rewards arrive as 100 gems and 500 crystals, so its sums must change with this list.
    void SwitchOn(const std::string& version, const std::string& platform) {
        ConfigData& cfg = BaseData::Instance().configData;
        cfg.enableCompensation = true;
        cfg.versionCompensation = version;
        cfg.platformCompensation = platform;
        cfg.listReward = std::vector<ConfigReward>{{0, 100, 0}, {0, 500, 9}};
    }
    // The saved account and the login hook give the same id, "player-1", which leaves loggedIn as
    // the only thing that varies. The flag is captured by value because the hook is called after
    // this method has returned.
    void LogIn(bool loggedIn) {
        BaseUser::Instance().UserInfoData().token_id = "player-1";
        StateHooks& h = StateServices::Hooks();
        h.isAuthenticated = [loggedIn] { return loggedIn; };
        h.loginUserId = [] { return std::string("player-1"); };
    }

private:
    std::function<bool()> savedReach_;
};

TEST_F(CompensationTest, AppliesOnlyOnlineSwitchedOnLoggedInForThisVersionAndPlatform) {
    Boot();
    ToWorldMap();
    const std::string version = LockScene::Instance ? LockScene::Instance->version : "";
    struct Case {
        bool online, on, loggedIn;
        std::string version, platform;
        bool applies;
    };
    // The first two rows hold every condition and differ only in how the platform is matched, by
    // "all" or by its own name. Each later row breaks exactly one condition, so a wrong result
    // points at the check concerned.
    const Case cases[] = {
        {true, true, true, version, "all", true},
        {true, true, true, version, RewardCompensationPopupScene::PlatformName(), true},
        {true, true, true, version, "ios", false},
        {true, true, true, "0.0.1", "all", false},
        {true, true, false, version, "all", false},
        {true, false, true, version, "all", false},
        {false, true, true, version, "all", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform + " " + c.version);
        SwitchOn(c.version, c.platform);
        // Must follow SwitchOn, which sets the flag to true; the other way round, the row with the
        // gift switched off would be tested switched on.
        BaseData::Instance().configData.enableCompensation = c.on;
        LogIn(c.loggedIn);
        // The row is copied into the lambda, since the function stays installed until TearDown,
        // after the cases array is gone.
        GlobalFunction::reachability = [c] { return c.online; };
        EXPECT_EQ(RewardCompensationPopupScene::CheckCanShowCompensationPopup(), c.applies);
    }
}

TEST_F(CompensationTest, TheWorldMapOffersTheGiftAndThePopupGrantsItOnce) {
    // A player past the first battle.
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        // This step stands in for the default one, so it runs the default itself first and then
        // writes the progress on top.
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        BaseUser::Instance().InfoData().Maps[0].Star = 3;
        done();
    };
    Boot();
    ShopWiring::Install();
    ToWorldMap();
    // The hook is static and would otherwise stay in place for later tests.
    MainMenuScene::DataStep() = nullptr;
    SwitchOn(LockScene::Instance ? LockScene::Instance->version : "", "all");
    LogIn(true);
    // Balances are noted before the popup opens, so the checks compare differences and do not
    // depend on what a new player starts with.
    const float gems = BaseUser::Instance().MoneyData().Gem();
    const float crystals = BaseUser::Instance().MoneyData().Crystal();
    mgr->GoHome();
    Settle();
    ASSERT_TRUE(RewardCompensationPopupScene::CheckCanShowCompensationPopup());
    Ctrl<WorldMapController>("WorldMap")->CheckAndShowRewardPopup();
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(RewardCompensationPopupScene::SCENE_NAME));
    // The money is checked before the claim button is pressed: opening the popup already grants
    // the gift and marks it received.
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), gems + 100);
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), crystals + 500);
    EXPECT_TRUE(BaseUser::Instance().CompensationData().UserReceivedCompensation());
    ASSERT_TRUE(Press(RewardCompensationPopupScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
    // Received: the chain passes over it, and the popup opened again grants nothing.
    Ctrl<WorldMapController>("WorldMap")->CheckAndShowRewardPopup();
    Settle();
    EXPECT_FALSE(mgr->IsSceneActive(RewardCompensationPopupScene::SCENE_NAME));
    // Opens the popup by name, past the world map's own check, so the popup itself has to refuse.
    // The gems stay at +100, not +200, and the popup does not remain open.
    mgr->PopUp(RewardCompensationPopupScene::SCENE_NAME);
    Settle();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), gems + 100);
    EXPECT_FALSE(mgr->IsSceneActive(RewardCompensationPopupScene::SCENE_NAME));
}

TEST_F(CompensationTest, TheServersShippedSettingsAreReadWithoutAnErrorLine) {
    std::ifstream in(std::string(GW_ASSETS_DIR) + "/../gameserver/data/config.json");
    ASSERT_TRUE(in) << "the game server's settings";
    std::stringstream text;
    text << in.rdbuf();
    auto config = ConfigInfo::FromJson(text.str());
    ASSERT_TRUE(config);
    // The capture starts before the settings are applied, so it catches a line logged while they
    // are checked.
    engine::ConsoleCapture capture;
    MainMenuScene::ApplyRemoteSettings(true, &*config);
    EXPECT_FALSE(capture.Contains("Reward Compensation Invalidate!"));
    EXPECT_FALSE(BaseData::Instance().configData.enableCompensation) << "shipped switched off";
}

} // namespace
