// The lines that describe a rune's stat bonus, an enhance step, a set bonus and a general stat
// bonus, on the shipped English texts.
#include <gtest/gtest.h>

#include <string>

#include "meta/heroroom/runes/RuneUtils.h"
#include "tests/foundation/localize/LocalisationTestUtil.h"

namespace {

// Compares the one-line stat texts that RuneUtils builds with exact expected strings. Each test
// walks a table of stat items and passes every item to two formatters, since the same bonus can
// read differently in each. Stat names come from the shipped texts through T, so the tables pin
// the signs, decimals, spacing and colour tags around them. The bonus damage sentences are partly
// written out in English, so rewording those texts breaks the tests.
class RuneTextTest : public loc_test::LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    }
    static std::string T(const char* key) { return LocalizeUtils::GetText(key); }
    // The argument order differs from the StatValueItem constructor, which takes the value and the
    // ratio flag before the type.
    static StatValueItem Item(StatValueType type, float value, bool isRatio, float ratio = 0, bool applyBase = false) {
        return StatValueItem(value, isRatio, type, ratio, applyBase);
    }
};

// Ratios print as percentages with two decimals, so 0.15 gives +15.00%. Respawn time and cooldown
// hold positive values but print with a minus, because the bonus shortens them. The formatters
// part only on bonus damage: the details line also names the 50.00% share and stays uncoloured
// even when lime is passed.
TEST_F(RuneTextTest, StatAndEnhanceLines) {
    // An empty colour means no tag at all; otherwise the tag opens before the space and closes
    // before the "s" unit.
    const std::string lime = "#00FF00FF";
    struct Case {
        StatValueItem item;
        std::string colour, details, enhance;
    } cases[] = {
        {Item(StatValueType::ATTACK_DAMAGE, 0.15f, true), "", T("gameplay/nameatk") + " +15.00%", T("gameplay/nameatk") + " +15.00%"},
        {Item(StatValueType::RESPAWN_TIME, 2, false), lime,
         T("gameplay/respawn_name") + "<color=" + lime + "> -2.00</color>s",
         T("gameplay/respawn_name") + "<color=" + lime + "> -2.00</color>s"},
        {Item(StatValueType::RESPAWN_TIME, 2, false), "", T("gameplay/respawn_name") + " -2.00s", T("gameplay/respawn_name") + " -2.00s"},
        {Item(StatValueType::SKILL_COOLDOWN, 0.1f, true), "", T("gameplay/skill_cooldown_name") + " -10.00%",
         T("gameplay/skill_cooldown_name") + " -10.00%"},
        {Item(StatValueType::HP, 147, false), lime, T("gameplay/namehp") + "<color=" + lime + "> +147.00</color>",
         T("gameplay/namehp") + "<color=" + lime + "> +147.00</color>"},
        {Item(StatValueType::BONUS_DAMAGE_FROM_ARMOR, 0.06f, true, 0.5f), lime,
         "Bonus damage +6.00% from 50.00% of the target's " + T("gameplay/namedef"),
         T("rune/enhance_details_bonus_damage") + "<color=" + lime + "> +6.00%</color>"},
        {Item(StatValueType::BONUS_DAMAGE_FROM_RESISTANCE, 0.06f, true, 0.5f), "",
         "Bonus damage +6.00% from 50.00% of the target's " + T("gameplay/nameresistance"),
         T("rune/enhance_details_bonus_damage") + " +6.00%"},
        {Item(StatValueType::NONE, 3, false), "", " +3.00", " +3.00"},  // an unknown stat has no name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuneUtils::GetDetails(c.item, c.colour), c.details) << int(c.item.type);
        EXPECT_EQ(RuneUtils::GetEnhanceDetails(c.item, c.colour), c.enhance) << int(c.item.type);
    }
}

// Here the amount comes first, without decimals. The base word sits between two spaces, so both
// remain when it is absent. The flat DEFENSE row is where the two lines differ.
TEST_F(RuneTextTest, SetAndGeneralStatLines) {
    const std::string base = T("rune/base_name");
    struct Case {
        StatValueItem item;
        std::string set, stat;
    } cases[] = {
        {Item(StatValueType::CRIT_RATE, 0.05f, true), "+5%  " + T("gameplay/namecrit_rate"), "+5%  " + T("gameplay/namecrit_rate")},
        {Item(StatValueType::HP, 0.1f, true, 0, true), "+10% " + base + " " + T("gameplay/namehp"),
         "+10% " + base + " " + T("gameplay/namehp")},
        {Item(StatValueType::DEFENSE, 12, false), "+12% " + base + " " + T("gameplay/namedef"), "+12  " + T("gameplay/namedef")},
        {Item(StatValueType::RESPAWN_TIME, 2, false), "-2s  " + T("gameplay/respawn_name"), "-2s  " + T("gameplay/respawn_name")},
        {Item(StatValueType::SKILL_COOLDOWN, 0.1f, true), "-10%  " + T("gameplay/skill_cooldown_name"),
         "-10%  " + T("gameplay/skill_cooldown_name")},
        {Item(StatValueType::BONUS_DAMAGE_FROM_ARMOR, 0.05f, true), "+5% bonus damage from the target's " + T("gameplay/namedef"),
         "+5% bonus damage from the target's " + T("gameplay/namedef")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuneUtils::GetDetailsSet(c.item), c.set) << int(c.item.type);
        EXPECT_EQ(RuneUtils::GetStatDetails(c.item), c.stat) << int(c.item.type);
    }
}

} // namespace
