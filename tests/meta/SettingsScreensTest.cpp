// The settings screens in the game's scene flow, headless: the switches and their off marks, the
// entries shown or hidden by the opening, the links that leave the game, the world map's reload
// answer, the quality choice, the account card and its backup time in local time, the credits,
// news and feedback popups, the smaller settings popup and the achievements rows.
#include <cstdlib>
#include <ctime>

#include "engine/core/Console.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/core/LockScene.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/quests/features/GiftCodeScene.h"
#include "meta/title/AchievementsScene.h"
#include "meta/title/BackupRestorePopupScene.h"
#include "meta/title/SettingInfoScenes.h"
#include "meta/title/WorldMapSettingScene.h"
#include "server/account/SocialManager.h"
#include "server/account/SocialUtils.h"
#include "state/daily/Daily.h"
#include "state/user/Setting.h"
#include "state/user/UserInfo.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

// Stands in for the popups of other subsystems that an entry opens, noting each opening.
class OpenedStandIn : public NxController {
public:
    // Static because the class is registered by type and the tests hold no instance to ask. The
    // count outlives a test, so BeforeStart sets it back to 0.
    static inline int opened = 0;
    void OnSet(const std::any&) override { ++opened; }
};

// Each test starts on the world map with the first tutorial done. The link handler and the
// settings callback write into the vectors of the fixture, and the tests read what arrived there.
// GoogleTest builds a new fixture for each test, so the vectors start empty and openerWorks starts
// true.
class SettingsScreensTest : public MetaTest {
public:
    void BeforeStart() override {
        Boot();
        NxApplication::RegisterController<OpenedStandIn>("GiftCodeScene");
        OpenedStandIn::opened = 0;
        ToWorldMap();
        FinishFirstTutorial();
        // Checked once here, because several tests use the instance without a check of their own.
        ASSERT_TRUE(LockScene::Instance);
        // The handler takes the place of the real browser and holds a pointer to this fixture, so
        // TearDown has to remove it before the fixture is gone.
        engine::platform::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            // This is the answer the game gets about whether the page opened. The address is noted
            // either way.
            return openerWorks;
        });
    }
    void TearDown() override {
        engine::platform::UrlOpener::SetHandler(nullptr);
        // The gift-code entry sets this static callback when it is pressed, so it is cleared to
        // keep it out of the next test.
        GiftCodeScene::onGranted = nullptr;
        MetaTest::TearDown();
    }
    // Opens the settings as the world map does, with a callback noting its answers.
    void OpenSettings() {
        WorldMapSettingData d;
        // Answers are appended and not overwritten, so a test can check how many came as well as
        // which.
        d.Callback = [this](PopupCallbackType t) { answers.push_back(t); };
        mgr->PopUp(WorldMapSettingScene::SCENE_NAME, d);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(Settings()) && !mgr->IsBusy(); }));
    }
    // Needs a popup with a BtnClose directly in its panel. A failed ASSERT in this helper is
    // recorded but ends the helper alone, and the calling test goes on.
    void Close(const std::string& scene) {
        ASSERT_TRUE(Press(scene, "Canvas/Panel/BtnClose")) << scene;
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(scene) && !mgr->IsBusy(); })) << scene;
    }
    static std::string Settings() { return WorldMapSettingScene::SCENE_NAME; }
    // Gives null when the entry or its SettingButton is missing. A hidden entry is still found,
    // which the tests rely on when they ask whether it is active.
    SettingButton* Entry(const std::string& name) {
        engine::Object* o = Widget(Settings(), "Canvas/Panel/" + name);
        return o ? o->GetComponent<SettingButton>() : nullptr;
    }

    std::vector<std::string> opened;
    bool openerWorks = true;
    std::vector<PopupCallbackType> answers;
};

