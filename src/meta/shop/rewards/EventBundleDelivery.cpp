// The delivery of the bundles sold by the sales events: the event's own handler counts the
// purchase in its record and names the gifts; the grant itself runs here.
#include <map>
#include <utility>

#include "data/shop/BlackMarketItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "meta/shop/rewards/RewardUtils.h"

namespace {
struct Registered {
    std::string source;
    RewardUtils::EventBundleHandler handler;
};
std::map<ItemType, Registered>& Handlers() {
    static std::map<ItemType, Registered> handlers;
    return handlers;
}
} // namespace

void RewardUtils::SetEventBundleHandler(ItemType kind, const std::string& source, EventBundleHandler handler) {
    if (!handler) {
        Handlers().erase(kind);
        return;
    }
    Handlers()[kind] = Registered{source, std::move(handler)};
}

bool RewardUtils::HasEventBundleHandler(ItemType kind) { return Handlers().count(kind) > 0; }

LocalData::GiftList RewardUtils::AddEventBundle(const SaleBundleItemData* data) {
    if (!data) return {};
    auto it = Handlers().find(data->GetItemType());
    if (it == Handlers().end()) {
        Log::Error("[Reward] No event counts bundles of kind " + ItemTypeName(data->GetItemType()) + "; nothing delivered");
        return {};
    }
    LocalData::GiftList gifts = it->second.handler(*data);
    AddData(gifts, true, it->second.source, std::to_string(data->Id()), data->CanBuyIAP());
    return gifts;
}

std::function<void(const BlackMarketItemData&)>& RewardUtils::BlackMarketPurchased() {
    static std::function<void(const BlackMarketItemData&)> hook;
    return hook;
}
