// Every shipped language is complete: each key of the English table has a text, no key is extra,
// each text keeps the English placeholders and markup, and the game's reader takes every row as
// it stands (no unquoted comma, broken quote, short row or repeated key). The tables are read
// through the game's own reader, one test per language.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <sstream>
#include <vector>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "foundation/localize/LanguageType.h"

namespace Language {
// Test names and failure lines show the language's code.
inline void PrintTo(LanguageType type, std::ostream* os) { *os << PackageCode(type); }
} // namespace Language

namespace {

// The parts of a text the game fills in or interprets: composite placeholders ("{0}", "{1:0.#}"),
// printf-style ones ("%d", "%s"), markup tags ("<color=red>", "</color>"), line breaks and the
// speaker marks of a tutorial dialogue ("0_0_" at the start and after each "@"). Sorted, so a
// translation may put them in another order.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex token(R"(\{\d+(?:[,:][^}]*)?\}|%[-+0#]*\d*(?:\.\d+)?[dsifuxXc]|<[^<>]+>|\n|\\n|(?:^|@)\d+_\d+_)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Join(const std::vector<std::string>& parts) {
    std::ostringstream s;
    for (const auto& p : parts) s << '[' << p << ']';
    return s.str();
}

class TranslationCompletenessTest : public loc_test::LocalisationTest,
                                    public ::testing::WithParamInterface<Language::LanguageType> {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    }
};

TEST_P(TranslationCompletenessTest, EveryEnglishKeyWithTheSamePlaceholdersAndNoCutRow) {
    const std::string code(Language::PackageCode(GetParam()));
    engine::ConsoleCapture capture;
    const LocalizePackage::Terms& english = LocalizePackage::TermsOf("en");
    ASSERT_GT(english.size(), 400u);
    capture.Clear();
    const LocalizePackage::Terms& terms = LocalizePackage::TermsOf(code);
    // The reader logs every row it has to cut, join, skip or drop.
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << "the reader changed a row: " << line.text;

    std::vector<std::string> missing, extra;
    for (const auto& [key, text] : english) {
        auto it = terms.find(key);
        if (it == terms.end() || it->second.empty()) {
            missing.push_back(key);
            continue;
        }
        const auto want = Placeholders(text), got = Placeholders(it->second);
        EXPECT_EQ(Join(got), Join(want)) << key << ": \"" << it->second << "\"";
    }
    for (const auto& [key, text] : terms)
        if (!english.count(key)) extra.push_back(key);
    std::sort(missing.begin(), missing.end());
    std::sort(extra.begin(), extra.end());
    EXPECT_TRUE(missing.empty()) << missing.size() << " English keys have no " << code << " text, first "
                                 << (missing.empty() ? "" : missing.front());
    EXPECT_TRUE(extra.empty()) << extra.size() << " keys are not English keys, first " << (extra.empty() ? "" : extra.front());
}

std::vector<Language::LanguageType> OtherLanguages() {
    std::vector<Language::LanguageType> out;
    for (int v = 0; v < Language::LANGUAGE_COUNT; ++v)
        if (Language::PackageCode(static_cast<Language::LanguageType>(v)) != "en")
            out.push_back(static_cast<Language::LanguageType>(v));
    return out;
}

INSTANTIATE_TEST_SUITE_P(ShippedTables, TranslationCompletenessTest, ::testing::ValuesIn(OtherLanguages()),
                         [](const ::testing::TestParamInfo<Language::LanguageType>& info) {
                             std::string name(Language::PackageCode(info.param));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The reader's checks themselves, on small tables: each fault above is one that this test sees.
TEST(TranslationPlaceholdersTest, FindsWhatTheGameFillsIn) {
    struct Case {
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        {"Wave {0}/{1}", "[{0}][{1}]"},
        {"{1:0.#}% more than {0:0.#}", "[{0:0.#}][{1:0.#}]"},
        {"<color=red>{0}</color> left", "[</color>][<color=red>][{0}]"},
        {"%d gems", "[%d]"},
        {"100%. Done", ""},
        {"0_0_Commander!@1_1_On my way.", "[0_0_][@1_1_]"},
        {"no placeholder", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Join(Placeholders(c.text)), c.tokens) << c.text;
}

} // namespace
