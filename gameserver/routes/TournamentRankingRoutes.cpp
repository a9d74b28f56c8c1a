// The tournament's rankings (the player's group, the season, this and the last grand season)
// and the tier rewards of finished seasons, each paid once.
#include <algorithm>

#include "gameserver/routes/Routes.h"
#include "gameserver/routes/TournamentSupport.h"

namespace gameserver::routes {

using namespace tournament;

namespace {

constexpr int kPageRows = 100; // rows of one page of the season and grand-season lists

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
    // The whole body is read before anything is claimed, and its claims are one step: a bad id
    // or a failure claims none of them.
    std::vector<int64_t> ids;
    for (const json& id : body["0"]) {
        if (!id.is_number_integer()) return Error(res, 400, TOURNAMENT_INVALID_DATA);
        ids.push_back(id.get<int64_t>());
    }
    auto claimed = ctx.storage->ClaimRewards(ids, p.id);
    if (!claimed) return Error(res, 500, SERVER_ERROR);
    json paid = json::object();
    for (const TournamentReward& r : *claimed) {
        std::string tier = std::to_string(r.tier);
        paid[std::to_string(r.id)] = rewards.contains(tier) && rewards[tier].is_array() ? rewards[tier] : json::array();
    }
    Reply(res, 200, paid);
}

} // namespace

void RegisterTournamentRankingRoutes(httplib::Server& http, ServerContext& ctx) {
    using Req = httplib::Request;
    using Res = httplib::Response;
    http.Get("/tournament/get-unclaimed-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req&, Res& res) {
                 Unclaimed(ctx, p, res);
             }));
    http.Get("/tournament/get-ranking", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                 GetRanking(ctx, p, req, res);
             }));
    http.Post("/tournament/claim-reward", WithSession(ctx, kTournamentGuard, [&ctx](const Player& p, const Req& req, Res& res) {
                  ClaimReward(ctx, p, req, res);
              }));
}

} // namespace gameserver::routes
