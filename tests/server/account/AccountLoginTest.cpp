// Local accounts against the game server on a free loopback port: register, sign in, sign out,
// switch accounts, sign in silently on the next start, and the achievements the server keeps.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Console.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "server/account/LocalAccountService.h"
#include "engine/platform/SocialPlatform.h"
#include "server/account/SocialManager.h"
#include "server/account/SocialUtils.h"
#include "server/http/endpoints/BackUpHttpClient.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/BackupRestoreFlow.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "tests/server/http/OnlineTestUtil.h"

namespace {

constexpr const char* kSecret = "correct horse battery";

class AccountLoginTest : public online_test::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        LocalAccountService::Instance().Reset();
        LocalAccountService::Instance().SetCredentialPrompt(nullptr);
        manager_ = std::make_unique<SocialManager>();
    }
    void TearDown() override {
        manager_.reset();
        LocalAccountService::Instance().SetCredentialPrompt(nullptr);
        LocalAccountService::Instance().Reset();
        OnlineTest::TearDown();
    }

    // Answers the sign-in screen with these credentials.
    void Answer(std::string name, std::string secret, bool create) {
        LocalAccountService::Instance().SetCredentialPrompt([this, name, secret, create](auto answer) {
            ++prompts_;
            answer(LocalAccountService::Credentials{name, secret, create, false});
        });
    }
    bool LoginNow() {
        bool done = false, ok = false;
        manager_->Login([&](bool r) { ok = r, done = true; }, LoginProvider::GOOGLE_PLAY_GAME);
        EXPECT_TRUE(Pump([&] { return done; }));
        return ok;
    }
    bool LogoutNow() {
        bool done = false, ok = false;
        manager_->Logout([&](bool r) { ok = r, done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return ok;
    }
    // Switches to another account while one is signed in: the sign-in screen's direct road.
    bool SwitchTo(const std::string& name, bool create) {
        bool done = false, ok = false;
        LocalAccountService::Instance().SignInWith({name, kSecret, create, false}, [&](bool r, int) { ok = r, done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        if (ok) manager_->Logins().SaveData();
        return ok;
    }
    UserInfo& Info() { return BaseUser::Instance().UserInfoData(); }
    // Whether the server has ended the session (the game ends it without waiting for the reply).
    bool Ended(const std::string& token) {
        httplib::Client raw("127.0.0.1", server_->Port());
        return Pump([&] {
            auto r = raw.Get("/achievement/list", {{"client_key", client_->ClientKey}, {"api_version", "1"},
                                                   {"session_token", token}});
            return r && r->status == 401;
        }, 5);
    }

    std::unique_ptr<SocialManager> manager_;
    int prompts_ = 0;
};

TEST_F(AccountLoginTest, RegisterLogoutAndSwitchAccounts) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    const std::string guest = Info().token_id;
    ASSERT_EQ(Info().auth_provider, 0);
    engine::ConsoleCapture log;

    Answer("Ann_Local", kSecret, true);
    ASSERT_TRUE(LoginNow());
    const std::string ann = Info().token_id;
    EXPECT_EQ(Info().auth_provider, 1);
    EXPECT_EQ(ann.rfind("local-", 0), 0u);
    EXPECT_EQ(Info().google_name, "Ann_Local");
    EXPECT_TRUE(manager_->Logins().IsAuthenticated());
    EXPECT_FALSE(client_->SessionToken().empty());

    // The server keeps the secret only as a salted slow hash.
    auto account = server_->Storage().FindAccount("ann_local");
    ASSERT_TRUE(account);
    EXPECT_GE(account->iterations, 100000);
    EXPECT_FALSE(account->secretSalt.empty());
    EXPECT_EQ(account->secretHash.find(kSecret), std::string::npos);

    // Signing out returns to the device's guest account, signed in; the account's session ends.
    const std::string annSession = client_->SessionToken();
    ASSERT_TRUE(LogoutNow());
    EXPECT_TRUE(Ended(annSession));
    EXPECT_EQ(Info().token_id, guest);
    EXPECT_EQ(Info().auth_provider, 0);
    EXPECT_FALSE(manager_->Logins().IsAuthenticated());
    EXPECT_FALSE(engine::ProtectedPrefs::HasKey(std::string(ServerSession::PROOF_KEY_PREFIX) + "1_" + ann));

    // Signing out as a guest keeps that guest.
    ASSERT_TRUE(LogoutNow());
    EXPECT_EQ(Info().token_id, guest);

    // A second account, then back to the first by name and secret (the prompt, case-folded).
    const std::string guestSession = client_->SessionToken();
    ASSERT_TRUE(SwitchTo("bob_local", true));
    EXPECT_TRUE(Ended(guestSession)); // switching ends the session it leaves
    const std::string bob = Info().token_id;
    EXPECT_NE(bob, ann);
    EXPECT_EQ(Info().auth_provider, 1);
    ASSERT_TRUE(SwitchTo("ann_local", false));
    EXPECT_EQ(Info().token_id, ann);

    // Neither the secret, nor a session token, nor an account id is written to the log.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(client_->SessionToken()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(ann), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(bob), std::string::npos) << line.text;
    }
}

TEST_F(AccountLoginTest, NextStartSignsInSilentlyWithTheDeviceProof) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    Answer("carol", kSecret, true);
    ASSERT_TRUE(LoginNow());
    const std::string carol = Info().token_id;

    // A new run: nothing signed in, no session, no sign-in screen.
    LocalAccountService::Instance().Reset();
    LocalAccountService::Instance().SetCredentialPrompt(nullptr);
    client_->SetSessionToken({});
    bool done = false, ok = false;
    manager_->Init([&](bool r) { ok = r, done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Info().token_id, carol);
    EXPECT_FALSE(client_->SessionToken().empty());
}

TEST_F(AccountLoginTest, TheStartUpSignInNeverAsksAGuestForANameAndPassword) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    ASSERT_FALSE(Info().token_id.empty());
    Answer("ivy", kSecret, true);
    bool done = false, ok = true;
    manager_->Init([&](bool r) { ok = r, done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts_, 0);
    // Asked later by a feature, the screen is shown.
    EXPECT_TRUE(LoginNow());
    EXPECT_EQ(prompts_, 1);
}

TEST_F(AccountLoginTest, RefusedSignInsLeaveTheAccountRecordAlone) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    const std::string guest = Info().token_id;
    Answer("dave", kSecret, true);
    ASSERT_TRUE(LoginNow());
    ASSERT_TRUE(LogoutNow());

    struct Case {
        const char* what;
        std::string name, secret;
        bool create;
        int code;
    } cases[] = {
        {"wrong secret", "dave", "not the secret", false, 403},
        {"unknown name", "nobody_here", kSecret, false, 403},
        {"name taken", "DAVE", kSecret, true, 409},
        {"short secret", "erin", "short", true, 400},
        {"short name", "ab", kSecret, true, 400},
    };
    for (const Case& c : cases) {
        bool done = false, ok = true;
        int code = 0;
        LocalAccountService::Instance().SignInWith({c.name, c.secret, c.create, false}, [&](bool r, int k) {
            ok = r, code = k, done = true;
        });
        ASSERT_TRUE(Pump([&] { return done; })) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(Info().token_id, guest) << c.what;
    }

    // Without a proof on this device and without a sign-in screen, the login fails.
    LocalAccountService::Instance().SetCredentialPrompt(nullptr);
    EXPECT_FALSE(LoginNow());
    EXPECT_EQ(Info().token_id, guest);
}

