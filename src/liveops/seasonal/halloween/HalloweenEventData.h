#pragma once
// The Halloween event: a sign-in calendar earning one claimable day per game day on which the
// player reaches the world map, and a sale shop bought for real money or an in-game currency.
#include <cstdint>
#include <vector>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/seasonal/SeasonalCommon.h"

class SaleBundleItemData;
class GiftItemLocalData;

class HalloweenEventData : public EventRecordWith<> {
public:
    int32_t numberSignIn = 0;           // "10"
    int64_t nextTimeSignInSeconds = 0;  // "11"
    std::vector<int> claimedIds;        // "12"
    bool HalloweenFirstOpened = false;  // not saved

    void UpdateTimeSinIn();
    int64_t GetTimeSignInRemain() const;
    bool CanClaimSignIn(const GiftItemLocalData& row) const;
    bool CanClaimSignIn() const;
    bool IsClaimedSignIn(const GiftItemLocalData& row) const;
    void SetClaimedSignIn(const GiftItemLocalData& row);
    bool CanPurchaseShop(const SaleBundleItemData& row) const;
    bool CanBuyItemShop(const SaleBundleItemData& row) const;
    bool IsOwnerItemShop(const SaleBundleItemData& row) const;

protected:
    const EventMembers::List& Members() const override;
};

namespace Halloween {
HalloweenEventData& Record();
bool ClaimSignIn(int index, Seasonal::Granted then = nullptr);
// An in-game-currency buy: the price spent and the gifts (VIP points dropped) in one commit.
bool BuyWithItem(const SaleBundleItemData& row, Seasonal::Granted then = nullptr);
void Register();
} // namespace Halloween
