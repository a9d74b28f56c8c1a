// The name-and-secret sign-in's limits: failed attempts counted in the database per account and
// per address, a lock with a clear answer, and the counts shared by two servers on one database.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <filesystem>

#include "gameserver/GameServer.h"

namespace fs = std::filesystem;
using namespace gameserver;
using nlohmann::json;

namespace {

constexpr const char* kSecret = "a long enough secret";

class SignInLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gw_signin_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        a_ = Start();
        b_ = Start();
        for (const char* name : {"ann", "bob"}) ASSERT_EQ(Post(*a_, "/account/register", name, kSecret).first, 200) << name;
    }
    void TearDown() override {
        a_.reset();
        b_.reset();
        fs::remove_all(dir_);
    }
    // A server on the shared database, with the test's clock.
    std::unique_ptr<GameServer> Start(int threads = 2) {
        std::string error;
        ServerContent content;
        EXPECT_TRUE(settings_.Load(DefaultSettingsPath(), error)) << error;
        EXPECT_TRUE(content.Load(DefaultContentDir(), error)) << error;
        auto storage = OpenStorage((dir_ / "s.sqlite").string(), error);
        EXPECT_TRUE(storage) << error;
        ServerOptions o;
        o.threads = threads;
        o.clock = [this] { return now_.load(); };
        auto s = std::make_unique<GameServer>(settings_, content, std::move(storage), o);
        EXPECT_TRUE(s->Start());
        return s;
    }
    // (status, body) of a sign-in call.
    std::pair<int, json> Post(GameServer& server, const char* path, const std::string& name, const std::string& secret) {
        httplib::Client c("127.0.0.1", server.Port());
        c.set_read_timeout(60); // slow hashes queued behind each other
        auto r = c.Post(path, {{"client_key", settings_.clientKey}, {"api_version", "1"}},
                        httplib::Params{{"name", name}, {"secret", secret}});
        if (!r) return {0, json()};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    int Login(const std::string& name, const std::string& secret, GameServer* server = nullptr) {
        return Post(server ? *server : *a_, "/account/login", name, secret).first;
    }

    fs::path dir_;
    ServerSettings settings_;
    std::unique_ptr<GameServer> a_, b_;
    std::atomic<int64_t> now_{1767225600};
};

TEST_F(SignInLimitTest, RepeatedFailuresLockTheAccountWithTheTimeToWait) {
    const int limit = settings_.signInFailuresPerAccount;
    ASSERT_GE(limit, 2);
    // Failures spread over the two servers count together.
    for (int i = 0; i < limit - 1; ++i) EXPECT_EQ(Login("ann", "wrong secret " + std::to_string(i), i % 2 ? b_.get() : a_.get()), 403);
    auto locked = Post(*b_, "/account/login", "ANN", "wrong secret again");
    EXPECT_EQ(locked.first, 429); // the attempt that reaches the limit already says so
    EXPECT_EQ(locked.second.value("code", 0), 31);
    EXPECT_EQ(locked.second.value("retry_after", int64_t(0)), settings_.signInLockSeconds);

    struct Case {
        const char* what;
        int64_t later;
        const char* name;
        const char* secret;
        int status;
    } cases[] = {
        {"the right secret while locked", 1, "ann", kSecret, 429},
        {"another account from the same address", 1, "bob", kSecret, 200},
        {"the right secret once the lock has passed", settings_.signInLockSeconds, "ann", kSecret, 200},
        // A good sign-in started the account's count afresh.
        {"one failure after the good sign-in", 1, "ann", "wrong secret", 403},
        {"the right secret after one failure", 1, "ann", kSecret, 200},
    };
    for (const Case& c : cases) {
        now_ += c.later;
        EXPECT_EQ(Login(c.name, c.secret), c.status) << c.what;
    }
}

TEST_F(SignInLimitTest, FailuresOutsideTheWindowDoNotAddUp) {
    const int limit = settings_.signInFailuresPerAccount;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < limit - 1; ++i) EXPECT_EQ(Login("ann", "wrong secret"), 403) << round;
        now_ += settings_.signInFailureWindowSeconds;
    }
    EXPECT_EQ(Login("ann", kSecret), 200);
}

TEST_F(SignInLimitTest, ManyAccountsTriedFromOneAddressLockTheAddress) {
    // Guessing across names (known or not) counts against the address; registering does not.
    const int limit = settings_.signInFailuresPerAddress;
    int status = 0;
    for (int i = 0; i < limit && status != 429; ++i) {
        now_ += 5; // inside the window, past the per-minute request limits' refill
        status = Login("name" + std::to_string(i % 7), "wrong secret");
        if (i < limit - 1) {
            EXPECT_EQ(status, 403) << i;
        }
    }
    EXPECT_EQ(status, 429);
    EXPECT_EQ(Login("bob", kSecret, b_.get()), 429); // the other server sees the lock
    EXPECT_EQ(Post(*a_, "/account/register", "carol", kSecret).first, 200);
    now_ += settings_.signInLockSeconds;
    EXPECT_EQ(Login("bob", kSecret), 200);
}

TEST_F(SignInLimitTest, AttemptsAtOnceNeverCheckMoreSecretsThanTheLimits) {
    auto wide = Start(16);
    // (status, retry) of `n` sign-ins sent at once, each on a connection of its own.
    auto atOnce = [&](int n, auto nameOf) {
        std::vector<int> statuses(static_cast<size_t>(n));
        std::vector<std::thread> threads;
        std::atomic<int> waiting{n};
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&, i] {
                --waiting;
                while (waiting.load() > 0) std::this_thread::yield();
                statuses[size_t(i)] = Post(*wide, "/account/login", nameOf(i), "wrong secret").first;
            });
        for (auto& t : threads) t.join();
        return statuses;
    };
    // Every secret checked is answered 403, but for the one that reaches a limit (429).
    std::vector<int> one = atOnce(12, [](int) { return std::string("ann"); });
    EXPECT_EQ(std::count(one.begin(), one.end(), 403), settings_.signInFailuresPerAccount - 1);
    EXPECT_EQ(std::count(one.begin(), one.end(), 429), 12 - (settings_.signInFailuresPerAccount - 1));
    EXPECT_EQ(Login("ann", kSecret, wide.get()), 429) << "the account is locked";

    now_ += settings_.signInLockSeconds; // a fresh address count too (its window has passed)
    std::vector<int> many = atOnce(28, [](int i) { return "guess" + std::to_string(i); });
    EXPECT_EQ(std::count(many.begin(), many.end(), 403), settings_.signInFailuresPerAddress - 1)
        << ::testing::PrintToString(many);
    EXPECT_EQ(Login("bob", kSecret, wide.get()), 429) << "the address is locked";
}

} // namespace
