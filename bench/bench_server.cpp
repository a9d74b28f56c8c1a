// The game server under load: 200 concurrent clients on loopback, each on its own keep-alive
// connection, every call signed in and carrying the security header, against the standalone
// server's worker count. Reports requests per second, the 50th and 99th percentile latency, and
// how long the clients waited for their first reply (all connecting at once). The ceiling is a
// bare server of the same framework answering "hello" in the same process, driven by the same
// clients (the same count, connections and requests per round): the signed-in call reports its
// share of it (`of_hello`), the median of rounds that take turns with the ceiling (the order of
// each pair alternates), with the lowest and highest, after a round of each that is not counted.
// The same call is also driven beside as many sockets that send a head slowly and never finish
// it, for its first replies; and beside 80 sockets that each ask for a player's 3.4 MB backup and
// never read a byte of it (BesideNonReaders: the load's share of itself alone, in rounds that
// take turns, and how long a call on a new connection waits, beside those sockets with and
// without the load). LargestBackups uploads 64 of the largest backups at once and reports the
// process's resident memory against the budgets the settings name. The server runs with the
// standalone server's allocator settings (UseServerAllocator); GW_BENCH_ALLOCATOR_DEFAULTS=1
// leaves the allocator as it comes, for comparison.
//
// Figures (Release, the shared 15-core, 23 GB machine with other builds running at load average
// 30 to 110; the branch and main measured minutes apart, one run each unless said):
//   signed-in call's share of the ceiling (of_hello, median of 7 rounds)
//     SQLite       0.46, 0.46 (main 0.46, 0.46)       PostgreSQL   0.39, 0.41 (main 0.40, 0.42)
//     (0.52 and 0.36 on a quieter machine before; the figure moves with the machine's load)
//     with the backup read off the workers, at load average 26 to 71: SQLite 0.45, PostgreSQL
//     0.35, 0.35, 0.32 (the build before, taking turns with it: 0.32, 0.35)
//     this build beside the server as it stood before the outbox (6e82374f), six pairs taking
//     turns in one hour at load average 70 to 138: SQLite median 0.45 (0.44-0.49) against 0.46
//     (0.41-0.47), PostgreSQL 0.36 (0.28-0.40) against 0.36 (0.29-0.37); pair by pair the newer
//     build is ahead by 0.01 on average on both back ends
//   beside 80 sockets that never read (share of the load alone, median of 5 pairs; fresh call)
//     SQLite       1.13, 1.00, 1.02; a fresh call beside the sockets alone at most 10-15 ms, under the
//                  load median 8-14 ms, 99th 45-102 ms, as under the load alone (max 46-76 ms)
//     PostgreSQL   0.91, 0.89, 0.86, 0.94, 0.89, 0.94 (main 0.93; allocator defaults 0.90, 0.95);
//                  a fresh call beside the sockets alone at most 6-20 ms. A backup load held
//                  one of the 16 workers for its query, and each socket asks again every 8 s.
//     Then with the backup read off the workers (a few loads at once, those of one player that
//     wait together sharing one query; load average 4 to 34, load alone 30-127 k/s):
//     SQLite       0.98, 1.06, 1.00, 1.02; a fresh call under the load 99th 4-11 ms
//     PostgreSQL   0.92, 1.00, 1.00, 0.91, 0.98, 0.98, 0.96, 0.94 (lowest pair 0.84-0.94); taking
//                  turns with the build before it, 5 runs each: 0.94, 0.98, 0.97, 0.95, 0.95
//                  (before: 0.91, 0.90, 0.93, 0.96, 0.96; and 0.89-1.01 at other moments).
//                  A fresh call under the load, with or without the sockets, 99th 3-19 ms, at
//                  most 50 ms (3-6 ms at load average 4-9): the 100 ms passed before came with
//                  the machine's load (30 to 110), not the server.
//   64 of the largest backups at once (resident memory at its highest over 4 rounds; idle 16-23 MB;
//   budgets: 256 MB of requests being read, 64 MB of backups being checked)
//     text at the limit, 98x (445 KB body)   SQLite 86-91 MB (main 214)   PostgreSQL 62-64 MB (main 103)
//     largest body (4 MB, 10.7x)             SQLite 176-235 MB (main 1077) PostgreSQL 257-263 MB (main 583)
//     (on SQLite 36 % of the first kind, on both 92 % of the second, are answered 503 with
//     "Retry-After": past the budget of backups being checked; with every benchmark in one run,
//     from an idle 47-56 MB, the highest stood 43 to 252 MB above it)
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "gameserver/SqlConnection.h"
#include "server/http/core/StringCompressor.h"
#include "tests/gameserver/PgTestCluster.h"

