/*
 * Filters runes for a list and orders them in two ways. The star and kind setters clear the filter
 * first, so the latest of them replaces the earlier one. Both orders compare key by key and stop
 * at the first difference.
 */
#include "state/runes/RuneSort.h"

namespace Rune {

void RuneSortTypeData::Clear() {
    Star = ANY_STAR;
    Level = ANY_LEVEL;
    RuneType = ANY_TYPE;
}

void RuneSortTypeData::SetSortByStar(int star) {
    Clear();
    Star = star;
}

void RuneSortTypeData::SetSortByRuneType(::RuneType runeType) {
    Clear();
    RuneType = runeType;
}

// Leaves the filter untouched, including a star or kind set before.
void RuneSortTypeData::SetSortByLevel(int) {}

bool RuneSortTypeData::CheckConditionSort(const Data::RuneItem* data) const {
    if (!data) return false;
    if (RuneType != ANY_TYPE && static_cast<int>(RuneType) != data->Id) return false;
    if (Star != ANY_STAR && Star != data->Star) return false;
    if (Level != ANY_LEVEL && Level != data->Level) return false;
    return true;
}

namespace {
// Negative when a's key is the higher one.
int HighFirst(int a, int b) { return a > b ? -1 : (a < b ? 1 : 0); }
} // namespace

int RuneSort::Compare(const Data::RuneItem* rune1, const Data::RuneItem* rune2) const {
    if (!rune1 || !rune2) return 1;
    if (int c = HighFirst(rune1->Star, rune2->Star)) return c;
    if (int c = HighFirst(rune1->Id, rune2->Id)) return c;
    return HighFirst(rune1->Level, rune2->Level);
}

// With equal stars, kind 2 at level 4 comes before kind 3 at level 1 here; RuneSort puts kind 3
// first.
int RuneSortInData::Compare(const Data::RuneItem* rune1, const Data::RuneItem* rune2) const {
    if (!rune1 || !rune2) return 1;
    if (int c = HighFirst(rune1->Star, rune2->Star)) return c;
    if (int c = HighFirst(rune1->Level, rune2->Level)) return c;
    return HighFirst(rune1->Id, rune2->Id);
}

} // namespace Rune
