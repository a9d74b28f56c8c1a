#pragma once
// One enhancement attempt on a rune of the bag: the chance and price of the next level, the
// checks, the roll through the game's random source, the level or the pity bonus, the price taken
// on success and failure alike, one commit of the bag and the purse, and the attempt's events.
#include <optional>
#include <vector>

#include "data/items/BaseItemData.h"
#include "state/runes/RuneItem.h"

enum class RuneEnhanceResult { Refused = 0, Success = 1, Failure = 2 };

class RuneEnhanceUtils {
public:
    // The success chance in percent of the next level, without the pity bonus; 0 without a row.
    static float GetChance(const Data::RuneItem& rune);
    // Gems then crystals (positive) for the next level at the rune's star; nothing without a row.
    static std::optional<std::vector<RewardItemData>> GetPrice(const Data::RuneItem& rune);
    // Whether an attempt may run: a rune of the bag, a price the player can pay (the first
    // currency short shows its question when showPopup), and a level below the limit (a notice
    // when showPopup).
    static bool CheckCanEnhance(Data::RuneItem* rune, bool showPopup);
    // Runs one attempt after the checks; Refused changes nothing.
    static RuneEnhanceResult Enhance(Data::RuneItem* rune, bool showPopup = true);
};
