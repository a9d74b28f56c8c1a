/*
 * Counts sign-in days, grants each day's gifts against a list of claimed ids, and sells shop rows
 * for an in-game price or through the store. The record's methods decide what may be claimed or
 * bought, and the Halloween functions ask them before they grant and save. ClaimSignIn and
 * BuyWithItem check twice, once up front and again inside the commit callback, because state can
 * change in between. Store purchases take another path, through the delivery handler set in
 * Register.
 */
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

// Adds at most one day per game day, since the deadline moves to the end of the current game day
// and calls up to it return early. Missed days are not made up: with numberSignIn at 2 and three
// days away, the next call gives 3. A new record's deadline of 0 lets the first synced call count.
void HalloweenEventData::UpdateTimeSinIn() {
    if (!Seasonal::Synced()) return;
    if (Seasonal::Now() <= nextTimeSignInSeconds) return;
    numberSignIn += 1;
    nextTimeSignInSeconds = Seasonal::EndOfGameDay();
    AddStackSaveData();
}

int64_t HalloweenEventData::GetTimeSignInRemain() const { return nextTimeSignInSeconds - Seasonal::Now(); }

bool HalloweenEventData::CanClaimSignIn(const GiftItemLocalData& row) const {
    // Ids are compared as counting from 0, so numberSignIn of 2 opens ids 0 and 1 and keeps id 2
    // shut.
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
    // A product id marks a row sold through the store; BuyWithItem refuses such rows.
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

bool ClaimSignIn(int index, Seasonal::Granted then) {
    auto row = Seasonal::Row<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN, index);
    if (!row || !Record().CanClaimSignIn(*row)) return false;
    return Seasonal::ClaimThrough(row->GetGifts(), [index](const LocalData::GiftList& gifts) {
        // A pick comes after a popup: the day and the record are read again.
        HalloweenEventData& r = Record();
        auto fresh = Seasonal::Row<GiftItemLocalData>(LocalDataType::HALLOWEEN_SIGN_IN, index);
        if (!fresh || !r.CanClaimSignIn(*fresh)) return false;
        RewardUtils::AddData(gifts, true, "halloween_daily", std::to_string(fresh->Id()), false);
        // Marked before SaveGrant, so the saved record carries the claim together with its gifts.
        r.SetClaimedSignIn(*fresh);
        Seasonal::SaveGrant(r, gifts, nullptr);
        Seasonal::Post(3);
        return true;
    }, std::move(then));
}

bool BuyWithItem(const SaleBundleItemData& row, Seasonal::Granted then) {
    if (!row.productID().empty() || !Record().CanBuyItemShop(row)) return false;
    const Data::BaseItem price(0, row.ItemBuyQuantity(), static_cast<int>(row.ItemBuyType()));
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return false;
    // The id alone is captured, because the row reference may not outlive a popup; the callback
    // looks the row up again.
    const int id = row.Id();
    return Seasonal::ClaimThrough(row.GetGifts(), [id](const LocalData::GiftList& all) {
        // The price is checked again: the pumpkins may have gone while a popup was open.
        auto fresh = Seasonal::RowById<SaleBundleItemData>(LocalDataType::HALLOWEEN_SHOP, id);
        HalloweenEventData& r = Record();
        if (!fresh || !fresh->productID().empty() || !r.CanBuyItemShop(*fresh)) return false;
        const Data::BaseItem cost(0, fresh->ItemBuyQuantity(), static_cast<int>(fresh->ItemBuyType()));
        if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&cost, true)) return false;
        LocalData::GiftList gifts = RewardUtils::RemoveVipItem(all);
        RewardUtils::AddSpentData(cost, true, "halloween_shop", std::to_string(id), false);
        RewardUtils::AddData(gifts, true, "halloween_shop", std::to_string(id), false);
        Seasonal::SaveGrant(r, gifts, nullptr);
        return true;
    }, std::move(then));
}

void Register() {
    EventData::RegisterChild("19", [] { return std::make_unique<HalloweenEventData>(); });
    // Delivers a store purchase and returns the granted list to the caller. VIP items stay in it,
    // unlike in BuyWithItem.
    Shop::IAPManager::SetKindDelivery(ItemType::HalloweenShopBundle, [](const ShopItemData* rowPtr) {
        const ShopItemData& row = *rowPtr;
        LocalData::GiftList gifts = row.GetGifts();
        RewardUtils::AddData(gifts, true, "halloween_shop", std::to_string(row.Id()), true);
        return gifts;
    });
}

} // namespace Halloween
