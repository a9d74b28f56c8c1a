#pragma once
// The one place where the rune actions pay the player: they grant through here, and the grant is
// saved with the rest of the action in one commit by the caller.
#include <string>
#include <vector>

class Money;
class RewardItemData;

class RunePayment {
public:
    // Adds `quantity` crystals (nothing for a quantity below 1) and tells the resource analytics
    // under `source`. Queues no save.
    static void GrantCrystals(Money& money, int quantity, const std::string& source);
    // Takes each price item (positive quantities of gems or crystals) from the purse and tells the
    // resource analytics under `source`. The caller has checked that the player can pay. Queues no
    // save. Items of another currency are logged and not taken.
    static void Spend(Money& money, const std::vector<RewardItemData>& price, const std::string& source);
};
