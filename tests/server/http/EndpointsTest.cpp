// The endpoint clients against the game server: happy paths, refusals and failures.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Console.h"
#include "foundation/time/TimeManager.h"
#include "server/http/endpoints/ConfigZQHttpClient.h"
#include "server/http/endpoints/DataHttpClient.h"
#include "server/http/endpoints/EventHttpClient.h"
#include "server/http/endpoints/GiftCodeHttpClient.h"
#include "server/http/endpoints/PlayerHttpClient.h"
#include "server/http/endpoints/RegionHttpClient.h"
#include "server/http/endpoints/SocialHttpClient.h"
#include "server/http/endpoints/TournamentHttpClient.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

using online_test::OnlineTest;

// Runs the game's endpoint clients against a real game server on the loopback and checks the reply
// codes, the parsed replies and what the server stored. A request moves on only while frames are
// stepped, so a test starts a call, pumps until the callback sets a flag and then reads the
// results the callback left in locals or in a Reply. Most tests sign a guest in first, because the
// server ties a session to one player's identity. The second fixture adds a small local server
// with late, failing and unreadable replies, to show which codes and defaults the clients make of
// them.
class EndpointsTest : public OnlineTest {};

TEST_F(EndpointsTest, RegionSyncsTheClockOnceAndAWrongCipherFallsBackToTheDevice) {
    // OnlineTest leaves the clock already synced, so without this reset the IsSyncedTimeWithServer
    // check below would hold even if the region reply never set the time.
    TimeManager::Reset();
    bool done = false, success = false;
    std::string country;
    client_->regionHttpClient().GetRegion([&](bool ok, const std::string& c) {
        success = ok;
        country = c;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(success);
    EXPECT_EQ(country, "us");
    EXPECT_TRUE(TimeManager::Instance().IsSyncedTimeWithServer());
    // The server's clock stands still at kServerNow while the round trip takes real time, hence a
    // tolerance of five seconds instead of equality.
    EXPECT_NEAR(TimeManager::Instance().NowInSeconds(), online_test::kServerNow, 5);

    TimeManager::Reset();
    // The client now holds another password than the server. CreateClients has to follow, as it
    // does in the fixture's set-up, so that the endpoint clients are made anew with it.
    client_->password = "not the server's password";
    client_->CreateClients();
    done = false;
    client_->regionHttpClient().GetRegion([&](bool ok, const std::string& c) {
        success = ok;
        country = c;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(success);
    // The second callback overwrote the country, so this "us" is the one handed over with the
    // failure: callers get a usable country even when ok is false.
    EXPECT_EQ(country, "us");
    EXPECT_FALSE(TimeManager::Instance().IsSyncedTimeWithServer());
    TimeManager::Reset();
}

TEST_F(EndpointsTest, CallsWithoutASessionAreRefusedWith401) {
    ServerSession::EnsureGuestAccount(); // an identity, but never signed in
    // The event schedule is the same for every player: it needs no session.
    auto events = Call([&](TextCallback cb) { client_->eventClient().GetAllEvent(cb); });
    EXPECT_EQ(events.code, 200);
    auto profile = Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "US", "EN", cb); });
    EXPECT_EQ(profile.code, 401);
    // The call that just gave 200 without a session gives 401 once it carries a token the server
    // did not issue. A session is optional for the schedule, but one that is sent must be valid.
    client_->SetSessionToken("00112233445566778899aabbccddeeff");
    EXPECT_EQ(Call([&](TextCallback cb) { client_->eventClient().GetAllEvent(cb); }).code, 401);
}

TEST_F(EndpointsTest, ASessionUsedForAnotherPlayersIdentityIsRefusedWith403) {
    SignInGuest();
    // The session still belongs to the guest, while the identity the client reads from BaseUser
    // now names someone else. The token itself is valid, so the answer is 403 and not the 401 of
    // an unknown session.
    BaseUser::Instance().UserInfoData().token_id = "somebody-else";
    EXPECT_EQ(Call([&](TextCallback cb) { client_->eventClient().GetAllEvent(cb); }).code, 403);
    bool done = false;
    const engine::net::HttpResponse* none = nullptr;
    int status = 0;
    client_->giftCodeClient().ClaimGiftCode("WELCOME", [&](const engine::net::HttpResponse* r) {
        // A null response becomes 0, so a request that got no reply cannot pass for the expected
        // 403.
        status = r ? r->statusCode : 0;
        none = r;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(status, 403);
}

TEST_F(EndpointsTest, ASecondSignInNeedsTheSameProof) {
    SignInGuest();
    std::string id = ServerSession::CurrentUserId();
    // Replaces the proof used at the first sign-in. The server holds on to that first proof for
    // the account, so the same id with another one must not get a new session.
    ServerSession::SetProof(0, id, std::string(64, 'f'));
    client_->SetSessionToken("");
    // Both start at values the test does not expect, so the checks pass only if the callback
    // really reported a refusal.
    bool done = false, ok = true;
    int code = 0;
    ServerSession::SignIn([&](bool good, int c) {
        ok = good;
        code = c;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 403);
}

TEST_F(EndpointsTest, TheProfileIsValidatedAndStored) {
    SignInGuest();
    EXPECT_EQ(Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "US", "EN", cb); }).code, 200);
    // Looks into the server's storage and not at a reply, which shows that the profile was kept
    // and in what form: "US" was sent and "us" is stored.
    auto p = server_->Storage().FindPlayer(0, ServerSession::CurrentUserId());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Ann");
    EXPECT_EQ(p->country, "us");
    // An empty name is refused, and so is a country of three letters below, although each call's
    // other fields are acceptable.
    auto bad = Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("", "us", "en", cb); });
    EXPECT_EQ(bad.code, 400);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "usa", "en", cb); }).code, 400);
}

