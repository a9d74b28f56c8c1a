#include "gameserver/routes/ServerContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/crypto/Crypto.h"
#include "gameserver/LogLine.h"
#include "gameserver/routes/RouteSupport.h"

namespace gameserver::routes {

namespace ec = engine::crypto;

bool RateLimiter::Take(const std::string& key, int64_t nowMs, double cost, int64_t& retryAfter) {
    if (perMinute_ <= 0 || burst_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > 100000) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            double refilled = it->second.tokens + perMinute_ * double(nowMs - it->second.atMs) / 60000.0;
            it = refilled >= burst_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, made] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    if (!made && nowMs > b.atMs) b.tokens = std::min(burst_, b.tokens + perMinute_ * double(nowMs - b.atMs) / 60000.0);
    b.atMs = std::max(b.atMs, nowMs);
    if (b.tokens >= cost) {
        b.tokens -= cost;
        return true;
    }
    retryAfter = std::max<int64_t>(1, static_cast<int64_t>(std::ceil((cost - b.tokens) * 60.0 / perMinute_)));
    return false;
}

ServerContext::ServerContext(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o)
    : settings(std::move(s)), content(std::move(c)), storage(std::move(st)), options(std::move(o)),
      cipher(settings.password, settings.saltKey),
      signInByAddress(settings.signInPerAddressPerMinute, settings.signInPerAddressBurst),
      signInByAccount(settings.signInPerAccountPerMinute, settings.signInPerAccountBurst),
      adminByAddress(settings.adminPerAddressPerMinute, settings.adminPerAddressBurst),
      exceptionBytesByPlayer(settings.exceptionBytesPerPlayerPerMinute, settings.exceptionBytesPerPlayerBurst),
      purchasesByPlayer(settings.purchasesPerPlayerPerMinute, settings.purchasesPerPlayerBurst),
      backupMemory(settings.backupBytesInFlight), heldBackups(std::make_shared<MemoryBudget>(settings.backupBytesInFlight)) {}

std::string ServerContext::ClientAddress(const httplib::Request& req) const {
    if (!settings.IsTrustedProxy(req.remote_addr) || !req.has_header("X-Forwarded-For")) return req.remote_addr;
    // Each proxy appends the address it received the call from; the rightmost one that is not a
    // trusted proxy is the first that no trusted hop vouches for.
    std::string list;
    for (size_t i = 0, n = req.get_header_value_count("X-Forwarded-For"); i < n; ++i)
        list += (list.empty() ? "" : ",") + req.get_header_value("X-Forwarded-For", i);
    std::string client = req.remote_addr;
    size_t end = list.size();
    while (end > 0) {
        size_t comma = list.rfind(',', end - 1);
        size_t begin = comma == std::string::npos ? 0 : comma + 1;
        std::string hop = list.substr(begin, end - begin);
        hop.erase(0, hop.find_first_not_of(" \t"));
        hop.erase(hop.find_last_not_of(" \t") + 1);
        if (hop.empty() || hop.size() > 64) break;
        client = hop;
        if (!settings.IsTrustedProxy(hop)) break;
        if (comma == std::string::npos) break;
        end = comma;
    }
    return client;
}

bool ServerContext::WithinRate(RateLimiter& limiter, const std::string& key, httplib::Response& res, double cost) {
    int64_t retryAfter = 0;
    if (limiter.Take(key, NowMs(), cost, retryAfter)) return true;
    res.set_header("Retry-After", std::to_string(retryAfter));
    Error(res, 429, FAIL);
    return false;
}

