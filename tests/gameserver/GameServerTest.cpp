// The game server's own checks, called over HTTP without the game's client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/crypto/Crypto.h"
#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/PgTestCluster.h"

namespace fs = std::filesystem;
using namespace gameserver;
using nlohmann::json;

namespace {

// A plain TCP connection to the server, for what a client library would not send.
int RawConnect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure the descriptor is closed here and the caller gets -1. On success the caller owns
    // it and must close it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
// Also true when the peer has closed or reset the connection, since poll reports those too.
// Callers tell data from an end by the recv that follows. With 0 ms it only looks and does not
// wait.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}
bool SendText(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
        // connection the server has closed into an error return; without it SIGPIPE would end the
        // whole test program.
        ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
// The status of the reply on the connection (0 when none came within a few seconds).
int ReplyStatus(int fd) {
    std::string got;
    char buf[4096];
    // Reads until the first line is complete. The five seconds bound each wait for more bytes, not
    // the whole reply.
    while (got.find("\r\n") == std::string::npos && Readable(fd, 5000)) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    // "HTTP/1.1 " is nine characters, so the three status digits sit at offsets 9 to 11 and at
    // least 12 characters are needed. From "HTTP/1.1 413 ..." atoi reads 413 and stops at the
    // blank.
    return got.rfind("HTTP/1.1 ", 0) == 0 && got.size() >= 12 ? std::atoi(got.c_str() + 9) : 0;
}
std::string Gzip(const std::string& plain) {
    auto bytes = engine::crypto::GzipCompress(engine::crypto::ToBytes(plain));
    // A failed compression gives an empty text, not an error, so a test notices it only by the
    // server's answer.
    return bytes ? engine::crypto::ToString(*bytes) : std::string();
}

// A backup body: the claimed length of the text, then its stream.
std::string BackupBody(uint32_t claimed, const std::string& stream) {
    std::string raw;
    // The length goes in front as four bytes, lowest first: 13 becomes 0d 00 00 00. Base64 then
    // covers the length and the stream together. The claimed value is not checked against the
    // stream, which lets a test claim a wrong one.
    for (int i = 0; i < 4; ++i) raw.push_back(static_cast<char>((claimed >> (8 * i)) & 0xff));
    return engine::crypto::Base64Encode(engine::crypto::ToBytes(raw + stream));
}

// Keeps the settings the server was started with beside it, so tests take keys, limits and windows
// from here instead of repeating their numbers.
struct Running {
    std::unique_ptr<GameServer> server;
    ServerSettings settings;
};

// Builds a server on the shipped settings and content with the given database. Failures are
// reported with EXPECT because gtest's ASSERT macros return without a value and cannot be used in
// a function that returns one.
Running Start(const std::string& db, std::function<int64_t()> clock = {},
              std::function<void(ServerSettings&, ServerContent&)> adjust = {}, ServerOptions o = {}) {
    Running r;
    std::string error;
    ServerContent content;
    EXPECT_TRUE(r.settings.Load(DefaultSettingsPath(), error)) << error;
    EXPECT_TRUE(content.Load(DefaultContentDir(), error)) << error;
    // Runs before the server is constructed, so what a test changes here is already in force when
    // the server starts.
    if (adjust) adjust(r.settings, content);
    auto storage = OpenStorage(db, error);
    EXPECT_TRUE(storage) << error;
    // The thread count and the clock are set after the caller's options arrive and replace
    // whatever those held. A test that needs another number of workers has to change this line.
    o.threads = 4;
    o.clock = std::move(clock);
    r.server = std::make_unique<GameServer>(r.settings, content, std::move(storage), o);
    EXPECT_TRUE(r.server->Start());
    return r;
}

// Gives each test a server of its own on a new SQLite file, with a clock that stands still until
// the test moves now_. That makes windows, waits and rate limits exact to the second. now_ is
// atomic because the server may read it on its own threads while the test changes it.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel processes out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("gw_gs_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Adjust is called from SetUp, when the object is fully built, so a derived fixture's
        // override is the one that runs. Called from the constructor it would be the base version.
        // Both lambdas keep a pointer to this fixture.
        r_ = Start((dir_ / "s.sqlite").string(), [this] { return now_.load(); },
                   [this](ServerSettings& s, ServerContent& c) { Adjust(s, c); }, options_);
    }
    // Settings and content of the test's server (before it starts).
    virtual void Adjust(ServerSettings&, ServerContent&) {}
    void TearDown() override {
        // The server has to go first: its database lies in the directory removed next, and its
        // clock reads now_, which is declared after r_ and would be destroyed before it if the
        // server were left to the destructor.
        r_.server.reset();
        fs::remove_all(dir_);
    }

