// The tournament: its season and configuration, the player's tier, energy and VIP entries, the
// battle tickets of a play and its result, the rankings in groups, and the tier rewards of a
// finished season.
//
// Seasons follow tournament.json by the server's clock: season k covers
// [start + (k-1)·P, start + k·P) with P = play time + maintenance. Players play in groups of
// their tier (RankType): a player's first result of a season places it in the open group of its
// tier (groups fill up to the tier's group size in order). At the end of a season each player
// with a result gets the season reward of its tier, and the first `number_player_rank_up` of a
// group move one tier up for the seasons that follow. Nothing is taken from the client's word but
// the kills and early-call seconds of a run, and those are bounded by the season's map.
#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gameserver/routes/Routes.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver::routes {

namespace {

constexpr int kKing = 7;                // the top RankType
constexpr int kSeasonsPerGrandSeason = 4;
constexpr int kPageRows = 100;          // rows of one page of the season and grand-season lists
constexpr int kDefaultGroupSize = 50;

// A section of the tournament content ({} when it is missing).
const json& Section(const ServerContext& ctx, const char* key) {
    static const json empty = json::object();
    const json& t = ctx.content.tournament;
    return t.is_object() && t.contains(key) && t[key].is_object() ? t[key] : empty;
}

// The configuration as the game reads it; the server's own section stays on the server.
json TournamentConfig(const ServerContext& ctx) {
    json config = ctx.content.tournament;
    if (!config.is_object()) config = json::object();
    config.erase("server");
    config["6"] = ctx.Now();
    return config;
}

struct Clock {
    int season = 0;          // 0 before the first season
    bool maintenance = false; // the season's play time is over
};

Clock SeasonClock(const ServerContext& ctx) {
    const json& season = Section(ctx, "1");
    int64_t start = Num(season, "4", 0), duration = Num(season, "0", 7 * 86400), pause = Num(season, "1", 0);
    int64_t now = ctx.Now();
    Clock c;
    if (now <= start || duration + pause <= 0) return c;
    int64_t since = now - start;
    c.maintenance = since % (duration + pause) >= duration;
    c.season = static_cast<int>(1 + since / (duration + pause));
    return c;
}

// The seasons [first, last] of the grand season that holds `season` (`back` grand seasons earlier).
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

// --- the score bound -----------------------------------------------------------------------

// What the season's map allows: the waves it has, the spawns of each enemy id (repeated waves
// counted as often as they are repeated) and the seconds a wave waits before it starts itself.
struct MapBound {
    bool ok = false;
    int waves = 0;
    int64_t countdown = 0;
    int64_t spawns = 0;
    std::map<std::string, int64_t> spawnsById;
};

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line)
        if (ch == ',') out.emplace_back();
        else if (ch != '\r') out.back() += ch;
    return out;
}

MapBound ReadMapBound(const std::string& path) {
    MapBound b;
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return b;
    std::vector<std::string> head = SplitCsv(line);
    auto col = [&](const char* name) -> int {
        auto it = std::find(head.begin(), head.end(), name);
        return it == head.end() ? -1 : int(it - head.begin());
    };
    int cWave = col("wave"), cEnemy = col("enemy_id"), cLoop = col("loop"), cAuto = col("time_auto_next_wave");
    if (cWave < 0 || cEnemy < 0) return b;
    std::vector<std::vector<std::string>> waves; // enemy ids per wave
    bool first = true;
    auto cell = [](const std::vector<std::string>& r, int c) { return c >= 0 && c < int(r.size()) ? r[size_t(c)] : std::string(); };
    while (std::getline(in, line)) {
        if (Trim(line).empty()) continue;
        auto r = SplitCsv(line);
        auto wave = ParseInt(Trim(cell(r, cWave)));
        if (!wave || *wave < 0 || *wave > 10000) return MapBound{};
        if (first) {
            b.countdown = static_cast<int64_t>(std::ceil(std::atof(cell(r, cAuto).c_str())));
            first = false;
        }
        if (int64_t(waves.size()) < *wave + 1) waves.resize(size_t(*wave) + 1);
        std::string loop = Trim(cell(r, cLoop));
        if (loop.empty()) {
            waves[size_t(*wave)].push_back(Trim(cell(r, cEnemy)));
        } else {
            auto from = ParseInt(loop);
            if (!from || *from < 0 || *from >= int64_t(waves.size())) return MapBound{};
            auto copy = waves[size_t(*from)];
            waves[size_t(*wave)].insert(waves[size_t(*wave)].end(), copy.begin(), copy.end());
        }
    }
    b.waves = int(waves.size());
    for (const auto& w : waves)
        for (const auto& id : w) {
            ++b.spawnsById[id];
            ++b.spawns;
        }
    b.ok = b.waves > 0;
    return b;
}