TEST_F(AccountLoginTest, ALockedAccountSaysHowLongToWait) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    ASSERT_TRUE(SwitchTo("june", true));
    ASSERT_TRUE(LogoutNow());
    int code = 0;
    for (int i = 0; i < 5 && code != 429; ++i) {
        bool done = false;
        LocalAccountService::Instance().SignInWith({"june", "not the secret", false, false}, [&](bool, int k) {
            code = k, done = true;
        });
        ASSERT_TRUE(Pump([&] { return done; }));
    }
    EXPECT_EQ(code, 429);
    EXPECT_EQ(LocalAccountService::Instance().LastRetryAfterSeconds(), 15 * 60);
    // The right secret waits too, and nothing of the account record changes.
    const std::string guest = Info().token_id;
    EXPECT_FALSE(SwitchTo("june", false));
    EXPECT_EQ(Info().token_id, guest);
}

TEST_F(AccountLoginTest, ServerRefusesAProviderAccountWithoutItsProviderCheck) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    Answer("frank", kSecret, true);
    ASSERT_TRUE(LoginNow());
    const std::string frank = Info().token_id;
    httplib::Client c("127.0.0.1", server_->Port());
    httplib::Headers key = {{"client_key", client_->GetServerClientKey()},
                            {"api_version", std::to_string(client_->GetPlayerApiVersion())}};
    // Someone who knows the account id but not this device's proof.
    auto stolen = c.Post("/player/login", key,
                         httplib::Params{{"auth_provider", "1"}, {"auth_token", frank}, {"auth_proof", std::string(64, 'a')}});
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->status, 403);
    // A provider account that no provider check made is not created by a bare sign-in.
    for (const char* provider : {"1", "2", "3"}) {
        auto made = c.Post("/player/login", key,
                           httplib::Params{{"auth_provider", provider}, {"auth_token", "someone"}, {"auth_proof", std::string(64, 'a')}});
        ASSERT_TRUE(made);
        EXPECT_EQ(made->status, 403) << provider;
        EXPECT_FALSE(server_->Storage().FindPlayer(std::atoi(provider), "someone")) << provider;
    }
}