TEST_F(SettingsScreensTest, EachSwitchFlipsItsSavedValueAndItsOffMark) {
    OpenSettings();
    struct Case {
        const char* button;
        // A pointer to member lets one loop read the four settings, as s.*c.value, whatever the
        // button.
        int Setting::*value;
    } cases[] = {{"BtnSound", &Setting::sound}, {"BtnMusic", &Setting::music}, {"BtnShake", &Setting::shake},
                 {"BtnBattery", &Setting::batterySave}};
    Setting& s = BaseUser::Instance().SettingData();
    for (const Case& c : cases) {
        SettingButton* b = Entry(c.button);
        ASSERT_TRUE(b && b->offGo.Get()) << c.button;
        // The starting value is read and not assumed. Two taps check both directions and leave the
        // switch as it was.
        const int before = s.*c.value;
        for (int tap = 0; tap < 2; ++tap) {
            // A new capture for each tap, so the vibration lines of an earlier tap are not counted
            // again.
            engine::ConsoleCapture log;
            ASSERT_TRUE(Press(Settings(), std::string("Canvas/Panel/") + c.button));
            // If the switch starts off (0), tap 0 gives true == true, so on, and tap 1 gives false
            // == true, so off. If it starts on, tap 0 gives true == false, so off, and tap 1 turns
            // it on.
            const bool on = (tap == 0) == (before == 0);
            EXPECT_EQ(s.*c.value != 0, on) << c.button << " tap " << tap;
            EXPECT_EQ(b->offGo->activeSelf(), !on) << c.button << ": the off mark shows exactly when it is off";
            // Just one case vibrates: the shake switch going on. Switching it off, or touching
            // another switch, must log nothing.
            const bool vibrates = std::string(c.button) == "BtnShake" && on;
            EXPECT_EQ(log.Count("[Setting] Vibrate"), vibrates ? 1 : 0) << c.button << " tap " << tap;
        }
    }
}

TEST_F(SettingsScreensTest, TheOpeningShowsGiftCodesOnlyWhenSwitchedOnAndAchievementsOnlyWhenSignedIn) {
    // Set before the settings open, because the opening decides which entries show. That is why
    // the screen is closed and opened again after the flag changes below.
    LockScene::Instance->OpenGiftCode = false;
    OpenSettings();
    EXPECT_FALSE(Entry("BtnGiftCode")->gameObject()->activeSelf());
    EXPECT_FALSE(Entry("BtnAchievement")->gameObject()->activeSelf()) << "nobody is signed in";
    // A gift-code button elsewhere does nothing while the switch is off.
    Entry("BtnGiftCode")->OnClickBtn();
    // Gives an opened popup the time to arrive; without it a count of 0 would prove little.
    Settle();
    EXPECT_EQ(OpenedStandIn::opened, 0);
    Close(Settings());
    LockScene::Instance->OpenGiftCode = true;
    OpenSettings();
    EXPECT_TRUE(Entry("BtnGiftCode")->gameObject()->activeSelf());
    // The shown entries close up: the entry after a hidden one takes its place.
    engine::Object* checkIn = Entry("BtnCheckIn")->gameObject();
    engine::Object* backup = Entry("BtnBackup")->gameObject();
    // Compares the order along the row and not exact positions, so a change of spacing does not
    // break the test.
    EXPECT_GT(engine::ui::RectTransform::Of(checkIn)->anchoredPosition().x,
              engine::ui::RectTransform::Of(backup)->anchoredPosition().x);
}

TEST_F(SettingsScreensTest, TheWorldMapReloadsOnlyAfterAClaimThatGrantedSomething) {
    struct Case {
        bool granted;
        PopupCallbackType answer;
    } cases[] = {{true, PopupCallbackType::ReloadWorldMap}, {false, PopupCallbackType::None}};
    for (const Case& c : cases) {
        answers.clear();
        OpenSettings();
        ASSERT_TRUE(Press(Settings(), "Canvas/Panel/BtnGiftCode"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("GiftCodeScene") && !mgr->IsBusy(); }));
        ASSERT_TRUE(GiftCodeScene::onGranted);
        if (c.granted) GiftCodeScene::onGranted();
        mgr->Close(false, {});
        Settle();
        answers.clear(); // the answers given while the gift-code popup covered the screen
        Close(Settings());
        // Closing gives exactly one answer, even when nothing was granted: then it is None, not
        // silence.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
    }
}

