// The sandbox store: a stand-in for a phone store that a host may switch on in the settings. It
// approves a purchase of a known product for the calling player and records a receipt (player,
// product, time, receipt id) in the server's own purchase record; a receipt is read and marked
// delivered only by the player it was issued to, who can also list the ones it has not marked.
#include "gameserver/routes/Routes.h"
#include "gameserver/routes/TournamentSupport.h"

namespace gameserver::routes {

namespace {

bool KnownProduct(const ServerContext& ctx, const std::string& productId) {
    for (const json& p : ctx.content.storeProducts)
        if (p.is_string() && p.get<std::string>() == productId) return true;
    return false;
}

json ReceiptBody(const PurchaseReceipt& r) {
    return json{{"code", 0},
                {"receipt_id", r.receiptId},
                {"product_id", r.productId},
                {"time", r.issuedAt},
                {"delivered", r.delivered}};
}

// The caller's receipt named by the form, or nothing (reply set).
std::optional<PurchaseReceipt> OwnReceipt(ServerContext& ctx, const Player& p, const httplib::Request& req,
                                          httplib::Response& res) {
    const std::string id = req.get_param_value("receipt_id");
    if (id.empty() || id.size() > 64 || !IsCleanText(id)) {
        Error(res, 400, FAIL);
        return std::nullopt;
    }
    auto r = ctx.storage->GetPurchaseReceipt(id);
    if (!r) {
        Error(res, 404, FAIL);
        return std::nullopt;
    }
    if (r->playerId != p.id) {
        Error(res, 403, FAIL);
        return std::nullopt;
    }
    return r;
}

} // namespace

void RegisterStoreRoutes(httplib::Server& http, ServerContext& ctx) {
    auto on = [&ctx](httplib::Response& res) {
        if (ctx.settings.sandboxStore) return true;
        Error(res, 404, FAIL);
        return false;
    };
    http.Post("/store/sandbox/purchase",
              WithSession(ctx, kSecurePlayerGuard, [&ctx, on](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  if (!on(res)) return;
                  if (!ctx.WithinRate(ctx.purchasesByPlayer, std::to_string(p.id), res)) return;
                  const std::string product = req.get_param_value("product_id");
                  if (!KnownProduct(ctx, product)) return Error(res, 400, FAIL);
                  PurchaseReceipt r{RandomHexId(), p.id, product, ctx.Now(), false};
                  if (r.receiptId.empty() || !ctx.storage->AddPurchaseReceipt(r)) return Error(res, 500, SERVER_ERROR);
                  tournament::RaiseVipFromGrants(ctx, p); // the purchase's VIP points
                  Reply(res, 200, ReceiptBody(r));
              }));
    http.Post("/store/sandbox/receipt",
              WithSession(ctx, kSecurePlayerGuard, [&ctx, on](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  if (!on(res)) return;
                  if (auto r = OwnReceipt(ctx, p, req, res)) Reply(res, 200, ReceiptBody(*r));
              }));
    // The caller's receipts not yet marked delivered, oldest first: a purchase whose reply was
    // lost is delivered from here (the client asks on start and when the shop opens).
    http.Post("/store/sandbox/pending",
              WithSession(ctx, kSecurePlayerGuard, [&ctx, on](const Player& p, const httplib::Request&, httplib::Response& res) {
                  if (!on(res)) return;
                  json list = json::array();
                  for (const PurchaseReceipt& r : ctx.storage->ListPendingReceipts(p.id)) list.push_back(ReceiptBody(r));
                  Reply(res, 200, json{{"code", 0}, {"receipts", list}});
              }));
    http.Post("/store/sandbox/delivered",
              WithSession(ctx, kSecurePlayerGuard, [&ctx, on](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  if (!on(res)) return;
                  auto r = OwnReceipt(ctx, p, req, res);
                  if (!r) return;
                  if (r->delivered || !ctx.storage->MarkReceiptDelivered(r->receiptId, p.id)) return Error(res, 409, FAIL);
                  r->delivered = true;
                  Reply(res, 200, ReceiptBody(*r));
              }));
}

} // namespace gameserver::routes
