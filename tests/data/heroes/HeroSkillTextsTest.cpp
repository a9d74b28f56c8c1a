// Every hero has a name, a tag and a story, and every skill record a hero owns has a name and a
// description whose placeholders are exactly numbers the record gives, at every skill level, the
// way the hero room's skill page fills them: "{k}" takes the record's detail k at the player's
// skill level (0 when not learned).
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"

namespace {

constexpr int kHeroes = 13;
constexpr int kMaxSkillLevel = 5;
constexpr int kPlaceholders = 11;  // {0} .. {10}

std::string Key(std::string_view stem, int hero, int skill = -1) {
    std::string k = std::string(stem) + std::to_string(hero);
    if (skill >= 0) k += "_" + std::to_string(skill);
    return k;
}

bool HasPlaceholder(const std::string& text, int k) {
    const std::string open = "{" + std::to_string(k);
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        if (next == '}' || next == ':' || next == ',') return true;
    }
    return false;
}

class HeroSkillTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        LocalizePackage::SetTextsDirectory(std::string(GW_ASSETS_DIR) + "/texts");
        LocalizePackage::SetCurrentLanguageCode("en");
    }
    void TearDown() override { Singleton<BaseData>::Reset(); }
};

TEST_F(HeroSkillTexts, EveryHeroSkillHasANameAndADescriptionThatFormatsAtEveryLevel) {
    DataStorage storage;
    storage.LoadData();
    auto heroes = BaseData::Instance().GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
    ASSERT_TRUE(heroes);
    ASSERT_EQ(heroes->size(), size_t(kHeroes));
    std::set<std::string> keys;
    int skills = 0;
    for (int h = 0; h < kHeroes; ++h) {
        SCOPED_TRACE("hero " + std::to_string(h));
        for (std::string_view stem : {LocalizeKey::HERO_NAME, LocalizeKey::HERO_DETAILS, LocalizeKey::HERO_TAG}) {
            EXPECT_TRUE(LocalizePackage::HasTerm("en", Key(stem, h))) << Key(stem, h);
        }
        const auto& list = (*heroes)[size_t(h)]->skills;
        for (size_t i = 0; i < list.size(); ++i) {
            ++skills;
            const std::string name = Key(LocalizeKey::HERO_NAMESKILL, h, int(i));
            const std::string details = Key(LocalizeKey::HERO_DETAILSSKILL, h, int(i));
            SCOPED_TRACE(details);
            keys.insert(name);
            keys.insert(details);
            EXPECT_TRUE(LocalizePackage::HasTerm("en", name));
            ASSERT_TRUE(LocalizePackage::HasTerm("en", details));
            const std::string tpl = *LocalizePackage::FindText(details);
            const ISkillData& skill = *list[i];
            for (int level = 0; level <= kMaxSkillLevel; ++level) {
                std::vector<FormatArg> args;
                for (int k = 0; k < kPlaceholders; ++k) {
                    std::string v = HasPlaceholder(tpl, k) ? skill.GetDetails(k, level) : std::string();
                    if (HasPlaceholder(tpl, k)) {
                        EXPECT_FALSE(v.empty()) << "{" << k << "} has no value at level " << level;
                    }
                    args.emplace_back(v);
                }
                engine::ConsoleCapture capture;
                const std::string text = LocalizeUtils::GetFormattedTextArgs(details, args);
                EXPECT_EQ(capture.Lines().size(), 0u) << "level " << level << ": " << text;
                EXPECT_EQ(text.find('{'), std::string::npos) << "level " << level << ": " << text;
                EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            }
        }
    }
    EXPECT_EQ(skills, 12 * 4 + 2) << "twelve heroes with four skills, the summoned one with two";
    // No text names a skill no hero has.
    for (const auto& [key, text] : LocalizePackage::TermsOf("en")) {
        bool skillKey = key.rfind(LocalizeKey::HERO_NAMESKILL, 0) == 0 ||
                        (key.rfind(LocalizeKey::HERO_DETAILSSKILL, 0) == 0 &&
                         key.find('_', LocalizeKey::HERO_DETAILSSKILL.size()) != std::string::npos);
        if (skillKey) {
            EXPECT_TRUE(keys.count(key)) << key << " names no hero's skill";
        }
    }
}

// A hero's story and skill texts speak of the hero with one pronoun family, the one the hero's art
// shows: a page that says "he" in one line and "her" in the next reads as a mistake.
TEST_F(HeroSkillTexts, EachHeroIsSpokenOfWithThePronounsOfTheFigureDrawn) {
    DataStorage storage;
    storage.LoadData();
    auto heroes = BaseData::Instance().GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
    ASSERT_TRUE(heroes);
    // Heroes drawn as women (their art and skin names); every other hero is drawn as a man.
    const std::set<int> drawnAsWomen = {2, 3, 5, 9, 10};
    auto count = [](const std::string& text, std::initializer_list<std::string_view> words) {
        int n = 0;
        std::string word;
        auto flush = [&] {
            for (std::string_view w : words) n += (word == w);
            word.clear();
        };
        for (char c : text) {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += char(std::tolower(static_cast<unsigned char>(c)));
            } else {
                flush();
            }
        }
        flush();
        return n;
    };
    for (int h = 0; h < kHeroes; ++h) {
        SCOPED_TRACE(*LocalizePackage::FindText(Key(LocalizeKey::HERO_NAME, h)));
        std::string all = *LocalizePackage::FindText(Key(LocalizeKey::HERO_DETAILS, h));
        for (size_t i = 0; i < (*heroes)[size_t(h)]->skills.size(); ++i) {
            all += " " + *LocalizePackage::FindText(Key(LocalizeKey::HERO_DETAILSSKILL, h, int(i)));
        }
        const int he = count(all, {"he", "him", "his", "himself"});
        const int she = count(all, {"she", "her", "hers", "herself"});
        if (drawnAsWomen.count(h)) {
            EXPECT_EQ(he, 0) << all;
        } else {
            EXPECT_EQ(she, 0) << all;
        }
    }
}

} // namespace
