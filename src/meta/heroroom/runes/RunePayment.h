#pragma once
// The one place where the rune actions pay the player: they grant through here, and the grant is
// saved with the rest of the action in one commit by the caller.
#include <string>

class Money;

class RunePayment {
public:
    // Adds `quantity` crystals (nothing for a quantity below 1) and tells the resource analytics
    // under `source`. Queues no save.
    static void GrantCrystals(Money& money, int quantity, const std::string& source);
};
