#pragma once
// What a product bought for real money delivers: its content by the kind of its row, the purchase
// count in the shop record, its VIP points. Everything it changes is written in one commit, so a
// killed process keeps the whole delivery or none of it.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"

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
    // The delivery of a row kind that a live event owns (its bundles count in the event's record);
    // the event registers it at start-up. A kind without one is logged and delivers nothing.
    using KindDelivery = std::function<LocalData::GiftList(const ShopItemData& row)>;
    static void SetKindDelivery(int itemType, KindDelivery delivery);
    // Whether the content of a one-time product is already owned.
    bool CheckReceived(const ShopItemData* row) const;
};

} // namespace Shop
