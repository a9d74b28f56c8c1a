// A tournament season end to end over HTTP on both back ends: tickets and energy, results bound
// by the season's map, group and season rankings, the roll-over to the next season with its
// tier rewards paid once, and the refusals (a replayed ticket, a ticket of another player or
// season, a forged result, a start in maintenance).
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/PgTestCluster.h"

namespace fs = std::filesystem;
using namespace gameserver;
using nlohmann::json;

namespace {

constexpr int64_t kStart = 1767225600;         // season 1 of the shipped content begins here
constexpr int64_t kPlay = 518400, kPeriod = 604800; // play time, and play time plus maintenance

class TournamentRoutesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        if (std::string(GetParam()) == "postgresql") {
            GW_REQUIRE_POSTGRES();
            db_ = pg_test::Cluster::Get().NewDatabase();
            ASSERT_FALSE(db_.empty());
        } else {
            dir_ = fs::temp_directory_path() / ("gw_tour_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            db_ = (dir_ / "s.sqlite").string();
        }
        ServerContent& content = content_;
        ASSERT_TRUE(settings_.Load(DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(DefaultContentDir(), error)) << error;
        // Groups of two in the first tier, the first of a group moving up.
        content.tournament["4"]["0"] = json{{"0", 2}, {"1", 1}};
        content.tournament["server"]["energy_purchases_per_day"] = 3;
        auto storage = OpenStorage(db_, error);
        ASSERT_TRUE(storage) << error;
        ServerOptions o;
        o.threads = 2;
        o.clock = [this] { return now_.load(); };
        server_ = std::make_unique<GameServer>(settings_, content, std::move(storage), o);
        ASSERT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SignIn(const std::string& id) {
        httplib::Headers key{{"client_key", settings_.clientKey}, {"api_version", "1"}};
        auto res = client_->Post("/player/login", key,
                                 httplib::Params{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p')}});
        ASSERT_TRUE(res && res->status == 200);
        tokens_[id] = json::parse(res->body).value("session_token", "");
        auto info = client_->Post("/player/update-info", Headers(id),
                                  httplib::Params{{"name", "Player " + id}, {"country", "us"}, {"language", "en"}});
        ASSERT_TRUE(info && info->status == 200);
    }
    // The headers of a call of `id`, sealed at the server's clock.
    httplib::Headers Headers(const std::string& id) {
        Cipher cipher(settings_.password, settings_.saltKey);
        httplib::Headers h{{"client_key", settings_.clientKey}, {"api_version", "1"}, {"auth_provider", "0"},
                           {"auth_token", id}, {"session_token", tokens_[id]}};
        h.emplace("data", cipher.Seal(json{{"0", 1}, {"1", "b"}, {"2", now_.load()}, {"3", settings_.passphrase}}.dump()));
        h.emplace("time", std::to_string(now_.load()));
        return h;
    }
    json Get(const std::string& id, const std::string& path, int status = 200) {
        auto res = client_->Get(path, Headers(id));
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, status) << path << ": " << res->body;
        return json::parse(res->body, nullptr, false);
    }
    json Post(const std::string& id, const std::string& path, const std::string& body, int* status) {
        auto res = client_->Post(path, Headers(id), body, "application/json");
        *status = res ? res->status : 0;
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    std::string Ticket(const std::string& id) {
        int status = 0;
        json r = Post(id, "/tournament/start", "", &status);
        EXPECT_EQ(status, 200) << r.dump();
        return r.value("ticket", "");
    }
    // Sends a result of `kills` with `early` seconds of early calls; the reply's status.
    // Sends a result of three waves with `kills` and `early` seconds of early calls; the reply's
    // status (and its score, when asked).
    int Result(const std::string& id, const std::string& ticket, json kills, int64_t early = 0, int season = 1,
               int64_t* score = nullptr) {
        json body = {{"1", season}, {"2", 3}, {"3", early}, {"4", kills}, {"5", 120}, {"6", {0, 2}}, {"7", {{"0", 1}}}, {"8", ticket}};
        int status = 0;
        json r = Post(id, "/tournament/update-ranking", body.dump(), &status);
        if (score) *score = r.value("score", int64_t(-1));
        return status;
    }
    // Runs `calls` at once, each on a connection of its own; their statuses.
    std::vector<int> AtOnce(const std::vector<std::function<int(httplib::Client&)>>& calls) {
        std::vector<int> statuses(calls.size());
        std::vector<std::thread> threads;
        std::atomic<int> waiting{int(calls.size())};
        for (size_t i = 0; i < calls.size(); ++i)
            threads.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", server_->Port());
                --waiting;
                while (waiting.load() > 0) std::this_thread::yield();
                statuses[i] = calls[i](c);
            });
        for (auto& t : threads) t.join();
        return statuses;
    }
    std::function<int(httplib::Client&)> StartCall(const std::string& id) {
        return [h = Headers(id)](httplib::Client& c) {
            auto r = c.Post("/tournament/start", h, "", "application/json");
            return r ? r->status : 0;
        };
    }

    ServerSettings settings_;
    ServerContent content_;
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::map<std::string, std::string> tokens_;
    std::string db_;
    fs::path dir_;
    std::atomic<int64_t> now_{kStart + 86400};
};

TEST_P(TournamentRoutesTest, ASeasonIsPlayedRankedRolledOverAndPaidOnce) {
    for (const char* id : {"ann", "bob", "cid", "dan"}) SignIn(id);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 5);

    // Scores are the server's: early seconds × 2, and each kill at its enemy's score (enemy 2
    // is worth 2, enemy 3 is worth 3 in the shipped content).
    struct Run {
        const char* who;
        json kills;
        int64_t early;
        int64_t score;
    } runs[] = {
        {"ann", {{"2", 10}, {"3", 5}}, 4, 2 * 4 + 20 + 15},
        {"bob", {{"2", 8}}, 0, 16},
        {"cid", {{"2", 12}, {"3", 10}}, 0, 54},
        {"dan", {{"2", 1}}, 10, 22},
    };
    for (const Run& r : runs) {
        now_ += 10;
        ASSERT_EQ(Result(r.who, Ticket(r.who), r.kills, r.early), 200) << r.who;
    }
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 4) << "one energy per start";

