// The term-table reader and the fallback chain current language -> English -> the key itself.
#include <gtest/gtest.h>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

using loc_test::LocalisationTest;

// Checks how term tables are parsed and how a key is resolved from them. ParseTermTable turns CSV
// text into a key-to-text map, logging bad rows without giving up on the good ones. The later
// tests set a current language and ask through LocalizeUtils, with tables made in memory or read
// from a texts folder. Language, folder and tables are static state, so they are set before the
// lookup that depends on them.
TEST_F(LocalisationTest, ReaderTakesQuotedFieldsBomCrlfAndExtraColumns) {
    // Columns are found by their header names, so the leading note column is ignored. The table
    // opens with a UTF-8 byte order mark, mixes CRLF and LF, and holds a line break inside quotes
    // that belongs to the text. The blank line is neither a term nor an error, which leaves five
    // terms.
    const std::string csv =
        "\xEF\xBB\xBF" "note,key,text\r\n"
        "x,a/plain,Plain text\r\n"
        "x,a/comma,\"One, two\"\r\n"
        "x,a/quote,\"Say \"\"hi\"\"\"\r\n"
        "x,a/multi,\"Line one\nLine two\"\n"
        "\n"
        "x,a/last,No newline at the end";
    engine::ConsoleCapture capture;
    const auto terms = LocalizePackage::ParseTermTable(csv, "test.csv");
    EXPECT_FALSE(capture.Contains("[Localize]"));
    ASSERT_EQ(terms.size(), 5u);
    EXPECT_EQ(terms.at("a/plain"), "Plain text");
    EXPECT_EQ(terms.at("a/comma"), "One, two");
    EXPECT_EQ(terms.at("a/quote"), "Say \"hi\"");
    EXPECT_EQ(terms.at("a/multi"), "Line one\nLine two");
    EXPECT_EQ(terms.at("a/last"), "No newline at the end");
}

TEST_F(LocalisationTest, ReaderLogsBadRowsAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string csv;
        size_t terms;
        const char* logPart;
    };
    const Case cases[] = {
        {"short row", "key,text\nonly_key\na/b,B\n", 1, "line 2: the row has 1 of 2 columns"},
        {"no key", "key,text\n,orphan\na/b,B\n", 1, "line 2: the row has no key"},
        {"repeated key", "key,text\na/b,first\na/b,second\n", 1, "the key \"a/b\" is repeated"},
        {"no header columns", "name,value\na/b,B\n", 0, "lacks the columns"},
        {"open quote", "key,text\na/b,B\na/c,\"never closed\n", 1, "a quoted text is not closed"},
        {"empty", "", 0, "the term table is empty"},
        {"unquoted comma", "key,text\na/b,One, two\n", 1, "line 2: the row has 3 columns, the header 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that a message from an earlier table cannot satisfy
        // this check.
        engine::ConsoleCapture capture;
        const auto terms = LocalizePackage::ParseTermTable(c.csv, "bad.csv");
        EXPECT_EQ(terms.size(), c.terms);
        EXPECT_TRUE(capture.Contains(c.logPart)) << c.logPart;
        EXPECT_TRUE(capture.Contains("[Localize] bad.csv"));
    }
    // A text cut by an unquoted comma is put back together, not shortened to its first part.
    EXPECT_EQ(LocalizePackage::ParseTermTable("key,text\na/b,One, two, three\n", "x").at("a/b"), "One, two, three");
    // The first text of a repeated key is the one kept.
    EXPECT_EQ(LocalizePackage::ParseTermTable("key,text\na/b,first\na/b,second\n", "x").at("a/b"), "first");
}

TEST_F(LocalisationTest, FallbackChainLogsEachMissingKeyOncePerRun) {
    // The blank German text counts as missing: k/blank_de is logged and answered in English, just
    // like k/en_only.
    UseTerms({{"k/both", "both EN"}, {"k/en_only", "only EN"}, {"k/blank_de", "blank in DE"}},
             {{"k/both", "beide DE"}, {"k/blank_de", ""}});
    LocalizePackage::SetCurrentLanguageCode("de");
    engine::ConsoleCapture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LocalizeUtils::GetText("k/both"), "beide DE");
        EXPECT_EQ(LocalizeUtils::GetText("k/en_only"), "only EN");
        EXPECT_EQ(LocalizeUtils::GetText("k/blank_de"), "blank in DE");
        EXPECT_EQ(LocalizeUtils::GetText("k/nowhere"), "k/nowhere");
    }
    EXPECT_EQ(capture.Count("No \"de\" text for the key \"k/en_only\""), 1);
    EXPECT_EQ(capture.Count("No \"de\" text for the key \"k/blank_de\""), 1);
    EXPECT_EQ(capture.Count("[Localize] No text for the key \"k/nowhere\""), 1);
    EXPECT_EQ(capture.Count("k/both"), 0);
    // Only a key without a text in either language is listed; those that English could answer are
    // not.
    EXPECT_EQ(LocalizePackage::MissingKeys(), std::set<std::string>{"k/nowhere"});
    EXPECT_FALSE(LocalizeUtils::HasText("k/nowhere"));
    EXPECT_TRUE(LocalizeUtils::HasText("k/en_only"));
}

TEST_F(LocalisationTest, MissingTableFileIsLoggedAndEnglishServes) {
    LocalizePackage::SetTextsDirectory(GW_TEST_DIR "/texts");
    engine::ConsoleCapture capture;
    LocalizePackage::SetCurrentLanguageCode("pl");
    EXPECT_EQ(LocalizeUtils::GetText("fixture/hello"), "Hello");
    EXPECT_TRUE(capture.Contains("No term table for the language \"pl\""));
    // A language code never becomes a path outside the folder.
    LocalizePackage::SetCurrentLanguageCode("../en");
    // Without this, the greeting cached by the lookup above could answer, and the table for
    // "../en" might not be tried.
    LocalizeUtils::ClearCachedLocalize();
    EXPECT_EQ(LocalizeUtils::GetText("fixture/hello"), "Hello");
    EXPECT_TRUE(capture.Contains("No term table for the language \"../en\""));
}

TEST_F(LocalisationTest, TablesAreReadFromTheTextsFolder) {
    LocalizePackage::SetTextsDirectory(GW_TEST_DIR "/texts");
    LocalizePackage::SetCurrentLanguageCode("de");
    EXPECT_EQ(LocalizeUtils::GetText("fixture/hello"), "Hallo");
    // The German file has no such key, so the text comes from the English file in the same folder.
    EXPECT_EQ(LocalizeUtils::GetText("fixture/english_only"), "Only in English");
}

TEST_F(LocalisationTest, TextsFolderFollowsTheResourceRoot) {
    // The resource root is global and the fixture does not reset it, so the test puts it back
    // itself; otherwise later tests would read from the test folder.
    const std::string before = engine::Resources::Root();
    engine::Resources::SetRoot(GW_TEST_DIR);
    LocalizePackage::SetTextsDirectory("");
    // The folder is now derived from the root set above, and the lookup that follows reads its
    // English table there.
    EXPECT_EQ(LocalizePackage::TextsDirectory(), std::string(GW_TEST_DIR) + "/texts");
    EXPECT_EQ(LocalizeUtils::GetText("fixture/hello"), "Hello");
    engine::Resources::SetRoot(before);
}
