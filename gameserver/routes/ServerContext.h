#pragma once
// The game server's state as the routes see it (settings, content, storage, cipher, the rate
// limits and the backups' memory budget), and the checks every call passes before its handler
// runs: client key and api version, the security header, the session.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "gameserver/HttpFront.h"
#include "gameserver/ServerSettings.h"
#include "gameserver/Storage.h"

namespace gameserver::routes {

// --- rate limits --------------------------------------------------------------------------

// Token buckets by key (an address, an account, a player): `burst` at once, refilled at
// `perMinute`. Thread-safe; idle full buckets are dropped so the table stays small.
class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perMinute_(perMinute), burst_(burst) {}
    // Takes `cost` from the key's bucket: true when it held enough (or the limit is off);
    // otherwise false with the whole seconds until it will.
    bool Take(const std::string& key, int64_t nowMs, double cost, int64_t& retryAfter);

private:
    struct Bucket {
        double tokens;
        int64_t atMs;
    };
    double perMinute_, burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

// Bytes that calls being handled may hold together: a call takes its share before it reads its
// body and gives it back when done. One call alone always gets its share.
class MemoryBudget {
public:
    explicit MemoryBudget(size_t limit) : limit_(limit) {}
    bool Take(size_t n) {
        size_t used = used_.load();
        do
            if (used != 0 && used + n > limit_) return false;
        while (!used_.compare_exchange_weak(used, used + n));
        return true;
    }
    void Give(size_t n) { used_ -= n; }

private:
    size_t limit_;
    std::atomic<size_t> used_{0};
};

// --- the server's state and the checks every call passes ----------------------------------

struct ServerContext {
    ServerSettings settings;
    ServerContent content;
    std::unique_ptr<IStorage> storage;
    ServerOptions options;
    Cipher cipher;
    RateLimiter signInByAddress, signInByAccount, adminByAddress, exceptionBytesByPlayer, purchasesByPlayer;
    MemoryBudget backupMemory; // the backups being received and checked
    // The backups read as their calls came that wait for a worker to reply with them (shared with
    // the calls that hold them, which may outlive the server's state).
    std::shared_ptr<MemoryBudget> heldBackups;

    ServerContext(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o);

    // Takes from a limiter's bucket; false (reply 429 with "Retry-After" set) when it is empty.
    bool WithinRate(RateLimiter& limiter, const std::string& key, httplib::Response& res, double cost = 1);

    // The address of the client that made the call: the peer's, or, when the peer is a proxy the
    // settings trust, the last address in its "X-Forwarded-For" that is not a trusted proxy.
    std::string ClientAddress(const httplib::Request& req) const;

    // The server's clock (ServerOptions::clock when set).
    int64_t Now() const;
    int64_t NowMs() const;
    void LogLine(std::string_view line) const;

    // The plain header set: the client key and api version of the group. False (reply set) when
    // they do not match.
    bool CheckKey(const httplib::Request& req, httplib::Response& res, const std::string& key, int apiVersion) const;
    // The security header: "data" must open with the shared cipher, carry the passphrase and
    // the same time as "time", and that time must lie within the security window of the
    // server's clock. False (reply set) otherwise.
    bool CheckSecurity(const httplib::Request& req, httplib::Response& res) const;
    // The session: its player, or nothing (reply set to 401 or 403).
    std::optional<Player> CheckSession(const httplib::Request& req, httplib::Response& res) const;
    // On a store that answers session look-ups later: begins the look-up of a call's session as
    // soon as its head has come (a call with the client key of a group and a session token),
    // for CheckSession; null when there is nothing to begin. See BoundedServer::SetPreparer.
    std::shared_ptr<PreparedWork> BeginSessionLookup(std::string_view head, std::function<void()> ready) const;
    // On the worker serving a backup load: the player's backup read as the call came, when it
    // was read for this player (it is taken: a second ask gets nothing).
    std::optional<std::string> TakeEarlyBackup(int64_t playerId) const;
    // Client key, api version, security header (when asked) and session, in that order.
    std::optional<Player> Authenticate(const httplib::Request& req, httplib::Response& res, const std::string& key,
                                       int apiVersion, bool security) const;
};

// A handler that runs once the call has passed Authenticate, with the session's player.
using PlayerHandler = std::function<void(const Player&, const httplib::Request&, httplib::Response&)>;

// The guard of a group of routes: which client key and api version of the settings it asks for,
// and whether its calls carry the security header. The key is read from the settings on each call.
struct Guard {
    std::string ServerSettings::* key;
    int ServerSettings::* apiVersion;
    bool security;
};
// The guards the routes use.
inline constexpr Guard kPlayerGuard{&ServerSettings::clientKey, &ServerSettings::playerApiVersion, false};
inline constexpr Guard kSecurePlayerGuard{&ServerSettings::clientKey, &ServerSettings::playerApiVersion, true};
inline constexpr Guard kSocialGuard{&ServerSettings::clientKey, &ServerSettings::socialApiVersion, false};
inline constexpr Guard kTournamentGuard{&ServerSettings::clientKey, &ServerSettings::tournamentApiVersion, true};
inline constexpr Guard kBackupGuard{&ServerSettings::backUpClientKey, &ServerSettings::backUpApiVersion, true};
inline constexpr Guard kPlainBackupGuard{&ServerSettings::backUpClientKey, &ServerSettings::backUpApiVersion, false};

// A route handler that authenticates the call with `guard` and then runs `handler`.
httplib::Server::Handler WithSession(ServerContext& ctx, Guard guard, PlayerHandler handler);

} // namespace gameserver::routes