    // The group of ann holds ann and bob (the first two results of the tier); cid and dan play
    // in the next group.
    json group = Get("ann", "/tournament/get-ranking?type=0")["1"];
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0]["1"], "Player ann");
    EXPECT_EQ(group[0]["4"], 43);
    EXPECT_EQ(group[1]["1"], "Player bob");
    EXPECT_EQ(group[1]["3"], json::array({0, 2}));
    json dansGroup = Get("dan", "/tournament/get-ranking?type=0")["1"];
    ASSERT_EQ(dansGroup.size(), 2u);
    EXPECT_EQ(dansGroup[0]["1"], "Player cid");

    // The season list crosses groups: of the others only name, score and rank.
    json season = Get("ann", "/tournament/get-ranking?type=1");
    ASSERT_EQ(season.size(), 4u);
    EXPECT_EQ(season[0]["1"], "Player cid");
    EXPECT_EQ(season[0]["4"], 54);
    EXPECT_EQ(season[0]["2"], "");
    EXPECT_EQ(season[0]["3"], json::array());
    EXPECT_EQ(season[1]["2"], "us") << "the player's own row keeps its country";
    json grand = Get("bob", "/tournament/get-ranking?type=2");
    ASSERT_EQ(grand.size(), 4u);
    EXPECT_EQ(grand[0]["1"], "") << "no other player's id";
    EXPECT_EQ(grand[0]["5"], 54);

    // A better run replaces the season's best; a worse one leaves it.
    now_ += 10;
    ASSERT_EQ(Result("bob", Ticket("bob"), {{"2", 30}}), 200);
    ASSERT_EQ(Result("bob", Ticket("bob"), {{"2", 1}}), 200);
    group = Get("ann", "/tournament/get-ranking?type=0")["1"];
    EXPECT_EQ(group[0]["1"], "Player bob");
    EXPECT_EQ(group[0]["4"], 60);

    // During maintenance no battle starts.
    now_ = kStart + kPlay + 5;
    int status = 0;
    json refused = Post("ann", "/tournament/start", "", &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(refused["code"], 23);
    EXPECT_TRUE(Get("ann", "/tournament/get-unclaimed-ranking").empty()) << "the season is not over yet";

    // Season 2: ann's ticket of season 1 is refused, bob (first of his group) moves up a tier, and
    // each player's reward of season 1 waits for its claim.
    std::string old = [&] {
        now_ = kStart + kPlay - 100;
        return Ticket("ann");
    }();
    now_ = kStart + kPeriod + 60;
    EXPECT_EQ(Result("ann", old, {{"2", 1}}, 0, 2), 400);
    EXPECT_EQ(Get("bob", "/tournament/get-player-data")["4"], 1);
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["4"], 0);
    json ids = Get("ann", "/tournament/get-unclaimed-ranking");
    ASSERT_EQ(ids.size(), 1u);
    json body = {{"0", ids}};
    // A body with a bad id claims nothing, the good one included.
    Post("ann", "/tournament/claim-reward", json{{"0", {ids[0], "x"}}}.dump(), &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(Get("ann", "/tournament/get-unclaimed-ranking"), ids);
    EXPECT_EQ(Post("bob", "/tournament/claim-reward", body.dump(), &status), json::object()) << "not bob's reward";
    json paid = Post("ann", "/tournament/claim-reward", body.dump(), &status);
    ASSERT_EQ(status, 200);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.begin().value()[0]["2"], 50) << "the Bronze tier's gems";
    EXPECT_EQ(Post("ann", "/tournament/claim-reward", body.dump(), &status), json::object()) << "paid once";
    EXPECT_TRUE(Get("ann", "/tournament/get-unclaimed-ranking").empty());
    json bobs = Get("bob", "/tournament/get-unclaimed-ranking");
    ASSERT_EQ(bobs.size(), 1u);

    // The new season ranks from nothing; bob now plays in the Silver tier.
    EXPECT_TRUE(Get("ann", "/tournament/get-ranking?type=1").empty());
    ASSERT_EQ(Result("bob", Ticket("bob"), {{"2", 2}}, 0, 2), 200);
    group = Get("bob", "/tournament/get-ranking?type=0")["1"];
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0]["6"], 1);
}

