/*
 * Assembles the game's HTTP server from settings, content and a store, runs it, and keeps one
 * embedded instance for the process. The constructor registers routes and hooks; Start or Run then
 * binds the port and listens, on a thread of its own or on the caller's. Stop ends the listening
 * and joins that thread, and the destructor calls it. StartEmbedded and StopEmbedded wrap the same
 * steps around a single global server behind a mutex.
 */
#include "gameserver/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "gameserver/HttpFront.h"
#include "gameserver/LogLine.h"
#include "gameserver/routes/Routes.h"

#ifndef GW_GAMESERVER_DATA_DIR
// A relative fallback, resolved against the working directory, for builds that do not define the
// path.
#define GW_GAMESERVER_DATA_DIR "gameserver/data"
#endif
#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver {

// The server's life cycle: the routes of every area (gameserver/routes/), the replies to calls
// no route takes, the connection limits, and the listening thread.
struct GameServer::Impl {
    // Must stay declared before `http`: the limits are computed from it during construction, and
    // the routes and hooks keep references to it, so it must also be destroyed later.
    routes::ServerContext ctx;
    BoundedServer http;
    // Set by Start only; under Run it stays empty and Stop has nothing to join.
    std::thread thread;
    int port = 0;
    bool running = false;

    Impl(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o)
        : ctx(std::move(s), std::move(c), std::move(st), std::move(o)), http(Limits(ctx)) {}

    // Static because it runs in the initializer list, before `http` exists.
    static FrontLimits Limits(const routes::ServerContext& ctx) {
        FrontLimits l;
        // The largest body any call may send (the backup body) and room for the request's headers.
        l.maxRequestBytes = ctx.settings.maxBackupBytes + 64 * 1024;
        l.requestSeconds = ctx.settings.requestReadSeconds;
        l.idleSeconds = ctx.settings.keepAliveIdleSeconds;
        l.writeSeconds = 10;
        l.maxBufferedBytes = ctx.settings.requestBytesInFlight;
        l.maxConnectionsPerAddress = ctx.settings.connectionsPerAddress;
        l.uncappedAddresses = ctx.settings.trustedProxies;
        // A thread count of zero or less still gives one worker.
        l.workers = static_cast<size_t>(std::max(1, ctx.options.threads));
        return l;
    }

    void Routes() {
        routes::RegisterEventRoutes(http, ctx);
        routes::RegisterAccountRoutes(http, ctx);
        routes::RegisterAchievementRoutes(http, ctx);
        routes::RegisterAnalyticsRoutes(http, ctx);
        routes::RegisterSocialRoutes(http, ctx);
        routes::RegisterTournamentRoutes(http, ctx);
        routes::RegisterAdminRoutes(http, ctx);
        routes::RegisterStoreRoutes(http, ctx);
        routes::RegisterSaveRoutes(http, ctx);

        // Bodies are refused before they are read: compressed ones (their expanded size is not
        // known) and ones that say they pass the limit.
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::string encoding = req.get_header_value("Content-Encoding");
            if (!encoding.empty() && encoding != "identity") {
                // The body stays unread, so the connection cannot carry another request: its bytes
                // would be taken for the next one.
                BoundedServer::CloseAfterReply();
                routes::Error(res, 415, routes::FAIL);
                return httplib::Server::HandlerResponse::Handled;
            }
            // Uses the same bound as set_payload_max_length below. With maxBackupBytes at 1000000,
            // a stated length of 1004096 passes and 1004097 gets 413. A body without this header
            // is left to the limits applied while reading.
            if (req.has_header("Content-Length") &&
                req.get_header_value<uint64_t>("Content-Length") > ctx.settings.maxBackupBytes + 4096) {
                BoundedServer::CloseAfterReply();
                routes::Error(res, 413, routes::FAIL);
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // A body cut at the request limit (whatever its framing) fails the read as a bad request.
            if (BoundedServer::RequestTooLarge()) {
                res.status = 413;
                res.body.clear();
                res.set_header("Connection", "close");
            }
            // Only an empty body is filled in, so an error reply that a route wrote itself keeps
            // its own code.
            if (res.body.empty())
                routes::Reply(res, res.status, nlohmann::json{{"code", res.status == 404 ? 3 : routes::FAIL}});
        });
        http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "an unknown error";
            try {
                // Rethrown to recover the message, which goes to the log; the client gets only the
                // general server error.
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            ctx.LogLine("[Server] A handler failed on " + req.path + ": " + what);
            routes::Error(res, 500, routes::SERVER_ERROR);
        });
        // Writes the path without its query, and no headers or body, so tokens sent there stay out
        // of the log.
        http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            if (ctx.options.logRequests)
                ctx.LogLine("[Server] " + req.method + " " + req.path + " " + std::to_string(res.status));
        });
        // A store that answers session look-ups later gets them as a call's head comes, and the
        // call waits for its answer without holding a worker.
        if (ctx.storage)
            ctx.storage->WatchSocketsWith([this](int fd, std::function<void()> then) { http.WatchOnce(fd, std::move(then)); });
        // Set only for such a store: with a preparer in place, the front offers it the head of
        // each request before handling it.
        if (ctx.storage && ctx.storage->AnswersSessionsLater())
            http.SetPreparer([this](std::string_view head, std::function<void()> ready) {
                return ctx.BeginSessionLookup(head, std::move(ready));
            });
        http.set_payload_max_length(ctx.settings.maxBackupBytes + 4096);
        // Replies go out at once, not held back for the client's next packet.
        http.set_tcp_nodelay(true);
    }
};

