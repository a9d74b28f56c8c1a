// The filter of rune lists and the two rune orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/runes/RuneData.h"
#include "state/runes/RuneSort.h"

using Data::RuneItem;

namespace {

RuneItem Make(RuneType kind, int star, int level) { return RuneItem(static_cast<int>(kind), 1, star, level); }

TEST(RuneSortTest, BothOrdersPutTheHigherKeyFirstInTheirOwnKeyOrder) {
    const RuneItem misery5 = Make(RuneType::Misery, 5, 0), power5 = Make(RuneType::Power, 5, 0);
    const RuneItem power5p3 = Make(RuneType::Power, 5, 3), power5p1 = Make(RuneType::Power, 5, 1);
    const RuneItem power4 = Make(RuneType::Power, 4, 9), guard5p1 = Make(RuneType::Guard, 5, 1);
    struct Case {
        const RuneItem *a, *b;
        int bag, stored;  // the sign of RuneSort and of RuneSortInData
    } cases[] = {
        {&misery5, &power5, -1, -1},   // same star and level: the higher kind first in both
        {&power5p3, &power5p1, -1, -1},
        {&power4, &power5, 1, 1},      // star decides before everything
        {&guard5p1, &power5p3, -1, 1}, // kind before level in the bag, level before kind in store
        {&power5, &power5, 0, 0},
        {&power5, nullptr, 1, 1},      // a missing rune
        {nullptr, &power5, 1, 1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(Rune::RuneSort().Compare(c.a, c.b)), c.bag);
        EXPECT_EQ(sign(Rune::RuneSortInData().Compare(c.a, c.b)), c.stored);
    }

    std::vector<const RuneItem*> list{&power5p1, &power4, &misery5, &guard5p1, &power5p3};
    std::sort(list.begin(), list.end(), Rune::RuneSort());
    EXPECT_EQ(list, (std::vector<const RuneItem*>{&misery5, &guard5p1, &power5p3, &power5p1, &power4}));
    std::sort(list.begin(), list.end(), Rune::RuneSortInData());
    EXPECT_EQ(list, (std::vector<const RuneItem*>{&power5p3, &guard5p1, &power5p1, &misery5, &power4}));
    // The bag's own order of stored runes is the same one.
    EXPECT_TRUE(RuneSortInData(power5p3, guard5p1));
    EXPECT_FALSE(RuneSortInData(guard5p1, power5p3));
}

TEST(RuneSortTest, FilterKeepsRunesThatMeetEveryCriterionSet) {
    const RuneItem power3 = Make(RuneType::Power, 3, 2), guard3 = Make(RuneType::Guard, 3, 0);
    const RuneItem power1 = Make(RuneType::Power, 1, 0);
    Rune::RuneSortTypeData f;
    EXPECT_FALSE(f.CheckConditionSort(nullptr));
    for (const RuneItem* r : {&power3, &guard3, &power1}) EXPECT_TRUE(f.CheckConditionSort(r)) << "a new filter keeps all";

    f.SetSortByStar(3);
    EXPECT_TRUE(f.CheckConditionSort(&power3));
    EXPECT_TRUE(f.CheckConditionSort(&guard3));
    EXPECT_FALSE(f.CheckConditionSort(&power1));

    f.SetSortByRuneType(RuneType::Power);  // the star criterion goes back to "any"
    EXPECT_EQ(f.Star, Rune::RuneSortTypeData::ANY_STAR);
    EXPECT_TRUE(f.CheckConditionSort(&power3));
    EXPECT_TRUE(f.CheckConditionSort(&power1));
    EXPECT_FALSE(f.CheckConditionSort(&guard3));

    f.SetSortByLevel(2);  // no level filter: nothing changes
    EXPECT_EQ(f.Level, Rune::RuneSortTypeData::ANY_LEVEL);
    EXPECT_TRUE(f.CheckConditionSort(&power1));

    f.Level = 2;  // a level criterion set directly is honoured
    EXPECT_TRUE(f.CheckConditionSort(&power3));
    EXPECT_FALSE(f.CheckConditionSort(&power1));

    f.Clear();
    EXPECT_TRUE(f.CheckConditionSort(&guard3));
    EXPECT_EQ(f.RuneType, RuneType::None);
}

} // namespace
