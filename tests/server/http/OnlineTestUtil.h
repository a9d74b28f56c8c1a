#pragma once
// A game server on a free loopback port (SQLite in a temporary folder, or a database of the
// throwaway PostgreSQL cluster), the game's real client pointed at it, a headless runtime that
// polls the HTTP client each frame, and a fresh preference store and saved state.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "foundation/time/TimeManager.h"
#include "gameserver/GameServer.h"
#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"
#include "state/user/UserInfo.h"
#include "tests/gameserver/PgTestCluster.h"
#include "tests/state/StateTestUtil.h"

namespace online_test {

inline constexpr const char* kAdminKey = "test-admin-credential";
// 2026-01-01 plus a day: inside the first tournament season of the shipped content.
inline constexpr int64_t kServerNow = 1767225600 + 86400;

class OnlineTest : public state_test::StateTest {
protected:
    enum class Backend { SQLite, PostgreSQL };

    void SetUp() override { StartAll(Backend::SQLite); }
    void TearDown() override {
        engine::net::HttpClient::Instance().Shutdown();
        TimeManager::Reset();
        client_ = nullptr;
        runtime_.reset();
        server_.reset();
        engine::net::Reachability::SetReachable(true);
        state_test::StateTest::TearDown();
    }

    void StartAll(Backend backend) {
        state_test::StateTest::SetUp();
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
        StartServer(backend);
        if (!server_) return;
        MakeClient();
    }

    void StartServer(Backend backend) {
        std::string error;
        gameserver::ServerSettings settings;
        gameserver::ServerContent content;
        ASSERT_TRUE(settings.Load(gameserver::DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
        settings.adminKey = kAdminKey;
        std::string db;
        if (backend == Backend::PostgreSQL) {
            if (!pg_test::Cluster::Get().Available()) return;
            db = pg_test::Cluster::Get().NewDatabase();
        } else {
            db = (dir_ / "server.sqlite").string();
        }
        auto storage = gameserver::OpenStorage(db, error);
        ASSERT_TRUE(storage) << error;
        gameserver::ServerOptions options;
        options.threads = 4;
        options.clock = [this] { return serverNow_; };
        server_ = std::make_unique<gameserver::GameServer>(std::move(settings), std::move(content), std::move(storage), options);
        ASSERT_TRUE(server_->Start());
    }

    void MakeClient() {
        engine::Object* o = engine::Object::Create("GameClient");
        client_ = o->AddComponent<GameClient>();
        auto text = engine::Resources::LoadText("settings/server");
        ASSERT_TRUE(text);
        ASSERT_TRUE(client_->LoadSettings(nlohmann::json::parse(*text)));
        client_->UseServer(server_->BaseUrl());
        client_->CreateClients();
        // The game takes the server's time from the region reply before its first signed call;
        // the security header is good only near the server's clock.
        TimeManager::Reset();
        TimeManager::Instance().Setup(TimeManager::ToDateTimeFromSeconds(serverNow_), true);
    }

    // Steps frames until `done` holds or `seconds` of real time passed.
    bool Pump(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A guest account signed in with a session.
    void SignInGuest() {
        ServerSession::EnsureGuestAccount();
        bool done = false, ok = false;
        ServerSession::SignIn([&](bool good, int) {
            ok = good;
            done = true;
        });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(ok);
    }

    // Runs one call of the client and waits for its (text, code).
    struct Reply {
        bool done = false;
        std::string text;
        int code = 0;
    };
    Reply Call(const std::function<void(TextCallback)>& start, double seconds = 10) {
        auto r = std::make_shared<Reply>();
        start([r](const std::string& text, int code) {
            r->text = text;
            r->code = code;
            r->done = true;
        });
        Pump([&] { return r->done; }, seconds);
        return *r;
    }

    int64_t serverNow_ = kServerNow;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<gameserver::GameServer> server_;
    GameClient* client_ = nullptr;
};

} // namespace online_test
