#pragma once
// The game server's sandbox store: the server approves a purchase with a receipt of its own; the
// client delivers through Shop::IAPManager::SaveIAPData only for a receipt the server issued, once
// per receipt id: the delivery and the receipt's "delivered" mark in the shop record are written
// in one commit, so a repeated or replayed receipt delivers nothing, even after a kill. The server
// keeps every receipt until the client marks it delivered: one whose reply was lost is delivered
// the next time the game asks for them (DeliverPending).
#include <cstdint>
#include <optional>

#include "meta/shop/store/Store.h"

namespace Shop {

struct SandboxReceipt {
    std::string receiptId;
    std::string productId;
    int64_t time = 0;
};

class SandboxStore : public IStore {
public:
    std::string Name() const override { return "sandbox"; }
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    // Asks the server for the player's receipts it has not seen marked delivered and delivers
    // each one not delivered yet (each receipt still once), then marks them on the server.
    void DeliverPending() override;

    // Delivers a receipt the server issued for `productId`. False (nothing delivered) for a
    // receipt that is empty, names another product, or was delivered before.
    static bool DeliverReceipt(const SandboxReceipt& receipt, const std::string& productId, LocalData::GiftList& delivered);
    // The server's list of undelivered receipts: delivers each one not delivered here yet, marks
    // each on the server, and shows the player in one gift popup what arrived. Returns what was
    // delivered (nothing for a reply that is not such a list).
    static LocalData::GiftList DeliverReceipts(const std::string& reply, int code);
    // Reads a server reply into a receipt; nothing for a reply that is not one.
    static std::optional<SandboxReceipt> ParseReceipt(const std::string& body);
};

} // namespace Shop
