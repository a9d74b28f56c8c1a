// The signed-in calls' session look-up, alone and with many callers at once (look-ups that
// arrive together may share one query): each caller gets its own session's answer, and a session
// signed out or expired on another server of the same database is refused at its next look-up.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/gameserver/StorageFixture.h"

namespace {

using gameserver::IStorage;
using gameserver::Player;

class SessionCheckTest : public BackendStorageTest {
protected:
    static constexpr int64_t kNow = 500;
    struct Case {
        const char* name;
        std::string token;
        bool live;
    };

    // Four players: a valid session, one signed out, one expired, and a token never issued. The
    // sign-out is made through a second store on the same database, as another server would.
    void SetUp() override {
        BackendStorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        other_ = gameserver::OpenStorage(db_, error);
        ASSERT_TRUE(other_) << error;
        for (const char* id : {"valid", "signed_out", "expired"}) {
            auto p = store_->CreatePlayer(0, id, "hash", "salt", 1);
            ASSERT_TRUE(p);
            players_.push_back(*p);
        }
        ASSERT_TRUE(store_->PutSession("tok-valid", players_[0].id, kNow + 100, kNow, 5));
        ASSERT_TRUE(store_->PutSession("tok-signed-out", players_[1].id, kNow + 100, kNow, 5));
        ASSERT_TRUE(store_->PutSession("tok-expired", players_[2].id, kNow + 1, kNow, 5));
        // Each of them answered once before it changes, so nothing is left over from that answer.
        ASSERT_TRUE(store_->SessionPlayerRecord("tok-signed-out", kNow));
        ASSERT_TRUE(store_->SessionPlayerRecord("tok-expired", kNow));
        ASSERT_TRUE(other_->DeleteSession("tok-signed-out"));
    }
    void TearDown() override {
        other_.reset();
        BackendStorageTest::TearDown();
    }

    // Checked one second on: the expired session's last second has passed.
    void Expect(const Case& c, const std::optional<IStorage::SessionRecord>& rec, const std::string& where) {
        ASSERT_EQ(bool(rec), c.live) << c.name << " " << where;
        if (!rec) return;
        EXPECT_EQ(rec->playerId, players_[0].id) << c.name << " " << where;
        ASSERT_TRUE(rec->player) << c.name << " " << where;
        EXPECT_EQ(rec->player->userId, "valid") << c.name << " " << where;
    }

    const std::vector<Case> cases_ = {
        {"valid", "tok-valid", true},
        {"signed out on another server", "tok-signed-out", false},
        {"expired", "tok-expired", false},
        {"unknown", "tok-never-issued", false},
    };
    std::unique_ptr<IStorage> other_;
    std::vector<Player> players_;
};

TEST_P(SessionCheckTest, EachSessionIsAnsweredByItsStoredState) {
    for (const Case& c : cases_) Expect(c, store_->SessionPlayerRecord(c.token, kNow + 1), "alone");
}

TEST_P(SessionCheckTest, ManyCallersAtOnceEachGetTheirOwnAnswer) {
    constexpr int kThreads = 24, kRounds = 20;
    std::vector<std::vector<std::optional<IStorage::SessionRecord>>> answers(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int r = 0; r < kRounds; ++r)
                answers[size_t(t)].push_back(
                    store_->SessionPlayerRecord(cases_[size_t(t + r) % cases_.size()].token, kNow + 1));
        });
    go = true;
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int r = 0; r < kRounds; ++r)
            Expect(cases_[size_t(t + r) % cases_.size()], answers[size_t(t)][size_t(r)],
                   "thread " + std::to_string(t) + " round " + std::to_string(r));
}

TEST_P(SessionCheckTest, ASignOutElsewhereIsSeenAtTheVeryNextLookUp) {
    ASSERT_TRUE(store_->SessionPlayerRecord("tok-valid", kNow + 1));
    ASSERT_TRUE(other_->DeleteSession("tok-valid"));
    EXPECT_FALSE(store_->SessionPlayerRecord("tok-valid", kNow + 1));
}

INSTANTIATE_TEST_SUITE_P(Backends, SessionCheckTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