TEST_P(TournamentRoutesTest, ForgedAndReplayedResultsAreRefused) {
    for (const char* id : {"ann", "bob"}) SignIn(id);
    if (HasFatalFailure()) return;
    std::string ticket = Ticket("ann");
    struct Case {
        const char* what;
        const char* who;
        std::string ticket;
        json kills;
        int64_t early;
        int status;
    } cases[] = {
        {"no ticket", "ann", "", {{"2", 1}}, 0, 409},
        {"another player's ticket", "bob", ticket, {{"2", 1}}, 0, 403},
        {"more kills than the map spawns", "ann", ticket, {{"2", 100000}}, 0, 400},
        {"the ticket was spent by the forged result", "ann", ticket, {{"2", 1}}, 0, 409},
    };
    for (const Case& k : cases) EXPECT_EQ(Result(k.who, k.ticket, k.kills, k.early), k.status) << k.what;
    EXPECT_EQ(Result("ann", Ticket("ann"), json::object(), 1000000), 400) << "more early seconds than the map's waves wait";
    std::string good = Ticket("ann");
    EXPECT_EQ(Result("ann", good, {{"2", 3}}), 200);
    EXPECT_EQ(Result("ann", good, {{"2", 3}}), 409) << "one result per ticket";
    EXPECT_EQ(Result("ann", Ticket("ann"), {{"2", 1}}, 0, 7), 400) << "a result for another season";
    int status = 200, starts = 0;
    json last;
    while (status == 200 && starts < 20) {
        last = Post("bob", "/tournament/start", "", &status);
        ++starts;
    }
    EXPECT_EQ(starts, 6) << "five entries a day";
    EXPECT_EQ(last["code"], 18) << "no energy left";
}

TEST_P(TournamentRoutesTest, EntriesRefillEachDayWithTheVipLevelsFreeOnes) {
    SignIn("ann");
    if (HasFatalFailure()) return;
    for (int i = 0; i < 5; ++i) Ticket("ann");
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 0);
    // The VIP level is the server's own record (verified purchases), never a reported one.
    int status = 0;
    Post("ann", "/tournament/set-vip", "", &status);
    ASSERT_TRUE(server_->Storage().SetVip(server_->Storage().FindPlayer(0, "ann")->id, 4));
    now_ += 86400;
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 5 + 2) << "five entries and VIP 4's two free ones";
}