    httplib::Headers Key() const { return {{"client_key", r_.settings.clientKey}, {"api_version", "1"}}; }
    // Returns an empty token on any refusal or missing reply. With `status` the caller can tell
    // them apart: 0 means that no reply came at all.
    std::string Login(httplib::Client& c, const std::string& id, const std::string& proof, int* status = nullptr) {
        auto res = c.Post("/player/login", Key(), httplib::Params{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", proof}});
        if (status) *status = res ? res->status : 0;
        if (!res || res->status != 200) return {};
        return json::parse(res->body)["session_token"];
    }
    // The headers of a backup call of `id`.
    httplib::Headers BackupHeaders(const std::string& id, const std::string& token) const {
        httplib::Headers h = Signed(id, token);
        // The headers are a multimap, so emplace adds a second client_key and does not replace the
        // first. The old one must be erased before the other key goes in.
        h.erase("client_key");
        h.emplace("client_key", r_.settings.backUpClientKey);
        h.emplace("game_id", "1");
        h.emplace("type", "0");
        return h;
    }
    // Builds the headers of a signed-in call. A small JSON object with the sealing time and the
    // passphrase is sealed into "data", and the same time is sent in clear as "time"; the two must
    // agree. A positive sealedAgo makes the header old, a negative one puts it ahead of the
    // server's clock.
    httplib::Headers Signed(const std::string& id, const std::string& token, const std::string& passphrase = {},
                            int64_t sealedAgo = 0) const {
        // The cipher is built from the same settings the server got, so the server can open what
        // is sealed here.
        Cipher cipher(r_.settings.password, r_.settings.saltKey);
        int64_t sealed = now_.load() - sealedAgo;
        json sh = {{"0", 100}, {"1", "b"}, {"2", sealed}, {"3", passphrase.empty() ? r_.settings.passphrase : passphrase}};
        httplib::Headers h = Key();
        h.emplace("auth_provider", "0");
        h.emplace("auth_token", id);
        h.emplace("session_token", token);
        h.emplace("data", cipher.Seal(sh.dump()));
        // Must be the value sealed above. The case with a "time" of 78 shows the server refusing a
        // header whose two times differ.
        h.emplace("time", std::to_string(sealed));
        return h;
    }

    fs::path dir_;
    Running r_;
    ServerOptions options_;
    // The server's clock: a day into the first tournament season of the shipped content.
    std::atomic<int64_t> now_{1767225600 + 86400};
};

// Starts from one set of headers that is known to pass and breaks a single thing per case, so each
// status and code can be traced to one check.
TEST_F(GameServerTest, EachCheckOfACallAnswersWithItsOwnCode) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    ASSERT_FALSE(token.empty());
    httplib::Headers good = Signed("ann", token);
    ASSERT_EQ(c.Get("/event/get", good)->status, 200);

    // `code` is compared for refusals only, and the 0 of the accepted case is never looked at.
    // Some codes repeat under different statuses, so the two are checked together.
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
        // The schedule is the same for every player: without a session the key and the security
        // header are enough.
        {"no session", [](httplib::Headers& h) { h.erase("session_token"); }, 200, 0},
        {"unknown session", [](httplib::Headers& h) { h.erase("session_token"); h.emplace("session_token", "ff"); }, 401, 1},
        {"another identity", [](httplib::Headers& h) { h.erase("auth_token"); h.emplace("auth_token", "bob"); }, 403, 1},
    };
    for (const Case& k : cases) {
        // A fresh copy per case, since a change must not carry over to the next one.
        httplib::Headers h = good;
        k.change(h);
        auto res = c.Get("/event/get", h);
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
        if (k.status != 200) {
            EXPECT_EQ(json::parse(res->body)["code"], k.code) << k.what;
        }
    }
    // This header is sealed with the right key and the right time and only its passphrase is
    // wrong, so opening the seal alone does not let a call through.
    auto wrongPassphrase = c.Get("/event/get", Signed("ann", token, "guessed"));
    EXPECT_EQ(wrongPassphrase->status, 403);
    // Sent without any header: an unknown path answers 404 before a client key is asked for.
    EXPECT_EQ(c.Get("/no/such/path")->status, 404);
}

// The first sign-in stores the proof for "ann". The same proof opens another session later, and a
// different one is refused with 403.
TEST_F(GameServerTest, SignInBindsTheFirstProofAndRefusesBadForms) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    int status = 0;
    EXPECT_FALSE(Login(c, "ann", std::string(32, 'a'), &status).empty());
    EXPECT_FALSE(Login(c, "ann", std::string(32, 'a'), &status).empty()); // the same proof again
    Login(c, "ann", std::string(32, 'b'), &status);
    EXPECT_EQ(status, 403);
    Login(c, "ann", "short", &status);
    // The account exists with another proof, yet a malformed proof gives 400 and not 403: its form
    // is judged before it is compared.
    EXPECT_EQ(status, 400);
    Login(c, "", std::string(32, 'a'), &status);
    EXPECT_EQ(status, 400);
    Login(c, std::string(200, 'x'), std::string(32, 'a'), &status);
    EXPECT_EQ(status, 400);
    // Well formed in all its fields but sent without the client key, so the 403 is about the key.
    auto noKey = c.Post("/player/login", httplib::Params{{"auth_provider", "0"}, {"auth_token", "z"}, {"auth_proof", std::string(32, 'a')}});
    EXPECT_EQ(noKey->status, 403);
}

TEST_F(GameServerTest, BodiesPastTheirLimitsAreRefused) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = Signed("ann", token);
    h.erase("client_key");
    h.emplace("client_key", r_.settings.backUpClientKey);
    // One byte past the limit. The size is taken from the settings, so the test follows a change
    // of the limit.
    auto huge = c.Post("/data/exception/log", h, std::string(r_.settings.maxExceptionBytes + 1, 'e'), "text/plain");
    EXPECT_EQ(huge->status, 413);
    auto past = c.Post("/data/save", h, std::string(r_.settings.maxBackupBytes + 10000, 'A'), "text/plain");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 413);
    httplib::Headers s = Signed("ann", token);
    auto comment = c.Post("/social/create-comment", s,
                          httplib::Params{{"game_mode", "0"}, {"map_id", "1"}, {"language", "en"}, {"message", std::string(501, 'm')}});
    // The whole body is small, and it is one field that is too long. That is a 400 from the check
    // of the message, not the 413 of a body past its limit.
    EXPECT_EQ(comment->status, 400);
}