TEST_F(AccountLoginTest, AchievementsAreKeptByTheServer) {
    if (!server_) GTEST_SKIP();
    SignInGuest();
    ZQAchievements& ach = manager_->Achievements();

    // Signed out: steps add up locally, nothing is sent.
    bool loaded = false;
    ach.LoadAchievements([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ach.Achievements().empty());

    Answer("gina", kSecret, true);
    ASSERT_TRUE(LoginNow());
    loaded = false;
    ach.AddKeyAchievement([&] { loaded = true; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    ASSERT_EQ(ach.Achievements().size(), 5u);
    ASSERT_TRUE(ach.Achievements().contains("ach_campaign_stars"));

    for (int i = 0; i < 3; ++i) ach.IncrementAchievement("ach_campaign_stars", 2);
    EXPECT_EQ(ach.Achievements()["ach_campaign_stars"].step, 6);
    ach.FlushAchievements();
    ASSERT_TRUE(Pump([&] { return ach.Achievements()["ach_campaign_stars"].step == 0; }));
    ach.UnlockAchievement("ach_first_victory");
    ASSERT_TRUE(Pump([&] { return ach.Achievements()["ach_first_victory"].unlock; }));

    // A new load reads back what the server kept: 6 of 100 steps, and the unlock.
    loaded = false;
    ach.AddKeyAchievement([&] { loaded = true; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    EXPECT_EQ(ach.Achievements()["ach_campaign_stars"].step, 6);
    EXPECT_FALSE(ach.Achievements()["ach_campaign_stars"].unlock);
    EXPECT_TRUE(ach.Achievements()["ach_first_victory"].unlock);

    // What a load read is on the server already: a flush right after it sends nothing, so a
    // further load still reads 6, and only new steps go out.
    ach.FlushAchievements();
    ach.IncrementAchievement("ach_campaign_stars", 1);
    ach.FlushAchievements();
    ASSERT_TRUE(Pump([&] { return ach.Achievements()["ach_campaign_stars"].step == 0; }));
    loaded = false;
    ach.AddKeyAchievement([&] { loaded = true; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    EXPECT_EQ(ach.Achievements()["ach_campaign_stars"].step, 7);

    // Signed out, a flush keeps its steps.
    ASSERT_TRUE(LogoutNow());
    ach.Achievements()["ach_heroes_unlocked"] = {"ach_heroes_unlocked", false, 3};
    ach.FlushAchievements();
    EXPECT_EQ(ach.Achievements()["ach_heroes_unlocked"].step, 3);
}

TEST_F(AccountLoginTest, ALoginOnASecondDataFolderRestoresTheFirstOnesBackup) {
    if (!server_) GTEST_SKIP();
    // The first data folder: a guest registers a named account and backs up.
    SignInGuest();
    ASSERT_TRUE(SwitchTo("hana", true));
    const std::string hana = Info().token_id;
    BaseUser::Instance().MoneyData().gem = 777;
    ASSERT_EQ(Call([&](TextCallback cb) { client_->backUpClient().SaveToCloud(BackUpType::MANUAL, "x", cb, false); }).code, 200);

    // The second data folder: its own preference store (no proof of the account), a new saved
    // state and a guest of its own; no session, nothing signed in.
    CloseStore();
    std::filesystem::create_directories(dir_ / "second");
    store_ = std::make_unique<engine::PrefsStore>();
    ASSERT_TRUE(store_->Open(dir_ / "second" / "prefs.sqlite"));
    engine::PlayerPrefs::SetCurrent(store_.get());
    engine::ProtectedPrefs::SetSecret(state_test::kSecret);
    BaseUser::ResetInstance();
    AutoSaveData::ClearStack();
    LocalAccountService::Instance().Reset();
    client_->SetSessionToken({});
    SignInGuest();
    ASSERT_NE(Info().token_id, hana);
    BaseUser::Instance().MoneyData().gem = 5;

    // The account screen of the settings: log in with the name (any case) and the password.
    ASSERT_TRUE(SwitchTo("Hana", false));
    EXPECT_EQ(Info().token_id, hana);

    // Then the backup screen's restore.
    BackupController::Reset();
    RestoreController::Reset();
    BackupRestoreUi& ui = BackupRestoreUi::Current();
    int backToTitle = 0;
    ui.notice = [](const std::string&) {};
    ui.question = [](const std::string&, std::function<void(bool)> answer) { answer(true); };
    ui.showLoading = [] {};
    ui.hideLoading = [] {};
    ui.backToTitle = [&] { ++backToTitle; };
    int restored = 0;
    RestoreController::Instance().Restore([&] { ++restored; });
    const bool finished = Pump([&] { return restored > 0; });
    BackupRestoreUi::UseDefaults();
    ASSERT_TRUE(finished);
    EXPECT_EQ(backToTitle, 1);
    EXPECT_EQ(BaseUser::Instance().MoneyData().gem, 777);
    // This folder now holds the account, and its proof: the next start signs in silently.
    EXPECT_EQ(Info().token_id, hana);
    EXPECT_EQ(Info().auth_provider, 1);
    EXPECT_TRUE(engine::ProtectedPrefs::HasKey(std::string(ServerSession::PROOF_KEY_PREFIX) + "1_" + hana));
}

TEST(SocialManagerTest, CountryCodeTakesOnlyTwoLetterCodes) {
    SocialManager m;
    EXPECT_EQ(m.countryCode(), "us");
    for (const char* bad : {"", "v", "vnm"}) {
        m.SetCountryCode(bad);
        EXPECT_EQ(m.countryCode(), "us") << bad;
    }
    m.SetCountryCode("vn");
    EXPECT_EQ(m.countryCode(), "vn");
}

TEST(SocialManagerTest, DesktopLacksGameCenterAndFacebook) {
    SocialManager m;
    ZQLoginGameCenter gc;
    bool result = true;
    gc.Login([&](bool r) { result = r; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(gc.IsAuthenticated());

    FBType type = FBType::NONE;
    FacebookResultCode code = FacebookResultCode::Success;
    m.Facebooks().InviteFB([&](FBType t, FacebookResultCode c) { type = t, code = c; });
    EXPECT_EQ(type, FBType::LOGIN) << "an invitation needs the login, which a desktop cannot give";
    EXPECT_EQ(code, FacebookResultCode::Error);
    // A share opens Facebook's share page for the game's web address: success once it opened,
    // an error when no browser could be started.
    std::string opened;
    bool canOpen = true;
    engine::platform::UrlOpener::SetHandler([&](const std::string& url) {
        opened = url;
        return canOpen;
    });
    m.Facebooks().ShareFB([&](FBType t, FacebookResultCode c) { type = t, code = c; });
    EXPECT_EQ(type, FBType::SHARE);
    EXPECT_EQ(code, FacebookResultCode::Success);
    EXPECT_EQ(opened, SocialUtils::FACEBOOK_WEB_ADDRESS + "sharer/sharer.php?u=" +
                          "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3D" + SocialUtils::APPLICATION_ID);
    canOpen = false;
    m.Facebooks().ShareFB([&](FBType t, FacebookResultCode c) { type = t, code = c; });
    EXPECT_EQ(code, FacebookResultCode::Error);
    engine::platform::UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(m.Facebooks().GetNumberInvite(), 0);
    EXPECT_EQ(FacebookService::PurchaseEventName("a_b_gem_100"), "iap__gem100");
    EXPECT_EQ(FacebookService::PurchaseEventName("gem100"), "iap__gem100");
}

} // namespace
