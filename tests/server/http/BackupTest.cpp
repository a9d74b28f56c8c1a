// Cloud backup and restore through the backup server, on both back ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "server/http/core/StringCompressor.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

using online_test::OnlineTest;

// Sends the player state to the backup server and reads it back, checking the round trip, the
// refusals and what is logged. BackupTest runs each of its tests once per storage back end, with
// Save and Load blocking until the reply is in. BackupFlowTest covers upload timing, exception
// reports and the log on the default set-up. The signed-in account is shared state: the session
// token in the client and the token_id in BaseUser together decide whose backup is reached, so
// tests switch players by changing these.
class BackupTest : public OnlineTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Without PostgreSQL only the state part is set up before skipping, so no server or client
    // exists for that run.
    void SetUp() override {
        bool pg = std::string(GetParam()) == "postgresql";
        if (pg && !pg_test::Cluster::Get().Available()) {
            state_test::StateTest::SetUp();
            GTEST_SKIP() << "PostgreSQL back end not tested: " << pg_test::Cluster::Get().Reason();
        }
        StartAll(pg ? Backend::PostgreSQL : Backend::SQLite);
    }
    void TearDown() override {
        // No client means that SetUp stopped at the skip; the tear-down must then match the
        // smaller set-up.
        if (!client_) {
            state_test::StateTest::TearDown();
            return;
        }
        OnlineTest::TearDown();
    }

    Reply Save(BackUpType type = BackUpType::MANUAL) {
        return Call([&](TextCallback cb) { client_->backUpClient().SaveToCloud(type, "Click back up", cb, false); });
    }
    Reply Load() { return Call([&](TextCallback cb) { client_->backUpClient().LoadFromCloud(cb, false); }); }

    // The account of this device moved to a second device: a fresh store and saved state, the
    // same account and its proof.
    void SecondDevice() {
        // Account and proof are read first, because the reset and the new store below would take
        // them away.
        int provider = ServerSession::CurrentProvider();
        std::string id = ServerSession::CurrentUserId();
        std::string proof = ServerSession::ProofFor(provider, id);
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        // The store is closed before its file is removed, and opening it again starts an empty
        // one, as on a new device.
        CloseStore();
        std::filesystem::remove(StorePath());
        OpenStore();
        // Without the old token the sign-in has to succeed on the proof alone.
        client_->SetSessionToken("");
        UserInfo& info = BaseUser::Instance().UserInfoData();
        info.token_id = id;
        info.auth_provider = provider;
        ServerSession::SetProof(provider, id, proof);
        bool done = false, ok = false;
        // The callback writes to locals, so the function has to wait for done before it returns.
        ServerSession::SignIn([&](bool good, int) {
            ok = good;
            done = true;
        });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(ok);
    }
};

TEST_P(BackupTest, ABackupRestoredOnASecondDeviceBringsBackTheState) {
    SignInGuest();
    BaseUser::Instance().MoneyData().gem = 1234;
    std::string before = BaseUser::Instance().GetDataCloud();
    auto saved = Save();
    ASSERT_EQ(saved.code, 200);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("time_backup").empty());

    SecondDevice();
    // Shows that the second device starts without the value, so finding 1234 later proves the
    // restore.
    EXPECT_NE(BaseUser::Instance().MoneyData().gem, 1234);
    auto loaded = Load();
    ASSERT_EQ(loaded.code, 200);
    // The loaded text is already expanded and equals the saved state character for character.
    EXPECT_EQ(loaded.text, before);
    ASSERT_TRUE(BaseUser::Instance().SetDataFromCloud(loaded.text));
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem, 1234);
}

TEST_P(BackupTest, NoBackupYetLoadsAnEmptyTextAndAnUploadSignsInFirst) {
    ServerSession::EnsureGuestAccount();
    // The account exists but has no session yet, so the upload that follows has to sign in by
    // itself.
    ASSERT_FALSE(ServerSession::HasSession());
    EXPECT_EQ(Save().code, 200);
    EXPECT_TRUE(ServerSession::HasSession());
    // Both the token and the account must go; with either one kept, the next load would not be a
    // clean new player.
    client_->SetSessionToken("");
    BaseUser::ResetInstance();
    ServerSession::EnsureGuestAccount(); // another player
    auto loaded = Load();
    // Having no backup is a success with empty text, not an error code.
    EXPECT_EQ(loaded.code, 200);
    EXPECT_TRUE(loaded.text.empty());
}