// Covers both sides of the rule: text that is not strict UTF-8 is refused on the way in, and a row
// that holds such text anyway is left out on the way out, because one bad string would otherwise
// spoil the JSON of the whole list.
TEST_F(GameServerTest, TextThatIsNotStrictUtf8IsRefusedAndAStoredRowNeverBreaksAList) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string ann = Login(c, "ann", std::string(32, 'a')), bob = Login(c, "bob", std::string(32, 'b'));
    ASSERT_FALSE(ann.empty());
    ASSERT_FALSE(bob.empty());
    struct Case {
        // C0 AF is a slash stretched to two bytes, ED A0 80 would be the surrogate U+D800, F4 90
        // 80 80 would be U+110000, and E2 82 lacks its third byte. The letter after each escape is
        // an "l" because a hex escape swallows any hex digits that follow it; an "e" would become
        // part of the byte.
        const char* what;
        std::string text;
    } bad[] = {
        {"overlong slash", "Ev\xC0\xAFl"},         {"overlong three bytes", "Ev\xE0\x80\xAFl"},
        {"overlong four bytes", "Ev\xF0\x80\x80\xAFl"}, {"surrogate", "Ev\xED\xA0\x80l"},
        {"above U+10FFFF", "Ev\xF4\x90\x80\x80l"},  {"no such lead byte", "Ev\xF8\x88\x80\x80\x80l"},
        {"cut short", "Eve\xE2\x82"},               {"lone continuation", "Ev\x80l"},
    };
    for (const Case& k : bad) {
        auto info = c.Post("/player/update-info", Signed("ann", ann),
                           httplib::Params{{"name", k.text}, {"country", "us"}, {"language", "en"}});
        ASSERT_TRUE(info) << k.what;
        EXPECT_EQ(info->status, 400) << k.what;
        auto reg = c.Post("/account/register", Key(), httplib::Params{{"name", k.text}, {"secret", "long enough secret"}});
        EXPECT_EQ(reg->status, 400) << k.what;
        auto comment = c.Post("/social/create-comment", Signed("ann", ann),
                              httplib::Params{{"game_mode", "0"}, {"map_id", "1"}, {"language", "en"}, {"message", k.text}});
        EXPECT_EQ(comment->status, 400) << k.what;
    }
    // Characters of two, three and four bytes in one name, so a check that refused everything
    // beyond ASCII would fail here.
    auto good = c.Post("/player/update-info", Signed("ann", ann),
                       httplib::Params{{"name", "\xC3\x85sa \xE2\x9C\x93 \xF0\x9F\x98\x80"}, {"country", "us"}, {"language", "en"}});
    EXPECT_EQ(good->status, 200);

    // Rows written before the strict check: each is left out of its list, the rest still answer.
    IStorage& store = r_.server->Storage();
    // Goes to the storage directly, past the HTTP checks that would refuse these texts.
    auto bobId = store.FindPlayer(0, "bob")->id, annId = store.FindPlayer(0, "ann")->id;
    ASSERT_TRUE(store.UpdateProfile(bobId, "Ev\xC0\xAFl", "us", "en"));
    ASSERT_TRUE(store.AddComment(bobId, 0, 1, "en", "by a broken name", now_));
    ASSERT_TRUE(store.AddComment(annId, 0, 1, "en", "broken \xED\xA0\x80 text", now_));
    ASSERT_TRUE(store.AddComment(annId, 0, 1, "en", "fine", now_));
    auto list = c.Get("/social/get-comment?game_mode=0&map_id=1&language=en&offset=0", Signed("ann", ann));
    ASSERT_EQ(list->status, 200);
    json comments = json::parse(list->body);
    // Of the three comments one falls out for its author's broken name and one for its own broken
    // text. "ann" has a valid name by now, so only "fine" is left.
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]["5"], "fine");

    // Both players get a score in season 1, so the single ranking row expected below shows that
    // bob's was dropped for his name and not for want of a score.
    for (int64_t id : {bobId, annId}) {
        TournamentScore s;
        s.playerId = id;
        s.season = 1;
        s.score = 100 + id;
        s.wave = 3;
        ASSERT_TRUE(store.PutSeasonScore(s));
    }
    auto ranking = c.Get("/tournament/get-ranking?type=1", Signed("ann", ann));
    ASSERT_EQ(ranking->status, 200);
    json rows = json::parse(ranking->body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["0"], 1);
    auto group = c.Get("/tournament/get-ranking?type=0", Signed("ann", ann));
    // Only the status is checked: the group ranking must still answer while one of its possible
    // members has an unreadable name.
    EXPECT_EQ(group->status, 200);
}

TEST_F(GameServerTest, BodiesAreBoundedHoweverTheyAreFramed) {
    // A chunked body past the limit is cut where the limit lies, not held whole.
    int fd = RawConnect(r_.server->Port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendText(fd, "POST /player/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // A chunk states its size in hexadecimal: 10000 is 0x10000, or 65536 bytes. The loop below
    // stops as soon as the server has something to say or the connection breaks, and gives up
    // after three times the backup limit, so a server that never refuses does not hang the test.
    std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    for (size_t sent = 0; sent < 3 * r_.settings.maxBackupBytes && !Readable(fd, 0); sent += chunk.size())
        if (!SendText(fd, chunk)) break;
    EXPECT_EQ(ReplyStatus(fd), 413);
    ::close(fd);

    // A compressed body is refused unread: its expanded size cannot be known before it is expanded.
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = Signed("ann", token);
    h.emplace("Content-Encoding", "gzip");
    // About a megabyte of blanks shrinks to a tiny body, far under any limit on the bytes
    // received. The refusal therefore has to come from the encoding header, with 415.
    auto gz = c.Post("/analytics/log", h, Gzip("{\"events\":[]}" + std::string(1 << 20, ' ')), "application/json");
    ASSERT_TRUE(gz);
    EXPECT_EQ(gz->status, 415);

    // A body that says it is too large is refused before it is read; the server goes on serving.
    fd = RawConnect(r_.server->Port());
    // Claims 300000000 bytes and sends two. A server that waited for the rest would not answer
    // within the time ReplyStatus allows, and the status would be 0.
    ASSERT_TRUE(SendText(fd, "POST /data/save HTTP/1.1\r\nHost: x\r\nContent-Length: 300000000\r\n\r\nxx"));
    EXPECT_EQ(ReplyStatus(fd), 413);
    ::close(fd);
    EXPECT_EQ(c.Get("/config/get")->status, 200);
}

// A recursive parser uses stack for each level, so 30000 levels could bring the process down
// instead of raising an error. The depth has to be judged on the raw text, before parsing.
TEST_F(GameServerTest, DeeplyNestedJsonIsRefusedBeforeItIsParsed) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    const int depth = 30000;
    std::string deep = std::string(depth, '[') + std::string(depth, ']');
    // The nested part sits deep in an otherwise well-formed event, so a look at the outermost
    // level alone would not find it.
    std::string events = "{\"events\":[{\"id\":\"e1\",\"name\":\"n\",\"values\":{\"v\":" + deep + "}}]}";
    auto analytics = c.Post("/analytics/log", Signed("ann", token), events, "application/json");
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->status, 400);
    // The tournament is started first, so the 400 that follows is about the body and not about a
    // tournament that was never started.
    ASSERT_EQ(c.Post("/tournament/start", Signed("ann", token), "", "text/plain")->status, 200);
    auto ranking = c.Post("/tournament/update-ranking", Signed("ann", token),
                          "{\"1\":1,\"2\":3,\"3\":0,\"5\":60,\"6\":" + deep + "}", "application/json");
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->status, 400);
    // Nesting within the bound, and brackets inside texts, are read as before.
    std::string shallow = "{\"events\":[{\"id\":\"e2\",\"name\":\"[[[[\",\"values\":{\"v\":\"" + std::string(100, '{') + "\"}}]}";
    EXPECT_EQ(c.Post("/analytics/log", Signed("ann", token), shallow, "application/json")->status, 200);
}

