// The shipped term tables: English has a text for every key the code asks for, and the other
// languages only hold keys English knows, with no placeholder English does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/ServerMessage.h"

namespace fs = std::filesystem;
using loc_test::LocalisationTest;

namespace {

// Constants that callers extend with an id or other parts; the term tables hold the composed keys.
bool IsStem(std::string_view key) {
    // These constants have nothing in their spelling that marks them as a beginning, so they are
    // listed by name; the test on the last line finds the others.
    static const std::set<std::string_view> stems{
        LocalizeKey::MAP_NAME,         LocalizeKey::MAP_DETAILS,       LocalizeKey::ENEMY_NAME,
        LocalizeKey::ENEMY_DETAILS,    LocalizeKey::HERO_NAME,         LocalizeKey::HERO_DETAILS,
        LocalizeKey::HERO_DETAILSSKILL, LocalizeKey::HERO_NAMESKILL,   LocalizeKey::SHOP_ITEM_NAME,
        LocalizeKey::SHOP_ITEM_DETAILS, LocalizeKey::SHOP_GEM_NAME,    LocalizeKey::SHOP_SALEBUNDLE_NAME,
    };
    // A key ending in '_' or '/' waits for an id, and one with '{' is a pattern to be filled in.
    return key.ends_with('_') || key.ends_with('/') || key.find('{') != std::string_view::npos || stems.count(key) > 0;
}

const LocalizePackage::Terms& English() { return LocalizePackage::TermsOf("en"); }

// The highest placeholder index in a text, -1 for none.
int HighestPlaceholder(const std::string& text) {
    // Matches {0} as well as forms with a width or format, such as {0,5} and {1:00}; the first
    // group is the index alone.
    static const std::regex item(R"(\{(\d+)[,:}])");
    // "{0} of {2}" gives 2. Starting at -1 keeps a text without placeholders apart from one that
    // uses only {0}.
    int highest = -1;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        highest = std::max(highest, std::stoi((*it)[1]));
    return highest;
}

// Points the lookups at the tables the game ships, after the base class has done its own set-up.
class ShippedTablesTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    }
};

} // namespace

TEST_F(ShippedTablesTest, EnglishHasEveryFixedKey) {
    for (std::string_view key : LocalizeKey::AllKeys()) {
        // A stem has no text of its own, so looking it up would fail for a key that is never used
        // alone.
        if (IsStem(key)) continue;
        EXPECT_TRUE(LocalizePackage::HasTerm("en", key)) << "no English text for " << key;
    }
    // Server codes are no constants of LocalizeKey; their keys are composed as "server_message/0",
    // "server_message/1" and so on, without a gap up to the count.
    for (int code = 0; code < servermessage::SERVER_MESSAGE_KEY_COUNT; ++code)
        EXPECT_TRUE(LocalizePackage::HasTerm("en", "server_message/" + std::to_string(code))) << code;
    for (int code = 0; code < servermessage::GIFT_CODE_SERVER_MESSAGE_KEY_COUNT; ++code)
        EXPECT_TRUE(LocalizePackage::HasTerm("en", "giftcode_server_message/" + std::to_string(code))) << code;
}

