// The game server under load: 200 concurrent clients on loopback, each on its own keep-alive
// connection, every call signed in and carrying the security header, against the standalone
// server's worker count. Reports requests per second, the 50th and 99th percentile latency, and
// how long the clients waited for their first reply (all connecting at once). The ceiling is a
// bare server of the same framework answering "hello" in the same process, under the same load;
// the signed-in call reports its share of it (`of_hello`: the median of rounds that take turns
// with the ceiling, with the lowest and highest).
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
#include "gameserver/SqlConnection.h"
#include "server/http/core/StringCompressor.h"
#include "tests/gameserver/PgTestCluster.h"

namespace {

namespace fs = std::filesystem;
constexpr int kClients = 200;
constexpr int kRequestsPerClient = 50;
constexpr int kRounds = 5; // of a signed-in call against the ceiling
// The bare server's workers: its framework holds a worker for each open connection, so it gets
// one per client (the game server's own front does not need them).
constexpr int kWorkers = kClients + 16;

// The bare server: one route, no storage, the same workers.
struct Hello {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    Hello() {
        http.new_task_queue = [] { return new httplib::ThreadPool(size_t(kWorkers)); };
        http.set_keep_alive_max_count(1000);
        http.set_tcp_nodelay(true);
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Hello() {
        http.stop();
        thread.join();
    }
};

struct Fixture {
    fs::path dir;
    std::unique_ptr<gameserver::GameServer> server;
    gameserver::ServerSettings settings;
    std::vector<std::pair<std::string, std::string>> accounts; // user id, session token

