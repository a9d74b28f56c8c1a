// The language and country picker, opened through the scene manager and driven by pressing its
// widgets: rows and item indices, the selection glow, applying a language, the country callback
// and the notice shown when the picker has nothing to show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/BlockDoubleClickLoading.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/RootSceneBuilder.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "foundation/core/SoundManager.h"

using engine::Object;
using namespace Language;
namespace fs = std::filesystem;

namespace {

const std::string kLanguageScene = SceneNameConstants::SELECT_LANGUAGE;
const std::string kCountryScene = SceneNameConstants::SELECT_COUNTRY;
const std::string kNotice = SceneNameConstants::NOTIFY_POPUP;

// Much of what the pickers touch is process-wide: the text package, the caches, the language
// settings, the hooks and the current prefs store. The fixture therefore resets that state both
// before and after a test, and gives the test its own prefs file and runtime. Two counters,
// changes_ and dataSteps_, record how often applying a language notified listeners and ran the
// data step.
class LanguageScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        NxApplication::Clear();
        LocalizePackage::Reset();
        LocalizePackage::SetTextsDirectory(std::string(GW_ASSETS_DIR) + "/texts");
        LocalizeUtils::ClearCachedLocalize();
        LocalizeUtils::ResetHooks();
        LanguageSettings::Reset();
        LanguageItemItemUI::ResetLanguageTable();
        // The country picker starts from this function's result, so a fixed "us" makes countryCode
        // predictable on any machine.
        SelectLanguageScene::playerCountry = [] { return std::string("us"); };

        // Process id and test name together keep tests that run in parallel processes from sharing
        // one prefs file. The directory is emptied first, because a process id can come round
        // again and leave old settings in place.
        dir_ = fs::temp_directory_path() / ("gw_langscreen_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        store_ = std::make_unique<engine::PrefsStore>();
        store_->Open(dir_ / "prefs.sqlite");
        // PlayerPrefs gets a raw pointer while store_ keeps the ownership, so the pointer has to
        // be cleared before the store is destroyed, as TearDown does.
        engine::PlayerPrefs::SetCurrent(store_.get());
        EventManager::OnLanguageChange.Add(onChange_);
        // A counter takes the place of the real data step, so a test can tell that a language
        // change asked for it without running it.
        LanguageSettings::GetHooks().runDataStep = [this] { ++dataSteps_; };

        engine::RuntimeOptions o;
        o.assetsDir = GW_ASSETS_DIR;
        rt_ = std::make_unique<engine::Runtime>(o);
        Object* boot = Object::Create("Boot");
        // The boot object carries the scene manager and the event system, so it has to outlive the
        // scene loads that the manager itself starts.
        boot->DontDestroyOnLoad();
        boot->AddComponent<Invoke::InvokeCallbackUtils>();
        boot->AddComponent<engine::ui::EventSystem>();
        boot->AddComponent<SoundManager>();
        boot->AddComponent<BlockDoubleClickLoading>();
        RootSceneBuilder::RegisterScenes();
        mgr_ = boot->AddComponent<NxSceneManager>();
        Settle();
    }
    void TearDown() override {
        // The runtime goes first, while the prefs store and the counters still exist, so nothing
        // it runs on its way out can reach a destroyed object. After this mgr_ must not be used.
        rt_.reset();
        NxApplication::Clear();
        // onChange_ captures this fixture, and the event outlives it. Left registered, it would be
        // called on a dead object by a later test.
        EventManager::OnLanguageChange.Remove(onChange_);
        engine::PlayerPrefs::SetCurrent(nullptr);
        store_.reset();
        fs::remove_all(dir_);
        SelectLanguageScene::playerCountry = nullptr;
        LanguageItemItemUI::ResetLanguageTable();
        LanguageSettings::Reset();
        LocalizePackage::Reset();
        LocalizeUtils::ClearCachedLocalize();
    }

