// The store behind the game server, on both back ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gameserver/SqlConnection.h"
#include "gameserver/Storage.h"
#include "tests/gameserver/StorageFixture.h"

namespace fs = std::filesystem;
using namespace gameserver;

// Every TEST_P below runs once per back end. The fixture's SetUp has already opened store_ on an
// empty database, so ids, counts and listings start from nothing in each test.
class StorageTest : public BackendStorageTest {
protected:
    Player NewPlayer(const std::string& id) {
        auto p = store_->CreatePlayer(0, id, "hash", "salt", 100);
        EXPECT_TRUE(p);
        // A failed creation is reported but does not stop the test, because gtest's ASSERT macros
        // cannot be used in a function that returns a value. The caller then goes on with a
        // default Player.
        return p.value_or(Player{});
    }
};

TEST_P(StorageTest, SchemaIsVersionedAndReopeningKeepsTheData) {
    // The number is pinned here and again after the reopening, so a change of the store's schema
    // version has to be matched in both places.
    EXPECT_EQ(store_->SchemaVersion(), 8);
    Player p = NewPlayer("alice");
    ASSERT_TRUE(store_->SaveBackup(p.id, "body", 1, "d", "1.0.0", "m", 5));
    // The first store is gone before the second opens, so what is read below can only come from
    // the database.
    store_.reset();
    std::string error;
    store_ = OpenStorage(db_, error);
    ASSERT_TRUE(store_) << error;
    EXPECT_EQ(store_->SchemaVersion(), 8);
    EXPECT_EQ(store_->LoadBackup(p.id).value_or("?"), "body");
}

TEST_P(StorageTest, APlayerIsOnePerIdentityAndSessionsExpire) {
    Player p = NewPlayer("alice");
    EXPECT_FALSE(store_->CreatePlayer(0, "alice", "h", "s", 1)); // the same identity again
    EXPECT_TRUE(store_->CreatePlayer(1, "alice", "h", "s", 1));  // another provider's alice
    auto found = store_->FindPlayer(0, "alice");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, p.id);
    std::string hash, salt;
    ASSERT_TRUE(store_->GetProof(p.id, hash, salt));
    EXPECT_EQ(hash, "hash");

    ASSERT_TRUE(store_->PutSession("tok", p.id, 1000, 10, 5));
    // The session's end, 1000, is exclusive: the look-up at 999 is still answered and the one at
    // 1000 is refused.
    EXPECT_EQ(store_->SessionPlayer("tok", 999).value_or(0), p.id);
    EXPECT_FALSE(store_->SessionPlayer("tok", 1000));
    EXPECT_FALSE(store_->SessionPlayer("other", 10));
    // The signed-in calls' one look-up: the same answer with the player's record.
    ASSERT_TRUE(store_->UpdateProfile(p.id, "Al", "us", "en"));
    auto rec = store_->SessionPlayerRecord("tok", 999);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->playerId, p.id);
    ASSERT_TRUE(rec->player);
    EXPECT_EQ(rec->player->id, p.id);
    EXPECT_EQ(rec->player->userId, "alice");
    EXPECT_EQ(rec->player->name, "Al");
    EXPECT_EQ(rec->player->country, "us");
    EXPECT_FALSE(store_->SessionPlayerRecord("tok", 1000)) << "expired";
    EXPECT_FALSE(store_->SessionPlayerRecord("other", 10));
}

TEST_P(StorageTest, TheSessionCapKeepsTheNewestByCreationWithinOneSecond) {
    Player p = NewPlayer("dev");
    // Six sign-ins of one second, their tokens' order the other way round from their creation's.
    const char* tokens[] = {"t0", "t1", "t2", "t3", "t4", "t5"};
    // All six carry creation time 10, so the time alone cannot tell which are newest. With a cap
    // of 3 the order of the calls decides: t0 to t2 go, t3 to t5 stay.
    for (const char* t : tokens) ASSERT_TRUE(store_->PutSession(t, p.id, 1000, 10, 3));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store_->SessionPlayer(tokens[i], 10).has_value(), i >= 3) << tokens[i];
}

