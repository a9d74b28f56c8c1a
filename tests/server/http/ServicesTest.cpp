// The version gate, the connection wait, remote configuration and the profile service.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/time/TimeManager.h"
#include "server/http/services/CheckWaitConnect.h"
#include "server/http/services/DataService.h"
#include "server/http/services/PlayerService.h"
#include "server/http/services/RemoteConfigManager.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

using online_test::OnlineTest;
using Code = DataService::VerifyResponseCode;

// Tests the services that decide whether online features may be used and that pass configuration
// and profile changes on. The version gate and the connection wait answer through callbacks, kept
// in an optional so that "not called yet" differs from "called with false"; some answers are read
// without stepping a frame, to show that they come at once. DataService keeps its state between
// calls, so the fixture resets it around each test. Reachability and the clock are switched by
// hand to play the connection's loss and return.
class VersionGateTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        DataService::Reset();
        // Collects the notice keys so that tests can compare them. The hook captures this, so it
        // must not be called once the fixture is gone.
        DataService::showNotice = [this](const std::string& key) { notices_.push_back(key); };
    }
    void TearDown() override {
        DataService::Reset();
        OnlineTest::TearDown();
    }
    // Asks the gate and steps frames for up to five seconds. An empty result means that the
    // callback never came, so comparing with an optional false demands a real refusal.
    std::optional<bool> Gate() {
        std::optional<bool> result;
        DataService::Instance().CheckVerifyVersion([&](bool ok) { result = ok; });
        Pump([&] { return result.has_value(); }, 5);
        return result;
    }
    std::vector<std::string> notices_;
};

TEST_F(VersionGateTest, BeforeAnyReplyTheGateOpensAtOnceWhenOnline) {
    EXPECT_TRUE(DataService::Instance().CheckFirstLoadData());
    // The first-load check holds only until the main menu has been counted once.
    DataService::Instance().AddNumberLoadMainMenu(1);
    EXPECT_FALSE(DataService::Instance().CheckFirstLoadData());
    std::optional<bool> result;
    DataService::Instance().CheckVerifyVersion([&](bool ok) { result = ok; });
    EXPECT_EQ(result, std::optional<bool>(true)); // in the same frame
    engine::net::Reachability::SetReachable(false);
    EXPECT_EQ(Gate(), std::optional<bool>(false));
    // The whole list is compared, so it also shows that the successful check before gave no
    // notice.
    EXPECT_EQ(notices_, std::vector<std::string>{"social/connect_internet"});
}

TEST_F(VersionGateTest, TheServersAnswerSetsTheCodeAndThePreferenceKeys) {
    struct Case {
        int clientVersion;
        Code code;
        bool gate;
        bool canUpdate;
    } cases[] = {{100, Code::Normal, true, false}, {50, Code::ShouldUpdate, true, true}};
    for (const Case& c : cases) {
        client_->VersionForCheck = c.clientVersion;
        bool done = false;
        DataService::Instance().VerifyTournamentVersion([&](const DataService::ParseVerifyGameVersion* r) {
            EXPECT_TRUE(r);
            done = true;
        }, false);
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(DataService::Instance().GameVerifyResponseCode, c.code);
        // The preference holds the enum's integer. The fallback -1 would show a key that was never
        // written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(DataService::VERIFY_CLIENT_CODE, -1), static_cast<int>(c.code));
        EXPECT_EQ(Gate(), std::optional<bool>(c.gate));
        EXPECT_EQ(DataService::Instance().CheckCanUpdateClient(), c.canUpdate);
    }
}

TEST_F(VersionGateTest, AForcedUpdateKeepsTheFeaturesClosedAndNoneAsksAgain) {
    // The code is set directly, so the gate is tested on the stored answer alone, without asking
    // the server.
    DataService::Instance().GameVerifyResponseCode = Code::ForceUpdate;
    EXPECT_EQ(Gate(), std::optional<bool>(false));
    EXPECT_EQ(notices_.back(), "social/notify_update_client");
    // After a None reply the next check asks again; when that call fails the notice is the
    // connection's.
    DataService::Instance().GameVerifyResponseCode = Code::None;
    client_->CheckVersionUrl = "http://127.0.0.1:1/version/check";
    EXPECT_EQ(Gate(), std::optional<bool>(false));
    EXPECT_EQ(notices_.back(), "social/connect_internet");
    // A failed call leaves the code at None, and that is why the next check asks again and can
    // succeed once the address works.
    EXPECT_EQ(DataService::Instance().GameVerifyResponseCode, Code::None);
    client_->CheckVersionUrl = server_->BaseUrl() + "version/check";
    EXPECT_EQ(Gate(), std::optional<bool>(true));
    EXPECT_EQ(DataService::Instance().GameVerifyResponseCode, Code::Normal);
}

class WaitConnectTest : public OnlineTest {
protected:
    CheckWaitConnect* MakeOverlay() {
        engine::Object* o = engine::Object::Create("NoConnection");
        return o->AddComponent<CheckWaitConnect>();
    }
};