TEST_F(GameServerTest, ABackupWhoseStreamDiffersFromItsClaimNeverReplacesTheGoodOne) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = BackupHeaders("ann", token);
    // {"money":100} is 13 characters long, so this claim is true. It is the backup that has to
    // survive the refusals below.
    std::string good = BackupBody(13, Gzip("{\"money\":100}"));
    ASSERT_EQ(c.Post("/data/save", h, good, "text/plain")->status, 200);
    // In the first five cases the claim and the stream disagree, or the stream is damaged or
    // followed by more. In the last three the claim is true: 4000008 is four million letters plus
    // the eight characters around them, 7 is the length of [1,2,3], and 202 is 101 brackets each
    // way. Those must fail for their ratio, their kind and their depth.
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"more text in the stream than claimed", BackupBody(2, Gzip("{}" + std::string(200000, ' ')))},
        {"bytes after the stream's end", BackupBody(2, Gzip("{}") + "trailing")},
        {"a second stream after the first", BackupBody(2, Gzip("{}") + Gzip(std::string(100000, ' ')))},
        {"less text than claimed", BackupBody(3, Gzip("{}"))},
        {"the stream cut short", BackupBody(13, Gzip("{\"money\":100}").substr(0, 12))},
        // 4 MB of text from a stream of a few KB: far more than a saved state expands.
        {"a text a thousand times its stream",
         BackupBody(4000008, Gzip("{\"a\":\"" + std::string(4000000, 'x') + "\"}"))},
        {"not an object", BackupBody(7, Gzip("[1,2,3]"))},
        {"nested past the limit", BackupBody(202, Gzip(std::string(101, '[') + std::string(101, ']')))},
    };
    for (const Case& k : cases) {
        auto res = c.Post("/data/save", h, k.body, "text/plain");
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, 400) << k.what;
    }
    auto load = c.Get("/data/load", h);
    ASSERT_EQ(load->status, 200);
    // Compared byte for byte with the body that was sent, after eight refused saves for the same
    // player: a refusal must neither replace nor touch the stored backup.
    EXPECT_EQ(load->body, good);
}

// Backups received at once share a memory budget: past it a call is answered 503 with the time
// to come back, never a failure of the server.
class BackupBudgetTest : public GameServerTest {
protected:
    // Eight MiB leaves room for one of the test's bodies but not for eight of them at once.
    void Adjust(ServerSettings& s, ServerContent&) override { s.backupBytesInFlight = 8 * 1024 * 1024; }
};

TEST_F(BackupBudgetTest, BackupsPastTheBudgetOfThoseInFlightComeBackLater) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = BackupHeaders("ann", token);
    // A state that compresses little: about 2.2 MB of body, several at once past the budget.
    std::string text = "{\"noise\":\"";
    // A fixed, nonzero start for a xorshift generator, so the text is the same on each run. From
    // zero the shifts would give zero for ever, and the text would compress to almost nothing.
    uint64_t x = 88172645463325252ull;
    while (text.size() < 1600000) {
        // Letters drawn evenly from 26 carry about 4.7 bits each, so gzip cannot take them much
        // below three fifths of their size.
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        text += static_cast<char>('a' + x % 26);
    }
    text += "\"}";
    std::string body = BackupBody(uint32_t(text.size()), Gzip(text));
    // A body at or past the limit could be answered 413, and the test would then say nothing about
    // the budget.
    ASSERT_LT(body.size(), r_.settings.maxBackupBytes);
    ASSERT_EQ(c.Post("/data/save", h, body, "text/plain")->status, 200) << "one alone";

    // Each thread writes only its own element, which needs no lock for a vector of int or of
    // string. The results are read after the threads are joined.
    std::vector<int> statuses(8);
    std::vector<std::string> retry(8);
    std::vector<std::thread> threads;
    std::atomic<int> waiting{8};
    for (size_t i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // A client for each thread, because calls through a single client would share its
            // connection and go out one after another.
            httplib::Client one("127.0.0.1", r_.server->Port());
            one.set_read_timeout(60);
            // The counter is a starting line: each thread counts itself in and spins until all
            // eight are there, so the bodies arrive together and overlap in the server.
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();
            auto res = one.Post("/data/save", h, body, "text/plain");
            statuses[i] = res ? res->status : 0;
            if (res) retry[i] = res->get_header_value("Retry-After");
        });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(statuses[i] == 200 || statuses[i] == 503) << statuses[i];
        if (statuses[i] == 503) {
            EXPECT_FALSE(retry[i].empty());
        }
    }
    // How many get through depends on timing, so only the two ends are fixed: at least one save is
    // stored and at least one is turned away.
    EXPECT_GE(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_GE(std::count(statuses.begin(), statuses.end(), 503), 1);
    EXPECT_EQ(c.Get("/data/load", h)->body, body);
}

// The clock stands still during the test, so the edges are exact: a header sealed `window` seconds
// ago or ahead is accepted, and one second older is refused. The last case needs a window shorter
// than an hour.
TEST_F(GameServerTest, ASecurityHeaderIsGoodOnlyNearTheServersClock) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    const int64_t window = r_.settings.securityWindowSeconds;
    struct Case {
        const char* what;
        int64_t sealedAgo;
        int status;
    } cases[] = {
        {"just now", 0, 200},
        {"at the window's edge", window, 200},
        {"ahead within the window", -window, 200},
        {"just past the window", window + 1, 403},
        {"400 days ago", 400 * 86400, 403},
        {"an hour ahead", -3600, 403},
    };
    for (const Case& k : cases) {
        // The session is the same in each case and stays valid, so only the age of the header can
        // change the answer.
        auto res = c.Get("/event/get", Signed("ann", token, {}, k.sealedAgo));
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
    }
}

