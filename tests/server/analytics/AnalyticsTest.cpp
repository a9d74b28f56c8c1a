// The analytics road on the desktop: the facade's gate, the attribution events, the uploader
// that batches them to the game server and keeps them across a restart while offline, deep
// links and links out of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/SocialPlatform.h"
#include "server/account/SocialUtils.h"
#include "server/analytics/AnalyticsUploader.h"
#include "server/analytics/DeepLinkManager.h"
#include "server/analytics/FacebookTrackingBase.h"
#include "server/analytics/FirebaseTrackingBase.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/records/AnalyticsData.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

namespace {

namespace fs = std::filesystem;

// Runs the client's tracking, deep link and outgoing link code and checks what was queued, stored,
// printed or opened. The uploader tests call SendEvent and Flush, pump until the reply is in, then
// compare the pending queue with the rows the server holds for the signed-in player. The facade
// tests make the network unreachable so that events stay in the queue, where their names and
// values can be read. The deep link and opener tests need no server and put a recording fake
// behind the code. Much of this state is static or held by singletons, so it has to be put back
// after use.
class AnalyticsTest : public online_test::OnlineTest {
protected:
    // Uploaders given this same path share one queue, which is how a test plays a restart.
    std::string QueuePath() const { return (dir_ / "analytics_queue.json").string(); }
    // Looks the row id up anew on each call from the token_id in BaseUser, so it follows the
    // account now signed in. When the server knows no such player it gives 0, and Stored() then
    // asks for the events of id 0.
    int64_t PlayerId() {
        auto p = server_->Storage().FindPlayer(0, BaseUser::Instance().UserInfoData().token_id);
        return p ? p->id : 0;
    }
    std::vector<gameserver::AnalyticsEvent> Stored() { return server_->Storage().ListAnalyticsEvents(PlayerId()); }
};

TEST_F(AnalyticsTest, EachEventReachesTheServerOnceInBatches) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    AnalyticsUploader up;
    // With five events, a batch size of 3 makes two requests: three events, then the remaining
    // two.
    up.batchSize = 3;
    up.SetQueueFile(QueuePath());
    for (int i = 0; i < 5; ++i) {
        // A different value for each event lets the check at the end tell the fifth one, "4", from
        // the others.
        std::map<std::string, std::string> v{{"af_map", std::to_string(i)}};
        up.SendEvent("map_start_normal", &v);
    }
    // All five are still pending although the batch size is already passed: here nothing leaves
    // until Flush is called.
    ASSERT_EQ(up.Pending().size(), 5u);
    // A copy of the queue as it stood before any batch left: a run that died before the reply.
    fs::copy_file(QueuePath(), dir_ / "copy.json");

    ASSERT_TRUE(up.Flush());
    EXPECT_FALSE(up.Flush()); // one batch in flight at a time
    // The reply is handled while pumping, so the queue may only be judged once InFlight() has gone
    // back to false.
    ASSERT_TRUE(Pump([&] { return !up.InFlight(); }));
    // An acknowledged batch leaves the queue: 5 - 3 = 2 remain, and the server holds exactly the
    // other three.
    EXPECT_EQ(up.Pending().size(), 2u);
    EXPECT_EQ(Stored().size(), 3u);
    ASSERT_TRUE(up.Flush());
    ASSERT_TRUE(Pump([&] { return !up.InFlight(); }));
    EXPECT_TRUE(up.Pending().empty());
    // With an empty queue Flush starts no request and returns false.
    EXPECT_FALSE(up.Flush());

    // The same events sent again are stored once.
    AnalyticsUploader again;
    // Larger than the queue, so all five repeats go in one request.
    again.batchSize = 10;
    again.SetQueueFile((dir_ / "copy.json").string());
    ASSERT_EQ(again.Pending().size(), 5u);
    ASSERT_TRUE(again.Flush());
    ASSERT_TRUE(Pump([&] { return !again.InFlight(); }));
    // Repeats count as delivered: the queue empties although the server adds no row, otherwise a
    // client that lost a reply would resend for ever.
    EXPECT_TRUE(again.Pending().empty());
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0].name, "map_start_normal");
    EXPECT_EQ(stored[4].params, R"({"af_map":"4"})");
}

