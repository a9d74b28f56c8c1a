/*
 * Compares formatting, rounding and parsing results with tables of expected text and values.
 * Formatting and parsing report trouble differently: Format logs a line and leaves the bad item in
 * the text, while the parsers return an empty result and the caller must check it. Two rounding
 * rules are in play: number formats round halves away from zero, and RoundToEven takes the even
 * neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Console.h"
#include "foundation/util/FormatUtils.h"

TEST(FormatUtilsTest, CompositeFormats) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // The float nearest to 0.255 lies slightly below it, so 26% comes out only if the half is
    // judged on the decimal value 25.5. In an alignment, a positive width pads on the left and a
    // negative one on the right: 7 in {0,4} gets three leading spaces.
    std::vector<Case> cases = {
        {"{0:00}:{1:00}:{2:00}", {25, 1, 1}, "25:01:01"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{1:0.0}", {0, 2.25f}, "2.3"},        // halves away from zero
        {"{0:0.0}", {-2.25f}, "-2.3"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0.#}", {3.0f}, "3"},
        {"{0:0.##}", {3.1f}, "3.1"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:0%}", {0.255f}, "26%"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:F1}", {2.45f}, "2.5"},
        {"{0:D3}", {7}, "007"},
        {"{0:P0}", {0.5f}, "50 %"},
        {"x{0}y", {"mid"}, "xmidy"},
        {"{0,4}|{1,-3}|", {7, 8}, "   7|8  |"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"{0} of {1}", {1.5f, 10}, "1.5 of 10"},
        {"{0}", {true}, "True"},
    };
    for (auto& c : cases) {
        std::string got;
        // Each argument count has its own braced call. A row with no arguments, or with more than
        // three, matches no case and leaves got empty, so a longer row needs a new case here.
        switch (c.args.size()) {
        case 1: got = FormatUtils::Format(c.format, {c.args[0]}); break;
        case 2: got = FormatUtils::Format(c.format, {c.args[0], c.args[1]}); break;
        case 3: got = FormatUtils::Format(c.format, {c.args[0], c.args[1], c.args[2]}); break;
        }
        EXPECT_EQ(got, c.expected) << c.format;
    }
}

TEST(FormatUtilsTest, BadItemsAreLoggedAndLeftAsWritten) {
    engine::ConsoleCapture cap;
    EXPECT_EQ(FormatUtils::Format("a {1} b", {5}), "a {1} b");
    EXPECT_EQ(FormatUtils::Format("a {x} b", {5}), "a {x} b");
    EXPECT_EQ(FormatUtils::Format("a {0", {5}), "a {0");
    // One line for each bad item: index 1 with a single argument, a name in place of a number, and
    // a brace that is never closed.
    EXPECT_EQ(cap.Count("[Format] "), 3);
}

TEST(FormatUtilsTest, GeneralFloatTextHasAtMostSevenSignificantDigits) {
    struct Case {
        float v;
        const char* expected;
    };
    // 1234567 still fits in seven digits, while 12345678 is rounded to 1.234568 and switches to an
    // exponent. At the small end 0.0001 stays plain and 0.00001 becomes 1E-05.
    std::vector<Case> cases = {
        {0.1f, "0.1"},          {1.0f / 3.0f, "0.3333333"}, {2.5f, "2.5"},
        {100.0f, "100"},        {-0.5f, "-0.5"},             {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {1e13f, "1E+13"},    {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},    {0.0f, "0"},                 {3.6f, "3.6"},
        {16777216.0f, "1.677722E+07"}, {std::nanf(""), "NaN"}, {INFINITY, "Infinity"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatUtils::ToString(c.v), c.expected) << c.v;
    EXPECT_EQ(FormatUtils::ToString(0.1), "0.1");
    EXPECT_EQ(FormatUtils::ToString(int64_t(-42)), "-42");
}

TEST(FormatUtilsTest, RoundHalfToEven) {
    struct Case {
        double v;
        double expected;
    };
    std::vector<Case> cases = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {0.5, 0}, {1.5, 2}, {0, 0}};
    for (auto& c : cases) EXPECT_EQ(FormatUtils::RoundToEven(c.v), c.expected) << c.v;
    // 1e20 does not fit in an int, so the result stops at the largest int.
    EXPECT_EQ(FormatUtils::RoundToEvenInt(1e20), 2147483647);
    // 1.25 is exact in binary, so this is a true half: scaled to 12.5 it goes to the even 12,
    // which gives 1.2.
    EXPECT_DOUBLE_EQ(FormatUtils::RoundToEven(1.25, 1), 1.2);
}

TEST(FormatUtilsTest, InvariantParsing) {
    EXPECT_EQ(FormatUtils::ParseInt(" 42 "), 42);
    EXPECT_EQ(FormatUtils::ParseInt("+7"), 7);
    EXPECT_EQ(FormatUtils::ParseInt("-7"), -7);
    EXPECT_FALSE(FormatUtils::ParseInt("4.2"));
    EXPECT_FALSE(FormatUtils::ParseInt(""));
    EXPECT_FALSE(FormatUtils::ParseInt("12a"));
    // Above the int limit of 2147483647 the text is refused, not wrapped round; ParseLong accepts
    // the same digits.
    EXPECT_FALSE(FormatUtils::ParseInt("99999999999"));
    EXPECT_EQ(FormatUtils::ParseLong("99999999999"), 99999999999LL);
    EXPECT_FLOAT_EQ(*FormatUtils::ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(*FormatUtils::ParseFloat("-.5"), -0.5f);
    EXPECT_FLOAT_EQ(*FormatUtils::ParseFloat("1e3"), 1000.0f);
    EXPECT_FLOAT_EQ(*FormatUtils::ParseFloat(" 2 "), 2.0f);
    EXPECT_FALSE(FormatUtils::ParseFloat("1,5"));
    EXPECT_FALSE(FormatUtils::ParseFloat("abc"));
    EXPECT_FALSE(FormatUtils::ParseFloat("inf"));
    // The largest float is about 3.4e38, so a value that would overflow to infinity is refused,
    // just as the word inf is.
    EXPECT_FALSE(FormatUtils::ParseFloat("1e99"));
    EXPECT_FALSE(FormatUtils::ParseFloat("+-1"));
}

TEST(FormatUtilsTest, DatePatterns) {
    // The fields run from year down to second, then milliseconds. Letter case matters in the
    // patterns: HH gives 15 where hh gives 03, and MM is the month where mm is the minute.
    FormatUtils::DateParts d{2020, 1, 2, 15, 4, 5, 7};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    std::vector<Case> cases = {
        {"yyyyMMddHHmmss", "20200102150405"}, {"yyyyMMddhhmmss", "20200102030405"}, {"yyyy-MM-dd", "2020-01-02"},
        {"HH:mm:ss.fff", "15:04:05.007"},    {"d/M/yy", "2/1/20"},                  {"'at' H", "at 15"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatUtils::FormatDate(d, c.pattern), c.expected) << c.pattern;
    FormatUtils::DateParts midnight{2020, 1, 2, 0, 0, 0, 0};
    // Hour 0 reads as 12 on the twelve-hour clock.
    EXPECT_EQ(FormatUtils::FormatDate(midnight, "hh"), "12");

    auto p = FormatUtils::ParseDate("20200102150405", "yyyyMMddHHmmss");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->hour, 15);
    EXPECT_EQ(p->second, 5);
    EXPECT_FALSE(FormatUtils::ParseDate("20200230150405", "yyyyMMddHHmmss")); // 30 February
    EXPECT_FALSE(FormatUtils::ParseDate("20200102250405", "yyyyMMddHHmmss"));
    // Thirteen digits for a pattern that needs fourteen: a short last field is refused.
    EXPECT_FALSE(FormatUtils::ParseDate("2020010215040", "yyyyMMddHHmmss"));
    EXPECT_FALSE(FormatUtils::ParseDate("hello", "yyyyMMddHHmmss"));
    // Days are checked against the real calendar: 2024 is a leap year and has a 29 February, 2023
    // does not.
    EXPECT_TRUE(FormatUtils::ParseDate("2024-02-29", "yyyy-MM-dd"));
    EXPECT_FALSE(FormatUtils::ParseDate("2023-02-29", "yyyy-MM-dd"));
}