// The cases separate two conditions of a claim: without the gift code key the answer is 403, even
// with a valid session, and with the key but no session it is 401. The game's ordinary client key
// does not stand in for the gift code one.
TEST_F(GameServerTest, TheFeatureSwitchesAndGiftCodeClaimsNeedTheirClientKey) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Params feature{{"client_version", "1"}, {"feature", "ios_gift_code"}};
    EXPECT_EQ(c.Post("/data/feature/check", feature)->status, 403);
    EXPECT_EQ(c.Post("/data/feature/check", Key(), feature)->status, 200);

    // The user id is the one the session belongs to, and a single case gets as far as claiming, so
    // no refusal here can come from a second claim.
    httplib::Params claim{{"game_id", "1"}, {"code", "WELCOME"}, {"login_provider", "0"}, {"user_id", "ann"}};
    httplib::Headers giftKey = {{"client_key", r_.settings.giftCodeClientKey}, {"api_version", "1"}};
    httplib::Headers session = {{"session_token", token}};
    httplib::Headers both = giftKey;
    both.emplace("session_token", token);
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"the session alone", session, 403},
        {"the game's client key", {{"client_key", r_.settings.clientKey}, {"api_version", "1"}, {"session_token", token}}, 403},
        {"the key alone", giftKey, 401},
        {"the key and the session", both, 200},
    };
    for (const Case& k : cases) {
        auto res = c.Post("/giftcode/claim", k.headers, claim);
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
    }
}

TEST_F(GameServerTest, SessionsEndOnLogoutAreCappedPerPlayerAndExpire) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    const int cap = r_.settings.maxSessionsPerPlayer;
    std::vector<std::string> tokens;
    // Three sign-ins more than the cap. With a cap of 5 there are eight tokens, and the oldest
    // three, 0 to 2, must be dead while 3 to 7 still work.
    for (int i = 0; i < cap + 3; ++i) {
        tokens.push_back(Login(c, "ann", std::string(32, 'a')));
        // Gives the sessions different ages, so which ones are the oldest is not left to chance.
        now_ += 1;
    }
    // Signs anew at each call with the present clock, so a 401 after the clock has moved is about
    // the session and not about an old security header.
    auto status = [&](const std::string& token) { return c.Get("/event/get", Signed("ann", token))->status; };
    for (int i = 0; i < cap + 3; ++i) EXPECT_EQ(status(tokens[size_t(i)]), i < 3 ? 401 : 200) << "sign-in " << i;

    // Logging out takes the client key and the session token, with no security header. The second
    // try with the same token gives 401, as the session is gone.
    httplib::Headers logout = Key();
    logout.emplace("session_token", tokens.back());
    EXPECT_EQ(c.Post("/player/logout", logout, "", "text/plain")->status, 200);
    EXPECT_EQ(status(tokens.back()), 401);
    EXPECT_EQ(c.Post("/player/logout", logout, "", "text/plain")->status, 401);
    EXPECT_EQ(status(tokens[3]), 200); // the player's other devices stay signed in

    // Moves the clock on by a whole session lifetime at once. tokens[3] was made before that, so
    // it is past its end, while signing in again with the same proof still works.
    now_ += r_.settings.sessionSeconds;
    EXPECT_EQ(status(tokens[3]), 401);
    std::string fresh = Login(c, "ann", std::string(32, 'a'));
    EXPECT_EQ(status(fresh), 200);
}

// Tries both directions: a client that claims 99 stays at 0, and after the server's own record
// says 3 a client that sends 0 does not lower it. The call is answered 200 each time, so its
// status does not show that the value is ignored.
TEST_F(GameServerTest, TheVipLevelComesOnlyFromTheServersOwnRecord) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string token = Login(c, "ann", std::string(32, 'a'));
    auto vip = [&] { return json::parse(c.Get("/tournament/get-player-data", Signed("ann", token))->body)["8"]; };
    EXPECT_EQ(c.Post("/tournament/set-vip", Signed("ann", token), httplib::Params{{"vip", "99"}})->status, 200);
    EXPECT_EQ(vip(), 0);
    // Written through the storage, since the HTTP call has no effect on the level.
    ASSERT_TRUE(r_.server->Storage().SetVip(r_.server->Storage().FindPlayer(0, "ann")->id, 3));
    EXPECT_EQ(c.Post("/tournament/set-vip", Signed("ann", token), httplib::Params{{"vip", "0"}})->status, 200);
    EXPECT_EQ(vip(), 3);
}

TEST_F(GameServerTest, GuessingAndFloodingAreRateLimitedWithAClearAnswer) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    ASSERT_FALSE(Login(c, "ann", std::string(32, 'a')).empty());
    // A refusal counts only when it is complete: status 429, code 1 in the body and a Retry-After
    // of at least one second. Any other 429 fails the test.
    auto refused = [](const httplib::Result& r) {
        return r && r->status == 429 && json::parse(r->body)["code"] == 1 && std::atoi(r->get_header_value("Retry-After").c_str()) >= 1;
    };
    // Guessing one account's proof: refused past the account's burst, even with the right proof.
    int status = 0;
    // The good sign-in above already used one try, so burst minus one wrong proofs use up the
    // rest. With a burst of 10 that is 1 + 9, and the eleventh try is refused. The clock does not
    // move meanwhile, so nothing is regained.
    for (int i = 0; i < int(r_.settings.signInPerAccountBurst) - 1; ++i) {
        Login(c, "ann", std::string(32, 'z'), &status);
        EXPECT_EQ(status, 403);
    }
    auto guess = c.Post("/player/login", Key(), httplib::Params{{"auth_provider", "0"}, {"auth_token", "ann"}, {"auth_proof", std::string(32, 'a')}});
    EXPECT_TRUE(refused(guess));
    // A minute later the account may sign in again.
    now_ += 60;
    EXPECT_FALSE(Login(c, "ann", std::string(32, 'a')).empty());
    // Many accounts from one address: refused past the address's burst.
    int limited = 0;
    for (int i = 0; i < int(r_.settings.signInPerAddressBurst) + 5; ++i) {
        // Each name is new and signs in once, so no account comes near its own limit and a 429
        // here is the address's.
        Login(c, "guest" + std::to_string(i), std::string(32, 'g'), &status);
        limited += status == 429;
    }
    // Not an exact number, because the earlier sign-ins came from the same address and may have
    // used part of its allowance.
    EXPECT_GT(limited, 0);
    // The admin credential.
    for (int i = 0; i < int(r_.settings.adminPerAddressBurst); ++i)
        EXPECT_EQ(c.Get("/giftcode/admin/search?code=X", {{"admin_key", "guess" + std::to_string(i)}})->status, 403);
    // The loop above spent the burst with wrong keys, each answered 403. This next guess is not
    // judged at all.
    EXPECT_TRUE(refused(c.Get("/giftcode/admin/search?code=X", {{"admin_key", "guess"}})));
    // Exception reports by their bytes.
    now_ += 60;
    std::string token = Login(c, "ann", std::string(32, 'a'));
    httplib::Headers h = Signed("ann", token);
    h.erase("client_key");
    h.emplace("client_key", r_.settings.backUpClientKey);
    std::string report(r_.settings.maxExceptionBytes, 'e');
    int sent = 0;
    // The bound of 100 lets the test end when no limit takes hold; the count below then fails
    // instead of the loop running on.
    while (sent < 100) {
        auto r = c.Post("/data/exception/log", h, report, "text/plain");
        if (refused(r)) break;
        ASSERT_EQ(r->status, 200);
        ++sent;
    }
    // The allowance is in bytes, so the number of full-size reports is the burst divided by the
    // report's size, rounded down: a burst worth 2.5 reports lets two through.
    EXPECT_EQ(sent, int(r_.settings.exceptionBytesPerPlayerBurst / double(report.size())));
}