TEST_F(WaitConnectTest, OnlineCallsBackInTheSameFrameWithoutTheOverlay) {
    CheckWaitConnect* w = MakeOverlay();
    std::optional<bool> got;
    w->CheckConnect([&](bool s) { got = s; });
    // No frame was stepped since CheckConnect, so the answer must have come from within the call
    // itself.
    EXPECT_EQ(got, std::optional<bool>(true));
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(WaitConnectTest, OfflineWaitsAndGoesOnWithinTwoLooksOfTheConnectionsReturn) {
    // The fixture marks the clock as synced. Cleared here, it makes the wait end in false even
    // though the connection is back.
    TimeManager::Reset();
    engine::net::Reachability::SetReachable(false);
    CheckWaitConnect* w = MakeOverlay();
    std::optional<bool> got;
    w->CheckConnect([&](bool s) { got = s; });
    EXPECT_TRUE(w->gameObject()->activeSelf());
    runtime_->RunFrames(60); // a second offline
    EXPECT_FALSE(got);
    engine::net::Reachability::SetReachable(true);
    int frames = 0;
    // The limit of 120 frames ends the loop if the callback never comes, and the checks below then
    // fail instead of the test hanging.
    while (!got && frames < 120) {
        runtime_->Step();
        ++frames;
    }
    // 0.4 seconds at 60 frames a second are 24 frames, and one more is allowed for the frame in
    // which the wait ends.
    EXPECT_LE(frames, 25); // 0.4 s at 60 frames a second
    EXPECT_EQ(got, std::optional<bool>(false)); // the clock never synced in this run
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(WaitConnectTest, LeavingTheScreenWhileWaitingDropsTheCallback) {
    engine::net::Reachability::SetReachable(false);
    CheckWaitConnect* w = MakeOverlay();
    bool called = false;
    w->CheckConnect([&](bool) { called = true; });
    w->SetEnabled(false);
    engine::net::Reachability::SetReachable(true);
    // Sixty frames are well over the 25 within which a waiting overlay would have answered, so a
    // callback still alive would have shown itself.
    runtime_->RunFrames(60);
    EXPECT_FALSE(called);
}

TEST(RemoteConfig, TheBuiltInSourceGivesDefaultRecordsAndTheirTextReadsBack) {
    // Must exist before GetData is called, as the line looked for below is logged during that
    // call.
    engine::ConsoleCapture log;
    auto& source = RemoteConfig::RemoteConfigManager::Instance().RemoteConfig();
    auto r = source.GetData(RemoteConfig::RemoteConfigType::NEW_BUNDLE_USER_PURCHASED);
    // A type the source cannot supply still yields a record, with zeros in it, and the miss is
    // only logged.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->StartTime(), 0);
    EXPECT_EQ(r->RemoteConfigType(), 0);
    bool logged = false;
    for (const auto& l : log.Lines())
        if (l.text.find("[RemoteConfig] Can not get data type: NEW_BUNDLE_USER_PURCHASED") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_EQ(r->GetStringValue(), "{\"00\":0,\"01\":0,\"02\":0}");

    RemoteConfig::DefaultRemoteConfigData d;
    // Three different values, so that two fields swapped in writing or reading would be noticed.
    d.startTime = 5;
    d.endTime = 9;
    d.remoteConfigType = 7;
    auto back = RemoteConfig::RemoteConfigManager::GetRemoteConfigDataFactory(
        RemoteConfig::RemoteConfigType::NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO, d.GetStringValue());
    EXPECT_EQ(back->StartTime(), 5);
    EXPECT_EQ(back->EndTime(), 9);
    EXPECT_EQ(back->RemoteConfigType(), 7);
    auto bad = RemoteConfig::RemoteConfigManager::GetRemoteConfigDataFactory(
        RemoteConfig::RemoteConfigType::NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO, "{not json");
    // Text that does not parse gives a default record and not null, which is why the result is
    // used without a check; type NONE does the same.
    EXPECT_EQ(bad->EndTime(), 0);
    EXPECT_EQ(RemoteConfig::RemoteConfigManager::GetRemoteConfigDataFactory(RemoteConfig::RemoteConfigType::NONE, "{}")->EndTime(), 0);
}

class PlayerServiceTest : public OnlineTest {};

TEST_F(PlayerServiceTest, ALanguageChangeIsSentOnlyWhenItIsANewTwoLetterCodeOfARegisteredPlayer) {
    SignInGuest();
    // A reference to the live user record, so changes made by the service are visible through
    // info.
    UserInfo& info = BaseUser::Instance().UserInfoData();
    info.name = "Ann";
    info.country = "us";
    info.language = "en";
    // Asks the server's storage anew on each call; "?" stands for a player it does not know.
    auto serverLanguage = [&] {
        auto p = server_->Storage().FindPlayer(0, info.token_id);
        return p ? p->language : std::string("?");
    };
    PlayerService::Instance().UpdateUserInfoFromLanguage("en", false);
    PlayerService::Instance().UpdateUserInfoFromLanguage("vie", false);
    // Neither call may queue a request: "en" is already the language, and "vie" has three letters.
    EXPECT_EQ(engine::net::HttpClient::Instance().Pending(), 0u);
    EXPECT_EQ(info.language, "en");
    PlayerService::Instance().UpdateUserInfoFromLanguage("vi", false);
    // The local language changes at once, before the server has answered; the server's copy is
    // checked only after the pending request is done.
    EXPECT_EQ(info.language, "vi");
    ASSERT_TRUE(Pump([&] { return engine::net::HttpClient::Instance().Pending() == 0; }));
    EXPECT_EQ(serverLanguage(), "vi");

    info.name.clear(); // never registered: no request
    PlayerService::Instance().UpdateUserInfoFromLanguage("fr", false);
    EXPECT_EQ(engine::net::HttpClient::Instance().Pending(), 0u);
}

TEST_F(PlayerServiceTest, TheLoginCheckSignsTheServerSessionIn) {
    // Only a true answer ends the wait, so a refusal shows up as the Pump running out of time.
    bool ok = false;
    PlayerService::Instance().CheckShowPopupLogin([&](bool v) { ok = v; });
    ASSERT_TRUE(Pump([&] { return ok; }));
    // The test itself created no account, so both the identity and the session must come from the
    // login check.
    EXPECT_TRUE(ServerSession::HasSession());
    EXPECT_FALSE(ServerSession::CurrentUserId().empty());
}