const MapBound& SeasonMapBound(const ServerContext& ctx) {
    static std::mutex mutex;
    static std::map<std::string, MapBound> cache;
    std::string dir = ctx.content.tournamentMapsDir.empty() ? std::string(GW_ASSETS_DIR) + "/maps/tournament"
                                                            : ctx.content.tournamentMapsDir;
    int64_t map = Num(Section(ctx, "2"), "3", 0);
    std::string path = (std::filesystem::path(dir) / (std::to_string(map) + ".csv")).string();
    std::lock_guard lock(mutex);
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.emplace(path, ReadMapBound(path)).first;
        if (!it->second.ok) ctx.LogLine("[Server] The tournament map " + path + " cannot be read; every result is refused");
    }
    return it->second;
}

// Enemies that split or call others die more often than the map spawns them: a run may kill an
// enemy id of the map at most this many times per spawn of it, and all enemies together (those
// that only summons bring included) at most this many times the map's spawns.
constexpr int64_t kKillsPerSpawn = 2;

// The score of a run, computed here from what it reports: its early-call seconds times the
// season's score per second, plus each kill at its enemy's score (0 for an id the season does not
// score). Nothing when the run is beyond the season's map: more waves than the map has, more early
// seconds than its waves wait in all (waves × the wait of a wave), or more kills than the bounds
// above. So no score passes early-call seconds × score per second plus kKillsPerSpawn × the map's
// spawns at the highest enemy score.
std::optional<int64_t> BoundedScore(const ServerContext& ctx, int64_t wave, int64_t early, const json& kills) {
    const MapBound& map = SeasonMapBound(ctx);
    if (!map.ok) return std::nullopt;
    const json& score = Section(ctx, "7");
    int64_t perSecond = Num(score, "0", 0);
    json enemyScore = score.contains("1") && score["1"].is_object() ? score["1"] : json::object();
    if (wave > map.waves || early > int64_t(map.waves) * map.countdown) return std::nullopt;
    int64_t total = early * perSecond, killed = 0;
    for (auto& [id, count] : kills.items()) {
        int64_t n = count.get<int64_t>();
        auto spawned = map.spawnsById.find(id);
        if (spawned != map.spawnsById.end() && n > kKillsPerSpawn * spawned->second) return std::nullopt;
        killed += n;
        total += n * Num(enemyScore, id.c_str(), 0);
    }
    if (killed > kKillsPerSpawn * map.spawns) return std::nullopt;
    return total;
}

// --- the player's record ---------------------------------------------------------------------

int VipEntries(const ServerContext& ctx, int vip) {
    const json& server = Section(ctx, "server");
    if (!server.contains("vip_energy") || !server["vip_energy"].is_array() || server["vip_energy"].empty()) return 0;
    const json& list = server["vip_energy"];
    const json& v = list[std::min<size_t>(size_t(std::max(0, vip)), list.size() - 1)];
    return v.is_number_integer() ? v.get<int>() : 0;
}

// Pays out the seasons of the player that are over: its tier's reward is kept for claiming,
// and a place within the tier's rank-up count raises the player's tier.
void Settle(ServerContext& ctx, TournamentRecord& t, int season) {
    for (const TournamentScore& s : ctx.storage->UnsettledScores(t.playerId, season)) {
        int64_t place = ctx.storage->PlaceInGroup(t.playerId, s.season);
        if (!ctx.storage->AddReward(t.playerId, s.season, s.tier, place, ctx.Now())) continue;
        if (place > 0 && place <= Num(Tier(ctx, s.tier), "1", 0) && s.tier < kKing && t.tier <= s.tier) t.tier = s.tier + 1;
    }
}

