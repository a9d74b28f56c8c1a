// Speed and range words, skill value lines, ordinal suffixes and colour tags.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LocalisationTestUtil.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/StringUtils.h"

using loc_test::LocalisationTest;

// Gives the six words upper-case texts of its own, so the expected strings don't depend on the
// shipped tables.
class DescriptionTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        UseTerms({{"gameplay/fast", "FAST"}, {"gameplay/medium", "MEDIUM"}, {"gameplay/slow", "SLOW"},
                  {"gameplay/short", "SHORT"}, {"gameplay/long", "LONG"}, {"gameplay/melee", "MELEE"}});
        // Has to follow UseTerms: Init reads the words from the current terms and the description
        // functions use what it read.
        DescriptionUtils::Init();
    }
};

TEST_F(DescriptionTest, SpeedAndRangeWords) {
    // op picks the function: 'm' for movement, 'a' for attack speed, 'r' for range.
    struct Case {
        char op;
        float value;
        const char* word;
    };
    // The values sit on both sides of each limit. A limit belongs to the upper band for movement
    // and range: 0.5 is MEDIUM, 0.49 is SLOW. For attack speed the scale runs the other way, so a
    // smaller value is faster: 0.99 is FAST and 2 is SLOW.
    const Case cases[] = {
        {'m', 1.0f, "FAST"},  {'m', 0.99f, "MEDIUM"}, {'m', 0.5f, "MEDIUM"}, {'m', 0.49f, "SLOW"},
        {'a', 2.0f, "SLOW"},  {'a', 1.0f, "MEDIUM"},  {'a', 0.99f, "FAST"},
        {'r', 3.5f, "LONG"},  {'r', 2.8f, "MEDIUM"},  {'r', 2.79f, "SHORT"}, {'r', 0.5f, "SHORT"}, {'r', 0.4f, "MELEE"},
    };
    for (const Case& c : cases) {
        const std::string got = c.op == 'm'   ? DescriptionUtils::GetMoveText(c.value)
                                : c.op == 'a' ? DescriptionUtils::GetAttackSpeedText(c.value)
                                              : DescriptionUtils::GetRangeText(c.value);
        EXPECT_EQ(got, c.word) << c.op << " " << c.value;
    }
}

TEST_F(DescriptionTest, SkillValueLines) {
    using V = std::vector<float>;
    // level counts from 1 and picks the value shown in red; 0 means not learned and marks none.
    struct Case {
        const char* name;
        int level;
        V values;
        bool percent;
        const char* expected;
    };
    // Percent values are multiplied by 100, so 0.2 reads 20. Equal values shrink to a single one
    // without colour, and with more than three only the first three are compared: 5, 5, 5, 8 reads
    // "5". A single value gets no colour either.
    const Case cases[] = {
        {"percent, level 2", 2, {0.1f, 0.2f, 0.3f}, true, "10/<color=red>20</color>/30"},
        {"same first three", 1, {5, 5, 5}, false, "5"},
        {"same first three, later differs", 2, {5, 5, 5, 8}, false, "5"},
        {"decimals", 3, {0.5f, 1.25f, 15}, false, "0.5/1.25/<color=red>15</color>"},
        {"not learned", 0, {1, 2, 3}, false, "1/2/3"},
        {"two equal values", 1, {4, 4}, false, "4"},
        {"two values", 1, {4, 6}, false, "<color=red>4</color>/6"},
        {"one value", 1, {7}, false, "7"},
        {"empty", 1, {}, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DescriptionUtils::GetSkillValueDesc(c.level, c.values, c.percent), c.expected) << c.name;
    // The pointer form takes null as no values and gives an empty line.
    EXPECT_EQ(DescriptionUtils::GetSkillValueDesc(1, nullptr, true), "");
}

TEST_F(DescriptionTest, SkillDamageOverTimeLines) {
    const std::vector<float> time{3, 4, 5}, value{10, 20, 30}, tick{1, 0.5f, 1};
    // Each entry is time divided by tick, times value: 3 / 1 * 10 = 30, 4 / 0.5 * 20 = 160, 5 / 1
    // * 30 = 150. Level 2 colours the second.
    EXPECT_EQ(DescriptionUtils::GetSkillDPSDesc(2, time, value, tick), "30/<color=red>160</color>/150");
    EXPECT_EQ(DescriptionUtils::GetSkillDPSDesc(1, &time, &value, nullptr), "");
    const std::vector<float> shortTime{3};
    // The shortest list sets the number of entries. Unlike in the value lines, a single entry is
    // still coloured.
    EXPECT_EQ(DescriptionUtils::GetSkillDPSDesc(1, shortTime, value, tick), "<color=red>30</color>");
}

TEST(DescriptionUtils, OrdinalSuffixes) {
    // 11, 12 and 13 take "th" despite their last digit, and so does 112, while 101 goes by its 1.
    // Fractions are cut off, not rounded: 2.9 counts as 2 and gives "nd".
    const std::pair<float, const char*> cases[] = {{1, "st"},   {2, "nd"},  {3, "rd"},  {4, "th"},   {11, "th"},
                                                   {12, "th"},  {13, "th"}, {21, "st"}, {22, "nd"},  {112, "th"},
                                                   {101, "st"}, {0, "th"},  {2.9f, "nd"}};
    for (auto [v, s] : cases) EXPECT_EQ(DescriptionUtils::ToOrdinalNumber(v), s) << v;
}

TEST(StringUtils, ColourTags) {
    EXPECT_EQ(StringUtils::GetColorText("hi", {1, 0, 0, 1}), "<color=#FF0000FF>hi</color>");
    // Channels are clamped to 0 - 1 and rounded to a byte: 0.5 * 255 = 127.5 becomes 80 in hex,
    // 0.25 becomes 40, 1.5 becomes FF and -1 becomes 00.
    EXPECT_EQ(StringUtils::GetColorText("x", {0.5f, 0.25f, 1.5f, -1}), "<color=#8040FF00>x</color>");
    const std::string two = "<color=#FF0000FF>red</color> and <color=#00ff0080>green</color>";
    // Every tag in the text gets the new alpha, and the colour is written back in upper case, so
    // 00ff00 comes out as 00FF00.
    EXPECT_EQ(StringUtils::ChangeAlphaColorText(two, 0.5f),
              "<color=#FF000080>red</color> and <color=#00FF0080>green</color>");
    // A colour of six digits has no alpha yet; it gains one.
    EXPECT_EQ(StringUtils::ChangeAlphaColorText("<color=#00FF00>six</color>", 0), "<color=#00FF0000>six</color>");
    // Three digits are not read as a colour here: the tag turns white, with the alpha asked for.
    EXPECT_EQ(StringUtils::ChangeAlphaColorText("<color=#abc>bad</color>", 1), "<color=#FFFFFFFF>bad</color>");
    EXPECT_EQ(StringUtils::ChangeAlphaColorText("no tags <color=red>named</color>", 0.2f),
              "no tags <color=red>named</color>");
    EXPECT_EQ(StringUtils::AddNewLine("a"), "a\n");
}

TEST(StringUtils, FlattenNestedErrors) {
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            // throw_with_nested picks up the exception being handled, so it has to be called
            // inside the catch block for "inner" to be attached to "outer".
            std::throw_with_nested(std::logic_error("outer"));
        }
    } catch (const std::exception& e) {
        // The outermost message comes first, and each one is followed by three line breaks.
        EXPECT_EQ(StringUtils::FlattenException(e), "outer\n\n\ninner\n\n\n");
    }
}
