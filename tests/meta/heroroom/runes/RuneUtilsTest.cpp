// The shared rune rules on the shipped tables: star rolls and new runes through the seeded random
// source, with the star and kind rates of the tables, and the bag-room check.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "data/gifts/GiftServices.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"
#include "engine/core/Resources.h"
#include "foundation/util/RandomUtils.h"
#include "meta/heroroom/runes/RuneConstants.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/framework/AutoSaveData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

#ifndef GW_ASSETS_DIR
// Tests how RuneUtils creates runes and decides whether the bag has room, on freshly loaded tables
// and a fresh user for each test. The summon tests seed the shared random source, then compare
// counted results with the table rates or replay the same draws by hand. The bag test drives one
// RuneData through adding, wearing and page switching, so each of its checks depends on the steps
// before it.
#define GW_ASSETS_DIR "assets"
#endif

namespace {

class RuneUtilsTest : public ::testing::Test {
protected:
    // Loading happens per test, not once per suite, because one test replaces the summon rows with
    // an empty list. The root must be set before the tables are read from it, and clearing the
    // stack last drops saves queued up to then.
    void SetUp() override {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
        BaseUser::ResetInstance();
        BaseUser::Instance().InitData();
        AutoSaveData::ClearStack();
    }
    void TearDown() override { AutoSaveData::ClearStack(); }
    // The result can be null when the row is missing, so callers assert it before use. Row 0
    // serves single summons and row 1 summons of ten.
    static std::shared_ptr<RuneSummomItemData> Row(int id) {
        return BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, id);
    }
    // The chance of each star by a summon row, as shares: the last rate is the top star's.
    static std::map<int, double> StarShares(const std::vector<float>& rates) {
        // Rates are percentages aligned to the top star. With a top star of 5 and three rates,
        // indexes 0, 1 and 2 become stars 3, 4 and 5; lower stars get no entry, which the caller
        // reads as a zero chance.
        std::map<int, double> out;
        const int m = DataLimits::LimitMaxStarRune(), n = static_cast<int>(rates.size());
        for (int j = 0; j < n; ++j) out[m - n + 1 + j] += rates[static_cast<size_t>(j)] / 100.0;
        return out;
    }
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
};

TEST_F(RuneUtilsTest, SummonedStarsAndKindsFollowTheTablesPercentages) {
    auto single = Row(0), multiple = Row(1);
    auto kinds = BaseData::Instance().GetLocalData<RuneRateTypeItemData>(LocalDataType::RUNE_RATE_TYPE_DATA, 0);
    ASSERT_TRUE(single && multiple && kinds);
    ASSERT_FALSE(single->Rates().empty());

    // A fixed seed makes the counts repeatable, so the tolerance check cannot fail by chance from
    // run to run.
    RandomUtils::Seed(2024);
    // Both ways of summoning give 20000 runes, so one tolerance fits both. The widest spread is at
    // a share of 0.5: the square root of 0.25 / 20000 is about 0.0035, and three times that is
    // about 0.0106.
    constexpr int kSingles = 20000, kTens = 2000;
    std::map<int, int> starsSingle, starsTen, kind;
    // Kinds are counted from the single summons only, which is why their shares are later divided
    // by kSingles.
    for (int i = 0; i < kSingles; ++i)
        for (const auto& r : RuneUtils::SummonRune(1)) {
            ++starsSingle[r.Star];
            ++kind[r.Id];
        }
    for (int i = 0; i < kTens; ++i) {
        auto runes = RuneUtils::SummonRune(10);
        ASSERT_EQ(runes.size(), 10u);
        for (const auto& r : runes) ++starsTen[r.Star];
    }
    // Three standard deviations of a share over 20000 draws stay below 0.011.
    constexpr double kTolerance = 0.012;
    // The maps are passed by pointer, and indexing them adds a zero for a star that was never
    // drawn, so absent stars are checked too.
    for (const auto& [rolls, shares, total] :
         {std::tuple{&starsSingle, StarShares(single->Rates()), kSingles},
          std::tuple{&starsTen, StarShares(multiple->Rates()), kTens * 10}}) {
        for (int star = 0; star <= DataLimits::LimitMaxStarRune(); ++star)
            EXPECT_NEAR(double((*rolls)[star]) / total, shares.count(star) ? shares.at(star) : 0.0, kTolerance)
                << "star " << star;
    }
    // The kind table holds cumulative shares; each kind's own chance is the step to it.
    float previous = 0;
    // Unlike the star rates, these are shares of 1 and not percentages. Cumulative values of 0.10
    // and 0.25, for example, give the second kind a chance of 0.15.
    for (int k = 0; k < RUNE_KIND_COUNT; ++k) {
        const float cumulative = kinds->Rate().at(static_cast<size_t>(k));
        EXPECT_NEAR(double(kind[k]) / kSingles, cumulative - previous, kTolerance) << "kind " << k;
        previous = cumulative;
    }
}