TEST_F(EndpointsTest, EventsConfigurationAndTheFeatureSwitchAreServed) {
    SignInGuest();
    auto events = Call([&](TextCallback cb) { client_->eventClient().GetAllEvent(cb); });
    ASSERT_EQ(events.code, 200);
    auto list = EventDataParse::ParseList(events.text);
    // Has to be an ASSERT: the next line reads list[0], which is undefined on an empty vector.
    ASSERT_FALSE(list.empty());
    EXPECT_LT(list[0].event_start, list[0].event_end);

    bool done = false, ok = false;
    int rate = 0;
    client_->configZQ().GetConfigZQ([&](bool success, const ConfigInfo* c) {
        ok = success;
        // A missing config gives -1 and an uncalled callback leaves 0, so 30 can only come from a
        // config that was delivered.
        rate = c ? c->rate_show_popup_sale_endgame : -1;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(rate, 30);

    done = false;
    std::string body;
    client_->giftCodeClient().CheckGiftCodeEnabled([&](const engine::net::HttpResponse* r) {
        // With no response the body stays empty. Parsing empty text throws, so the test then fails
        // instead of comparing a made-up value.
        body = r ? r->body : "";
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(nlohmann::json::parse(body)["data"], false);
}

TEST_F(EndpointsTest, AGiftCodeIsTrimmedClaimedOnceAndTheAdminSearchNeedsTheAdminKey) {
    SignInGuest();
    // Makes one claim, waits for it and returns the status with the raw body, as the refusals
    // below share status 400 and the body carries the finer code.
    auto claim = [&](const std::string& code) {
        bool done = false;
        int status = 0;
        std::string body;
        client_->giftCodeClient().ClaimGiftCode(code, [&](const engine::net::HttpResponse* r) {
            status = r ? r->statusCode : 0;
            body = r ? r->body : "";
            done = true;
        });
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which does not
        // compile in a lambda that returns a pair.
        EXPECT_TRUE(Pump([&] { return done; }));
        return std::make_pair(status, body);
    };
    // The blanks around the code must be gone before it is looked up, otherwise this claim would
    // end in 400 like the unknown code below.
    auto first = claim("  WELCOME ");
    ASSERT_EQ(first.first, 200);
    auto reward = GiftCodeReward::Parse(first.second);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->item.size(), 2u);
    // Without the blanks this is still the same code for the same player, so it counts as a
    // repeat: status 400 with code 16 in the body.
    auto again = claim("WELCOME");
    EXPECT_EQ(again.first, 400);
    EXPECT_EQ(nlohmann::json::parse(again.second)["code"], 16);
    EXPECT_EQ(claim("NO-SUCH-CODE").first, 400);

    JsonObject q;
    q["code"] = "WELCOME";
    // The player is signed in here, yet the game's own client gets 401: a player's session does
    // not open the admin search.
    EXPECT_EQ(Call([&](TextCallback cb) { client_->eventClient().GetAllGiftCodeReceived(q, cb); }).code, 401);

    // A plain HTTP client is used so that the test can set the admin_key header itself, first with
    // a wrong value and then with the one the fixture gave the server.
    httplib::Client admin("127.0.0.1", server_->Port());
    auto wrong = admin.Get("/giftcode/admin/search?code=WELCOME", {{"admin_key", "guess"}});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    auto right = admin.Get("/giftcode/admin/search?code=WELCOME", {{"admin_key", online_test::kAdminKey}});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->status, 200);
    // One entry, since only the first claim succeeded; the refused repeat left no record.
    EXPECT_EQ(nlohmann::json::parse(right->body).size(), 1u);
}

TEST_F(EndpointsTest, CommentsAreCreatedListedAndLikedOnce) {
    SignInGuest();
    // The comment list shows the author's name under "4", so the profile needs a name before the
    // comment is written.
    Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "us", "en", cb); });
    // The ampersand would split the text if it were sent unescaped in a form or query; the list
    // below must give it back unchanged.
    auto made = Call([&](TextCallback cb) { client_->socialClient().CreateComment(0, 3, "en", "Use mages & archers", cb); });
    ASSERT_EQ(made.code, 200);
    // The new comment's id comes back under "0" and is what LikeComment takes. The second like of
    // the same id by the same player is refused with 400.
    std::string id = nlohmann::json::parse(made.text)["0"];
    auto list = Call([&](TextCallback cb) { client_->socialClient().GetComment(0, 3, "en", 0, cb); });
    ASSERT_EQ(list.code, 200);
    auto items = nlohmann::json::parse(list.text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["5"], "Use mages & archers");
    EXPECT_EQ(items[0]["4"], "Ann");
    EXPECT_EQ(Call([&](TextCallback cb) { client_->socialClient().LikeComment(id, cb); }).code, 200);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->socialClient().LikeComment(id, cb); }).code, 400);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->socialClient().CreateComment(0, 3, "en", "   ", cb); }).code, 400);
}