TEST_P(StorageTest, ValuesAreBoundNotSpliced) {
    // Pasted into a statement's text, the quote would end the string literal and the rest would
    // run as SQL. Coming back unchanged from both look-ups shows it travelled as a plain value.
    std::string nasty = "x'); DROP TABLE players; --";
    Player p = NewPlayer(nasty);
    ASSERT_TRUE(store_->UpdateProfile(p.id, "O'Brien \"the\" ; --", "us", "en"));
    auto back = store_->GetPlayer(p.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userId, nasty);
    EXPECT_EQ(back->name, "O'Brien \"the\" ; --");
    EXPECT_TRUE(store_->FindPlayer(0, nasty));
}

TEST_P(StorageTest, BackupsReplaceEachOtherPerPlayer) {
    Player a = NewPlayer("a"), b = NewPlayer("b");
    // A player without a backup gets an empty string, not an empty optional; the "?" fallback
    // keeps the two apart.
    EXPECT_EQ(store_->LoadBackup(a.id).value_or("?"), ""); // none yet
    ASSERT_TRUE(store_->SaveBackup(a.id, "one", 0, "", "", "", 1));
    ASSERT_TRUE(store_->SaveBackup(a.id, "two", 1, "", "", "", 2));
    ASSERT_TRUE(store_->SaveBackup(b.id, "bee", 1, "", "", "", 2));
    EXPECT_EQ(store_->LoadBackup(a.id).value_or("?"), "two");
    EXPECT_EQ(store_->LoadBackup(b.id).value_or("?"), "bee");
    ASSERT_TRUE(store_->LogException(a.id, "boom", "1", "m", 3));
    EXPECT_EQ(store_->CountExceptions(), 1);
}

TEST_P(StorageTest, CommentsPageNewestFirstAndTakeOneLikePerPlayer) {
    Player a = NewPlayer("a"), b = NewPlayer("b");
    store_->UpdateProfile(a.id, "Ann", "us", "en");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store_->AddComment(a.id, 0, 5, "en", "m" + std::to_string(i), 10 + i));
    ASSERT_TRUE(store_->AddComment(a.id, 0, 6, "en", "other map", 20));
    // The last two arguments are an offset and a page size. Of m0, m1 and m2 this page holds m2
    // and m1, and the offset of 2 further down leaves only m0.
    auto page = store_->ListComments(0, 5, "en", 0, 2);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].message, "m2");
    EXPECT_EQ(page[0].playerName, "Ann");
    EXPECT_EQ(store_->ListComments(0, 5, "en", 2, 2).size(), 1u);
    EXPECT_TRUE(store_->ListComments(0, 5, "vi", 0, 20).empty());

    int64_t id = page[0].id;
    EXPECT_EQ(store_->LikeComment(id, b.id), LikeResult::Liked);
    EXPECT_EQ(store_->LikeComment(id, b.id), LikeResult::AlreadyLiked);
    EXPECT_EQ(store_->LikeComment(id, a.id), LikeResult::Liked);
    EXPECT_EQ(store_->LikeComment(99999, a.id), LikeResult::NotFound);
    // Two likes, one from b and one from the comment's own author; b's refused repeat added
    // nothing.
    EXPECT_EQ(store_->ListComments(0, 5, "en", 0, 1)[0].likes, 2);
}

TEST_P(StorageTest, APlayersNextCommentWaitsForTheGapAndAllLanguagesListTogether) {
    Player a = NewPlayer("a"), b = NewPlayer("b");
    bool tooSoon = true;
    // The last two arguments are the gap in seconds and an answer flag. The flag starts out true,
    // so finding it false afterwards proves that the call cleared it.
    ASSERT_TRUE(store_->AddComment(a.id, 0, 5, "en", "first of a", 1000, 300, &tooSoon));
    EXPECT_FALSE(tooSoon);
    // Within the gap (another map as well), refused and not written; another player is free.
    for (int64_t at : {1000, 1150, 1299}) {
        EXPECT_FALSE(store_->AddComment(a.id, 0, 6, "en", "too soon", at, 300, &tooSoon)) << at;
        EXPECT_TRUE(tooSoon) << at;
    }
    ASSERT_TRUE(store_->AddComment(b.id, 0, 5, "vi", "first of b", 1100, 300, &tooSoon));
    // 1300 is the first moment allowed, 1000 + 300. It also shows that refused attempts do not
    // restart the wait, or the one at 1299 would block this one.
    ASSERT_TRUE(store_->AddComment(a.id, 0, 5, "en", "second of a", 1300, 300, &tooSoon));
    EXPECT_FALSE(tooSoon);
    // An empty language lists every language. Nothing on map 6 means the refused comments were not
    // stored.
    EXPECT_TRUE(store_->ListComments(0, 6, "", 0, 20).empty());
    auto all = store_->ListComments(0, 5, "", 0, 20);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].message, "second of a");
    EXPECT_EQ(store_->ListComments(0, 5, "vi", 0, 20).size(), 1u);
}

