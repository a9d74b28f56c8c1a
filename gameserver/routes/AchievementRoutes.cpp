// Achievements: the player's progress on the achievements the server keeps.
#include "gameserver/routes/Routes.h"

#include <algorithm>

namespace gameserver::routes {

namespace {

// The result points into ctx.content, so it is valid only while that content stays unchanged.
// Entries that are not objects are skipped because value() throws on them; with duplicate ids the
// first one wins.
const json* FindAchievement(const ServerContext& ctx, const std::string& id) {
    for (const json& a : ctx.content.achievements)
        if (a.is_object() && a.value("id", std::string()) == id) return &a;
    return nullptr;
}

// Walks the achievements of the content, not the stored rows: one the player never touched is
// listed with zeros, and a row whose id is no longer in the content is left out.
void ListAchievements(ServerContext& ctx, const Player& p, httplib::Response& res) {
    auto rows = ctx.storage->ListAchievements(p.id);
    json out = json::array();
    for (const json& a : ctx.content.achievements) {
        if (!a.is_object()) continue;
        std::string id = a.value("id", std::string());
        // The floor of 1 keeps the division below from dividing by zero.
        int64_t total = std::max<int64_t>(1, Num(a, "steps", 100));
        int64_t steps = 0, updated = 0;
        bool done = false;
        for (const auto& r : rows)
            if (r.id == id) steps = r.steps, done = r.completed, updated = r.updatedAt;
        double percent = std::min(100.0, 100.0 * static_cast<double>(steps) / static_cast<double>(total));
        // The completed flag outranks the step count: a row completed at 50 steps still shows 100
        // percent if the content now asks for 200, where the steps alone would give 25.
        out.push_back(json{{"id", id}, {"percent", done ? 100.0 : percent}, {"completed", done}, {"last_reported", updated}});
    }
    Reply(res, 200, json{{"code", 0}, {"achievements", out}});
}

// report: progress in percent (100 completes); increment: steps to add.
void ReportAchievement(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res,
                       bool increment) {
    std::string id = req.get_param_value("id");
    const json* a = FindAchievement(ctx, id);
    // Unknown ids stop here, before anything is stored for them.
    if (!a) return Error(res, 404, FAIL);
    int64_t total = std::max<int64_t>(1, Num(*a, "steps", 100));
    bool ok;
    if (increment) {
        auto steps = ParseInt(req.get_param_value("steps"));
        if (!steps || *steps < 1 || *steps > 1000000) return Error(res, 400, FAIL);
        ok = ctx.storage->AddAchievementSteps(p.id, id, *steps, total, ctx.Now());
    } else {
        auto percent = ParseInt(req.get_param_value("progress"));
        if (!percent || *percent < 0 || *percent > 100) return Error(res, 400, FAIL);
        // Multiplies before dividing, since percent / 100 alone would be 0 in integers. The result
        // rounds down: 45 percent of 10 steps stores 4, which the list then shows as 40 percent.
        ok = ctx.storage->SetAchievementProgress(p.id, id, *percent >= 100 ? total : total * *percent / 100, total,
                                                 ctx.Now());
    }
    if (!ok) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

} // namespace

void RegisterAchievementRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Get("/achievement/list",
             WithSession(ctx, kPlayerGuard, [&ctx](const Player& p, const httplib::Request&, httplib::Response& res) {
                 ListAchievements(ctx, p, res);
             }));
    http.Post("/achievement/report",
              WithSession(ctx, kPlayerGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  ReportAchievement(ctx, p, req, res, false);
              }));
    http.Post("/achievement/increment",
              WithSession(ctx, kPlayerGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  ReportAchievement(ctx, p, req, res, true);
              }));
}

} // namespace gameserver::routes
