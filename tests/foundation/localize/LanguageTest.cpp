// The starting language, applying a language, the device default and the language table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/localize/ScreenRelabel.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/events/EventManager.h"

using namespace Language;
namespace fs = std::filesystem;

// Runs the language settings against a real preferences file in a directory of its own, and counts
// the change events. NewRun stands for closing the game and starting it again on the same file.
class LanguageSettingsTest : public loc_test::LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
        // The process id and the test's name keep tests that run at the same time off each other's
        // files.
        dir_ = fs::temp_directory_path() / ("gw_loc_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that was cut short may have left under the same name, so the first
        // read finds no stored language.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        OpenStore();
        EventManager::OnLanguageChange.Add(onChange_);
    }
    void TearDown() override {
        // The callback captures this, so it must leave the static event before the fixture goes.
        EventManager::OnLanguageChange.Remove(onChange_);
        // The current store is a plain pointer: it is cleared before the store is destroyed, and
        // the directory is deleted only after that.
        engine::PlayerPrefs::SetCurrent(nullptr);
        store_.reset();
        fs::remove_all(dir_);
        LocalisationTest::TearDown();
    }
    // A fresh store object on the same file, as in a new run.
    void OpenStore() {
        // Cleared first, because the assignment below destroys the old store while this pointer
        // would still name it. The old one is gone before Open runs, so the file isn't held by two
        // stores.
        engine::PlayerPrefs::SetCurrent(nullptr);
        store_ = std::make_unique<engine::PrefsStore>();
        store_->Open(dir_ / "prefs.sqlite");
        engine::PlayerPrefs::SetCurrent(store_.get());
    }
    // Back to the state of a new run: nothing read, English current, nothing cached.
    void NewRun() {
        // The reset comes first, then the shipped directory is set again and the store reopened.
        // The file on disk is left alone, which is how a stored choice reaches the new run.
        ResetAll();
        LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
        OpenStore();
    }

    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
    int changes_ = 0;
    gw::Callback<> onChange_{[this] { ++changes_; }};
};

TEST(LanguageType, CodesAndValues) {
    // The values are what the preferences store, so they have to stay as they are: renumbering
    // would turn a player's saved choice into another language.
    EXPECT_EQ(static_cast<int>(LanguageType::en), 0);
    EXPECT_EQ(static_cast<int>(LanguageType::pl), 16);
    for (int v = 0; v < LANGUAGE_COUNT; ++v) {
        const LanguageType t = static_cast<LanguageType>(v);
        // Both spellings of a language lead back to it. They differ for traditional Chinese, which
        // is "zhtw" as a name and "zh-TW" as a package.
        EXPECT_EQ(LanguageFromCode(LanguageName(t)), t);
        EXPECT_EQ(LanguageFromCode(PackageCode(t)), t);
    }
    EXPECT_EQ(PackageCode(LanguageType::zhtw), "zh-TW");
    EXPECT_EQ(LanguageName(LanguageType::zhtw), "zhtw");
    // 16 is the last language, so 17 is the first value outside; the result is empty instead of a
    // cast to a language that doesn't exist.
    EXPECT_EQ(LanguageFromValue(17), std::nullopt);
    EXPECT_EQ(LanguageFromValue(-1), std::nullopt);
    EXPECT_EQ(GetSysLangTypeByLangCode(static_cast<LanguageType>(40)), SystemLanguage::English);
}

TEST(LanguageType, DeviceLanguageDecidesTheDefault) {
    struct Case {
        const char* locale;
        LanguageType expected;  // the default starts as fr
    };
    // For Chinese the region decides: TW and HK give zhtw, CN or none gives zh. Encodings and
    // modifiers after '.' or '@' don't matter. Swedish, "C" and an empty locale match no language
    // and leave the fr they started with, which an English fallback would not.
    const Case cases[] = {
        {"de_DE.UTF-8", LanguageType::de}, {"en_US", LanguageType::en},      {"pt_BR.UTF-8", LanguageType::pt},
        {"zh_TW.UTF-8", LanguageType::zhtw}, {"zh_HK", LanguageType::zhtw},  {"zh", LanguageType::zh},
        {"zh_CN.UTF-8", LanguageType::zh},   {"ja_JP", LanguageType::ja},    {"id_ID", LanguageType::id},
        {"sv_SE.UTF-8", LanguageType::fr},   {"C", LanguageType::fr},        {"", LanguageType::fr},
        {"tr_TR@euro", LanguageType::tr},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the call changes it in place or leaves it.
        LanguageType language = LanguageType::fr;
        SetDefaultLanguageFromDevice(SystemLanguageFromLocale(c.locale), language);
        EXPECT_EQ(language, c.expected) << c.locale;
    }
    EXPECT_EQ(GetListLanguageCodeInGame().size(), 18u);  // 17 languages and simplified Chinese
}

