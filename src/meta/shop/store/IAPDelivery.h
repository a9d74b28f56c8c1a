#pragma once
// What a product bought for real money delivers: its content by the kind of its row, the purchase
// count in the shop record, its VIP points. Everything it changes is written in one commit, so a
// killed process keeps the whole delivery or none of it.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"
#include "data/items/ItemType.h"

class ShopItemData;

namespace Shop {

class IAPManager {
public:
    static IAPManager& Instance();

    // Delivers one completed product and returns what was delivered (to show). `title` and
    // `logAnalytics` are accepted for the store's callers and not read.
    LocalData::GiftList SaveIAPData(const std::string& productId, const std::string& title = {}, bool logAnalytics = true);
    // The same, with a step of the caller's that lands in the same commit (a receipt's mark).
    LocalData::GiftList SaveIAPData(const std::string& productId, const std::function<void()>& beforeCommit);
    // Whether the content of a one-time product is already owned.
    bool CheckReceived(const ShopItemData* row) const;

    // The delivery of a kind whose records belong to a live event (the event installs it at
    // start-up); it grants and returns what it granted, and lands in the delivery's commit.
    using KindDelivery = std::function<LocalData::GiftList(const ShopItemData* row)>;
    static void SetKindDelivery(ItemType kind, KindDelivery delivery);
    static bool HasKindDelivery(ItemType kind);
    // The same for single products of an event, tried before a row's kind is refused; true when
    // it delivered the row.
    using ProductDelivery = std::function<bool(const ShopItemData* row, LocalData::GiftList& delivered)>;
    static void AddProductDelivery(ProductDelivery delivery);
};

} // namespace Shop