TEST_F(AnalyticsTest, OfflineEventsAreKeptAcrossARestart) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    // Kept outside the inner block so that the ids given before the restart can be compared with
    // those the server stores after it.
    std::vector<std::string> ids;
    engine::net::Reachability::SetReachable(false);
    {
        // The block ends this uploader's life before the next one reads the file, so only what was
        // written to disk carries over.
        AnalyticsUploader up;
        up.SetQueueFile(QueuePath());
        // A null value map is allowed for an event without parameters.
        up.SendEvent("af_tutorial_complete", nullptr);
        std::map<std::string, std::string> v{{"count", "2"}};
        up.SendEvent("af_rewarded_completion", &v);
        // While unreachable, Flush refuses to start and both events stay pending.
        EXPECT_FALSE(up.Flush());
        for (const auto& e : up.Pending()) ids.push_back(e.id);
    }
    EXPECT_TRUE(Stored().empty());
    engine::net::Reachability::SetReachable(true);

    AnalyticsUploader next;
    next.SetQueueFile(QueuePath());
    // SetQueueFile loads what the file holds, so both events are there before anything new is
    // sent.
    ASSERT_EQ(next.Pending().size(), 2u);
    ASSERT_TRUE(next.Flush());
    ASSERT_TRUE(Pump([&] { return !next.InFlight(); }));
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    // The same ids in the same order: the id belongs to the event and is not made again on
    // loading, which is what lets the server drop repeats.
    EXPECT_EQ(stored[0].eventId, ids[0]);
    EXPECT_EQ(stored[1].eventId, ids[1]);

    // Sent events do not come back after another restart.
    AnalyticsUploader third;
    third.SetQueueFile(QueuePath());
    EXPECT_TRUE(third.Pending().empty());
}

TEST_F(AnalyticsTest, ADamagedQueueFileIsSetAsideAndLogged) {
    { std::ofstream(QueuePath()) << "[{\"id\": \"x\", \"na"; }
    // The capture has to exist before SetQueueFile, since the damaged file is read and reported in
    // that call.
    engine::ConsoleCapture log;
    AnalyticsUploader up;
    up.SetQueueFile(QueuePath());
    EXPECT_TRUE(up.Pending().empty());
    EXPECT_TRUE(log.Contains("[Analytics] The event queue file could not be read"));
    // The unreadable content is kept beside the queue under an added ".bad" instead of being lost.
    EXPECT_TRUE(fs::exists(QueuePath() + ".bad"));
    // The uploader stays usable after the failure; the count of 1 shows that nothing of the
    // damaged text got in.
    up.SendEvent("af_login", nullptr);
    EXPECT_EQ(up.Pending().size(), 1u);
}

// Gives each test a facade living on an engine object, with its own uploader queue to read.
class FacadeTest : public online_test::OnlineTest {
protected:
    // The base set-up comes first, as the object and the facade component are created on top of
    // it.
    void SetUp() override {
        OnlineTest::SetUp();
        engine::Object* o = engine::Object::Create("ZQAnalytics");
        facade_ = o->AddComponent<ZQAnalytics>();
    }
    // The test-build switch and the tester list are static and would gate the events of later
    // tests if left set.
    void TearDown() override {
        ZQAnalytics::IsTestBuild = false;
        ZQAnalytics::TestEmails.clear();
        OnlineTest::TearDown();
    }
    // Lists the pending names in queue order, so a comparison checks order and number as well as
    // content.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& e : facade_->Uploader().Pending()) out.push_back(e.name);
        return out;
    }
    int64_t StartCount() { return BaseUser::Instance().AnalyticData().StartMapCount; }
    ZQAnalytics* facade_ = nullptr;
};