// The player's record as it stands now: its finished seasons settled, energy refilled (the
// season's entries plus the VIP level's free ones) when its reset time has passed.
TournamentRecord Record(ServerContext& ctx, const Player& p) {
    const json& energy = Section(ctx, "3");
    int maxEnergy = static_cast<int>(Num(energy, "0", 5)) + VipEntries(ctx, p.vip);
    int64_t reset = Num(energy, "3", 86400);
    auto r = ctx.storage->GetTournament(p.id);
    TournamentRecord t = r ? *r : TournamentRecord{};
    if (!r) {
        t.playerId = p.id;
        t.energy = maxEnergy;
        t.energyResetAt = ctx.Now();
        t.usedHeroes = "[]";
    } else if (reset > 0 && ctx.Now() - t.energyResetAt >= reset) {
        t.energy = std::max(t.energy, maxEnergy);
        t.energyResetAt = ctx.Now();
    }
    int season = SeasonClock(ctx).season;
    Settle(ctx, t, season);
    if (t.season != season) {
        t.season = season;
        t.bestScore = 0;
        t.bestWave = 0;
    }
    if (!r || *r != t) ctx.storage->PutTournament(t);
    return t;
}

std::string NewTicket() {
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

// --- the calls ---------------------------------------------------------------------------------

void BuyEnergy(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    TournamentRecord t = Record(ctx, p);
    int maxEnergy = static_cast<int>(Num(Section(ctx, "3"), "0", 5));
    if (req.has_param("energy")) {
        auto e = ParseInt(req.get_param_value("energy"));
        if (!e || *e <= 0 || *e > maxEnergy) return Error(res, 400, TOURNAMENT_INVALID_ENERGY);
        t.energy = std::min<int>(t.energy + static_cast<int>(*e), maxEnergy * 2);
    } else {
        t.energy = std::max(t.energy, maxEnergy);
    }
    if (!ctx.storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"energy", t.energy}});
}

void StartTournament(ServerContext& ctx, const Player& p, httplib::Response& res) {
    Clock clock = SeasonClock(ctx);
    if (clock.season == 0) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    if (clock.maintenance) return Error(res, 400, TOURNAMENT_IS_MAINTENANCE);
    TournamentRecord t = Record(ctx, p);
    int usage = static_cast<int>(std::max<int64_t>(1, Num(Section(ctx, "3"), "1", 1)));
    if (t.energy < usage) return Error(res, 400, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY);
    std::string ticket = NewTicket();
    if (ticket.empty() || !ctx.storage->AddTicket(ticket, p.id, clock.season, ctx.Now()))
        return Error(res, 500, SERVER_ERROR);
    t.energy -= usage;
    t.startedSeason = clock.season;
    if (!ctx.storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"ticket", ticket}, {"energy", t.energy}});
}

void UpdateRanking(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > ctx.settings.maxFormBytes) return Error(res, 413, TOURNAMENT_INVALID_DATA);
    json play = ParseJson(req.body);
    auto intMember = [&](const char* k) -> std::optional<int64_t> {
        if (!play.is_object() || !play.contains(k) || !play[k].is_number_integer()) return std::nullopt;
        return play[k].get<int64_t>();
    };
    auto season = intMember("1"), wave = intMember("2"), early = intMember("3"), time = intMember("5");
    if (!season || !wave || !early || !time || *wave < 0 || *early < 0 || *time < 0 ||
        (play.contains("4") && !play["4"].is_object()) || (play.contains("6") && !play["6"].is_array()) ||
        (play.contains("7") && !play["7"].is_object()))
        return Error(res, 400, TOURNAMENT_INVALID_DATA);
    json kills = play.contains("4") ? play["4"] : json::object();
    for (auto& [enemy, count] : kills.items())
        if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 1000000 || enemy.size() > 8)
            return Error(res, 400, TOURNAMENT_INVALID_DATA);
    json heroes = play.contains("6") ? play["6"] : json::array();
    json skins = play.contains("7") ? play["7"] : json::object();
    if (heroes.size() > 8 || skins.size() > 8) return Error(res, 400, TOURNAMENT_INVALID_DATA);
    for (const json& h : heroes)
        if (!h.is_number_integer()) return Error(res, 400, TOURNAMENT_INVALID_DATA);
    for (auto& [h, s] : skins.items())
        if (!s.is_number_integer() || h.size() > 8) return Error(res, 400, TOURNAMENT_INVALID_DATA);
    if (!play.contains("8") || !play["8"].is_string()) return Error(res, 400, TOURNAMENT_PLAYER_NOT_START);

    Clock clock = SeasonClock(ctx);
    TournamentRecord t = Record(ctx, p);
    if (*season != clock.season) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    // The ticket is spent by the first result that shows it, whatever that result is worth.
    switch (ctx.storage->UseTicket(play["8"].get<std::string>(), p.id, clock.season)) {
    case TicketUse::Used: break;
    case TicketUse::OtherSeason: return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    case TicketUse::OtherPlayer: return Error(res, 403, TOURNAMENT_PLAYER_NOT_START);
    case TicketUse::Unknown:
    case TicketUse::AlreadyUsed: return Error(res, 409, TOURNAMENT_PLAYER_NOT_START);
    }
    auto total = BoundedScore(ctx, *wave, *early, kills);
    if (!total) {
        ctx.LogLine("[Server] A tournament result beyond the season's map was refused (player " + std::to_string(p.id) + ")");
        return Error(res, 400, TOURNAMENT_INVALID_DATA);
    }
    TournamentScore s;
    s.playerId = p.id;
    s.season = clock.season;
    s.score = *total;
    s.wave = static_cast<int>(*wave);
    s.usedHeroes = heroes.dump();
    s.usedSkins = skins.dump();
    s.achievedAt = ctx.Now();
    auto existing = ctx.storage->GetSeasonScore(p.id, clock.season);
    s.tier = existing ? existing->tier : t.tier;
    s.group = existing ? existing->group : static_cast<int>(ctx.storage->CountInTier(clock.season, s.tier) / GroupSize(ctx, s.tier));
    if (*total > 0 && !ctx.storage->PutSeasonScore(s)) return Error(res, 500, SERVER_ERROR);
    t.startedSeason = 0;
    if (*total > t.bestScore) {
        t.bestScore = *total;
        t.bestWave = s.wave;
        t.usedHeroes = s.usedHeroes;
    }
    if (!ctx.storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"score", *total}});
}

