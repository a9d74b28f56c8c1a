#include "gameserver/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "gameserver/routes/Routes.h"

#ifndef GW_GAMESERVER_DATA_DIR
#define GW_GAMESERVER_DATA_DIR "gameserver/data"
#endif
#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver {

// The server's life cycle: the routes of every area (gameserver/routes/), the replies to calls
// no route takes, the connection limits, and the listening thread.
struct GameServer::Impl {
    routes::ServerContext ctx;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    bool running = false;

    Impl(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o)
        : ctx(std::move(s), std::move(c), std::move(st), std::move(o)) {}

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

        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty())
                routes::Reply(res, res.status, nlohmann::json{{"code", res.status == 404 ? 3 : routes::FAIL}});
        });
        http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            ctx.LogLine("[Server] A handler failed on " + req.path);
            routes::Error(res, 500, routes::SERVER_ERROR);
        });
        http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            if (ctx.options.logRequests)
                ctx.LogLine("[Server] " + req.method + " " + req.path + " " + std::to_string(res.status));
        });
        // The largest body any call may send: the backup body, plus some room for the request.
        http.set_payload_max_length(ctx.settings.maxBackupBytes + 4096);
        http.set_read_timeout(10, 0);
        http.set_write_timeout(10, 0);
        http.set_keep_alive_max_count(1000);
        http.set_keep_alive_timeout(5);
        // Replies go out at once, not held back for the client's next packet.
        http.set_tcp_nodelay(true);
        int threads = std::max(1, ctx.options.threads);
        http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    }
};

GameServer::GameServer(ServerSettings settings, ServerContent content, std::unique_ptr<IStorage> storage, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(content), std::move(storage), std::move(options))) {
    impl_->Routes();
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start() {
    if (impl_->running) return true;
    if (!impl_->ctx.cipher.Valid()) return false;
    int port = impl_->ctx.options.port;
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->ctx.options.host);
    else if (!impl_->http.bind_to_port(impl_->ctx.options.host, port)) port = -1;
    if (port <= 0) return false;
    impl_->port = port;
    impl_->running = true;
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    // Stop must find it listening, or it would have nothing to stop.
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool GameServer::Run() {
    if (!impl_->ctx.cipher.Valid()) return false;
    int port = impl_->ctx.options.port;
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->ctx.options.host);
    else if (!impl_->http.bind_to_port(impl_->ctx.options.host, port)) port = -1;
    if (port <= 0) return false;
    impl_->port = port;
    impl_->running = true;
    impl_->ctx.LogLine("[Server] Listening on " + BaseUrl());
    return impl_->http.listen_after_bind();
}

void GameServer::Stop() {
    if (!impl_ || !impl_->running) return;
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

int GameServer::Port() const { return impl_->port; }
std::string GameServer::BaseUrl() const { return "http://" + impl_->ctx.options.host + ":" + std::to_string(impl_->port) + "/"; }
IStorage& GameServer::Storage() { return *impl_->ctx.storage; }

std::string DefaultContentDir() { return GW_GAMESERVER_DATA_DIR; }
std::string DefaultSettingsPath(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir.empty() ? std::string(GW_ASSETS_DIR) : assetsDir) / "settings" / "server.json")
        .string();
}

namespace {
std::mutex g_embeddedMutex;
std::unique_ptr<GameServer> g_embedded;
} // namespace

std::string StartEmbedded(const std::string& dataDir, const std::string& assetsDir) {
    std::lock_guard lock(g_embeddedMutex);
    if (g_embedded) return g_embedded->BaseUrl();
    std::string error;
    ServerSettings settings;
    ServerContent content;
    if (!settings.Load(DefaultSettingsPath(assetsDir), error) || !content.Load(DefaultContentDir(), error)) {
        std::cerr << "[Server] The embedded server cannot start: " << error << "\n";
        return {};
    }
    if (const char* admin = std::getenv("GATEWATCH_ADMIN_KEY")) settings.adminKey = admin;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    auto storage = OpenStorage((std::filesystem::path(dataDir) / "gameserver.sqlite").string(), error);
    if (!storage) {
        std::cerr << "[Server] The embedded server's database cannot be opened: " << error << "\n";
        return {};
    }
    ServerOptions options;
    options.threads = 4;
    auto server = std::make_unique<GameServer>(std::move(settings), std::move(content), std::move(storage), options);
    if (!server->Start()) {
        std::cerr << "[Server] The embedded server cannot bind a loopback port\n";
        return {};
    }
    g_embedded = std::move(server);
    return g_embedded->BaseUrl();
}

void StopEmbedded() {
    std::lock_guard lock(g_embeddedMutex);
    g_embedded.reset();
}

} // namespace gameserver
