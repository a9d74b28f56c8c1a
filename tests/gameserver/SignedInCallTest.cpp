// A signed-in call over HTTP, as the game makes it: on standing keep-alive connections, with
// fewer workers than connections (so connections wait between requests and are taken up again),
// each call is answered by its session's stored state at that moment. A session signed out on
// another server, expired, or never issued is refused at its very next call, on a connection
// that was answered before the change; concurrent callers each get their own session's answer,
// their own backup included.
// The front's reply framing is checked with it: a client that waits for "100 Continue" gets it
// before it sends its body.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/StorageFixture.h"

namespace {

using namespace gameserver;
using nlohmann::json;

class SignedInCallTest : public BackendStorageTest {
protected:
    static constexpr int64_t kStart = 1767225600 + 86400;
    static constexpr int64_t kLife = 100;

    struct Case {
        const char* name;
        const char* player;
        int status; // of a call after the change
    };

    void SetUp() override {
        BackendStorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        ServerContent content;
        ASSERT_TRUE(settings_.Load(DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(DefaultContentDir(), error)) << error;
        settings_.sessionSeconds = kLife;
        settings_.signInPerAddressPerMinute = 0;
        for (auto* server : {&here_, &elsewhere_}) {
            auto storage = OpenStorage(db_, error);
            ASSERT_TRUE(storage) << error;
            ServerOptions o;
            o.threads = 4;
            o.clock = [this] { return now_.load(); };
            *server = std::make_unique<GameServer>(settings_, content, std::move(storage), o);
            ASSERT_TRUE((*server)->Start());
        }
    }
    void TearDown() override {
        here_.reset();
        elsewhere_.reset();
        BackendStorageTest::TearDown();
    }

    std::string Login(GameServer& server, const std::string& id) {
        httplib::Client c("127.0.0.1", server.Port());
        auto res = c.Post("/player/login", {{"client_key", settings_.clientKey}, {"api_version", "1"}},
                          httplib::Params{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p') + id}});
        if (!res || res->status != 200) return {};
        return json::parse(res->body).value("session_token", std::string());
    }
    httplib::Headers Signed(const std::string& id) const {
        Cipher cipher(settings_.password, settings_.saltKey);
        int64_t now = now_.load();
        json sh = {{"0", 100}, {"1", "b"}, {"2", now}, {"3", settings_.passphrase}};
        auto it = tokens_.find(id);
        return {{"client_key", settings_.clientKey},
                {"api_version", "1"},
                {"auth_provider", "0"},
                {"auth_token", id},
                {"session_token", it == tokens_.end() ? "never-issued" : it->second},
                {"data", cipher.Seal(sh.dump())},
                {"time", std::to_string(now)}};
    }
    static int Status(httplib::Client& c, const httplib::Headers& h) {
        auto res = c.Get("/event/get", h);
        return res ? res->status : 0;
    }

    // Four players signed in, each answered once on a standing connection of its own; then one
    // signs out on the other server and one's session runs out.
    void SignInAndChange(std::vector<std::unique_ptr<httplib::Client>>& standing) {
        now_ = kStart;
        tokens_["expired"] = Login(*here_, "expired");
        now_ = kStart + kLife / 2;
        for (const char* id : {"valid", "signed_out"}) tokens_[id] = Login(*here_, id);
        for (const char* id : {"valid", "signed_out", "expired"}) ASSERT_FALSE(tokens_[id].empty()) << id;
        for (const Case& c : kCases) {
            standing.push_back(std::make_unique<httplib::Client>("127.0.0.1", here_->Port()));
            standing.back()->set_keep_alive(true);
            standing.back()->set_read_timeout(10, 0);
            int before = Status(*standing.back(), Signed(c.player));
            ASSERT_EQ(before, std::string(c.player) == "nobody" ? 401 : 200) << c.name << " before the change";
        }
        httplib::Client other("127.0.0.1", elsewhere_->Port());
        auto out = other.Post("/player/logout", Signed("signed_out"), "", "text/plain");
        ASSERT_TRUE(out);
        ASSERT_EQ(out->status, 200);
        now_ = kStart + kLife; // the expired session's last second has passed
    }

    const std::vector<Case> kCases = {
        {"valid", "valid", 200},
        {"signed out on another server", "signed_out", 401},
        {"expired", "expired", 401},
        {"unknown", "nobody", 401},
    };
    ServerSettings settings_;
    std::unique_ptr<GameServer> here_, elsewhere_;
    std::map<std::string, std::string> tokens_;
    std::atomic<int64_t> now_{kStart};
};

TEST_P(SignedInCallTest, TheVeryNextCallSeesTheStoredSession) {
    std::vector<std::unique_ptr<httplib::Client>> standing;
    SignInAndChange(standing);
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < kCases.size(); ++i)
        EXPECT_EQ(Status(*standing[i], Signed(kCases[i].player)), kCases[i].status) << kCases[i].name;
}

TEST_P(SignedInCallTest, ConcurrentCallersOnMoreConnectionsThanWorkersEachGetTheirOwnAnswer) {
    std::vector<std::unique_ptr<httplib::Client>> standing;
    SignInAndChange(standing);
    if (HasFatalFailure()) return;
    constexpr int kCallers = 16, kCalls = 25;
    std::vector<std::vector<int>> got(kCallers);
    std::atomic<bool> go{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t)
        callers.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", here_->Port());
            c.set_keep_alive(true);
            c.set_read_timeout(10, 0);
            while (!go.load()) std::this_thread::yield();
            for (int k = 0; k < kCalls; ++k)
                got[size_t(t)].push_back(Status(c, Signed(kCases[size_t(t + k) % kCases.size()].player)));
        });
    go = true;
    for (auto& th : callers) th.join();
    for (int t = 0; t < kCallers; ++t)
        for (int k = 0; k < kCalls; ++k) {
            const Case& c = kCases[size_t(t + k) % kCases.size()];
            EXPECT_EQ(got[size_t(t)][size_t(k)], c.status) << c.name << ", caller " << t << " call " << k;
        }
}

// Backup loads of many players at once, on more connections than workers: each call gets its
// own player's backup whole (one large enough to arrive in many reads, one player with none),
// as do many loads of one player at once; a backup saved after them is what the next load gets,
// and a session signed out on another server is refused at its very next load.
TEST_P(SignedInCallTest, ConcurrentBackupLoadsEachGetTheirOwnPlayersBackupWhole) {
    now_ = kStart;
    constexpr int kPlayers = 12, kLoads = 4;
    std::vector<std::string> ids, backups;
    for (int i = 0; i < kPlayers; ++i) {
        ids.push_back("loader" + std::to_string(i));
        tokens_[ids.back()] = Login(*here_, ids.back());
        ASSERT_FALSE(tokens_[ids.back()].empty()) << ids.back();
        auto player = here_->Storage().FindPlayer(0, ids.back());
        ASSERT_TRUE(player) << ids.back();
        std::string body;
        if (i == 1) {
            uint64_t x = 88172645463325252ull; // a text that compresses little
            while (body.size() < 3'000'000) {
                x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                body += static_cast<char>('a' + x % 26);
            }
        } else if (i > 1) {
            body = std::string(1000 + i, static_cast<char>('a' + i)) + ids.back();
        }
        backups.push_back(body);
        if (!body.empty()) ASSERT_TRUE(here_->Storage().SaveBackup(player->id, body, 0, "", "1", "test", kStart)) << ids.back();
    }
    auto load = [this](httplib::Client& c, const std::string& id) {
        httplib::Headers h = Signed(id);
        h.erase("client_key");
        h.emplace("client_key", settings_.backUpClientKey);
        h.emplace("game_id", std::to_string(settings_.backUpGameId));
        return c.Get("/data/load", h);
    };
    std::vector<std::unique_ptr<httplib::Client>> standing;
    for (int i = 0; i < kPlayers; ++i) {
        standing.push_back(std::make_unique<httplib::Client>("127.0.0.1", here_->Port()));
        standing.back()->set_keep_alive(true);
        standing.back()->set_read_timeout(20, 0);
    }
    std::vector<std::vector<std::pair<int, bool>>> got(kPlayers); // status, whether the body was the player's
    std::atomic<bool> go{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < kPlayers; ++t)
        callers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int k = 0; k < kLoads; ++k) {
                auto res = load(*standing[size_t(t)], ids[size_t(t)]);
                got[size_t(t)].push_back({res ? res->status : 0, res && res->body == backups[size_t(t)]});
            }
        });
    go = true;
    for (auto& th : callers) th.join();
    for (int t = 0; t < kPlayers; ++t)
        for (int k = 0; k < kLoads; ++k) {
            EXPECT_EQ(got[size_t(t)][size_t(k)].first, 200) << ids[size_t(t)] << " load " << k;
            EXPECT_TRUE(got[size_t(t)][size_t(k)].second) << ids[size_t(t)] << " load " << k;
        }

    // Many loads of one player at once, each whole; a backup saved after them is what the next
    // load gets.
    std::vector<int> whole(kPlayers, 0);
    callers.clear();
    go = false;
    for (int t = 0; t < kPlayers; ++t)
        callers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int k = 0; k < 2; ++k) {
                auto res = load(*standing[size_t(t)], ids[1]);
                whole[size_t(t)] += res && res->status == 200 && res->body == backups[1];
            }
        });
    go = true;
    for (auto& th : callers) th.join();
    for (int t = 0; t < kPlayers; ++t) EXPECT_EQ(whole[size_t(t)], 2) << "caller " << t << " of one player's backup";
    const std::string newer = backups[1].substr(0, 1000) + "newer";
    ASSERT_TRUE(here_->Storage().SaveBackup(here_->Storage().FindPlayer(0, ids[1])->id, newer, 0, "", "1", "test", kStart));
    auto after = load(*standing[0], ids[1]);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, newer);

    httplib::Client other("127.0.0.1", elsewhere_->Port());
    auto out = other.Post("/player/logout", Signed(ids[2]), "", "text/plain");
    ASSERT_TRUE(out);
    ASSERT_EQ(out->status, 200);
    auto refused = load(*standing[2], ids[2]);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(refused->body.find(backups[2]), std::string::npos);
    auto still = load(*standing[3], ids[3]);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200);
    EXPECT_EQ(still->body, backups[3]);
}