json Heroes(const std::string& text, bool array) {
    json j = ParseJson(text);
    if (array) return j.is_array() ? j : json::array();
    return j.is_object() ? j : json::object();
}

void GetRanking(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    auto type = ParseInt(req.get_param_value("type"));
    if (!type || *type < 0 || *type > 3) return Error(res, 400, TOURNAMENT_INVALID_RANKING_TYPE);
    int64_t page = 0;
    if (req.has_param("page")) {
        auto pg = ParseInt(req.get_param_value("page"));
        if (!pg || *pg < 0 || *pg > 100000) return Error(res, 400, TOURNAMENT_INVALID_DATA);
        page = *pg;
    }
    TournamentRecord mine = Record(ctx, p);
    int season = SeasonClock(ctx).season;
    auto mineScore = ctx.storage->GetSeasonScore(p.id, season);
    json list = json::array();
    int64_t first = *type == 0 ? 1 : page * kPageRows + 1;
    // A row that cannot be written is left out; the places count the rows sent.
    auto push = [&](json row, int64_t playerId) {
        row["0"] = first + int64_t(list.size());
        if (!Encodes(row)) {
            ctx.LogLine("[Server] Player " + std::to_string(playerId) + " has a name that is not UTF-8; left out of the ranking");
            return;
        }
        list.push_back(std::move(row));
    };
    if (*type == 0) {
        // The player's own group: the whole group, with the runs' heroes.
        int tier = mineScore ? mineScore->tier : mine.tier;
        int group = mineScore ? mineScore->group : static_cast<int>(ctx.storage->CountInTier(season, tier) / GroupSize(ctx, tier));
        for (const ScoreRow& r : ctx.storage->GroupRanking(season, tier, group, 0, int(GroupSize(ctx, tier))))
            push(json{{"1", r.player.name}, {"2", r.player.country}, {"3", Heroes(r.score.usedHeroes, true)},
                      {"4", r.score.score}, {"5", r.score.wave}, {"6", r.score.tier}, {"7", Heroes(r.score.usedSkins, false)}},
                 r.player.id);
        return Reply(res, 200, json{{"1", list}, {"2", mine.energy}});
    }
    // Lists across groups show of another player only its name, score and rank.
    auto own = [&](int64_t id) { return id == p.id; };
    if (*type == 1) {
        for (const ScoreRow& r : ctx.storage->SeasonRanking(season, int(page * kPageRows), kPageRows)) {
            bool me = own(r.player.id);
            push(json{{"1", r.player.name}, {"2", me ? r.player.country : ""},
                      {"3", me ? Heroes(r.score.usedHeroes, true) : json::array()}, {"4", r.score.score},
                      {"5", me ? r.score.wave : 0}, {"6", r.score.tier}, {"7", me ? Heroes(r.score.usedSkins, false) : json::object()}},
                 r.player.id);
        }
        return Reply(res, 200, list);
    }
    auto [from, to] = GrandSeason(std::max(1, season), *type == 2 ? 0 : 1);
    for (const ScoreRow& r : ctx.storage->GrandRanking(from, to, int(page * kPageRows), kPageRows)) {
        bool me = own(r.player.id);
        push(json{{"1", me ? std::to_string(r.player.id) : ""}, {"2", r.player.name},
                  {"3", me ? r.player.country : ""}, {"4", r.score.tier}, {"5", r.score.score}, {"6", json::array()},
                  {"7", json::object()}},
             r.player.id);
    }
    Reply(res, 200, list);
}