int64_t ServerContext::Now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t ServerContext::NowMs() const {
    if (options.clock) return options.clock() * 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ServerContext::LogLine(std::string_view line) const {
    if (options.log) options.log(line);
    else WriteLogLine(line);
}

bool ServerContext::CheckKey(const httplib::Request& req, httplib::Response& res, const std::string& key,
                             int apiVersion) const {
    if (!req.has_header("client_key")) {
        Error(res, 403, INVALID_API_KEY);
        return false;
    }
    if (!ec::ConstantTimeEquals(req.get_header_value("client_key"), key)) {
        Error(res, 403, WRONG_API_KEY);
        return false;
    }
    auto v = ParseInt(req.get_header_value("api_version"));
    if (!v) {
        Error(res, 400, INVALID_API_VERSION);
        return false;
    }
    if (*v != apiVersion) {
        Error(res, 400, WRONG_API_VERSION);
        return false;
    }
    return true;
}

bool ServerContext::CheckSecurity(const httplib::Request& req, httplib::Response& res) const {
    auto plain = cipher.Open(req.get_header_value("data"));
    json j = plain ? ParseJson(*plain) : json();
    auto time = ParseInt(req.get_header_value("time"));
    bool ok = plain && j.is_object() && j.contains("2") && j["2"].is_number_integer() && j.contains("3") &&
              j["3"].is_string() && time && j["2"].get<int64_t>() == *time &&
              ec::ConstantTimeEquals(j["3"].get<std::string>(), settings.passphrase);
    // A header sealed long ago (or far ahead) is a replay, whatever the call's own time says.
    if (ok && (*time < Now() - settings.securityWindowSeconds || *time > Now() + settings.securityWindowSeconds))
        ok = false;
    if (!ok) Error(res, 403, FAIL);
    return ok;
}

namespace {

// A call's session looked up as its head came, with the token and the time it was looked up
// for: the answer of a look-up made for the call itself, sent once the call had arrived.
// A backup load's call also has its session's backup read once the session is found, under
// the same terms: it is the backup as it stood after the call had arrived. What such backups
// hold while they wait for their reply is counted; past the budget a backup is let go, and the
// call reads it itself when served.
struct EarlySession : PreparedWork {
    std::string token;
    int64_t now = 0;
    std::optional<IStorage::SessionRecord> record;
    bool wantsBackup = false;
    int64_t backupOf = 0;              // the player whose backup was read
    std::optional<std::string> backup; // nothing when it was not read
    std::shared_ptr<MemoryBudget> budget;
    size_t held = 0; // of the budget
    ~EarlySession() override { Release(); }
    void Release() {
        if (budget && held) budget->Give(held);
        held = 0;
    }
};

// Whether the request line is the backup load's.
bool LoadsBackup(std::string_view head) {
    constexpr std::string_view kLine = "GET /data/load";
    return head.size() > kLine.size() && head.substr(0, kLine.size()) == kLine &&
           (head[kLine.size()] == ' ' || head[kLine.size()] == '?');
}

// The value of the header `name` in a request head (the first such line), trimmed of blanks.
std::optional<std::string_view> HeadValue(std::string_view head, std::string_view name) {
    size_t at = head.find("\r\n");
    while (at != std::string_view::npos && at + 2 < head.size()) {
        size_t begin = at + 2, end = head.find("\r\n", begin);
        if (end == std::string_view::npos) break;
        std::string_view line = head.substr(begin, end - begin);
        at = end;
        size_t colon = line.find(':');
        if (colon != name.size() || !std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            continue;
        std::string_view value = line.substr(colon + 1);
        size_t b = value.find_first_not_of(" \t"), e = value.find_last_not_of(" \t");
        return b == std::string_view::npos ? std::string_view() : value.substr(b, e - b + 1);
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<PreparedWork> ServerContext::BeginSessionLookup(std::string_view head, std::function<void()> ready) const {
    auto token = HeadValue(head, "session_token");
    if (!token || token->empty() || token->size() > 256) return nullptr;
    // Only a call that will get as far as its session (the key of a group) sends a look-up early.
    auto key = HeadValue(head, "client_key");
    if (!key || (!ec::ConstantTimeEquals(*key, settings.clientKey) &&
                 !ec::ConstantTimeEquals(*key, settings.backUpClientKey)))
        return nullptr;
    auto early = std::make_shared<EarlySession>();
    early->token = std::string(*token);
    early->now = Now();
    early->wantsBackup = LoadsBackup(head);
    IStorage* store = storage.get();
    std::shared_ptr<MemoryBudget> budget = heldBackups;
    bool begun = storage->StartSessionLookup(
        Sha256Hex(early->token), early->now,
        [early, store, budget, ready = std::move(ready)](std::optional<IStorage::SessionRecord> r) {
            early->record = std::move(r);
            if (early->wantsBackup && early->record && early->record->player) {
                const int64_t id = early->record->player->id;
                if (store->StartBackupLoad(id, [early, id, budget, ready](std::optional<std::string> body) {
                        if (body && budget->Take(body->size() + 1)) {
                            early->budget = budget;
                            early->held = body->size() + 1;
                            early->backup = std::move(body);
                            early->backupOf = id;
                        }
                        ready();
                    }))
                    return;
            }
            ready();
        });
    return begun ? early : nullptr;
}

std::optional<std::string> ServerContext::TakeEarlyBackup(int64_t playerId) const {
    auto* early = dynamic_cast<EarlySession*>(BoundedServer::Prepared());
    if (!early || !early->backup || early->backupOf != playerId) return std::nullopt;
    std::optional<std::string> body = std::move(early->backup);
    early->backup.reset();
    early->Release(); // the reply's bytes are counted by the front from here
    return body;
}

std::optional<Player> ServerContext::CheckSession(const httplib::Request& req, httplib::Response& res) const {
    std::string token = req.get_header_value("session_token");
    if (token.empty() || token.size() > 256) {
        Error(res, 401, FAIL);
        return std::nullopt;
    }
    // The look-up begun as the call came holds for it while the clock still reads the same
    // second (the expiry is to the second); otherwise the session is looked up now.
    int64_t now = Now();
    std::optional<IStorage::SessionRecord> session;
    const auto* early = dynamic_cast<const EarlySession*>(BoundedServer::Prepared());
    if (early && early->token == token && early->now == now) session = early->record;
    else session = storage->SessionPlayerRecord(Sha256Hex(token), now);
    if (!session) {
        Error(res, 401, FAIL);
        return std::nullopt;
    }
    auto& player = session->player;
    if (!player) {
        Error(res, 401, PLAYER_NOT_FOUND);
        return std::nullopt;
    }
    // The identity the call names must be the session's own.
    if (req.has_header("auth_provider") || req.has_header("auth_token")) {
        auto provider = ParseInt(req.get_header_value("auth_provider"));
        if (!provider || *provider != player->provider || req.get_header_value("auth_token") != player->userId) {
            Error(res, 403, FAIL);
            return std::nullopt;
        }
    }
    return player;
}

std::optional<Player> ServerContext::Authenticate(const httplib::Request& req, httplib::Response& res,
                                                  const std::string& key, int apiVersion, bool security) const {
    if (!CheckKey(req, res, key, apiVersion)) return std::nullopt;
    if (security && !CheckSecurity(req, res)) return std::nullopt;
    return CheckSession(req, res);
}

httplib::Server::Handler WithSession(ServerContext& ctx, Guard guard, PlayerHandler handler) {
    return [&ctx, guard, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        auto p = ctx.Authenticate(req, res, ctx.settings.*guard.key, ctx.settings.*guard.apiVersion, guard.security);
        if (p) handler(*p, req, res);
    };
}

} // namespace gameserver::routes
