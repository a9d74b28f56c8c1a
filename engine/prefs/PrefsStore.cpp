/*
 * Keeps typed key-value pairs in one SQLite table, through four statements that are prepared once
 * and reused. Open() runs a candidate file through OpenFile(), moves it aside and retries once if
 * it is damaged, and otherwise falls back to a database in memory. The first change after a commit
 * starts a transaction, later changes join it, and Save() or Close() commits it. SQLite's
 * autocommit flag is the record of whether such a transaction is pending. Values travel as a type
 * number plus either a text or an integer, and Get() checks both before it converts them back.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Console.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {

const char* PrefsTypeName(PrefsType type) {
    switch (type) {
    case PrefsType::String: return "string";
    case PrefsType::Int: return "int";
    case PrefsType::Int64: return "int64";
    case PrefsType::Float: return "float";
    case PrefsType::Bool: return "bool";
    }
    // Reached for numbers outside the enum. TypeName() casts whatever the type column holds, so a
    // row with type 9 is reported as "unknown type".
    return "unknown type";
}

namespace {

constexpr const char* kLog = "[Prefs] ";

const char* TypeName(int type) { return PrefsTypeName(static_cast<PrefsType>(type)); }

// Extended result codes carry the primary code in their low byte, so the mask is needed for both
// kinds. For example 267 & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Joins the general text of `rc` with the connection's own message when the two differ. It must
// run before the connection is closed or used again, since the message belongs to the last call on
// it.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) {
            text += ": ";
            text += msg;
        }
    }
    return text;
}

// Runs a statement that may return rows; the first column of the first row goes to `firstValue`.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr, int* rowCount = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    // Steps to the end even when only the first row is wanted, so that `rowCount` is complete and
    // the statement has finished its work. Without a row `firstValue` keeps what the caller put in
    // it, which OpenFile() uses to detect a missing table.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows == 0 && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    if (rowCount) *rowCount = rows;
    // A finished statement ends with SQLITE_DONE; it is turned into SQLITE_OK so that callers have
    // a single success code to compare with.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path out = path;
    out += std::string(suffix);
    return out;
}

// Local time to the second: eight digits, a dash and six digits, 15 characters plus the
// terminator. Two calls within one second give the same text, so MoveAside() still has to look for
// a free name.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the damaged file (and its journal files, which belong to it) to a name that is not taken.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path.string() + ".damaged-" + Timestamp();
    std::string candidate = base;
    // The journal names are tested too, because the journals move to the same base name and must
    // not land on older ones. If "<base>" is taken the next tries are "<base>-2", "<base>-3" and
    // so on.
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec) ||
                    fs::exists(candidate + "-journal", ec);
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    // The main file goes first: if this rename fails, nothing has been touched yet and the caller
    // can leave the store as it is.
    fs::rename(path, candidate, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    movedTo = candidate;
    // A journal left beside the fresh file would be replayed into it.
    for (const char* side : {"-wal", "-journal"}) {
        fs::path from = WithSuffix(path, side);
        if (!fs::exists(from, ec)) continue;
        // An empty journal holds nothing worth keeping with the damaged file, so it is dropped
        // instead of renamed.
        if (fs::file_size(from, ec) == 0 && !ec) {
            fs::remove(from, ec);
            continue;
        }
        fs::rename(from, candidate + side, ec);
        // If the journal cannot follow the damaged file it is deleted, since leaving it under the
        // old name would attach it to the new store.
        if (ec) fs::remove(from, ec);
    }
    // The -shm file is only the shared index of the WAL, which SQLite rebuilds, so it is not kept.
    fs::remove(WithSuffix(path, "-shm"), ec);
    return true;
}

// Binds a text; an empty view may carry a null pointer, which SQLite would take as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite does not copy the bytes: `text` must stay alive until the binding
    // is cleared. The size is passed explicitly, so views without a terminator and texts with
    // embedded zero bytes work.
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a statement and drops its bindings when the scope ends.
struct StatementReset {
    // Declare it before binding or stepping. Column pointers become invalid at the reset, so
    // results have to be copied out within the scope. Clearing is a separate step because a reset
    // alone keeps the bindings, which would then point at texts of an earlier call.
    sqlite3_stmt* stmt;
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// The value column has no declared type, so SQLite applies no conversion and an integer stays an
// integer. ReadInteger() and the text branch of Get() rely on that when they check the column
// type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";

} // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& path) {
    Close();
    path_ = path;
    std::string reason;
    // Only OpenResult::Damaged leads to the file being moved. A Failed result, such as a lock held
    // by another process, leaves it in place and goes straight to memory.
    OpenResult result = OpenFile(path, reason);
    if (result == OpenResult::Ok) return true;

    if (result == OpenResult::Damaged) {
        std::filesystem::path movedTo;
        std::string moveError;
        if (!MoveAside(path, movedTo, moveError)) {
            Console::Error(std::string(kLog) + "Store '" + path.string() + "' is damaged (" + reason +
                           ") and could not be moved aside (" + moveError +
                           "); the file is left as it is and changes are kept in memory only");
            OpenInMemory();
            return false;
        }
        Console::Error(std::string(kLog) + "Store '" + path.string() + "' is damaged (" + reason +
                       "); moved it to '" + movedTo.string() + "' and started a fresh store");
        // One retry only: if the fresh file fails as well, whatever the result, the code below
        // reports the new reason and continues in memory.
        result = OpenFile(path, reason);
        if (result == OpenResult::Ok) return true;
    }
    Console::Error(std::string(kLog) + "Cannot open store '" + path.string() + "' (" + reason +
                   "); changes are kept in memory only");
    OpenInMemory();
    return false;
}

PrefsStore::OpenResult PrefsStore::OpenFile(const std::filesystem::path& path, std::string& reason) {
    std::error_code ec;
    // An error here is not reported on its own; if the directory is missing, the open below fails
    // and supplies the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // An empty file is a new store: SQLite writes the first page of a database only with its
    // first transaction, so a process stopped while it created the store leaves the file empty
    // (with an empty journal at most). SQLite opens it as the empty database it is.

    auto drop = [&](OpenResult result) {
        // Statements must be finalized before the close, because sqlite3_close() refuses a
        // connection that still has some. A failed open can also leave a handle behind, and this
        // releases it too.
        Finalize();
        sqlite3_close(db_);
        db_ = nullptr;
        return result;
    };
    auto fail = [&](int rc, std::string what) {
        // The text is built before drop() closes the connection that holds the message.
        reason = what + ": " + ErrorText(db_, rc);
        return drop(IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed);
    };

    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    // SQLite opens a file it may not write read-only without a word; every write would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file cannot be written";
        return drop(OpenResult::Failed);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for a lock held by another connection before a statement gives up
    // with a busy error.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file has passed the checks, closing must not write a journal back into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The structure check runs before anything is written, so a damaged file stays as it was.
    std::string check;
    int rows = 0;
    rc = Run(db_, "PRAGMA quick_check", &check, &rows);
    if (rc != SQLITE_OK) return fail(rc, "structure check");
    // A sound database answers with exactly one row, "ok". Otherwise the rows describe problems,
    // and the first one becomes the reason.
    if (rows != 1 || check != "ok") {
        reason = "structure check: " + check;
        return drop(OpenResult::Damaged);
    }

    // An existing table must fit our statements; they compile without touching the file.
    std::string hasTable;
    // NOCASE matches SQLite's own handling of names: a table called "Prefs" would also make CREATE
    // TABLE IF NOT EXISTS do nothing. The object's kind is not filtered, so anything else of that
    // name has to pass Prepare() as well.
    rc = Run(db_, "SELECT name FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", &hasTable);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    const bool prepared = !hasTable.empty();
    // Failing on a table that was already there means its layout does not fit, so the file counts
    // as damaged and is replaced. The same failure after creating the table further down is only
    // Failed.
    if (prepared && !Prepare(reason)) return drop(OpenResult::Damaged);

    std::string mode;
    rc = Run(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    // SQLite does not treat a refused mode as an error; it returns the name of the mode in effect,
    // so the answer has to be compared.
    if (mode != "wal") {
        // The rollback journal with synchronous=FULL is as durable, only slower.
        Console::Warning(std::string(kLog) + "WAL journal not available for '" + path.string() +
                         "'; using journal mode " + mode);
    }
    // This setting belongs to the connection and is not stored in the file, so it is set on each
    // open.
    rc = Run(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    rc = Run(db_, kCreateTable);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    if (!prepared && !Prepare(reason)) return drop(OpenResult::Failed);
    // A write transaction proves that changes can reach the file.
    rc = Run(db_, "BEGIN IMMEDIATE");
    // No PrefsType has the value -1, so this matches none of the rows written here, and the
    // rollback below would undo it in any case.
    if (rc == SQLITE_OK) rc = Run(db_, "DELETE FROM prefs WHERE key = '' AND type = -1");
    if (rc != SQLITE_OK) {
        reason = "write check: " + ErrorText(db_, rc);
        // Autocommit is off only inside a transaction, so the rollback is skipped when BEGIN
        // itself failed. The reason was taken first because ROLLBACK would replace the message.
        if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
        return drop(OpenResult::Failed);
    }
    Run(db_, "ROLLBACK");
    // The file has passed, so closing may again move the WAL's content into the main file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Compiles the four statements into their members and stops at the first failure. Those already
// compiled stay set, so the caller has to run Finalize() afterwards. Compiling also checks that
// the table has the columns key, type and value.
bool PrefsStore::Prepare(std::string& reason) {
    struct Item {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Item items[] = {
        {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&upsert_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Item& item : items) {
        int rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr);
        if (rc != SQLITE_OK) {
            reason = "table unreadable: " + ErrorText(db_, rc);
            return false;
        }
    }
    return true;
}

// Gives the store the same table and statements without a file, so reads and writes work for the
// session while Save() returns false. If even this fails `db_` is null and the methods take their
// "not open" paths.
void PrefsStore::OpenInMemory() {
    inMemory_ = true;
    std::string reason;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || Run(db_, kCreateTable) != SQLITE_OK ||
        !Prepare(reason)) {
        Console::Error(std::string(kLog) + "Cannot start the in-memory store; preferences are not kept");
        Finalize();
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// Finalizing a null statement does nothing and the pointers are cleared, so this works after a
// partial Prepare() and may be called twice.
void PrefsStore::Finalize() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

void PrefsStore::Close() {
    if (!db_) return;
    // Autocommit being off means changes are pending. They are committed before the statements and
    // the connection go away, since closing with an open transaction would roll it back.
    if (!sqlite3_get_autocommit(db_)) {
        int rc = Run(db_, "COMMIT");
        if (rc != SQLITE_OK) {
            LogSqlError("Commit on close failed; unsaved changes are lost");
            Run(db_, "ROLLBACK");
        }
    }
    Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    inMemory_ = false;
    lostChanges_ = false;
}

// Tells whether a transaction is open, not whether data differs: deleting a key that does not
// exist also starts one and gives true.
bool PrefsStore::HasUnsavedChanges() const { return db_ && !sqlite3_get_autocommit(db_); }

void PrefsStore::LogSqlError(std::string_view what) const {
    Console::Error(std::string(kLog) + std::string(what) + " (" +
                   (db_ ? std::string(sqlite3_errmsg(db_)) : std::string("not open")) + ")");
}

// Requires an open `db_`. IMMEDIATE takes the write lock now, so a conflict with another
// connection shows up here and not halfway through a series of changes.
bool PrefsStore::BeginIfNeeded() {
    if (!sqlite3_get_autocommit(db_)) return true;
    if (Run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
        LogSqlError("Cannot start a transaction");
        // The caller drops its change, so the next Save() has to report that something was lost.
        lostChanges_ = true;
        return false;
    }
    return true;
}

// The select is left standing on its row for Get() to read the value, so the caller must hold a
// StatementReset. A key of another type returns true with `typeMatches` false; Get() has to check
// both.
bool PrefsStore::Find(std::string_view key, PrefsType wanted, bool& typeMatches) {
    typeMatches = false;
    if (!db_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        int type = sqlite3_column_int(select_, 0);
        typeMatches = type == static_cast<int>(wanted);
        if (!typeMatches) {
            Console::Warning(std::string(kLog) + "Key '" + std::string(key) + "' holds a " + TypeName(type) +
                             ", not a " + TypeName(static_cast<int>(wanted)) + "; using the default");
        }
        return true;
    }
    if (rc != SQLITE_DONE) LogSqlError("Read of '" + std::string(key) + "' failed");
    return false;
}

// Looks only for the row, so a key counts as present even if its type or value would make Get()
// return the default.
bool PrefsStore::HasKey(std::string_view key) {
    if (!db_) return false;
    StatementReset reset{select_};
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("Read of '" + std::string(key) + "' failed");
    return rc == SQLITE_ROW;
}

namespace {
// Reads the value column as an integer within [lo, hi]; anything else is a bad stored value.
bool ReadInteger(sqlite3_stmt* stmt, std::string_view key, int64_t lo, int64_t hi, int64_t& out) {
    // The column type is checked first because SQLite would otherwise convert: a text such as "12"
    // would quietly read as 12.
    if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
        out = sqlite3_column_int64(stmt, 1);
        // The bounds catch integers that do not fit the type, for example 2 for a bool, whose
        // range is 0 to 1. `out` may be set even when the result is false.
        if (out >= lo && out <= hi) return true;
    }
    Console::Warning(std::string(kLog) + "Key '" + std::string(key) + "' holds an unreadable value; using the default");
    return false;
}
} // namespace

// Integers, floats and bools sit in the value column as integers within these bounds; floats are
// kept as their bit pattern so that every value (NaN, -0, infinities) comes back exactly.
template <class T>
constexpr int64_t kLowest = std::is_same_v<T, int32_t>   ? std::numeric_limits<int32_t>::min()
                            : std::is_same_v<T, int64_t> ? std::numeric_limits<int64_t>::min()
                                                         : 0;
// For a float the range is that of its 32 bits read as unsigned, 0 to 4294967295; a bool ends at
// 1.
template <class T>
constexpr int64_t kHighest = std::is_same_v<T, int32_t>   ? std::numeric_limits<int32_t>::max()
                             : std::is_same_v<T, int64_t> ? std::numeric_limits<int64_t>::max()
                             : std::is_same_v<T, float>   ? int64_t{std::numeric_limits<uint32_t>::max()}
                                                          : 1;

template <class T>
T PrefsStore::Get(std::string_view key, PrefsArg<T> defaultValue) {
    if (!db_) return T(defaultValue);
    StatementReset reset{select_};
    bool match = false;
    if (!Find(key, PrefsTypeOf<T>(), match) || !match) return T(defaultValue);
    if constexpr (std::is_same_v<T, std::string>) {
        // Blobs are accepted as well as texts, since both can be returned as raw bytes; a number
        // in a string row is refused.
        int colType = sqlite3_column_type(select_, 1);
        if (colType != SQLITE_TEXT && colType != SQLITE_BLOB) {
            Console::Warning(std::string(kLog) + "Key '" + std::string(key) +
                             "' holds an unreadable value; using the default");
            return std::string(defaultValue);
        }
        // Pointer and length are read together so that embedded zero bytes survive. SQLite gives a
        // null pointer for an empty blob, which becomes an empty string.
        const void* data = sqlite3_column_blob(select_, 1);
        int size = sqlite3_column_bytes(select_, 1);
        return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
    } else {
        int64_t v = 0;
        if (!ReadInteger(select_, key, kLowest<T>, kHighest<T>, v)) return defaultValue;
        if constexpr (std::is_same_v<T, float>) {
            uint32_t bits = static_cast<uint32_t>(v);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        } else if constexpr (std::is_same_v<T, bool>) {
            return v != 0;
        } else {
            return static_cast<T>(v);
        }
    }
}

template <class T>
void PrefsStore::Set(std::string_view key, PrefsArg<T> value) {
    if constexpr (std::is_same_v<T, std::string>) {
        Write(key, PrefsType::String, &value, 0);
    } else if constexpr (std::is_same_v<T, float>) {
        // Going through uint32_t keeps the stored integer non-negative. 1.0f has the bits
        // 0x3F800000 and is stored as 1065353216; -0.0f is stored as 2147483648, within the range
        // Get() accepts.
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Write(key, PrefsType::Float, nullptr, static_cast<int64_t>(bits));
    } else {
        Write(key, PrefsTypeOf<T>(), nullptr, static_cast<int64_t>(value));
    }
}

#define GW_PREFS_STORE_INSTANTIATE(Name, Type, Tag) GW_PREFS_INSTANTIATE_ONE(PrefsStore, Type)
// The template bodies are visible only in this file, so the listed types are instantiated here for
// other files to link against.
GW_PREFS_TYPES(GW_PREFS_STORE_INSTANTIATE)
#undef GW_PREFS_STORE_INSTANTIATE

void PrefsStore::Write(std::string_view key, PrefsType type, const std::string_view* text, int64_t integer) {
    if (!db_) {
        Console::Warning(std::string(kLog) + "Store not open; '" + std::string(key) + "' not written");
        return;
    }
    // The transaction must be open before the step; otherwise SQLite would commit this one write
    // at once and Save() would have nothing to hold back.
    if (!BeginIfNeeded()) return;
    StatementReset reset{upsert_};
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    if (text)
        BindText(upsert_, 3, *text);
    else
        sqlite3_bind_int64(upsert_, 3, integer);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        LogSqlError("Write of '" + std::string(key) + "' failed");
        lostChanges_ = true;
    }
}

// A key that does not exist is not an error: the statement still ends with SQLITE_DONE.
void PrefsStore::DeleteKey(std::string_view key) {
    if (!db_ || !BeginIfNeeded()) return;
    StatementReset reset{delete_};
    BindText(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        LogSqlError("Delete of '" + std::string(key) + "' failed");
        lostChanges_ = true;
    }
}

// Removes the rows inside the pending transaction, so the file keeps them until the next commit.
void PrefsStore::DeleteAll() {
    if (!db_ || !BeginIfNeeded()) return;
    StatementReset reset{deleteAll_};
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        LogSqlError("Delete of all keys failed");
        lostChanges_ = true;
    }
}

bool PrefsStore::Save() {
    if (!db_) {
        Console::Warning(std::string(kLog) + "Save without an open store");
        return false;
    }
    // With no transaction open there is nothing to commit and the step is skipped.
    if (!sqlite3_get_autocommit(db_) && Run(db_, "COMMIT") != SQLITE_OK) {
        // After a failed commit the autocommit flag shows what SQLite did: on means it rolled the
        // transaction back, off means the changes are still there for another Save().
        if (sqlite3_get_autocommit(db_))
            LogSqlError("Save failed and the unsaved changes were rolled back");
        else
            LogSqlError("Save failed; the changes stay pending");
        return false;
    }
    // A change that failed since the last save is lost; in memory nothing reaches the disk.
    const bool lost = lostChanges_;
    // A lost change is reported once. After one failed write this call returns false, and the next
    // returns true if nothing else fails and the store has a file.
    lostChanges_ = false;
    return !lost && !inMemory_;
}

} // namespace engine