TEST_P(BackupTest, TheServerRefusesABodyThatDoesNotExpandAndKeepsTheGoodBackup) {
    SignInGuest();
    ASSERT_EQ(Save().code, 200);
    std::string good = Load().text;
    ASSERT_FALSE(good.empty());
    // Posts the body as given, without the compression SaveToCloud adds, under the normal headers,
    // so that a refusal is due to the body alone.
    auto send = [&](const std::string& body) {
        JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
            AbstractHttpClient::PrepareHeader(client_->GetBackUpApiVersion(), client_->GetBackUpClientKey()));
        h["game_version"] = "1.0.0";
        h["type"] = 1;
        h["description"] = "";
        h["game_id"] = client_->GetBackUpGameId();
        h["device_model"] = "test";
        return Call([&](TextCallback cb) {
            client_->CreatePOST(client_->GetBackUpUrl() + "data/save", &h, GameClient::Body::Text(body), cb);
        });
    };
    // Each body gets one check further than the one before: base64, gzip, JSON, and the kind of
    // JSON value, though the list comes before the broken text.
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"not base64", "%%%"},
        {"base64 of no gzip", "AAAAAA=="},
        {"expands to a list, not the state", CompressString::StringCompressor::CompressString("[1,2]")},
        {"expands to text that is no JSON", CompressString::StringCompressor::CompressString("{\"a\":")},
    };
    for (const Case& c : cases) EXPECT_EQ(send(c.body).code, 400) << c.what;
    // 5 * 1024 * 1024 is 5,242,880 characters, refused for its size with a code of its own.
    EXPECT_EQ(send(std::string(5 * 1024 * 1024, 'A')).code, 413);
    EXPECT_EQ(Load().text, good);
}

TEST_P(BackupTest, AnotherPlayersSessionNeverReachesThisPlayersBackup) {
    SignInGuest();
    BaseUser::Instance().MoneyData().gem = 77;
    ASSERT_EQ(Save().code, 200);
    // The first player's token is kept to show at the end that the backup is still reachable with
    // it.
    std::string mine = client_->SessionToken();
    std::string myId = ServerSession::CurrentUserId();
    // Another player on another device.
    BaseUser::ResetInstance();
    client_->SetSessionToken("");
    SignInGuest();
    EXPECT_NE(ServerSession::CurrentUserId(), myId);
    EXPECT_TRUE(Load().text.empty());
    // Naming the first player with the second's session.
    BaseUser::Instance().UserInfoData().token_id = myId;
    EXPECT_EQ(Load().code, 403);
    // And without any session (the client would sign in first, so the call is made by hand).
    httplib::Client raw("127.0.0.1", server_->Port());
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(client_->GetBackUpApiVersion(), client_->GetBackUpClientKey()));
    httplib::Headers headers;
    // Everything but the session token is sent, so the 401 can only come from its absence.
    for (const auto& [k, v] : h.items())
        if (k != "session_token") headers.emplace(k, GameClient::ValueText(v));
    auto r = raw.Get("/data/load", headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    client_->SetSessionToken(mine);
    // The id is still the first player's; with the matching token the same load succeeds, so the
    // 403 came from the wrong session.
    EXPECT_EQ(Load().code, 200);
}

// The names are compared as text in SetUp; any name but "postgresql" would select SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, BackupTest, ::testing::Values("sqlite", "postgresql"));

class BackupFlowTest : public OnlineTest {};

