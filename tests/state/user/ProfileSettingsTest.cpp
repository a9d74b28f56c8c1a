// The profile and settings records, the encyclopedia and the tutorial flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "state/user/Guide.h"
#include "state/progress/Info.h"
#include "state/user/Setting.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;
using Data::GameMode;
using Data::SlotType;

// Refresh repairs the profile after loading: a language it cannot use is replaced by the one
// chosen in the settings, and a missing country is taken from the countryCode hook. Values that
// are already good stay.
TEST_F(StateTest, ProfileFillsCountryAndLanguageAtRefresh) {
    StateServices::Hooks().countryCode = [] { return std::string("VN"); };
    struct Case {
        const char* saved;
        const char* expected;
    };
    // With settings language 8 the replacement is "de". The empty text, "e" and "zhtw" are not two
    // letters long and are replaced; "iv" has two letters but is replaced as well; "fr" is kept.
    const Case cases[] = {{"iv", "de"}, {"", "de"}, {"zhtw", "de"}, {"e", "de"}, {"fr", "fr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new root per row keeps the language repaired in one row from reaching the next. Both
        // texts must be stored before LoadData reads them.
        BaseUser::ResetInstance();
        Store("user_info", nlohmann::json{{"l", c.saved}, {"c", "US"}}.dump());
        Store("setting", R"({"l": 8})");
        BaseUser::Instance().LoadData();
        BaseUser::Instance().RefreshData();
        EXPECT_EQ(BaseUser::Instance().UserInfoData().language, c.expected);
        // The hook answers "VN", yet the saved "US" wins: the hook only fills a gap.
        EXPECT_EQ(BaseUser::Instance().UserInfoData().country, "US");
    }
    BaseUser::ResetInstance();
    // With the store empty there is no saved country, so this time the refresh takes "VN" from the
    // hook.
    store_->DeleteAll();
    BaseUser::Instance().LoadData();
    BaseUser::Instance().RefreshData();
    EXPECT_EQ(BaseUser::Instance().UserInfoData().country, "VN");
}

// Follows the login data through a save and a reload, then checks it against the login hooks.
TEST_F(StateTest, ProfileLoginFlagsAndAccounts) {
    BaseUser::Instance().LoadUserInfoData();
    UserInfo& u = BaseUser::Instance().UserInfoData();
    u.SetUserIgnoreFirstLogin(true);
    u.token_id = "player-7";
    u.SetAccountName("a@example.com");
    EXPECT_FALSE(u.CheckAccountOldName("a@example.com"));
    EXPECT_TRUE(u.CheckAccountOldName("b@example.com"));
    u.SetAccountOldName("old@example.com");
    EXPECT_TRUE(u.CheckShowOldEmail());
    u.SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadUserInfoData();
    UserInfo& loaded = BaseUser::Instance().UserInfoData();
    EXPECT_TRUE(loaded.UserIgnoreFirstLogin()) << "the title screen does not ask again";
    EXPECT_EQ(loaded.GmailOld, "old@example.com");
    // The text also holds the results of CheckShowOldEmail and UserIgnoreFirstLogin as JSON
    // booleans, next to the members with short names.
    const auto j = nlohmann::json::parse(loaded.ToJsonText());
    EXPECT_EQ(j["2"], 0);
    EXPECT_EQ(j["CheckShowOldEmail"], true);
    EXPECT_EQ(j["UserIgnoreFirstLogin"], true);

    // The login is confirmed because the hook reports an authenticated user whose id equals the
    // token_id saved above, "player-7".
    StateServices::Hooks().isAuthenticated = [] { return true; };
    StateServices::Hooks().loginUserId = [] { return std::string("player-7"); };
    EXPECT_TRUE(loaded.CheckVertifyLogin());
    loaded.SetUserIgnoreFirstLogin(false);
    EXPECT_FALSE(loaded.UserIgnoreFirstLogin());
}

// Both building a Setting and loading one push values to the device through the hooks, so the
// hooks must be in place before either happens.
TEST_F(StateTest, SettingsDefaultsApplyToTheDevice) {
    std::vector<std::string> device;
    StateHooks& h = StateServices::Hooks();
    h.isLowEndDevice = [] { return true; };
    h.setUpBatterySave = [&](bool on) { device.push_back(on ? "battery on" : "battery off"); };
    h.setUpQualityLevel = [&](int q) { device.push_back("quality " + std::to_string(q)); };
    h.setCanPlayMusic = [&](bool on) { device.push_back(on ? "music on" : "music off"); };
    Setting s;
    EXPECT_EQ(s.batterySave, 1);
    // A low-end device starts with battery saving on and quality 2. The whole list is compared, so
    // the constructor may make no further call to these hooks, such as one for music.
    EXPECT_EQ(device, (std::vector<std::string>{"battery on", "quality 2"}));

    Store("setting", R"({"l": 3, "m": 0, "s": 1, "sh": 0, "b": 0, "q": 1, "h0": 4})");
    device.clear();
    // Loads the settings record alone. The calls made by the constructor were cleared just before,
    // so the list now starts empty.
    BaseUser::Instance().LoadSettingData();
    Setting& live = BaseUser::Instance().SettingData();
    EXPECT_EQ(live.language, 3);
    EXPECT_EQ(live.music, 0);
    EXPECT_EQ(live.shake, 0);
    EXPECT_EQ(live.qualityLevel, 1);
    EXPECT_EQ(live.selectedHero_0, -1) << "older hero choices are never read back";
    EXPECT_EQ(device.back(), "battery off");
    // Searched for anywhere in the list, because the test fixes only the last call, the battery
    // one.
    EXPECT_NE(std::find(device.begin(), device.end(), "music off"), device.end());
    // Nothing was changed by hand here: loading the settings is enough to queue them for saving.
    EXPECT_TRUE(AutoSaveData::IsQueued("setting"));
}

// Follows the language index through its three outcomes: already shown, changed and unknown. The
// index is kept in the plain store under "language_local", apart from the settings record.
TEST_F(StateTest, SettingsLanguageChange) {
    std::vector<std::string> calls;
    StateHooks& h = StateServices::Hooks();
    h.setCurrentLanguageCode = [&](const std::string& c) { calls.push_back("code " + c); };
    // Keeps answering "en", which is the code of index 0, so SetLanguage(0) finds nothing to do:
    // no hook runs, no key is written and nothing is logged.
    h.currentLanguageCode = [] { return std::string("en"); };
    h.languageChanged = [&] { calls.push_back("event"); };
    h.languageReload = [&] { calls.push_back("reload"); };
    Setting s;
    engine::ConsoleCapture capture;
    s.SetLanguage(0);
    EXPECT_TRUE(calls.empty()) << "the language already shown changes nothing";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("language_local"));
    EXPECT_FALSE(capture.Contains("Set language"));

    s.SetLanguage(4);
    // The order matters: the code is set first, then the texts are reloaded, and only then are
    // listeners told, so they find the new language in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"code zh-TW", "reload", "event"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_local", -1), 4);
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "the plain store is written out at once";
    // The index has its own key, so a language change does not queue the settings record.
    EXPECT_FALSE(AutoSaveData::IsQueued("setting"));

    // An index without a language is logged and the previous one, 4, stays.
    s.SetLanguage(99);
    EXPECT_EQ(s.language, 4);
    EXPECT_TRUE(capture.Contains("[Setting] Unknown language: 99"));

    // Written behind the record's back to show that ApplyLanguage takes the index from the plain
    // store and not from the field, which still holds 4. Index 13 gives "ru".
    engine::PlayerPrefs::SetInt("language_local", 13);
    s.ApplyLanguage();
    EXPECT_EQ(s.language, 13);
    EXPECT_TRUE(capture.Contains("Apply language: ru"));
}

