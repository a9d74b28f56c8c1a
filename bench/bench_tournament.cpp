// The tournament's ranking call under load, with 10,000 ranked players of one season (groups of
// 50, every player with a best run) on SQLite and on PostgreSQL: 100 signed-in clients on their
// own keep-alive connections ask for their group (type 0) or the season's first page (type 1).
// Reports requests per second and the 50th and 99th percentile latency.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/PgTestCluster.h"

namespace {

namespace fs = std::filesystem;
// 10,000 players in groups of 50 make 200 groups, and the 100 clients fill groups 0 and 1. One run
// sends 100 * 40 = 4,000 measured requests.
constexpr int kPlayers = 10000;
constexpr int kClients = 100;
constexpr int kRequestsPerClient = 40;
constexpr int64_t kNow = 1767225600 + 86400; // a day into season 1 of the shipped content

struct Fixture {
    fs::path dir;
    std::unique_ptr<gameserver::GameServer> server;
    gameserver::ServerSettings settings;
    std::vector<std::pair<std::string, std::string>> accounts; // user id, session token

    // An empty `db` selects a SQLite file in the fixture's own directory; any other value goes to
    // OpenStorage as it is.
    explicit Fixture(const std::string& db) {
        dir = fs::temp_directory_path() / ("gw_bench_tournament_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        gameserver::ServerContent content;
        settings.Load(gameserver::DefaultSettingsPath(), error);
        settings.signInPerAddressPerMinute = 0;
        content.Load(gameserver::DefaultContentDir(), error);
        gameserver::ServerOptions options;
        options.threads = 32;
        // A fixed clock keeps the server in the season that is seeded below, whatever the date of
        // the machine, and in step with the time the clients send.
        options.clock = [] { return kNow; };
        auto storage = gameserver::OpenStorage(db.empty() ? (dir / "bench.sqlite").string() : db, error, size_t(options.threads));
        server = std::make_unique<gameserver::GameServer>(settings, content, std::move(storage), options);
        server->Start();
        httplib::Client c("127.0.0.1", server->Port());
        for (int i = 0; i < kClients; ++i) {
            std::string id = "bench-" + std::to_string(i);
            httplib::Params form{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p') + id}};
            auto r = c.Post("/player/login", {{"client_key", settings.clientKey}, {"api_version", "1"}}, form);
            // A request without a reply is parsed as {} and yields an empty token. The account is
            // added all the same, so index i in accounts stays client i.
            auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
            accounts.emplace_back(id, j.value("session_token", std::string()));
        }
        // Every player ranked: the clients first, then the rest, in groups of 50 by arrival.
        gameserver::IStorage& store = server->Storage();
        // The clients' players exist since their sign-in and are looked up; the others are created
        // straight in the storage, without a request.
        for (int i = 0; i < kPlayers; ++i) {
            std::optional<gameserver::Player> p;
            if (i < kClients) p = store.FindPlayer(0, "bench-" + std::to_string(i));
            else p = store.CreatePlayer(0, "ranked-" + std::to_string(i), "h", "s", kNow);
            if (!p) continue;
            store.UpdateProfile(p->id, "Player " + std::to_string(i), "us", "en");
            gameserver::TournamentScore s;
            s.playerId = p->id;
            s.season = 1;
            // Integer division: players 0 to 49 go to group 0, player 50 starts group 1 and player
            // 9,999 lands in group 199.
            s.group = i / 50;
            // Spreads the scores over 1,000 to 50,999 out of arrival order: player 1 gets 8,919
            // and player 7 gets 1,000 + 55,433 % 50,000 = 6,433. 7919 shares no factor with
            // 50,000, so no two of the 10,000 players have the same score.
            s.score = 1000 + (i * 7919) % 50000;
            s.wave = 10 + i % 20;
            s.usedHeroes = "[0,2,5]";
            s.achievedAt = kNow - i;
            store.PutSeasonScore(s);
        }
    }
    ~Fixture() {
        // The server goes first, so that its storage is released before the directory with the
        // SQLite file is deleted.
        server.reset();
        fs::remove_all(dir);
    }
    // Headers of a signed-in request for client i, from 0 to kClients - 1. The sealed `data` is
    // made with the same settings the server was given, and its time, the `time` header and the
    // server's clock are all kNow.
    httplib::Headers Headers(int i) const {
        gameserver::Cipher cipher(settings.password, settings.saltKey);
        nlohmann::ordered_json sh;
        sh["0"] = 100;
        sh["1"] = "com.gatewatch.free";
        sh["2"] = kNow;
        sh["3"] = settings.passphrase;
        return {{"auth_provider", "0"}, {"auth_token", accounts[size_t(i)].first}, {"api_version", "1"},
                {"client_key", settings.clientKey}, {"session_token", accounts[size_t(i)].second},
                {"data", cipher.Seal(sh.dump())}, {"time", std::to_string(kNow)}};
    }
};

void Ranking(benchmark::State& state, const std::string& db, int type) {
    Fixture f(db);
    std::vector<httplib::Headers> headers;
    // Sealed ahead of the run, so that the cost of the cipher on the client side stays out of the
    // latencies.
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i));
    const std::string path = "/tournament/get-ranking?type=" + std::to_string(type);
    // Sized in advance with one slot per request, so the threads write without a lock: client 2's
    // request 5 goes to slot 2 * 40 + 5 = 85, which no other thread touches.
    std::vector<double> latencies(size_t(kClients * kRequestsPerClient));
    std::atomic<int> failures{0}, ready{0};
    std::atomic<bool> go{false};
    std::atomic<size_t> rows{0};
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i)
            threads.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", f.server->Port());
                c.set_keep_alive(true);
                c.set_read_timeout(30, 0);
                c.set_tcp_nodelay(true);
                // An unmeasured request that opens the keep-alive connection, so the first timed
                // request doesn't pay for connecting.
                c.Get("/config/get");
                ready++;
                while (!go.load()) std::this_thread::yield();
                // Each client sends its next request only after the last one is answered, so at
                // most 100 requests are in flight.
                for (int k = 0; k < kRequestsPerClient; ++k) {
                    auto t0 = std::chrono::steady_clock::now();
                    auto r = c.Get(path, headers[size_t(i)]);
                    // A missing reply and any status but 200 count as failures, yet their time is
                    // still recorded below.
                    if (!r || r->status != 200) failures++;
                    else if (k == 0) {
                        auto j = nlohmann::json::parse(r->body, nullptr, false);
                        // Rows are counted on each client's first reply only. For type 0 they are
                        // the list under "1" of the reply object; otherwise the reply itself is
                        // the list.
                        rows += type == 0 && j.is_object() ? j["1"].size() : j.size();
                    }
                    latencies[size_t(i * kRequestsPerClient + k)] =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                }
            });
        while (ready.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The clock starts once all clients are connected and waiting, and stops when the last one
        // has finished, so thread start-up is not in `seconds`.
        auto start = std::chrono::steady_clock::now();
        go = true;
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Sorting turns percentiles into indexes: of 4,000 samples, p50 is element 2,000 and p99
    // element 3,960.
    std::sort(latencies.begin(), latencies.end());
    state.counters["ranked_players"] = kPlayers;
    state.counters["clients"] = kClients;
    // One reply per client was counted, so dividing by the number of clients gives the average
    // rows of a reply.
    state.counters["rows_per_reply"] = double(rows.load()) / kClients;
    // Covers all requests sent, failed ones included, so read it together with `failures`.
    state.counters["req_per_s"] = double(latencies.size()) / seconds;
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    state.counters["failures"] = failures.load();
}

