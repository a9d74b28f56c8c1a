#pragma once
// The rune rules that the rune screens, the shop and the bundles share: the star roll, new random
// runes, and whether runes still fit into the bag. No state of its own.
#include <vector>

#include "state/runes/RuneItem.h"

class RuneUtils {
public:
    // A star grade from per-star chances in percent (the last entry the top star); 0 for none.
    static int RandomRuneStar(const std::vector<float>& rateChange);
    // numberRune new runes (not yet in the bag): stars by the single summon's chances for one
    // rune, by the multiple summon's for more, and kinds by the kind chances. Empty when the
    // summon row is missing or numberRune is not positive.
    static std::vector<Data::RuneItem> SummonRune(int numberRune);
    // The same with a fixed star.
    static std::vector<Data::RuneItem> SummonRune(int numberRune, int star);
    // Whether requireNumber more runes fit into the bag of the current set page (runes worn on
    // that page do not take bag room).
    static bool CheckInventoryLimit(int requireNumber);
};