    explicit Fixture(const std::string& db = {}) {
        dir = fs::temp_directory_path() / ("gw_bench_server_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        gameserver::ServerContent content;
        settings.Load(gameserver::DefaultSettingsPath(), error);
        settings.signInPerAddressPerMinute = 0; // every client signs in from the one loopback address
        content.Load(gameserver::DefaultContentDir(), error);
        gameserver::ServerOptions options;
        options.threads = 32; // the standalone server's default
        auto storage = gameserver::OpenStorage(db.empty() ? (dir / "bench.sqlite").string() : db, error,
                                               size_t(options.threads));
        server = std::make_unique<gameserver::GameServer>(settings, content, std::move(storage), options);
        server->Start();
        httplib::Client c("127.0.0.1", server->Port());
        for (int i = 0; i < kClients; ++i) {
            std::string id = "bench-" + std::to_string(i);
            httplib::Params form{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p') + id}};
            auto r = c.Post("/player/login", {{"client_key", settings.clientKey}, {"api_version", "1"}}, form);
            auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
            accounts.emplace_back(id, j.value("session_token", std::string()));
        }
    }
    ~Fixture() {
        server.reset();
        fs::remove_all(dir);
    }

    httplib::Headers Headers(int i, const std::string& key) const {
        gameserver::Cipher cipher(settings.password, settings.saltKey);
        int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        nlohmann::ordered_json sh;
        sh["0"] = 100;
        sh["1"] = "com.gatewatch.free";
        sh["2"] = now;
        sh["3"] = settings.passphrase;
        return {{"auth_provider", "0"},      {"auth_token", accounts[i].first}, {"api_version", "1"},
                {"client_key", key},         {"session_token", accounts[i].second}, {"data", cipher.Seal(sh.dump())},
                {"time", std::to_string(now)}, {"game_id", "1"}, {"type", "0"}};
    }
};

// Runs every client at once; each sends `kRequestsPerClient` calls. The latency counters are
// of this round.
template <class Send>
double LoadOnce(benchmark::State& state, int port, Send send) {
    std::vector<double> latencies(static_cast<size_t>(kClients * kRequestsPerClient));
    std::vector<double> first(static_cast<size_t>(kClients));
    std::atomic<int> failures{0}, ready{0};
    std::atomic<bool> go{false};
    double seconds = 0;
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i)
            threads.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", port);
                c.set_keep_alive(true);
                c.set_read_timeout(30, 0);
                c.set_tcp_nodelay(true);
                // Connect first: the first reply is timed on its own, the rest on standing connections.
                auto f0 = std::chrono::steady_clock::now();
                if (!c.Get("/config/get")) failures++;
                first[static_cast<size_t>(i)] =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
                ready++;
                go.wait(false); // asleep until the start, not spinning beside the server
                for (int k = 0; k < kRequestsPerClient; ++k) {
                    auto t0 = std::chrono::steady_clock::now();
                    if (!send(c, i)) failures++;
                    latencies[static_cast<size_t>(i * kRequestsPerClient + k)] =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                }
            });
        while (ready.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto start = std::chrono::steady_clock::now();
        go = true;
        go.notify_all();
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(first.begin(), first.end());
    state.counters["first_reply_p50_ms"] = first[first.size() / 2];
    state.counters["first_reply_max_ms"] = first.back();
    state.counters["clients"] = kClients;
    state.counters["req_per_s"] = latencies.size() / seconds;
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    state.counters["failures"] = state.counters["failures"] + failures.load();
    return latencies.size() / seconds;
}

template <class Send>
double Load(benchmark::State& state, int port, Send send) {
    double rps = 0;
    for (auto _ : state) rps = LoadOnce(state, port, send);
    return rps;
}

// The same load on the bare server; its requests per second.
double HelloCeiling() {
    Hello hello;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&] {
            httplib::Client c("127.0.0.1", hello.port);
            c.set_keep_alive(true);
            c.set_read_timeout(30, 0);
            c.set_tcp_nodelay(true);
            c.Get("/");
            ready++;
            go.wait(false); // asleep until the start, not spinning beside the server
            for (int k = 0; k < kRequestsPerClient; ++k) {
                auto r = c.Get("/hello");
                if (!r || r->status != 200) failures++;
            }
        });
    while (ready.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto start = std::chrono::steady_clock::now();
    go = true;
    go.notify_all();
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return failures.load() ? 0.0 : double(kClients * kRequestsPerClient) / seconds;
}

void BM_Server_Hello(benchmark::State& state) {
    double rps = 0;
    for (auto _ : state) rps = HelloCeiling();
    state.counters["req_per_s"] = rps;
}
BENCHMARK(BM_Server_Hello)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The transactions committed on a PostgreSQL database so far (each statement outside a
// transaction is one). A backend that goes idle reports its last ones within ten seconds.
int64_t Transactions(const std::string& db) {
    std::this_thread::sleep_for(std::chrono::seconds(11));
    std::string error;
    auto c = gameserver::OpenPostgres(db, error);
    if (!c) return 0;
    auto r = c->Execute("SELECT xact_commit FROM pg_stat_database WHERE datname = current_database()");
    return r.ok && !r.rows.empty() && r.rows[0][0] ? std::atoll(r.rows[0][0]->c_str()) : 0;
}

// A signed-in call that reads little: the cost of the session check, against the ceiling
// measured right after it.
void EventSchedule(benchmark::State& state, const std::string& db) {
    Fixture f(db);
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.clientKey));
    auto send = [&](httplib::Client& c, int i) {
        auto r = c.Get("/event/get", headers[static_cast<size_t>(i)]);
        return r && r->status == 200;
    };
    // The machine is shared: rounds of the call and the ceiling take turns, and each round's
    // share is of the ceiling measured right after it.
    std::vector<double> shares, rpss, hellos;
    int ceilingFailures = 0, calls = 0;
    int64_t transactionsBefore = db.empty() ? 0 : Transactions(db);
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            double rps = LoadOnce(state, f.server->Port(), send);
            calls += kClients * kRequestsPerClient;
            double hello = HelloCeiling();
            if (hello <= 0) { // a ceiling round with failed calls measures nothing
                ++ceilingFailures;
                continue;
            }
            rpss.push_back(rps);
            hellos.push_back(hello);
            shares.push_back(rps / hello);
        }
    }
    state.counters["ceiling_rounds_failed"] = ceilingFailures;
    // The database's own count of statements per call: what the load costs it, whatever the
    // machine's other load does to the requests per second.
    if (!db.empty() && calls > 0)
        state.counters["db_transactions_per_call"] = double(Transactions(db) - transactionsBefore) / calls;
    if (shares.empty()) {
        state.SkipWithError("every ceiling round failed");
        return;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["req_per_s"] = median(rpss);
    state.counters["hello_req_per_s"] = median(hellos);
    state.counters["of_hello"] = median(shares);
    state.counters["of_hello_min"] = *std::min_element(shares.begin(), shares.end());
    state.counters["of_hello_max"] = *std::max_element(shares.begin(), shares.end());
}
void BM_Server_EventSchedule(benchmark::State& state) { EventSchedule(state, {}); }
BENCHMARK(BM_Server_EventSchedule)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Server_EventSchedule_Postgres(benchmark::State& state) {
    if (!pg_test::Cluster::Get().Available()) {
        state.SkipWithError(("no PostgreSQL cluster: " + pg_test::Cluster::Get().Reason()).c_str());
        return;
    }
    EventSchedule(state, pg_test::Cluster::Get().NewDatabase());
}
BENCHMARK(BM_Server_EventSchedule_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

std::atomic<int> noReply{0}, lastStatus{0};
void CloudBackup(benchmark::State& state, const std::string& db) {
    Fixture f(db);
    std::string plain = "{\"money\":{\"g\":100,\"0\":1000},\"info\":{\"ma\":[";
    for (int m = 0; m < 40; ++m) plain += std::string(m ? "," : "") + "{\"s\":" + std::to_string(m % 4) + "}";
    plain += "]},\"pad\":\"" + std::string(4000, 'x') + "\"}";
    std::string body = CompressString::StringCompressor::CompressString(plain);
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.backUpClientKey));
    Load(state, f.server->Port(), [&](httplib::Client& c, int i) {
        auto r = c.Post("/data/save", headers[static_cast<size_t>(i)], body, "text/plain");
        if (!r) noReply++;
        else if (r->status != 200) lastStatus = r->status;
        return r && r->status == 200;
    });
}
void BM_Server_CloudBackup(benchmark::State& state) {
    CloudBackup(state, {});
    state.counters["no_reply"] = noReply.exchange(0);
    state.counters["last_bad_status"] = lastStatus.exchange(0);
}
BENCHMARK(BM_Server_CloudBackup)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same on PostgreSQL (a throwaway cluster on a local socket).
void BM_Server_CloudBackup_Postgres(benchmark::State& state) {
    if (!pg_test::Cluster::Get().Available()) {
        state.SkipWithError(("no PostgreSQL cluster: " + pg_test::Cluster::Get().Reason()).c_str());
        return;
    }
    CloudBackup(state, pg_test::Cluster::Get().NewDatabase());
}
BENCHMARK(BM_Server_CloudBackup_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
