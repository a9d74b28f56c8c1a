#pragma once
// Fixed numbers of the rune rules.
#include "state/runes/RuneData.h"

class RuneConstants {
public:
    // Runes a hero wears on one set page: slots 0 to 5.
    static constexpr int MAX_RUNE_EQUIPPED = 6;
    // The nominal growth per enhancement level. The stat formulas take each kind's own growth
    // from its rune record instead.
    static constexpr float INCREMENT_PER_LEVEL = 1.1f;
};

static_assert(RuneConstants::MAX_RUNE_EQUIPPED == RuneData::MAX_RUNE_EQUIPPED, "one slot count for the bag and the rules");
