// Saved data: the player's cloud backup (save and load) and the exception reports.
#include "gameserver/routes/Routes.h"

#include <algorithm>

namespace gameserver::routes {

namespace {

void SaveBackup(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    const ServerSettings& settings = ctx.settings;
    if (req.body.empty() || req.body.size() > settings.maxBackupBytes) return Error(res, 413, FAIL);
    auto gameId = ParseInt(req.get_header_value("game_id"));
    if (!gameId || *gameId != settings.backUpGameId) return Error(res, 400, FAIL);
    auto type = ParseInt(req.get_header_value("type"));
    if (!type || (*type != 0 && *type != 1)) return Error(res, 400, FAIL);
    // Refused unless it expands to the saved state's JSON object: a damaged body would
    // otherwise replace the player's good backup.
    auto plain = ExpandBackupBody(req.body, settings.maxBackupPlainBytes);
    if (!plain) return Error(res, 400, FAIL);
    json state = ParseJson(*plain);
    if (!state.is_object()) return Error(res, 400, FAIL);
    if (!ctx.storage->SaveBackup(p.id, req.body, static_cast<int>(*type), req.get_header_value("description").substr(0, 200),
                                 req.get_header_value("game_version").substr(0, 32),
                                 req.get_header_value("device_model").substr(0, 64), ctx.Now()))
        return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

void LoadBackup(ServerContext& ctx, const Player& p, httplib::Response& res) {
    auto body = ctx.storage->LoadBackup(p.id);
    if (!body) return Error(res, 500, SERVER_ERROR);
    res.status = 200;
    res.set_content(*body, "text/plain");
}

void LogException(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > ctx.settings.maxExceptionBytes) return Error(res, 413, FAIL);
    if (!ctx.WithinRate(ctx.exceptionBytesByPlayer, std::to_string(p.id), res, double(std::max<size_t>(1, req.body.size()))))
        return;
    if (!ctx.storage->LogException(p.id, req.body, req.get_header_value("game_version").substr(0, 32),
                                   req.get_header_value("device_model").substr(0, 64), ctx.Now()))
        return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

} // namespace

void RegisterSaveRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/data/save",
              WithSession(ctx, kBackupGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  SaveBackup(ctx, p, req, res);
              }));
    http.Get("/data/load",
             WithSession(ctx, kBackupGuard, [&ctx](const Player& p, const httplib::Request&, httplib::Response& res) {
                 LoadBackup(ctx, p, res);
             }));
    http.Post("/data/exception/log",
              WithSession(ctx, kPlainBackupGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  LogException(ctx, p, req, res);
              }));
}

} // namespace gameserver::routes
