// What the server keeps for local accounts, achievements and analytics, on both back ends, and
// the step that brings a store of the first schema version up to date.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "gameserver/SqlConnection.h"
#include "gameserver/Storage.h"
#include "tests/gameserver/StorageFixture.h"

namespace fs = std::filesystem;
using namespace gameserver;

// Runs the same account, achievement, analytics and sign-in checks against each back end through
// the store_ of the shared fixture. Times are plain numbers passed in by the caller, so windows
// and locks are tested without waiting. Sign-in follows a fixed order: an attempt is reserved
// first, then reported as failed or released. The migration test stands apart from the fixture
// because it has to close a store, rewrite its schema by hand and open it again.
class AccountStorageTest : public BackendStorageTest {};

TEST_P(AccountStorageTest, AccountsAchievementsAndEvents) {
    auto p = store_->CreatePlayer(1, "local-1", "-", "-", 100);
    ASSERT_TRUE(p);
    EXPECT_TRUE(store_->CreateAccount("ann", p->id, "h", "s", 120000, 100));
    // The refused call must leave the first row alone, which the hash "h" and 120000 iterations
    // below confirm.
    EXPECT_FALSE(store_->CreateAccount("ann", p->id, "h2", "s2", 1, 100)); // taken
    auto a = store_->FindAccount("ann");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->playerId, p->id);
    EXPECT_EQ(a->secretHash, "h");
    EXPECT_EQ(a->iterations, 120000);
    EXPECT_FALSE(store_->FindAccount("bob"));
    EXPECT_TRUE(store_->SetProof(p->id, "ph", "ps"));
    std::string hash, salt;
    ASSERT_TRUE(store_->GetProof(p->id, hash, salt));
    EXPECT_EQ(hash, "ph");

    // Steps add up: 4 + 5 = 9 of 10 is not complete, and the single step further down completes
    // it. SetAchievementProgress instead gives a total and keeps the higher one, so 10 followed by
    // 3 stays 10.
    EXPECT_TRUE(store_->AddAchievementSteps(p->id, "x", 4, 10, 200));
    EXPECT_TRUE(store_->AddAchievementSteps(p->id, "x", 5, 10, 201));
    EXPECT_TRUE(store_->SetAchievementProgress(p->id, "y", 10, 10, 202));
    EXPECT_TRUE(store_->SetAchievementProgress(p->id, "y", 3, 10, 203)); // never lowered
    auto rows = store_->ListAchievements(p->id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].steps, 9);
    EXPECT_FALSE(rows[0].completed);
    EXPECT_EQ(rows[1].steps, 10);
    EXPECT_TRUE(rows[1].completed);
    EXPECT_TRUE(store_->AddAchievementSteps(p->id, "x", 1, 10, 204));
    EXPECT_TRUE(store_->ListAchievements(p->id)[0].completed);

    std::vector<AnalyticsEvent> batch = {{"e1", "af_login", "{}", 1}, {"e2", "af_session", R"({"af_count":"1"})", 2}};
    // The result counts rows newly stored, not the size of the batch, so a client may send a batch
    // again after a lost reply.
    EXPECT_EQ(store_->AddAnalyticsEvents(p->id, batch, 300), 2);
    EXPECT_EQ(store_->AddAnalyticsEvents(p->id, batch, 301), 0); // sent again: stored once
    ASSERT_EQ(store_->ListAnalyticsEvents(p->id).size(), 2u);
    EXPECT_EQ(store_->ListAnalyticsEvents(p->id)[1].params, R"({"af_count":"1"})");
}

TEST_P(AccountStorageTest, SignInFailuresCountWithinTheirWindowAndLock) {
    // Limit 3 in a window of 100 s, locked for 50 s. A failure is a reserved attempt that failed.
    auto fail = [&](const char* subject, int64_t now) {
        EXPECT_EQ(store_->ReserveSignInAttempt(subject, now, 100, 3), 0) << now;
        return store_->SignInAttemptFailed(subject, now, 3, 50);
    };
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 0), 0);
    EXPECT_EQ(fail("account:ann", 1000), 0);
    EXPECT_EQ(fail("account:ann", 1050), 0);
    EXPECT_EQ(fail("address:x", 1050), 0); // its own count
    // The window opened at 1000, so 1099 is still inside its 100 s. This is the third failure, and
    // the lock ends at 1099 + 50 = 1149.
    EXPECT_EQ(fail("account:ann", 1099), 1149);
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 1100), 1149);
    EXPECT_EQ(store_->ReserveSignInAttempt("account:ann", 1100, 100, 3), 1149) << "no attempt while locked";
    // The end is exclusive: at 1149 itself the subject is free again.
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 1149), 0);
    EXPECT_EQ(store_->SignInLockedUntil("address:x", 1100), 0);
    // The lock started the count afresh; a window that has passed starts it again too.
    EXPECT_EQ(fail("account:ann", 1150), 0);
    EXPECT_EQ(fail("account:ann", 1160), 0);
    // The window from 1150 is over by 1300, so this counts as a first failure. Had the two before
    // it still counted, it would have locked.
    EXPECT_EQ(fail("account:ann", 1300), 0);
    EXPECT_EQ(fail("account:ann", 1310), 0);
    EXPECT_TRUE(store_->ClearSignInFailures("account:ann"));
    // Would be the third failure since 1300 without the clearing above. Counting from here, 1322
    // is the third and locks until 1372.
    EXPECT_EQ(fail("account:ann", 1320), 0);
    EXPECT_EQ(fail("account:ann", 1321), 0);
    EXPECT_EQ(fail("account:ann", 1322), 1372);
}