TEST_F(EndpointsTest, ATournamentRunIsStartedScoredAndRanked) {
    SignInGuest();
    Call([&](TextCallback cb) { client_->playerClient().UpdateUserInfo("Ann", "us", "en", cb); });
    auto config = Call([&](TextCallback cb) { client_->tournamentClient().GetConfig(cb); });
    ASSERT_EQ(config.code, 200);
    EXPECT_EQ(nlohmann::json::parse(config.text)["6"], online_test::kServerNow);

    // A result without a start is refused.
    JsonObject play;
    play["2"] = 12;
    play["3"] = 5;
    play["4"] = {{"0", 10}, {"5", 2}}; // enemies the season's map spawns
    play["5"] = 300;
    // A braced list of plain numbers becomes a JSON array, while the list of pairs that each begin
    // with a string, two lines up, becomes an object.
    play["6"] = {1, 2};
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().UpdateRanking(play, cb); }).code, 400);

    // currentSeason is a static hook shared by the whole program. It is set back to 0 further
    // down, or the season would leak into the tests that run later.
    TournamentHttpClient::currentSeason = [] { return 1; };
    auto start = Call([&](TextCallback cb) { client_->tournamentClient().StartTournament(cb); });
    EXPECT_EQ(start.code, 200);
    EXPECT_EQ(client_->tournamentClient().currentSeasonWhenStartTournament, 1);
    // value() gives an empty text when the reply has no ticket, so a start without one shows up as
    // a refused result in the next check.
    play["8"] = nlohmann::json::parse(start.text).value("ticket", ""); // the start's ticket
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().UpdateRanking(play, cb); }).code, 200);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().UpdateRanking(play, cb); }).code, 409)
        << "one result per ticket";
    TournamentHttpClient::currentSeason = [] { return 0; };

    auto group = Call([&](TextCallback cb) { client_->tournamentClient().GetRanking(0, cb); });
    ASSERT_EQ(group.code, 200);
    auto g = nlohmann::json::parse(group.text);
    ASSERT_EQ(g["1"].size(), 1u);
    // Worked out from the play above: 5 under "3" times 2 is 10, ten enemies "0" at 1 each are 10,
    // and two enemies "5" at 10 each are 20, so 40. Sending the result twice has not doubled it.
    EXPECT_EQ(g["1"][0]["4"], 5 * 2 + 10 * 1 + 2 * 10); // early seconds, then kills by enemy score
    EXPECT_EQ(g["2"], 4);                                // one energy used
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().GetRanking(7, cb); }).code, 400);
    auto me = Call([&](TextCallback cb) { client_->tournamentClient().GetPlayerRanking(cb); });
    EXPECT_EQ(nlohmann::json::parse(me.text)["1"], "Ann");
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().BuyMaxEnergy(cb); }).code, 200);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->tournamentClient().SetVip(3, cb); }).code, 200);
}

