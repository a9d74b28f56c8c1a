/*
 * Prices runes, picks candidates for a sale and carries the sale out. SellRunes reduces the
 * caller's list to distinct runes of the bag, adds up their prices, removes them, grants the
 * crystals, saves bag and purse together and then posts the amount. The warning for strong runes
 * is a separate question for the caller, as the sale itself does not ask it.
 */
#include "meta/heroroom/runes/RuneSellUtils.h"

#include <algorithm>
#include <string>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "meta/heroroom/runes/RunePayment.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"

namespace {
bool Contains(const std::vector<Data::RuneItem*>& list, const Data::RuneItem* rune) {
    return std::find(list.begin(), list.end(), rune) != list.end();
}
} // namespace

int RuneSellUtils::GetSellPrice(const Data::RuneItem* rune) {
    if (!rune) return 0;
    auto& data = BaseData::Instance();
    auto record = data.HasLocalData(LocalDataType::RuneItem)
                      ? data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, rune->Id)
                      : nullptr;
    auto reward = record ? record->GetSellReward(rune->Star, rune->Level) : std::nullopt;
    if (!reward) {
        Log::Error("[Rune] No sell price for kind " + std::to_string(rune->Id) + " star " + std::to_string(rune->Star));
        return 0;
    }
    // A negative quantity in the row counts as 0, so one rune cannot lower the sum of a sale.
    return std::max(0, reward->Quantity());
}

int RuneSellUtils::GetSellQuantity(const std::vector<Data::RuneItem*>& runes) {
    int sum = 0;
    for (const Data::RuneItem* r : runes) sum += GetSellPrice(r);
    return std::max(0, sum);
}

bool RuneSellUtils::CheckWarningSell(const std::vector<Data::RuneItem*>& runes) {
    const StateLimits& l = StateServices::Limits();
    return std::any_of(runes.begin(), runes.end(), [&](const Data::RuneItem* r) {
        // With a top star of 5 and a top level of 15, a rune warns from star 4 or from level 10;
        // either one is enough.
        return r && (r->Star >= l.LimitMaxStarRune - 1 || r->Level >= l.LimitMaxEnhanceRune - 5);
    });
}

std::vector<Data::RuneItem*> RuneSellUtils::GetAutoSelectCandidates(const std::vector<Data::RuneItem*>& selected) {
    RuneData& bag = PlayerRecords::Get<Accessory>(RecordSlot::Accessory).RuneData();
    std::vector<Data::RuneItem*> out;
    for (Data::RuneItem* r : bag.GetBagRunes())
        if (!Contains(selected, r)) out.push_back(r);
    // Level outranks star: a level 0 rune of star 3 comes before a level 1 rune of star 0. The
    // stable sort keeps bag order among runes equal in both.
    std::stable_sort(out.begin(), out.end(), [](const Data::RuneItem* a, const Data::RuneItem* b) {
        if (a->Level != b->Level) return a->Level < b->Level;
        return a->Star < b->Star;
    });
    return out;
}

int RuneSellUtils::SellRunes(const std::vector<Data::RuneItem*>& runes) {
    Accessory& accessory = PlayerRecords::Get<Accessory>(RecordSlot::Accessory);
    RuneData& bag = accessory.RuneData();
    // Only the bag's own runes, each once: a stale or repeated entry must not pay twice.
    std::vector<Data::RuneItem*> sold;
    for (Data::RuneItem* r : runes) {
        if (!r || Contains(sold, r)) continue;
        // Only the address is compared, so an entry is not dereferenced until it is known to
        // belong to the bag.
        const bool inBag = std::any_of(bag.Runes().begin(), bag.Runes().end(),
                                       [r](const std::unique_ptr<Data::RuneItem>& own) { return own.get() == r; });
        if (inBag) sold.push_back(r);
        else Log::Error("[Rune] Sale of a rune that is not in the bag is ignored");
    }
    // Summed before the removal, because the prices are read from the runes themselves and the bag
    // owns them.
    const int quantity = GetSellQuantity(sold);
    // A selection worth nothing is not sold: its runes stay in the bag and no event is posted.
    if (sold.empty() || quantity <= 0) return 0;

    Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
    bag.RemoveRune(&sold);
    RunePayment::GrantCrystals(money, quantity, "rune_sell");
    SaveRecordsAtOnce({&accessory, &money});
    // The sale has no component of its own: the dispatcher stands as its sender.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::CRYSTAL_SELL_RUNE, quantity);
    else Log::Error("[Rune] No event dispatcher: the crystals of a rune sale are not posted");
    return quantity;
}