    // Steps the runtime until the manager has no transition left, then runs three more frames for
    // work that follows a transition. The limit of 300 steps keeps a stuck transition from hanging
    // the run. Reaching it is not reported here, so the expectations after the call have to notice
    // it.
    void Settle() {
        for (int i = 0; i < 300 && mgr_->IsBusy(); ++i) rt_->Step();
        rt_->RunFrames(3);
    }
    // Opens a scene and returns once the manager is idle. The data travels as std::any, so a
    // caller's SelectLanguageData is copied on the way in and later changes to the caller's object
    // do not reach the picker.
    void Open(const std::string& scene, std::any data) {
        mgr_->PopUp(scene, std::move(data));
        Settle();
    }
    // Null means either that the scene has no controller or that its controller is of another
    // type.
    SelectLanguageScene* Picker(const std::string& scene) {
        return dynamic_cast<SelectLanguageScene*>(mgr_->GetController(scene));
    }
    Object* Widget(const std::string& scene, const std::string& path) {
        Object* root = mgr_->GetRoot(scene);
        return root ? root->FindChild(path) : nullptr;
    }
    // Row and column count from 0. A code's place in the list is row * SplitCount + column, so
    // with four codes a row, row 2 and column 3 hold index 11.
    Object* Item(const std::string& scene, int row, int column) {
        return Widget(scene, "Canvas/Panel/List/Content/Row" + std::to_string(row) + "/Item" + std::to_string(column));
    }
    // False covers a missing object, an object without a Button and a press that the button
    // refuses, so asserting the result also proves that the widget exists.
    bool Press(Object* o) {
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        return b && b->Press();
    }
    // A missing object counts as not shown. EXPECT_FALSE(Shown(...)) therefore also passes when
    // the path is wrong, and a test that needs the widget to exist has to check that separately.
    static bool Shown(Object* o) { return o && o->activeInHierarchy(); }
    static std::string TitleOf(Object* item) {
        Object* t = item ? item->FindChild("Title") : nullptr;
        auto* text = t ? t->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Reads the sprite name whether or not the image is visible. The country test depends on this:
    // it checks the name on a flag that is hidden.
    static std::string FlagOf(Object* item) {
        Object* f = item ? item->FindChild("Flag") : nullptr;
        auto* image = f ? f->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->sprite() : "<none>";
    }
    bool IsOpen(const std::string& scene) const { return mgr_->IsSceneActive(scene); }

    std::unique_ptr<engine::Runtime> rt_;
    NxSceneManager* mgr_ = nullptr;
    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
    int changes_ = 0;
    int dataSteps_ = 0;
    // The same member is passed to Add and to Remove, so the registration can be found again when
    // the test ends.
    gw::Callback<> onChange_{[this] { ++changes_; }};
};

// The callback stores a raw pointer to the caller's vector, so that vector has to live until the
// picker is closed. With a null pointer the callback stays empty.
SelectLanguageData CountryData(std::vector<std::string> codes, std::vector<std::string>* chosen) {
    SelectLanguageData d;
    d.type = SelectLanguageType::SetCountry;
    d.SplitCount = 7;
    d.list = std::move(codes);
    if (chosen) d.callback = [chosen](const std::string& code) { chosen->push_back(code); };
    return d;
}

} // namespace

TEST_F(LanguageScreenTest, LanguagePickerCutsSeventeenCodesIntoRowsOfFour) {
    SelectLanguageData data = SelectLanguageScene::LanguagePickerData();
    ASSERT_EQ(data.list.size(), 17u);
    Open(kLanguageScene, data);
    SelectLanguageScene* picker = Picker(kLanguageScene);
    ASSERT_NE(picker, nullptr);
    // 17 codes in rows of four give four full rows and one row with a single code, 4 * 4 + 1.
    ASSERT_EQ(picker->listSplits.size(), 5u);
    EXPECT_EQ(picker->listSplits.back().size(), 1u);
    auto* list = picker->scroller.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCells(), 5);
    EXPECT_FLOAT_EQ(list->contentSize(), 5 * SelectLanguageScene::LANGUAGE_CELL_HEIGHT);

    // Row 2, column 3 is French (index 11): its icon, its own name, and no glow while English is current.
    Object* french = Item(kLanguageScene, 2, 3);
    ASSERT_NE(french, nullptr);
    auto* item = french->GetComponent<LanguageItemItemUI>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_index, 11);
    EXPECT_EQ(FlagOf(french), "LanguagesIcons/11_fr");
    EXPECT_EQ(TitleOf(french), "Français");
    EXPECT_FALSE(Shown(french->FindChild("Glow")));
    // English (row 0, column 0) glows; the last row shows one item and hides the rest.
    EXPECT_TRUE(Shown(Item(kLanguageScene, 0, 0)->FindChild("Glow")));
    EXPECT_EQ(TitleOf(Item(kLanguageScene, 0, 0)), "English");
    // The popup fits the window, so its last row is reached by scrolling.
    list->JumpToDataIndex(4);
    // The jump moves the list, and these frames let it fill the rows that came into view before
    // their items are read.
    rt_->RunFrames(2);
    EXPECT_TRUE(Shown(Item(kLanguageScene, 4, 0)));
    // Row 4, column 0 is 4 * 4 + 0 = 16, the last of the 17 codes.
    EXPECT_EQ(Item(kLanguageScene, 4, 0)->GetComponent<LanguageItemItemUI>()->_index, 16);
    for (int j = 1; j < 4; ++j) EXPECT_FALSE(Shown(Item(kLanguageScene, 4, j))) << j;
}

