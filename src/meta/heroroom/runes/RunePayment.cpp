/*
 * Changes the purse for the rune actions and reports each change through the optional itemGranted
 * hook. Neither method checks the balance or saves, so the caller tests first and commits
 * afterwards.
 */
#include "meta/heroroom/runes/RunePayment.h"

#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "foundation/core/Log.h"
#include "state/framework/BaseItem.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"

void RunePayment::GrantCrystals(Money& money, int quantity, const std::string& source) {
    if (quantity < 1) return;
    money.SetCrystal(money.Crystal() + static_cast<float>(quantity));
    auto& granted = StateServices::Hooks().itemGranted;
    if (granted) granted(Data::BaseItem(0, quantity, static_cast<int>(ItemType::Crystal)), source, "");
}

void RunePayment::Spend(Money& money, const std::vector<RewardItemData>& price, const std::string& source) {
    auto& granted = StateServices::Hooks().itemGranted;
    for (const RewardItemData& item : price) {
        const int q = item.Quantity();
        // Skips zero and negative quantities; a negative one would add currency instead of taking
        // it.
        if (q <= 0) continue;
        if (item.Type() == static_cast<int>(ItemType::Gem)) money.SetGem(money.Gem() - static_cast<float>(q));
        else if (item.Type() == static_cast<int>(ItemType::Crystal)) money.SetCrystal(money.Crystal() - static_cast<float>(q));
        else {
            // Leaves the loop step before the hook, so nothing is reported that was not taken.
            Log::Error("[Rune] A rune price in item type " + std::to_string(item.Type()) + " is not taken");
            continue;
        }
        // Spending is reported as a negative grant: 50 gems go out as -50.
        if (granted) granted(Data::BaseItem(0, -q, item.Type()), source, "");
    }
}