TEST_P(AccountStorageTest, AttemptsNotYetDecidedHoldTheirPlaces) {
    // Three attempts reserved at once fill a limit of 3: a fourth waits a second; one given back
    // (it succeeded) makes room again, and the failures alone never reach the lock.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store_->ReserveSignInAttempt("account:ann", 1000, 100, 3), 0) << i;
    // A full limit is not a lock: the answer is now + 1, since an undecided attempt may soon give
    // its place back.
    EXPECT_EQ(store_->ReserveSignInAttempt("account:ann", 1000, 100, 3), 1001);
    EXPECT_TRUE(store_->ReleaseSignInAttempt("account:ann"));
    EXPECT_EQ(store_->SignInAttemptFailed("account:ann", 1000, 3, 50), 0) << "two failures and one success";
    EXPECT_EQ(store_->ReserveSignInAttempt("account:ann", 1000, 100, 3), 0);
    // Only two failures have been reported, yet this locks. Three places were taken, one was
    // released and one taken again, so 3 are held, and an undecided attempt counts like a failed
    // one.
    EXPECT_EQ(store_->SignInAttemptFailed("account:ann", 1000, 3, 50), 1050);
}

// Runs every TEST_P above once for each of the two names.
INSTANTIATE_TEST_SUITE_P(Backends, AccountStorageTest, ::testing::Values("sqlite", "postgresql"));

TEST(AccountStorageMigrationTest, AStoreOfTheFirstVersionIsBroughtUpToDate) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("gw_accounts_migrate_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string db = (dir / "server.sqlite").string(), error;
    int64_t playerId = 0;
    {
        // Scoped so that the store is closed before the raw connection below changes the same
        // database. The player created here is the data that must survive the upgrade.
        auto store = OpenStorage(db, error);
        ASSERT_TRUE(store) << error;
        playerId = store->CreatePlayer(0, "guest-1", "h", "s", 1)->id;
    }
    {
        // The store as the first version left it.
        auto c = OpenSqlite(db, error);
        ASSERT_TRUE(c) << error;
        // Undoes the later schema by hand: tables, indexes and a column go, and the version is set
        // back to 1. The version matters most, since it is what tells the next opening that there
        // are steps to run.
        for (const char* sql : {"DROP INDEX gift_claims_by_player", "DROP TABLE tournament_energy_buys", "DROP TABLE sign_in_failures", "DROP INDEX comments_by_player", "DROP TABLE tournament_rewards", "DROP TABLE tournament_scores", "DROP TABLE tournament_tickets",
                                "ALTER TABLE tournament DROP COLUMN tier", "DROP TABLE purchase_receipts", "DROP TABLE accounts", "DROP TABLE achievements",
                                "DROP TABLE analytics_events", "UPDATE schema_version SET version = 1"})
            ASSERT_TRUE(c->Execute(sql).ok) << sql;
    }
    // Opening is what upgrades the store; no separate call is made.
    auto store = OpenStorage(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->SchemaVersion(), 8);
    EXPECT_TRUE(store->GetPlayer(playerId));
    // Writing to three of the dropped tables shows that they are back in a usable form, not merely
    // that the version number moved.
    EXPECT_EQ(store->AddAnalyticsEvents(playerId, {{"e1", "af_login", "{}", 1}}, 2), 1);
    EXPECT_TRUE(store->AddPurchaseReceipt({"r1", playerId, "gw.gem_0", 3, false}));
    EXPECT_EQ(store->ReserveSignInAttempt("account:ann", 10, 60, 1), 0);
    // With a limit of 1 the first failure locks at once: 10 + 30 = 40.
    EXPECT_EQ(store->SignInAttemptFailed("account:ann", 10, 1, 30), 40);
    // Closes the database before its directory is deleted.
    store.reset();
    fs::remove_all(dir);
}