TEST_F(FacadeTest, StartMapEventsAndTheTestBuildGate) {
    if (!server_) GTEST_SKIP();
    engine::net::Reachability::SetReachable(false); // keep the events in the queue to read them
    ZQAnalytics& a = *facade_;
    // Counts are compared with this starting value, so the test does not depend on what the record
    // held before.
    int64_t count = StartCount();

    // Hero trial neither queues an event nor raises the start count.
    a.StartMap(GameMode::HERO_TRIAL, DifficultyType::NORMAL, 3, 0);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(StartCount(), count);

    // Difficulty 3 has no event name, so nothing is queued, yet the start is still counted: the
    // count does not hang on the event.
    a.StartMap(GameMode::CAMPAIGN, static_cast<DifficultyType>(3), 3, 0);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(StartCount(), count + 1);

    a.StartMap(GameMode::CHALLENGE, DifficultyType::NORMAL, 4, 0);
    a.ReplayMap(GameMode::CAMPAIGN, DifficultyType::NIGHTMARE, 5);
    a.StartMap(GameMode::CAMPAIGN, DifficultyType::NORMAL, 6, 0);
    // A challenge is reported under the hell name even on NORMAL, and its stage goes under the key
    // "map", while the replay uses "af_map".
    ASSERT_EQ(Names(), (std::vector<std::string>{"af_map_start_hell", "af_map_start_nightmare", "map_start_normal"}));
    EXPECT_EQ(a.Uploader().Pending()[0].values.at("map"), "4");
    EXPECT_EQ(a.Uploader().Pending()[1].values.at("af_map"), "5");
    // One from the unnamed difficulty and three from the calls after it; a replay counts like a
    // start.
    EXPECT_EQ(StartCount(), count + 4);

    // A test build tracks only a tester account.
    ZQAnalytics::IsTestBuild = true;
    ZQAnalytics::TestEmails = {"tester@example.com"};
    // Three events are pending here, so the single tracked login further down makes four.
    size_t before = Names().size();
    a.StartMap(GameMode::CAMPAIGN, DifficultyType::NORMAL, 1, 0);
    a.LogPassMapNormal(2);
    a.LoginFacebook(true);
    EXPECT_EQ(Names().size(), before);
    EXPECT_EQ(StartCount(), count + 4);
    // The gate compares the account's Gmail with TestEmails at the time of each call, so the same
    // login that was dropped above is now queued.
    BaseUser::Instance().UserInfoData().Gmail = "tester@example.com";
    a.LoginFacebook(true);
    ASSERT_EQ(Names().size(), before + 1);
    // Booleans are sent as capitalised text, "True", not "true" or "1".
    EXPECT_EQ(a.Uploader().Pending().back().values.at("fb_login_success"), "True");
}

TEST_F(FacadeTest, TrackerEventsAndHelpers) {
    if (!server_) GTEST_SKIP();
    engine::net::Reachability::SetReachable(false);
    ZQAppsFlyerAnalytics& t = facade_->Tracker();
    // With this flag set the next two calls queue nothing, while the later calls still queue their
    // events with the flag unchanged.
    t.isTest = true;
    t.ComnpleteTutorial();
    t.LogPassMapHell(3);
    EXPECT_TRUE(Names().empty());
    t.CreateRole("local-abc");
    // Id 2 has an event name of its own; of the unknown id 7 and the null pointer, just one leads
    // to an event, hence two names for three calls.
    int iron = 2, unknown = 7;
    t.RewardedComplete(&iron, 4);
    t.RewardedComplete(&unknown, 4);
    t.RewardedComplete(nullptr, 4);
    // Nine ads and no purchase stay below the mark; ten ads, or one purchase with no ads, reach
    // it. The event appears twice, so it is not held to one per player here.
    t.CheckAndUpdateLoyalUser(0, 9);
    t.CheckAndUpdateLoyalUser(0, 10);
    t.CheckAndUpdateLoyalUser(1, 0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"af_create_role", "iron_source_ad_complete", "reward_ad_complete",
                                                 "10_ads_or_1_iap", "10_ads_or_1_iap"}));
    const auto& role = facade_->Uploader().Pending()[0].values.at("af_token_id");
    EXPECT_EQ(role.find("abc"), std::string::npos); // a pseudonym, not the account id
    EXPECT_EQ(role, ZQAppsFlyerAnalytics::Pseudonym("local-abc"));
    // The reported map is one above the argument: 4 goes in and "5" comes out.
    EXPECT_EQ(facade_->Uploader().Pending()[1].values.at("af_map"), "5");

    // Modes and difficulties without a name fall back to "something" instead of failing.
    EXPECT_EQ(ZQAnalytics::GetGameModeName(GameMode::PvP, 7), "map_something_7");
    EXPECT_EQ(ZQAnalytics::GetDiffycultyName(static_cast<DifficultyType>(3)), "something");
    EXPECT_EQ(ZQAnalytics::GetFullStageIdConvert(4, DifficultyType::HELL), 2040);
}

// --- deep links ---------------------------------------------------------------------------

struct FakeScreens : DeepLink::IDeepLinkScreens {
    // Lets a test close the world map, the state in which links have to wait.
    bool worldMap = true;
    // One line per opened screen, in call order, with the id the manager passed on.
    std::vector<std::string> opened;
    bool IsWorldMapActive() override { return worldMap; }
    // Only hero 10 counts as unlocked, which is why the link to hero_elowyn opens nothing while
    // hero_duvozev opens hero 11.
    bool IsHeroUnlocked(int heroId) override { return heroId == 10; }
    void OpenHero(int heroId) override { opened.push_back("hero " + std::to_string(heroId)); }
    void OpenShop(int tab) override { opened.push_back("shop " + std::to_string(tab)); }
    void OpenInvest() override { opened.push_back("invest"); }
    bool OpenSaleBundle(int id) override {
        opened.push_back("bundle " + std::to_string(id));
        return true;
    }
};