TEST_F(SettingsScreensTest, TheFirstAnswerAfterAnOpeningStands) {
    OpenSettings();
    ASSERT_TRUE(Press(Settings(), "Canvas/Panel/BtnGiftCode"));
    ASSERT_TRUE(GiftCodeScene::onGranted);
    GiftCodeScene::onGranted();
    EXPECT_EQ(WorldMapSettingScene::CallbackType, PopupCallbackType::ReloadWorldMap);
    // Puts in an answer other than the reload. The next grant tries to set the reload again, so a
    // replaced answer would show in the last check.
    WorldMapSettingScene::CallbackType = PopupCallbackType::None;
    WorldMapSettingScene::CallbackType = PopupCallbackType::GoToMainMenu;
    GiftCodeScene::onGranted();
    EXPECT_EQ(WorldMapSettingScene::CallbackType, PopupCallbackType::GoToMainMenu) << "a set answer is not replaced";
}

TEST_F(SettingsScreensTest, TheLinksOpenInTheBrowserOrSayTheyCannot) {
    OpenSettings();
    struct Case {
        const char* button;
        std::string address;
    } cases[] = {{"BtnCommunity", SocialUtils::FACEBOOK_WEB_ADDRESS + SocialUtils::FACEBOOK_GROUP_ID},
                 {"BtnMoreGame", SocialUtils::STORE_WEB_ADDRESS + SocialUtils::MORE_GAME_ID},
                 {"BtnRate", SocialUtils::STORE_WEB_ADDRESS + SocialUtils::APPLICATION_ID}};
    for (const Case& c : cases) {
        // Emptied for each link, so that the size check proves one press opens one page.
        opened.clear();
        ASSERT_TRUE(Press(Settings(), std::string("Canvas/Panel/") + c.button));
        ASSERT_EQ(opened.size(), 1u) << c.button;
        EXPECT_EQ(opened[0], c.address) << c.button;
        // While the opener reports success, no explanation may pop up.
        EXPECT_FALSE(mgr->IsSceneActive(SceneNameConstants::NOTIFY_POPUP));
    }
    // From now on the handler reports failure, though it still notes the address. The same button
    // must then lead to the notice.
    openerWorks = false;
    ASSERT_TRUE(Press(Settings(), "Canvas/Panel/BtnCommunity"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(SceneNameConstants::NOTIFY_POPUP); }))
        << "a page the desktop cannot open is explained";
}

TEST_F(SettingsScreensTest, TheChosenQualityCannotBeChosenAgain) {
    OpenSettings();
    // The buttons are told apart by the number at the end of their names, Quality0 to Quality2,
    // which is also the stored level.
    auto button = [&](int q) {
        return Widget(Settings(), "Canvas/Panel/Quality" + std::to_string(q))->GetComponent<engine::ui::Button>();
    };
    // The chosen one looks chosen (a selected tab, not a disabled button); pressing it does nothing.
    auto chosen = [&](int q) { return button(q)->gameObject()->GetComponent<engine::ui::Image>()->color() == UiSkin::kTabSelected; };
    const int level = BaseUser::Instance().SettingData().qualityLevel;
    // Checks all three buttons, so two chosen tabs fail as well as none. With level 1 the expected
    // row is false, true, false.
    for (int q = 0; q < 3; ++q) EXPECT_EQ(chosen(q), q == level) << q;
    ASSERT_TRUE(Press(Settings(), "Canvas/Panel/Quality" + std::to_string(level)));
    EXPECT_EQ(BaseUser::Instance().SettingData().qualityLevel, level);
    for (int q = 0; q < 3; ++q) EXPECT_EQ(chosen(q), q == level) << q;
    // Picks a level that differs from the current one: 0 leads to 1, while 1 and 2 lead to 0.
    const int other = level == 0 ? 1 : 0;
    ASSERT_TRUE(Press(Settings(), "Canvas/Panel/Quality" + std::to_string(other)));
    EXPECT_EQ(BaseUser::Instance().SettingData().qualityLevel, other);
    for (int q = 0; q < 3; ++q) EXPECT_EQ(chosen(q), q == other) << q;
}

