#pragma once
// One database connection behind a small interface, so that the store is written once for both
// back ends. Statements use "?" placeholders and every value is bound, never spliced into the
// text; the PostgreSQL back end renumbers the placeholders to $1, $2, ...
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gameserver {

using SqlValue = std::variant<std::monostate, int64_t, std::string>; // NULL, integer, text
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
    bool ok = false;
    std::vector<SqlRow> rows;
    int64_t changes = 0;   // rows touched by an INSERT, UPDATE or DELETE
    bool conflict = false; // a unique or primary-key constraint refused the statement
    std::string error;
};

enum class SqlDialect { SQLite, PostgreSQL };

class ISqlConnection {
public:
    virtual ~ISqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    virtual SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // A statement in two halves, so that the caller can do other work while the database runs
    // it: Send hands it over, Receive waits for its result (one statement out at a time). A
    // back end that runs in the caller's process runs it in Send.
    virtual void Send(const std::string& sql, const std::vector<SqlValue>& params) { held_ = Execute(sql, params); }
    virtual SqlResult Receive() { return std::move(held_); }
    // The socket that becomes readable as the result of what was sent comes in, and whether all
    // of it has (Receive then does not wait): -1 and true for a back end that runs a statement
    // in Send.
    virtual int Socket() const { return -1; }
    virtual bool Answered() { return true; }

private:
    SqlResult held_;
};

// Opens a SQLite file in WAL mode with a busy time-out. Null with `error` set on failure.
std::unique_ptr<ISqlConnection> OpenSqlite(const std::string& path, std::string& error);
// Connects with a libpq connection string or URL ("postgresql://..."). Null on failure.
std::unique_ptr<ISqlConnection> OpenPostgres(const std::string& conninfo, std::string& error);

} // namespace gameserver
