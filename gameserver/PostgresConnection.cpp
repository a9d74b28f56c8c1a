/*
 * Runs SQL statements on one libpq session, with a statement split in two halves so that its
 * caller can do other work between them. Send puts the statement out and notes in sent_ whether
 * that worked; Receive reads the answer, or reports the failed send. Socket and Answered let the
 * caller poll in between, and Execute simply does both halves in a row. One statement is out at a
 * time: its Receive must come before the next Send.
 */
#include <libpq-fe.h>

#include <strings.h>

#include <cstring>
#include <unordered_map>

#include "gameserver/SqlConnection.h"

namespace gameserver {
namespace {

// "?" placeholders to "$n". Our statements hold no "?" inside literals.
std::string Renumber(const std::string& sql) {
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2": numbers follow the order of appearance, which
    // must be the order of the parameters.
    std::string out;
    out.reserve(sql.size() + 8);
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out.push_back('$');
            out.append(std::to_string(++n));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

class PostgresConnection : public ISqlConnection {
public:
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
    ~PostgresConnection() override { PQfinish(conn_); }
    SqlDialect Dialect() const override { return SqlDialect::PostgreSQL; }

    SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params) override {
        Send(sql, params);
        return Receive();
    }

    void Send(const std::string& sql, const std::vector<SqlValue>& params) override {
        // The status is what libpq last saw, so a drop not noticed yet fails one statement and the
        // next Send reconnects. If the reset fails too, the send below fails and Receive reports
        // it.
        if (PQstatus(conn_) != CONNECTION_OK) {
            PQreset(conn_);
            prepared_.clear(); // a new session knows none of them
        }
        // Holds the digits that `values` points to, and is sized up front because growing it could
        // move them. A parameter that is neither integer nor string keeps its null pointer, which
        // libpq sends as SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (std::holds_alternative<int64_t>(params[i])) {
                texts[i] = std::to_string(std::get<int64_t>(params[i]));
                values[i] = texts[i].c_str();
            } else if (std::holds_alternative<std::string>(params[i])) {
                values[i] = std::get<std::string>(params[i]).c_str();
            }
        }
        // The first use of a statement costs an extra blocking round trip here to prepare it.
        if (const std::string* name = Prepared(sql))
            sent_ = PQsendQueryPrepared(conn_, name->c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                                        nullptr, 0) == 1;
        else
            sent_ = PQsendQueryParams(conn_, Renumber(sql).c_str(), static_cast<int>(params.size()), nullptr,
                                      values.data(), nullptr, nullptr, 0) == 1;
    }

    SqlResult Receive() override {
        SqlResult res;
        if (!sent_) {
            res.error = PQerrorMessage(conn_);
            return res;
        }
        sent_ = false;
        // One statement gives one result; the rest (none, or an error after it) is read off so
        // that the connection is ready for the next.
        PGresult* r = PQgetResult(conn_);
        // libpq takes no new statement until PQgetResult has returned null. An error that follows
        // a good result is swapped into r, so the statement counts as failed, and the result it
        // displaces is cleared.
        for (PGresult* more; (more = PQgetResult(conn_)) != nullptr;) {
            if (PQresultStatus(more) == PGRES_FATAL_ERROR && PQresultStatus(r) != PGRES_FATAL_ERROR) std::swap(r, more);
            PQclear(more);
        }
        // A null r (no result came at all) reads as PGRES_FATAL_ERROR, so it takes the error
        // branch, where the message comes from the connection instead.
        ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
            res.ok = true;
            int rows = PQntuples(r), cols = PQnfields(r);
            res.rows.reserve(static_cast<size_t>(rows));
            for (int i = 0; i < rows; ++i) {
                SqlRow row(static_cast<size_t>(cols));
                for (int c = 0; c < cols; ++c)
                    if (!PQgetisnull(r, i, c))
                        row[static_cast<size_t>(c)] = std::string(PQgetvalue(r, i, c), static_cast<size_t>(PQgetlength(r, i, c)));
                res.rows.push_back(std::move(row));
            }
            // The count arrives as text: "3" after an update of three rows, and empty for commands
            // that have none, which gives 0.
            const char* touched = PQcmdTuples(r);
            res.changes = touched && *touched ? std::atoll(touched) : 0;
        } else {
            res.error = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
            const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
            // 23505 is PostgreSQL's SQLSTATE for a unique violation, so a duplicate key can be
            // told from other failures.
            res.conflict = state && std::strcmp(state, "23505") == 0;
        }
        PQclear(r);
        return res;
    }

    int Socket() const override { return sent_ ? PQsocket(conn_) : -1; }
    // A connection that fails to read is answered: Receive reports its error.
    bool Answered() override { return !sent_ || PQconsumeInput(conn_) != 1 || PQisBusy(conn_) == 0; }

private:
    // The name of the statement prepared on this session for `sql`, preparing it on first use;
    // none for statements other than queries and row changes, or when preparing fails (the
    // statement then runs unprepared and reports its own error).
    const std::string* Prepared(const std::string& sql) {
        // The returned pointer stays good while other statements are added, since the map's nodes
        // don't move; only the clear after a reconnect ends it.
        if (auto it = prepared_.find(sql); it != prepared_.end()) return &it->second;
        // Nothing is evicted: once the map is full, statements already in it stay prepared and new
        // ones run unprepared.
        if (prepared_.size() >= kMaxKept || !IsQueryOrChange(sql)) return nullptr;
        // Unique within the session, as the map only grows until a reconnect empties it; a failed
        // prepare adds no entry, so its name is used again.
        std::string name = "gw" + std::to_string(prepared_.size() + 1);
        PGresult* r = PQprepare(conn_, name.c_str(), Renumber(sql).c_str(), 0, nullptr);
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) return nullptr;
        return &prepared_.emplace(sql, std::move(name)).first->second;
    }
    static bool IsQueryOrChange(const std::string& sql) {
        // The opening parenthesis is skipped too, so "(SELECT ..." counts as a query.
        size_t i = sql.find_first_not_of(" \t\r\n(");
        if (i == std::string::npos) return false;
        for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}) {
            size_t n = std::strlen(verb);
            if (sql.size() - i >= n && strncasecmp(sql.c_str() + i, verb, n) == 0) return true;
        }
        return false;
    }
    static constexpr size_t kMaxKept = 256;
    PGconn* conn_;
    bool sent_ = false; // a statement is out, its result not yet read
    std::unordered_map<std::string, std::string> prepared_;
};

// Replaces libpq's default receiver, which prints the server's notices to stderr.
void Quiet(void*, const PGresult*) {}

} // namespace

std::unique_ptr<ISqlConnection> OpenPostgres(const std::string& conninfo, std::string& error) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    // A failed connect still returns an object that must be finished, and its message has to be
    // copied out before that. Null means libpq could not allocate one.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = conn ? PQerrorMessage(conn) : "cannot connect";
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeReceiver(conn, &Quiet, nullptr);
    return std::make_unique<PostgresConnection>(conn);
}

} // namespace gameserver