TEST_F(LanguageScreenTest, ChoosingALanguageAppliesItAndCloses) {
    Open(kLanguageScene, SelectLanguageScene::LanguagePickerData());
    // This read matters beyond its check: it fetches the English text before the change, so the
    // later comparison would fail if that text were still handed out.
    ASSERT_EQ(LocalizeUtils::GetText("popup/title_setting"), "Settings");
    engine::ConsoleCapture capture;
    ASSERT_TRUE(Press(Item(kLanguageScene, 2, 0))); // index 8: German
    // The row's glow follows the press at once.
    EXPECT_TRUE(Shown(Item(kLanguageScene, 2, 0)->FindChild("Glow")));
    // No frame has run since the press, so both glow checks see what the press itself did. The
    // neighbour shows that the glow went to one item and not to the whole row.
    EXPECT_FALSE(Shown(Item(kLanguageScene, 2, 1)->FindChild("Glow")));
    Settle();
    EXPECT_EQ(LanguageSettings::CurrentLanguage(), LanguageType::de);
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "de");
    // The saved value is the index in the picker, 2 * 4 + 0 = 8. The default of -1 keeps a missing
    // key apart from a stored 0, which is the index of English.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 8);
    EXPECT_TRUE(capture.Contains("Set language: de"));
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(dataSteps_, 1);
    // Only a difference from the English text is required, so rewording the German table does not
    // break the test.
    EXPECT_NE(LocalizeUtils::GetText("popup/title_setting"), "Settings");
    EXPECT_FALSE(IsOpen(kLanguageScene));

    // Opened again, the glow follows the new language.
    Open(kLanguageScene, SelectLanguageScene::LanguagePickerData());
    EXPECT_TRUE(Shown(Item(kLanguageScene, 2, 0)->FindChild("Glow")));
    EXPECT_FALSE(Shown(Item(kLanguageScene, 0, 0)->FindChild("Glow")));
}

TEST_F(LanguageScreenTest, ChoosingTheCurrentLanguageChangesNothingButCloses) {
    Open(kLanguageScene, SelectLanguageScene::LanguagePickerData());
    LocalizeUtils::GetText("button/btnyes");
    // Counted after a text was fetched, so the cache is not empty and clearing it would show as a
    // lower count.
    const size_t cached = LocalizeUtils::CachedCount();
    engine::ConsoleCapture capture;
    ASSERT_TRUE(Press(Item(kLanguageScene, 0, 0))); // English, already current
    Settle();
    EXPECT_FALSE(capture.Contains("Set language"));
    EXPECT_EQ(LocalizeUtils::CachedCount(), cached);
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(dataSteps_, 0);
    // Even the setting is not written: choosing what is already current leaves the prefs without
    // the key.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("language_local"));
    EXPECT_FALSE(IsOpen(kLanguageScene));
}