TEST_F(LanguageSettingsTest, FirstRunOnAGermanDeviceStartsInGerman) {
    // Only prepares the default; ApplyLanguage uses it when no choice is stored, as on this empty
    // file.
    LanguageSettings::SetDefaultLanguageFromDevice(SystemLanguage::German);
    engine::ConsoleCapture capture;
    EXPECT_EQ(LanguageSettings::ApplyLanguage(), LanguageType::de);
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "de");
    EXPECT_EQ(LocalizeUtils::GetText("button/btnyes"), "Ja");
    EXPECT_TRUE(capture.Contains("Set language: de"));
    EXPECT_TRUE(capture.Contains("Apply language: de"));
    // The first run also writes its result, 8 for de; the -1 would show that nothing had been
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 8);

    // The next run reads the stored choice, whatever the device says.
    NewRun();
    // Other can't give German, so de in the next line can only have come from the file.
    LanguageSettings::SetDefaultLanguageFromDevice(SystemLanguage::Other);
    EXPECT_EQ(LanguageSettings::ApplyLanguage(), LanguageType::de);
}

TEST_F(LanguageSettingsTest, UnknownDeviceLanguageKeepsTheBuildDefault) {
    // fr is set first because en is the usual default: a device language that wrongly reset it
    // would otherwise go unnoticed.
    LanguageSettings::SetDefaultLanguage(LanguageType::fr);
    LanguageSettings::SetDefaultLanguageFromDevice(SystemLanguage::Other);
    EXPECT_EQ(LanguageSettings::ApplyLanguage(), LanguageType::fr);
    EXPECT_EQ(LocalizeUtils::GetText("button/btnyes"), "Oui");
}

TEST_F(LanguageSettingsTest, StoredValueOutsideTheLanguagesFallsBackToTheDefault) {
    engine::PlayerPrefs::SetInt("language_local", 99);
    engine::ConsoleCapture capture;
    EXPECT_EQ(LanguageSettings::ApplyLanguage(), LanguageType::en);
    // The bad value is reported with its number and not just passed over.
    EXPECT_TRUE(capture.Contains("[Language] The stored language 99 is not a language; en is used"));
}

TEST_F(LanguageSettingsTest, ChoosingTheCurrentLanguageChangesNothing) {
    std::vector<LanguageType> stored;
    LanguageSettings::GetHooks().storeInSettings = [&](LanguageType l) { stored.push_back(l); };
    int dataSteps = 0;
    LanguageSettings::GetHooks().runDataStep = [&] { ++dataSteps; };
    // Fills the text cache, so that an unneeded clearing would show in the count below.
    LocalizeUtils::GetText("button/btnyes");
    const size_t cached = LocalizeUtils::CachedCount();
    engine::ConsoleCapture capture;
    // False means that nothing changed: no log line, no event, no data step, and nothing written
    // to the preferences.
    EXPECT_FALSE(LanguageSettings::ChangeLanguage(LanguageType::en));
    EXPECT_FALSE(capture.Contains("Set language"));
    EXPECT_EQ(LocalizeUtils::CachedCount(), cached);
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(dataSteps, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("language_local"));
    // The settings hook is the exception: it is told the choice even when the language stays the
    // same.
    EXPECT_EQ(stored, std::vector<LanguageType>{LanguageType::en});
}