class SlowClientTest : public GameServerTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, because that is where the options are handed to the
        // server. The test opens four idle and four slow connections to match this number.
        options_.threads = 4;
        GameServerTest::SetUp();
    }
    void Adjust(ServerSettings& s, ServerContent&) override {
        // Short limits keep the test quick. They must stay well under the four seconds or so for
        // which the slow clients go on sending.
        s.requestReadSeconds = 2;
        s.keepAliveIdleSeconds = 2;
    }
};

TEST_F(SlowClientTest, IdleAndSlowConnectionsDoNotHoldTheWorkers) {
    // As many idle connections as there are workers, and as many that send a header line now
    // and then and never finish their request.
    std::vector<int> idle, slow;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(RawConnect(r_.server->Port()));
        slow.push_back(RawConnect(r_.server->Port()));
        // Only the request line is sent. The blank line that ends the headers never follows, so
        // the request stays unfinished.
        ASSERT_TRUE(SendText(slow.back(), "GET /config/get HTTP/1.1\r\n"));
    }
    std::atomic<bool> stop{false};
    // Touched by the trickle thread alone until it is joined. Elements of a vector of bool share
    // bytes, so a second thread must not write here, not even to another index.
    std::vector<bool> cut(slow.size(), false);
    std::thread trickle([&] {
        // Ten rounds 400 ms apart last about four seconds, twice the read limit. A limit that
        // started afresh with each header line would never cut these connections, so the whole
        // request has to be timed.
        for (int round = 0; round < 10 && !stop; ++round) {
            for (size_t i = 0; i < slow.size(); ++i) {
                if (cut[i]) continue;
                if (Readable(slow[i], 0)) {
                    char b[512];
                    ::recv(slow[i], b, sizeof b, 0); // the refusal, or the end of the connection
                    // Being readable is enough: the server has nothing to send on an unfinished
                    // request but a refusal or the close.
                    cut[i] = true;
                    continue;
                }
                if (!SendText(slow[i], "X-Slow: " + std::to_string(round) + "\r\n")) cut[i] = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    });
    httplib::Client c("127.0.0.1", r_.server->Port());
    // Without free workers these calls would run into the three-second limits and return no
    // result.
    c.set_connection_timeout(3, 0);
    c.set_read_timeout(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto res = c.Get("/config/get");
        ASSERT_TRUE(res) << "call " << i << " got no reply while the slow clients held on";
        EXPECT_EQ(res->status, 200);
    }
    // The join comes before `cut` is read, as it makes the thread's writes visible here and lets
    // the slow clients finish their rounds.
    trickle.join();
    // The slow requests were cut at their read limit, the idle connections at the idle limit.
    for (size_t i = 0; i < slow.size(); ++i) EXPECT_TRUE(cut[i]) << "slow connection " << i;
    for (int fd : idle) {
        char b[16];
        ASSERT_TRUE(Readable(fd, 5000));
        // Zero or less is the end of the connection. A positive count would mean that the server
        // sent something to a client that had asked for nothing.
        EXPECT_LE(::recv(fd, b, sizeof b, 0), 0);
    }
    for (int fd : idle) ::close(fd);
    for (int fd : slow) ::close(fd);
}

// Signs in at one server and uses the token at the other, which can know it only through the
// shared database. The changed name is then read back through the first server.
TEST(GameServerCluster, TwoServersOnOneDatabaseShareTheirSessions) {
    GW_REQUIRE_POSTGRES();
    std::string db = pg_test::Cluster::Get().NewDatabase();
    ASSERT_FALSE(db.empty());
    // Neither server is given a clock, so the security header below is sealed with the system time
    // and not with a fixed one.
    Running a = Start(db), b = Start(db);
    httplib::Client ca("127.0.0.1", a.server->Port()), cb("127.0.0.1", b.server->Port());
    auto login = ca.Post("/player/login", {{"client_key", a.settings.clientKey}, {"api_version", "1"}},
                         httplib::Params{{"auth_provider", "0"}, {"auth_token", "ann"}, {"auth_proof", std::string(32, 'a')}});
    ASSERT_EQ(login->status, 200);
    std::string token = json::parse(login->body)["session_token"];
    // Both servers load the same default settings, so what is sealed with the first one's password
    // opens on the second.
    Cipher cipher(a.settings.password, a.settings.saltKey);
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    httplib::Headers h = {{"client_key", a.settings.clientKey}, {"api_version", "1"}, {"auth_provider", "0"},
                          {"auth_token", "ann"}, {"session_token", token}, {"time", std::to_string(now)},
                          {"data", cipher.Seal(json{{"0", 1}, {"1", "b"}, {"2", now}, {"3", a.settings.passphrase}}.dump())}};
    auto onB = cb.Post("/player/update-info", h, httplib::Params{{"name", "Ann"}, {"country", "us"}, {"language", "en"}});
    ASSERT_TRUE(onB);
    EXPECT_EQ(onB->status, 200);
    EXPECT_EQ(a.server->Storage().FindPlayer(0, "ann")->name, "Ann");
}

} // namespace

// Behind a reverse proxy the host names, the limits per address count the client's address the
// proxy forwarded; from any other peer the header is the client's word and counts for nothing.
class ProxiedServerTest : public GameServerTest {
protected:
    // The test's client connects over loopback, so naming that address as trusted makes the client
    // itself play the proxy.
    void Adjust(ServerSettings& s, ServerContent&) override { s.trustedProxies = {"127.0.0.1"}; }
};

