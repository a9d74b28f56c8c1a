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
//
// This file holds the configuration and the player's own data (get-config, buy-energy,
// get-player-data, set-vip); a play and its score are in TournamentPlayRoutes.cpp, the rankings
// and the tier rewards in TournamentRankingRoutes.cpp, the season clock and the player's record
// in RouteSupport.
#include <algorithm>

#include "gameserver/routes/Routes.h"
#include "gameserver/routes/TournamentSupport.h"

namespace gameserver::routes {

using namespace tournament;

namespace {

// The configuration as the game reads it; the server's own section stays on the server.
json TournamentConfig(const ServerContext& ctx) {
    json config = ctx.content.tournament;
    if (!config.is_object()) config = json::object();
    config.erase("server");
    config["6"] = ctx.Now();
    return config;
}

// Energy the device paid for (gems or a video, which the server cannot see) or a reward grants:
// never above the player's most energy, and at most the setting's number of purchases per
// player and day of a season (what a player can buy in a day); past it the call is answered
// 429 with the seconds until the next day. At full energy the purchase is refused (409) and
// not counted.
void BuyEnergy(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    Clock clock = SeasonClock(ctx);
    if (clock.season == 0) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
    int perPurchase = static_cast<int>(Num(Section(ctx, "3"), "0", 5));
    int add = perPurchase;
    if (req.has_param("energy")) {
        auto e = ParseInt(req.get_param_value("energy"));
        if (!e || *e <= 0 || *e > perPurchase) return Error(res, 400, TOURNAMENT_INVALID_ENERGY);
        add = static_cast<int>(*e);
    }
    Record(ctx, p); // refilled and of this season
    int limit = static_cast<int>(Num(Section(ctx, "server"), "energy_purchases_per_day", kDefaultEnergyPurchasesPerDay));
    int energy = 0;
    switch (ctx.storage->BuyEnergy(p.id, clock.season, clock.day, limit, add, MaxEnergy(ctx, p), energy)) {
    case EnergyPurchase::Bought: break;
    case EnergyPurchase::DailyLimit:
        ctx.LogLine("[Server] A tournament energy purchase past the day's limit was refused (player " + std::to_string(p.id) + ")");
        res.set_header("Retry-After", std::to_string(clock.dayLeft));
        return Error(res, 429, TOURNAMENT_INVALID_ENERGY);
    case EnergyPurchase::Full: return Error(res, 409, TOURNAMENT_INVALID_ENERGY);
    case EnergyPurchase::Failed: return Error(res, 500, SERVER_ERROR);
    }
    Reply(res, 200, json{{"code", 0}, {"energy", energy}});
}

void PlayerData(ServerContext& ctx, const Player& p, httplib::Response& res) {
    TournamentRecord t = Record(ctx, p);
    auto [from, to] = GrandSeason(std::max(1, SeasonClock(ctx).season), 0);
    Reply(res, 200, json{{"0", std::to_string(p.id)}, {"1", p.name}, {"2", p.country}, {"3", p.language}, {"4", t.tier},
                         {"5", t.energy}, {"6", ctx.storage->GrandTotal(p.id, from, to)}, {"7", !p.name.empty()},
                         {"8", p.vip}});
}

// The game reports its VIP level; the server's answer and rankings use only its own record
// (raised from what the server granted, RaiseVipFromGrants), never the reported number.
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
    http.Get("/tournament/get-player-data", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                 PlayerData(ctx, p, res);
             }));
    http.Post("/tournament/set-vip", WithSession(ctx, kTournamentGuard, [](const Player&, const Req& req, Res& res) {
                  SetVip(req, res);
              }));
    RegisterTournamentPlayRoutes(http, ctx);
    RegisterTournamentRankingRoutes(http, ctx);
}

} // namespace gameserver::routes
