/*
 * Changes which runes heroes wear on the set pages and sells further pages. The actions share one
 * pattern: check the rune, the slot or the price first, change the bag, refresh the cached hero
 * runes when equipment moved, take a payment if there is one, and save the touched records in one
 * call. Equipping is free, taking off from one hero is charged, and a refusal returns before
 * anything has changed.
 */
#include "meta/heroroom/runes/RuneEquipUtils.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "meta/heroroom/runes/RunePayment.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "server/analytics/ZQAnalytics.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

namespace {
// Indexed by the rune's Id and used as the end of the analytics event name: Id 4 logs
// "equip_rune_Violent". Reordering or renaming entries changes what is counted under each name.
const char* const kKindNames[RUNE_KIND_COUNT] = {"Power", "Guard", "Endure", "Vitality", "Violent", "Fatal",
                                                 "Rage", "Life", "Immortality", "Cooldown", "Argony", "Misery"};

RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }

// Looks for the very object the bag owns, so a copy with the same unique id is refused, as is
// null.
bool InBag(const Data::RuneItem* rune) {
    const auto& runes = Bag().Runes();
    return rune && std::any_of(runes.begin(), runes.end(), [rune](const std::unique_ptr<Data::RuneItem>& r) { return r.get() == rune; });
}

bool CanPay(const RewardItemData& price, bool showPopup, const std::string& source) {
    const Data::BaseItem need(price.Id(), price.Quantity(), price.Type());
    return BaseUser::Instance().MoneyData().CheckCanBuyItem(&need, showPopup, {}, source);
}
} // namespace

int RuneEquipUtils::FirstEmptySlot(int heroId) {
    for (int s = 0; s < RuneData::MAX_RUNE_EQUIPPED; ++s)
        if (!Bag().CheckExistsRuneEquip(heroId, s)) return s;
    return -1;
}

bool RuneEquipUtils::Equip(Data::RuneItem* rune, int heroId, int slotIndex) {
    RuneData& bag = Bag();
    if (!InBag(rune) || slotIndex < 0 || slotIndex >= RuneData::MAX_RUNE_EQUIPPED) {
        Log::Error("[Rune] Equip refused: " + std::string(rune ? "a rune outside the bag" : "no rune") + " or slot " +
                   std::to_string(slotIndex));
        return false;
    }
    // On one page a rune is worn by one hero in one slot.
    if (bag.CheckExistRuneEquipSetCurrent(rune->UId()) && !(bag.GetHeroRune(heroId, slotIndex) == rune)) {
        // Reached when the rune is worn on this page but not in the requested slot. If hero 7
        // wears it in slot 1 and asks for slot 4, it is first removed from slot 1, otherwise it
        // would stand in both. A rune already in the requested slot skips this block and is
        // equipped there again.
        if (!bag.CheckExistsRuneEquipUId(heroId, rune->UId())) {
            Log::Error("[Rune] Equip refused: another hero wears the rune on this page");
            return false;
        }
        bag.RemoveHeroRune(rune, heroId);  // moved to another slot of the same hero
    }
    bag.EquipRune(rune, heroId, slotIndex);
    // Refreshed before the save and the quest event, so that whatever reacts to the event finds
    // the new equipment in the cache.
    bag.UpdateCacheHeroRunes();
    Accessory& accessory = BaseUser::Instance().Accessories();
    SaveRecordsAtOnce({&accessory});
    EventManager::RuneEquip(heroId, slotIndex, rune);
    // The range test guards the index into kKindNames; a kind outside it is equipped all the same
    // but not logged.
    if (ZQAnalytics::Instance && rune->Id >= 0 && rune->Id < RUNE_KIND_COUNT)
        ZQAnalytics::Instance->LogEvent(std::string("equip_rune_") + kKindNames[rune->Id]);
    return true;
}

std::optional<RewardItemData> RuneEquipUtils::GetUnEquipPrice(const Data::RuneItem& rune) {
    auto record = RuneUtils::GetRuneRecord(rune.Id);
    auto price = record ? record->GetUnEquipRequireItem(rune.Star) : std::nullopt;
    if (!price) return std::nullopt;
    // The sign of the row is dropped, so a row of -20 and one of 20 both give a price of 20, the
    // positive form that Spend needs.
    return RewardItemData(price->Id, std::abs(price->Quantity), price->Type);
}

bool RuneEquipUtils::CanPayUnEquip(const Data::RuneItem& rune) {
    auto price = GetUnEquipPrice(rune);
    return price && CanPay(*price, false, "");
}

bool RuneEquipUtils::UnEquip(Data::RuneItem* rune, int heroId) {
    if (!rune) return false;
    auto price = GetUnEquipPrice(*rune);
    if (!price) {
        Log::Error("[Rune] Data is null");
        return false;
    }
    RuneData& bag = Bag();
    // All conditions are settled before the bag is touched, since Spend does not look at the
    // balance itself.
    if (!InBag(rune) || !bag.CheckExistsRuneEquipUId(heroId, rune->UId()) || !CanPay(*price, false, "")) return false;
    bag.UnEquipRune(rune, heroId);
    bag.UpdateCacheHeroRunes();
    Money& money = BaseUser::Instance().MoneyData();
    RunePayment::Spend(money, {*price}, "rune_equip");
    Accessory& accessory = BaseUser::Instance().Accessories();
    SaveRecordsAtOnce({&accessory, &money});
    return true;
}

bool RuneEquipUtils::UnEquipAllSet(Data::RuneItem* rune) {
    // InBag has to come first: it stops a null pointer before the price check dereferences the
    // rune. The purse is only consulted here, so the save below covers the bag alone.
    if (!InBag(rune) || !CanPayUnEquip(*rune)) return false;
    RuneData& bag = Bag();
    bag.UnEquipRuneAllSet(rune);
    bag.UpdateCacheHeroRunes();
    Accessory& accessory = BaseUser::Instance().Accessories();
    SaveRecordsAtOnce({&accessory});
    return true;
}

std::optional<RewardItemData> RuneEquipUtils::GetUnlockSetPrice(int setIndex) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneSummon)) return std::nullopt;
    auto row = data.GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
    if (!row) return std::nullopt;
    std::optional<RewardItemData> price;
    // Indices count from 0, so index 2 is the third page. The indices without a branch leave the
    // price empty, and UnlockSet then refuses them.
    if (setIndex == 4) price = row->ItemUnlockSet5();
    else if (setIndex == 3) price = row->ItemUnlockSet4();
    else if (setIndex == 2) price = row->ItemUnlockSet3();
    if (!price) return std::nullopt;
    return RewardItemData(price->Id(), std::abs(price->Quantity()), price->Type());
}

bool RuneEquipUtils::UnlockSet(int setIndex) {
    auto price = GetUnlockSetPrice(setIndex);
    RuneData& bag = Bag();
    // The unlock test keeps a page from being paid for twice.
    if (!price || bag.CheckUnlockRuneSet(setIndex) || !CanPay(*price, false, "rune_unlock_set")) return false;
    Money& money = BaseUser::Instance().MoneyData();
    RunePayment::Spend(money, {*price}, "rune_unlock_set");
    bag.SetUnlockSet(setIndex);
    Accessory& accessory = BaseUser::Instance().Accessories();
    SaveRecordsAtOnce({&accessory, &money});
    return true;
}