TEST_F(ProxiedServerTest, TheLimitsPerAddressCountTheAddressATrustedProxyForwards) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    // The key is wrong in each call, so 403 means that the guess was judged and 429 that the
    // forwarded address had no tries left.
    auto admin = [&](const std::string& forwarded) {
        httplib::Headers h = {{"admin_key", "guess"}};
        if (!forwarded.empty()) h.emplace("X-Forwarded-For", forwarded);
        return c.Get("/giftcode/admin/search?code=X", h)->status;
    };
    const int burst = int(r_.settings.adminPerAddressBurst);
    for (int i = 0; i < burst; ++i) EXPECT_EQ(admin("203.0.113.7"), 403) << i;
    // The clock stands still, so the allowance spent by the loop above does not come back before
    // this call.
    EXPECT_EQ(admin("203.0.113.7"), 429);
    EXPECT_EQ(admin("198.51.100.2"), 403) << "another client behind the same proxy";
    // A client that writes its own header in front of the proxy's: the proxy's last entry counts.
    EXPECT_EQ(admin("198.51.100.9, 203.0.113.7"), 429);
}

TEST(ServerSettingsTest, TheConnectionCapAndTheTrustedProxiesAreSettings) {
    // Holds the keys shared by all the cases. The first case loads it with nothing added, so a
    // refusal in a later case is due to what that case adds.
    auto base = [] {
        return json{{"ClientKey", "k"}, {"BackUpClientKey", "b"}, {"giftCodeClientKey", "g"},
                    {"password", "p"}, {"saltKey", "s"}, {"passphrase", "x"}};
    };
    // `cap` and `proxies` are compared only when the settings load. In the refused cases they are
    // placeholders.
    struct Case {
        const char* what;
        json extra;
        bool ok;
        size_t cap;
        std::vector<std::string> proxies;
    } cases[] = {
        {"neither: the default cap, no proxy", json::object(), true, 256, {}},
        {"no cap", {{"ConnectionsPerAddress", 0}}, true, 0, {}},
        {"a proxy", {{"ConnectionsPerAddress", 64}, {"TrustedProxies", {"10.0.0.5"}}}, true, 64, {"10.0.0.5"}},
        {"a negative cap", {{"ConnectionsPerAddress", -1}}, false, 256, {}},
        {"a proxy that is not an address", {{"TrustedProxies", {""}}}, false, 256, {}},
        {"proxies that are not a list", {{"TrustedProxies", "10.0.0.5"}}, false, 256, {}},
    };
    for (const Case& k : cases) {
        json j = base();
        // Adds the case's keys to the base, and a key present in both would take the case's value.
        j.update(k.extra);
        ServerSettings s;
        std::string error;
        EXPECT_EQ(s.LoadJson(j, error), k.ok) << k.what << ": " << error;
        if (!k.ok) {
            EXPECT_FALSE(error.empty()) << k.what;
            continue;
        }
        EXPECT_EQ(s.connectionsPerAddress, k.cap) << k.what;
        // The list must come through as given, and it is empty when the settings do not name it:
        // no peer is trusted by default.
        EXPECT_EQ(s.trustedProxies, k.proxies) << k.what;
    }
}

class SocialLimitsTest : public GameServerTest {
protected:
    void Adjust(ServerSettings&, ServerContent& c) override {
        // Expired one second before the server's starting clock, the closest a code can be to
        // still being good. The other code has 0 for both limits and can still be claimed, so 0
        // stands for no limit and not for a time long past or for no claims at all.
        c.giftCodes.push_back(json{{"code", "OLDCODE"}, {"expires", now_.load() - 1}, {"max_claims", 0},
                                   {"reward", {{"item", json::array()}}}});
        // VIP points enough for a level (item type 23).
        c.giftCodes.push_back(json{{"code", "VIPCODE"}, {"expires", 0}, {"max_claims", 0},
                                   {"reward", {{"item", json::array({json{{"id", 0}, {"number", 100000}, {"type", 23}}})}}}});
    }
    // Uses one map throughout, so the lists read later hold just this test's comments.
    httplib::Params Comment(const std::string& text, const std::string& language = "en") {
        return {{"game_mode", "0"}, {"map_id", "3"}, {"language", language}, {"message", text}};
    }
};