GameServer::GameServer(ServerSettings settings, ServerContent content, std::unique_ptr<IStorage> storage, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(content), std::move(storage), std::move(options))) {
    // Done once Impl is complete, as the hooks capture its address; Impl lives on the heap, so
    // that address stays fixed.
    impl_->Routes();
}

// The thread must be joined before impl_ goes: destroying a joinable std::thread ends the process.
GameServer::~GameServer() { Stop(); }

// Calling it on a running server changes nothing and returns true. A cipher that is not valid also
// makes it return false, before any port is taken.
bool GameServer::Start() {
    if (impl_->running) return true;
    if (!impl_->ctx.cipher.Valid()) return false;
    int port = impl_->ctx.options.port;
    // Both ways of binding end in one test: a failure leaves `port` at zero or below.
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->ctx.options.host);
    else if (!impl_->http.bind_to_port(impl_->ctx.options.host, port)) port = -1;
    if (port <= 0) return false;
    // Needs the bound socket; before binding it would do nothing.
    impl_->http.WidenBacklog();
    impl_->port = port;
    impl_->running = true;
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    // Stop must find it listening, or it would have nothing to stop.
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Blocks until the listening ends, so Stop has to come from another thread. The result is that of
// the listening itself, or false if the cipher or the binding fails first.
bool GameServer::Run() {
    if (!impl_->ctx.cipher.Valid()) return false;
    int port = impl_->ctx.options.port;
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->ctx.options.host);
    else if (!impl_->http.bind_to_port(impl_->ctx.options.host, port)) port = -1;
    if (port <= 0) return false;
    impl_->http.WidenBacklog();
    // Set before the log line, since BaseUrl reads it.
    impl_->port = port;
    impl_->running = true;
    impl_->ctx.LogLine("[Server] Listening on " + BaseUrl());
    return impl_->http.listen_after_bind();
}

// Does nothing on a server that is not running, so the destructor may follow an explicit call.
void GameServer::Stop() {
    if (!impl_ || !impl_->running) return;
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

// 0 until a port is bound; with options.port 0 this is where the chosen port can be read.
int GameServer::Port() const { return impl_->port; }
std::string GameServer::BaseUrl() const { return "http://" + impl_->ctx.options.host + ":" + std::to_string(impl_->port) + "/"; }
// Needs a server built with a store: the pointer is dereferenced unchecked.
IStorage& GameServer::Storage() { return *impl_->ctx.storage; }

int StandaloneWorkers(const std::string& db) { return IsPostgresUrl(db) ? 16 : 64; }

// An empty function where the C library is not glibc.
void UseServerAllocator() {
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024); // a fixed bound: the allocator no longer raises it
#endif
}

std::string DefaultContentDir() { return GW_GAMESERVER_DATA_DIR; }
std::string DefaultSettingsPath(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir.empty() ? std::string(GW_ASSETS_DIR) : assetsDir) / "settings" / "server.json")
        .string();
}

namespace {
// Guards g_embedded and is held through the whole start or stop, so two callers cannot create two
// servers.
std::mutex g_embeddedMutex;
std::unique_ptr<GameServer> g_embedded;
} // namespace

std::string StartEmbedded(const std::string& dataDir, const std::string& assetsDir) {
    std::lock_guard lock(g_embeddedMutex);
    // The server already running wins: the folders passed in this call are then ignored.
    if (g_embedded) return g_embedded->BaseUrl();
    std::string error;
    ServerSettings settings;
    ServerContent content;
    // Content is loaded only if the settings were, so `error` tells of the first failure.
    if (!settings.Load(DefaultSettingsPath(assetsDir), error) || !content.Load(DefaultContentDir(), error)) {
        WriteLogLine("[Server] The embedded server cannot start: " + error);
        return {};
    }
    // The environment variable, when set, replaces the key from the settings file, even if it is
    // empty.
    if (const char* admin = std::getenv("GATEWATCH_ADMIN_KEY")) settings.adminKey = admin;
    std::error_code ec;
    // The error code form does not throw, and its result is not looked at; the start goes on to
    // open the database.
    std::filesystem::create_directories(dataDir, ec);
    auto storage = OpenStorage((std::filesystem::path(dataDir) / "gameserver.sqlite").string(), error);
    if (!storage) {
        WriteLogLine("[Server] The embedded server's database cannot be opened: " + error);
        return {};
    }
    ServerOptions options;
    options.threads = 8;
    auto server = std::make_unique<GameServer>(std::move(settings), std::move(content), std::move(storage), options);
    if (!server->Start()) {
        WriteLogLine("[Server] The embedded server cannot bind a loopback port");
        return {};
    }
    // Stored only after a successful start, so a failed attempt leaves nothing behind and a later
    // call tries afresh.
    g_embedded = std::move(server);
    return g_embedded->BaseUrl();
}

void StopEmbedded() {
    std::lock_guard lock(g_embeddedMutex);
    // Runs the destructor, and with it Stop, under the lock: a StartEmbedded called meanwhile
    // waits until the old server is gone, then makes a new one.
    g_embedded.reset();
}

} // namespace gameserver
