#pragma once
// The rune rules that the rune screens, the shop and the bundles share: the star roll, new random
// runes, and whether runes still fit into the bag. No state of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/units/BaseUnitData.h"
#include "state/runes/RuneItem.h"

class RuneItemData;

class RuneUtils {
public:
    // A rune kind's table row; nothing when the rune table is missing or the kind is out of range.
    static std::shared_ptr<RuneItemData> GetRuneRecord(int kind);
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
    // Offers one bag enlargement at its price (isRequire: the wording for a full bag) and makes it
    // when the player agrees and can pay; callback (may be empty) hears whether the bag grew. A
    // bag at its maximum answers false with a notice; without the summon row nothing is offered.
    static void ExpandRuneBag(std::function<void(bool)> callback, bool isRequire, int requireNumber);
    // The agreed enlargement: false (the shortage question shown) when the player cannot pay;
    // else the places added and the price taken, committed together.
    static bool ApplyExpandRuneBag();

    // One line of a rune's stat bonus: the stat's name and the signed number with two decimals
    // (a percentage for a share), the number inside a colour tag when valueColor is given.
    static std::string GetDetails(const StatValueItem& data, const std::string& valueColor);
    // The same for the enhance view and change texts; the bonus-damage kinds read as one line.
    static std::string GetEnhanceDetails(const StatValueItem& data, const std::string& valueColor);
    // One line of a set bonus, numbers in their shortest form.
    static std::string GetDetailsSet(const StatValueItem& data);
    // One line of a general stat bonus; the base word only for a bonus on the base stat.
    static std::string GetStatDetails(const StatValueItem& data);
};
