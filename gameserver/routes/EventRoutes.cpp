// Events and configuration: the region, the remote configuration, the version gate, the live
// events and the feature switches.
#include "gameserver/routes/Routes.h"

namespace gameserver::routes {

namespace {

void VersionCheck(const ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const json& version = ctx.content.version;
    auto asked = ParseInt(req.get_param_value("version"));
    if (!asked) return Error(res, 400, FAIL);
    int64_t minimum = version.value("minVersion", int64_t(0));
    int64_t latest = version.value("latestVersion", int64_t(0));
    int code = *asked < minimum ? 2 : *asked < latest ? 1 : 0;
    Reply(res, 200, json{{"code", code},
                         {"data",
                          {{"message", version.value("message", std::string())},
                           {"storeUrl", version.value("storeUrl", std::string())},
                           {"dateTime", "1970-01-01T00:00:00Z"}}}});
}

} // namespace

void RegisterEventRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Get("/region", [&ctx](const httplib::Request&, httplib::Response& res) {
        json info = {{"0", ctx.NowMs()}, {"1", ctx.settings.country}, {"2", ctx.settings.countryName}};
        res.status = 200;
        res.set_content(ctx.cipher.Seal(info.dump()), "text/plain");
    });
    http.Get("/config/get", [&ctx](const httplib::Request&, httplib::Response& res) { Reply(res, 200, ctx.content.config); });
    http.Get("/version/check", [&ctx](const httplib::Request& req, httplib::Response& res) { VersionCheck(ctx, req, res); });
    // The schedule is the same for every player, so a player not signed in yet gets it with the
    // client key and the security header; a call that names a session is checked as any player call.
    auto withSession = WithSession(ctx, kSecurePlayerGuard, [&ctx](const Player&, const httplib::Request&,
                                                                   httplib::Response& res) {
        res.status = 200;
        res.set_content(ctx.content.schedule.AnswerText(ctx.NowMs() / 1000), "application/json");
    });
    http.Get("/event/get", [&ctx, withSession](const httplib::Request& req, httplib::Response& res) {
        if (!req.get_header_value("session_token").empty()) return withSession(req, res);
        if (!ctx.CheckKey(req, res, ctx.settings.clientKey, ctx.settings.playerApiVersion)) return;
        if (!ctx.CheckSecurity(req, res)) return;
        res.status = 200;
        res.set_content(ctx.content.schedule.AnswerText(ctx.NowMs() / 1000), "application/json");
    });
    http.Post("/data/feature/check", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!ctx.CheckKey(req, res, ctx.settings.clientKey, ctx.settings.checkFeatureApiVersion)) return;
        const json& features = ctx.content.features;
        std::string feature = req.get_param_value("feature");
        bool on = features.contains(feature) && features[feature].is_boolean() && features[feature].get<bool>();
        Reply(res, 200, json{{"code", 0}, {"data", on}});
    });
}

} // namespace gameserver::routes