TEST_F(SocialLimitsTest, CommentsHoldTheirLengthAndTheirWaitAndLikesCountOncePerPlayer) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string ann = Login(c, "ann", std::string(32, 'a')), bob = Login(c, "bob", std::string(32, 'b')),
                cid = Login(c, "cid", std::string(32, 'c'));
    // The length in characters, blanks included, as the game counts it; a text of blanks only
    // is refused whatever its length.
    struct Case {
        const char* what;
        std::string text;
        int status;
    } lengths[] = {
        {"nine characters", "123456789", 400},
        {"501 characters", std::string(501, 'x'), 400},
        {"ten blanks", std::string(10, ' '), 400},
        {"nine characters of UTF-8 in 18 bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 400},
        {"exactly ten", "0123456789", 200},
    };
    // The accepted text comes last on purpose. Had one of the refused texts started the player's
    // wait, "0123456789" would get 429 instead of 200. The nine two-byte characters show that
    // characters are counted, since 18 bytes would pass a minimum of ten.
    for (const Case& k : lengths) {
        auto res = c.Post("/social/create-comment", Signed("ann", ann), Comment(k.text));
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
    }
    // One comment per 300 s per player, whatever the map; the wait is the server's own.
    auto soon = c.Post("/social/create-comment", Signed("ann", ann), Comment(std::string(500, 'y')));
    EXPECT_EQ(soon->status, 429);
    // The clock has not moved since the accepted comment, so the whole wait is still ahead.
    EXPECT_EQ(soon->get_header_value("Retry-After"), "300");
    now_ += 299;
    EXPECT_EQ(c.Post("/social/create-comment", Signed("ann", ann), Comment(std::string(500, 'y')))->status, 429);
    // Markup is text like any other: stored and sent back as it came.
    const std::string markup = "<b>bold</b> <color=red>red</color> &amp;";
    // Sent while ann is still waiting: the wait belongs to a player and does not hold up another
    // one.
    auto bobs = c.Post("/social/create-comment", Signed("bob", bob), Comment(markup, "vi"));
    ASSERT_EQ(bobs->status, 200);
    EXPECT_EQ(json::parse(bobs->body)["5"], markup);
    // 299 + 1 makes exactly 300 seconds, and the comment is accepted: the wait is over at its last
    // second, not one later.
    now_ += 1;
    EXPECT_EQ(c.Post("/social/create-comment", Signed("ann", ann), Comment(std::string(500, 'y')))->status, 200);

    // Every language when none is named; one language when one is.
    auto all = c.Get("/social/get-comment?game_mode=0&map_id=3&language=&offset=0", Signed("ann", ann));
    ASSERT_EQ(all->status, 200);
    // Two comments by ann in "en" and one by bob in "vi"; the refused ones left nothing behind.
    EXPECT_EQ(json::parse(all->body).size(), 3u);
    auto vi = c.Get("/social/get-comment?game_mode=0&map_id=3&language=vi&offset=0", Signed("ann", ann));
    ASSERT_EQ(vi->status, 200);
    EXPECT_EQ(json::parse(vi->body).size(), 1u);
    // A language code with a digit is refused as malformed and not treated as a language without
    // comments.
    EXPECT_EQ(c.Get("/social/get-comment?game_mode=0&map_id=3&language=e1&offset=0", Signed("ann", ann))->status, 400);

    // Likes: each player once; another player's like is their own.
    std::string bobComment = json::parse(bobs->body)["0"];
    // Returns the bare status, so a repeated like can be told from a first one: 200, then 400 for
    // the same player.
    auto like = [&](const std::string& who, const std::string& token) {
        return c.Post("/social/like-comment", Signed(who, token), httplib::Params{{"comment_id", bobComment}})->status;
    };
    EXPECT_EQ(like("ann", ann), 200);
    EXPECT_EQ(like("ann", ann), 400);
    EXPECT_EQ(like("cid", cid), 200);
    EXPECT_EQ(like("cid", cid), 400);
    auto after = json::parse(c.Get("/social/get-comment?game_mode=0&map_id=3&language=vi&offset=0", Signed("ann", ann))->body);
    // Four calls but two players, so the count is 2: the refused repeats did not add to it.
    EXPECT_EQ(after[0]["3"], 2);
}

TEST_F(SocialLimitsTest, AGiftCodeIsClaimedOncePerPlayerAndNeverAfterItExpires) {
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string ann = Login(c, "ann", std::string(32, 'a')), bob = Login(c, "bob", std::string(32, 'b'));
    auto claim = [&](const std::string& who, const std::string& token, const std::string& code) {
        httplib::Headers h = {{"client_key", r_.settings.giftCodeClientKey}, {"api_version", "1"}, {"session_token", token}};
        return c.Post("/giftcode/claim", h,
                      httplib::Params{{"game_id", "1"}, {"code", code}, {"login_provider", "0"}, {"user_id", who}});
    };
    // The blanks around the code are ignored. The claim is kept under the bare code, as the later
    // refusal of "WELCOME" and the count at the end show.
    auto first = claim("ann", ann, " WELCOME ");
    ASSERT_EQ(first->status, 200);
    EXPECT_EQ(json::parse(first->body)["item"].size(), 2u);
    // Each case breaks one rule. In the last one bob's session names ann as the user, and the
    // answer is the code for that mismatch, not the one for a repeated claim, though ann has
    // claimed already.
    struct Case {
        const char* what;
        std::string who, token, code;
        int code_;
    } refused[] = {
        {"the same player again", "ann", ann, "WELCOME", 16},
        {"an expired code", "bob", bob, "OLDCODE", 14},
        {"no such code", "bob", bob, "NOSUCHCODE", 12},
        {"another player's user id", "ann", bob, "WELCOME", 17},
    };
    for (const Case& k : refused) {
        auto res = claim(k.who, k.token, k.code);
        ASSERT_TRUE(res) << k.what;
        EXPECT_GE(res->status, 400) << k.what;
        EXPECT_EQ(json::parse(res->body)["code"], k.code_) << k.what;
    }
    // Bob's three refused tries do not count against him, and his own first claim goes through.
    EXPECT_EQ(claim("bob", bob, "WELCOME")->status, 200);
    // One claim by ann and one by bob. The refused calls must not have been recorded.
    EXPECT_EQ(r_.server->Storage().CountGiftCodeClaims("WELCOME"), 2);
}

// Players are one per provider and user id: the VIP points of a code belong to the player that
// claimed it, never to another provider's player under the same user id.
TEST_F(SocialLimitsTest, AGiftCodesVipPointsGoToThePlayerThatClaimedIt) {
    IStorage& store = r_.server->Storage();
    // A player under provider 1 with the same user id as the guest, who signs in under provider 0.
    // This one claims the code worth VIP points straight in the storage, so a lookup by user id
    // alone would credit the guest with them.
    auto account = store.CreatePlayer(1, "ann", "h", "s", now_);
    ASSERT_TRUE(account);
    ASSERT_EQ(store.ClaimGiftCode("VIPCODE", account->id, now_, 0), ClaimResult::Claimed);
    httplib::Client c("127.0.0.1", r_.server->Port());
    std::string ann = Login(c, "ann", std::string(32, 'a'));
    auto claim = [&](const std::string& code) {
        httplib::Headers h = {{"client_key", r_.settings.giftCodeClientKey}, {"api_version", "1"}, {"session_token", ann}};
        return c.Post("/giftcode/claim", h, httplib::Params{{"game_id", "1"}, {"code", code}, {"login_provider", "0"}, {"user_id", "ann"}});
    };
    auto vip = [&] { return json::parse(c.Get("/tournament/get-player-data", Signed("ann", ann))->body)["8"]; };
    // An ordinary claim by the guest, so that a claim record of its own exists when the level is
    // read and still has to be 0.
    ASSERT_EQ(claim("WELCOME")->status, 200);
    EXPECT_EQ(vip(), 0) << "the guest has no VIP points of its own";
    ASSERT_EQ(claim("VIPCODE")->status, 200);
    // The guest can still claim the same code, as the other player's claim is not its own. The
    // exact level follows from the shipped settings or content, so the test only asks that it
    // rises above 0.
    EXPECT_GT(vip(), 0);
}
