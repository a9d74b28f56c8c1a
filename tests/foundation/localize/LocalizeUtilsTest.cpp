// Cached lookup, formatted texts, names, item texts and the composed keys.
#include <gtest/gtest.h>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/TextLocalize.h"

using loc_test::LocalisationTest;

// Checks cached and formatted lookups, key building, names and item descriptions against small
// term tables made in the tests. UseTerms fills static tables, lookups go through a static cache
// in front of them, and the fixture resets both around each test built on it. That cache outlives
// a change of table or language, so a test must clear it to see the new text of a key it has
// already asked for. Log checks need the ConsoleCapture to exist before the call that logs.
TEST_F(LocalisationTest, TextIsCachedUntilClearedWhileMissingKeysAreAskedAgain) {
    UseTerms({{"k/a", "first"}});
    EXPECT_EQ(LocalizeUtils::GetText("k/a"), "first");
    LocalizePackage::SetTerms("en", {{"k/a", "second"}, {"k/late", "arrived"}});
    EXPECT_EQ(LocalizeUtils::GetText("k/a"), "first");        // from the cache
    EXPECT_EQ(LocalizeUtils::GetText("k/late"), "arrived");   // never cached as missing
    LocalizeUtils::ClearCachedLocalize();
    EXPECT_EQ(LocalizeUtils::GetText("k/a"), "second");
}

TEST_F(LocalisationTest, FormattedTextsOfDifferentArgumentsNeverShareAnEntry) {
    UseTerms({{"default/day_name", "Day {0}{1}"}, {"k/one", "[{0}]"}});
    // "1","2" and "12" would meet in one entry if the argument texts were simply joined.
    EXPECT_EQ(LocalizeUtils::GetFormattedText("default/day_name", 1, 2), "Day 12");
    EXPECT_EQ(LocalizeUtils::GetFormattedText("default/day_name", 12, ""), "Day 12");
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/one", 12), "[12]");
    // The surplus "2" has no placeholder and is ignored, giving [1]. The call before left [12] in
    // the cache, so an entry keyed by the joined text 12 would come back here as [12].
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/one", "1", "2"), "[1]");
    // A plain lookup of a key never sees a formatted entry of that key.
    EXPECT_EQ(LocalizeUtils::GetText("k/one"), "[{0}]");
    // Same arguments: answered from the cache, even after the table changed.
    LocalizePackage::SetTerms("en", {{"k/one", "<{0}>"}});
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/one", 12), "[12]");
    // 13 has no entry yet, so it is formatted afresh. The template comes from the new table, not
    // from the plain "[{0}]" that GetText looked up above.
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/one", 13), "<13>");
}