// ---- the account card ----

class LocalZone {
public:
    // Changes the time zone of the whole process for as long as the object lives. The destructor
    // undoes it, so the zone is put back even when a failed ASSERT leaves the test early.
    explicit LocalZone(const char* tz) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the change is then sure to reach the local time
        // functions.
        tzset();
    }
    ~LocalZone() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    // Tells an unset TZ from an empty one: the destructor removes the variable in the first case
    // and writes the old text back in the second.
    bool had_ = false;
};

TEST_F(SettingsScreensTest, TheBackupTimeIsShownInTheLocalTime) {
    // In this POSIX form the number is what is added to local time to reach UTC, so a minus sign
    // means a zone ahead of it.
    LocalZone zone("UTC-7"); // seven hours east of Greenwich
    const std::string label = LocalizeUtils::GetText("worldmap/time_backup_late") + ": ";
    // Stored times are in UTC. 12:00:00 plus seven hours is 19:00:00 on the same day; 20:30:05 on
    // the last day of the year becomes 03:30:05 on the first day of the next, so day, month and
    // year carry over. An empty value says never, and an unreadable one gives an empty text,
    // without even the label.
    struct Case {
        const char* stored;
        std::string shown;
    } cases[] = {{"", label + LocalizeUtils::GetText("worldmap/time_backup_never")},
                 {"2026-12-28 12:00:00", label + "2026-12-28 19:00:00"},
                 {"2026-12-31 20:30:05", label + "2027-01-01 03:30:05"},
                 {"yesterday at noon", ""}};
    for (const Case& c : cases) EXPECT_EQ(AccountCard::BackupTimeText(c.stored), c.shown) << c.stored;
    // Starts after the loop, so the unreadable time among the cases is not counted here. A time
    // without its date is refused too.
    engine::ConsoleCapture log;
    AccountCard::BackupTimeText("12:00");
    EXPECT_EQ(log.Count("[Backup]"), 1) << "an unreadable time is named in the log";
}

TEST_F(SettingsScreensTest, TheCardShowsTheProfileOrWhatTheAccountKnows) {
    // The card's functions take no manager as an argument, yet they see the country code set on
    // this one, so it has to live until the checks are done.
    SocialManager social;
    social.setCountryCode("VN");
    UserInfo& info = BaseUser::Instance().UserInfoData();
    // With the profile empty, the card falls back on what the account knows. Once both country and
    // name are filled in below, the profile wins.
    info.country.clear();
    info.name.clear();
    info.google_name = "Player One";
    EXPECT_EQ(AccountCard::CountryCode(), "vn") << "the social layer's code, in lower case";
    EXPECT_EQ(AccountCard::ShownName("Name"), "Player One");
    info.country = "de";
    info.name = "Ann";
    EXPECT_EQ(AccountCard::CountryCode(), "de");
    EXPECT_EQ(AccountCard::ShownName("Name"), "Ann");
    // With neither a profile name nor an account name, the text passed in by the caller is shown.
    info.name.clear();
    info.google_name.clear();
    EXPECT_EQ(AccountCard::ShownName("Name"), "Name");

    // Written before the popup opens, so that its line is built from an empty backup time.
    engine::PlayerPrefs::SetString(BackupRestorePopupScene::TIME_BACKUP, "");
    mgr->PopUp(BackupRestorePopupScene::SCENE_NAME);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(BackupRestorePopupScene::SCENE_NAME) && !mgr->IsBusy(); }));
    auto text = [&](const char* name) {
        return Widget(BackupRestorePopupScene::SCENE_NAME, std::string("Canvas/Panel/") + name)->GetComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(text("lbTimeBackup"), LocalizeUtils::GetText("worldmap/time_backup_late") + ": " +
                                        LocalizeUtils::GetText("worldmap/time_backup_never"))
        << "no backup yet, and the line says so";
    // rfind with start 0 can match at the very beginning alone, so a result of 0 means the text
    // starts with this prefix. What follows the bracket is left open.
    EXPECT_EQ(text("versionLabel").rfind("v" + LockScene::Instance->version + " (", 0), 0u);
    EXPECT_EQ(text("userIdLabel").rfind("ID: ", 0), 0u);
    // This is how the line would read if both of its parts were empty.
    EXPECT_NE(text("userIdLabel"), "ID:  ()") << "never an empty id";
}