class DeepLinkTest : public ::testing::Test {
protected:
    // The manager is a singleton, so a target left by an earlier test has to be cleared along with
    // setting the screens.
    void SetUp() override {
        DeepLink::DeepLinkManager::Instance().SetScreens(&screens_);
        DeepLink::DeepLinkManager::Instance().SetCurrTarget(std::nullopt);
    }
    // screens_ dies with the fixture; without this the manager would keep a dangling pointer.
    void TearDown() override { DeepLink::DeepLinkManager::Instance().SetScreens(nullptr); }
    FakeScreens screens_;
};

TEST_F(DeepLinkTest, TargetsOpenByNameFromTheFixedList) {
    using DeepLink::DeepLinkConstants;
    auto& m = DeepLink::DeepLinkManager::Instance();
    // Pairs a link with everything it should open; an empty list means that no screen may open.
    struct Case {
        const char* link;
        std::vector<std::string> opened;
    } cases[] = {
        {"/chest_of_gems/", {"shop 0"}},
        {"dragoons_tower", {"shop 6"}},
        {"barrel_of_crystals", {"shop 1"}},
        {"13", {"invest"}},
        {"zerovor_hot_deal", {"bundle 16"}},
        {"hero_duvozev", {"hero 11"}},
        {"hero_elowyn", {}}, // already unlocked
    };
    for (const Case& c : cases) {
        screens_.opened.clear();
        m.LinkPathToPopup(std::string(c.link));
        EXPECT_EQ(screens_.opened, c.opened) << c.link;
        // A handled link leaves an empty string as the target, not nullopt, even when the hero was
        // already unlocked and nothing opened.
        EXPECT_EQ(m.CurrTarget(), std::optional<std::string>("")) << c.link;
    }
    // Numbers are accepted as well as names, as "13" shows above, but 0 and 16 lie outside the
    // list and a leading plus sign is not read as a number.
    EXPECT_EQ(m.GetPath("0"), DeepLinkConstants::none);
    EXPECT_EQ(m.GetPath("16"), DeepLinkConstants::none);
    EXPECT_EQ(m.GetPath("+8"), DeepLinkConstants::none);
}

TEST_F(DeepLinkTest, AnUnknownTargetDoesNothingButLog) {
    auto& m = DeepLink::DeepLinkManager::Instance();
    // Names must match in case, and paths or full web addresses are not searched for a known name.
    for (const char* link : {"Chest_of_gems", "../../etc/passwd", "https://example.com/x", "WorldMap", "16"}) {
        // A new capture for each link, so a message logged for an earlier one cannot satisfy the
        // check.
        engine::ConsoleCapture log;
        screens_.opened.clear();
        m.LinkPathToPopup(std::string(link));
        EXPECT_TRUE(screens_.opened.empty()) << link;
        EXPECT_TRUE(log.Contains("[DeepLink] The link names no screen of the game")) << link;
    }
    // No link and an empty link open nothing either.
    m.LinkPathToPopup(std::nullopt);
    m.LinkPathToPopup(std::string());
    EXPECT_TRUE(screens_.opened.empty());
}

TEST_F(DeepLinkTest, AttributionDataWaitsForTheWorldMap) {
    auto& m = DeepLink::DeepLinkManager::Instance();
    screens_.worldMap = false;
    // The target is known, but data that is not from a first launch leaves no target behind.
    DeepLink::AppsFlyerTrackerCallbacks::didReceiveConversionData(R"({"is_first_launch": false, "af_dp": "a/chest_of_gems"})");
    EXPECT_FALSE(m.CurrTarget());
    DeepLink::AppsFlyerTrackerCallbacks::didReceiveConversionData("not json");
    EXPECT_FALSE(m.CurrTarget());
    // On a first launch the last part of the path is kept: "campaign/hero_duvozev" becomes
    // "hero_duvozev". It is held, not opened, while the world map is away.
    DeepLink::AppsFlyerTrackerCallbacks::didReceiveConversionData(R"({"is_first_launch": true, "af_dp": "campaign/hero_duvozev"})");
    EXPECT_EQ(m.CurrTarget(), std::optional<std::string>("hero_duvozev"));
    EXPECT_TRUE(screens_.opened.empty());
    screens_.worldMap = true;
    // The waiting target is handed in again by the caller once the map is active; here the test
    // does that itself.
    m.LinkPathToPopup(m.CurrTarget());
    EXPECT_EQ(screens_.opened, (std::vector<std::string>{"hero 11"}));

    screens_.opened.clear();
    // Opening from a link reads "path" instead of "af_dp", and with the world map active the
    // screen opens within the call.
    DeepLink::AppsFlyerTrackerCallbacks::onAppOpenAttribution(R"({"path": "/vault_of_gems"})");
    EXPECT_EQ(screens_.opened, (std::vector<std::string>{"shop 0"}));
}

