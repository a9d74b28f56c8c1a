// The settings in the running game under Xvfb (a child run of this program): the game as main
// starts it, against a game server of the test, walked from the world map to every settings
// entry: the achievements of a signed-in account, the check-in calendar, gift codes, credits,
// feedback, news, the backup card with a rename, the smaller settings popup and its restore card;
// the community, more-games and rating links go to the desktop's URL opener. Each screen is kept
// as a screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "AppOptions.h"
#include "GameApp.h"
#include "MainMenuController.h"
#include "engine/core/Engine.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "gameserver/GameServer.h"
#include "meta/title/AchievementsScene.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/WorldMapSettingScene.h"
#include "server/account/LocalAccountService.h"
#include "server/account/SocialManager.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;

namespace {

// Searches depth first and tests the object itself before its children, so with duplicate names
// the first in child order wins. Inactive objects are found too, which is why callers check
// activeInHierarchy themselves. A null root gives null, so a lookup in a scene that has no root
// yet is simply not found.
engine::Object* FindByName(engine::Object* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (engine::Object* c : o->children())
        if (engine::Object* f = FindByName(c, name)) return f;
    return nullptr;
}

// A missing object and an object without a Text component both read as an empty string, so a wait
// on a label can poll before its widget exists.
std::string TextOf(engine::Object* o) {
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string();
}

fs::path Dir() { return fs::temp_directory_path() / ("gw_settings_window_" + std::to_string(getppid())); }

// The child run picks these by index and the parent run checks that every one exists, so a name
// added here also needs a shot call in the child. The order is not the order of capture: index 8
// is taken before index 7.
const char* const kShots[] = {"settings_all.png",     "settings_achievements.png", "settings_checkin.png",
                              "settings_giftcode.png", "settings_credits.png",      "settings_feedback.png",
                              "settings_news.png",     "settings_backup.png",       "settings_rename.png",
                              "settings_more.png",     "settings_restore.png"};

} // namespace