// ---- credits, news and feedback ----

TEST_F(SettingsScreensTest, TheCreditsStartAtTheTopFadedInFromTransparentEachTime) {
    // Two openings, because the fade and the scroll position must start afresh when the popup is
    // shown again, not just the first time.
    for (int opening = 0; opening < 2; ++opening) {
        mgr->PopUp(CreditScene::SCENE_NAME);
        // Does not wait for the manager to be idle, unlike the other tests: the fade may be well
        // on its way by then, and the check for low alpha would fail.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(CreditScene::SCENE_NAME); }));
        auto* credits = Ctrl<CreditScene>(CreditScene::SCENE_NAME);
        ASSERT_TRUE(credits && !credits->Contents().empty());
        for (const auto& g : credits->Contents()) EXPECT_LT(g->alpha(), 0.5f) << "opening " << opening;
        // The first entry is enough to show that the fade runs to its end.
        ASSERT_TRUE(RunUntil([&] { return credits->Contents().front()->alpha() >= 1.0f; }, 3));
        engine::ui::RectTransform* content = credits->_scrollView->content();
        EXPECT_EQ(content->anchoredPosition().y, 0) << "the list starts at its top";
        // Leaves the list away from its top, so the check for 0 in the second round proves that
        // the opening resets it.
        content->SetAnchoredPosition({0, 150}); // scrolled down before closing
        Close(CreditScene::SCENE_NAME);
    }
}

TEST_F(SettingsScreensTest, TheNewsShowsItsTextWithALineBreak) {
    mgr->PopUp(NewsFeedScene::SCENE_NAME);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(NewsFeedScene::SCENE_NAME) && !mgr->IsBusy(); }));
    auto* news = Ctrl<NewsFeedScene>(NewsFeedScene::SCENE_NAME);
    // The text is complete at once and just its alpha grows, so it can be compared before the fade
    // ends.
    EXPECT_EQ(news->lb->text(), LocalizeUtils::GetText("news_feed/news_feed") + "\n");
    ASSERT_TRUE(RunUntil([&] { return news->lb->alpha() >= 1.0f; }, 3));
}

TEST_F(SettingsScreensTest, FeedbackFromABattleLetsTheBattleGoOnOncePerClosing) {
    mgr->PopUp(FeedbackBetaScene::SCENE_NAME);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(FeedbackBetaScene::SCENE_NAME) && !mgr->IsBusy(); }));
    Close(FeedbackBetaScene::SCENE_NAME); // from the settings: nothing to call
    std::vector<PopupCallbackType> calls;
    RewardGamePlayData result;
    // The same data serves both openings, and the answers are collected in the order they come.
    result.callback = [&](PopupCallbackType t) { calls.push_back(t); };
    // The count must be 1 after the first closing and 2 after the second. A callback left over
    // from an earlier opening and called again would push it higher.
    for (int opening = 1; opening <= 2; ++opening) {
        mgr->PopUp(FeedbackBetaScene::SCENE_NAME, result);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(FeedbackBetaScene::SCENE_NAME) && !mgr->IsBusy(); }));
        ASSERT_TRUE(Press(FeedbackBetaScene::SCENE_NAME, "Canvas/Panel/BtnQuit"));
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(FeedbackBetaScene::SCENE_NAME) && !mgr->IsBusy(); }));
        ASSERT_EQ(calls.size(), size_t(opening));
        EXPECT_EQ(calls.back(), PopupCallbackType::Continue);
    }
}

