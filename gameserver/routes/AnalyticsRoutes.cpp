// Analytics: the batches of game events the client sends.
#include "gameserver/routes/Routes.h"

#include <vector>

namespace gameserver::routes {

namespace {

// {"events": [{"id", "name", "values": {text: text}, "time"}]}; each event is stored once
// however often its batch arrives.
void LogAnalytics(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    // Checked before parsing, so an oversized body costs no parse.
    if (req.body.size() > ctx.settings.maxExceptionBytes * 4) return Error(res, 413, FAIL);
    json body = ParseJson(req.body);
    // Text that does not parse comes back as a discarded value, which is not an object and so gets
    // the 400 too. The type checks must precede the size check, which needs an array.
    if (!body.is_object() || !body.contains("events") || !body["events"].is_array() || body["events"].size() > 500)
        return Error(res, 400, FAIL);
    // Events are gathered first and stored only after the loop, so one bad event refuses the whole
    // batch and leaves nothing half stored.
    std::vector<AnalyticsEvent> events;
    for (const json& e : body["events"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("name") || !e["name"].is_string())
            return Error(res, 400, FAIL);
        std::string id = e["id"].get<std::string>(), name = e["name"].get<std::string>();
        if (id.empty() || id.size() > 64 || name.empty() || name.size() > 128 || !IsCleanText(id) || !IsCleanText(name))
            return Error(res, 400, FAIL);
        // Values are optional: when missing or not an object they become {}, and the event is
        // still accepted.
        json values = e.contains("values") && e["values"].is_object() ? e["values"] : json::object();
        events.push_back({id, name, values.dump(), Num(e, "time", 0)});
    }
    int added = ctx.storage->AddAnalyticsEvents(p.id, events, ctx.Now());
    // Only a negative count is a failure; 0 is a normal answer.
    if (added < 0) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"stored", added}});
}

} // namespace

void RegisterAnalyticsRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/analytics/log",
              WithSession(ctx, kPlayerGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  LogAnalytics(ctx, p, req, res);
              }));
}

} // namespace gameserver::routes
