/*
 * Runs one enhancement attempt from check to event: CheckCanEnhance tests the bag, the purse and
 * the level, then Enhance hands the price to the shop and does the rest in the shop's callback.
 * There the roll decides between a level and the pity bonus, the price is taken either way, and
 * the bag and the purse are saved together. Chance and price are both looked up for Level + 1, so
 * their place relative to the level change matters.
 */
#include "meta/heroroom/runes/RuneEnhanceUtils.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/RandomUtils.h"
#include "meta/heroroom/runes/RunePayment.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"

namespace {
constexpr const char* kSource = "rune_enhance";
// The star index whose enhancements a seasonal event counts apart.
constexpr int kFiveStarIndex = 4;

std::shared_ptr<RuneItemData> Record(const Data::RuneItem& rune) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneItem)) return nullptr;
    return data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, rune.Id);
}

// Matches by address, so a copy of a bag rune is refused. Null is ruled out by the caller.
bool InBag(const Data::RuneItem* rune) {
    const auto& runes = PlayerRecords::Get<Accessory>(RecordSlot::Accessory).RuneData().Runes();
    return std::any_of(runes.begin(), runes.end(), [rune](const std::unique_ptr<Data::RuneItem>& r) { return r.get() == rune; });
}

void Post(EventID id, Data::RuneItem* rune) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id, rune);
    else Log::Error("[Rune] No event dispatcher: " + EventIDName(id) + " is not posted");
}
} // namespace

float RuneEnhanceUtils::GetChance(const Data::RuneItem& rune) {
    auto record = Record(rune);
    return record ? record->GetChanceRate(rune.Level + 1) : 0.0f;
}

std::optional<std::vector<RewardItemData>> RuneEnhanceUtils::GetPrice(const Data::RuneItem& rune) {
    auto record = Record(rune);
    if (!record) return std::nullopt;
    return record->GetEnhanceSpentItem(rune.Star, rune.Level + 1);
}

bool RuneEnhanceUtils::CheckCanEnhance(Data::RuneItem* rune, bool showPopup) {
    if (!rune || !InBag(rune)) {
        if (!rune) Log::Error("[Rune] Enhancement without a rune");
        else Log::Error("[Rune] Enhancement of a rune that is not in the bag");
        if (showPopup) PopUpUtils::ShowNotifyError();
        return false;
    }
    // Stays false without a price row, so a missing row refuses the attempt. A price of several
    // items passes only when each one can be paid; the loop stops at the first shortage, which
    // keeps it to one question.
    bool canPay = false;
    if (auto price = GetPrice(*rune)) {
        Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
        canPay = true;
        for (const RewardItemData& item : *price) {
            const Data::BaseItem need(item.Id(), item.Quantity(), item.Type());
            if (!money.CheckCanBuyItem(&need, showPopup, {}, kSource)) {
                canPay = false;
                break;
            }
        }
    }
    if (rune->Level >= StateServices::Limits().LimitMaxEnhanceRune) {
        if (showPopup) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("worldmap/limit_level"));
        return false;
    }
    return canPay;
}

RuneEnhanceResult RuneEnhanceUtils::Enhance(Data::RuneItem* rune, bool showPopup) {
    if (!CheckCanEnhance(rune, showPopup)) return RuneEnhanceResult::Refused;
    // Copied before the roll because a success raises the level, and a later lookup would return
    // the price of the following level. The check above has already found a price, so the empty
    // list is only a fallback.
    const std::vector<RewardItemData> price = GetPrice(*rune).value_or(std::vector<RewardItemData>{});
    std::vector<std::shared_ptr<RewardItemData>> spent;
    for (const RewardItemData& item : price) spent.push_back(std::make_shared<RewardItemData>(item));
    // The shop's purchase step comes first; the roll, the change and the payment run in its answer
    // and only when it says yes (an attempt it refuses changes nothing).
    RuneEnhanceResult result = RuneEnhanceResult::Refused;
    // The callback captures locals by reference and result is returned right after this call, so
    // it has to run before EnhanceRune returns.
    ShopService::Instance().EnhanceRune(spent, [&](bool ok) {
        if (!ok) return;
        const float chance = GetChance(*rune);
        // The pity bonus is added in percentage points: a chance of 30 with a bonus of 5 succeeds
        // on rolls below 35. Both must be read before Enhance, which changes the rune.
        const bool success = RandomUtils::Range(0.0f, 100.0f) < chance + rune->EnhanceRatioBonus;
        rune->Enhance(success);

        Accessory& accessory = PlayerRecords::Get<Accessory>(RecordSlot::Accessory);
        Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
        RunePayment::Spend(money, price, kSource);
        SaveRecordsAtOnce({&accessory, &money});

        Post(EventID::RUNE_ENHANCE, rune);
        // A failure is posted in addition to the general event. The five-star event counts
        // successes only, and by then the level is already the new one.
        if (!success) Post(EventID::RUNE_ENHANCE_FAIL, rune);
        else if (rune->Star == kFiveStarIndex) Post(EventID::FIVE_STAR_RUNE_ENHANCE, rune);
        result = success ? RuneEnhanceResult::Success : RuneEnhanceResult::Failure;
    });
    return result;
}
