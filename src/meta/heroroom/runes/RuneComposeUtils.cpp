/*
 * Merges a bag rune with two partners into the next star: Compose gathers the material, looks up
 * the price, has the bag apply the result and then takes the payment. Every refusal comes before
 * the first change, so new checks belong ahead of the call to ComposeRune. GetResult feeds both
 * the price and the merge, which keeps the star paid for and the star gained the same.
 */
#include "meta/heroroom/runes/RuneComposeUtils.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "meta/heroroom/runes/RunePayment.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

namespace {
RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
// Compares addresses, not ids, so a copy of a bag rune does not count; null is not in the bag.
bool InBag(const Data::RuneItem* rune) {
    const auto& runes = Bag().Runes();
    return rune && std::any_of(runes.begin(), runes.end(), [rune](const std::unique_ptr<Data::RuneItem>& r) { return r.get() == rune; });
}
} // namespace

std::vector<Data::RuneItem*> RuneComposeUtils::GetMaterial(Data::RuneItem* rune) {
    auto list = Bag().GetListCompose(rune);
    return list ? *list : std::vector<Data::RuneItem*>{};
}

Data::RuneItem RuneComposeUtils::GetResult(const Data::RuneItem& rune) {
    Data::RuneItem r(rune.Type);
    r.Id = rune.Id;
    r.Quantity = rune.Quantity;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // top star of 5, star 2 gives 3 and star 5 stays 5.
    r.Star = std::clamp(rune.Star + 1, 0, std::max(0, StateServices::Limits().LimitMaxStarRune));
    r.Level = 0;
    return r;
}

std::optional<RewardItemData> RuneComposeUtils::GetPrice(const Data::RuneItem& rune) {
    auto record = RuneUtils::GetRuneRecord(rune.Id);
    auto price = record ? record->GetComposeSpentItem(GetResult(rune).Star) : std::nullopt;
    if (!price) return std::nullopt;
    return RewardItemData(price->Id(), std::abs(price->Quantity()), price->Type());
}

RuneComposeResult RuneComposeUtils::Compose(Data::RuneItem* rune) {
    if (!InBag(rune)) return RuneComposeResult::Refused;
    // A rune at the top star would swallow its partners and gain nothing.
    if (rune->Star >= StateServices::Limits().LimitMaxStarRune) {
        Log::Error("[Rune] A rune at the top star is not merged");
        return RuneComposeResult::Refused;
    }
    std::vector<Data::RuneItem*> material = GetMaterial(rune);
    // Read while the rune still has its old star: after the merge the same lookup would price the
    // star after that.
    auto price = GetPrice(*rune);
    if (int(material.size()) < MATERIAL_COUNT || !price) return RuneComposeResult::Refused;
    Money& money = BaseUser::Instance().MoneyData();
    const Data::BaseItem need(price->Id(), price->Quantity(), price->Type());
    if (!money.CheckCanBuyItem(&need, false, {}, "")) return RuneComposeResult::CannotPay;

    RuneData& bag = Bag();
    Data::RuneItem result = GetResult(*rune);
    bag.ComposeRune(&result, &material);
    bag.UpdateCacheHeroRunes();
    RunePayment::Spend(money, {*price}, "rune_compose");
    Accessory& accessory = BaseUser::Instance().Accessories();
    SaveRecordsAtOnce({&accessory, &money});
    // Posted after the commit with the chosen rune, which stays in the bag; the partners in
    // material have left it by now.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::COMPOSE_RUNE, rune);
    else Log::Error("[Rune] No event dispatcher: the merge is not posted");
    return RuneComposeResult::Done;
}
