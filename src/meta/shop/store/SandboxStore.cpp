/*
 * Sells products through the server's sandbox store routes and turns the receipts it answers with
 * into items in the player's save. A purchase posts the product id, checks the receipt, delivers
 * it and then reports it as delivered; DeliverPending asks for receipts still open and sends them
 * down the same path. The delivered receipt ids in ShopData tie both ways together: delivery comes
 * before the report, and a receipt that is listed again is only reported again.
 */
#include "meta/shop/store/SandboxStore.h"
#include "server/analytics/ZQAnalytics.h"
#include "data/shop/IAPManager.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "server/http/core/AbstractHttpClient.h"
#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace Shop {

namespace {
constexpr const char* kFailKey = "shop/purchase_failed";

void Post(const std::string& route, JsonObject form, TextCallback cb) {
    GameClient* c = GameClient::ForRealUser("sandbox store");
    // Without a client the callback still runs, at once and with code 0, so callers handle this
    // like any other failed answer.
    if (!c) {
        if (cb) cb("", 0);
        return;
    }
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey()));
    c->CreatePOST(c->GetServerUrl() + route, &h, GameClient::Body::Form(std::move(form)), std::move(cb), true);
}
void MarkDelivered(const std::string& receiptId) {
    JsonObject mark = JsonObject::object();
    mark["receipt_id"] = receiptId;
    // No callback is given, so a lost report goes unnoticed here. The receipt can then turn up
    // among the pending ones, where DeliverReceipts reports it again.
    Post("store/sandbox/delivered", std::move(mark), {});
}
} // namespace

std::optional<SandboxReceipt> SandboxStore::ParseReceipt(const std::string& body) {
    // With exceptions switched off, broken text gives a discarded value that is not an object, so
    // it fails the same test as a body of the wrong shape.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("receipt_id") || !j["receipt_id"].is_string() || !j.contains("product_id") ||
        !j["product_id"].is_string())
        return std::nullopt;
    SandboxReceipt r;
    r.receiptId = j["receipt_id"].get<std::string>();
    r.productId = j["product_id"].get<std::string>();
    // The time is optional: when it is missing or not an integer, the field keeps its default and
    // the receipt still counts.
    if (j.contains("time") && j["time"].is_number_integer()) r.time = j["time"].get<int64_t>();
    // The id is what tells a repeated receipt from a new one, so a receipt with an empty id is
    // refused.
    if (r.receiptId.empty()) return std::nullopt;
    return r;
}

// Gives out the items of one receipt, at most once per receipt id. On false `delivered` is
// untouched and nothing has been saved.
bool SandboxStore::DeliverReceipt(const SandboxReceipt& receipt, const std::string& productId, LocalData::GiftList& delivered) {
    ShopData& shop = BaseUser::Instance().ShopData();
    if (receipt.receiptId.empty() || receipt.productId != productId) {
        Log::Error("[IAP] A receipt for another product (" + receipt.productId + ") is not delivered");
        return false;
    }
    if (shop.IsReceiptDelivered(receipt.receiptId)) {
        Log::Error("[IAP] Receipt " + receipt.receiptId + " was delivered before; nothing delivered");
        return false;
    }
    const std::string id = receipt.receiptId;
    // The receipt id is recorded from inside SaveIAPData through the callback, not in a separate
    // step after it returns, which keeps the record together with the delivery.
    delivered = IAPManager::Instance().SaveIAPData(productId, [&shop, id] { shop.AddDeliveredReceipt(id); });
    // The completed purchase reaches the attribution events with the table's dollar price.
    if (ZQAnalytics* analytics = ZQAnalytics::Instance) {
        PurchasedProduct product;
        const ::IAPManager::Product* listed = ::IAPManager::Instance().Find(productId);
        // A product that is not listed, or has no row, is reported with price 0.
        product.localizedPrice = listed && listed->row ? listed->row->price() : 0;
        product.isoCurrencyCode = "USD";
        product.localizedTitle = productId;
        product.transactionID = id;
        analytics->LogIapPurchaseSuccess(&product);
    }
    return true;
}

void SandboxStore::Purchase(const std::string& productId, PurchaseCallback done) {
    JsonObject f = JsonObject::object();
    f["product_id"] = productId;
    Post("store/sandbox/purchase", std::move(f), [productId, done](const std::string& text, int code) {
        // Any code but 200 counts as no receipt, and the text is not even parsed.
        auto receipt = code == 200 ? ParseReceipt(text) : std::nullopt;
        LocalData::GiftList items;
        // A refused request, an unreadable receipt, one for another product and one delivered
        // before all end here, with the same popup and an empty list for `done`.
        if (!receipt || !DeliverReceipt(*receipt, productId, items)) {
            Log::Error("[IAP] The sandbox store did not approve " + productId + " (" + std::to_string(code) + ")");
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(kFailKey));
            if (done) done(false, {});
            return;
        }
        // Reported only after the delivery: the other way round, a delivery that failed would
        // already be closed on the server.
        MarkDelivered(receipt->receiptId);
        if (done) done(true, items);
    });
}

void SandboxStore::DeliverPending() {
    if (!GameClient::Instance || !ServerSession::IsSignedIn()) return; // nobody to ask for
    ServerSession::Ensure([](bool ok) {
        if (!ok) return;
        Post("store/sandbox/pending", JsonObject::object(), [](const std::string& text, int code) { DeliverReceipts(text, code); });
    });
}

LocalData::GiftList SandboxStore::DeliverReceipts(const std::string& text, int code) {
    LocalData::GiftList arrived;
    // A failed request becomes a null value, so one test below covers it together with unreadable
    // bodies.
    auto j = code == 200 ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("receipts") || !j["receipts"].is_array()) {
        // Code 0, which Post gives when there is no client, is passed over without a warning.
        if (code != 0) Log::Warning("[IAP] The sandbox store's undelivered purchases were not read (" + std::to_string(code) + ")");
        return arrived;
    }
    const ShopData& shop = BaseUser::Instance().ShopData();
    for (const auto& entry : j["receipts"]) {
        // The entry is turned back into text so that it goes through the same checks as the answer
        // to a purchase.
        auto receipt = ParseReceipt(entry.dump());
        if (!receipt) {
            Log::Warning("[IAP] An undelivered purchase the sandbox store listed is not a receipt; skipped");
            continue;
        }
        // Delivered here before, its mark lost on the way: only marked again.
        if (!shop.IsReceiptDelivered(receipt->receiptId)) {
            LocalData::GiftList items;
            // A receipt that can't be delivered is left unreported, and the loop goes on with the
            // others.
            if (!DeliverReceipt(*receipt, receipt->productId, items)) continue;
            Log::Info("[IAP] A purchase whose answer was lost is delivered now: " + receipt->productId);
            arrived.insert(arrived.end(), items.begin(), items.end());
        }
        MarkDelivered(receipt->receiptId);
    }
    // The player paid and saw no answer: what arrived is shown now.
    if (!arrived.empty()) PopUpUtils::ShowGiftPopup(arrived);
    return arrived;
}

} // namespace Shop
