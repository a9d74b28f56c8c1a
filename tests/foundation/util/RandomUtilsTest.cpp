/*
 * Checks the random helpers, which share one generator that Seed restarts. Exact results are
 * expected where the outcome is forced, such as empty ranges or full permutations. Elsewhere many
 * draws are counted and compared with the expected shares, within tolerances wide enough to hold
 * for a fair generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "foundation/util/RandomUtils.h"

namespace {
// None has an ordinary positive value, so leaving it out of the values cannot rest on its sign
// alone.
enum class Kind { A = 0, B = 1, C = 2, None = 3, Random = -1 };
// The weight is fixed input, while the rate is written back by RandomRate as this entry's share of
// the total.
struct Entry : IRateData {
    int weight;
    float rate = 0;
    explicit Entry(int w) : weight(w) {}
    float GetRate() const override { return rate; }
    void SetRate(float r) override { rate = r; }
    int GetWeight() const override { return weight; }
};
} // namespace

// Must stand before the first use of EnumInfo<Kind>: C++ does not allow a specialisation after the
// general template has already been instantiated for that type.
template <>
struct EnumInfo<Kind> {
    static std::vector<std::pair<Kind, std::string>> Values() {
        // Listed out of numeric order, so the A, B, C expected later shows that the values are
        // sorted.
        return {{Kind::Random, "Random"}, {Kind::C, "C"}, {Kind::A, "A"}, {Kind::None, "None"}, {Kind::B, "B"}};
    }
};

TEST(RandomUtilsTest, EmptyRangesDrawNothing) {
    RandomUtils::Seed(1);
    // Takes a copy of the generator's state. If it still equals the generator after the calls
    // below, none of them drew a number, so an empty or reversed range cannot shift a seeded
    // sequence.
    auto before = RandomUtils::Generator();
    EXPECT_EQ(RandomUtils::Range(5, 5), 5);
    EXPECT_EQ(RandomUtils::Range(7, 3), 7);
    EXPECT_EQ(RandomUtils::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(RandomUtils::Range(4.0f, 1.0f), 4.0f);
    EXPECT_EQ(RandomUtils::Next(0), 0);
    EXPECT_TRUE(before == RandomUtils::Generator());
    for (int i = 0; i < 100; ++i) {
        // The upper bound of a whole-number range is never returned, which leaves 0 as the only
        // result. The float range below may return either end.
        EXPECT_EQ(RandomUtils::Range(0, 1), 0);
        EXPECT_EQ(RandomUtils::Next(1), 0);
        EXPECT_FALSE(RandomUtils::GetBool(0));
        // A chance above 1 counts as certain.
        EXPECT_TRUE(RandomUtils::GetBool(1.5f));
        float f = RandomUtils::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
}

TEST(RandomUtilsTest, SeedReplaysTheSequence) {
    RandomUtils::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(RandomUtils::Range(0, 1000));
    RandomUtils::Seed(42);
    std::vector<int> b;
    for (int i = 0; i < 20; ++i) b.push_back(RandomUtils::Range(0, 1000));
    EXPECT_EQ(a, b);
    EXPECT_EQ(RandomUtils::CurrentSeed(), 42u);
    int heads = 0;
    for (int i = 0; i < 10000; ++i) heads += RandomUtils::GetBool(0.5f);
    // For 10000 fair flips the standard deviation is 50, so 300 allows six of them.
    EXPECT_NEAR(heads, 5000, 300);
}

TEST(RandomUtilsTest, OrdersAndPicks) {
    EXPECT_TRUE(RandomUtils::GetRandomIndexList(0).empty());
    auto order = RandomUtils::GetRandomIndexList(50);
    std::set<int> seen(order.begin(), order.end());
    // Fifty different numbers with lowest 0 and highest 49 can only be each index exactly once.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 49);
    std::vector<int> list{1, 2, 3, 4};
    auto shuffled = RandomUtils::GetRandomList(list);
    std::sort(shuffled.begin(), shuffled.end());
    // The shuffle works on a copy: the source list must still be in its own order for this to
    // match.
    EXPECT_EQ(shuffled, list);
    EXPECT_TRUE(RandomUtils::GetRandomList<int>(nullptr).empty());
    EXPECT_EQ(RandomUtils::Random<int>(nullptr), nullptr);
    std::vector<int> empty;
    EXPECT_EQ(RandomUtils::Random(&empty), nullptr);
    std::set<int> all, firstTwo;
    for (int i = 0; i < 400; ++i) {
        // -1 means no limit, while 2 restricts the pick to the first two items. With 400 draws,
        // missing one of four items is practically impossible.
        all.insert(*RandomUtils::Random(&list, -1));
        firstTwo.insert(*RandomUtils::Random(&list, 2));
    }
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(firstTwo, (std::set<int>{1, 2}));
}

TEST(RandomUtilsTest, Enumerations) {
    EXPECT_EQ(RandomUtils::GetEnumValues<Kind>(), (std::vector<Kind>{Kind::A, Kind::B, Kind::C}));
    std::set<Kind> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomUtils::RandomEnumValue<Kind>({Kind::None, Kind::Random, Kind::B}));
    EXPECT_EQ(seen, (std::set<Kind>{Kind::A, Kind::C}));
}

TEST(RandomUtilsTest, WeightedChoicesFollowTheWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;
    };
    std::vector<Case> cases = {
        {{1, 1}, {0.5, 0.5}},         // equal weights are picked equally
        {{3, 0, 2}, {0.6, 0, 0.4}},   // weight 0 never comes out
        {{0, 5}, {0, 1}},
        {{1, 2, 1}, {0.25, 0.5, 0.25}},
    };
    RandomUtils::Seed(9);
    for (auto& c : cases) {
        std::vector<Entry> entries;
        for (int w : c.weights) entries.emplace_back(w);
        // Pointers are taken only once all entries are in place, because a growing vector may move
        // its elements and leave earlier pointers dangling.
        std::vector<Entry*> list;
        for (auto& e : entries) list.push_back(&e);
        std::map<Entry*, int> byWeight, byRate;
        // At a share of 0.5 the standard deviation over 20000 draws is about 0.0035, so the
        // tolerance of 0.02 is more than five of them.
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            ++byWeight[RandomUtils::RandomWeight(&list)];
            ++byRate[RandomUtils::RandomRate(&list)];
        }
        for (size_t k = 0; k < list.size(); ++k) {
            // An entry that was never drawn has no key yet; the map then supplies 0, which is what
            // the rows with weight 0 expect.
            EXPECT_NEAR(byWeight[list[k]] / double(n), c.shares[k], 0.02) << "weight entry " << k;
            EXPECT_NEAR(byRate[list[k]] / double(n), c.shares[k], 0.02) << "rate entry " << k;
        }
        float sum = 0;
        for (auto* e : list) sum += e->rate;
        // For weights 3, 0 and 2 the stored rates are 0.6, 0 and 0.4.
        EXPECT_NEAR(sum, 1.0f, 1e-5);
    }
}

TEST(RandomUtilsTest, WeightedChoiceEdges) {
    std::vector<Entry*> none;
    EXPECT_EQ(RandomUtils::RandomWeight(&none), nullptr);
    EXPECT_EQ(RandomUtils::RandomRate(&none), nullptr);
    EXPECT_EQ(RandomUtils::RandomWeight<Entry>(nullptr), nullptr);
    Entry z1(0), z2(0);
    std::vector<Entry*> zeros{&z1, &z2};
    // With a total of 0 the two methods differ: RandomWeight falls back to the first entry, while
    // RandomRate divides 0 by 0, stores NaN and picks nothing. Callers of RandomRate must
    // therefore handle null even for a list that has entries.
    EXPECT_EQ(RandomUtils::RandomWeight(&zeros), &z1);
    EXPECT_EQ(RandomUtils::RandomRate(&zeros), nullptr);
    EXPECT_TRUE(std::isnan(z1.rate));
    EXPECT_FLOAT_EQ(RandomUtils::WeightSum(zeros), 0);
}

TEST(RandomUtilsTest, PointsOnACircleAndRuneKinds) {
    engine::Vec3 o = RandomUtils::RandomPointOnUnitCircle(0);
    EXPECT_FLOAT_EQ(o.x, 0);
    EXPECT_FLOAT_EQ(o.y, 0);
    for (int i = 0; i < 50; ++i) {
        engine::Vec3 p = RandomUtils::RandomPointOnUnitCircle(2);
        // The points lie on the edge, not inside: x and y squared add up to the radius squared, 2
        // x 2 = 4.
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 4, 1e-4);
        EXPECT_FLOAT_EQ(p.z, p.y / 10);
        int k = RandomUtils::GetRandomRuneType();
        EXPECT_TRUE(k >= 0 && k < 12);
    }
    // Once set, the provider decides the kind in place of the random draw. It is static, so it is
    // cleared afterwards.
    RandomUtils::runeTypeProvider = [] { return 5; };
    EXPECT_EQ(RandomUtils::GetRandomRuneType(), 5);
    RandomUtils::runeTypeProvider = nullptr;
}
