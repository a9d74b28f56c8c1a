// The notice of what a hero's stats gained or lost when runes were put on or taken off, on the
// shipped rune tables and English texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/runes/RuneItemData.h"
#include "engine/core/Resources.h"
#include "meta/heroroom/runes/HeroRuneSetStats.h"
#include "tests/foundation/localize/LocalisationTestUtil.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

using Data::RuneItem;

namespace {

const engine::Color kUp{0, 1, 0, 1}, kDown{1, 0, 0, 1};
constexpr const char* kUpTag = "<color=#00FF00FF>";
constexpr const char* kDownTag = "<color=#FF0000FF>";

int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
    return n;
}

class RuneChangeTextTest : public loc_test::LocalisationTest {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        LocalisationTest::SetUp();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    }
    static RuneItem R(RuneType kind, int star) { return RuneItem(int(kind), 1, star, 0); }
    static std::string Change(const std::vector<RuneItem>& before, const std::vector<RuneItem>& after) {
        return HeroRuneSetStats::GetStatsFormat(before, after, kUp, kDown);
    }
    static std::string SetHeading() { return LocalizeUtils::GetFormattedText("rune/rune_setof", 2) + ":\n"; }
};

TEST_F(RuneChangeTextTest, GainsLossesAndPairsOfAKind) {
    const RuneItem p1 = R(RuneType::Power, 1), p2 = R(RuneType::Power, 2), g = R(RuneType::Guard, 0);
    EXPECT_EQ(Change({p1, g}, {p1, g}), "") << "nothing changed: no lines and no heading";

    // A first Power rune: one gain line, no set.
    const std::string first = Change({}, {p1});
    EXPECT_EQ(Count(first, "\n"), 1) << first;
    EXPECT_EQ(first.rfind(std::string(" ") + kUpTag, 0), 0u) << "a blank, then the coloured line: " << first;
    EXPECT_NE(first.find("8.00"), std::string::npos) << first;
    EXPECT_EQ(first.find(SetHeading()), std::string::npos);

    // A second Power rune completes a pair: its attack and, under the heading, the set bonus.
    const std::string second = Change({p1}, {p1, p2});
    EXPECT_NE(second.find("14.00"), std::string::npos) << second;
    ASSERT_NE(second.find(SetHeading()), std::string::npos) << second;
    EXPECT_EQ(Count(second, kUpTag), 2) << second;
    // A third adds no set line; a fourth adds one.
    EXPECT_EQ(Change({p1, p2}, {p1, p2, p1}).find(SetHeading()), std::string::npos);
    EXPECT_NE(Change({p1, p2, p1}, {p1, p2, p1, p2}).find(SetHeading()), std::string::npos);

    // Taking off the only Guard rune: its stat follows as a loss, with no plus sign.
    const std::string loss = Change({p1, g}, {p1});
    EXPECT_EQ(Count(loss, kDownTag), 1) << loss;
    EXPECT_EQ(loss.find("+"), std::string::npos) << loss;
    // Breaking a pair loses the set bonus too.
    EXPECT_EQ(Count(Change({p1, p2}, {p1}), kDownTag), 2);

    // A stronger rune of the same kind in its place: one gain line of the difference (32 - 8).
    const std::string swap = Change({p1}, {R(RuneType::Power, 4)});
    EXPECT_EQ(Count(swap, "\n"), 1) << swap;
    EXPECT_NE(swap.find("24.00"), std::string::npos) << swap;
}

TEST_F(RuneChangeTextTest, StatsShownWithAMinusKeepOneSignInTheirColour) {
    // Immortality gives two stats (regeneration and respawn time) and two set lines.
    const RuneItem a = R(RuneType::Immortality, 2), b = R(RuneType::Immortality, 2);
    const std::string gain = Change({}, {a, b});
    EXPECT_EQ(Count(gain, kUpTag), 4) << gain;
    EXPECT_EQ(gain.find("-"), std::string::npos) << "a gain shows no minus: " << gain;
    const std::string loss = Change({a}, {});
    EXPECT_EQ(Count(loss, kDownTag), 2) << loss;
    EXPECT_EQ(loss.find("--"), std::string::npos) << loss;
}

} // namespace
