#pragma once
// The purchase step behind the shop service: a product id in, one answer out (true with the
// delivered items, or false with nothing delivered). A desktop has no phone store, so the default
// store answers every purchase with the localised notice "not available on this platform" and
// delivers nothing; the game server's sandbox store (a server setting, off by default) approves a
// purchase with a receipt of its own, and the client delivers once per receipt.
#include <functional>
#include <memory>
#include <string>

#include "data/items/GiftItem.h"

namespace Shop {

using PurchaseCallback = std::function<void(bool, const LocalData::GiftList&)>;

class IStore {
public:
    virtual ~IStore() = default;
    virtual std::string Name() const = 0;
    virtual void Purchase(const std::string& productId, PurchaseCallback done) = 0;
    // Whether a purchase can go through at all: offers that open by themselves wait for a store
    // that can sell.
    virtual bool IsReadyToSell() const { return true; }
    // Delivers the purchases the store approved whose answer never reached the game (a reply
    // lost on the way, the game closed meanwhile): asked on start and when the shop opens. A
    // store that answers every purchase at once has none.
    virtual void DeliverPending() {}
};

// Real-money products are listed with their table price; buying one shows the notice.
class UnavailableStore : public IStore {
public:
    static constexpr const char* NOTICE_KEY = "shop/store_not_available";
    std::string Name() const override { return "unavailable"; }
    void Purchase(const std::string& productId, PurchaseCallback done) override;
    bool IsReadyToSell() const override { return false; }
};

class Store {
public:
    static IStore& Current();
    // Null puts the default store back.
    static void Set(std::shared_ptr<IStore> store);
};

} // namespace Shop