TEST_P(StorageTest, AGiftCodeIsClaimedOncePerPlayer) {
    Player a = NewPlayer("a"), b = NewPlayer("b");
    // The last argument is the code's claim limit, and 0 means no limit. The limited case is
    // tested with concurrent claims further down.
    EXPECT_EQ(store_->ClaimGiftCode("WELCOME", a.id, 1, 0), ClaimResult::Claimed);
    EXPECT_EQ(store_->ClaimGiftCode("WELCOME", a.id, 2, 0), ClaimResult::AlreadyClaimed);
    EXPECT_EQ(store_->ClaimGiftCode("WELCOME", b.id, 3, 0), ClaimResult::Claimed);
    EXPECT_EQ(store_->CountGiftCodeClaims("WELCOME"), 2);
    // An empty code or user id leaves that side of the search unfiltered.
    EXPECT_EQ(store_->SearchGiftCodeClaims("", "b").size(), 1u);
    EXPECT_EQ(store_->SearchGiftCodeClaims("WELCOME", "").size(), 2u);
    // A player's own claims, by its id: another provider's player of the same user id has none.
    auto other = store_->CreatePlayer(1, "a", "h", "s", 4);
    ASSERT_TRUE(other);
    EXPECT_EQ(store_->ListGiftCodes(a.id), std::vector<std::string>{"WELCOME"});
    EXPECT_TRUE(store_->ListGiftCodes(other->id).empty());
}

// Concurrent calls, each thread on its own pooled connection.
template <class Call>
void AllAtOnce(int threads, Call call) {
    // Each thread spins on the flag until all have been created, so the calls overlap instead of
    // running in turn as the threads start. Joining before the return keeps the captured
    // references valid.
    std::vector<std::thread> pool;
    std::atomic<bool> go{false};
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            call(i);
        });
    go = true;
    for (auto& t : pool) t.join();
}

TEST_P(StorageTest, TheGiftCodeLimitHoldsUnderConcurrentClaims) {
    std::vector<Player> players;
    // The players are made before the race, so only the claims compete.
    for (int i = 0; i < 24; ++i) players.push_back(NewPlayer("p" + std::to_string(i)));
    std::atomic<int> claimed{0}, allClaimed{0}, other{0};
    AllAtOnce(24, [&](int i) {
        switch (store_->ClaimGiftCode("LIMITED", players[size_t(i)].id, 5, 10)) {
            case ClaimResult::Claimed: ++claimed; break;
            case ClaimResult::AllClaimed: ++allClaimed; break;
            // Any other answer, such as a failure, is counted too, so it cannot pass for a refused
            // claim.
            default: ++other;
        }
    });
    // 24 claims against a limit of 10 leave 14 refused.
    EXPECT_EQ(claimed, 10);
    EXPECT_EQ(allClaimed, 14);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(store_->CountGiftCodeClaims("LIMITED"), 10);
    // Which players won the race is unknown. The full code answers AllClaimed even if players[0]
    // already holds a claim.
    EXPECT_EQ(store_->ClaimGiftCode("LIMITED", players[0].id, 6, 10), ClaimResult::AllClaimed);
}

