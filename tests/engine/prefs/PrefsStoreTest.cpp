/*
 * Checks that the SQLite-backed preference store keeps values through reopening, a killed process
 * and a damaged file, and that it admits when it cannot write. The usual pattern is to open a
 * store in the test's own folder, change it, save or close it, and then open the same path again
 * to see what reached the disk. Captured "[Prefs] " console lines are counted, because a fault has
 * to be reported while an ordinary open stays silent. Cases that need a dying process or another
 * user fork a child, which ends by signal or _exit and so does not run the parent's test code. The
 * last test covers the global facade over a current store.
 */
#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "PrefsTestUtil.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

using namespace prefs_test;
using engine::ConsoleCapture;
using engine::PlayerPrefs;
using engine::PrefsStore;

namespace {

// Gives these tests their own suite name, which is also part of the temporary folder's name.
class PrefsStoreTest : public TempDirTest {};

TEST_F(PrefsStoreTest, EveryTypeRoundTripsBeforeSaveAndAfterReopen) {
    const auto cases = RoundTripCases();
    {
        // The block ends this store's life before the same file is opened again below.
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        for (const Case& c : cases) SetValue(store, c.key, c.value);
        // Unsaved changes are visible to reads.
        EXPECT_TRUE(store.HasUnsavedChanges());
        for (const Case& c : cases) {
            EXPECT_TRUE(store.HasKey(c.key)) << c.key;
            EXPECT_TRUE(SameValue(GetValue(store, c.key, c.value), c.value)) << c.key << " " << Describe(c.value);
        }
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ConsoleCapture log;
    for (const Case& c : cases) {
        // Read with a default of the same type that differs from the stored value.
        Value other = std::visit(
            [](const auto& x) -> Value {
                using T = std::decay_t<decltype(x)>;
                // With a default unlike the stored value, a silent fallback cannot pass for a
                // successful read. An empty string gives "default", true gives false, 5 gives 6,
                // and other numbers give 5, NaN included, because NaN == 5 is false.
                if constexpr (std::is_same_v<T, std::string>) return std::string("default");
                else if constexpr (std::is_same_v<T, bool>) return !x;
                else return static_cast<T>(x == T(5) ? 6 : 5);
            },
            c.value);
        Value got = GetValue(store, c.key, other);
        EXPECT_TRUE(SameValue(got, c.value)) << c.key << " got " << Describe(got);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, MissingKeyGivesDefaultSilently) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ConsoleCapture log;
    EXPECT_FALSE(store.HasKey("nope"));
    EXPECT_EQ(store.GetString("nope", "d"), "d");
    EXPECT_EQ(store.GetInt("nope", 3), 3);
    EXPECT_EQ(store.GetInt64("nope", -3), -3);
    EXPECT_EQ(store.GetFloat("nope", 2.5f), 2.5f);
    EXPECT_TRUE(store.GetBool("nope", true));
    // A missing key is an ordinary case, so unlike a type mismatch it leaves no line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, ReadingWithAnotherTypeGivesDefaultAndLogs) {
    // One stored value per type; each is read with every other type.
    const std::vector<Case> stored = {
        {"s", std::string("12")}, {"i", int32_t{12}}, {"l", int64_t{12}}, {"f", 12.0f}, {"b", true}};
    // These differ from the stored 12 and true even after a conversion. If the int 12 were quietly
    // read as an int64, the result would be 12 instead of -9 and the check would fail.
    const std::vector<Value> defaults = {std::string("dflt"), int32_t{-9}, int64_t{-9}, -9.5f, false};
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    for (const Case& c : stored) SetValue(store, c.key, c.value);
    for (const Case& c : stored) {
        for (const Value& d : defaults) {
            // The variant index stands for the type. Skipping the matching one leaves 5 x 4 = 20
            // mismatched reads.
            if (d.index() == c.value.index()) continue;
            // Created anew for each read, so the count of 1 below belongs to that read alone.
            ConsoleCapture log;
            EXPECT_TRUE(SameValue(GetValue(store, c.key, d), d)) << c.key << " as " << Describe(d);
            EXPECT_EQ(log.Count("[Prefs] "), 1) << c.key;
        }
    }
    // Setting a key with another type replaces the type.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetString("i"), "now text");
    // The old integer 12 must be gone. Had it been kept beside the text, this would give 12
    // instead of the default.
    EXPECT_EQ(store.GetInt("i", 77), 77);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        // Deleting an absent key must do no harm to the pending changes around it.
        store.DeleteKey("not there");
        // Deletions, like writes, are visible to reads before they are saved.
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "3");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    // Set after DeleteAll within the same unsaved batch, so the order has to hold on disk: a and c
    // go, while this value stays.
    store.SetBool("after", true);
    ASSERT_TRUE(store.Save());
    store.Close();
    // The same object can be opened again after Close, and now reads from the file.
    ASSERT_TRUE(store.Open(File()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_TRUE(store.GetBool("after"));
}

TEST_F(PrefsStoreTest, CleanCloseAndDestructorCommitPendingChanges) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("closed", 1);
        // Save is deliberately not called in this block: the first value depends on Close to
        // commit it, the second on the destructor.
        store.Close();
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("destroyed", 2);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("closed"), 1);
    EXPECT_EQ(store.GetInt("destroyed"), 2);
}

// The child saves, changes more without saving and is killed; what was saved must be there,
// and the unsaved transaction must be gone as a whole.
TEST_F(PrefsStoreTest, SavedValuesSurviveAKilledProcess) {
    const fs::path path = File();
    const int kSaved = 500;
    // The parent has no store open at this point. An SQLite connection must not be carried across
    // a fork, so parent and child each open their own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // An assertion failing in the child would not reach the parent's results, so the exit code
    // tells what went wrong: 2 for Open, 3 for Save, 4 if the signal did not end the process.
    if (pid == 0) {
        PrefsStore store;
        if (!store.Open(path)) _exit(2);
        // The letter follows the index, so a value stored under a neighbouring key would be
        // noticed: k0 holds 300 times 'a', k1 'b', and k26 'a' again.
        for (int i = 0; i < kSaved; ++i) store.SetString("k" + std::to_string(i), std::string(300, char('a' + i % 26)));
        store.SetInt64("counter", 1000);
        if (!store.Save()) _exit(3);
        // The unsaved batch mixes inserts, an overwrite and a deletion. After the kill the counter
        // has to read 1000 instead of 2000, and k0 has to be there again.
        for (int i = 0; i < 50; ++i) store.SetInt("unsaved" + std::to_string(i), i);
        store.SetInt64("counter", 2000);
        store.DeleteKey("k0");
        // SIGKILL cannot be caught, so the store's destructor does not run and cannot commit the
        // pending batch.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ConsoleCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    // Whatever the killed process left beside the file must be picked up without a report of
    // damage.
    EXPECT_EQ(log.Count("[Prefs] "), 0);
    for (int i = 0; i < kSaved; ++i)
        ASSERT_EQ(store.GetString("k" + std::to_string(i)), std::string(300, char('a' + i % 26))) << i;
    EXPECT_EQ(store.GetInt64("counter"), 1000);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(store.HasKey("unsaved" + std::to_string(i)));
}

// ----- damaged stores -----

std::string Garbage() {
    std::string bytes;
    // A fixed start value and unsigned wraparound produce the same bytes on each run, so a failure
    // can be repeated.
    uint32_t x = 12345;
    for (int i = 0; i < 9000; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23, as the lowest bits of such a generator repeat after very few steps.
        bytes += static_cast<char>(x >> 16);
    }
    return bytes;
}

// A real store with many pages, closed cleanly, then cut in the middle of a page.
std::string TruncatedStore(const fs::path& path) {
    {
        // The store has to be closed before the file is read, so that its pages are in the main
        // file and not still in the journal.
        PrefsStore store;
        EXPECT_TRUE(store.Open(path));
        for (int i = 0; i < 300; ++i) store.SetString("record" + std::to_string(i), std::string(700, 'r'));
        EXPECT_TRUE(store.Save());
    }
    std::string bytes = ReadBytes(path);
    // 300 records of 700 characters come to 210000 bytes of values, so a smaller file would mean
    // that the setup itself had failed.
    EXPECT_GT(bytes.size(), 40000u);
    // The cut cannot fall on a page boundary. SQLite files are whole pages of at least 512 bytes,
    // so half the size is a multiple of 256, and 1000 leaves a remainder of 232 when divided by
    // 256.
    return bytes.substr(0, bytes.size() / 2 + 1000);
}

// A valid database whose table has another shape.
std::string ForeignTable(const fs::path& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite opens this file without complaint, so the store has to look at the table's columns to
    // find that it cannot use it.
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('x', 'y');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return ReadBytes(path);
}

// The function returns the bytes to plant at the path. It may build a real database there first,
// or ignore the path as the garbage case does.
struct DamageCase {
    const char* name;
    std::string (*make)(const fs::path&);
};

// The folder fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface instead of TestWithParam, which would bring in a second Test base.
class DamagedStoreTest : public TempDirTest, public ::testing::WithParamInterface<DamageCase> {};

// Finds the files the store has moved out of the way by their name prefix. A directory is listed
// in no set order, hence the sort. It puts a name before any longer name that begins with it, so a
// damaged file comes before its own "-wal".
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(DamagedStoreTest, IsMovedAsideIntactAndAFreshStoreStarts) {
    const fs::path path = File();
    const std::string bytes = GetParam().make(path);
    // Needed for each kind: garbage has not touched the path yet, and the truncated case still has
    // its whole file there.
    WriteBytes(path, bytes);

    ConsoleCapture log;
    PrefsStore store;
    EXPECT_TRUE(store.Open(path));
    std::vector<fs::path> aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "moved-aside file differs";
    // An assertion, not an expectation, because the lines below read element 0.
    ASSERT_EQ(log.Count("[Prefs] "), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // The closing quote matters. The new name begins with the old path, so the bare path would be
    // found even if the message named the new file alone.
    EXPECT_NE(line.find(path.string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    // The fresh store works and keeps what it is given.
    EXPECT_FALSE(store.HasKey("record1"));
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    // Closed first, so that the next write does not replace a file the store still has open.
    store.Close();

    // Damaged again in the same second: a second name, the first file untouched.
    WriteBytes(path, bytes);
    EXPECT_TRUE(store.Open(path));
    std::vector<fs::path> aside2 = AsideFiles(dir_);
    ASSERT_EQ(aside2.size(), 2u);
    for (const fs::path& p : aside2) EXPECT_TRUE(ReadBytes(p) == bytes) << p;
    store.Close();

    // Drops the lines from the two recoveries, so the count below covers this open alone. The
    // fresh store must now pass as a healthy one.
    log.Clear();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(log.Count("[Prefs] "), 0);
}

// The last argument turns the case's name into the test name's suffix, so it may hold only
// characters that gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest,
                         ::testing::Values(DamageCase{"Garbage", [](const fs::path&) { return Garbage(); }},
                                           DamageCase{"TruncatedMidPage", TruncatedStore},
                                           DamageCase{"ForeignTable", ForeignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A process stopped while it created the store leaves an empty file, with an empty journal or
// none: that is a new store, opened as one without a word, never called damaged.
TEST_F(PrefsStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    const fs::path path = File();
    for (bool withJournal : {false, true}) {
        SCOPED_TRACE(withJournal ? "with an empty journal" : "alone");
        WriteBytes(path, "");
        if (withJournal) WriteBytes(fs::path(path.string() + "-wal"), "");
        ConsoleCapture log;
        {
            // The block closes the store, so the second one has to find the coins in the file.
            PrefsStore store;
            ASSERT_TRUE(store.Open(path));
            EXPECT_EQ(log.Count("[Prefs] "), 0);
            EXPECT_TRUE(AsideFiles(dir_).empty());
            EXPECT_FALSE(store.HasKey("anything"));
            store.SetInt("coins", 7);
            ASSERT_TRUE(store.Save());
        }
        PrefsStore again;
        ASSERT_TRUE(again.Open(path));
        EXPECT_EQ(again.GetInt("coins"), 7);
        again.Close();
        // The second round must not inherit anything from the first. Removing a file that is not
        // there simply returns false, so absent journal files are fine.
        fs::remove(path);
        fs::remove(fs::path(path.string() + "-wal"));
        fs::remove(fs::path(path.string() + "-shm"));
    }
}

// The first start of the game killed at any moment while it makes its store: the next start
// opens what is there (a new store or the first values) and reports no damage.
TEST_F(PrefsStoreTest, AStoreKilledWhileBeingCreatedOpensCleanly) {
    const fs::path path = File();
    // The wait is trial * 37 modulo 4000 microseconds. It climbs in steps of 37 up to 3996 at
    // trial 108, then goes on at 33 for trial 109, so the second pass tries moments that the first
    // one missed.
    for (int trial = 0; trial < 200; ++trial) {
        fs::remove(path);
        fs::remove(fs::path(path.string() + "-wal"));
        fs::remove(fs::path(path.string() + "-shm"));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Console::SetEchoToStderr(false);
            PrefsStore store;
            if (!store.Open(path)) _exit(2);
            store.SetInt("first", 1);
            store.Save();
            // Ends without destructors, so the store is not closed properly and the value depends
            // on Save alone.
            _exit(0);
        }
        // From before the file exists to after the first save.
        usleep(useconds_t((trial * 37) % 4000));
        // The child may have finished already. Until waitpid collects it, its pid is not given to
        // another process, so the signal cannot hit a stranger.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Being killed and finishing in time are both valid outcomes. A child that finished must
        // have returned 0, as 2 would mean that its Open failed.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "trial " << trial;
        }
        ConsoleCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(path)) << "trial " << trial;
        ASSERT_EQ(log.Count("[Prefs] "), 0) << "trial " << trial << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        ASSERT_TRUE(AsideFiles(dir_).empty()) << "trial " << trial;
        // Whether the value was saved depends on the moment of the kill. Absence is accepted, a
        // wrong value is not.
        if (store.HasKey("first")) {
            EXPECT_EQ(store.GetInt("first"), 1);
        }
    }
}

TEST_F(PrefsStoreTest, StaleJournalFilesGoAsideWithTheDamagedFile) {
    const fs::path path = File();
    const std::string wal = "not a wal but it must not be replayed into the fresh store";
    WriteBytes(path, Garbage());
    WriteBytes(fs::path(path.string() + "-wal"), wal);
    PrefsStore store;
    EXPECT_TRUE(store.Open(path));
    std::vector<fs::path> aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 2u); // the file and its "-wal"
    // The sort puts the journal second, after the main file whose name it extends.
    EXPECT_EQ(ReadBytes(aside[1]), wal);
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeOpenedIsLeftAloneAndRunsInMemory) {
    // A folder where the file should be: not damage, nothing is moved.
    const fs::path path = File();
    // A directory at the store's path makes opening fail although no file is damaged.
    fs::create_directories(path);
    ConsoleCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(log.Count("[Prefs] "), 1);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(AsideFiles(dir_).empty());
    store.SetInt("session", 5);
    EXPECT_EQ(store.GetInt("session"), 5);
    EXPECT_FALSE(store.Save()); // nothing reached the disk
    // Still the one line from Open: the failed Save does not add another.
    EXPECT_EQ(log.Count("[Prefs] "), 1);
}

// A store file this process may read but not write: as another user (when running as root),
// or with the file's write bits off. The store must say so instead of reporting saves that
// never reach the disk.
TEST_F(PrefsStoreTest, AStoreThatCannotBeWrittenRunsInMemoryAndSavesReportFailure) {
    const fs::path path = File();
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadBytes(path);
    // Root passes permission checks whatever the write bits say, so clearing them would prove
    // nothing. In that case the child changes to another user instead.
    const bool root = geteuid() == 0;
    if (root) fs::permissions(dir_, fs::perms::all); // a folder anyone may write in
    else fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. The code 100 cannot be mistaken for a result, as the six flags below add
        // up to at most 63.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        int result = 0;
        {
            // The block ends before _exit, which skips destructors. The store is thus destroyed
            // here, and that too must leave the file as it was.
            ConsoleCapture log;
            engine::Console::SetEchoToStderr(false);
            PrefsStore store;
            if (store.Open(path)) result |= 1;
            if (store.IsOpen()) result |= 2;
            if (log.Count("[Prefs] ") != 1) result |= 4;
            store.SetInt("coins", 99);
            if (store.GetInt("coins") != 99) result |= 8; // the session still works in memory
            if (store.Save()) result |= 16;
            PlayerPrefs::SetCurrent(&store);
            if (PlayerPrefs::Save()) result |= 32;
            // The facade must let go of the store before the block destroys it.
            PlayerPrefs::SetCurrent(nullptr);
        }
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int result = WEXITSTATUS(status);
    // Has to stop the test here: 100 contains the bits 4, 32 and 64, so the flag checks below
    // would report faults that did not happen.
    ASSERT_NE(result, 100) << "could not change user";
    EXPECT_FALSE(result & 1) << "Open reported success";
    EXPECT_FALSE(result & 2) << "IsOpen after a failed open";
    EXPECT_FALSE(result & 4) << "not exactly one [Prefs] line";
    EXPECT_FALSE(result & 8) << "the in-memory session lost a value";
    EXPECT_FALSE(result & 16) << "Save reported success";
    EXPECT_FALSE(result & 32) << "PlayerPrefs::Save reported success";

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Byte for byte the same file, so the coins read 10 below and not the 99 set in memory.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(AsideFiles(dir_).empty());
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins"), 10);
}

TEST_F(PrefsStoreTest, AStoreLockedByAnotherProcessIsNotMovedAside) {
    const fs::path path = File();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection holds an exclusive lock through an open transaction. The file is a sound
    // database that is merely busy, which Open must tell apart from damage.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE t (x); PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        ConsoleCapture log;
        PrefsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_EQ(log.Count("[Prefs] "), 1);
    }
    EXPECT_TRUE(AsideFiles(dir_).empty());
    EXPECT_TRUE(fs::exists(path));
    // Ends the transaction, and with it the reason for the lock, before the connection is closed.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// ----- the global facade -----

TEST_F(PrefsStoreTest, PlayerPrefsUsesTheDataFolderOrTheCurrentStore) {
    // The "data" folder does not exist yet, so opening has to create it as well.
    ASSERT_TRUE(PlayerPrefs::Open(dir_ / "data"));
    EXPECT_EQ(PlayerPrefs::Current()->Path(), dir_ / "data" / "prefs.sqlite");
    PlayerPrefs::SetString("language_local", "en");
    PlayerPrefs::SetInt64("time_backup", 1700000000);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::Current(), nullptr);

    // A separate store on the same file shows that the facade's values reached the disk.
    PrefsStore mine;
    ASSERT_TRUE(mine.Open(dir_ / "data" / "prefs.sqlite"));
    // From here on the facade and this store are two ways to the same data, so unsaved changes
    // made through one show in the other.
    PlayerPrefs::SetCurrent(&mine);
    EXPECT_EQ(PlayerPrefs::GetString("language_local"), "en");
    EXPECT_EQ(PlayerPrefs::GetInt64("time_backup"), 1700000000);
    PlayerPrefs::SetBool("tut_hero_room", true);
    EXPECT_TRUE(mine.GetBool("tut_hero_room"));
    PlayerPrefs::DeleteKey("language_local");
    EXPECT_FALSE(mine.HasKey("language_local"));

    PlayerPrefs::SetCurrent(nullptr);
    ConsoleCapture log;
    // The key still exists in the other store, but with no current store the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("tut_hero_room", 4), 4);
    PlayerPrefs::SetInt("dropped", 1);
    // The read above and the dropped write together produce exactly one line.
    EXPECT_EQ(log.Count("[Prefs] "), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(mine.HasKey("dropped"));
}

} // namespace