TEST_F(EndpointsTest, TheVersionCheckSendsTheProductIndex) {
    client_->bundleName = "not-a-listed-build";
    // A bundle name that is not in the list gives index 0; a listed one gives its position, as
    // bundles[3] shows.
    EXPECT_EQ(DataHttpClient::ProductIndex(), 0);
    client_->bundleName = client_->bundles[3];
    EXPECT_EQ(DataHttpClient::ProductIndex(), 3);
    client_->VersionForCheck = 50;
    auto r = Call([&](TextCallback cb) { client_->dataClient().CheckGameVersion(cb, false); });
    ASSERT_EQ(r.code, 200);
    EXPECT_EQ(nlohmann::json::parse(r.text)["code"], 1);
}

// A server that misbehaves on purpose.
class BadServerTest : public OnlineTest {
protected:
    // The base fixture comes first because it creates the runtime and client. The routes are in
    // place before the server starts to listen.
    void SetUp() override {
        OnlineTest::SetUp();
        // Answers after 1.5 seconds, which is longer than the 0.5 second timeout the failure test
        // sets.
        bad_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        bad_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("{\"code\":2}", "application/json");
        });
        bad_.Get("/created", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content("", "text/plain");
        });
        bad_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
        // Sends back the body and the Content-Type with a bar between them, so one reply shows
        // both what was posted and how it was labelled.
        bad_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        // Binding before the thread starts makes the port known here, and letting the system
        // choose it avoids clashes with other programs.
        port_ = bad_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, so it needs a thread of its own. The
        // loop that follows keeps a test from sending requests before the server runs.
        thread_ = std::thread([this] { bad_.listen_after_bind(); });
        while (!bad_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base_ = "http://127.0.0.1:" + std::to_string(port_) + "/";
    }
    void TearDown() override {
        engine::net::HttpClient::Instance().Shutdown(); // closes the kept connections first
        bad_.stop();
        // stop() has to come first or join would wait for ever. The joinable check covers a set-up
        // that ended before the thread was started.
        if (thread_.joinable()) thread_.join();
        OnlineTest::TearDown();
    }
    httplib::Server bad_;
    std::thread thread_;
    int port_ = 0;
    std::string base_;
};

