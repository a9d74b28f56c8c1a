#include "liveops/seasonal/halloween/HalloweenEventData.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalMembers.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

void HalloweenEventData::UpdateTimeSinIn() {
    if (!Seasonal::Synced()) return;
    if (Seasonal::Now() <= nextTimeSignInSeconds) return;
    numberSignIn += 1;
    nextTimeSignInSeconds = Seasonal::EndOfGameDay();
    AddStackSaveData();
}

int64_t HalloweenEventData::GetTimeSignInRemain() const { return nextTimeSignInSeconds - Seasonal::Now(); }

bool HalloweenEventData::CanClaimSignIn(const GiftItemLocalData& row) const {
    return row.Id() < numberSignIn && !IsClaimedSignIn(row);
}

bool HalloweenEventData::CanClaimSignIn() const {
    for (const auto& row : Seasonal::Rows<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN))
        if (row && CanClaimSignIn(*row)) return true;
    return false;
}

bool HalloweenEventData::IsClaimedSignIn(const GiftItemLocalData& row) const {
    return std::find(claimedIds.begin(), claimedIds.end(), row.Id()) != claimedIds.end();
}

void HalloweenEventData::SetClaimedSignIn(const GiftItemLocalData& row) { claimedIds.push_back(row.Id()); }

bool HalloweenEventData::CanPurchaseShop(const SaleBundleItemData& row) const {
    return !row.productID().empty() && DataUtils::CanBuyBundle(row);
}

bool HalloweenEventData::CanBuyItemShop(const SaleBundleItemData& row) const {
    return row.ItemBuyQuantity() > 0 && DataUtils::CanBuyBundle(row);
}

bool HalloweenEventData::IsOwnerItemShop(const SaleBundleItemData& row) const { return !DataUtils::CanBuyBundle(row); }

const EventMembers::List& HalloweenEventData::Members() const {
    using R = HalloweenEventData;
    using Seasonal::Member;
    static const EventMembers::List list{
        Member("10", &R::numberSignIn), Member("11", &R::nextTimeSignInSeconds), Member("12", &R::claimedIds)};
    return list;
}

namespace Halloween {

HalloweenEventData& Record() { return Seasonal::RecordOf<HalloweenEventData>(29, "Halloween"); }

bool ClaimSignIn(int index, LocalData::GiftList* granted) {
    HalloweenEventData& r = Record();
    auto row = Seasonal::Row<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN, index);
    if (!row || !r.CanClaimSignIn(*row)) return false;
    bool done = false;
    row->GetGifts([&](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        RewardUtils::AddData(gifts, true, "halloween_daily", std::to_string(row->Id()), false);
        r.SetClaimedSignIn(*row);
        Seasonal::SaveGrant(r, gifts, granted);
        done = true;
    });
    if (done) Seasonal::Post(3);
    return done;
}

bool BuyWithItem(const SaleBundleItemData& row, LocalData::GiftList* granted) {
    HalloweenEventData& r = Record();
    if (!row.productID().empty() || !r.CanBuyItemShop(row)) return false;
    const Data::BaseItem price(0, row.ItemBuyQuantity(), static_cast<int>(row.ItemBuyType()));
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return false;
    bool done = false;
    static_cast<const ShopItemData&>(row).GetGifts([&](bool ok, const LocalData::GiftList& all) {
        if (!ok) return;
        LocalData::GiftList gifts = RewardUtils::RemoveVipItem(all);
        RewardUtils::AddSpentData(price, true, "halloween_shop", std::to_string(row.Id()), false);
        RewardUtils::AddData(gifts, true, "halloween_shop", std::to_string(row.Id()), false);
        Seasonal::SaveGrant(r, gifts, granted);
        done = true;
    });
    return done;
}

void Register() {
    EventData::RegisterChild("19", [] { return std::make_unique<HalloweenEventData>(); });
    Shop::IAPManager::SetKindDelivery(ItemType::HalloweenShopBundle, [](const ShopItemData* rowPtr) {
        const ShopItemData& row = *rowPtr;
        LocalData::GiftList gifts = row.GetGifts();
        RewardUtils::AddData(gifts, true, "halloween_shop", std::to_string(row.Id()), true);
        return gifts;
    });
}

} // namespace Halloween