TEST(SettingsWindowTest, FromTheWorldMapToEverySettingsEntryUnderXvfb) {
    // One test body plays two parts. With GW_XVFB_CHILD set it runs the game and the walk, and
    // without it execution drops to the end of the test, which launches the child and checks its
    // files. GW_SHOT_DIR has to be set along with it, since a path cannot be built from a null
    // pointer.
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        std::string error;
        gameserver::ServerSettings settings;
        gameserver::ServerContent content;
        ASSERT_TRUE(settings.Load(gameserver::DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
        auto storage = gameserver::OpenStorage((dir / "server.sqlite").string(), error);
        ASSERT_TRUE(storage) << error;
        // Declared before the runtime, the display and the app, so it is destroyed after them and
        // outlives the game that talks to it. It is also running before its address goes into the
        // app's options below.
        gameserver::GameServer server(settings, content, std::move(storage), gameserver::ServerOptions{});
        ASSERT_TRUE(server.Start());

        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        engine::RuntimeOptions ro;
        ro.headless = false;
        ro.fixedFrames = true;  // the same frames on a busy machine as on an idle one
        ro.assetsDir = GW_ASSETS_DIR;
        engine::Runtime runtime(ro);
        std::unique_ptr<engine::Display> d = engine::Display::Open(runtime, {1280, 720, "gatewatch", false, false, true});
        ASSERT_TRUE(d);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data").string()));
        engine::ProtectedPrefs::SetSecret("settings-window-secret");
        std::vector<std::string> opened;
        // Takes the place of a real browser: the addresses are collected in the order of the
        // presses. The handler refers to the local vector, so it is removed before this branch
        // returns.
        engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        AppOptions opt = AppOptions::Parse({"--data-dir", (dir / "data").string(), "--server", server.BaseUrl()});
        GameApp app(runtime, opt, nlohmann::json::object());
        bool ready = false;
        // Set before Start, so a ready signal raised while the app is starting is not missed.
        MainMenuController::OnReady() = [&] { ready = true; };
        ASSERT_TRUE(app.Start());
        // The condition is tested before each step and once more after the last one, so 600 frames
        // mean up to 601 tests, and a condition that already holds costs no frame. The limit
        // counts frames, not seconds.
        auto runUntil = [&](const std::function<bool()>& done, int frames = 1800) {
            for (int f = 0; f < frames; ++f) {
                if (done()) return true;
                runtime.Step();
            }
            return done();
        };
        ASSERT_TRUE(runUntil([&] { return ready; }));
        // Written straight into the live user state once the main menu is ready and before ReadyGo
        // opens the world map: maps 0 to 3 get three stars, twelve in all.
        auto& info = BaseUser::Instance().InfoData();
        for (int m = 0; m < 4; ++m) info.Maps[size_t(m)].Star = 3;
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        NxSceneManager* mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        // Looks the object up afresh on every call, so a wait built on it notices widgets that are
        // created while frames run.
        auto widget = [&](const std::string& scene, const std::string& name) { return FindByName(mgr->GetRoot(scene), name); };
        // Fails for a missing object, one without a Button, one hidden by itself or by a parent,
        // or a refused press. The result is taken before any frame runs, because the press may
        // close the scene that owns the button. It says nothing about the scene change that
        // follows, so callers wait for that with shown or closed.
        auto press = [&](const std::string& scene, const std::string& name) {
            engine::Object* o = widget(scene, name);
            auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
            const bool pressed = b && o->activeInHierarchy() && b->Press();
            runUntil([&] { return !mgr->IsBusy(); }, 600);
            runtime.RunFrames(3);
            return pressed;
        };
        auto shown = [&](const std::string& scene) {
            return runUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy() && !mgr->IsShowLoading(); });
        };
        // A scene that is not active at the first test passes without a single step, as long as
        // the manager is idle.
        auto closed = [&](const std::string& scene) { return runUntil([&] { return !mgr->IsSceneActive(scene) && !mgr->IsBusy(); }); };
        // The assertion returns from this lambda alone: a failed capture is recorded as a failure,
        // but the walk goes on to the next screen.
        auto shot = [&](const char* file) {
            runtime.RunFrames(70); // the fades of a popup run for a second
            ASSERT_TRUE(d->SaveScreenshot((dir / file).string())) << file;
        };
        // The ready signal is not enough to press on: the title's controller has to exist and its
        // ReadyGo object has to be set and switched on. The reference is tested before it is
        // followed, as this is polled while the scene is still coming up.
        ASSERT_TRUE(runUntil([&] {
            auto* title = dynamic_cast<MainMenuScene*>(mgr->GetController("MainMenu"));
            return title && title->readyGo.Get() && title->readyGo->activeSelf();
        }));
        ASSERT_TRUE(press("MainMenu", "ReadyGo"));
        ASSERT_TRUE(runUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        runtime.RunFrames(10);

        // A named account on the server, signed in: the achievements entry shows.
        bool signedIn = false;
        // The answer arrives through the callback while frames are stepped. A refusal leaves
        // signedIn false, so it shows up as the wait below running out after 1800 frames.
        LocalAccountService::Instance().SignInWith({"Window Wren", "a long enough secret", true, false},
                                                   [&](bool ok, int) { signedIn = ok; });
        ASSERT_TRUE(runUntil([&] { return signedIn; })) << "the account was registered";
        SocialManager::Instance->Logins().SaveData();
        // The world map's arrival popup, if its event fetch brought one, is put away first.
        runtime.RunFrames(60);
        mgr->CloseAllPopUp();
        ASSERT_TRUE(runUntil([&] { return mgr->PopUpStack().empty() && mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        const std::string settingsScene = WorldMapSettingScene::SCENE_NAME;
        ASSERT_TRUE(press("WorldMap", "BtnSetting"));
        ASSERT_TRUE(shown(settingsScene));
        // Expectations rather than assertions, so one run names every entry that is missing
        // instead of stopping at the first.
        for (const char* entry : {"BtnAchievement", "BtnCheckIn", "BtnGiftCode", "BtnCommunity", "BtnMoreGame", "BtnRate",
                                  "BtnNews", "BtnFeedback", "BtnCredit", "BtnBackup", "BtnMore"}) {
            engine::Object* o = widget(settingsScene, entry);
            EXPECT_TRUE(o && o->activeInHierarchy()) << entry;
        }
        shot(kShots[0]);

        // Each entry that opens a popup of the game, and back.
        struct Visit {
            const char* button;
            const char* scene;
            const char* shot;
        } visits[] = {{"BtnAchievement", AchievementsScene::SCENE_NAME, kShots[1]},
                      {"BtnCheckIn", "RollupScene", kShots[2]},
                      {"BtnGiftCode", "GiftCodeScene", kShots[3]},
                      {"BtnCredit", "CreditScene", kShots[4]},
                      {"BtnFeedback", "FeedbackBetaScene", kShots[5]},
                      {"BtnNews", "NewsFeedScene", kShots[6]}};
        // Each popup is closed, and seen to be closed, before the next button is pressed, because
        // all these buttons sit on the settings scene underneath.
        for (const Visit& v : visits) {
            ASSERT_TRUE(press(settingsScene, v.button)) << v.button;
            ASSERT_TRUE(shown(v.scene)) << v.scene;
            // Compared as a std::string because the scene names are plain character pointers, and
            // == on those would compare addresses.
            if (std::string(v.scene) == AchievementsScene::SCENE_NAME) {
                // The account's list loads, then every row of the table shows its progress.
                ASSERT_TRUE(runUntil([&] { return widget(v.scene, "Row_ach_tournament_player") != nullptr; }));
                runtime.RunFrames(5);
                for (const AchievementRow& r : AchievementsScene::Rows()) {
                    engine::Object* row = widget(v.scene, "Row_" + r.id);
                    ASSERT_TRUE(row) << r.id;
                    // The account is new, so a row with a target of 10 has to read "0/10".
                    EXPECT_EQ(TextOf(FindByName(row, "Progress")), "0/" + std::to_string(r.target)) << r.id;
                    EXPECT_NE(TextOf(FindByName(row, "Name")), r.id) << "a name, not the id";
                }
                // The loop above passes without checking anything if the table is empty, so the
                // number of rows is pinned as well.
                EXPECT_EQ(AchievementsScene::Rows().size(), 5u);
            }
            shot(v.shot);
            ASSERT_TRUE(press(v.scene, "BtnClose")) << v.scene;
            ASSERT_TRUE(closed(v.scene)) << v.scene;
        }

        // The links leave the game through the desktop's opener.
        for (const char* link : {"BtnCommunity", "BtnMoreGame", "BtnRate"}) ASSERT_TRUE(press(settingsScene, link)) << link;
        // Asserted before the indexing below. The positions follow the presses: 0 is the community
        // link, 1 more games, 2 the rating page.
        ASSERT_EQ(opened.size(), 3u);
        EXPECT_NE(opened[0].find("facebook.com/"), std::string::npos) << opened[0];
        EXPECT_NE(opened[1].find("details?id="), std::string::npos) << opened[1];
        EXPECT_NE(opened[2].find("details?id="), std::string::npos) << opened[2];
        EXPECT_NE(opened[1], opened[2]) << "the other game's page is not this one's";

        // The backup card: the account's name (none yet), rank, heroes and id; then a rename.
        ASSERT_TRUE(press(settingsScene, "BtnBackup"));
        ASSERT_TRUE(shown("BackupRestorePopupScene"));
        runtime.RunFrames(10);
        // These labels are matched by a fragment, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(TextOf(widget("BackupRestorePopupScene", "TournamentRanklb")).find("Bronze"), std::string::npos);
        EXPECT_NE(TextOf(widget("BackupRestorePopupScene", "HeroNumberLb")).find("/"), std::string::npos);
        EXPECT_NE(TextOf(widget("BackupRestorePopupScene", "userIdLabel")).find(LocalAccountService::Instance().UserId()),
                  std::string::npos);
        ASSERT_TRUE(press("BackupRestorePopupScene", "BtnSetName"));
        ASSERT_TRUE(shown("TournamentSetNameScene"));
        engine::Object* input = widget("TournamentSetNameScene", "Input");
        ASSERT_TRUE(input && input->GetComponent<engine::ui::InputField>());
        // The text is set on the component directly, with no key events, and a few frames let the
        // popup take it up before the capture.
        input->GetComponent<engine::ui::InputField>()->SetText("Wren");
        runtime.RunFrames(3);
        shot(kShots[8]);
        ASSERT_TRUE(press("TournamentSetNameScene", "BtnOk"));
        // Waits on the card beneath the popup, which shows that the name got back to it and not
        // merely that BtnOk was accepted.
        ASSERT_TRUE(runUntil([&] { return TextOf(widget("BackupRestorePopupScene", "NameUserlb")) == "Wren"; }))
            << "the card shows the new name";
        ASSERT_TRUE(closed("TournamentSetNameScene"));
        // A backup, whose time then stands on the card.
        ASSERT_TRUE(press("BackupRestorePopupScene", "BtnBackup"));
        ASSERT_TRUE(shown("RequirePopupScene"));
        ASSERT_TRUE(press("RequirePopupScene", "BtnYes"));
        // The label counts as empty until the backup has put a time on it, so the wait ends with
        // the first text that appears.
        ASSERT_TRUE(runUntil([&] { return !TextOf(widget("BackupRestorePopupScene", "lbTimeBackup")).empty(); }))
            << "the backup time is shown";
        // The notice of the finished backup goes by itself.
        ASSERT_TRUE(closed("NotifyPopupScene"));
        // Captured this late so that the picture holds both the new name and the backup time.
        shot(kShots[7]);
        ASSERT_TRUE(press("BackupRestorePopupScene", "BtnClose"));
        ASSERT_TRUE(closed("BackupRestorePopupScene"));

        // The smaller popup and its restore card.
        ASSERT_TRUE(press(settingsScene, "BtnMore"));
        ASSERT_TRUE(shown("SettingPopupScene"));
        EXPECT_FALSE(widget("SettingPopupScene", "DeveloperTools")->activeSelf()) << "no developer tools for players";
        shot(kShots[9]);
        ASSERT_TRUE(press("SettingPopupScene", "BtnRestore"));
        ASSERT_TRUE(shown("RestorePopupScene"));
        // The backup card has a label of the same name. The two do not clash because the search
        // starts from the root of the given scene.
        ASSERT_TRUE(runUntil([&] { return TextOf(widget("RestorePopupScene", "NameUserlb")) == "Wren"; }));
        shot(kShots[10]);
        ASSERT_TRUE(press("RestorePopupScene", "BtnClose"));
        ASSERT_TRUE(closed("RestorePopupScene"));
        ASSERT_TRUE(press("SettingPopupScene", "BtnClose"));
        ASSERT_TRUE(press(settingsScene, "BtnClose"));
        ASSERT_TRUE(closed(settingsScene));

        // Both callbacks refer to locals of this branch, so they are cleared while those still
        // exist. The preferences close last, after the app's shutdown and the quit notice have run
        // with them open.
        engine::platform::UrlOpener::SetHandler(nullptr);
        MainMenuController::OnReady() = nullptr;
        app.Shutdown();
        runtime.NotifyQuit();
        engine::PlayerPrefs::Close();
        // Without this return the child would carry on into the parent's part and launch a child
        // of its own.
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Dir();
    // Emptied first, so that pictures left by an earlier run cannot satisfy the existence checks
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const screentest::ChildRun run = screentest::RunWindowedChild("SettingsWindowTest.*", dir);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    // A failed child leaves its folder behind, with the database and the pictures taken so far.
    // The pictures are handed to KeepShots before the folder can go.
    if (run.rc == 0) fs::remove_all(dir);
}