TEST_F(LanguageScreenTest, CountryPickerHandsTheChosenCodeToItsCallbackAndCloses) {
    std::vector<std::string> chosen;
    std::vector<std::string> codes = {"US", "VN", "BR", "TH", "TW", "CN", "KR", "JP", "DE"};
    Open(kCountryScene, CountryData(codes, &chosen));
    SelectLanguageScene* picker = Picker(kCountryScene);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->countryCode, "us"); // the player's country until a choice
    // Nine codes in rows of seven give two rows, of seven and of two. "DE" is the ninth code,
    // index 8 = 1 * 7 + 1, and so sits in row 1, column 1.
    ASSERT_EQ(picker->scroller->numberOfCells(), 2);
    EXPECT_FLOAT_EQ(picker->scroller->contentSize(), 2 * SelectLanguageScene::COUNTRY_CELL_HEIGHT);
    Object* germany = Item(kCountryScene, 1, 1);
    ASSERT_NE(germany, nullptr);
    EXPECT_EQ(germany->GetComponent<LanguageItemItemUI>()->_index, 8);
    // The flag path uses the code in lower case, while the title and the callback below keep it as
    // the list spelled it, "DE".
    EXPECT_EQ(FlagOf(germany), "CountryImage/de");
    EXPECT_FALSE(Shown(Item(kCountryScene, 1, 2)));
    // Country items have no glow. No flag picture is mapped: the generated stand-in is hidden and
    // the country's code names the item instead.
    EXPECT_FALSE(Shown(germany->FindChild("Glow")));
    EXPECT_FALSE(Shown(germany->FindChild("Flag")));
    EXPECT_EQ(TitleOf(germany), "DE");

    ASSERT_TRUE(Press(germany));
    Settle();
    EXPECT_EQ(chosen, std::vector<std::string>{"DE"});
    EXPECT_FALSE(IsOpen(kCountryScene));
    // The country picker never touches the language.
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(LanguageSettings::CurrentLanguage(), LanguageType::en);
    // A second press while it closes does nothing more.
    Press(germany);
    Settle();
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(LanguageScreenTest, LanguagePickerNeverCallsACallback) {
    std::vector<std::string> chosen;
    SelectLanguageData data = SelectLanguageScene::LanguagePickerData();
    data.callback = [&](const std::string& code) { chosen.push_back(code); };
    Open(kLanguageScene, data);
    ASSERT_TRUE(Press(Item(kLanguageScene, 1, 0))); // index 4: traditional Chinese
    Settle();
    EXPECT_TRUE(chosen.empty());
    // Index 4 is row 1, column 0 at four codes a row. The language is applied although a callback
    // was supplied, so the picker's type decides what a press does, not the presence of a
    // callback.
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "zh-TW");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 4);
}

TEST_F(LanguageScreenTest, PickerWithoutDataClosesAndShowsTheErrorNotice) {
    struct Case {
        const char* name;
        std::string scene;
        std::any data;
    };
    // The two cases differ in kind: an empty std::any, and one that holds a value of a type the
    // picker cannot use. Both have to end in the same notice.
    std::vector<Case> cases = {
        {"nothing", kLanguageScene, std::any{}},
        {"another kind of data", kCountryScene, std::any{std::string("us")}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ConsoleCapture capture;
        Open(c.scene, c.data);
        Settle();
        EXPECT_FALSE(IsOpen(c.scene));
        ASSERT_TRUE(IsOpen(kNotice));
        Object* text = Widget(kNotice, "Canvas/Panel/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::ui::Text>()->text(), LocalizeUtils::GetText("social/error"));
        EXPECT_TRUE(capture.Contains("[Language]"));
        // The notice has to be gone before the next case, or that case could pass on the notice
        // left by this one.
        mgr_->CloseAllPopUp();
        Settle();
    }
}

TEST_F(LanguageScreenTest, RowsThatDoNotFitTheTemplateStayEmpty) {
    // Five codes a row in a template of four items, and an empty list or zero per row: no cut rows.
    SelectLanguageData five = SelectLanguageScene::LanguagePickerData();
    five.SplitCount = 5;
    Open(kLanguageScene, five);
    SelectLanguageScene* picker = Picker(kLanguageScene);
    ASSERT_NE(picker, nullptr);
    // 17 codes in fives give rows of 5, 5, 5 and 2. The row count follows SplitCount even though
    // the template has only four items, and a row of five shows nothing rather than dropping its
    // fifth code.
    EXPECT_EQ(picker->scroller->numberOfCells(), 4);
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(Shown(Item(kLanguageScene, 0, j))) << j;
    // The last row (two codes) fits and shows indices 15 and 16.
    EXPECT_EQ(Item(kLanguageScene, 3, 1)->GetComponent<LanguageItemItemUI>()->_index, 16);
    mgr_->CloseAllPopUp();
    Settle();

    for (int split : {0, -1}) {
        SelectLanguageData d = SelectLanguageScene::LanguagePickerData();
        d.SplitCount = split;
        Open(kLanguageScene, d);
        EXPECT_EQ(Picker(kLanguageScene)->scroller->numberOfCells(), 0) << split;
        // An unusable row length gives an empty list but leaves the picker open, unlike missing
        // data, which closes it and brings up the notice.
        EXPECT_TRUE(IsOpen(kLanguageScene));
        mgr_->CloseAllPopUp();
        Settle();
    }
}