namespace {

namespace fs = std::filesystem;
constexpr int kClients = 200;
// Enough for a round to last about a second at the ceiling's speed, so that a moment of the
// shared machine's other load weighs little in it.
constexpr int kRequestsPerClient = 200;
constexpr int kRounds = 7; // of a signed-in call against the ceiling
// The bare server's workers: its framework holds a worker for each open connection, so it gets
// one per client (the game server's own front does not need them).
constexpr int kWorkers = kClients + 16;

// The bare server: one route, no storage, the same workers. It stands through every round, as
// the game server does, and takes every client's connect at once (the library's queue of
// waiting connections is 5 long, and a refused connect is retried only after a second).
struct Hello {
    struct Http : httplib::Server {
        void Widen() { ::listen(svr_sock_, 1024); }
    } http;
    std::thread thread;
    int port = 0;
    Hello() {
        http.new_task_queue = [] { return new httplib::ThreadPool(size_t(kWorkers)); };
        http.set_keep_alive_max_count(100000);
        http.set_tcp_nodelay(true);
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        port = http.bind_to_any_port("127.0.0.1");
        http.Widen();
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
    std::string db;
    std::unique_ptr<gameserver::GameServer> server;
    gameserver::ServerSettings settings;
    gameserver::ServerContent content;
    std::vector<std::pair<std::string, std::string>> accounts; // user id, session token

    explicit Fixture(const std::string& database = {}) : db(database) {
        if (!std::getenv("GW_BENCH_ALLOCATOR_DEFAULTS")) gameserver::UseServerAllocator(); // as standalone
        dir = fs::temp_directory_path() / ("gw_bench_server_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        settings.Load(gameserver::DefaultSettingsPath(), error);
        settings.signInPerAddressPerMinute = 0; // every client signs in from the one loopback address
        content.Load(gameserver::DefaultContentDir(), error);
        Start();
        httplib::Client c("127.0.0.1", server->Port());
        for (int i = 0; i < kClients; ++i) {
            std::string id = "bench-" + std::to_string(i);
            httplib::Params form{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p') + id}};
            auto r = c.Post("/player/login", {{"client_key", settings.clientKey}, {"api_version", "1"}}, form);
            auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
            accounts.emplace_back(id, j.value("session_token", std::string()));
        }
    }
    // A server as standalone, on the fixture's database (a new one closes the old one's
    // connections first).
    void Start() {
        server.reset();
        std::string error;
        gameserver::ServerOptions options;
        options.threads = gameserver::StandaloneWorkers(db.empty() ? "bench.sqlite" : db); // as standalone
        auto storage = gameserver::OpenStorage(db.empty() ? (dir / "bench.sqlite").string() : db, error,
                                               size_t(options.threads));
        server = std::make_unique<gameserver::GameServer>(settings, content, std::move(storage), options);
        server->Start();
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

// One round: every client at once, each on a standing connection sending `requests` calls.
struct Round {
    double rps = 0, p50 = 0, p99 = 0, firstP50 = 0, firstMax = 0;
    int failures = 0;
};

template <class Send>
Round LoadOnce(int port, int requests, Send send) {
    std::vector<double> latencies(static_cast<size_t>(kClients * requests));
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
                for (int k = 0; k < requests; ++k) {
                    auto t0 = std::chrono::steady_clock::now();
                    if (!send(c, i)) failures++;
                    latencies[static_cast<size_t>(i * requests + k)] =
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
    Round r;
    r.rps = double(latencies.size()) / seconds;
    r.p50 = latencies[latencies.size() / 2];
    r.p99 = latencies[latencies.size() * 99 / 100];
    r.firstP50 = first[first.size() / 2];
    r.firstMax = first.back();
    r.failures = failures.load();
    return r;
}

void Report(benchmark::State& state, const Round& r) {
    state.counters["first_reply_p50_ms"] = r.firstP50;
    state.counters["first_reply_max_ms"] = r.firstMax;
    state.counters["clients"] = kClients;
    state.counters["req_per_s"] = r.rps;
    state.counters["p50_ms"] = r.p50;
    state.counters["p99_ms"] = r.p99;
    state.counters["failures"] = state.counters["failures"] + r.failures;
}

template <class Send>
void Load(benchmark::State& state, int port, int requests, Send send) {
    for (auto _ : state) Report(state, LoadOnce(port, requests, send));
}

bool SayHello(httplib::Client& c, int) {
    auto r = c.Get("/hello");
    return r && r->status == 200;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
double Least(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// The ceiling alone, in rounds as the signed-in call takes them.
void BM_Server_Hello(benchmark::State& state) {
    Hello hello;
    std::vector<double> rps;
    int failures = 0;
    for (auto _ : state) {
        LoadOnce(hello.port, kRequestsPerClient, SayHello);
        for (int round = 0; round < kRounds; ++round) {
            Round r = LoadOnce(hello.port, kRequestsPerClient, SayHello);
            failures += r.failures;
            rps.push_back(r.rps);
        }
    }
    state.counters["req_per_s"] = Median(rps);
    state.counters["req_per_s_min"] = Least(rps);
    state.counters["failures"] = failures;
}
BENCHMARK(BM_Server_Hello)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The transactions committed on a PostgreSQL database so far (each statement outside a
// transaction is one), once the counts of the connections that closed have come in (a
// connection reports its own when it closes; an idle one only within ten seconds).
int64_t Transactions(const std::string& db) {
    std::string error;
    auto c = gameserver::OpenPostgres(db, error);
    if (!c) return 0;
    auto count = [&] {
        auto r = c->Execute("SELECT xact_commit FROM pg_stat_database WHERE datname = current_database()");
        return r.ok && !r.rows.empty() && r.rows[0][0] ? std::atoll(r.rows[0][0]->c_str()) : int64_t(0);
    };
    // Settled once it stays put for a few looks (this connection's own looks come in by the
    // second, a few at a time).
    int64_t last = count();
    for (int steady = 0, looks = 0; steady < 3 && looks < 100; ++looks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int64_t now = count();
        steady = now - last <= 5 ? steady + 1 : 0;
        last = now;
    }
    return last;
}

// A signed-in call that reads little: the cost of the session check, against the ceiling.
void EventSchedule(benchmark::State& state, const std::string& db) {
    Fixture f(db);
    Hello hello;
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.clientKey));
    auto send = [&](httplib::Client& c, int i) {
        auto r = c.Get("/event/get", headers[static_cast<size_t>(i)]);
        return r && r->status == 200;
    };
    // The machine is shared: rounds of the call and the ceiling take turns, each pair in the
    // other order than the last, and each round's share is of the ceiling measured beside it.
    std::vector<double> shares, rpss, hellos;
    int ceilingFailures = 0, calls = 0;
    Round last;
    int64_t transactionsBefore = 0;
    if (!db.empty()) { // the sign-ins' connections close, so that their count comes in now
        f.Start();
        transactionsBefore = Transactions(db);
    }
    for (auto _ : state) {
        LoadOnce(f.server->Port(), kRequestsPerClient, send); // warms both servers and the database
        LoadOnce(hello.port, kRequestsPerClient, SayHello);
        calls += kClients * kRequestsPerClient;
        for (int round = 0; round < kRounds; ++round) {
            Round call, ceiling;
            if (round % 2 == 0) {
                call = LoadOnce(f.server->Port(), kRequestsPerClient, send);
                ceiling = LoadOnce(hello.port, kRequestsPerClient, SayHello);
            } else {
                ceiling = LoadOnce(hello.port, kRequestsPerClient, SayHello);
                call = LoadOnce(f.server->Port(), kRequestsPerClient, send);
            }
            calls += kClients * kRequestsPerClient;
            state.counters["failures"] = state.counters["failures"] + call.failures;
            last = call;
            if (ceiling.failures > 0) { // a ceiling round with failed calls measures nothing
                ++ceilingFailures;
                continue;
            }
            rpss.push_back(call.rps);
            hellos.push_back(ceiling.rps);
            shares.push_back(call.rps / ceiling.rps);
        }
    }
    state.counters["p50_ms"] = last.p50;
    state.counters["p99_ms"] = last.p99;
    state.counters["clients"] = kClients;
    state.counters["ceiling_rounds_failed"] = ceilingFailures;
    // The database's own count of statements per call: what the load costs it, whatever the
    // machine's other load does to the requests per second.
    if (!db.empty() && calls > 0) {
        f.server.reset(); // its connections' counts come in as they close
        state.counters["db_transactions_per_call"] = double(Transactions(db) - transactionsBefore) / calls;
    }
    if (shares.empty()) {
        state.SkipWithError("every ceiling round failed");
        return;
    }
    state.counters["req_per_s"] = Median(rpss);
    state.counters["req_per_s_min"] = Least(rpss);
    state.counters["hello_req_per_s"] = Median(hellos);
    state.counters["hello_req_per_s_min"] = Least(hellos);
    state.counters["of_hello"] = Median(shares);
    state.counters["of_hello_min"] = Least(shares);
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

// Sockets that send a request's head a piece at a time and never finish it, from an address of
// their own (127.0.0.2), beside the clients: they must hold none of the workers.
struct SlowSockets {
    std::vector<int> fds;
    std::atomic<bool> stop{false};
    std::thread drip;
    SlowSockets(int port, int count) {
        for (int i = 0; i < count; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in from{}, to{};
            from.sin_family = to.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(0x7f000002);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(static_cast<uint16_t>(port));
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
                ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                if (fd >= 0) ::close(fd);
                continue;
            }
            fds.push_back(fd);
        }
        // A byte of a head on each, every 200 ms: always a request begun, never a whole one.
        drip = std::thread([this] {
            const std::string head = "GET /event/get HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (size_t k = 0; !stop; ++k) {
                for (int fd : fds) {
                    char c = k < head.size() ? head[k] : 'x';
                    [[maybe_unused]] ssize_t n = ::send(fd, &c, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                for (int t = 0; t < 20 && !stop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~SlowSockets() {
        stop = true;
        drip.join();
        for (int fd : fds) ::close(fd);
    }
};

// The signed-in call with as many slow sockets as clients beside it: the first replies (all
// clients connecting at once) and the rate, on SQLite's standalone workers.
void BM_Server_EventSchedule_BesideSlowSockets(benchmark::State& state) {
    Fixture f;
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.clientKey));
    auto send = [&](httplib::Client& c, int i) {
        auto r = c.Get("/event/get", headers[static_cast<size_t>(i)]);
        return r && r->status == 200;
    };
    SlowSockets slow(f.server->Port(), kClients);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // each has begun its request
    state.counters["slow_sockets"] = double(slow.fds.size());
    Load(state, f.server->Port(), kRequestsPerClient / 4, send);
}
BENCHMARK(BM_Server_EventSchedule_BesideSlowSockets)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

std::atomic<int> noReply{0}, lastStatus{0};
constexpr int kBackupsPerClient = 50;
void CloudBackup(benchmark::State& state, const std::string& db) {
    Fixture f(db);
    std::string plain = "{\"money\":{\"g\":100,\"0\":1000},\"info\":{\"ma\":[";
    for (int m = 0; m < 40; ++m) plain += std::string(m ? "," : "") + "{\"s\":" + std::to_string(m % 4) + "}";
    plain += "]},\"pad\":\"" + std::string(4000, 'x') + "\"}";
    std::string body = CompressString::StringCompressor::CompressString(plain);
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.backUpClientKey));
    Load(state, f.server->Port(), kBackupsPerClient, [&](httplib::Client& c, int i) {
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

// Replies nobody reads, and the memory of backups in flight.

// A socket connected from `from` (127.0.0.2 gives sockets an address of their own, apart from the
// clients' cap), with `receiveBuffer` bytes of room when it is above 0: a small one keeps a reply
// at the server instead of in the kernel's buffers. -1 when it fails.
int ConnectFrom(uint32_t from, int port, int receiveBuffer) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{}, b{};
    a.sin_family = b.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(from);
    b.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    b.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&b), sizeof b) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A request's head as a client sends it.
std::string RawHead(const std::string& method, const std::string& path, const httplib::Headers& headers,
                    size_t contentLength = 0) {
    std::string head = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
    if (method == "POST") head += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(contentLength) + "\r\n";
    return head + "\r\n";
}

// The status of the reply read from `fd` (its head and its body by its length), 0 when none
// came whole.
int ReadStatus(int fd) {
    std::string in;
    char buffer[16 * 1024];
    size_t headEnd = std::string::npos, want = 0;
    for (;;) {
        if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
            headEnd += 4;
            auto at = in.find("Content-Length: ");
            want = at < headEnd ? size_t(std::atoll(in.c_str() + at + 16)) : 0;
        }
        if (headEnd != std::string::npos && in.size() >= headEnd + want) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buffer, static_cast<size_t>(n));
    }
    if (in.size() < 12 || in.compare(0, 5, "HTTP/") != 0 || headEnd == std::string::npos) return 0;
    return std::atoi(in.c_str() + 9);
}

// Backups whose text is `plainBytes` long: a JSON object holding one string of blocks, each of
// `random` random letters and the rest of it one letter again, so that the more random letters
// its blocks have, the larger a body is.
struct BackupMaker {
    static constexpr size_t kBlock = 4096;
    size_t plainBytes;
    std::string noise;
    explicit BackupMaker(size_t plainBytes_) : plainBytes(plainBytes_), noise(plainBytes_, 'x') {
        std::mt19937 rng(92);
        const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (char& c : noise) c = letters[rng() % (sizeof letters - 1)];
    }
    std::string Make(size_t random) const {
        const std::string open = "{\"pad\":\"", close = "\"}";
        const size_t content = plainBytes - open.size() - close.size();
        std::string plain = open;
        plain.reserve(plainBytes);
        for (size_t at = 0; at < content; at += kBlock) {
            const size_t n = std::min(kBlock, content - at), r = std::min(random, n);
            plain.append(noise, at, r);
            plain.append(n - r, 'x');
        }
        plain += close;
        return CompressString::StringCompressor::CompressString(plain);
    }
    // The fewest random letters for which `test` (true from some count on) holds.
    size_t First(const std::function<bool(const std::string& body)>& test) const {
        size_t low = 0, high = kBlock;
        while (low < high) {
            size_t mid = (low + high) / 2;
            if (test(Make(mid))) high = mid;
            else low = mid + 1;
        }
        return high;
    }
};

// The stream a body decodes to, without the length before it: what its expansion is measured by.
size_t StreamBytes(const std::string& body) {
    size_t pad = body.size() >= 2 ? size_t(body[body.size() - 1] == '=') + size_t(body[body.size() - 2] == '=') : 0;
    return body.size() / 4 * 3 - pad - 4;
}

// A backup that barely compresses, of about `bodyBytes`: what a player with a long history holds.
std::string PlainBackup(size_t bodyBytes) {
    std::mt19937 rng(34);
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string plain = "{\"pad\":\"";
    for (size_t i = 0; i < bodyBytes; ++i) plain += letters[rng() % 64];
    plain += "\"}";
    return CompressString::StringCompressor::CompressString(plain);
}

using Clock = std::chrono::steady_clock;

// Sockets from 127.0.0.2 that ask for a large reply and never read a byte of it. Each is
// replaced after `life` (within the server's write time, after which it would close the
// connection itself) by a new one that asks before the old one goes, so that as many replies
// always wait unread.
struct NonReaders {
    int port;
    std::string request;
    std::chrono::milliseconds life;
    std::vector<int> fds;
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    int answered = 0; // of the first ones, those whose reply had begun to come within a few seconds
    std::thread renew;

    NonReaders(int port_, std::string request_, size_t count, std::chrono::milliseconds life_)
        : port(port_), request(std::move(request_)), life(life_) {
        for (size_t i = 0; i < count; ++i) fds.push_back(Open());
        for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
            answered = 0;
            for (int fd : fds) {
                int n = 0;
                if (fd >= 0 && ::ioctl(fd, FIONREAD, &n) == 0 && n > 0) ++answered;
            }
            if (answered == int(count)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        renew = std::thread([this] {
            const auto step = life / std::max<size_t>(1, fds.size());
            for (size_t next = 0; !stop; next = (next + 1) % fds.size()) {
                for (auto until = Clock::now() + step; !stop && Clock::now() < until;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                int fresh = Open();
                if (fds[next] >= 0) ::close(fds[next]);
                fds[next] = fresh;
            }
        });
    }
    int Open() {
        int fd = ConnectFrom(0x7f000002, port, 4096);
        if (fd >= 0 && SendAll(fd, request.data(), request.size())) return fd;
        if (fd >= 0) ::close(fd);
        failed++;
        return -1;
    }
    ~NonReaders() {
        stop = true;
        renew.join();
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
};

// A signed-in call on a new connection every 50 ms, each timed from its connect to its reply.
struct FreshCalls {
    std::vector<double> ms;
    int failures = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    FreshCalls(int port, httplib::Headers headers) {
        thread = std::thread([this, port, headers = std::move(headers)] {
            while (!stop) {
                auto t0 = Clock::now();
                httplib::Client c("127.0.0.1", port);
                c.set_connection_timeout(30, 0);
                c.set_read_timeout(30, 0);
                auto r = c.Get("/event/get", headers);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!r || r->status != 200) ++failures;
                for (int t = 0; t < 5 && !stop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    std::vector<double> Stop() {
        stop = true;
        thread.join();
        return ms;
    }
};

constexpr int kNonReaders = 80;
constexpr size_t kLargeLoadBytes = 3400 * 1000; // the backup body each of them asks for
constexpr int kNonReaderPairs = 5; // rounds of the load alone and beside them, taking turns

// The signed-in call's load alone and beside sockets that ask for a player's large backup and
// never read it, in rounds that take turns (each pair in the other order than the last): the
// share the load keeps beside them, and how long a fresh call waits, alone, beside the sockets
// with no load, and beside both.
void BesideNonReaders(benchmark::State& state, const std::string& db) {
    Fixture f(db);
    const std::string backup = PlainBackup(kLargeLoadBytes);
    {
        httplib::Client c("127.0.0.1", f.server->Port());
        auto r = c.Post("/data/save", f.Headers(0, f.settings.backUpClientKey), backup, "text/plain");
        if (!r || r->status != 200) {
            state.SkipWithError("the large backup was not stored");
            return;
        }
    }
    const std::string load = RawHead("GET", "/data/load", f.Headers(0, f.settings.backUpClientKey));
    std::vector<httplib::Headers> headers;
    for (int i = 0; i < kClients; ++i) headers.push_back(f.Headers(i, f.settings.clientKey));
    auto send = [&](httplib::Client& c, int i) {
        auto r = c.Get("/event/get", headers[static_cast<size_t>(i)]);
        return r && r->status == 200;
    };
    const int port = f.server->Port();
    const auto life = std::chrono::milliseconds(8000); // the server closes a reply that has not moved in 10 s
    std::vector<double> alone, beside, shares, freshAlone, freshBeside, freshIdle;
    int answered = kNonReaders, failures = 0, freshFailures = 0;
    auto collect = [&](FreshCalls& fresh, std::vector<double>& into) {
        auto ms = fresh.Stop();
        into.insert(into.end(), ms.begin(), ms.end());
        freshFailures += fresh.failures;
    };
    for (auto _ : state) {
        LoadOnce(port, kRequestsPerClient, send); // warms the server and the database
        {
            NonReaders idle(port, load, kNonReaders, life);
            answered = std::min(answered, idle.answered);
            FreshCalls fresh(port, headers.back());
            std::this_thread::sleep_for(std::chrono::seconds(2));
            collect(fresh, freshIdle);
        }
        for (int pair = 0; pair < kNonReaderPairs; ++pair) {
            Round with, without;
            for (int k = 0; k < 2; ++k) {
                const bool withSockets = (pair + k) % 2 == 0;
                std::unique_ptr<NonReaders> sockets;
                if (withSockets) {
                    sockets = std::make_unique<NonReaders>(port, load, kNonReaders, life);
                    answered = std::min(answered, sockets->answered);
                }
                FreshCalls fresh(port, headers.back());
                Round r = LoadOnce(port, kRequestsPerClient, send);
                collect(fresh, withSockets ? freshBeside : freshAlone);
                failures += r.failures + (sockets ? sockets->failed.load() : 0);
                (withSockets ? with : without) = r;
            }
            alone.push_back(without.rps);
            beside.push_back(with.rps);
            shares.push_back(with.rps / without.rps);
        }
    }
    auto percentile = [](std::vector<double> v, size_t p) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * p / 100)];
    };
    state.counters["clients"] = kClients;
    state.counters["non_readers"] = kNonReaders;
    state.counters["non_readers_answered"] = answered;
    state.counters["backup_mb"] = double(backup.size()) / 1e6;
    state.counters["req_per_s"] = Median(alone);
    state.counters["req_per_s_beside"] = Median(beside);
    state.counters["beside_share"] = Median(shares);
    state.counters["beside_share_min"] = Least(shares);
    state.counters["fresh_alone_p50_ms"] = percentile(freshAlone, 50);
    state.counters["fresh_alone_max_ms"] = percentile(freshAlone, 100);
    state.counters["fresh_idle_max_ms"] = percentile(freshIdle, 100);
    state.counters["fresh_beside_p50_ms"] = percentile(freshBeside, 50);
    state.counters["fresh_beside_p99_ms"] = percentile(freshBeside, 99);
    state.counters["fresh_beside_max_ms"] = percentile(freshBeside, 100);
    state.counters["failures"] = failures;
    state.counters["fresh_failures"] = freshFailures;
}
void BM_Server_EventSchedule_BesideNonReaders(benchmark::State& state) { BesideNonReaders(state, {}); }
BENCHMARK(BM_Server_EventSchedule_BesideNonReaders)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Server_EventSchedule_BesideNonReaders_Postgres(benchmark::State& state) {
    if (!pg_test::Cluster::Get().Available()) {
        state.SkipWithError(("no PostgreSQL cluster: " + pg_test::Cluster::Get().Reason()).c_str());
        return;
    }
    BesideNonReaders(state, pg_test::Cluster::Get().NewDatabase());
}
BENCHMARK(BM_Server_EventSchedule_BesideNonReaders_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The process's resident memory in bytes.
size_t Resident() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(::sysconf(_SC_PAGESIZE));
}

// The highest resident memory while it stands, looked at every millisecond.
struct PeakResident {
    std::atomic<size_t> peak{Resident()};
    std::atomic<bool> stop{false};
    std::thread thread{[this] {
        while (!stop) {
            size_t now = Resident();
            if (now > peak) peak = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }};
    size_t Stop() {
        stop = true;
        thread.join();
        return peak;
    }
};

constexpr int kUploads = 64;
constexpr int kUploadRounds = 4; // the first from a server that has served none, then three more

// 64 players upload the largest backup the server takes at once, each on a connection of its
// own, the body sent from one buffer that every client shares (so that what the process holds
// beyond it is the server's), in four rounds after one another, the first from a server that has
// taken none: the process's resident memory at its highest (looked at every millisecond) against
// where it stood before the first, beside the budgets its settings name for requests being read
// and backups being checked. Before each round the allocator is asked to give back what is free
// (malloc_trim), so that memory freed by what ran before does not hide what a round holds. Two
// backups are the largest: the one whose text is the most allowed at just under the most
// expansion allowed (Arg 0), and the largest body, expanding to the most text allowed (Arg 1).
void LargestBackups(benchmark::State& state, const std::string& db, bool largestBody) {
    Fixture f(db);
    const gameserver::ServerSettings& s = f.settings;
    static std::map<bool, std::string> bodies; // both back ends upload the same ones
    std::string& body = bodies[largestBody];
    if (body.empty()) {
        BackupMaker maker(s.maxBackupPlainBytes);
        if (largestBody) { // the most random letters that keep the body within the limit
            size_t tooLarge = maker.First([&](const std::string& b) { return b.size() > s.maxBackupBytes; });
            if (tooLarge > 0) body = maker.Make(tooLarge - 1);
        } else { // the fewest random letters that keep the expansion within the limit
            body = maker.Make(
                maker.First([&](const std::string& b) { return StreamBytes(b) * s.maxBackupExpansion >= s.maxBackupPlainBytes; }));
        }
    }
    if (body.empty() || body.size() > s.maxBackupBytes) {
        state.SkipWithError("no backup within the limits");
        return;
    }
    std::vector<std::string> heads;
    for (int i = 0; i < kUploads; ++i)
        heads.push_back(RawHead("POST", "/data/save", f.Headers(i, s.backUpClientKey), body.size()));
    auto mb = [](size_t bytes) { return double(bytes) / (1 << 20); };
    double idle = 0, highest = 0;
    int stored = 0, busy = 0, other = 0;
    for (auto _ : state) {
        for (int round = 0; round < kUploadRounds; ++round) {
            ::malloc_trim(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (round == 0) idle = mb(Resident());
            std::vector<int> statuses(kUploads, 0);
            std::atomic<int> ready{0};
            std::atomic<bool> go{false};
            PeakResident peak;
            {
                std::vector<std::thread> threads;
                for (int i = 0; i < kUploads; ++i)
                    threads.emplace_back([&, i] {
                        int fd = ConnectFrom(INADDR_LOOPBACK, f.server->Port(), 0);
                        timeval t{60, 0};
                        if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
                        ready++;
                        go.wait(false);
                        if (fd < 0) return;
                        const std::string& head = heads[static_cast<size_t>(i)];
                        if (SendAll(fd, head.data(), head.size())) SendAll(fd, body.data(), body.size());
                        statuses[static_cast<size_t>(i)] = ReadStatus(fd); // a refusal may come before the body is sent
                        ::close(fd);
                    });
                while (ready < kUploads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                go = true;
                go.notify_all();
                for (auto& t : threads) t.join();
            }
            highest = std::max(highest, mb(peak.Stop()));
            for (int st : statuses) (st == 200 ? stored : st == 503 ? busy : other)++;
        }
    }
    state.counters["body_kb"] = double(body.size()) / 1024;
    state.counters["expansion"] = double(s.maxBackupPlainBytes) / double(StreamBytes(body));
    state.counters["uploads"] = kUploads * kUploadRounds;
    state.counters["stored"] = stored;
    state.counters["busy_503"] = busy;
    state.counters["other"] = other;
    state.counters["rss_idle_mb"] = idle;
    state.counters["rss_peak_mb"] = highest;
    state.counters["rss_growth_mb"] = highest - idle;
    state.counters["backup_budget_mb"] = mb(s.backupBytesInFlight);
    state.counters["budgets_mb"] = mb(s.backupBytesInFlight + s.requestBytesInFlight);
}
void BM_Server_LargestBackups(benchmark::State& state) { LargestBackups(state, {}, state.range(0) != 0); }
BENCHMARK(BM_Server_LargestBackups)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Server_LargestBackups_Postgres(benchmark::State& state) {
    if (!pg_test::Cluster::Get().Available()) {
        state.SkipWithError(("no PostgreSQL cluster: " + pg_test::Cluster::Get().Reason()).c_str());
        return;
    }
    LargestBackups(state, pg_test::Cluster::Get().NewDatabase(), state.range(0) != 0);
}
BENCHMARK(BM_Server_LargestBackups_Postgres)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
