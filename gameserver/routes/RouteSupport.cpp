#include "gameserver/routes/RouteSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include "engine/crypto/Crypto.h"
#include "gameserver/LogLine.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver::routes {

namespace ec = engine::crypto;

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Text that is not UTF-8 (a row stored before the strict check) never fails the reply.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}
void Error(httplib::Response& res, int status, int code) { Reply(res, status, json{{"code", code}}); }

std::optional<int64_t> ParseInt(const std::string& s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::atoll(s.c_str());
}

bool IsLetters(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool IsCleanText(const std::string& s) {
    // Strict UTF-8: the shortest form only, no surrogates, nothing above U+10FFFF; no control
    // characters other than line breaks.
    size_t i = 0;
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        unsigned char c = at(i);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
            ++i;
            continue;
        }
        size_t n;
        unsigned char lo = 0x80, hi = 0xbf; // the allowed range of the second byte
        if (c >= 0xc2 && c <= 0xdf) n = 1;
        else if (c == 0xe0) n = 2, lo = 0xa0;
        else if (c == 0xed) n = 2, hi = 0x9f;
        else if (c >= 0xe1 && c <= 0xef) n = 2;
        else if (c == 0xf0) n = 3, lo = 0x90;
        else if (c >= 0xf1 && c <= 0xf3) n = 3;
        else if (c == 0xf4) n = 3, hi = 0x8f;
        else return false;
        if (i + n >= s.size()) return false;
        if (at(i + 1) < lo || at(i + 1) > hi) return false;
        for (size_t k = 2; k <= n; ++k)
            if ((at(i + k) & 0xc0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

bool Encodes(const json& j) {
    try {
        (void)j.dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

std::string Sha256Hex(std::string_view s) { return ec::ToHexLower(ec::Sha256(s)); }

std::string RandomHexId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

json ParseJson(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return json(json::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return json::parse(text, nullptr, false);
}

int64_t Num(const json& j, const char* key, int64_t def) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : def;
}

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
      backupMemory(settings.backupBytesInFlight) {}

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
struct EarlySession : PreparedWork {
    std::string token;
    int64_t now = 0;
    std::optional<IStorage::SessionRecord> record;
};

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
    bool begun = storage->StartSessionLookup(Sha256Hex(early->token), early->now,
                                             [early, ready = std::move(ready)](std::optional<IStorage::SessionRecord> r) {
                                                 early->record = std::move(r);
                                                 ready();
                                             });
    return begun ? early : nullptr;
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

std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line)
        if (ch == ',') out.emplace_back();
        else if (ch != '\r') out.back() += ch;
    return out;
}

// --- the tournament's season and the player's record -------------------------------------

namespace tournament {

const json& Section(const ServerContext& ctx, const char* key) {
    static const json empty = json::object();
    const json& t = ctx.content.tournament;
    return t.is_object() && t.contains(key) && t[key].is_object() ? t[key] : empty;
}

Clock SeasonClock(const ServerContext& ctx) {
    const json& season = Section(ctx, "1");
    int64_t start = Num(season, "4", 0), duration = Num(season, "0", 7 * 86400), pause = Num(season, "1", 0);
    int64_t now = ctx.Now();
    Clock c;
    if (now <= start || duration + pause <= 0) return c;
    int64_t since = now - start, into = since % (duration + pause);
    c.maintenance = into >= duration;
    c.season = static_cast<int>(1 + since / (duration + pause));
    c.day = into / 86400;
    c.dayLeft = 86400 - into % 86400;
    return c;
}

std::pair<int, int> GrandSeason(int season, int back) {
    int index = std::max(0, (season - 1) / kSeasonsPerGrandSeason - back);
    return {index * kSeasonsPerGrandSeason + 1, index * kSeasonsPerGrandSeason + kSeasonsPerGrandSeason};
}

const json& Tier(const ServerContext& ctx, int tier) {
    static const json empty = json::object();
    const json& groups = Section(ctx, "4");
    std::string key = std::to_string(tier);
    return groups.contains(key) && groups[key].is_object() ? groups[key] : empty;
}
int64_t GroupSize(const ServerContext& ctx, int tier) {
    return std::max<int64_t>(1, Num(Tier(ctx, tier), "0", Num(Section(ctx, "server"), "group_size", kDefaultGroupSize)));
}

namespace {

int VipEntries(const ServerContext& ctx, int vip) {
    const json& server = Section(ctx, "server");
    if (!server.contains("vip_energy") || !server["vip_energy"].is_array() || server["vip_energy"].empty()) return 0;
    const json& list = server["vip_energy"];
    const json& v = list[std::min<size_t>(size_t(std::max(0, vip)), list.size() - 1)];
    return v.is_number_integer() ? v.get<int>() : 0;
}

// Pays out the seasons of the player that are over: its tier's reward is kept for claiming,
// and a place within the tier's rank-up count raises the player's tier. Each reward is added
// once, and the tier raised with it, so two calls at once pay a season once.
void Settle(ServerContext& ctx, int64_t playerId, int season) {
    for (const TournamentScore& s : ctx.storage->UnsettledScores(playerId, season)) {
        int64_t place = ctx.storage->PlaceInGroup(playerId, s.season);
        if (!ctx.storage->AddReward(playerId, s.season, s.tier, place, ctx.Now())) continue;
        if (place > 0 && place <= Num(Tier(ctx, s.tier), "1", 0) && s.tier < kKing) ctx.storage->RaiseTier(playerId, s.tier + 1);
    }
}

} // namespace

namespace {

// The shop tables' VIP points per product, and the points each VIP level starts at.
struct VipTables {
    std::map<std::string, int64_t> pointsByProduct;
    std::vector<int64_t> levelStarts;
};

const VipTables& ReadVipTables(const ServerContext& ctx) {
    static std::once_flag once;
    static VipTables t;
    std::call_once(once, [&] {
        namespace fs = std::filesystem;
        const fs::path tables = fs::path(GW_ASSETS_DIR) / "tables";
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(tables, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".csv") continue;
            std::ifstream in(it->path());
            std::string line;
            if (!std::getline(in, line)) continue;
            auto head = CsvCells(line);
            auto col = [&](const char* name) { return int(std::find(head.begin(), head.end(), name) - head.begin()); };
            const int product = col("product_id"), points = col("vip_point"), price = col("price");
            const bool levels = it->path().filename() == "vip_price.csv";
            if (!levels && (product >= int(head.size()) || points >= int(head.size()))) continue;
            while (std::getline(in, line)) {
                auto row = CsvCells(line);
                if (levels) {
                    if (price < int(row.size()) && !Trim(row[size_t(price)]).empty())
                        t.levelStarts.push_back(int64_t(std::atof(row[size_t(price)].c_str())));
                    continue;
                }
                if (product >= int(row.size()) || points >= int(row.size())) continue;
                std::string id = Trim(row[size_t(product)]);
                int64_t v = int64_t(std::atof(row[size_t(points)].c_str()));
                if (!id.empty() && v > 0) t.pointsByProduct[id] = std::max(t.pointsByProduct[id], v);
            }
        }
        if (t.levelStarts.empty()) ctx.LogLine("[Server] The VIP price table cannot be read; VIP levels stay as they are");
    });
    return t;
}

} // namespace

int RaiseVipFromGrants(ServerContext& ctx, const Player& p) {
    const VipTables& t = ReadVipTables(ctx);
    int64_t points = 0;
    for (const PurchaseReceipt& r : ctx.storage->ListPurchaseReceipts(p.id)) {
        auto it = t.pointsByProduct.find(r.productId);
        if (it != t.pointsByProduct.end()) points += it->second;
    }
    for (const auto& claim : ctx.storage->SearchGiftCodeClaims("", p.userId))
        for (const json& c : ctx.content.giftCodes) {
            if (!c.is_object() || c.value("code", std::string()) != claim.code || !c.contains("reward")) continue;
            const json& reward = c["reward"];
            if (reward.is_object() && reward.contains("item") && reward["item"].is_array())
                for (const json& item : reward["item"])
                    if (Num(item, "type", -1) == kVipPointItem) points += std::max<int64_t>(0, Num(item, "number", 0));
        }
    int level = 0;
    for (size_t i = 0; i < t.levelStarts.size(); ++i)
        if (t.levelStarts[i] <= points) level = int(i);
    if (level <= p.vip) return p.vip;
    if (!ctx.storage->SetVip(p.id, level)) return p.vip;
    return level;
}

int MaxEnergy(const ServerContext& ctx, const Player& p) {
    return static_cast<int>(Num(Section(ctx, "3"), "0", 5)) + VipEntries(ctx, p.vip);
}

TournamentRecord Record(ServerContext& ctx, const Player& p) {
    int maxEnergy = MaxEnergy(ctx, p);
    int64_t reset = Num(Section(ctx, "3"), "3", 86400);
    int season = SeasonClock(ctx).season;
    Settle(ctx, p.id, season);
    // The refill and the new season are written only over the record they were made from: a
    // start or a purchase meanwhile is read again, never written over.
    TournamentRecord t;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto r = ctx.storage->GetTournament(p.id);
        t = r ? *r : TournamentRecord{};
        if (!r) {
            t.playerId = p.id;
            t.energy = maxEnergy;
            t.energyResetAt = ctx.Now();
            t.usedHeroes = "[]";
        } else if (reset > 0 && ctx.Now() - t.energyResetAt >= reset) {
            t.energy = std::max(t.energy, maxEnergy);
            t.energyResetAt = ctx.Now();
        }
        if (t.season != season) {
            t.season = season;
            t.bestScore = 0;
            t.bestWave = 0;
        }
        if ((r && *r == t) || ctx.storage->ReplaceTournament(r, t)) break;
    }
    return t;
}

} // namespace tournament

} // namespace gameserver::routes
