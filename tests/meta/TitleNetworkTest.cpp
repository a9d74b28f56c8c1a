// The title screen's start-up chain against a scripted server layer: the order of the network
// steps, offline start, a server that never answers, and the remote game settings.
#include "tests/meta/MetaFixture.h"

#include <vector>

#include "data/hub/BaseData.h"
#include "engine/core/Console.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "server/account/SocialUtils.h"
#include "server/http/endpoints/ConfigZQHttpClient.h"
#include "server/http/services/DataService.h"
#include "state/shop/RandomEventAndBundle.h"
#include "state/user/UserInfo.h"

namespace metatest {
namespace {

// Swaps the title screen's static hooks for scripted ones: Network for the server calls and
// DataStep for the data loading. A test sets the hooks, boots, and then compares the noted calls
// and the number of data steps. The hooks have to be in place before Boot, since the chain starts
// with the title.
class TitleNetworkTest : public MetaTest {
public:
    void BeforeStart() override {
        // Wraps the default step instead of replacing it: the data is really loaded, and the count
        // goes up first. done() hands control back to the title, which waits for it to go on.
        MainMenuScene::DataStep() = [this](std::function<void()> done) {
            ++dataSteps;
            MainMenuScene::DefaultDataStep();
            done();
        };
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, so they are emptied before it goes away.
        MainMenuScene::DataStep() = nullptr;
        MainMenuScene::Network() = TitleNetwork{};
        RandomEventAndBundle::Reset();
        MetaTest::TearDown();
    }
    // A server layer that answers each step at once and notes the order of the calls.
    void AnswerEverything() {
        // A reference to the live hooks: the assignments take effect at once, and a test can
        // afterwards replace a single one.
        TitleNetwork& n = MainMenuScene::Network();
        n.isConnect = [] { return true; };
        n.getRegion = [this](auto done) { calls.push_back("region"); done(true, "VN"); };
        // Answers with a failure and no settings, so the stored configuration stays untouched in
        // the chain tests.
        n.getConfig = [this](auto done) { calls.push_back("config"); done(false, nullptr); };
        // Like the other steps, it calls done() before returning, so the next step runs nested
        // inside this call. The order in calls depends on that.
        n.silentLogin = [this](auto done) { calls.push_back("login"); done(true); };
        n.getPlayerData = [this](auto done) { calls.push_back("name"); done(200); };
        n.verifyVersion = [this](auto done) { calls.push_back("version"); done(); };
    }
    int DataSteps() const { return dataSteps; }
    std::vector<std::string> calls;
    int dataSteps = 0;
};

TEST_F(TitleNetworkTest, OnlineChainRunsEveryStepInOrderThenTheDataStepOnce) {
    AnswerEverything();
    Boot();
    ToWorldMap();
    // The remote settings are asked right after the region request; with replies that come at
    // once the region's reply has already led through the rest of the chain by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"region", "login", "name", "version", "config"}));
    EXPECT_EQ(DataSteps(), 1);
    EXPECT_EQ(BaseUser::Instance().UserInfoData().userIgnoreFirstLogin, 0) << "a successful login is noted";
}

TEST_F(TitleNetworkTest, OfflineStartMakesNoCallAndStillReachesTheWorldMap) {
    AnswerEverything();
    // Replaces one hook after the rest are set, so any call made in spite of being offline would
    // still be noted.
    MainMenuScene::Network().isConnect = [] { return false; };
    Boot();
    ToWorldMap();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(DataSteps(), 1);
    EXPECT_EQ(BaseUser::Instance().UserInfoData().userIgnoreFirstLogin, 1) << "no login counts as a failed one";
}

TEST_F(TitleNetworkTest, AServerThatNeverAnswersTimesOutIntoOneDataStepAndALateReplyAddsNone) {
    AnswerEverything();
    std::function<void(bool, std::string)> pending;
    // Keeps the reply instead of giving it, which plays a server that stays silent until the test
    // chooses to answer.
    MainMenuScene::Network().getRegion = [&](auto done) {
        calls.push_back("region");
        pending = std::move(done);
    };
    Boot();
    ASSERT_TRUE(RunUntil([&] { return DataSteps() == 1; }, 20)) << "the bar's time-out runs the data step";
    // The settings request does not wait for the region's reply, but the login does, so it is
    // missing here.
    EXPECT_EQ(calls, (std::vector<std::string>{"region", "config"}));
    ASSERT_TRUE(pending);
    pending(true, "VN");  // the late reply leads through login and name, not to a second data step
    // Gives a second data step the time to appear, if the late reply caused one.
    rt->RunFrames(30);
    // The late chain ends after the name: the version check, which would come next, is no longer
    // asked for.
    EXPECT_EQ(calls, (std::vector<std::string>{"region", "config", "login", "name"}));
    EXPECT_EQ(DataSteps(), 1);
}

// The version verdict at the end of loading, and the forced update at the tap.
TEST_F(TitleNetworkTest, AnUpdateVerdictAsksForTheUpdateAndAForcedOneOpensTheDownloadPage) {
    std::vector<std::string> opened;
    engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The page is a static value shared with other tests, so it is kept here and put back at the
    // end.
    const std::string page = SocialUtils::DOWNLOAD_PAGE;
    SocialUtils::DOWNLOAD_PAGE = "https://example.org/gatewatch/download";
    struct Case {
        const char* what;
        DataService::VerifyResponseCode verdict;
        bool asked;
    } cases[] = {
        {"normal", DataService::VerifyResponseCode::Normal, false},
        {"should update", DataService::VerifyResponseCode::ShouldUpdate, true},
        {"force update", DataService::VerifyResponseCode::ForceUpdate, true},
    };
    // Each round boots a game of its own, with the hooks set anew, so one verdict cannot act on
    // the next.
    for (const Case& c : cases) {
        AnswerEverything();
        // The verdict is stored before done() is called, because the title goes on from inside
        // that call.
        MainMenuScene::Network().verifyVersion = [&c](auto done) {
            DataService::Instance().GameVerifyResponseCode = c.verdict;
            done();
        };
        opened.clear();
        Boot();
        // The ready sign becoming active marks the end of loading; the question about the update
        // is looked for after that.
        ASSERT_TRUE(RunUntil([&] {
            auto* title = Ctrl<MainMenuScene>("MainMenu");
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        })) << c.what;
        Settle();
        // Looks through all the stacks, so a popup that is waiting beneath another scene is found
        // too.
        EXPECT_EQ(mgr->IsSceneInAnyStack("RequirePopupScene"), c.asked) << c.what;
        if (c.asked) {
            ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes")) << c.what;
            // Comparing the whole list also proves that the page was opened once and not twice.
            EXPECT_EQ(opened, std::vector<std::string>{SocialUtils::DOWNLOAD_PAGE}) << c.what;
        }
        EXPECT_FALSE(mgr->IsSceneInAnyStack("NewsFeedScene")) << c.what;
        // Ends this game before the next Boot, and then clears the verdict, which lives in a
        // singleton and would otherwise reach the next round.
        rt.reset();
        DataService::Instance().GameVerifyResponseCode = DataService::VerifyResponseCode::Normal;
    }

    // A stored forced verdict for this version: the tap asks, opens the page and quits.
    engine::PlayerPrefs::SetInt(MainMenuScene::VERIFY_CLIENT_CODE, 2);
    // The verdict is stored along with the version it was given for; here that is the running
    // version, so it still applies.
    engine::PlayerPrefs::SetInt(MainMenuScene::VERIFY_CLIENT_VERSION, MainMenuScene::GetVersionToInt(MainMenuScene::appVersion));
    // The scripted server is taken away, so the forced update can come from the stored values
    // alone.
    MainMenuScene::Network() = TitleNetwork{};
    opened.clear();
    Boot();
    ASSERT_TRUE(RunUntil([&] {
        auto* title = Ctrl<MainMenuScene>("MainMenu");
        return title && title->readyGo.Get() && title->readyGo->activeSelf();
    }));
    Settle();
    ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
    // The tap must stop at the question and not enter the game.
    EXPECT_FALSE(mgr->IsSceneActive("WorldMap"));
    ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes"));
    EXPECT_EQ(opened, std::vector<std::string>{SocialUtils::DOWNLOAD_PAGE});
    EXPECT_TRUE(rt->quitRequested());
    // TearDown does not undo these two, so the test does it itself; the handler also refers to a
    // local vector.
    engine::platform::UrlOpener::SetHandler(nullptr);
    SocialUtils::DOWNLOAD_PAGE = page;
}

struct SettingsCase {
    const char* name;
    bool success;
    std::vector<int> rewards;
    bool compensationOn;      // after the reply
    size_t rewardCount;       // in the list after the reply
    bool invalidLine;         // "Reward Compensation Invalidate!" logged
};

// Calls the static function directly, without booting a game, so each case sees just the state set
// up here.
TEST(TitleRemoteSettings, ReplyIsTakenInOrRejectedWhole) {
    // The reward list is read in threes: six numbers make two rewards, while two numbers make
    // none. An empty or uneven list in a good reply switches compensation off and logs the line. A
    // failed reply leaves the earlier reward and the switch as they were.
    const SettingsCase cases[] = {
        {"failed reply changes nothing", false, {1, 2, 3}, true, 1, false},
        {"two triples", true, {7, 100, 1, 8, 5, 2}, true, 2, false},
        {"no rewards", true, {}, false, 0, true},
        {"not a set of triples", true, {7, 100}, false, 0, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        RandomEventAndBundle::Reset();
        ConfigData& cfg = BaseData::Instance().configData;
        // What an earlier reply left: one reward, compensation on.
        cfg.enableCompensation = true;
        cfg.listReward = std::vector<ConfigReward>{{1, 2, 3}};
        ConfigInfo reply;
        reply.rate_show_popup_sale_endgame = 3;
        reply.limit_level_show_popup_sale = 6;
        reply.period_of_time_show_popup_sale = 2;
        // On in every reply, so where compensation ends up off, it was the reward list that
        // switched it off.
        reply.enable_compensation = true;
        reply.version_compensation = "1.0.1";
        reply.reward_compensation = c.rewards;
        engine::ConsoleCapture capture;
        MainMenuScene::ApplyRemoteSettings(c.success, c.success ? &reply : nullptr);
        EXPECT_EQ(cfg.enableCompensation, c.compensationOn);
        ASSERT_TRUE(cfg.listReward.has_value());
        EXPECT_EQ(cfg.listReward->size(), c.rewardCount);
        EXPECT_EQ(capture.Contains("Reward Compensation Invalidate!"), c.invalidLine);
        const RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
        if (c.success) {
            EXPECT_EQ(offers.rateShowEndGame, 3);
            EXPECT_EQ(offers.limitLevelCampaign, 6);
            EXPECT_EQ(offers.PeriodOfTimeSecond(), 120) << "minutes are stored as seconds";
        } else {
            // After a failed reply the offers keep the values that Reset gave them.
            EXPECT_EQ(offers.rateShowEndGame, 5);
            EXPECT_EQ(offers.PeriodOfTimeSecond(), 300);
        }
    }
    // Both objects are shared by the whole program, so they go back to their defaults.
    BaseData::Instance().configData = ConfigData{};
    RandomEventAndBundle::Reset();
}

TEST(RandomOfferChooser, CountsAndShowsByRateLevelAndPeriod) {
    RandomEventAndBundle::Reset();
    RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
    // With a rate of 2 an offer is due at every second counted end of a game, and the limit of 4
    // keeps it from levels below 4.
    offers.rateShowEndGame = 2;
    offers.limitLevelCampaign = 4;
    EXPECT_TRUE(offers.CheckCanCount());
    // 2 is a multiple of the rate, so the level alone decides between the next two checks.
    offers.CountEndGame = 2;
    EXPECT_FALSE(offers.CheckCanShow(3)) << "below the level limit";
    // The order matters: this successful check starts the waiting period, which is what refuses
    // the same level at a count of 4 below.
    EXPECT_TRUE(offers.CheckCanShow(4)) << "the first due offer does not wait for the period";
    offers.CountEndGame = 4;
    EXPECT_FALSE(offers.CheckCanShow(4)) << "the period since the last offer has not passed";
    // Counting also rests while the period runs, though it was allowed at the start.
    EXPECT_FALSE(offers.CheckCanCount());
    offers.CountEndGame = 3;
    EXPECT_FALSE(offers.CheckCanShow(9)) << "not on a multiple of the rate";
    // A broken remote rate never divides by zero.
    offers.rateShowEndGame = 0;
    // With a rate of 0 games may still be counted, but no offer is shown, whatever the level.
    EXPECT_TRUE(offers.CheckCanCount());
    EXPECT_FALSE(offers.CheckCanShow(9));
    RandomEventAndBundle::Reset();
}

} // namespace
} // namespace metatest