// Each game mode has its own hero slots. Within a mode a hero can fill one slot only, and reading
// a slot hides a hero who is locked.
TEST_F(StateTest, SettingsHeroSlotsPerMode) {
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    // Needed because GetSlotHeroId answers -1 for a locked hero, whatever the slot holds.
    info.Heroes[5].SetUnlock(true);
    Setting& s = BaseUser::Instance().SettingData();
    s.SetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT0, 5);
    // Putting hero 5 in the second slot takes him out of the first, which then reads -1.
    s.SetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT1, 5);
    EXPECT_EQ(s.GetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT0), -1);
    EXPECT_EQ(s.GetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT1), 5);
    s.SetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT2, -1);
    EXPECT_EQ(s.GetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT1), 5) << "-1 removes nothing else";
    s.SetSlotHeroId(GameMode::CHALLENGE, SlotType::SLOT0, 3); // hero 3 is locked
    EXPECT_EQ(s.GetSlotHeroId(GameMode::CHALLENGE, SlotType::SLOT0), -1);
    // A slot value outside those in use also reads as -1.
    EXPECT_EQ(s.GetSlotHeroId(GameMode::CHALLENGE, static_cast<SlotType>(5)), -1);

    const auto j = nlohmann::json::parse(s.ToJsonText());
    EXPECT_EQ(j["00"]["CAMPAIGN"]["01"], 5);
    // The locked hero 3 is stored although the getter answered -1 above. The lock is applied when
    // the slot is read, so the choice itself is not lost.
    EXPECT_EQ(j["00"]["CHALLENGE"]["00"], 3);
    s.SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    // Only the settings were saved, so after the reload hero 5 is locked again and must be
    // unlocked before his slot can be read.
    BaseUser::Instance().InfoData().Heroes[5].SetUnlock(true);
    EXPECT_EQ(BaseUser::Instance().SettingData().GetSlotHeroId(GameMode::CAMPAIGN, SlotType::SLOT1), 5);

    // A child slot record asks its owner to be saved.
    AutoSaveData::ClearStack();
    // The queue is empty at this point, so a queued "setting" can only come from the child record
    // passing its request on.
    BaseUser::Instance().SettingData().GetOrCreateSlotHeroData(GameMode::TOURNAMENT).AddStackSaveData();
    EXPECT_TRUE(AutoSaveData::IsQueued("setting"));
}

