// Saved data: the player's cloud backup (save and load) and the exception reports.
#include "gameserver/routes/Routes.h"

#include <algorithm>

namespace gameserver::routes {

namespace {

// What a backup being received, checked and stored holds at most: its body, the stream it
// decodes to, the copy the store binds and the pieces it expands through.
size_t BackupCost(size_t bodyBytes) { return 3 * bodyBytes + 256 * 1024; }

// The body is read only once the call has passed its checks and its memory is taken from the
// budget of all backups in flight; its text is checked as it expands, never held whole.
void SaveBackup(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& content) {
    const ServerSettings& settings = ctx.settings;
    auto p = ctx.Authenticate(req, res, settings.*kBackupGuard.key, settings.*kBackupGuard.apiVersion, kBackupGuard.security);
    if (!p) return BoundedServer::CloseAfterReply(); // the body stays unread
    size_t length = settings.maxBackupBytes;         // a body without its length may be the largest
    if (req.has_header("Content-Length")) length = req.get_header_value<uint64_t>("Content-Length");
    if (length > settings.maxBackupBytes) {
        BoundedServer::CloseAfterReply();
        return Error(res, 413, FAIL);
    }
    const size_t cost = BackupCost(length);
    if (!ctx.backupMemory.Take(cost)) {
        BoundedServer::CloseAfterReply();
        res.set_header("Retry-After", "2");
        return Error(res, 503, SERVER_ERROR);
    }
    struct Give {
        MemoryBudget& budget;
        size_t n;
        ~Give() { budget.Give(n); }
    } give{ctx.backupMemory, cost};
    std::string body;
    body.reserve(length); // one buffer, not one grown by copies
    bool tooLarge = false;
    if (!content([&](const char* data, size_t n) {
            if (body.size() + n > settings.maxBackupBytes) return !(tooLarge = true);
            body.append(data, n);
            return true;
        })) {
        if (tooLarge) BoundedServer::CloseAfterReply();
        return Error(res, tooLarge ? 413 : 400, FAIL);
    }
    if (body.empty()) return Error(res, 413, FAIL);
    auto gameId = ParseInt(req.get_header_value("game_id"));
    if (!gameId || *gameId != settings.backUpGameId) return Error(res, 400, FAIL);
    auto type = ParseInt(req.get_header_value("type"));
    if (!type || (*type != 0 && *type != 1)) return Error(res, 400, FAIL);
    // Refused unless it expands to the saved state's JSON object: a damaged body would
    // otherwise replace the player's good backup.
    if (!BackupBodyHoldsState(body, settings.maxBackupPlainBytes, settings.maxBackupExpansion, kMaxJsonDepth))
        return Error(res, 400, FAIL);
    if (!ctx.storage->SaveBackup(p->id, body, static_cast<int>(*type), req.get_header_value("description").substr(0, 200),
                                 req.get_header_value("game_version").substr(0, 32),
                                 req.get_header_value("device_model").substr(0, 64), ctx.Now()))
        return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

void LoadBackup(ServerContext& ctx, const Player& p, httplib::Response& res) {
    auto body = ctx.TakeEarlyBackup(p.id);
    if (!body) body = ctx.storage->LoadBackup(p.id);
    if (!body) return Error(res, 500, SERVER_ERROR);
    res.status = 200;
    res.body = std::move(*body); // not copied
    res.set_header("Content-Type", "text/plain");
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
    http.Post("/data/save", [&ctx](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& content) {
        SaveBackup(ctx, req, res, content);
    });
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