TEST_P(TournamentRoutesTest, StartsAtOnceSpendEachEntryOnceAndResultsNeverGiveEnergyBack) {
    SignIn("ann");
    if (HasFatalFailure()) return;
    // Fifty starts at once with five entries: five tickets, the rest refused.
    std::vector<int> statuses = AtOnce(std::vector<std::function<int(httplib::Client&)>>(50, StartCall("ann")));
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 5);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 400), 45);
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 0);

    // Results sent beside starts: a result writes no energy it read before a start took one.
    now_ += 86400; // five entries again
    std::vector<std::string> tickets;
    for (int i = 0; i < 3; ++i) tickets.push_back(Ticket("ann"));
    std::vector<std::function<int(httplib::Client&)>> calls;
    for (const std::string& t : tickets) {
        json body = {{"1", 1}, {"2", 3}, {"3", 0}, {"4", {{"2", 1}}}, {"5", 120}, {"8", t}};
        calls.push_back([h = Headers("ann"), b = body.dump()](httplib::Client& c) {
            auto r = c.Post("/tournament/update-ranking", h, b, "application/json");
            return r ? r->status : 0;
        });
        for (int i = 0; i < 4; ++i) calls.push_back(StartCall("ann"));
    }
    statuses = AtOnce(calls);
    int results = 0, starts = 0;
    for (size_t i = 0; i < calls.size(); ++i) (i % 5 == 0 ? results : starts) += statuses[i] == 200;
    EXPECT_EQ(results, 3);
    EXPECT_EQ(starts, 2) << "two entries were left";
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 0);
}

TEST_P(TournamentRoutesTest, AResultDuringTheSeasonsPauseIsRefused) {
    SignIn("ann");
    if (HasFatalFailure()) return;
    now_ = kStart + kPlay - 100;
    std::string ticket = Ticket("ann");
    now_ = kStart + kPlay + 5; // the final standings show
    int status = 0;
    json body = {{"1", 1}, {"2", 3}, {"3", 0}, {"4", {{"2", 10}}}, {"5", 120}, {"8", ticket}};
    json r = Post("ann", "/tournament/update-ranking", body.dump(), &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(r["code"], 23);
    EXPECT_TRUE(Get("ann", "/tournament/get-ranking?type=1").empty());
}

TEST_P(TournamentRoutesTest, BoughtEnergyStaysWithinTheMostAndTheDaysPurchases) {
    SignIn("ann");
    if (HasFatalFailure()) return;
    for (int i = 0; i < 5; ++i) Ticket("ann");
    // Three purchases a day in this content; the most is five (VIP 0). A purchase at full energy
    // adds nothing: it is refused and does not count toward the day's three.
    struct Case {
        const char* what;
        int starts; // entries spent before the purchase
        const char* query;
        int status;
        int energy;
    } cases[] = {
        {"a gem purchase adds five", 0, "", 200, 5},
        {"a purchase at full energy", 0, "?energy=1", 409, 5},
        {"more than a purchase adds", 0, "?energy=6", 400, 5},
        {"a video's one entry", 1, "?energy=1", 200, 5},
        {"the third purchase of the day stops at the most", 1, "?energy=2", 200, 5},
        {"a fourth purchase that day", 1, "", 429, 4},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.starts; ++i) Ticket("ann");
        auto res = client_->Get(std::string("/tournament/buy-energy") + c.query, Headers("ann"));
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        if (c.status == 429 || c.status == 409) EXPECT_EQ(json::parse(res->body)["code"], 24) << c.what;
        if (c.status == 429) EXPECT_FALSE(res->get_header_value("Retry-After").empty());
        EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], c.energy) << c.what;
    }
    // Purchases at once never pass the day's count either.
    now_ += 86400;
    for (int i = 0; i < 5; ++i) Ticket("ann");
    std::vector<std::function<int(httplib::Client&)>> buys(
        20, [h = Headers("ann")](httplib::Client& c) {
            auto r = c.Get("/tournament/buy-energy?energy=1", h);
            return r ? r->status : 0;
        });
    std::vector<int> statuses = AtOnce(buys);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 3);
    EXPECT_EQ(Get("ann", "/tournament/get-player-data")["5"], 3);
}

// What a tournament map file spawns, read from the shipped file as a player meets it: each
// enemy id's spawns over the waves (a repeat row brings the spawns of the wave it names again)
// and the countdown of the first wave.
struct ShippedMap {
    int waves = 0;
    int64_t countdown = 0;
    std::map<std::string, int64_t> spawns;
};

