// The star-upgrade texts of the battle items: in every language the game ships, each of the 25
// steps has its own description, and written out from its table row it names the row's amounts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/hub/TablePaths.h"
#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/table/CSVReader.h"
#include "engine/core/Resources.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/util/FormatUtils.h"
#include "tests/data/RecordsTestUtil.h"

namespace {

using namespace records_test;

class PowerUpTextsTest : public RecordsTest {
protected:
    // The rows of the five items' star trees, in the order of the texts' first index.
    static std::vector<std::vector<std::shared_ptr<PowerUpUpgradeData>>> Steps() {
        std::vector<std::vector<std::shared_ptr<PowerUpUpgradeData>>> out;
        auto add = [&](auto rows) { out.emplace_back(rows.begin(), rows.end()); };
        const auto& p = TablePaths::POWER_UP_UPGRADE_STATS;
        add(CSVReader::ReadAndParseData<MeteorUpgradeData>(p[0]));
        add(CSVReader::ReadAndParseData<FrozenUpgradeData>(p[1]));
        add(CSVReader::ReadAndParseData<HealingUpgradeData>(p[2]));
        add(CSVReader::ReadAndParseData<RorozUpgradeData>(p[3]));
        add(CSVReader::ReadAndParseData<LandMineUpgradeData>(p[4]));
        return out;
    }
    // The second amount a step's text is given (the extra column its item's rows carry), or none.
    static std::optional<float> Second(const PowerUpUpgradeData& s, int index) {
        if (auto* m = dynamic_cast<const MeteorUpgradeData*>(&s); m && m->burn_percent != 0) return m->burn_percent;
        if (auto* l = dynamic_cast<const LandMineUpgradeData*>(&s); l && l->instant_kill != 0) return l->instant_kill;
        if (auto* r = dynamic_cast<const RorozUpgradeData*>(&s)) {
            if (index == 0) return r->increase_armor_resistance;
            if (index == 3) return r->increase_attack_speed;
            if (index == 4) return r->stun_duration;
        }
        return std::nullopt;
    }
    // A language's term table, read as the game reads it.
    static LocalizePackage::Terms Texts(const std::string& code) {
        const auto csv = engine::Resources::LoadText("texts/" + code);
        return csv ? LocalizePackage::ParseTermTable(*csv, code) : LocalizePackage::Terms{};
    }
};

TEST_F(PowerUpTextsTest, EveryStepNamesItsAmountsInEveryLanguage) {
    const auto steps = Steps();
    ASSERT_EQ(steps.size(), 5u);
    std::vector<std::string> languages;
    for (const DataRow& row : CSVReader::ReadAsset("texts/language")) {
        std::string code;
        if (CSVReader::ParseStringField(row, "code", code)) languages.push_back(code == "zhtw" ? "zh-TW" : code);
    }
    ASSERT_GE(languages.size(), 17u);
    for (const std::string& code : languages) {
        SCOPED_TRACE(code);
        const auto texts = Texts(code);
        ASSERT_FALSE(texts.empty());
        std::set<std::string> seen;
        for (int c = 0; c < 5; ++c) {
            ASSERT_EQ(steps[size_t(c)].size(), 5u) << "item " << c;
            for (int i = 0; i < 5; ++i) {
                const std::string key = "power_up_upgrade/upgrade_description_" + std::to_string(c) + "_" + std::to_string(i);
                SCOPED_TRACE(key);
                auto at = texts.find(key);
                ASSERT_NE(at, texts.end()) << "the language has the text";
                const PowerUpUpgradeData& step = *steps[size_t(c)][size_t(i)];
                const std::string shown = PowerUpUpgradeRules::GetDescription(step, i, at->second);
                ASSERT_FALSE(shown.empty()) << "it writes out: " << at->second;
                EXPECT_TRUE(seen.insert(shown).second) << "a text of its own: " << shown;
                EXPECT_NE(shown.find(FormatUtils::ToString(step.value)), std::string::npos)
                    << "names the step's amount " << step.value << ": " << shown;
                if (const auto second = Second(step, i))
                    EXPECT_NE(shown.find(FormatUtils::ToString(*second)), std::string::npos)
                        << "names the step's second amount " << *second << ": " << shown;
            }
        }
    }
}

} // namespace
