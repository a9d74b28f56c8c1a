#pragma once
// Selling runes of the bag for crystals: the price of a rune, the warning for strong runes, the
// runes that auto-select offers, and the sale itself (runes out and crystals in, one commit).
#include <vector>

#include "state/runes/RuneItem.h"

class RuneSellUtils {
public:
    // The crystals one rune pays: its star row's sell quantity plus its level. 0 for no rune or a
    // kind or star without a price row (logged).
    static int GetSellPrice(const Data::RuneItem* rune);
    // The sum over the runes, never below 0.
    static int GetSellQuantity(const std::vector<Data::RuneItem*>& runes);
    // Whether one of the runes is strong enough (a star from one below the top, or a level from
    // five below the top) that the sale asks first.
    static bool CheckWarningSell(const std::vector<Data::RuneItem*>& runes);
    // Bag runes worn on no set page and not in `selected`, lowest level first, lower star first
    // among equal levels.
    static std::vector<Data::RuneItem*> GetAutoSelectCandidates(const std::vector<Data::RuneItem*>& selected);
    // Takes the runes out of the bag and off every set page, pays their crystals and commits the
    // bag and the purse together, then posts the sale's crystals. Runes that are not in the bag
    // and repeats are ignored. Returns the crystals paid; 0 when nothing was sold.
    static int SellRunes(const std::vector<Data::RuneItem*>& runes);
};
