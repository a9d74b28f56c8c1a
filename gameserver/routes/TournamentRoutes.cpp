// The tournament: its season and configuration, the player's energy and VIP level, the start
// and the score of a play, and the rankings.
#include "gameserver/routes/Routes.h"

#include <algorithm>

namespace gameserver::routes {

namespace {

// A section of the tournament content ({} when it is missing).
const json& Section(const ServerContext& ctx, const char* key) {
    static const json empty = json::object();
    const json& t = ctx.content.tournament;
    return t.contains(key) && t[key].is_object() ? t[key] : empty;
}

json TournamentConfig(const ServerContext& ctx) {
    json config = ctx.content.tournament;
    if (!config.is_object()) config = json::object();
    config["6"] = ctx.Now();
    return config;
}

// 0 before the start; otherwise 1 + whole periods since the start. `maintenance` tells
// whether the season's play time is over.
int CurrentSeason(const ServerContext& ctx, bool* maintenance = nullptr) {
    const json& season = Section(ctx, "1");
    int64_t start = Num(season, "4", 0), duration = Num(season, "0", 7 * 86400), pause = Num(season, "1", 0);
    int64_t now = ctx.Now();
    if (maintenance) *maintenance = false;
    if (now < start || duration + pause <= 0) return 0;
    int64_t since = now - start;
    if (maintenance) *maintenance = since % (duration + pause) >= duration;
    return static_cast<int>(1 + since / (duration + pause));
}

// The player's record as it stands now: energy refilled when its reset time has passed, the
// best score cleared when a new season has begun.
TournamentRecord Record(ServerContext& ctx, const Player& p) {
    const json& energy = Section(ctx, "3");
    int64_t maxEnergy = Num(energy, "0", 5), reset = Num(energy, "3", 86400);
    auto r = ctx.storage->GetTournament(p.id);
    TournamentRecord t = r ? *r : TournamentRecord{};
    if (!r) {
        t.playerId = p.id;
        t.energy = static_cast<int>(maxEnergy);
        t.energyResetAt = ctx.Now();
        t.usedHeroes = "[]";
    } else if (reset > 0 && ctx.Now() - t.energyResetAt >= reset) {
        t.energy = std::max<int>(t.energy, static_cast<int>(maxEnergy));
        t.energyResetAt = ctx.Now();
    }
    int season = CurrentSeason(ctx);
    if (t.season != season) {
        t.season = season;
        t.bestScore = 0;
        t.bestWave = 0;
    }
    return t;
}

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
    Reply(res, 200, json{{"code", 0}});
}

void StartTournament(ServerContext& ctx, const Player& p, httplib::Response& res) {
    bool maintenance = false;
    int season = CurrentSeason(ctx, &maintenance);
    if (season == 0) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    if (maintenance) return Error(res, 400, TOURNAMENT_IS_MAINTENANCE);
    TournamentRecord t = Record(ctx, p);
    int usage = static_cast<int>(Num(Section(ctx, "3"), "1", 1));
    if (t.energy < usage) return Error(res, 400, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY);
    t.energy -= usage;
    t.startedSeason = season;
    if (!ctx.storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

void UpdateRanking(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > ctx.settings.maxFormBytes) return Error(res, 413, TOURNAMENT_INVALID_DATA);
    json play = ParseJson(req.body);
    auto intMember = [&](const char* k) -> std::optional<int64_t> {
        if (!play.is_object() || !play.contains(k) || !play[k].is_number_integer()) return std::nullopt;
        return play[k].get<int64_t>();
    };
    auto season = intMember("1"), wave = intMember("2"), early = intMember("3"), time = intMember("5");
    if (!season || !wave || !early || !time || *wave < 0 || *wave > 1000 || *early < 0 || *early > 100000 ||
        *time < 0 || (play.contains("4") && !play["4"].is_object()) || (play.contains("6") && !play["6"].is_array()))
        return Error(res, 400, TOURNAMENT_INVALID_DATA);
    TournamentRecord t = Record(ctx, p);
    if (t.startedSeason == 0) return Error(res, 400, TOURNAMENT_PLAYER_NOT_START);
    if (*season != t.startedSeason || t.startedSeason != t.season) {
        t.startedSeason = 0;
        ctx.storage->PutTournament(t);
        return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    }
    const json& score = Section(ctx, "7");
    int64_t total = *early * Num(score, "0", 1);
    json enemyScore = score.contains("1") && score["1"].is_object() ? score["1"] : json::object();
    if (play.contains("4"))
        for (auto& [enemy, count] : play["4"].items()) {
            if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 100000)
                return Error(res, 400, TOURNAMENT_INVALID_DATA);
            total += count.get<int64_t>() * Num(enemyScore, enemy.c_str(), 1);
        }
    t.startedSeason = 0;
    if (total > t.bestScore) {
        t.bestScore = total;
        t.bestWave = static_cast<int>(*wave);
        t.usedHeroes = play.contains("6") ? play["6"].dump() : "[]";
    }
    if (!ctx.storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

void GetRanking(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    auto type = ParseInt(req.get_param_value("type"));
    if (!type || *type < 0 || *type > 3) return Error(res, 400, TOURNAMENT_INVALID_RANKING_TYPE);
    TournamentRecord mine = Record(ctx, p);
    json list = json::array();
    int64_t order = 0;
    for (const RankingRow& r : ctx.storage->Ranking(mine.season, 100)) {
        json heroes = ParseJson(r.record.usedHeroes);
        if (!heroes.is_array()) heroes = json::array();
        json row;
        if (*type <= 1)
            row = json{{"0", order + 1}, {"1", r.player.name}, {"2", r.player.country}, {"3", heroes},
                       {"4", r.record.bestScore}, {"5", r.record.bestWave}, {"6", 0}, {"7", json::object()}};
        else
            row = json{{"0", order + 1}, {"1", std::to_string(r.player.id)}, {"2", r.player.name},
                       {"3", r.player.country}, {"4", 0}, {"5", r.record.elo}, {"6", heroes}, {"7", json::object()}};
        if (!Encodes(row)) {
            ctx.LogLine("[Server] Player " + std::to_string(r.player.id) + " has a name that is not UTF-8; left out of the ranking");
            continue;
        }
        ++order;
        list.push_back(std::move(row));
    }
    if (*type == 0) return Reply(res, 200, json{{"1", list}, {"2", mine.energy}});
    Reply(res, 200, list);
}

void PlayerData(ServerContext& ctx, const Player& p, httplib::Response& res) {
    TournamentRecord t = Record(ctx, p);
    Reply(res, 200, json{{"0", std::to_string(p.id)}, {"1", p.name}, {"2", p.country}, {"3", p.language}, {"4", 0},
                         {"5", t.energy}, {"6", t.elo}, {"7", !p.name.empty()}, {"8", p.vip}});
}

void ClaimReward(const httplib::Request& req, httplib::Response& res) {
    json body = ParseJson(req.body);
    if (!body.is_object() || !body.contains("0") || !body["0"].is_array()) return Error(res, 400, TOURNAMENT_INVALID_DATA);
    Reply(res, 200, json::object()); // no ranking reward is waiting for anyone yet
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
    http.Get("/tournament/get-unclaimed-ranking",
             WithSession(ctx, kTournamentGuard, [](const Player&, const Req&, Res& res) { Reply(res, 200, json::array()); }));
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
    http.Post("/tournament/claim-reward", WithSession(ctx, kTournamentGuard, [](const Player&, const Req& req, Res& res) {
                  ClaimReward(req, res);
              }));
    http.Post("/tournament/set-vip", WithSession(ctx, kTournamentGuard, [](const Player&, const Req& req, Res& res) {
                  SetVip(req, res);
              }));
}

} // namespace gameserver::routes