ShippedMap ReadShippedMap(int64_t id) {
    ShippedMap m;
    std::ifstream in(std::string(GW_ASSETS_DIR) + "/maps/tournament/" + std::to_string(id) + ".csv");
    auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (char c : line)
            if (c == ',') out.emplace_back();
            else if (c != '\r') out.back() += c;
        return out;
    };
    std::string line;
    if (!std::getline(in, line)) return m;
    const std::vector<std::string> head = cells(line);
    auto column = [&](const char* name) { return int(std::find(head.begin(), head.end(), name) - head.begin()); };
    const int wave = column("wave"), enemy = column("enemy_id"), loop = column("loop"), countdown = column("time_auto_next_wave");
    std::vector<std::vector<std::string>> waves;
    while (std::getline(in, line)) {
        std::vector<std::string> r = cells(line);
        r.resize(head.size());
        if (r[size_t(wave)].empty()) continue;
        const size_t w = size_t(std::stoi(r[size_t(wave)]));
        if (waves.empty() && !r[size_t(countdown)].empty()) m.countdown = int64_t(std::ceil(std::stod(r[size_t(countdown)])));
        if (waves.size() <= w) waves.resize(w + 1);
        if (size_t(loop) < r.size() && !r[size_t(loop)].empty()) {
            const std::vector<std::string> again = waves.at(size_t(std::stoi(r[size_t(loop)])));
            waves[w].insert(waves[w].end(), again.begin(), again.end());
        } else {
            waves[w].push_back(r[size_t(enemy)]);
        }
    }
    m.waves = int(waves.size());
    for (const auto& w : waves)
        for (const std::string& e : w) ++m.spawns[e];
    return m;
}

TEST_P(TournamentRoutesTest, AScoreIsBoundByWhatTheSeasonsMapSpawns) {
    SignIn("ann");
    if (HasFatalFailure()) return;
    // The season's map as shipped, and the season's scores: an enemy id the map spawns most of, one
    // it never spawns though it has a score, and what an early second is worth.
    const json& tournament = content_.tournament;
    const ShippedMap map = ReadShippedMap(tournament["2"]["3"].get<int64_t>());
    ASSERT_GE(map.waves, 3) << "a result of three waves";
    ASSERT_GT(map.countdown, 0);
    const int64_t perSecond = tournament["7"]["0"].get<int64_t>();
    std::string spawned, never;
    int64_t spawns = 0, spawnedWorth = 0, neverWorth = 0;
    for (auto& [id, worth] : tournament["7"]["1"].items()) {
        const auto it = map.spawns.find(id);
        const int64_t n = it == map.spawns.end() ? 0 : it->second;
        if (n == 0 && worth.get<int64_t>() > 0) never = id, neverWorth = worth.get<int64_t>();
        if (n > spawns) spawned = id, spawns = n, spawnedWorth = worth.get<int64_t>();
    }
    ASSERT_FALSE(spawned.empty()) << "the map spawns a scored enemy";
    ASSERT_FALSE(never.empty()) << "a scored enemy the map never spawns";
    ASSERT_GT(neverWorth, 0);
    const int64_t waited = 3 * map.countdown; // the early seconds three waves' countdowns allow
    struct Case {
        std::string what;
        json kills;
        int64_t early;
        int status;
        int64_t score;
    } cases[] = {
        {"kills of an id the map never spawns score nothing", {{never, 100}}, 0, 200, 0},
        {"kills past an id's spawns score up to them", {{spawned, spawns + spawns / 2}}, 0, 200, spawns * spawnedWorth},
        {"early seconds up to the waves' countdowns", {{spawned, 1}}, waited, 200, spawnedWorth + waited * perSecond},
        {"early seconds past the three waves' countdowns", {{spawned, 1}}, waited + 1, 400, -1},
        {"more than twice an id's spawns", {{spawned, 2 * spawns + 1}}, 0, 400, -1},
    };
    for (const Case& c : cases) {
        now_ += 10;
        int64_t score = -1;
        EXPECT_EQ(Result("ann", Ticket("ann"), c.kills, c.early, 1, &score), c.status) << c.what;
        EXPECT_EQ(score, c.score) << c.what;
        now_ += 86400; // entries again
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TournamentRoutesTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