// Walks the lookups of this layer with the shipped tables; any key English lacks is recorded.
TEST_F(ShippedTablesTest, LookupsOfTheCodeFindEnglishTexts) {
    DescriptionUtils::Init();
    // The returned texts are ignored here and below. What counts is the trace a failed lookup
    // leaves in MissingKeys, which is read once at the end.
    for (int d = 0; d < 3; ++d) LocalizeUtils::GetDifficultyText(d);
    for (int s = 0; s < 15; ++s) LocalizeUtils::GetRuneValueName(s);
    LocalizeUtils::GetButtonNameReceived({7});
    LocalizeUtils::GetButtonNameReceived({0});
    LocalizeUtils::GetDateFormat(LocalizeKey::DAY_NAME, 2);
    LocalizeUtils::GetItemName(LocalizeItem{0, 0, 1}, true);
    LocalizeUtils::GetItemName(LocalizeItem{9, 0, 1}, true);
    LocalizeUtils::GetItemName(LocalizeItem{17, 0, 1}, true);
    LocalizeUtils::GetItemName(LocalizeItem{48, 0, 1}, true);
    LocalizeUtils::GetItemName(LocalizeItem{98, 0, 1}, true);
    servermessage::LocalizeMessageProvider provider;
    for (int k = 0; k < servermessage::SERVER_MESSAGE_KEY_COUNT; ++k)
        provider.GetServerMessage(static_cast<servermessage::ServerMessageKey>(k));
    for (int k = 0; k < servermessage::GIFT_CODE_SERVER_MESSAGE_KEY_COUNT; ++k)
        provider.GetServerMessage<servermessage::GiftCodeServerMessageModel>(k);
    // An empty response has no code to read, so this goes through the provider's path for answers
    // it can't interpret.
    provider.GetServerMessageFromeServerResponse<servermessage::ServerMessageModel>("");
    LocalizeUtils::GetFormattedText(LocalizeKey::FIX_FORMAT_DAY, LocalizeUtils::GetText(LocalizeKey::DAY_NAME), 1);
    LocalizeUtils::GetFormattedText(LocalizeKey::FIX_FORMAT_DD_HH_MM_SS, "1d", "2h", "3m", "4s");
    // One check covers all the calls above; the message names the first key of the record, and the
    // others turn up once that one has its text.
    EXPECT_TRUE(LocalizePackage::MissingKeys().empty())
        << "first missing key: " << (LocalizePackage::MissingKeys().empty() ? "" : *LocalizePackage::MissingKeys().begin());
}

// Keys written as text in the game's sources must be in the English table too (composed keys,
// a literal followed by "+", are left to the tests of their callers).
TEST_F(ShippedTablesTest, KeysSpelledOutInTheSourcesAreInEnglish) {
    // The literal must be followed by a comma or a closing bracket. GetText("popup/no_video")
    // matches, GetText("hero_" + id) doesn't, because its literal is only part of the key.
    static const std::regex call(
        R"((?:GetText|GetFormattedText|GetDateFormat|HasText)\(\s*\"([^\"]+)\"\s*[,)])");
    const fs::path src = fs::path(GW_ASSETS_DIR).parent_path() / "src";
    // Stops here if the sources aren't beside the assets directory, as the walk below would throw
    // on a missing path.
    ASSERT_TRUE(fs::exists(src));
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        // The file is read as one string, so a call broken over two lines still matches. The extra
        // brackets around the first iterator keep the line from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            // Copied out, since the match itself only refers to positions in text.
            const std::string key = (*it)[1];
            ++checked;
            EXPECT_TRUE(LocalizePackage::HasTerm("en", key)) << entry.path().filename() << " asks for " << key;
        }
    }
    (void)checked;
}

TEST_F(ShippedTablesTest, EveryLanguageReadsCleanlyAndOnlyHoldsEnglishKeys) {
    // The keys each language has to hold in its own table. Other keys may be absent from a
    // translation, and the loop below checks only those that are there.
    const std::vector<std::string> translated{
        "language/language_name", "button/reward_video_claim", "button/btnno", "button/btnyes", "button/btnskip",
        "button/reward_video_received", "button/btnclaim", "button/rewards", "button/btnok", "button/btn_name",
        "popup/title_setting", "popup/title_require", "popup/require_exit", "popup/no_video", "social/error",
        "social/connect_internet", "default/coming_soon", "server_message/33", "button/btnclose"};
    // Begun before the tables are read in this test, so that complaints with the [Localize] mark
    // are caught for the last line.
    engine::ConsoleCapture capture;
    const auto& english = English();
    EXPECT_GT(english.size(), 400u);
    for (int v = 0; v < Language::LANGUAGE_COUNT; ++v) {
        const std::string code(Language::PackageCode(static_cast<Language::LanguageType>(v)));
        SCOPED_TRACE(code);
        const auto& terms = LocalizePackage::TermsOf(code);
        for (const std::string& key : translated) EXPECT_TRUE(LocalizePackage::HasTerm(code, key)) << key;
        for (const auto& [key, text] : terms) {
            auto en = english.find(key);
            // An assertion that ends the test, because en is dereferenced on the next line.
            ASSERT_NE(en, english.end()) << key << " is not an English key";
            // A translation may use fewer placeholders than English but no higher index. If
            // English stops at {1}, callers pass two arguments and a {2} would have nothing to
            // show.
            EXPECT_LE(HighestPlaceholder(text), HighestPlaceholder(en->second)) << key;
        }
    }
    EXPECT_FALSE(capture.Contains("[Localize]"));
}