// Covers what the encyclopedia unlocks by default, what a refresh adds from the maps passed, and
// how an older saved text is brought up to date.
TEST_F(StateTest, EncyclopediaDefaultsMigrationAndRefresh) {
    // Four maps with awkward content: map 2 has no enemies, and map 3 names enemy 99, an id that
    // the refresh has to pass over.
    std::vector<std::vector<int>> enemiesInMap = {{1, 2}, {2, 3}, {}, {4, 99}};
    StateServices::Content().enemiesInMap = [&](int i) -> std::optional<std::vector<int>> {
        // An index outside the four lists gives nullopt, which means that the map does not exist.
        // An empty list, as for map 2, is a valid map.
        if (i < 0 || static_cast<size_t>(i) >= enemiesInMap.size()) return std::nullopt;
        return enemiesInMap[static_cast<size_t>(i)];
    };
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    Guide& g = user.GuideData();
    EXPECT_TRUE(g.CheckUnlockEnemy(0));
    EXPECT_FALSE(g.CheckUnlockEnemy(1));
    EXPECT_TRUE(g.CheckUnlockTower(0, 0));
    EXPECT_FALSE(g.CheckUnlockTower(0, 1));
    EXPECT_EQ(g.Towers().size(), 8u);
    EXPECT_EQ(g.Towers().count(301), 1u);

    // Only map 3 has a star, yet the refresh goes through maps 0 to 3. Maps 0 and 1 give enemies
    // 1, 2 and 3, and map 3 gives enemy 4. Enemy 5 is in no list and stays locked.
    user.InfoData().Maps[3].Star = 1;
    engine::ConsoleCapture capture;
    user.RefreshData();
    for (int id : {0, 1, 2, 3, 4}) EXPECT_TRUE(g.CheckUnlockEnemy(id)) << id;
    EXPECT_FALSE(g.CheckUnlockEnemy(5));
    EXPECT_TRUE(AutoSaveData::IsQueued("guide"));

    // The refresh now goes up to map 5, and maps 4 and 5 have no list. Each is logged once in
    // total, so the earlier refresh, which ended at map 3, did not ask for them.
    user.InfoData().Maps[5].Star = 1;
    user.RefreshData();
    EXPECT_EQ(capture.Count("[UnlockEnemy] map not exist: 4"), 1);
    EXPECT_EQ(capture.Count("[UnlockEnemy] map not exist: 5"), 1);

    // Older text: fewer enemies, a tower key this build no longer has, a locked enemy 0.
    BaseUser::ResetInstance();
    Store("guide", R"({"en": [{"i": 0, "u": 0}, {"i": 1, "u": 1, "IsUnlock": true}], "00": {"101": {"i": 101, "u": 1}, "999": {"u": 1}}})");
    BaseUser::Instance().LoadData();
    Guide& loaded = BaseUser::Instance().GuideData();
    EXPECT_FALSE(loaded.CheckUnlockEnemy(0)) << "until the refresh";
    EXPECT_TRUE(loaded.CheckUnlockEnemy(1));
    // The saved key "101" answers for CheckUnlockTower(1, 1). Key 999 is dropped on loading.
    EXPECT_TRUE(loaded.CheckUnlockTower(1, 1));
    EXPECT_EQ(loaded.Towers().count(999), 0u);
    BaseUser::Instance().RefreshData();
    // Enemy 0 was saved as locked, and the refresh unlocks him whatever the text said.
    EXPECT_TRUE(loaded.CheckUnlockEnemy(0));
    const auto j = nlohmann::json::parse(loaded.ToJsonText());
    // The stored entry for 101 had only "u": 1, so this boolean follows from the unlock value and
    // need not be present in older texts.
    EXPECT_EQ(j["00"]["101"]["IsUnlock"], true);
    loaded.UnlockAllEnemy();
    loaded.UnlockAllTower();
    EXPECT_TRUE(loaded.CheckUnlockTower(3, 1));
}

