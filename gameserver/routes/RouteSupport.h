#pragma once
// What every route of the game server shares: the server's state as the routes see it, the
// checks a call passes before its handler runs (client key and api version, the security
// header, the session), the result codes of the error bodies, and the reply and input helpers.
//
// Each area of the API registers its routes in a file of its own (see Routes.h); a new route
// goes into its area's file and uses only what is declared here.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "gameserver/HttpFront.h"
#include "gameserver/ServerSettings.h"
#include "gameserver/Storage.h"

namespace gameserver::routes {

using json = nlohmann::json;

// Result codes of the error bodies, as the client's message tables name them.
enum Code {
    FAIL = 1, SERVER_ERROR = 2, PLAYER_NOT_FOUND = 4, INVALID_API_KEY = 5, INVALID_API_VERSION = 6, WRONG_API_KEY = 7,
    WRONG_API_VERSION = 8, INVALID_GAME_MODE = 13, INVALID_MAP = 14, INVALID_COMMENT_OFFSET = 15,
    INVALID_COMMENT_MESSAGE = 16, INVALID_COMMENT_ID = 17, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY = 18,
    TOURNAMENT_PLAYER_NOT_START = 19, TOURNAMENT_INVALID_SEASON = 20, TOURNAMENT_INVALID_RANKING_TYPE = 21,
    TOURNAMENT_INVALID_DATA = 22, TOURNAMENT_IS_MAINTENANCE = 23, TOURNAMENT_INVALID_ENERGY = 24,
    TOURNAMENT_INVALID_VIP = 25, PLAYER_INVALID_NAME = 26, PLAYER_INVALID_LANGUAGE = 27, PLAYER_INVALID_COUNTRY = 28,
    PLAYER_IS_NOT_ADMIN = 30, SIGN_IN_LOCKED = 31,
};
// The gift-code server's own result codes.
enum GiftCode {
    GC_FAIL = 0, GC_GAME_NOT_FOUND = 8, GC_NOT_FOUND = 12, GC_ALREADY_USED = 13, GC_EXPIRED = 14,
    GC_SAME_USER_ALREADY_CLAIMED = 16, GC_USER_ID_INVALID = 17, GC_SEARCH_QUERY_INVALID = 21, GC_CODE_INVALID = 29,
};

// --- replies ------------------------------------------------------------------------------

void Reply(httplib::Response& res, int status, const json& body);
// A JSON body {"code": code}.
void Error(httplib::Response& res, int status, int code);

// --- input --------------------------------------------------------------------------------

// A whole decimal number of at most 18 characters (an optional leading "-"), or nothing.
std::optional<int64_t> ParseInt(const std::string& s);
// Exactly n lowercase letters a-z.
bool IsLetters(const std::string& s, size_t n);
// Without leading and trailing blanks and line breaks.
std::string Trim(const std::string& s);
// Strict UTF-8 (shortest forms, no surrogates, at most U+10FFFF) without control characters
// other than line breaks.
bool IsCleanText(const std::string& s);
// Whether the value can be written as JSON (its texts are valid UTF-8). A list reply leaves out,
// and logs, a row that cannot.
bool Encodes(const json& j);
// The number of code points of UTF-8 text.
size_t Utf8Length(const std::string& s);
std::string Sha256Hex(std::string_view s);
// 32 lowercase hex digits from 16 bytes of the random source (a ticket, a receipt id); empty when
// the source fails.
std::string RandomHexId();
// The deepest nesting of arrays and objects a call's JSON may have.
inline constexpr int kMaxJsonDepth = 64;
// Parses JSON text from a call; a discarded value when it is not JSON or nests deeper than
// kMaxJsonDepth (checked before parsing, so a deep text costs no stack).
json ParseJson(std::string_view text);
// The cells of one line of a table file (plain commas, no quoting; a carriage return dropped).
std::vector<std::string> CsvCells(const std::string& line);
// The integer member `key` of j, or def when it is missing or not an integer.
int64_t Num(const json& j, const char* key, int64_t def);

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
    RateLimiter signInByAddress, signInByAccount, adminByAddress, exceptionBytesByPlayer;
    MemoryBudget backupMemory; // the backups being received and checked

    ServerContext(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o);

    // Takes from a limiter's bucket; false (reply 429 with "Retry-After" set) when it is empty.
    bool WithinRate(RateLimiter& limiter, const std::string& key, httplib::Response& res, double cost = 1);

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

// --- the tournament's season and the player's record (the tournament's route files) ----------

namespace tournament {

inline constexpr int kKing = 7; // the top RankType
inline constexpr int kSeasonsPerGrandSeason = 4;
inline constexpr int kDefaultGroupSize = 50;
inline constexpr int kDefaultEnergyPurchasesPerDay = 10;
inline constexpr int kVipPointItem = 23; // the item type of VIP points

// A section of the tournament content ({} when it is missing).
const json& Section(const ServerContext& ctx, const char* key);

struct Clock {
    int season = 0;           // 0 before the first season
    bool maintenance = false; // the season's play time is over
    int64_t day = 0;          // whole days since the season began
    int64_t dayLeft = 0;      // seconds until the next of them
};
Clock SeasonClock(const ServerContext& ctx);

// The seasons [first, last] of the grand season that holds `season` (`back` grand seasons earlier).
std::pair<int, int> GrandSeason(int season, int back);

// A tier's section of the groups ({} when it is missing) and its group size (at least 1).
const json& Tier(const ServerContext& ctx, int tier);
int64_t GroupSize(const ServerContext& ctx, int tier);

// The most energy the player holds: the season's entries plus the VIP level's free ones.
int MaxEnergy(const ServerContext& ctx, const Player& p);

// The player's VIP level from what the server itself handed out: the VIP points of the products
// of its sandbox receipts (the shop tables' "vip_point" of each "product_id") and of the VIP-point
// items (type 23) of the gift codes the player claimed, against the VIP price table. The stored
// level is raised to it (never lowered, never taken from a call); returns the level held.
int RaiseVipFromGrants(ServerContext& ctx, const Player& p);

// The player's record as it stands now: its finished seasons settled, energy refilled (the
// season's entries plus the VIP level's free ones) when its reset time has passed.
TournamentRecord Record(ServerContext& ctx, const Player& p);

} // namespace tournament

} // namespace gameserver::routes