// True means the benchmark has been marked as skipped, with the cluster's reason, and the caller
// must not go on to Ranking.
bool NoPostgres(benchmark::State& state) {
    if (pg_test::Cluster::Get().Available()) return false;
    state.SkipWithError(("no PostgreSQL cluster: " + pg_test::Cluster::Get().Reason()).c_str());
    return true;
}

void BM_Tournament_GroupRanking(benchmark::State& state) { Ranking(state, {}, 0); }
void BM_Tournament_SeasonRanking(benchmark::State& state) { Ranking(state, {}, 1); }
// Asks for a new database on each call, so the seeding doesn't meet players from another run.
void BM_Tournament_GroupRanking_Postgres(benchmark::State& state) {
    if (!NoPostgres(state)) Ranking(state, pg_test::Cluster::Get().NewDatabase(), 0);
}
void BM_Tournament_SeasonRanking_Postgres(benchmark::State& state) {
    if (!NoPostgres(state)) Ranking(state, pg_test::Cluster::Get().NewDatabase(), 1);
}
// Keep this at one iteration: `ready`, `go` and `rows` are not reset between passes, so a second
// pass would start without the gate and add to the row count. Real time is used because the work
// happens in other threads while this one waits.
BENCHMARK(BM_Tournament_GroupRanking)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tournament_SeasonRanking)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tournament_GroupRanking_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tournament_SeasonRanking_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