TEST_F(LocalisationTest, FormatFailureIsLoggedReportedAndAnsweredUnformatted) {
    // Two ways to fail: with one argument only index 0 exists, so {2} is out of range, and "{0"
    // never closes its brace.
    UseTerms({{"k/bad", "{0} and {2}"}, {"k/brace", "{0"}});
    std::vector<std::string> reports;
    // The hook refers to the local vector, so it must not outlive this test; the ResetHooks in
    // TearDown drops it.
    LocalizeUtils::GetHooks().reportException = [&](const std::string& line) { reports.push_back(line); };
    engine::ConsoleCapture capture;
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/bad", 1), "{0} and {2}");
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/bad", 1), "{0} and {2}");  // not cached: fails again
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/brace", 1), "{0");
    EXPECT_EQ(LocalizeUtils::GetFormattedText("k/missing", 1), "k/missing");
    EXPECT_EQ(capture.Count("Key: k/bad, Language: en, Exception: Index (zero based)"), 2);
    EXPECT_EQ(capture.Count("Key: k/brace, Language: en, Exception: Input string was not in a correct format."), 1);
    EXPECT_EQ(capture.Count("Key: k/missing, Language: en, Exception:"), 1);
    // One report per failed call: two for k/bad, one for k/brace, one for k/missing, which has no
    // text to format.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(reports[0].find("Key: k/bad"), std::string::npos);
}

TEST_F(LocalisationTest, CompositeFormats) {
    struct Case {
        const char* text;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // The rules follow .NET composite formatting. 1.25 under 0.0 gives 1.3, so a half rounds away
    // from zero; # drops digits that are not needed, so 2.5 stays 2.5. Alignment 4 pads on the
    // left and -4 on the right. In {{{0}}} the outer pairs are escaped braces around the
    // placeholder. Arguments without a placeholder are ignored.
    const std::vector<Case> cases = {
        {"{0:00}:{1:00}", {5, 7}, "05:07"},
        {"{0:0.0}", {1.25f}, "1.3"},
        {"{0:0.##}", {2.5f}, "2.5"},
        {"{0:N0} gold", {1234567}, "1,234,567 gold"},
        {"{0:D3}", {7}, "007"},
        {"[{0,4}][{1,-4}]", {"ab", "cd"}, "[  ab][cd  ]"},
        {"{{{0}}}", {3}, "{3}"},
        {"{1} {0}", {"a", "b"}, "b a"},
        {"{0}", {0.5f}, "0.5"},
        {"{0}", {true}, "True"},
        {"no placeholders", {1, 2}, "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocalizeKey::GetFormatArgs(c.text, c.args), c.expected);
    }
}

TEST_F(LocalisationTest, KeyBuilders) {
    EXPECT_EQ(LocalizeKey::GetItemNameKey(57, 2), "reward/item_name_57_2");
    // An enum argument enters the key as its number, 7, not as the name Hero.
    enum class Kind { Hero = 7 };
    EXPECT_EQ(LocalizeKey::GetDetailsItemKey(Kind::Hero, 4), "event/details_item_7_4");
    engine::ConsoleCapture capture;
    // Unlike GetFormattedText, which answers with the raw template, GetFormat returns an empty
    // text when formatting fails.
    EXPECT_EQ(LocalizeKey::GetFormat("{0} {2}", 1), "");
    EXPECT_TRUE(capture.Contains("Index (zero based)"));
}

TEST_F(LocalisationTest, KeyConstants) {
    const auto& keys = LocalizeKey::AllKeys();
    EXPECT_EQ(keys.size(), 471u);
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    // Two texts are declared twice: popup/title_require and tutorial/dialog_.
    EXPECT_EQ(distinct.size(), 469u);
    // The literals are pinned letter for letter because a term is found by its exact key text:
    // changing a constant alone would cut it off from table rows under the old spelling.
    EXPECT_EQ(LocalizeKey::REWARD_LEVEL_UP, "reawrd/level_up");
    EXPECT_EQ(LocalizeKey::NOTIFY_RUNE_CHEST_DETAIL_1, "notificationnotif_local_rune_chest_detail_1");
    EXPECT_EQ(LocalizeKey::REWARD_UNLOCK_ARRYNS_GIFT, "reward/unlock_zedad's_gift");
    EXPECT_EQ(LocalizeKey::SERVER_MESSAGE_KEY_FORMAT, "server_message/");
    EXPECT_EQ(LocalizeKey::QUEST_REWARD_GEM, "gem");
    EXPECT_EQ(LocalizeKey::NOTICE_NAME, LocalizeKey::POPUP_TITLE_REQUIRE);
}

TEST_F(LocalisationTest, NamesAndChoices) {
    UseTerms({{"hero/hero_name3", "Ruve"}, {"rune/runename_2", "Ember"}, {"enemy/enemy_name9", "Ogre"},
              {"shop/item_name1", "Freeze"}, {"tower/tower_name_2_5", "Arcane spire"}, {"hero/hero_skin_4_1", "Frost"},
              {"map/map_mode_normal", "N"}, {"map/map_mode_hard", "NM"}, {"map/map_mode_challenge", "H"},
              {"gameplay/nameatk", "ATK"}, {"gameplay/namedef", "DEF"}, {"gameplay/nameresistance", "RES"},
              {"gameplay/name_range", "RNG"}, {"gameplay/namemove_speed", "SPD"}, {"shop/owned", "Owned"},
              {"reward/greatwar_soldout", "Sold out"}, {"default/day_name", "Day"}});
    EXPECT_EQ(LocalizeUtils::GetHeroName(3), "Ruve");
    EXPECT_EQ(LocalizeUtils::GetRuneName(2), "Ember");
    EXPECT_EQ(LocalizeUtils::GetEnemyName(9), "Ogre");
    EXPECT_EQ(LocalizeUtils::GetPowerUpName(1), "Freeze");
    EXPECT_EQ(LocalizeUtils::GetTowerName(2, 5), "Arcane spire");
    // A text prefix brings its own underscore: "2_" and 5 give the same key, tower/tower_name_2_5,
    // as the numbers 2 and 5.
    EXPECT_EQ(LocalizeUtils::GetTowerName("2_", 5), "Arcane spire");
    EXPECT_EQ(LocalizeUtils::GetHeroSkinName(4, 1), "Frost");

    // 7 is no known difficulty and falls back to the normal text.
    const std::pair<int, const char*> difficulties[] = {{0, "N"}, {1, "NM"}, {2, "H"}, {7, "N"}};
    for (auto [d, text] : difficulties) EXPECT_EQ(LocalizeUtils::GetDifficultyText(d), text) << d;

    // Several numbers share a name (1 and 11, 2 and 12), while 15 and 99 have none and give an
    // empty text rather than a key.
    const std::pair<int, const char*> stats[] = {{0, "ATK"}, {1, "DEF"}, {11, "DEF"}, {2, "RES"}, {12, "RES"},
                                                 {13, "RNG"}, {14, "SPD"}, {15, ""}, {99, ""}};
    for (auto [s, text] : stats) EXPECT_EQ(LocalizeUtils::GetRuneValueName(s), text) << s;

    EXPECT_EQ(LocalizeUtils::GetButtonNameReceived({0, 12, 7}), "Owned");
    EXPECT_EQ(LocalizeUtils::GetButtonNameReceived({36}), "Owned");
    EXPECT_EQ(LocalizeUtils::GetButtonNameReceived({65}), "Owned");
    // The leading 0 does not decide the text: {0, 12, 7} gave Owned, {0, 9} gives Sold out.
    EXPECT_EQ(LocalizeUtils::GetButtonNameReceived({0, 9}), "Sold out");

    EXPECT_EQ(LocalizeUtils::GetDateFormat("default/day_name", 3), "Day 3");
    LocalizePackage::SetTerms("ja", {{"default/day_name", "日目"}});
    LocalizePackage::SetCurrentLanguageCode("ja");
    // The day text was looked up under English above; clearing the cache lets the Japanese one be
    // found. The number then moves in front: "3 日目" instead of "Day 3".
    LocalizeUtils::ClearCachedLocalize();
    EXPECT_EQ(LocalizeUtils::GetDateFormat("default/day_name", 3), "3 日目");
}

TEST_F(LocalisationTest, ItemNames) {
    UseTerms({{"quest/gem_name", "Gem"}, {"shop/item_name4", "Meteor"}, {"worldmap/crystal_name", "Crystal"},
              {"rune/runename_3", "Ember"}, {"worldmap/rune_key_open", "Key"}, {"worldmap/ancient_coin", "Coin"},
              {"event/valentine_event_heart", "Heart"}, {"reward/item_name_57_2", "Skin two"},
              {"reward/item_name_23_0", "VIP points"}});
    struct Case {
        LocalizeItem item;
        bool quantity;
        const char* expected;
    };
    // Items are written as type, id, number. The type picks the key family and the id its entry,
    // so {1, 4, 2} reads shop/item_name4 and, with quantity on, becomes "Meteor x2". Type 23 shows
    // the general form reward/item_name_<type>_<id>.
    const Case cases[] = {
        {{0, 0, 250}, true, "Gem x250"},
        {{0, 0, 250}, false, "Gem"},
        {{1, 4, 2}, true, "Meteor x2"},
        {{9, 0, 5}, false, "Crystal"},
        {{12, 3, 1}, false, "Ember"},
        {{17, 0, 1}, false, "Key"},
        {{48, 0, 1}, false, "Coin"},
        {{98, 0, 1}, false, "Heart"},
        {{63, 2, 1}, false, "Skin two"},  // every skin kind names itself under 57
        {{23, 0, 1}, false, "VIP points"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizeUtils::GetItemName(c.item, c.quantity), c.expected) << c.item.type;
}

TEST_F(LocalisationTest, ItemDescriptions) {
    UseTerms({{"reward/reward_details_0_0", "{0} gems"},
              {"reward/reward_details_12_3", "{0} x {1} ({2} stars)"},
              {"reward/reward_details_12_5", "A rune"},
              {"reward/reward_details_7_0", "Unlocks {0}"},
              {"reward/reward_details_18_3", "{0} keys, {1} tries"},
              {"reward/reward_details_18_16", "{0} runes of {1} stars {2}"},
              {"reward/reward_details_36_0", "Unlocks {0}"},
              {"reward/reward_details_57_0", "Skin {0}"},
              {"reward/reward_details_99_0", "Odd {0}"},
              {"rune/runename_3", "Ember"}, {"hero/hero_name2", "Zedad"},
              {"tower/tower_name_1_5", "Purple barrack"}, {"hero/hero_skin_4_1", "Frost"}});
    struct Case {
        const char* name;
        LocalizeItem item;
        const char* expected;
    };
    // Some kinds use the id in the template key, others only to find a name: {7, 2, 1} takes
    // reward_details_7_0 and fills in hero_name2. The owned rune's last field, 2, is shown one
    // higher, as 3 stars. Type 60 borrows the template of 57.
    const Case cases[] = {
        {"gems", {0, 0, 250}, "250 gems"},
        {"owned rune", {12, 3, 1, true, 2}, "1 x Ember (3 stars)"},
        {"shop rune", {12, 5, 1}, "A rune"},
        {"hero", {7, 2, 1}, "Unlocks Zedad"},
        {"special 3", {18, 3, 4}, "4 keys, 5 tries"},
        {"special 16", {18, 16, 2}, "2 runes of 6 stars +5"},
        {"purple tower", {36, 1, 1}, "Unlocks Purple barrack"},
        {"hero skin of hero 4", {60, 1, 1}, "Skin Frost"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizeUtils::GetDescription(c.item), c.expected) << c.name;

    // The caller's arguments follow the kind's own.
    EXPECT_EQ(LocalizeUtils::GetDescription(LocalizeItem{99, 0, 1}, "extra"), "Odd extra");
    // Capturing starts after the first description of type 99, so the line found below comes from
    // the second one.
    engine::ConsoleCapture capture;
    LocalizeUtils::GetDescription(LocalizeItem{99, 0, 1}, "again");
    EXPECT_TRUE(capture.Contains("[Localize] Not implement type: 99"));

    // Each item gets its own "- " line, with no line break after the last. The vector type is
    // spelled out because bare braces could also mean a single LocalizeItem.
    EXPECT_EQ(LocalizeUtils::GetDescription(std::vector<LocalizeItem>{{0, 0, 1}, {7, 2, 1}}), "- 1 gems\n- Unlocks Zedad");
    EXPECT_EQ(LocalizeUtils::GetDescription(std::vector<LocalizeItem>{}), "");
}

TEST_F(LocalisationTest, RefreshLocalizeRunsTheRecordHook) {
    int refreshed = 0;
    LocalizeUtils::RefreshLocalize();  // no hook: nothing happens
    LocalizeUtils::GetHooks().refreshRecordNames = [&] { ++refreshed; };
    LocalizeUtils::RefreshLocalize();
    EXPECT_EQ(refreshed, 1);
}

TEST(TextLocalize, TemplatesCanCarryTheMarker) {
    TextLocalize::Register();
    EXPECT_TRUE(engine::ComponentRegistry::Has("TextLocalize"));
    // The raw pointer is compared while the temporary that owns the component is still alive; it
    // must not be kept beyond this statement.
    EXPECT_NE(dynamic_cast<TextLocalize*>(engine::ComponentRegistry::Create("TextLocalize").get()), nullptr);
}
