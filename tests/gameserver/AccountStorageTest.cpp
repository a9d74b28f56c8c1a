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

class AccountStorageTest : public BackendStorageTest {};

TEST_P(AccountStorageTest, AccountsAchievementsAndEvents) {
    auto p = store_->CreatePlayer(1, "local-1", "-", "-", 100);
    ASSERT_TRUE(p);
    EXPECT_TRUE(store_->CreateAccount("ann", p->id, "h", "s", 120000, 100));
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
    EXPECT_EQ(store_->AddAnalyticsEvents(p->id, batch, 300), 2);
    EXPECT_EQ(store_->AddAnalyticsEvents(p->id, batch, 301), 0); // sent again: stored once
    ASSERT_EQ(store_->ListAnalyticsEvents(p->id).size(), 2u);
    EXPECT_EQ(store_->ListAnalyticsEvents(p->id)[1].params, R"({"af_count":"1"})");
}

TEST_P(AccountStorageTest, SignInFailuresCountWithinTheirWindowAndLock) {
    // Limit 3 in a window of 100 s, locked for 50 s.
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 0), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1000, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1050, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("address:x", 1050, 100, 3, 50), 0); // its own count
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1099, 100, 3, 50), 1149);
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 1100), 1149);
    EXPECT_EQ(store_->SignInLockedUntil("account:ann", 1149), 0);
    EXPECT_EQ(store_->SignInLockedUntil("address:x", 1100), 0);
    // The lock started the count afresh; a window that has passed starts it again too.
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1150, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1160, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1300, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1310, 100, 3, 50), 0);
    EXPECT_TRUE(store_->ClearSignInFailures("account:ann"));
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1320, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1321, 100, 3, 50), 0);
    EXPECT_EQ(store_->AddSignInFailure("account:ann", 1322, 100, 3, 50), 1372);
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountStorageTest, ::testing::Values("sqlite", "postgresql"));

TEST(AccountStorageMigrationTest, AStoreOfTheFirstVersionIsBroughtUpToDate) {
    fs::path dir = fs::temp_directory_path() / ("gw_accounts_migrate_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string db = (dir / "server.sqlite").string(), error;
    int64_t playerId = 0;
    {
        auto store = OpenStorage(db, error);
        ASSERT_TRUE(store) << error;
        playerId = store->CreatePlayer(0, "guest-1", "h", "s", 1)->id;
    }
    {
        // The store as the first version left it.
        auto c = OpenSqlite(db, error);
        ASSERT_TRUE(c) << error;
        for (const char* sql : {"DROP TABLE sign_in_failures", "DROP INDEX comments_by_player", "DROP TABLE tournament_rewards", "DROP TABLE tournament_scores", "DROP TABLE tournament_tickets",
                                "ALTER TABLE tournament DROP COLUMN tier", "DROP TABLE purchase_receipts", "DROP TABLE accounts", "DROP TABLE achievements",
                                "DROP TABLE analytics_events", "UPDATE schema_version SET version = 1"})
            ASSERT_TRUE(c->Execute(sql).ok) << sql;
    }
    auto store = OpenStorage(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->SchemaVersion(), 6);
    EXPECT_TRUE(store->GetPlayer(playerId));
    EXPECT_EQ(store->AddAnalyticsEvents(playerId, {{"e1", "af_login", "{}", 1}}, 2), 1);
    EXPECT_TRUE(store->AddPurchaseReceipt({"r1", playerId, "gw.gem_0", 3, false}));
    EXPECT_EQ(store->AddSignInFailure("account:ann", 10, 60, 1, 30), 40);
    store.reset();
    fs::remove_all(dir);
}