TEST_F(LanguageSettingsTest, ChangingTheLanguageRefreshesEverything) {
    int dataSteps = 0, renamed = 0;
    LanguageSettings::GetHooks().runDataStep = [&] { ++dataSteps; };
    LocalizeUtils::GetHooks().refreshRecordNames = [&] { ++renamed; };
    DescriptionUtils::Init();
    // A copy, because the word behind Fast() is replaced by the change.
    const std::string fastEn = DescriptionUtils::Fast();
    EXPECT_EQ(LocalizeUtils::GetText("popup/title_setting"), "Settings");

    EXPECT_TRUE(LanguageSettings::ChangeLanguage(LanguageType::zhtw));
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "zh-TW");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 4);
    EXPECT_EQ(LanguageSettings::CurrentLanguage(), LanguageType::zhtw);
    // The same key was read in English a few lines up, so this also shows that the cached text was
    // dropped.
    EXPECT_EQ(LocalizeUtils::GetText("popup/title_setting"), "設定");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(dataSteps, 1);
    // The description words were read again in the new language.
    EXPECT_NE(DescriptionUtils::Fast(), fastEn);
    EXPECT_EQ(DescriptionUtils::Fast(), LocalizeUtils::GetText("gameplay/fast"));

    // The start-up path applies without running the data step again.
    EXPECT_TRUE(LanguageSettings::SetLanguage(LanguageType::ko));
    EXPECT_EQ(dataSteps, 1);
    EXPECT_EQ(changes_, 2);
    // The choice survives the store being closed and opened again.
    NewRun();
    EXPECT_EQ(LanguageSettings::ApplyLanguage(), LanguageType::ko);
}

TEST_F(LanguageSettingsTest, AChangeRelabelsTheTextsOfTheOpenScreens) {
    engine::Runtime runtime;
    // Installed before the labels are made, and taken out at the end while the runtime and its
    // labels still exist.
    ScreenRelabel::Install();
    engine::Object* screen = engine::Object::Create("Screen");
    // Activity is set before the text is added, so a hidden label is already inactive when it gets
    // its text; it must be relabelled all the same.
    auto label = [&](const std::string& name, const std::string& text, bool active = true) {
        engine::Object* o = engine::Object::Create(name, screen);
        o->SetActive(active);
        auto* t = o->AddComponent<engine::ui::Text>();
        t->SetText(text);
        return t;
    };
    // What decides is where the text came from. A label filled through GetText follows the
    // language. The same words taken straight from the table stand for a name a player typed and
    // stay as they are, and so does a term with something added to it, such as "Settings 2".
    struct Case {
        const char* what;
        engine::ui::Text* text;
        std::string after;
    } cases[] = {
        {"a term", label("Title", LocalizeUtils::GetText("popup/title_setting")), "設定"},
        {"a term on a hidden page", label("Hidden", LocalizeUtils::GetText("setting/language"), false),
         LocalizePackage::TermsOf("zh-TW").at("setting/language")},
        {"a player's name", label("Name", "Wren"), "Wren"},
        {"a player's name that reads as a term", label("Named", LocalizePackage::TermsOf("en").at("worldmap/shop")),
         LocalizePackage::TermsOf("en").at("worldmap/shop")},
        {"a term with a number", label("Count", LocalizeUtils::GetText("popup/title_setting") + " 2"),
         LocalizeUtils::GetText("popup/title_setting") + " 2"},
    };
    EXPECT_TRUE(LanguageSettings::SetLanguage(LanguageType::zhtw));
    for (const Case& c : cases) EXPECT_EQ(c.text->text(), c.after) << c.what;
    // And back: the texts follow every change, not only the first.
    EXPECT_TRUE(LanguageSettings::SetLanguage(LanguageType::en));
    // The label shows Chinese by now, so it has to be matched to its term again without the
    // English text it started with.
    EXPECT_EQ(cases[0].text->text(), "Settings");
    ScreenRelabel::Uninstall();
}