TEST_F(BackupFlowTest, AutomaticUploadsNeedTheFourthMapAndASignedInAccountAndKeepTheirWindow) {
    BackUpHttpClient& b = client_->backUpClient();
    int queued = 0;
    // A static hook that refers to a local counter, so it is cleared before the test ends.
    BackUpHttpClient::queueEventRecord = [&] { ++queued; };
    runtime_->RunFrames(30); // game time past 0
    // Without a star on the fourth map nothing goes, but the window is used.
    b.AutoSaveToCloud("[Campaign] Auto save when complete map 1");
    EXPECT_EQ(queued, 1);
    // The attempt above used the window although nothing was uploaded, so a second check is turned
    // down and raises no event.
    EXPECT_FALSE(b.CheckTimeSaveToCloud());
    EXPECT_EQ(queued, 1);
    // 660 frames are enough for the window to open again.
    runtime_->RunFrames(11 * 60);
    EXPECT_TRUE(b.CheckTimeSaveToCloud());
    EXPECT_EQ(queued, 2);
    BackUpHttpClient::queueEventRecord = nullptr;
    EXPECT_EQ(engine::net::HttpClient::Instance().Pending(), 0u);
}

TEST_F(BackupFlowTest, AnExceptionReportIsStoredOncePerSpacing) {
    SignInGuest();
    runtime_->RunFor(3.2);
    client_->backUpClient().LogExceptionToServer("NullReference:\n at Wave.Start");
    // No frame runs between the two calls, so the second falls within the spacing and is dropped.
    client_->backUpClient().LogExceptionToServer("dropped: too soon");
    ASSERT_TRUE(Pump([&] { return engine::net::HttpClient::Instance().Pending() == 0; }));
    ASSERT_TRUE(Pump([&] { return server_->Storage().CountExceptions() == 1; }, 5));
    EXPECT_EQ(server_->Storage().CountExceptions(), 1);
}

TEST_F(BackupFlowTest, NoSecretAndNoBodyReachesTheLog) {
    // Started before the sign-in, so that the lines logged while session and proof are set up are
    // searched too.
    engine::ConsoleCapture log;
    SignInGuest();
    // A number unlikely to turn up by chance, so finding it in a line means that the state was
    // printed.
    BaseUser::Instance().MoneyData().gem = 31337;
    ASSERT_EQ(Call([&](TextCallback cb) { client_->backUpClient().SaveToCloud(BackUpType::MANUAL, "m", cb, false); }).code, 200);
    auto loaded = Call([&](TextCallback cb) { client_->backUpClient().LoadFromCloud(cb, false); });
    ASSERT_EQ(loaded.code, 200);
    std::string proof = ServerSession::ProofFor(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
    // Compresses the same state again to get the body's text. Its first 40 characters are enough
    // to find a body that was cut short in the log.
    std::string compressed = CompressString::StringCompressor::CompressString(BaseUser::Instance().GetDataCloud());
    for (const auto& line : log.Lines()) {
        // Each entry has to be non-empty: find() of an empty string matches at position 0 and
        // would fail every line.
        for (const std::string& secret : {client_->SessionToken(), proof, client_->GetServerClientKey(), client_->GetBackUpClientKey(),
                                          client_->password, client_->GetPassphrase(), compressed.substr(0, 40)})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("31337"), std::string::npos) << line.text; // the saved state itself
    }
}

TEST_F(BackupFlowTest, AnExceptionTheEngineLogsIsReportedFromAnyThreadWhenTheSwitchIsOn) {
    SignInGuest();
    LockScene* lock = engine::Object::Create("LockScene")->AddComponent<LockScene>();
    // The switch is off first, so the pending count of 0 below shows that an exception alone sends
    // nothing.
    lock->LogExceptionToServer = false;
    runtime_->RunFor(3.5);
    Log::Exception(std::string_view("switched off: not reported"));
    runtime_->RunFrames(2);
    EXPECT_EQ(engine::net::HttpClient::Instance().Pending(), 0u);
    lock->LogExceptionToServer = true;
    std::thread other([] { Log::Exception(std::string_view("InvalidOperation in a worker")); });
    // The worker is joined before pumping, so its exception has been logged by the time the wait
    // for the stored row begins.
    other.join();
    ASSERT_TRUE(Pump([&] { return server_->Storage().CountExceptions() == 1; }, 5));
}