// The order matters because both rolls take numbers from one sequence: swapping them, or drawing
// anything extra in front, would change the runes a seed gives. Eight seeds make a match by
// coincidence unlikely.
TEST_F(RuneUtilsTest, EachNewRuneRollsItsStarBeforeItsKind) {
    auto single = Row(0);
    ASSERT_TRUE(single);
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        RandomUtils::Seed(seed);
        const int star = RuneDraw::RandomRuneStar(single->Rates());
        const int kind = RandomUtils::GetRandomRuneType();
        // Seeding again rewinds the source, so SummonRune meets the same numbers as the two manual
        // draws.
        RandomUtils::Seed(seed);
        auto runes = RuneUtils::SummonRune(1);
        ASSERT_EQ(runes.size(), 1u);
        EXPECT_EQ(runes[0].Star, star) << "seed " << seed;
        EXPECT_EQ(runes[0].Id, kind) << "seed " << seed;
    }
}

TEST_F(RuneUtilsTest, NewRunesAreSingleRuneItemsAtLevelZero) {
    EXPECT_TRUE(RuneUtils::SummonRune(0).empty());
    EXPECT_TRUE(RuneUtils::SummonRune(0, 3).empty());
    // The second argument fixes the star, while the kind is still only checked to lie in range.
    auto fixed = RuneUtils::SummonRune(5, DataLimits::LimitMaxStarRune());
    ASSERT_EQ(fixed.size(), 5u);
    for (const auto& r : fixed) {
        EXPECT_EQ(r.Star, DataLimits::LimitMaxStarRune());
        EXPECT_EQ(r.Quantity, 1);
        EXPECT_EQ(r.Type, Data::RuneItem::RUNE_ITEM_TYPE);
        EXPECT_EQ(r.Level, 0);
        EXPECT_GE(r.Id, 0);
        EXPECT_LT(r.Id, RUNE_KIND_COUNT);
    }
    // Without the summon rows there are no new runes at all.
    BaseData::Instance().SetLocalData(std::vector<std::shared_ptr<RuneSummomItemData>>{}, LocalDataType::RuneSummon);
    EXPECT_TRUE(RuneUtils::SummonRune(1).empty());
    EXPECT_TRUE(RuneUtils::SummonRune(10).empty());
    // A fixed star does not get round the missing rows, although no star has to be rolled.
    EXPECT_TRUE(RuneUtils::SummonRune(3, 2).empty());
    // An empty rate list gives star 0, which is also a valid star, so the result alone does not
    // reveal the missing rates.
    EXPECT_EQ(RuneUtils::RandomRuneStar({}), 0);
}

// The check passes while the counted runes plus the asked number do not exceed the limit of 3.
TEST_F(RuneUtilsTest, BagRoomCountsRunesNotWornOnTheCurrentPage) {
    RuneData& bag = Bag();
    bag.SetLimitNumber(3);
    EXPECT_TRUE(RuneUtils::CheckInventoryLimit(0));
    EXPECT_TRUE(RuneUtils::CheckInventoryLimit(3));
    EXPECT_FALSE(RuneUtils::CheckInventoryLimit(4));

    Data::RuneItem* worn = bag.AddRune(Data::RuneItem(0, 1, 1, 0));
    Data::RuneItem* loose = bag.AddRune(Data::RuneItem(1, 1, 1, 0));
    bag.AddRune(Data::RuneItem(2, 1, 1, 0));
    ASSERT_TRUE(worn && loose);
    EXPECT_TRUE(RuneUtils::CheckInventoryLimit(0)) << "a bag exactly at its size is not over it";
    EXPECT_FALSE(RuneUtils::CheckInventoryLimit(1));

    // Two runes now count, so one more makes 3 and fits, while two more make 4 and do not.
    bag.EquipRune(worn, 0, 0);  // worn on the current page: frees its place
    EXPECT_TRUE(RuneUtils::CheckInventoryLimit(1));
    EXPECT_FALSE(RuneUtils::CheckInventoryLimit(2));

    // Nothing is worn on page 1, so all three runes count and one more would make 4.
    bag.SetSetsIndex(1);  // on another page it takes room again
    EXPECT_FALSE(RuneUtils::CheckInventoryLimit(1));

    // AddRune takes a fourth rune despite the limit of 3, so keeping to the limit is up to callers
    // of the check.
    bag.AddRune(Data::RuneItem(3, 1, 1, 0));
    EXPECT_FALSE(RuneUtils::CheckInventoryLimit(0)) << "over its size";
    EXPECT_EQ(RuneConstants::MAX_RUNE_EQUIPPED, 6);
}

} // namespace
