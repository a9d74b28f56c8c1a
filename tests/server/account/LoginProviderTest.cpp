// The login layer over a stand-in account service: what a sign-in writes into the account
// record, and when the login controller runs its continuation.
#include <gtest/gtest.h>

#include "server/account/SocialManager.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"
#include "tests/state/StateTestUtil.h"

namespace {

class FakeAccount : public engine::platform::IGameAccountService {
public:
    bool authenticated = false, succeed = true;
    int authenticateCalls = 0;
    std::string id = "acc-1", name = "Ann", email;
    bool IsAvailable() const override { return true; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool)> cb) override {
        ++authenticateCalls;
        // Set before the callback runs, so code inside the callback already sees the new state. A
        // failed attempt leaves the service signed out.
        authenticated = succeed;
        cb(succeed);
    }
    std::string UserId() const override { return id; }
    std::string UserName() const override { return name; }
    std::string Email() const override { return email; }
    void SignOut() override { authenticated = false; }
    void LoadAchievements(std::function<void(std::vector<engine::platform::PlatformAchievement>)> cb) override {
        // The fraction tells truncation from rounding: 37.9 must become 37, not 38.
        cb({{"a", 37.9, false, "t"}});
    }
    void ReportProgress(const std::string&, double, std::function<void(bool)> cb) override { cb(true); }
    void IncrementAchievement(const std::string&, int steps, std::function<void(bool)> cb) override {
        increments.push_back(steps);
        cb(true);
    }
    void ShowAchievementsUI() override {}
    // One entry per call, so a single send of 2 steps differs from two sends of 1.
    std::vector<int> increments;
};

class LoginProviderTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        manager_ = std::make_unique<SocialManager>();
        // The login object works through a pointer to account_, so a test can change the fixture's
        // fields between calls and the next login sees them.
        manager_->SetLogins(std::make_unique<ZQLoginGooglePlayGame>(&account_));
    }
    void TearDown() override {
        manager_.reset();
        // The handler is static and its lambda refers to locals of the test that set it; left in
        // place, it would outlive them.
        AndroidLoginController::confirm = nullptr;
        StateTest::TearDown();
    }
    UserInfo& Info() { return BaseUser::Instance().UserInfoData(); }
    FakeAccount account_;
    std::unique_ptr<SocialManager> manager_;
};

TEST_F(LoginProviderTest, SignInWritesTheAccountAndKeepsTheEarlierEmail) {
    struct Case {
        const char* what;
        std::string stored, next, gmail, gmailOld;
    } cases[] = {
        {"first e-mail", "", "a@x.org", "a@x.org", "a@x.org"},
        {"changed e-mail", "a@x.org", "b@x.org", "b@x.org", "a@x.org"},
        {"same e-mail", "a@x.org", "a@x.org", "a@x.org", "a@x.org"},
        {"no e-mail", "a@x.org", "", "", ""},
    };
    for (const Case& c : cases) {
        Info().Gmail = c.stored;
        account_.email = c.next;
        bool result = false;
        // Only the first row reaches Authenticate; the later ones find the service signed in and
        // must still refresh the record.
        manager_->Logins().Login([&](bool r) { result = r; });
        EXPECT_TRUE(result) << c.what;
        EXPECT_EQ(Info().Gmail, c.gmail) << c.what;
        EXPECT_EQ(Info().GmailOld, c.gmailOld) << c.what;
        EXPECT_EQ(Info().token_id, "acc-1") << c.what;
        EXPECT_EQ(Info().auth_provider, 1) << c.what;
        EXPECT_EQ(Info().google_name, "Ann") << c.what;
    }
    // Signed in already: no second platform call.
    EXPECT_EQ(account_.authenticateCalls, 1);
}

TEST_F(LoginProviderTest, InitWithoutAStoredAccountDoesNotCallTheProvider) {
    Info().token_id.clear();
    bool done = false, result = true;
    // result starts as true, so the false below can only come from the callback.
    manager_->Init([&](bool r) { result = r, done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(result);
    EXPECT_EQ(account_.authenticateCalls, 0);
}

TEST_F(LoginProviderTest, ControllerRunsTheContinuationOnlyWhenSignedIn) {
    int runs = 0, questions = 0;
    AndroidLoginController& c = AndroidLoginController::Instance();
    auto answer = [&](bool yes) {
        // yes is captured by value because it is a parameter of answer, which has returned by the
        // time the handler runs.
        AndroidLoginController::confirm = [&, yes](const std::string& text, std::function<void(bool)> reply) {
            ++questions;
            EXPECT_NE(text.find(manager_->Logins().GetLoginProviderString()), std::string::npos);
            reply(yes);
        };
    };
    answer(false);
    c.Login([&] { ++runs; });
    EXPECT_EQ(runs, 0); // declined
    account_.succeed = false;
    answer(true);
    c.Login([&] { ++runs; });
    EXPECT_EQ(runs, 0); // the sign-in failed
    account_.succeed = true;
    c.Login([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // One question for each attempt made while signed out: declined, failed, succeeded.
    EXPECT_EQ(questions, 3);
    c.Login([&] { ++runs; }); // signed in: no question
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(questions, 3);
}

TEST_F(LoginProviderTest, AchievementsLoadTruncatesThePercent) {
    account_.authenticated = true;
    auto& a = manager_->Achievements();
    bool loaded = false;
    a.AddKeyAchievement([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(a.Achievements().contains("a"));
    EXPECT_EQ(a.Achievements()["a"].step, 37);
    // The 37 read are the platform's own: a flush sends only the steps gained since.
    a.FlushAchievements();
    EXPECT_TRUE(account_.increments.empty());
    a.IncrementAchievement("a", 2);
    a.FlushAchievements();
    // Starting from 37, two more steps send 2, not 39.
    EXPECT_EQ(account_.increments, std::vector<int>{2});
    EXPECT_EQ(a.Achievements()["a"].step, 0);
    ZQAchievementsPC pc;
    bool called = false;
    pc.AddKeyAchievement([&] { called = true; });
    // This variant has not run its continuation when the call returns, unlike the load above.
    EXPECT_FALSE(called);
}

} // namespace
