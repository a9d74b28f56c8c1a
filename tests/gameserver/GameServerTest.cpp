// The game server's own checks, called over HTTP without the game's client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/PgTestCluster.h"

namespace fs = std::filesystem;
using namespace gameserver;
using nlohmann::json;

namespace {

struct Running {
    std::unique_ptr<GameServer> server;
    ServerSettings settings;
};

Running Start(const std::string& db) {
    Running r;
    std::string error;
    ServerContent content;
    EXPECT_TRUE(r.settings.Load(DefaultSettingsPath(), error)) << error;
    EXPECT_TRUE(content.Load(DefaultContentDir(), error)) << error;
    auto storage = OpenStorage(db, error);
    EXPECT_TRUE(storage) << error;
    ServerOptions o;
    o.threads = 4;
    r.server = std::make_unique<GameServer>(r.settings, content, std::move(storage), o);
    EXPECT_TRUE(r.server->Start());
    return r;
}

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gw_gs_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        r_ = Start((dir_ / "s.sqlite").string());
    }
    void TearDown() override {
        r_.server.reset();
        fs::remove_all(dir_);
    }

    httplib::Headers Key() const { return {{"client_key", r_.settings.clientKey}, {"api_version", "1"}}; }
    std::string Login(httplib::Client& c, const std::string& id, const std::string& proof, int* status = nullptr) {
        auto res = c.Post("/player/login", Key(), httplib::Params{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", proof}});
        if (status) *status = res ? res->status : 0;
        if (!res || res->status != 200) return {};
        return json::parse(res->body)["session_token"];
    }
    httplib::Headers Signed(const std::string& id, const std::string& token, const std::string& passphrase = {}) const {
        Cipher cipher(r_.settings.password, r_.settings.saltKey);
        json sh = {{"0", 100}, {"1", "b"}, {"2", 77}, {"3", passphrase.empty() ? r_.settings.passphrase : passphrase}};
        httplib::Headers h = Key();
        h.emplace("auth_provider", "0");
        h.emplace("auth_token", id);
        h.emplace("session_token", token);
        h.emplace("data", cipher.Seal(sh.dump()));
        h.emplace("time", "77");
        return h;
    }

    fs::path dir_;
    Running r_;
};

TEST_F(GameServerTest, EachCheckOfACallAnswersWithItsOwnCode) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    ASSERT_FALSE(token.empty());
    httplib::Headers good = Signed("ann", token);
    ASSERT_EQ(c.Get("/event/get", good)->status, 200);

    struct Case {
        const char* what;
        std::function<void(httplib::Headers&)> change;
        int status;
        int code;
    } cases[] = {
        {"no client key", [](httplib::Headers& h) { h.erase("client_key"); }, 403, 5},
        {"wrong client key", [](httplib::Headers& h) { h.erase("client_key"); h.emplace("client_key", "x"); }, 403, 7},
        {"wrong api version", [](httplib::Headers& h) { h.erase("api_version"); h.emplace("api_version", "9"); }, 400, 8},
        {"no security header", [](httplib::Headers& h) { h.erase("data"); }, 403, 1},
        {"time differs from the sealed one", [](httplib::Headers& h) { h.erase("time"); h.emplace("time", "78"); }, 403, 1},
        {"no session", [](httplib::Headers& h) { h.erase("session_token"); }, 401, 1},
        {"unknown session", [](httplib::Headers& h) { h.erase("session_token"); h.emplace("session_token", "ff"); }, 401, 1},
        {"another identity", [](httplib::Headers& h) { h.erase("auth_token"); h.emplace("auth_token", "bob"); }, 403, 1},
    };
    for (const Case& k : cases) {
        httplib::Headers h = good;
        k.change(h);
        auto res = c.Get("/event/get", h);
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
        EXPECT_EQ(json::parse(res->body)["code"], k.code) << k.what;
    }
    auto wrongPassphrase = c.Get("/event/get", Signed("ann", token, "guessed"));
    EXPECT_EQ(wrongPassphrase->status, 403);
    EXPECT_EQ(c.Get("/no/such/path")->status, 404);
}

TEST_F(GameServerTest, SignInBindsTheFirstProofAndRefusesBadForms) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    int status = 0;
    EXPECT_FALSE(Login(c, "ann", std::string(32, 'a'), &status).empty());
    EXPECT_FALSE(Login(c, "ann", std::string(32, 'a'), &status).empty()); // the same proof again
    Login(c, "ann", std::string(32, 'b'), &status);
    EXPECT_EQ(status, 403);
    Login(c, "ann", "short", &status);
    EXPECT_EQ(status, 400);
    Login(c, "", std::string(32, 'a'), &status);
    EXPECT_EQ(status, 400);
    Login(c, std::string(200, 'x'), std::string(32, 'a'), &status);
    EXPECT_EQ(status, 400);
    auto noKey = c.Post("/player/login", httplib::Params{{"auth_provider", "0"}, {"auth_token", "z"}, {"auth_proof", std::string(32, 'a')}});
    EXPECT_EQ(noKey->status, 403);
}

TEST_F(GameServerTest, BodiesPastTheirLimitsAreRefused) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = Signed("ann", token);
    h.erase("client_key");
    h.emplace("client_key", r_.settings.backUpClientKey);
    auto huge = c.Post("/data/exception/log", h, std::string(r_.settings.maxExceptionBytes + 1, 'e'), "text/plain");
    EXPECT_EQ(huge->status, 413);
    auto past = c.Post("/data/save", h, std::string(r_.settings.maxBackupBytes + 10000, 'A'), "text/plain");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 413);
    httplib::Headers s = Signed("ann", token);
    auto comment = c.Post("/social/create-comment", s,
                          httplib::Params{{"game_mode", "0"}, {"map_id", "1"}, {"language", "en"}, {"message", std::string(501, 'm')}});
    EXPECT_EQ(comment->status, 400);
}

TEST(GameServerCluster, TwoServersOnOneDatabaseShareTheirSessions) {
    GW_REQUIRE_POSTGRES();
    std::string db = pg_test::Cluster::Get().NewDatabase();
    ASSERT_FALSE(db.empty());
    Running a = Start(db), b = Start(db);
    httplib::Client ca("127.0.0.1", a.server->Port()), cb("127.0.0.1", b.server->Port());
    auto login = ca.Post("/player/login", {{"client_key", a.settings.clientKey}, {"api_version", "1"}},
                         httplib::Params{{"auth_provider", "0"}, {"auth_token", "ann"}, {"auth_proof", std::string(32, 'a')}});
    ASSERT_EQ(login->status, 200);
    std::string token = json::parse(login->body)["session_token"];
    Cipher cipher(a.settings.password, a.settings.saltKey);
    httplib::Headers h = {{"client_key", a.settings.clientKey}, {"api_version", "1"}, {"auth_provider", "0"},
                          {"auth_token", "ann"}, {"session_token", token}, {"time", "5"},
                          {"data", cipher.Seal(json{{"0", 1}, {"1", "b"}, {"2", 5}, {"3", a.settings.passphrase}}.dump())}};
    auto onB = cb.Post("/player/update-info", h, httplib::Params{{"name", "Ann"}, {"country", "us"}, {"language", "en"}});
    ASSERT_TRUE(onB);
    EXPECT_EQ(onB->status, 200);
    EXPECT_EQ(a.server->Storage().FindPlayer(0, "ann")->name, "Ann");
}

} // namespace