// --- links out of the game -------------------------------------------------------------------

// The analytics-service tracker and the Facebook base send nothing: in test mode they print their
// lines as console warnings (the Facebook base only with the client SDK as its trust source).
TEST(TrackingBackendsTest, TheyPrintInTestModeOnlyAndSendNothing) {
    struct FacebookTracker : FacebookTrackingBase {};
    struct Case {
        const char* name;
        bool isTest;
        SourceLogFacebook source;
        // Every warning expected for the case, in call order.
        std::vector<std::string> lines;
    };
    // The quiet case uses the client SDK source, so its silence comes from the flag alone; the
    // other two differ only in the source.
    const Case cases[] = {
        {"quiet", false, SourceLogFacebook::FacebookClientSDK, {}},
        {"test mode, postback source", true, SourceLogFacebook::AppsflyerPostback,
         {"[Firebase] USER_ID : u7", "[Firebase] PROPERTY : NAME level VALUE:12", "[Firebase] PROPERTY : NAME money_spend_gem VALUE:40",
          "[Firebase] BUTTON_CLICK : shop - buy - 3", "[Firebase] END_STAGE : 4 - True", "[Firebase] PASS_MAP_HELL : 9"}},
        {"test mode, client SDK", true, SourceLogFacebook::FacebookClientSDK,
         {"[Firebase] USER_ID : u7", "[Firebase] PROPERTY : NAME level VALUE:12", "[Firebase] PROPERTY : NAME money_spend_gem VALUE:40",
          "[Firebase] BUTTON_CLICK : shop - buy - 3", "[Firebase] END_STAGE : 4 - True", "[Firebase] PASS_MAP_HELL : 9",
          "[Facebook] - FB_UNLOCK_VIP - parameter : VIP_LEVEL=3", "[Facebook] - Purchase :sku.1 - value : 1.99 - currency :USD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ConsoleCapture log;
        auto firebase = std::make_unique<velmora::bigquery::ZQFirebaseAnalytics>();
        auto facebook = std::make_unique<FacebookTracker>();
        firebase->isTest = facebook->isTest = c.isTest;
        facebook->trustSource = c.source;
        firebase->SetUserId("u7");
        firebase->SetProperty_Level(12);
        firebase->SetProperty_CustomMoneySpend("gem", 40);
        firebase->ButtonClick("shop", "buy", "3");
        firebase->StageEnd("4", true);
        firebase->LogPassMapHell(9);
        facebook->LogUnlockVip(3);
        auto params = facebook->LogPurchase(1.99f, "USD", "sku.1");
        // The returned parameters depend on the source and not on test mode: the quiet case prints
        // nothing and still gets its "id".
        EXPECT_EQ(params.count("id"), c.source == SourceLogFacebook::FacebookClientSDK ? 1u : 0u);
        std::vector<std::string> lines;
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Warning) lines.push_back(l.text);
        // Whole lists are compared, so an extra, missing or reordered warning fails too.
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(LinksTest, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // The handler records the address in place of opening it. It refers to a local list, so it
    // must be removed before the test returns.
    engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Refused are other schemes, a leading option, an address with a space and empty text; the
    // handler must not even be called for them.
    for (const char* bad : {"file:///etc/passwd", "-n https://x", "javascript:alert(1)", "https://a b", "market://details?id=x",
                            ""})
        EXPECT_FALSE(engine::platform::UrlOpener::Open(bad)) << bad;
    EXPECT_TRUE(opened.empty());

    EXPECT_TRUE(SocialUtils::OpenStoreLink());
    EXPECT_TRUE(SocialUtils::OpenFacebookFanpage());
    EXPECT_TRUE(SocialUtils::OpenFacebookGroup());
    // Asking for the share link opens nothing, so the count below stays at the three Open calls.
    EXPECT_EQ(SocialUtils::SHARE_LINK(), SocialUtils::STORE_LINK());
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], SocialUtils::STORE_WEB_ADDRESS + SocialUtils::APPLICATION_ID);
    EXPECT_EQ(opened[1], SocialUtils::FACEBOOK_WEB_ADDRESS + SocialUtils::FACEBOOK_FANPAGE_ID);
    EXPECT_EQ(opened[2], SocialUtils::FACEBOOK_WEB_ADDRESS + SocialUtils::FACEBOOK_GROUP_ID);
    engine::platform::UrlOpener::SetHandler(nullptr);
}

} // namespace