// Switching back and forth leaves every label as it was: each label keeps the key it was made
// with, even where two keys read alike in the language between (Japanese and Thai give one text
// to keys that English tells apart).
TEST_F(LanguageSettingsTest, EveryLabelReadsAsBeforeAfterSwitchingBackAndForth) {
    engine::Runtime runtime;
    ScreenRelabel::Install();
    engine::Object* screen = engine::Object::Create("Screen");
    // One label per term whose English text no other term shares (a label made from it names its
    // key): what a built screen shows.
    const auto& english = LocalizePackage::TermsOf("en");
    std::map<std::string, int> uses;
    // Counts how many keys share each English text.
    for (const auto& [key, text] : english) ++uses[text];
    // key and text are what the label started as; shown points to the component, which lives on an
    // object of the runtime.
    struct Label {
        std::string key, text;
        engine::ui::Text* shown;
    };
    std::vector<Label> labels;
    for (const auto& [key, text] : english) {
        // A text shared by two keys doesn't say which of them the label means, so only texts with
        // a single use are taken.
        if (text.empty() || uses[text] != 1) continue;
        auto* t = engine::Object::Create("L" + std::to_string(labels.size()), screen)->AddComponent<engine::ui::Text>();
        // Through GetText and not from the loop's own text, since a label filled straight from the
        // table is treated as a plain name.
        t->SetText(LocalizeUtils::GetText(key));
        labels.push_back({key, text, t});
    }
    // Guards the loops below, which would pass without checking anything if few labels were made.
    ASSERT_GT(labels.size(), 500u);
    // The keys that read alike in a language between, which the round trip must not confuse.
    size_t alikeBetween = 0;
    for (const char* code : {"ja", "th"}) {
        std::map<std::string, int> between;
        // Where the language lacks the key, the English text is counted.
        for (const Label& l : labels) ++between[LocalizePackage::TermsOf(code).count(l.key) ? LocalizePackage::TermsOf(code).at(l.key) : l.text];
        // Adds one for each text that more than one label would show in that language.
        for (const auto& [text, n] : between) alikeBetween += n > 1;
    }
    // Without such texts the round trip could not tell a label that kept its key from one that was
    // looked up again by what it shows.
    EXPECT_GT(alikeBetween, 0u) << "the tables have keys that read alike between";
    // Japanese comes twice, so the second time starts from labels that have already been through
    // two round trips.
    for (LanguageType between : {LanguageType::ja, LanguageType::th, LanguageType::ja}) {
        ASSERT_TRUE(LanguageSettings::SetLanguage(between));
        // In the language between, each label reads as its own key there.
        size_t stale = 0;
        // Every label that differs is counted, but only the first five are reported, so a general
        // failure doesn't flood the log. The counter goes up inside the condition and only after
        // the texts were found to differ.
        for (const Label& l : labels)
            if (l.shown->text() != LocalizeUtils::GetText(l.key) && stale++ < 5)
                ADD_FAILURE() << l.key << " reads \"" << l.shown->text() << "\" between, not \"" << LocalizeUtils::GetText(l.key) << "\"";
        EXPECT_EQ(stale, 0u) << "labels not relabelled in the language between";
        ASSERT_TRUE(LanguageSettings::SetLanguage(LanguageType::en));
        size_t wrong = 0;
        // Compared with the text recorded when the label was made, not with a new lookup.
        for (const Label& l : labels)
            if (l.shown->text() != l.text && wrong++ < 5) ADD_FAILURE() << l.key << " reads \"" << l.shown->text() << "\", was \"" << l.text << "\"";
        EXPECT_EQ(wrong, 0u) << "labels changed by a switch back and forth";
    }
    ScreenRelabel::Uninstall();
}

TEST_F(LanguageSettingsTest, ShippedLanguageTableNamesEveryLanguage) {
    engine::ConsoleCapture capture;
    const auto table = LoadLanguageTable();
    EXPECT_FALSE(capture.Contains("[Language]"));
    // An assertion, because the rows are indexed by language value below.
    ASSERT_EQ(table.size(), 17u);
    for (int v = 0; v < LANGUAGE_COUNT; ++v) {
        const LanguageType t = static_cast<LanguageType>(v);
        // The row's position, its id and the enum value are one and the same number.
        EXPECT_EQ(table[static_cast<size_t>(v)].id, v);
        // The table is searched by name ("zhtw"), while the term tables further down go by package
        // code ("zh-TW").
        const auto name = LanguageDisplayName(table, LanguageName(t));
        ASSERT_TRUE(name.has_value()) << LanguageName(t);
        // The term table of each language names it the same way.
        EXPECT_EQ(LocalizePackage::TermsOf(std::string(PackageCode(t))).at("language/language_name"), *name);
    }
    EXPECT_EQ(LanguageDisplayName(table, "de"), "Deutsch");
    // A code without a row gives an empty result, not a default name.
    EXPECT_EQ(LanguageDisplayName(table, "sv"), std::nullopt);
    // A row whose id is not a number is kept with id 0 and its other columns intact; the heading
    // line doesn't count as a row.
    const auto bad = ReadLanguageTable("id,quantity,type,code,language\nx,0,0,en,English\n", "bad.csv");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].id, 0);
    EXPECT_EQ(bad[0].code, "en");
}
