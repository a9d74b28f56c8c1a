// The tournament's plays: the start that spends the energy and hands out the battle ticket, and
// the result that spends the ticket and keeps the score, computed here and bounded by the
// season's map.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "gameserver/routes/Routes.h"
#include "gameserver/routes/TournamentSupport.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver::routes {

using namespace tournament;

namespace {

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

MapBound ReadMapBound(const std::string& path) {
    MapBound b;
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return b;
    std::vector<std::string> head = CsvCells(line);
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
        auto r = CsvCells(line);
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

// Enemies that split or call others die more often than the map spawns them: a run may report
// an enemy id of the map at most this many times per spawn of it, and all enemies together
// (those that only summons bring included) at most this many times the map's spawns. Only the
// kills up to the map's own spawns of an id score.
constexpr int64_t kKillsPerSpawn = 2;

// The score of a run, computed here from what it reports: its early-call seconds times the
// season's score per second, plus each enemy id's kills, up to the map's spawns of that id, at
// the id's score (an id the map never spawns scores nothing). Nothing when the run is beyond the
// season's map: more waves than the map has, more early seconds than the waves it started wait
// (each at most the map's wave countdown), or more kills than the bounds above. So no run
// scores more than killing every spawn of the map once and calling every wave at once.
std::optional<int64_t> BoundedScore(const ServerContext& ctx, int64_t wave, int64_t early, const json& kills) {
    const MapBound& map = SeasonMapBound(ctx);
    if (!map.ok) return std::nullopt;
    const json& score = Section(ctx, "7");
    int64_t perSecond = Num(score, "0", 0);
    json enemyScore = score.contains("1") && score["1"].is_object() ? score["1"] : json::object();
    if (wave > map.waves || early > wave * map.countdown) return std::nullopt;
    int64_t total = early * perSecond, killed = 0;
    for (auto& [id, count] : kills.items()) {
        int64_t n = count.get<int64_t>();
        auto spawned = map.spawnsById.find(id);
        int64_t spawns = spawned == map.spawnsById.end() ? 0 : spawned->second;
        if (spawns > 0 && n > kKillsPerSpawn * spawns) return std::nullopt;
        killed += n;
        total += std::min(n, spawns) * Num(enemyScore, id.c_str(), 0);
    }
    if (killed > kKillsPerSpawn * map.spawns) return std::nullopt;
    return total;
}

// --- the calls ---------------------------------------------------------------------------------

void StartTournament(ServerContext& ctx, const Player& p, httplib::Response& res) {
    Clock clock = SeasonClock(ctx);
    if (clock.season == 0) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    if (clock.maintenance) return Error(res, 400, TOURNAMENT_IS_MAINTENANCE);
    Record(ctx, p); // refilled and of this season
    int usage = static_cast<int>(std::max<int64_t>(1, Num(Section(ctx, "3"), "1", 1)));
    std::string ticket = RandomHexId();
    if (ticket.empty()) return Error(res, 500, SERVER_ERROR);
    // The energy and the ticket in one step: starts at once never spend more than there is.
    int energy = 0;
    switch (ctx.storage->StartPlay(p.id, usage, ticket, clock.season, ctx.Now(), energy)) {
    case PlayStart::Started: break;
    case PlayStart::NotEnoughEnergy: return Error(res, 400, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY);
    case PlayStart::Failed: return Error(res, 500, SERVER_ERROR);
    }
    Reply(res, 200, json{{"code", 0}, {"ticket", ticket}, {"energy", energy}});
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
    // The season's pause shows its final standings: nothing moves them any more.
    if (clock.maintenance) return Error(res, 400, TOURNAMENT_IS_MAINTENANCE);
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
    if (!ctx.storage->FinishPlay(p.id, clock.season, *total, s.wave, s.usedHeroes)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"score", *total}});
}

} // namespace

void RegisterTournamentPlayRoutes(httplib::Server& http, ServerContext& ctx) {
    using Req = httplib::Request;
    using Res = httplib::Response;
    http.Post("/tournament/start", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                  StartTournament(ctx, p, res);
              }));
    http.Post("/tournament/update-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                  UpdateRanking(ctx, p, req, res);
              }));
}

} // namespace gameserver::routes