INSTANTIATE_TEST_SUITE_P(Backends, SignedInCallTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

// A client that asks to be told before it sends its body gets the interim answer while the
// server waits for the body, then the call's own reply.
TEST(HttpFrontTest, AnInterimContinueLeavesBeforeTheBodyIsAwaited) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gw_front_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    ServerSettings settings;
    ServerContent content;
    ASSERT_TRUE(settings.Load(DefaultSettingsPath(), error)) << error;
    ASSERT_TRUE(content.Load(DefaultContentDir(), error)) << error;
    auto storage = OpenStorage((dir / "s.sqlite").string(), error);
    ASSERT_TRUE(storage) << error;
    ServerOptions o;
    o.threads = 2;
    GameServer server(settings, content, std::move(storage), o);
    ASSERT_TRUE(server.Start());

    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server.Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    auto sendText = [fd](const std::string& s) { return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == ssize_t(s.size()); };
    auto readSome = [fd](std::string& got) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) got.append(buf, size_t(n));
        return n > 0;
    };
    std::string body = "auth_provider=0&auth_token=ann&auth_proof=" + std::string(32, 'a');
    ASSERT_TRUE(sendText("POST /player/login HTTP/1.1\r\nHost: x\r\nclient_key: " + settings.clientKey +
                         "\r\napi_version: 1\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
                         "Content-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n"));
    std::string got;
    while (got.find("\r\n\r\n") == std::string::npos && readSome(got)) {
    }
    EXPECT_EQ(got.rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << got;
    ASSERT_TRUE(sendText(body));
    got.clear();
    while (got.find("\r\n\r\n") == std::string::npos && readSome(got)) {
    }
    EXPECT_EQ(got.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << got;
    ::close(fd);
    server.Stop();
    fs::remove_all(dir);
}

} // namespace