// ---- the smaller settings popup ----

TEST_F(SettingsScreensTest, TheDeveloperToolsShowInATestBuildAndClearTheirRecords) {
    for (bool testBuild : {false, true}) {
        // Set before the popup opens, so that the opening sees the right kind of build.
        LockScene::Instance->IsTest = testBuild;
        mgr->PopUp(SettingPopupScene::SCENE_NAME);
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(SettingPopupScene::SCENE_NAME) && !mgr->IsBusy(); }));
        EXPECT_EQ(Widget(SettingPopupScene::SCENE_NAME, "Canvas/DeveloperTools")->activeSelf(), testBuild);
        if (testBuild) {
            RollupData& rollup = BaseUser::Instance().Daily().Rollup();
            // Filled with values that differ from the cleared state, so that the two checks after
            // the press can tell a clearing from nothing happening.
            rollup.day_rollup = 5;
            rollup.received = true;
            // Empties the save queue first; whatever is queued afterwards then comes from the
            // press and shows that the cleared record is to be saved.
            AutoSaveData::ClearStack();
            ASSERT_TRUE(Press(SettingPopupScene::SCENE_NAME, "Canvas/DeveloperTools/BtnClearDailyGift"));
            EXPECT_EQ(rollup.day_rollup, 0);
            EXPECT_FALSE(rollup.received);
            EXPECT_GT(AutoSaveData::QueuedCount(), 0u);
        }
        Close(SettingPopupScene::SCENE_NAME);
    }
    // The flag belongs to a static instance, so it is put back.
    LockScene::Instance->IsTest = false;
}

TEST_F(SettingsScreensTest, TheAchievementsShowEveryRowOfTheTableWithItsProgress) {
    SocialManager social;
    // A reference to the manager's own table, so the two lines below change what the screen reads.
    auto& table = social.Achievements().Achievements();
    table["ach_first_victory"] = {"ach_first_victory", true, 100};
    table["ach_campaign_stars"] = {"ach_campaign_stars", false, 0};
    const auto rows = AchievementsScene::Rows();
    // The manager knows two achievements, yet five rows come back: the rows follow the game's own
    // table, and the manager adds just the progress.
    ASSERT_EQ(rows.size(), 5u) << "every row of the table";
    EXPECT_EQ(rows[0].id, "ach_first_victory");
    EXPECT_TRUE(rows[0].completed);
    EXPECT_EQ(rows[0].current, rows[0].target);
    // Covers the row the manager knows as unfinished as well as the rows it knows nothing about;
    // both count as not completed, with progress 0.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].completed) << rows[i].id;
        EXPECT_EQ(rows[i].current, 0) << rows[i].id;
        EXPECT_NE(rows[i].name, rows[i].id) << "a name, not the id";
    }
    mgr->PopUp(AchievementsScene::SCENE_NAME);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(AchievementsScene::SCENE_NAME) && !mgr->IsBusy(); }));
    // The row's object is named after the achievement's id, so a changed id has to be changed here
    // as well.
    engine::Object* first = Widget(AchievementsScene::SCENE_NAME, "Canvas/Panel/Scroll/Content/Row_ach_first_victory/Progress");
    ASSERT_TRUE(first);
    // A finished row shows the word for completed in place of its numbers.
    EXPECT_EQ(first->GetComponent<engine::ui::Text>()->text(), LocalizeUtils::GetText("achievement/completed"));
}

} // namespace
} // namespace metatest