// The first part checks the flags that a refresh works out from the maps passed; the rest calls
// the flag methods directly.
TEST_F(StateTest, TutorialFlags) {
    struct Case {
        const char* name;
        std::string saved;
        std::vector<int> passedMaps;
        int completeTournament;
        int theme2;
    };
    // With "2" at 0 a star on map 0 is enough to complete the tournament tutorial. With "2" at 1
    // it takes map 2, so the third row stays at 0 and the fourth gives 1. The last row passes map
    // 20 only, which sets the theme flag but leaves the tournament one at 0.
    const Case cases[] = {
        {"player from before the tournament tutorial who passed map 0", R"({"2": 0})", {0}, 1, 0},
        {"new player", "", {}, 0, 0},
        {"the one-time check has run: only map 2 completes it", R"({"2": 1})", {0}, 0, 0},
        {"map 2 passed", R"({"2": 1})", {0, 1, 2}, 1, 0},
        {"map 20 passed", R"({"2": 1})", {20}, 0, 1},
    };
    // Set before loading, so that the Maps list reaches index 20, which the last row uses.
    StateServices::Content().MaxNumberMap = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseUser::ResetInstance();
        store_->DeleteAll();
        // An empty text means that nothing is stored, as for a new player.
        if (!c.saved.empty()) Store("tutorial_data", c.saved);
        BaseUser& user = BaseUser::Instance();
        user.LoadData();
        // The stars go in between load and refresh: loading would replace them, and the refresh
        // needs them to set the flags.
        for (int m : c.passedMaps) user.InfoData().Maps[static_cast<size_t>(m)].Star = 3;
        user.RefreshData();
        EXPECT_EQ(user.TutorialData().completeTournament, c.completeTournament);
        EXPECT_EQ(user.TutorialData().completeSelectWorldmapTheme2, c.theme2);
        // Each refresh leaves this at 1, so the easier rule for older players is applied once and
        // not again later.
        EXPECT_EQ(user.TutorialData().isCheckCompleteTournament, 1);
    }

    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    TutorialData& t = BaseUser::Instance().TutorialData();
    Info& info = BaseUser::Instance().InfoData();
    AutoSaveData::ClearStack();
    // Only map 0 has a skip flag. Another map leaves skipMap0 alone, yet the record is still
    // queued for saving.
    t.SetAndSaveSkipMap(5);
    EXPECT_EQ(t.skipMap0, 0);
    EXPECT_TRUE(AutoSaveData::IsQueued("tutorial_data"));
    t.SetAndSaveSkipMap(0);
    EXPECT_TRUE(t.IsCompletFirstTutorial());

    EXPECT_FALSE(t.CanShowTournamentTutorial()) << "map 2 not passed";
    info.Maps[2].Star = 1;
    EXPECT_TRUE(t.CanShowTournamentTutorial());
    t.SetCompleteTournament();
    EXPECT_FALSE(t.CanShowTournamentTutorial());

    // Index 39 needs at least 40 maps, and the new limit takes effect only when a new root loads
    // its records.
    StateServices::Content().MaxNumberMap = 40;
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    TutorialData& t2 = BaseUser::Instance().TutorialData();
    BaseUser::Instance().InfoData().Maps[39].Star = 2;
    // The dialog opens by itself only for map 39, once it is passed and as long as it has not been
    // shown. After that only the way to show it again remains.
    EXPECT_TRUE(t2.CanAutoShowDialogMap39(39));
    EXPECT_FALSE(t2.CanAutoShowDialogMap39(38));
    t2.SetHadShowDialogMap39(true);
    EXPECT_FALSE(t2.CanAutoShowDialogMap39(39));
    EXPECT_TRUE(t2.CanReShowDialogMap39());

    // Hint flags survive a reset to defaults; the others do not.
    t2.hadShowNotifyMap_25 = true;
    t2.skipMap0 = 1;
    t2.InitData();
    EXPECT_TRUE(t2.HadShowNotifyLimitMap_25());
    EXPECT_FALSE(t2.IsSkipMap0());
}

// Four conditions must hold together: map 0 passed, hero 0 above level 1, his skill 1 not learnt,
// and no "tut_hero_room" mark. The steps change one condition at a time.
TEST_F(StateTest, HeroRoomTutorial) {
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    TutorialData& t = BaseUser::Instance().TutorialData();
    Data::HeroItem& hero = info.Heroes[0];
    EXPECT_FALSE(t.CanShowHeroRoomTutorial()) << "map 0 not passed";
    info.Maps[0].Star = 3;
    EXPECT_FALSE(t.CanShowHeroRoomTutorial()) << "hero 0 at level 1";
    hero.SetLevel(2);
    EXPECT_TRUE(t.CanShowHeroRoomTutorial());
    hero.GetSkill(1)->level = 1;
    EXPECT_FALSE(t.CanShowHeroRoomTutorial()) << "its first passive already learnt";
    // Puts the skill back, so that the last refusal rests on the saved mark alone.
    hero.GetSkill(1)->level = 0;
    engine::PlayerPrefs::SetInt("tut_hero_room", 1);
    EXPECT_FALSE(t.CanShowHeroRoomTutorial()) << "the tutorial is done";
}