TEST_P(StorageTest, ConcurrentRegistrationsOfOneNameLeaveOneAccountAndNoOrphanPlayers) {
    std::atomic<int> made{0}, taken{0};
    AllAtOnce(12, [&](int i) {
        bool isTaken = false;
        // The user ids differ and only the account name collides. A call that fails for another
        // reason raises neither counter, so the sums below would fall short of 12.
        if (store_->RegisterAccount("ann", "Ann", "local-" + std::to_string(i), "h", "s", 1, 5, isTaken)) ++made;
        else if (isTaken) ++taken;
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(taken, 11);
    auto account = store_->FindAccount("ann");
    ASSERT_TRUE(account);
    EXPECT_EQ(store_->GetPlayer(account->playerId)->name, "Ann");
    std::string error;
    // A direct connection beside the store, to count rows that the store's own calls do not
    // report.
    auto raw = std::string(GetParam()) == "postgresql" ? OpenPostgres(db_, error) : OpenSqlite(db_, error);
    ASSERT_TRUE(raw) << error;
    SqlResult n = raw->Execute("SELECT COUNT(*) FROM players");
    ASSERT_TRUE(n.ok);
    // One row for 12 attempts: the 11 refused registrations left no player behind.
    EXPECT_EQ(n.rows[0][0].value_or(""), "1");
}

TEST_P(StorageTest, EachFailedWriteIsOneWholeLogLineWithItsError) {
    Player p = NewPlayer("a");
    std::string error;
    auto raw = std::string(GetParam()) == "postgresql" ? OpenPostgres(db_, error) : OpenSqlite(db_, error);
    ASSERT_TRUE(raw) << error;
    // With the tables dropped behind the open store's back, each later AddComment fails in the
    // database itself.
    ASSERT_TRUE(raw->Execute("DROP TABLE comment_likes").ok);
    ASSERT_TRUE(raw->Execute("DROP TABLE comments").ok);
    // stderr into a file while the writes fail from many threads at once.
    std::string path = (fs::temp_directory_path() / ("gw_log_" + std::to_string(getpid()))).string();
    // Text buffered earlier must reach the real stderr before descriptor 2 is pointed at the file.
    std::fflush(stderr);
    int saved = dup(2), file = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    // No ASSERT may stand between the two dup2 calls, since its early return would leave the
    // process's stderr going to the file.
    AllAtOnce(8, [&](int) {
        for (int i = 0; i < 100; ++i) store_->AddComment(p.id, 0, 1, "en", "hello", 5);
    });
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
        EXPECT_EQ(line.rfind("[Storage] Statement failed: ", 0), 0u) << line;
        EXPECT_NE(line.find("comments"), std::string::npos) << line; // the database's own error text
        // A second tag within a line would mean that two threads' messages ran together.
        EXPECT_EQ(line.find("[Storage]", 1), std::string::npos) << line;
    }
    fs::remove(path);
    // 8 threads times 100 failed writes, one line each.
    EXPECT_EQ(lines, 800);
}

TEST_P(StorageTest, TournamentRecordsRankBySeasonScore) {
    Player a = NewPlayer("a"), b = NewPlayer("b"), c = NewPlayer("c");
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on after a failed
    // write.
    auto put = [&](const Player& p, int season, int64_t score) {
        TournamentRecord t;
        t.playerId = p.id;
        t.season = season;
        t.bestScore = score;
        t.usedHeroes = "[1]";
        ASSERT_TRUE(store_->PutTournament(t));
    };
    put(a, 1, 50);
    put(b, 1, 80);
    put(c, 2, 999);
    put(a, 1, 60); // an update, not a second row
    // Season 1 ranks b with 80 above a with 60; c's 999 belongs to season 2 and must not appear.
    auto rank = store_->Ranking(1, 10);
    ASSERT_EQ(rank.size(), 2u);
    EXPECT_EQ(rank[0].player.id, b.id);
    EXPECT_EQ(rank[1].record.bestScore, 60);
    EXPECT_EQ(store_->GetTournament(a.id)->usedHeroes, "[1]");
    EXPECT_FALSE(store_->GetTournament(99999));
}

// The fixture compares the parameter with "postgresql" and opens a SQLite file for any other text.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgresql"));

TEST(SqliteStore, RunsInWalMode) {
    fs::path dir = fs::temp_directory_path() / ("gw_wal_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string error;
    auto c = OpenSqlite((dir / "w.sqlite").string(), error);
    ASSERT_TRUE(c) << error;
    SqlResult r = c->Execute("PRAGMA journal_mode", {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows[0][0].value_or(""), "wal");
    // The connection closes first, so the database is no longer in use when its folder is removed.
    c.reset();
    fs::remove_all(dir);
}