TEST_F(BadServerTest, FailuresComeBackOnceAsCodesAndTheClientGoesOn) {
    engine::ConsoleCapture log;
    engine::net::HttpClient::Instance().SetTimeout(0.5f);
    auto slow = Call([&](TextCallback cb) { client_->CreateGET(base_ + "slow", nullptr, nullptr, cb); });
    // Call also returns when its own wait runs out, with done still false, so this tells a
    // reported timeout from a callback that never came.
    EXPECT_TRUE(slow.done);
    EXPECT_EQ(slow.code, 500);
    // The HTTP client is one shared instance, so the short timeout would also apply to the calls
    // that follow.
    engine::net::HttpClient::Instance().SetTimeout(15);
    EXPECT_EQ(Call([&](TextCallback cb) { client_->CreateGET(base_ + "fail", nullptr, nullptr, cb); }).code, 503);
    auto created = Call([&](TextCallback cb) { client_->CreateGET(base_ + "created", nullptr, nullptr, cb); });
    EXPECT_EQ(created.code, 201);
    // A 201 keeps its code, but its empty body is replaced by the default message, so the caller
    // has a text to show.
    EXPECT_EQ(created.text, servermessage::IMessageProvider::DefaultMessage());
    // Nothing listens on port 1 of the loopback.
    auto refused = Call([&](TextCallback cb) { client_->CreateGET("http://127.0.0.1:1/x", nullptr, nullptr, cb); });
    EXPECT_EQ(refused.code, 500);

    bool timedOutLine = false;
    for (const auto& l : log.Lines())
        if (l.text.find("Timed Out!") != std::string::npos) timedOutLine = true;
    EXPECT_TRUE(timedOutLine);
}

TEST_F(BadServerTest, RepliesThatDoNotParseEndInTheSafeDefaults) {
    // The garbage route answers with status 200, so the failures below come from reading the body
    // and not from the status.
    client_->RegionServerUrl = base_ + "garbage";
    client_->getConfigZQUrl = base_ + "garbage";
    bool done = false, ok = true;
    std::string country;
    client_->regionHttpClient().GetRegion([&](bool s, const std::string& c) {
        ok = s;
        country = c;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(country, "us");
    done = false;
    ok = true;
    client_->configZQ().GetConfigZQ([&](bool s, const ConfigInfo* c) {
        // True if either success or a config was reported, so the check below asks for both a
        // failure and a null config.
        ok = s || c;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(EventDataParse::ParseList("<html>").empty());
    // One incomplete record does not cost the whole list: the first has only "0" and is dropped,
    // the second also has "1", "4" and "5" and stays.
    EXPECT_EQ(EventDataParse::ParseList("[{\"0\":\"a\"},{\"0\":\"b\",\"1\":3,\"4\":1,\"5\":2}]").size(), 1u);
}

TEST_F(BadServerTest, APostSendsItsTextExactlyAndAFormEncoded) {
    auto text = Call([&](TextCallback cb) {
        client_->CreatePOST(base_ + "echo", nullptr, GameClient::Body::Text("h\xc3\xa9 & =x"), cb);
    });
    // The bytes arrive untouched, with the two-byte letter, the ampersand and the equals sign
    // unescaped. Nothing follows the bar, so a text body carries no Content-Type.
    EXPECT_EQ(text.text, "h\xc3\xa9 & =x|");
    auto none = Call([&](TextCallback cb) { client_->CreatePOST(base_ + "echo", nullptr, GameClient::Body::None(), cb); });
    EXPECT_EQ(none.text, "|");
    JsonObject form;
    form["a"] = "1 & 2";
    form["b"] = 3;
    auto f = Call([&](TextCallback cb) { client_->CreatePOST(base_ + "echo", nullptr, GameClient::Body::Form(form), cb); });
    // Only the form is encoded: in "1 & 2" each space becomes %20, not a plus sign, and the
    // ampersand %26, while the number 3 is written without quotes.
    EXPECT_EQ(f.text, "a=1%20%26%202&b=3|application/x-www-form-urlencoded");
}
