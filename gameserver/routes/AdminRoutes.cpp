// Admin: the calls only the server's admin credential opens (the gift-code claims search).
#include "gameserver/routes/Routes.h"

#include "engine/crypto/Crypto.h"

namespace gameserver::routes {

namespace {

namespace ec = engine::crypto;

// Only the admin credential of the server's settings opens an admin call; a player's session
// never does. False (reply set) when the call does not carry it.
bool CheckAdmin(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (!ctx.WithinRate(ctx.adminByAddress, ctx.ClientAddress(req), res)) return false;
    std::string key = req.get_header_value("admin_key");
    if (key.empty()) {
        Error(res, 401, PLAYER_IS_NOT_ADMIN);
        return false;
    }
    if (ctx.settings.adminKey.empty() || !ec::ConstantTimeEquals(key, ctx.settings.adminKey)) {
        Error(res, 403, PLAYER_IS_NOT_ADMIN);
        return false;
    }
    return true;
}

void SearchGiftCodeClaims(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    std::string code = Trim(req.get_param_value("code")), userId = Trim(req.get_param_value("user_id"));
    if (code.empty() && userId.empty()) return Error(res, 400, GC_SEARCH_QUERY_INVALID);
    json out = json::array();
    for (const auto& c : ctx.storage->SearchGiftCodeClaims(code, userId))
        out.push_back(json{{"code", c.code}, {"user_id", c.userId}, {"time", c.time}});
    Reply(res, 200, out);
}

} // namespace

void RegisterAdminRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Get("/giftcode/admin/search", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (CheckAdmin(ctx, req, res)) SearchGiftCodeClaims(ctx, req, res);
    });
}

} // namespace gameserver::routes