void PlayerData(ServerContext& ctx, const Player& p, httplib::Response& res) {
    TournamentRecord t = Record(ctx, p);
    auto [from, to] = GrandSeason(std::max(1, SeasonClock(ctx).season), 0);
    Reply(res, 200, json{{"0", std::to_string(p.id)}, {"1", p.name}, {"2", p.country}, {"3", p.language}, {"4", t.tier},
                         {"5", t.energy}, {"6", ctx.storage->GrandTotal(p.id, from, to)}, {"7", !p.name.empty()},
                         {"8", p.vip}});
}

void Unclaimed(ServerContext& ctx, const Player& p, httplib::Response& res) {
    Record(ctx, p);
    json ids = json::array();
    for (const TournamentReward& r : ctx.storage->UnclaimedRewards(p.id)) ids.push_back(r.id);
    Reply(res, 200, ids);
}

// Each id of the player's unclaimed rewards is paid once: the reply maps it to its tier's items.
void ClaimReward(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    json body = ParseJson(req.body);
    if (!body.is_object() || !body.contains("0") || !body["0"].is_array() || body["0"].size() > 100)
        return Error(res, 400, TOURNAMENT_INVALID_DATA);
    const json& rewards = Section(ctx, "1").contains("3") && Section(ctx, "1")["3"].is_object() ? Section(ctx, "1")["3"]
                                                                                                 : json::object();
    json paid = json::object();
    for (const json& id : body["0"]) {
        if (!id.is_number_integer()) return Error(res, 400, TOURNAMENT_INVALID_DATA);
        auto r = ctx.storage->ClaimReward(id.get<int64_t>(), p.id);
        if (!r) continue;
        std::string tier = std::to_string(r->tier);
        paid[std::to_string(r->id)] = rewards.contains(tier) && rewards[tier].is_array() ? rewards[tier] : json::array();
    }
    Reply(res, 200, paid);
}

// The game reports its VIP level; the server's answer and rankings use only its own record
// (IStorage::SetVip, fed from the purchases it has verified), never the reported number.
void SetVip(const httplib::Request& req, httplib::Response& res) {
    auto vip = ParseInt(req.get_param_value("vip"));
    if (!vip || *vip < 0 || *vip > 99) return Error(res, 400, TOURNAMENT_INVALID_VIP);
    Reply(res, 200, json{{"code", 0}});
}

} // namespace

void RegisterTournamentRoutes(httplib::Server& http, ServerContext& ctx) {
    using Req = httplib::Request;
    using Res = httplib::Response;
    http.Get("/tournament/get-config", WithSession(ctx, kTournamentGuard, [&ctx](const Player&, const Req&, Res& res) {
                 Reply(res, 200, TournamentConfig(ctx));
             }));
    http.Get("/tournament/buy-energy", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                 BuyEnergy(ctx, p, req, res);
             }));
    http.Get("/tournament/get-unclaimed-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                 Unclaimed(ctx, p, res);
             }));
    http.Get("/tournament/get-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                 GetRanking(ctx, p, req, res);
             }));
    http.Get("/tournament/get-player-data", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                 PlayerData(ctx, p, res);
             }));
    http.Post("/tournament/start", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                  StartTournament(ctx, p, res);
              }));
    http.Post("/tournament/update-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                  UpdateRanking(ctx, p, req, res);
              }));
    http.Post("/tournament/claim-reward", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                  ClaimReward(ctx, p, req, res);
              }));
    http.Post("/tournament/set-vip", WithSession(ctx, kTournamentGuard, [](const Player&, const Req& req, Res& res) {
                  SetVip(req, res);
              }));
}

} // namespace gameserver::routes
