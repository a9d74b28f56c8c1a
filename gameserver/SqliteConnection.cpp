#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "gameserver/SqlConnection.h"

namespace gameserver {
namespace {

class SqliteConnection : public ISqlConnection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }
    SqlDialect Dialect() const override { return SqlDialect::SQLite; }

    SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params) override {
        SqlResult res;
        // The store's statements are a fixed set of texts: each is compiled once per connection
        // and kept, reset after every use.
        sqlite3_stmt* stmt = nullptr;
        bool kept = false;
        if (auto it = prepared_.find(sql); it != prepared_.end()) {
            stmt = it->second;
            kept = true;
        } else {
            if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                   nullptr) != SQLITE_OK) {
                res.error = sqlite3_errmsg(db_);
                sqlite3_finalize(stmt);
                return res;
            }
            if (stmt && prepared_.size() < kMaxKept) {
                prepared_.emplace(sql, stmt);
                kept = true;
            }
        }
        if (!stmt) { // only a comment or white space
            res.ok = true;
            return res;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            int idx = static_cast<int>(i + 1);
            const SqlValue& v = params[i];
            if (std::holds_alternative<int64_t>(v))
                sqlite3_bind_int64(stmt, idx, std::get<int64_t>(v));
            else if (std::holds_alternative<std::string>(v)) {
                const auto& s = std::get<std::string>(v);
                // Not copied: the parameters outlive the statement's run, after which its
                // bindings are cleared (a large backup is not held twice).
                sqlite3_bind_text(stmt, idx, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            } else
                sqlite3_bind_null(stmt, idx);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            int n = sqlite3_column_count(stmt);
            SqlRow row(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
                const unsigned char* t = sqlite3_column_text(stmt, c);
                row[static_cast<size_t>(c)] = std::string(reinterpret_cast<const char*>(t),
                                                          static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
            }
            res.rows.push_back(std::move(row));
        }
        if (rc == SQLITE_DONE) {
            res.ok = true;
            res.changes = sqlite3_changes(db_);
        } else {
            res.error = sqlite3_errmsg(db_);
            res.conflict = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_CONSTRAINT;
        }
        if (kept) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
        return res;
    }

private:
    static constexpr size_t kMaxKept = 256;
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

} // namespace

std::unique_ptr<ISqlConnection> OpenSqlite(const std::string& path, std::string& error) {
    // Without memory statistics every allocation skips SQLite's global allocator mutex, which
    // all the workers' connections would otherwise share. It only takes before SQLite starts.
    static std::once_flag memstatus;
    std::call_once(memstatus, [] {
        if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK) sqlite3_initialize();
    });
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    auto conn = std::make_unique<SqliteConnection>(db);
    // Asking first: switching takes a lock, and a database already in WAL needs no switch.
    SqlResult wal = conn->Execute("PRAGMA journal_mode", {});
    if (!wal.ok || wal.rows.empty() || !wal.rows[0][0] || *wal.rows[0][0] != "wal") wal = conn->Execute("PRAGMA journal_mode=WAL", {});
    if (!wal.ok || wal.rows.empty() || !wal.rows[0][0] || *wal.rows[0][0] != "wal") {
        error = "the database could not be put in WAL mode: " + wal.error;
        return nullptr;
    }
    conn->Execute("PRAGMA synchronous=NORMAL", {});
    // The write-ahead log is folded into the database every 1000 pages, and its file cut back
    // to 64 MB after each reset (the store also forces a full checkpoint now and then).
    conn->Execute("PRAGMA wal_autocheckpoint=1000", {});
    conn->Execute("PRAGMA journal_size_limit=67108864", {});
    conn->Execute("PRAGMA foreign_keys=ON", {});
    return conn;
}

} // namespace gameserver
