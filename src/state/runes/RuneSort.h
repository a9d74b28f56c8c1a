#pragma once
// The filter of a rune list and the two orders of runes: the bag lists show runes by star, kind
// and level; the stored bag keeps them by star, level and kind. Both put the higher value first.
#include "data/runes/RuneItemData.h"
#include "state/runes/RuneItem.h"

namespace Rune {

// Which runes a list keeps: each criterion is either "any" or the one value a rune must have.
class RuneSortTypeData {
public:
    static constexpr int ANY_STAR = -1;
    static constexpr int ANY_LEVEL = -1;
    static constexpr ::RuneType ANY_TYPE = ::RuneType::None;

    int Star = ANY_STAR;
    int Level = ANY_LEVEL;
    ::RuneType RuneType = ANY_TYPE;

    void Clear();
    // Keep only runes of that star; the other criteria go back to "any".
    void SetSortByStar(int star);
    // Keep only runes of that kind; the other criteria go back to "any".
    void SetSortByRuneType(::RuneType runeType);
    // Lists keep every level: there is no level filter.
    void SetSortByLevel(int level);
    // False for no rune; else whether the rune meets every criterion that is not "any".
    bool CheckConditionSort(const Data::RuneItem* data) const;
};

// Star, then kind, then level, each from high to low. Negative: rune1 comes first; 1 when either
// rune is missing; 0 when the keys are equal.
struct RuneSort {
    int Compare(const Data::RuneItem* rune1, const Data::RuneItem* rune2) const;
    bool operator()(const Data::RuneItem* a, const Data::RuneItem* b) const { return Compare(a, b) < 0; }
};

// Star, then level, then kind, each from high to low; the order of the stored bag.
struct RuneSortInData {
    int Compare(const Data::RuneItem* rune1, const Data::RuneItem* rune2) const;
    bool operator()(const Data::RuneItem* a, const Data::RuneItem* b) const { return Compare(a, b) < 0; }
};

} // namespace Rune
