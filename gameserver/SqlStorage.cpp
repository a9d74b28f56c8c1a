/*
 * Keeps the game server's players, sessions, backups, comments, gift claims, purchases,
 * tournaments and accounts in one SQL database, SQLite or PostgreSQL. OpenStorage picks the back
 * end, brings the schema up to date and returns the store, whose methods borrow connections from a
 * bounded pool. Single statements go through Run, while work of several statements holds one
 * connection from Begin to COMMIT or ROLLBACK. On PostgreSQL, session look-ups are gathered into
 * shared queries, and look-ups and backup loads can also run without a sleeping thread: a query is
 * sent, its socket watched, and the landing step starts the next waiting query before it calls
 * back. The waiting queues and their counters share one mutex, which is let go before a query is
 * sent or a callback is run.
 */
#include <atomic>
#include <cstdio>
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <deque>
#include <mutex>

#include "gameserver/LogLine.h"
#include "gameserver/SessionBatch.h"
#include "gameserver/SqlConnection.h"
#include "gameserver/Storage.h"

namespace gameserver {
namespace {

// Must equal the number of lists in Migrations(), because Migrate uses each step below this number
// as an index into them. Raise it together with a new list at the end.
constexpr int kSchemaVersion = 8;

// The schema, one list of statements per version step. "{ID}" is the dialect's generated key.
const std::vector<std::vector<std::string>>& Migrations() {
    // A database runs only the lists after its recorded version: one at version 6 runs the seventh
    // and eighth. An edit to an earlier list therefore never reaches databases that have passed
    // it, so a schema change belongs in a new list. The vector is built once, on the first call.
    static const std::vector<std::vector<std::string>> steps = {
        {
            "CREATE TABLE players (id {ID}, provider INTEGER NOT NULL, user_id TEXT NOT NULL, "
            "proof_hash TEXT NOT NULL, proof_salt TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', "
            "country TEXT NOT NULL DEFAULT '', language TEXT NOT NULL DEFAULT '', vip INTEGER NOT NULL DEFAULT 0, "
            "created_at BIGINT NOT NULL, UNIQUE (provider, user_id))",
            "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id), "
            "expires_at BIGINT NOT NULL)",
            "CREATE INDEX sessions_by_player ON sessions (player_id)",
            "CREATE TABLE backups (player_id BIGINT PRIMARY KEY REFERENCES players(id), body TEXT NOT NULL, "
            "type INTEGER NOT NULL, description TEXT NOT NULL, game_version TEXT NOT NULL, device_model TEXT NOT NULL, "
            "saved_at BIGINT NOT NULL)",
            "CREATE TABLE exceptions (id {ID}, player_id BIGINT NOT NULL, text TEXT NOT NULL, game_version TEXT NOT NULL, "
            "device_model TEXT NOT NULL, logged_at BIGINT NOT NULL)",
            "CREATE TABLE comments (id {ID}, player_id BIGINT NOT NULL REFERENCES players(id), game_mode INTEGER NOT NULL, "
            "map_id INTEGER NOT NULL, language TEXT NOT NULL, message TEXT NOT NULL, likes BIGINT NOT NULL DEFAULT 0, "
            "created_at BIGINT NOT NULL)",
            "CREATE INDEX comments_by_map ON comments (game_mode, map_id, language, id)",
            "CREATE TABLE comment_likes (comment_id BIGINT NOT NULL REFERENCES comments(id), "
            "player_id BIGINT NOT NULL REFERENCES players(id), PRIMARY KEY (comment_id, player_id))",
            "CREATE TABLE gift_claims (code TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id), "
            "claimed_at BIGINT NOT NULL, PRIMARY KEY (code, player_id))",
            "CREATE TABLE tournament (player_id BIGINT PRIMARY KEY REFERENCES players(id), energy INTEGER NOT NULL, "
            "energy_reset_at BIGINT NOT NULL, started_season INTEGER NOT NULL, season INTEGER NOT NULL, "
            "best_score BIGINT NOT NULL, best_wave INTEGER NOT NULL, elo BIGINT NOT NULL, used_heroes TEXT NOT NULL)",
            "CREATE INDEX tournament_by_score ON tournament (season, best_score)",
        },
        {
            // Local accounts (a name and a secret kept as a salted slow hash), the achievements
            // the server keeps for its players, and the analytics events the game sends.
            "CREATE TABLE accounts (name_key TEXT PRIMARY KEY, player_id BIGINT NOT NULL UNIQUE REFERENCES players(id), "
            "secret_hash TEXT NOT NULL, secret_salt TEXT NOT NULL, iterations INTEGER NOT NULL, created_at BIGINT NOT NULL)",
            "CREATE TABLE achievements (player_id BIGINT NOT NULL REFERENCES players(id), achievement_id TEXT NOT NULL, "
            "steps BIGINT NOT NULL, completed INTEGER NOT NULL, updated_at BIGINT NOT NULL, "
            "PRIMARY KEY (player_id, achievement_id))",
            "CREATE TABLE analytics_events (id {ID}, player_id BIGINT NOT NULL REFERENCES players(id), "
            "event_id TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL, event_time BIGINT NOT NULL, "
            "received_at BIGINT NOT NULL, UNIQUE (player_id, event_id))",
        },
        {
            // The purchases the sandbox store approved: the server's own record of what each
            // player bought, and whether the client has delivered it.
            "CREATE TABLE purchase_receipts (receipt_id TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id), "
            "product_id TEXT NOT NULL, issued_at BIGINT NOT NULL, delivered INTEGER NOT NULL)",
            "CREATE INDEX purchase_receipts_by_player ON purchase_receipts (player_id, issued_at)",
        },
        {
            // The ranked tournament: each player's tier, the battle tickets of "tournament/start",
            // the best run of every player and season in its group, and the tier rewards of
            // finished seasons.
            "ALTER TABLE tournament ADD COLUMN tier INTEGER NOT NULL DEFAULT 0",
            "CREATE TABLE tournament_tickets (ticket TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id), "
            "season INTEGER NOT NULL, issued_at BIGINT NOT NULL, used INTEGER NOT NULL)",
            "CREATE TABLE tournament_scores (player_id BIGINT NOT NULL REFERENCES players(id), season INTEGER NOT NULL, "
            "tier INTEGER NOT NULL, group_no INTEGER NOT NULL, score BIGINT NOT NULL, wave INTEGER NOT NULL, "
            "used_heroes TEXT NOT NULL, used_skins TEXT NOT NULL, achieved_at BIGINT NOT NULL, "
            "PRIMARY KEY (player_id, season))",
            "CREATE INDEX tournament_scores_by_group ON tournament_scores (season, tier, group_no, score)",
            "CREATE INDEX tournament_scores_by_season ON tournament_scores (season, score)",
            "CREATE TABLE tournament_rewards (id {ID}, player_id BIGINT NOT NULL REFERENCES players(id), "
            "season INTEGER NOT NULL, tier INTEGER NOT NULL, place BIGINT NOT NULL, claimed INTEGER NOT NULL, "
            "created_at BIGINT NOT NULL, UNIQUE (player_id, season))",
        },
        {
            // A player's newest comment, for the wait between two of them.
            "CREATE INDEX comments_by_player ON comments (player_id, created_at)",
        },
        {
            // Failed sign-ins per account and per address, shared by every server on the database.
            "CREATE TABLE sign_in_failures (subject TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
            "window_start BIGINT NOT NULL, locked_until BIGINT NOT NULL)",
        },
        {
            // The order in which sessions were made ({SEQ}: SQLite's row ids already keep it),
            // and the tournament energy each player bought on each day of a season.
            "{SEQ}",
            "CREATE TABLE tournament_energy_buys (player_id BIGINT NOT NULL REFERENCES players(id), "
            "season INTEGER NOT NULL, day BIGINT NOT NULL, buys INTEGER NOT NULL, PRIMARY KEY (player_id, season, day))",
        },
        {
            // A player's own gift-code claims (its VIP points) and its receipts not yet delivered.
            "CREATE INDEX gift_claims_by_player ON gift_claims (player_id)",
            "CREATE INDEX purchase_receipts_pending ON purchase_receipts (player_id, delivered, issued_at)",
        },
    };
    return steps;
}

// Replaces each occurrence of `what`. The search starts again from the beginning after every
// replacement, so `with` must not contain `what`, or the loop would not end.
std::string Replace(std::string sql, const std::string& what, const std::string& with) {
    for (size_t p; (p = sql.find(what)) != std::string::npos;) sql.replace(p, what.size(), with);
    return sql;
}

// Results arrive as text, so numbers are parsed here. NULL reads as 0; a caller that must tell
// NULL from zero has to test the optional itself, as AddComment does for the newest comment.
int64_t Int(const std::optional<std::string>& v) { return v ? std::atoll(v->c_str()) : 0; }
// NULL reads as an empty text.
std::string Text(const std::optional<std::string>& v) { return v ? *v : std::string(); }
// The first column of the first row, moved out (a large text is not copied); empty with none.
std::string TakeText(SqlResult& r) {
    // The result's own string is emptied by the move, so the row must not be read again
    // afterwards.
    return r.rows.empty() || r.rows[0].empty() || !r.rows[0][0] ? std::string() : std::move(*r.rows[0][0]);
}

// At most `limit` connections; a caller waits for a free one when all are out (a database
// server takes only so many clients).
class Pool {
public:
    using Maker = std::function<std::unique_ptr<ISqlConnection>(std::string&)>;
    // The limit must be at least 1: with 0, Acquire would wait for a connection that can never be
    // made. OpenStorage raises its worker count to 1 for this.
    Pool(Maker make, size_t limit) : make_(std::move(make)), limit_(limit) {}

    // Owns one connection for as long as it lives and hands it back in its destructor, on each
    // return path. It may hold no connection, when opening failed or TryAcquire found none, so
    // test it before use. The pool must outlive its leases.
    class Lease {
    public:
        Lease(Pool* pool, std::unique_ptr<ISqlConnection> c) : pool_(pool), c_(std::move(c)) {}
        // The source forgets its pool, so its destructor gives nothing back. Otherwise one
        // connection would be released twice, the second time as null, which would lower the count
        // of connections by mistake.
        Lease(Lease&& o) noexcept : pool_(o.pool_), c_(std::move(o.c_)) { o.pool_ = nullptr; }
        Lease& operator=(Lease&&) = delete;
        // A null connection is released too when the pool is set: that is how a failed opening
        // gives back the place it had reserved.
        ~Lease() {
            if (pool_) pool_->Release(std::move(c_));
        }
        ISqlConnection* operator->() { return c_.get(); }
        ISqlConnection& operator*() { return *c_; }
        explicit operator bool() const { return c_ != nullptr; }

    private:
        Pool* pool_;
        std::unique_ptr<ISqlConnection> c_;
    };

    // Waits until a connection is idle or there is room to open one. A thread that already holds a
    // lease should not call this, directly or through Run: in a pool of one connection it would
    // wait for itself forever.
    Lease Acquire() {
        {
            std::unique_lock lock(mutex_);
            free_.wait(lock, [this] { return !idle_.empty() || made_ < limit_; });
            if (!idle_.empty()) {
                // The connection returned last is taken first, so under light load the same few
                // are used again and no further ones are opened.
                auto c = std::move(idle_.back());
                idle_.pop_back();
                return Lease(this, std::move(c));
            }
            // The place is taken before the connection is opened and while the lock is held, so
            // that threads opening at the same time cannot pass the limit together. With a limit
            // of 24 and 23 made, one of two callers opens the last and the other waits.
            ++made_;
        }
        std::string error;
        // Opened with the mutex free, so a slow connect does not hold up threads that return or
        // take idle connections.
        auto c = make_(error);
        if (!c) WriteLogLine("[Storage] Cannot open a database connection: " + error);
        return Lease(this, std::move(c));
    }

    // A free connection, or none at once when every one is out.
    Lease TryAcquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                return Lease(this, std::move(c));
            }
            // A lease with no pool: its destructor does nothing, since no place was reserved for
            // it.
            if (made_ >= limit_) return Lease(nullptr, nullptr);
            ++made_;
        }
        std::string error;
        auto c = make_(error);
        if (!c) WriteLogLine("[Storage] Cannot open a database connection: " + error);
        return Lease(this, std::move(c));
    }

    // A connection that failed to open gives its place back.
    void Release(std::unique_ptr<ISqlConnection> c) {
        {
            std::lock_guard lock(mutex_);
            if (c) idle_.push_back(std::move(c));
            else --made_;
        }
        // One place came free, by an idle connection or by a lower count, so one waiter is enough
        // to wake. It is woken after the lock is released and can take the mutex at once.
        free_.notify_one();
    }

private:
    // Called outside the mutex, possibly by several threads at once, so it must bear concurrent
    // calls.
    Maker make_;
    size_t limit_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<ISqlConnection>> idle_;
    // Connections that are idle, out on lease or being opened. It never exceeds limit_, and goes
    // down only when a connection failed to open.
    size_t made_ = 0;
};

// A connection that carries session look-ups, one query after another.
struct SessionLink {
    // Takes over the lease, which then goes back to the pool when the link is destroyed. Keeping a
    // link between queries spares taking a connection from the pool for each batch.
    explicit SessionLink(Pool::Lease l) : lease(std::move(l)) {}
    Pool::Lease lease;
};

// Yes-or-no methods built on `.ok` report that the statement ran, even if it matched no row; those
// that compare `changes` with 1 report that a row was really written. Conditional UPDATE and
// upsert statements put the test and the write in one step, so concurrent requests cannot both
// pass a test made beforehand.
class SqlStorage : public IStorage {
    using SessionAsk = SessionBatch<IStorage::SessionRecord, SessionLink>::Ask;

public:
    // The shares of the pool are rounded down but are at least 1. With 24 connections, 3 carry
    // batched look-ups, 1 carries look-ups not waited for and 2 carry backup loads, which leaves
    // 18 for other statements. With 4 connections each share is 1.
    SqlStorage(SqlDialect dialect, Pool::Maker make, size_t connections)
        : dialect_(dialect), pool_(std::move(make), connections), sessionBatch_(std::max<size_t>(1, connections / 8), kSessionBatch),
          aheadFlights_(std::max<size_t>(1, connections / 16)), loadFlights_(std::max<size_t>(1, connections / 12)) {}

    // Brings the schema to kSchemaVersion in one transaction: either all missing steps and the new
    // version number are committed, or none of them. On failure `error` says which stage stopped
    // it.
    bool Migrate(std::string& error) override {
        auto c = pool_.Acquire();
        if (!c) {
            error = "no connection";
            return false;
        }
        // Made before the transaction, as the version read below needs the table to exist. IF NOT
        // EXISTS lets it run at each start.
        if (!c->Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)").ok) {
            error = "cannot create the version table";
            return false;
        }
        if (!c->Execute(Begin()).ok) {
            error = "cannot begin";
            return false;
        }
        // Several servers may start on one database at once: one migrates, the others wait.
        if (dialect_ == SqlDialect::PostgreSQL) c->Execute("SELECT pg_advisory_xact_lock(7342001)");
        // Read only after the lock is held, so a server that waited for another one's migration
        // sees the version that one committed and does not repeat its steps. A new database has no
        // row and counts as version 0.
        SqlResult v = c->Execute("SELECT version FROM schema_version");
        int version = v.ok && !v.rows.empty() ? static_cast<int>(Int(v.rows[0][0])) : 0;
        // An older server leaves a newer database alone, since it cannot know what the later steps
        // changed.
        if (version > kSchemaVersion) {
            c->Execute("ROLLBACK");
            error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                    std::to_string(kSchemaVersion);
            return false;
        }
        // The two dialects spell a self-numbering key differently; this text stands in for {ID} in
        // the CREATE TABLE statements.
        const std::string id = dialect_ == SqlDialect::SQLite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
        // Versions count from 1 and the lists from 0, so version 5 starts at index 5, which is the
        // sixth list. At the current version the loop does not run.
        for (int step = version; step < kSchemaVersion; ++step) {
            for (const std::string& sql : Migrations()[static_cast<size_t>(step)]) {
                // The whole step is left out on SQLite, where PutSession sorts by rowid instead of
                // by a column of its own.
                if (sql == "{SEQ}" && dialect_ == SqlDialect::SQLite) continue;
                SqlResult r = c->Execute(Replace(Replace(sql, "{ID}", id), "{SEQ}", "ALTER TABLE sessions ADD COLUMN seq BIGSERIAL"));
                // Both databases allow schema changes inside a transaction, so the rollback also
                // takes back the tables made by earlier steps of this run.
                if (!r.ok) {
                    c->Execute("ROLLBACK");
                    error = "schema step " + std::to_string(step + 1) + " failed: " + r.error;
                    return false;
                }
            }
        }
        // The table holds a single row: inserted for a new database, updated from then on. A
        // second row would make the version read above depend on which one comes first.
        if (version == 0) c->Execute("INSERT INTO schema_version (version) VALUES (?)", {int64_t(kSchemaVersion)});
        else c->Execute("UPDATE schema_version SET version = ?", {int64_t(kSchemaVersion)});
        if (!c->Execute("COMMIT").ok) {
            error = "cannot commit the schema";
            return false;
        }
        return true;
    }

    // Gives 0 both for a database without a version row and when the query fails.
    int SchemaVersion() override {
        SqlResult r = Run("SELECT version FROM schema_version", {});
        return r.ok && !r.rows.empty() ? static_cast<int>(Int(r.rows[0][0])) : 0;
    }

    std::optional<Player> FindPlayer(int provider, const std::string& userId) override {
        // The columns must stay in the order that PlayerOf reads: id, provider, user id, name,
        // country, language, vip.
        return OnePlayer("SELECT id, provider, user_id, name, country, language, vip FROM players WHERE provider = ? AND user_id = ?",
                         {int64_t(provider), userId});
    }
    std::optional<Player> GetPlayer(int64_t id) override {
        return OnePlayer("SELECT id, provider, user_id, name, country, language, vip FROM players WHERE id = ?", {id});
    }
    std::optional<Player> CreatePlayer(int provider, const std::string& userId, const std::string& proofHash,
                                       const std::string& proofSalt, int64_t now) override {
        // A second player with the same provider and user id is refused by the UNIQUE constraint.
        // That is an expected outcome, for instance when two first sign-ins race, so it is not
        // logged and the caller gets no player. RETURNING gives the generated key in the same
        // round trip on both back ends.
        SqlResult r = Run("INSERT INTO players (provider, user_id, proof_hash, proof_salt, created_at) VALUES (?, ?, ?, ?, ?) "
                          "RETURNING id",
                          {int64_t(provider), userId, proofHash, proofSalt, now}, true);
        if (!r.ok || r.rows.empty()) return std::nullopt;
        // Only the id, provider and user id are filled in; the other fields keep the defaults of
        // Player, as the row was inserted without them.
        Player p;
        p.id = Int(r.rows[0][0]);
        p.provider = provider;
        p.userId = userId;
        return p;
    }
    // `hash` and `salt` are written only when the player was found, and are left as they were on
    // false.
    bool GetProof(int64_t playerId, std::string& hash, std::string& salt) override {
        SqlResult r = Run("SELECT proof_hash, proof_salt FROM players WHERE id = ?", {playerId});
        if (!r.ok || r.rows.empty()) return false;
        hash = Text(r.rows[0][0]);
        salt = Text(r.rows[0][1]);
        return true;
    }
    bool UpdateProfile(int64_t playerId, const std::string& name, const std::string& country,
                       const std::string& language) override {
        return Run("UPDATE players SET name = ?, country = ?, language = ? WHERE id = ?", {name, country, language, playerId}).ok;
    }
    bool SetVip(int64_t playerId, int vip) override {
        return Run("UPDATE players SET vip = ? WHERE id = ?", {int64_t(vip), playerId}).ok;
    }

    // Adds a session and trims the player's sessions to maxLive. These are three separate
    // statements, not one transaction. With maxLive 2 and live sessions A and B, adding C keeps C
    // and B and deletes A.
    bool PutSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt, int64_t now, int maxLive) override {
        // Clears out the player's expired sessions. Its result is not checked, since the look-ups
        // compare expires_at themselves and do not accept an expired row that stayed behind.
        Run("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?", {playerId, now});
        if (!Run("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)", {tokenHash, playerId, expiresAt}).ok)
            return false;
        // The newest ones by creation stay live (sign-ins of one second included): of two made
        // at once, each keeps the other when it is the newer.
        const std::string order = dialect_ == SqlDialect::SQLite ? "rowid" : "seq";
        // The limit is raised to at least 1: with 0 the inner query would be empty and the session
        // just made would be deleted with the others.
        return Run("DELETE FROM sessions WHERE player_id = ? AND token_hash NOT IN "
                   "(SELECT token_hash FROM sessions WHERE player_id = ? ORDER BY " + order + " DESC LIMIT ?)",
                   {playerId, playerId, int64_t(std::max(1, maxLive))})
            .ok;
    }
    // Deleting a session that does not exist is a success too: the result says only that the
    // statement ran.
    bool DeleteSession(const std::string& tokenHash) override {
        return Run("DELETE FROM sessions WHERE token_hash = ?", {tokenHash}).ok;
    }
    // Finds a live session and its player in one go. PostgreSQL look-ups from several threads are
    // gathered by sessionBatch_ into shared queries, and the two callbacks are the sending and
    // receiving halves. SQLite runs in this process with no round trip to share, so it asks
    // directly.
    std::optional<SessionRecord> SessionPlayerRecord(const std::string& tokenHash, int64_t now) override {
        if (dialect_ == SqlDialect::PostgreSQL)
            return sessionBatch_.Lookup(
                tokenHash, now, [this](auto& link, auto& batch) { SendSessionQuery(link, batch); },
                [this](auto& link, auto& batch) { ReceiveSessionRecords(link, batch); });
        // The LEFT JOIN keeps a session whose player row is missing: the caller still gets the
        // player id, but no player. An inner join would make such a session look unknown.
        SqlResult r = Run("SELECT s.player_id, p.id, p.provider, p.user_id, p.name, p.country, p.language, p.vip "
                          "FROM sessions s LEFT JOIN players p ON p.id = s.player_id "
                          "WHERE s.token_hash = ? AND s.expires_at > ?",
                          {tokenHash, now});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        const SqlRow& row = r.rows[0];
        SessionRecord rec;
        rec.playerId = Int(row[0]);
        // Column 1 is the player's own id, which is NULL only when the join found no player.
        if (row[1]) rec.player = PlayerOf(row, 1);
        return rec;
    }
    // On PostgreSQL, once told how to wait for a socket: look-ups that are not waited for are
    // gathered as the others are (a sixteenth of the connections at most carry their queries at
    // once, each query for every look-up that came in meanwhile, sent after they all arrived: the
    // fewer queries, the less the database works for the same look-ups),
    // but nobody sleeps on a query: its answer is read by whoever `watch` runs when the
    // connection's socket has it, who sends the next gathered query on the same connection and
    // then hands each look-up its answer.
    void WatchSocketsWith(SocketWatch watch) override {
        std::lock_guard lock(aheadMutex_);
        watch_ = std::move(watch);
    }
    // True once a StartSessionLookup with a callback would be accepted, so a caller can choose its
    // path beforehand.
    bool AnswersSessionsLater() const override {
        std::lock_guard lock(aheadMutex_);
        return dialect_ == SqlDialect::PostgreSQL && watch_;
    }
    // False means that the look-up was not accepted and `done` will not be called, so the caller
    // must ask in another way. True means that `done` gets the answer, perhaps on another thread
    // or even before this returns, when the query could not be sent.
    bool StartSessionLookup(const std::string& tokenHash, int64_t now, SessionDone done) override {
        if (dialect_ != SqlDialect::PostgreSQL || !done) return false;
        std::unique_lock lock(aheadMutex_);
        if (!watch_) return false;
        // Queued before the count of queries is tested and under the same lock, so a query that
        // lands at this moment either sees this look-up or has already given back its place. No
        // look-up can be left waiting with no query out to fetch it.
        ahead_.push_back({tokenHash, now, std::move(done)});
        if (aheadOut_ >= aheadFlights_) return true; // goes with the next query to come back
        // The place is kept by the chain of queries, not by a single one: LandAhead passes it on
        // while look-ups wait, and gives it back when the queue is empty.
        ++aheadOut_;
        auto flight = std::make_shared<AheadFlight>();
        TakeAhead(*flight);
        // LaunchAhead takes this mutex again and may wait for a free connection, so holding the
        // lock here would deadlock or stall other callers.
        lock.unlock();
        LaunchAhead(flight);
        return true;
    }
    // On PostgreSQL, once told how to wait for a socket: a few backups at most are read at once,
    // the others wait their turn in order; nobody sleeps on a query (as with the look-ups above).
    // Loads of one player that wait together share one query, sent after each of them arrived
    // (so each sees every save committed before it). A load that finds no free connection is
    // answered empty at once, for the caller to read the backup itself.
    bool StartBackupLoad(int64_t playerId, BackupDone done) override {
        // As with StartSessionLookup, false means that the callback was not taken and the caller
        // must load the backup itself.
        if (dialect_ != SqlDialect::PostgreSQL || !done) return false;
        std::unique_lock lock(aheadMutex_);
        if (!watch_) return false;
        // Only loads still waiting are searched. One already sent has left the queue, and its
        // query may have read the row before a newer save, so a later request starts an entry of
        // its own.
        auto same = std::find_if(loads_.begin(), loads_.end(), [&](const PendingLoad& l) { return l.playerId == playerId; });
        if (same != loads_.end()) {
            same->dones.push_back(std::move(done));
            return true;
        }
        // The callback is pushed in a second step because a braced list would copy it instead of
        // moving it.
        loads_.push_back({playerId, {}});
        loads_.back().dones.push_back(std::move(done));
        if (loadsOut_ >= loadFlights_) return true; // goes on the next connection to come free
        ++loadsOut_;
        auto flight = std::make_shared<LoadFlight>();
        // Takes the oldest load. A load waits only while all places are in use, so when a place is
        // free the queue held nothing before this one, and the front is the load just added.
        flight->load = std::move(loads_.front());
        loads_.pop_front();
        lock.unlock();
        LaunchLoad(flight);
        return true;
    }
    // The short form of the look-up, for when the player's id is enough. It runs its own query on
    // both back ends and does not join a batch.
    std::optional<int64_t> SessionPlayer(const std::string& tokenHash, int64_t now) override {
        SqlResult r = Run("SELECT player_id FROM sessions WHERE token_hash = ? AND expires_at > ?", {tokenHash, now});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        return Int(r.rows[0][0]);
    }

    bool SaveBackup(int64_t playerId, const std::string& body, int type, const std::string& description,
                    const std::string& gameVersion, const std::string& deviceModel, int64_t now) override {
        // One backup per player: the primary key on player_id turns a second save into an update
        // of all the other columns, so the body and its description cannot come from different
        // saves.
        return Run("INSERT INTO backups (player_id, body, type, description, game_version, device_model, saved_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET body = excluded.body, "
                   "type = excluded.type, description = excluded.description, game_version = excluded.game_version, "
                   "device_model = excluded.device_model, saved_at = excluded.saved_at",
                   {playerId, body, int64_t(type), description, gameVersion, deviceModel, now})
            .ok;
    }
    // No value means that the query failed; an empty text means that the player has no backup row.
    // The difference matters, as a failed read must not be taken for a player without a backup.
    std::optional<std::string> LoadBackup(int64_t playerId) override {
        SqlResult r = Run(kBackupQuery, {playerId});
        if (!r.ok) return std::nullopt;
        return TakeText(r);
    }
    bool LogException(int64_t playerId, const std::string& text, const std::string& gameVersion,
                      const std::string& deviceModel, int64_t now) override {
        // The exceptions table has no reference to players, so a report is kept whether or not its
        // player id is known.
        return Run("INSERT INTO exceptions (player_id, text, game_version, device_model, logged_at) VALUES (?, ?, ?, ?, ?)",
                   {playerId, text, gameVersion, deviceModel, now})
            .ok;
    }
    int64_t CountExceptions() override {
        SqlResult r = Run("SELECT COUNT(*) FROM exceptions", {});
        return r.ok && !r.rows.empty() ? Int(r.rows[0][0]) : 0;
    }

    // Adds a comment unless the player's newest one is less than minGapSeconds old. With a gap of
    // 30 and the newest at 1000, a comment at 1020 is too soon and one at 1030 is accepted.
    // `tooSoon` may be null; it tells a refusal apart from a failure, as both return no comment.
    std::optional<Comment> AddComment(int64_t playerId, int gameMode, int mapId, const std::string& language,
                                      const std::string& message, int64_t now, int64_t minGapSeconds,
                                      bool* tooSoon) override {
        if (tooSoon) *tooSoon = false;
        const char* insert = "INSERT INTO comments (player_id, game_mode, map_id, language, message, created_at) "
                             "VALUES (?, ?, ?, ?, ?, ?) RETURNING id";
        const std::vector<SqlValue> values{playerId, int64_t(gameMode), int64_t(mapId), language, message, now};
        SqlResult r;
        // With no gap to keep there is nothing to read first, so a single statement does without a
        // transaction and a lock.
        if (minGapSeconds <= 0) {
            r = Run(insert, values);
            if (!r.ok || r.rows.empty()) return std::nullopt;
        } else {
            auto conn = pool_.Acquire();
            // Leaving here without a rollback is right, since no transaction was opened.
            if (!conn || !conn->Execute(Begin()).ok) return std::nullopt;
            // The player's row is held for the transaction (SQLite: the write lock taken at the
            // start), so the newest comment read here is still the newest at the insert.
            if (dialect_ == SqlDialect::PostgreSQL &&
                !conn->Execute("SELECT id FROM players WHERE id = ? FOR UPDATE", {playerId}).ok)
                return Abort(*conn, "comment lock"), std::nullopt;
            SqlResult last = conn->Execute("SELECT MAX(created_at) FROM comments WHERE player_id = ?", {playerId});
            if (!last.ok) return Abort(*conn, "comment gap: " + last.error), std::nullopt;
            // MAX over no rows still gives one row, holding NULL. The has_value test lets a
            // player's first comment through, instead of treating NULL as a comment at time 0.
            if (!last.rows.empty() && last.rows[0][0].has_value() && now - Int(last.rows[0][0]) < minGapSeconds) {
                conn->Execute("ROLLBACK");
                if (tooSoon) *tooSoon = true;
                return std::nullopt;
            }
            r = conn->Execute(insert, values);
            if (!r.ok || r.rows.empty()) return Abort(*conn, "comment insert: " + r.error), std::nullopt;
            if (!conn->Execute("COMMIT").ok) return Abort(*conn, "comment commit"), std::nullopt;
            // Only after the commit: SQLite cannot checkpoint inside a transaction that is still
            // writing.
            AfterWrite(*conn);
        }
        Comment c;
        c.id = Int(r.rows[0][0]);
        c.gameMode = gameMode;
        c.mapId = mapId;
        c.language = language;
        c.time = now;
        c.message = message;
        // The connection of the branch above is back in the pool by now, as `conn` lived only in
        // that block. This matters because GetPlayer takes one itself and would wait forever in a
        // pool of one. If the player cannot be read, the comment is still returned, without a
        // name.
        if (auto p = GetPlayer(playerId)) c.playerName = p->name;
        return c;
    }
    std::vector<Comment> ListComments(int gameMode, int mapId, const std::string& language, int offset, int limit) override {
        // Newest first, by the generated id. The language is bound twice because the condition
        // mentions it in two places. A failed query gives an empty list, the same as a map with no
        // comments.
        SqlResult r = Run("SELECT c.id, c.game_mode, c.map_id, c.language, c.created_at, c.likes, p.name, c.message "
                          "FROM comments c JOIN players p ON p.id = c.player_id "
                          "WHERE c.game_mode = ? AND c.map_id = ? AND (CAST(? AS TEXT) = '' OR c.language = ?) "
                          "ORDER BY c.id DESC LIMIT ? OFFSET ?",
                          {int64_t(gameMode), int64_t(mapId), language, language, int64_t(limit), int64_t(offset)});
        std::vector<Comment> out;
        for (const auto& row : r.rows) {
            Comment c;
            c.id = Int(row[0]);
            c.gameMode = static_cast<int>(Int(row[1]));
            c.mapId = static_cast<int>(Int(row[2]));
            c.language = Text(row[3]);
            c.time = Int(row[4]);
            c.likes = Int(row[5]);
            c.playerName = Text(row[6]);
            c.message = Text(row[7]);
            out.push_back(std::move(c));
        }
        return out;
    }
    // Records the like and raises the counter in one transaction, so comments.likes stays in step
    // with the rows of comment_likes.
    LikeResult LikeComment(int64_t commentId, int64_t playerId) override {
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return LikeResult::Failed;
        // Asked first so that a missing comment is reported as NotFound; the insert alone could
        // fail only with a constraint error that looks much like other failures.
        SqlResult found = c->Execute("SELECT id FROM comments WHERE id = ?", {commentId});
        if (!found.ok || found.rows.empty()) {
            c->Execute("ROLLBACK");
            return found.ok ? LikeResult::NotFound : LikeResult::Failed;
        }
        SqlResult ins = c->Execute("INSERT INTO comment_likes (comment_id, player_id) VALUES (?, ?)", {commentId, playerId});
        if (!ins.ok) {
            c->Execute("ROLLBACK");
            // The primary key on comment and player refuses a second like, and this happens before
            // the counter is touched. The rollback comes first, since PostgreSQL accepts nothing
            // else after a failed statement.
            return ins.conflict ? LikeResult::AlreadyLiked : LikeResult::Failed;
        }
        // The database does the addition, so likes by different players at the same time each
        // count, where reading, adding and writing back here could lose one.
        SqlResult up = c->Execute("UPDATE comments SET likes = likes + 1 WHERE id = ?", {commentId});
        if (!up.ok || !c->Execute("COMMIT").ok) {
            c->Execute("ROLLBACK");
            return LikeResult::Failed;
        }
        return LikeResult::Liked;
    }

    // Takes a code for a player at most once, and for at most maxClaims players in all; 0 or less
    // means no overall limit. The count comes before the insert, so a code at its limit answers
    // AllClaimed even to a player who already has it.
    ClaimResult ClaimGiftCode(const std::string& code, int64_t playerId, int64_t now, int64_t maxClaims) override {
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return ClaimResult::Failed;
        // The claims of one code are counted and added one claim at a time (SQLite: the write
        // lock taken at the start; PostgreSQL: a lock on the code for the transaction).
        if (dialect_ == SqlDialect::PostgreSQL && !c->Execute("SELECT pg_advisory_xact_lock(?)", {CodeLockKey(code)}).ok)
            return Abort(*c, "gift-code lock"), ClaimResult::Failed;
        if (maxClaims > 0) {
            SqlResult n = c->Execute("SELECT COUNT(*) FROM gift_claims WHERE code = ?", {code});
            if (!n.ok || n.rows.empty()) return Abort(*c, "gift-code count: " + n.error), ClaimResult::Failed;
            // With a limit of 100, a count of 99 lets this claim in as the hundredth, and a count
            // of 100 refuses it. Without the lock above, two claims could both read 99 and both go
            // in.
            if (Int(n.rows[0][0]) >= maxClaims) {
                c->Execute("ROLLBACK");
                return ClaimResult::AllClaimed;
            }
        }
        SqlResult ins = c->Execute("INSERT INTO gift_claims (code, player_id, claimed_at) VALUES (?, ?, ?)", {code, playerId, now});
        if (!ins.ok) {
            c->Execute("ROLLBACK");
            // The primary key on code and player makes a repeated claim a conflict. That is a
            // normal answer and is not logged, unlike other errors.
            if (ins.conflict) return ClaimResult::AlreadyClaimed;
            LogFailure("gift-code claim: " + ins.error);
            return ClaimResult::Failed;
        }
        if (!c->Execute("COMMIT").ok) return Abort(*c, "gift-code commit"), ClaimResult::Failed;
        AfterWrite(*c);
        return ClaimResult::Claimed;
    }

    // Makes the player and its account together, so a name that turns out to be taken leaves no
    // player without an account behind. `taken` is true only when the account row was refused by a
    // constraint; for other failures it stays false.
    std::optional<Player> RegisterAccount(const std::string& nameKey, const std::string& name, const std::string& userId,
                                          const std::string& secretHash, const std::string& secretSalt, int iterations,
                                          int64_t now, bool& taken) override {
        taken = false;
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return std::nullopt;
        // The proof columns are NOT NULL, so they are filled with a dash here. The account's
        // secret is kept in the accounts table.
        SqlResult p = c->Execute("INSERT INTO players (provider, user_id, proof_hash, proof_salt, name, created_at) "
                                 "VALUES (1, ?, '-', '-', ?, ?) RETURNING id",
                                 {userId, name, now});
        if (!p.ok || p.rows.empty()) return Abort(*c, "account player: " + p.error), std::nullopt;
        int64_t id = Int(p.rows[0][0]);
        SqlResult a = c->Execute("INSERT INTO accounts (name_key, player_id, secret_hash, secret_salt, iterations, created_at) "
                                 "VALUES (?, ?, ?, ?, ?, ?)",
                                 {nameKey, id, secretHash, secretSalt, int64_t(iterations), now});
        if (!a.ok) {
            c->Execute("ROLLBACK");
            // The player id was generated a moment ago and cannot have an account yet, so a
            // conflict here comes from name_key. The rollback also removes the new player row.
            taken = a.conflict;
            if (!a.conflict) LogFailure("account row: " + a.error);
            return std::nullopt;
        }
        if (!c->Execute("COMMIT").ok) return Abort(*c, "account commit"), std::nullopt;
        AfterWrite(*c);
        // Built from the values just written, so no second read is needed. Country, language and
        // vip keep the defaults of Player.
        Player out;
        out.id = id;
        out.provider = 1;
        out.userId = userId;
        out.name = name;
        return out;
    }
    int64_t CountGiftCodeClaims(const std::string& code) override {
        SqlResult r = Run("SELECT COUNT(*) FROM gift_claims WHERE code = ?", {code});
        return r.ok && !r.rows.empty() ? Int(r.rows[0][0]) : 0;
    }
    // At most 500 claims, the oldest first. Each filter value is bound twice because the condition
    // names it twice, and the order of the four parameters must follow the text.
    std::vector<GiftClaim> SearchGiftCodeClaims(const std::string& code, const std::string& userId) override {
        SqlResult r = Run("SELECT g.code, p.user_id, g.claimed_at FROM gift_claims g JOIN players p ON p.id = g.player_id "
                          "WHERE (? = '' OR g.code = ?) AND (? = '' OR p.user_id = ?) ORDER BY g.claimed_at LIMIT 500",
                          {code, code, userId, userId});
        std::vector<GiftClaim> out;
        for (const auto& row : r.rows) out.push_back({Text(row[0]), Text(row[1]), Int(row[2])});
        return out;
    }

    std::vector<std::string> ListGiftCodes(int64_t playerId) override {
        SqlResult r = Run("SELECT code FROM gift_claims WHERE player_id = ? ORDER BY claimed_at, code", {playerId});
        std::vector<std::string> out;
        for (const auto& row : r.rows) out.push_back(Text(row[0]));
        return out;
    }

    bool AddPurchaseReceipt(const PurchaseReceipt& r) override {
        // A receipt id that is already stored gives false without a log line, as the primary key
        // refuses it.
        return Run("INSERT INTO purchase_receipts (receipt_id, player_id, product_id, issued_at, delivered) VALUES (?, ?, ?, ?, ?)",
                   {r.receiptId, r.playerId, r.productId, r.issuedAt, int64_t(r.delivered ? 1 : 0)}, true)
            .ok;
    }
    // Reads by position, so both SELECTs that use it must list receipt id, player, product, issue
    // time and delivered in this order.
    static PurchaseReceipt ToReceipt(const SqlRow& row) {
        return {Text(row[0]), Int(row[1]), Text(row[2]), Int(row[3]), Int(row[4]) != 0};
    }
    std::optional<PurchaseReceipt> GetPurchaseReceipt(const std::string& receiptId) override {
        SqlResult r = Run("SELECT receipt_id, player_id, product_id, issued_at, delivered FROM purchase_receipts WHERE receipt_id = ?",
                          {receiptId});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        return ToReceipt(r.rows[0]);
    }
    // True for one call only per receipt. The `delivered = 0` condition makes the second of two
    // simultaneous calls change no row, and so does a receipt of another player, so the caller can
    // act once on true.
    bool MarkReceiptDelivered(const std::string& receiptId, int64_t playerId) override {
        SqlResult r = Run("UPDATE purchase_receipts SET delivered = 1 WHERE receipt_id = ? AND player_id = ? AND delivered = 0",
                          {receiptId, playerId});
        return r.ok && r.changes == 1;
    }
    // The player's receipts that `filter` (an SQL condition with no parameter) keeps, oldest first.
    std::vector<PurchaseReceipt> PlayerReceipts(int64_t playerId, const char* filter) {
        // `filter` becomes part of the statement, so it must stay a fixed text of this class and
        // never carry a value from a request. Values go in through placeholders, as the player id
        // does.
        SqlResult r = Run(std::string("SELECT receipt_id, player_id, product_id, issued_at, delivered FROM purchase_receipts "
                                      "WHERE player_id = ? AND ") +
                              filter + " ORDER BY issued_at, receipt_id",
                          {playerId});
        std::vector<PurchaseReceipt> out;
        for (const auto& row : r.rows) out.push_back(ToReceipt(row));
        return out;
    }
    std::vector<PurchaseReceipt> ListPendingReceipts(int64_t playerId) override { return PlayerReceipts(playerId, "delivered = 0"); }
    std::vector<std::pair<std::string, int64_t>> CountPurchases(int64_t playerId) override {
        // Counts receipts whether or not they were delivered.
        SqlResult r = Run("SELECT product_id, COUNT(*) FROM purchase_receipts WHERE player_id = ? GROUP BY product_id "
                          "ORDER BY product_id",
                          {playerId});
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& row : r.rows) out.emplace_back(Text(row[0]), Int(row[1]));
        return out;
    }
    // The condition that is true for each row keeps the statement's shape, as the shared text ends
    // in AND and needs something after it.
    std::vector<PurchaseReceipt> ListPurchaseReceipts(int64_t playerId) override { return PlayerReceipts(playerId, "1 = 1"); }

    std::optional<TournamentRecord> GetTournament(int64_t playerId) override {
        SqlResult r = Run("SELECT player_id, energy, energy_reset_at, started_season, season, best_score, best_wave, elo, "
                          "used_heroes, tier FROM tournament WHERE player_id = ?",
                          {playerId});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        return ToRecord(r.rows[0]);
    }
    bool PutTournament(const TournamentRecord& t) override {
        // Writes the whole record whatever the row holds now. Where a concurrent change must not
        // be lost, ReplaceTournament is the method that checks first.
        return Run("INSERT INTO tournament (player_id, energy, energy_reset_at, started_season, season, best_score, best_wave, "
                   "elo, used_heroes, tier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET "
                   "energy = excluded.energy, energy_reset_at = excluded.energy_reset_at, "
                   "started_season = excluded.started_season, season = excluded.season, best_score = excluded.best_score, "
                   "best_wave = excluded.best_wave, elo = excluded.elo, used_heroes = excluded.used_heroes, tier = excluded.tier",
                   {t.playerId, int64_t(t.energy), t.energyResetAt, int64_t(t.startedSeason), int64_t(t.season), t.bestScore,
                    int64_t(t.bestWave), t.elo, t.usedHeroes, int64_t(t.tier)})
            .ok;
    }
    // Writes `t` only if the stored row still equals `before`, so two requests that read the same
    // record cannot overwrite each other. False means that the row has changed meanwhile, or that
    // the statement failed; nothing was written, and the caller has to read again before retrying.
    // No `before` means that no row may exist yet.
    bool ReplaceTournament(const std::optional<TournamentRecord>& before, const TournamentRecord& t) override {
        const std::vector<SqlValue> values{t.playerId, int64_t(t.energy), t.energyResetAt, int64_t(t.startedSeason),
                                           int64_t(t.season), t.bestScore, int64_t(t.bestWave), t.elo, t.usedHeroes,
                                           int64_t(t.tier)};
        if (!before)
            return Run("INSERT INTO tournament (player_id, energy, energy_reset_at, started_season, season, best_score, "
                       "best_wave, elo, used_heroes, tier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (player_id) DO NOTHING",
                       values)
                       .changes == 1;
        // The player id, first in `values`, is left out because it is not among the columns set.
        // The 9 new values are followed by the 10 old ones, the player id included, to match the
        // 19 placeholders in their order. A new column of the record must be added to the lists
        // and to both halves of the statement.
        std::vector<SqlValue> params(values.begin() + 1, values.end());
        const TournamentRecord& b = *before;
        for (SqlValue v : std::vector<SqlValue>{b.playerId, int64_t(b.energy), b.energyResetAt, int64_t(b.startedSeason),
                                                int64_t(b.season), b.bestScore, int64_t(b.bestWave), b.elo, b.usedHeroes,
                                                int64_t(b.tier)})
            params.push_back(std::move(v));
        return Run("UPDATE tournament SET energy = ?, energy_reset_at = ?, started_season = ?, season = ?, best_score = ?, "
                   "best_wave = ?, elo = ?, used_heroes = ?, tier = ? WHERE player_id = ? AND energy = ? AND "
                   "energy_reset_at = ? AND started_season = ? AND season = ? AND best_score = ? AND best_wave = ? AND "
                   "elo = ? AND used_heroes = ? AND tier = ?",
                   params)
                   .changes == 1;
    }
    // The tier only goes up: the condition leaves a player at the same or a higher tier untouched,
    // and that still counts as success.
    bool RaiseTier(int64_t playerId, int tier) override {
        return Run("UPDATE tournament SET tier = ? WHERE player_id = ? AND tier < ?", {int64_t(tier), playerId, int64_t(tier)}).ok;
    }
    // Takes the energy and issues the ticket together, so a failure of either leaves the energy as
    // it was. `energyLeft` is written only when the play started.
    PlayStart StartPlay(int64_t playerId, int usage, const std::string& ticket, int season, int64_t now,
                        int& energyLeft) override {
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return PlayStart::Failed;
        // The energy is taken only where there is enough (PostgreSQL checks the row again once
        // a concurrent start has let go of it), and the ticket goes with it.
        SqlResult e = c->Execute("UPDATE tournament SET energy = energy - ?, started_season = ? "
                                 "WHERE player_id = ? AND energy >= ? RETURNING energy",
                                 {int64_t(usage), int64_t(season), playerId, int64_t(usage)});
        if (!e.ok) return Abort(*c, "play energy: " + e.error), PlayStart::Failed;
        // No row came back. With a usage of 5, an energy of 5 goes to 0 and passes, while an
        // energy of 4 does not match. A player with no tournament row ends here as well.
        if (e.rows.empty()) {
            c->Execute("ROLLBACK");
            return PlayStart::NotEnoughEnergy;
        }
        SqlResult t = c->Execute("INSERT INTO tournament_tickets (ticket, player_id, season, issued_at, used) VALUES (?, ?, ?, ?, 0)",
                                 {ticket, playerId, int64_t(season), now});
        if (!t.ok || t.changes != 1) return Abort(*c, "play ticket: " + t.error), PlayStart::Failed;
        if (!c->Execute("COMMIT").ok) return Abort(*c, "play commit"), PlayStart::Failed;
        AfterWrite(*c);
        // The value returned by the UPDATE itself, not a later read that could include another
        // request's change.
        energyLeft = static_cast<int>(Int(e.rows[0][0]));
        return PlayStart::Started;
    }
    // Ends the play, and takes over the run only if it beats the best score; an equal score keeps
    // the older run. With a best of 500, a score of 450 clears started_season and changes nothing
    // else. A record of another season is not touched, and the result is still true.
    bool FinishPlay(int64_t playerId, int season, int64_t score, int wave, const std::string& usedHeroes) override {
        // SQL evaluates the right-hand sides of SET on the old row, so the three CASE tests
        // compare with the same old best_score although the statement also changes it. The wave,
        // heroes and score thus come from one run. The score is bound four times for this.
        return Run("UPDATE tournament SET started_season = 0, "
                   "best_wave = CASE WHEN ? > best_score THEN ? ELSE best_wave END, "
                   "used_heroes = CASE WHEN ? > best_score THEN ? ELSE used_heroes END, "
                   "best_score = CASE WHEN ? > best_score THEN ? ELSE best_score END "
                   "WHERE player_id = ? AND season = ?",
                   {score, int64_t(wave), score, usedHeroes, score, score, playerId, int64_t(season)})
            .ok;
    }
    EnergyPurchase BuyEnergy(int64_t playerId, int season, int64_t day, int limit, int add, int cap, int& energy) override {
        // Needed because the limit test further down sits in the conflict branch: the first
        // purchase of a day is a plain insert that this test does not reach, so a limit of 0 would
        // let one through.
        if (limit <= 0) return EnergyPurchase::DailyLimit;
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return EnergyPurchase::Failed;
        // The energy first: a purchase at full energy adds nothing, so it is refused and not
        // counted toward the day's purchases.
        SqlResult e = c->Execute("UPDATE tournament SET energy = CASE WHEN energy + ? > ? THEN ? ELSE energy + ? END "
                                 "WHERE player_id = ? AND energy < ? RETURNING energy",
                                 {int64_t(add), int64_t(cap), int64_t(cap), int64_t(add), playerId, int64_t(cap)});
        if (!e.ok) return Abort(*c, "energy grant: " + e.error), EnergyPurchase::Failed;
        if (e.rows.empty()) {
            c->Execute("ROLLBACK");
            return EnergyPurchase::Full;
        }
        // Counts the purchase and tests the limit in one statement. With a limit of 3, the first
        // inserts 1, the next two make it 2 and 3, and for the fourth the WHERE fails and no row
        // is returned.
        SqlResult n = c->Execute("INSERT INTO tournament_energy_buys (player_id, season, day, buys) VALUES (?, ?, ?, 1) "
                                 "ON CONFLICT (player_id, season, day) DO UPDATE SET buys = tournament_energy_buys.buys + 1 "
                                 "WHERE tournament_energy_buys.buys < ? RETURNING buys",
                                 {playerId, int64_t(season), day, int64_t(limit)});
        if (!n.ok) return Abort(*c, "energy count: " + n.error), EnergyPurchase::Failed;
        if (n.rows.empty()) {
            // The energy was already raised above, so this rollback is what takes it back when the
            // day's limit is reached.
            c->Execute("ROLLBACK");
            return EnergyPurchase::DailyLimit;
        }
        if (!c->Execute("COMMIT").ok) return Abort(*c, "energy commit"), EnergyPurchase::Failed;
        AfterWrite(*c);
        energy = static_cast<int>(Int(e.rows[0][0]));
        return EnergyPurchase::Bought;
    }
    std::vector<RankingRow> Ranking(int season, int limit) override {
        // The first ten columns are in the order ToRecord expects and the player's follow from
        // index 10. Players without a score are left out, and equal scores are ordered by player
        // id so that the list does not shift between calls.
        SqlResult r = Run("SELECT t.player_id, t.energy, t.energy_reset_at, t.started_season, t.season, t.best_score, "
                          "t.best_wave, t.elo, t.used_heroes, t.tier, p.user_id, p.name, p.country, p.language, p.vip "
                          "FROM tournament t JOIN players p ON p.id = t.player_id WHERE t.season = ? AND t.best_score > 0 "
                          "ORDER BY t.best_score DESC, t.player_id LIMIT ?",
                          {int64_t(season), int64_t(limit)});
        std::vector<RankingRow> out;
        for (const auto& row : r.rows) {
            RankingRow rr;
            rr.record = ToRecord(row);
            rr.player.id = rr.record.playerId;
            rr.player.userId = Text(row[10]);
            rr.player.name = Text(row[11]);
            rr.player.country = Text(row[12]);
            rr.player.language = Text(row[13]);
            rr.player.vip = static_cast<int>(Int(row[14]));
            out.push_back(std::move(rr));
        }
        return out;
    }

    // Spends a ticket at most once. The UPDATE both tests and marks it, so of two requests with
    // the same ticket only one sees a changed row. The second query serves only to name the reason
    // for a refusal.
    TicketUse UseTicket(const std::string& ticket, int64_t playerId, int season) override {
        SqlResult u = Run("UPDATE tournament_tickets SET used = 1 WHERE ticket = ? AND player_id = ? AND season = ? AND used = 0",
                          {ticket, playerId, int64_t(season)});
        if (u.ok && u.changes == 1) return TicketUse::Used;
        SqlResult r = Run("SELECT player_id, season, used FROM tournament_tickets WHERE ticket = ?", {ticket});
        if (!r.ok || r.rows.empty()) return TicketUse::Unknown;
        // The owner is tested before the season, so a player with somebody else's ticket learns
        // only that it is not theirs.
        if (Int(r.rows[0][0]) != playerId) return TicketUse::OtherPlayer;
        if (Int(r.rows[0][1]) != season) return TicketUse::OtherSeason;
        return TicketUse::AlreadyUsed;
    }
    // Shared by each query that fills a TournamentScore. It needs the table alias `s`, and its
    // order is the one ToScore reads by index.
    static constexpr const char* kScoreColumns =
        "s.player_id, s.season, s.tier, s.group_no, s.score, s.wave, s.used_heroes, s.used_skins, s.achieved_at";
    static TournamentScore ToScore(const SqlRow& row) {
        TournamentScore s;
        s.playerId = Int(row[0]);
        s.season = static_cast<int>(Int(row[1]));
        s.tier = static_cast<int>(Int(row[2]));
        s.group = static_cast<int>(Int(row[3]));
        s.score = Int(row[4]);
        s.wave = static_cast<int>(Int(row[5]));
        s.usedHeroes = Text(row[6]);
        s.usedSkins = Text(row[7]);
        s.achievedAt = Int(row[8]);
        return s;
    }
    // Runs a ranking query whose conditions and order the caller gives. `where` becomes part of
    // the statement and must be fixed text, with its values in `params` in the order of their
    // placeholders.
    std::vector<ScoreRow> ScoreRows(const std::string& where, const std::vector<SqlValue>& params) {
        SqlResult r = Run(std::string("SELECT ") + kScoreColumns + ", p.user_id, p.name, p.country, p.language "
                          "FROM tournament_scores s JOIN players p ON p.id = s.player_id " + where, params);
        std::vector<ScoreRow> out;
        for (const auto& row : r.rows) {
            ScoreRow sr;
            sr.score = ToScore(row);
            sr.player.id = sr.score.playerId;
            // The nine columns of kScoreColumns take indexes 0 to 8, so the player's start at 9.
            // Adding a score column moves these four numbers.
            sr.player.userId = Text(row[9]);
            sr.player.name = Text(row[10]);
            sr.player.country = Text(row[11]);
            sr.player.language = Text(row[12]);
            out.push_back(std::move(sr));
        }
        return out;
    }
    std::optional<TournamentScore> GetSeasonScore(int64_t playerId, int season) override {
        SqlResult r = Run(std::string("SELECT ") + kScoreColumns + " FROM tournament_scores s WHERE s.player_id = ? AND s.season = ?",
                          {playerId, int64_t(season)});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        return ToScore(r.rows[0]);
    }
    bool PutSeasonScore(const TournamentScore& s) override {
        // Keeps the best run of a player in a season. The tier and group are not among the updated
        // columns, so they stay those of the first run, and a player does not change group in
        // mid-season. A lower or equal score changes nothing, which also keeps the earlier
        // achieved_at that decides ties; the result is still true.
        return Run("INSERT INTO tournament_scores (player_id, season, tier, group_no, score, wave, used_heroes, used_skins, "
                   "achieved_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, season) DO UPDATE SET "
                   "score = excluded.score, wave = excluded.wave, used_heroes = excluded.used_heroes, "
                   "used_skins = excluded.used_skins, achieved_at = excluded.achieved_at "
                   "WHERE excluded.score > tournament_scores.score",
                   {s.playerId, int64_t(s.season), int64_t(s.tier), int64_t(s.group), s.score, int64_t(s.wave), s.usedHeroes,
                    s.usedSkins, s.achievedAt})
            .ok;
    }
    int64_t CountInTier(int season, int tier) override {
        SqlResult r = Run("SELECT COUNT(*) FROM tournament_scores WHERE season = ? AND tier = ?", {int64_t(season), int64_t(tier)});
        return r.ok && !r.rows.empty() ? Int(r.rows[0][0]) : 0;
    }
    // Ties go to the one who reached the score first, then to the lower player id. This leaves no
    // two rows equal in order, so pages cut by offset fit together. PlaceInGroup counts by the
    // same rules and must change along with them.
    std::vector<ScoreRow> GroupRanking(int season, int tier, int group, int offset, int limit) override {
        return ScoreRows("WHERE s.season = ? AND s.tier = ? AND s.group_no = ? "
                         "ORDER BY s.score DESC, s.achieved_at, s.player_id LIMIT ? OFFSET ?",
                         {int64_t(season), int64_t(tier), int64_t(group), int64_t(limit), int64_t(offset)});
    }
    std::vector<ScoreRow> SeasonRanking(int season, int offset, int limit) override {
        return ScoreRows("WHERE s.season = ? ORDER BY s.score DESC, s.achieved_at, s.player_id LIMIT ? OFFSET ?",
                         {int64_t(season), int64_t(limit), int64_t(offset)});
    }
    // The place is the number of runs ahead plus one. If the group holds 900, an earlier 700 and
    // the player's own 700, two are ahead and the place is 3. It is 0 when the player has no score
    // in the season or a query fails.
    int64_t PlaceInGroup(int64_t playerId, int season) override {
        auto mine = GetSeasonScore(playerId, season);
        if (!mine) return 0;
        SqlResult r = Run("SELECT COUNT(*) FROM tournament_scores WHERE season = ? AND tier = ? AND group_no = ? AND "
                          "(score > ? OR (score = ? AND (achieved_at < ? OR (achieved_at = ? AND player_id < ?))))",
                          {int64_t(season), int64_t(mine->tier), int64_t(mine->group), mine->score, mine->score,
                           mine->achievedAt, mine->achievedAt, playerId});
        return r.ok && !r.rows.empty() ? Int(r.rows[0][0]) + 1 : 0;
    }
    std::vector<ScoreRow> GrandRanking(int fromSeason, int toSeason, int offset, int limit) override {
        // Adds up each player's season scores over an inclusive range of seasons. Equal totals are
        // ordered by the earliest achieved_at in the range, then by player id. The tier is the
        // highest the player had in these seasons, and the season, group, wave, heroes and skins
        // of the row are left at their defaults.
        SqlResult r = Run("SELECT s.player_id, SUM(s.score) AS total, MIN(s.achieved_at) AS first, p.user_id, p.name, p.country, "
                          "p.language, MAX(s.tier) FROM tournament_scores s JOIN players p ON p.id = s.player_id "
                          "WHERE s.season >= ? AND s.season <= ? GROUP BY s.player_id, p.user_id, p.name, p.country, p.language "
                          "ORDER BY total DESC, first, s.player_id LIMIT ? OFFSET ?",
                          {int64_t(fromSeason), int64_t(toSeason), int64_t(limit), int64_t(offset)});
        std::vector<ScoreRow> out;
        for (const auto& row : r.rows) {
            ScoreRow sr;
            sr.score.playerId = sr.player.id = Int(row[0]);
            // PostgreSQL returns the sum of a BIGINT column as NUMERIC; as a sum of whole numbers
            // it has no fraction, and Int reads its text like any other number.
            sr.score.score = Int(row[1]);
            sr.score.achievedAt = Int(row[2]);
            sr.player.userId = Text(row[3]);
            sr.player.name = Text(row[4]);
            sr.player.country = Text(row[5]);
            sr.player.language = Text(row[6]);
            sr.score.tier = static_cast<int>(Int(row[7]));
            out.push_back(std::move(sr));
        }
        return out;
    }
    int64_t GrandTotal(int64_t playerId, int fromSeason, int toSeason) override {
        // SUM over no rows is NULL, and COALESCE turns it into 0.
        SqlResult r = Run("SELECT COALESCE(SUM(score), 0) FROM tournament_scores WHERE player_id = ? AND season >= ? AND season <= ?",
                          {playerId, int64_t(fromSeason), int64_t(toSeason)});
        return r.ok && !r.rows.empty() ? Int(r.rows[0][0]) : 0;
    }
    // The player's scores of seasons before beforeSeason that have no reward row yet, the oldest
    // season first. A season leaves this list as soon as AddReward has stored its row, whether or
    // not the reward has been claimed.
    std::vector<TournamentScore> UnsettledScores(int64_t playerId, int beforeSeason) override {
        SqlResult r = Run(std::string("SELECT ") + kScoreColumns +
                              " FROM tournament_scores s WHERE s.player_id = ? AND s.season < ? AND NOT EXISTS "
                              "(SELECT 1 FROM tournament_rewards w WHERE w.player_id = s.player_id AND w.season = s.season) "
                              "ORDER BY s.season",
                          {playerId, int64_t(beforeSeason)});
        std::vector<TournamentScore> out;
        for (const auto& row : r.rows) out.push_back(ToScore(row));
        return out;
    }
    // The UNIQUE constraint on player and season allows one reward for each season, so when two
    // requests settle the same season only one gets true. The other is refused without a log line.
    bool AddReward(int64_t playerId, int season, int tier, int64_t place, int64_t now) override {
        return Run("INSERT INTO tournament_rewards (player_id, season, tier, place, claimed, created_at) VALUES (?, ?, ?, ?, 0, ?)",
                   {playerId, int64_t(season), int64_t(tier), place, now}, true)
                   .changes == 1;
    }
    // Reads by position: id, player, season, tier, place and claimed, the order both in
    // UnclaimedRewards and in the RETURNING list of ClaimRewards.
    static TournamentReward ToReward(const SqlRow& row) {
        return {Int(row[0]), Int(row[1]), static_cast<int>(Int(row[2])), static_cast<int>(Int(row[3])), Int(row[4]),
                Int(row[5]) != 0};
    }
    std::vector<TournamentReward> UnclaimedRewards(int64_t playerId) override {
        SqlResult r = Run("SELECT id, player_id, season, tier, place, claimed FROM tournament_rewards "
                          "WHERE player_id = ? AND claimed = 0 ORDER BY season",
                          {playerId});
        std::vector<TournamentReward> out;
        for (const auto& row : r.rows) out.push_back(ToReward(row));
        return out;
    }
    // Claims the given rewards in one transaction and returns those that this call really claimed.
    // No value means that nothing was claimed; an empty list means that none of the ids was open
    // for this player.
    std::optional<std::vector<TournamentReward>> ClaimRewards(const std::vector<int64_t>& rewardIds,
                                                             int64_t playerId) override {
        auto c = pool_.Acquire();
        if (!c || !c->Execute(Begin()).ok) return std::nullopt;
        std::vector<TournamentReward> out;
        for (int64_t id : rewardIds) {
            // An id that is unknown, belongs to another player or is claimed already matches no
            // row and is passed over without failing the rest. An id given twice is claimed by its
            // first turn and matches nothing on its second.
            SqlResult r = c->Execute("UPDATE tournament_rewards SET claimed = 1 WHERE id = ? AND player_id = ? AND claimed = 0 "
                                     "RETURNING id, player_id, season, tier, place, claimed",
                                     {id, playerId});
            if (!r.ok) return Abort(*c, "reward claim: " + r.error), std::nullopt;
            for (const SqlRow& row : r.rows) out.push_back(ToReward(row));
        }
        if (!c->Execute("COMMIT").ok) return Abort(*c, "reward commit"), std::nullopt;
        AfterWrite(*c);
        return out;
    }

private:
    // SQLite's own checkpoints are passive: readers that always overlap keep the log from ever
    // being reset, and it grows without end. Every kCheckpointEvery writes one writer waits
    // for the readers of the moment and folds the whole log in, cutting its file to nothing.
    static constexpr int kCheckpointEvery = 1000;
    // Call this after the commit, with the connection that wrote. On PostgreSQL the first test
    // ends it and the counter is not touched. On SQLite the counter is shared by all connections,
    // so it is the 1000th, 2000th and so on write of the store that makes the checkpoint.
    void AfterWrite(ISqlConnection& c) {
        if (dialect_ != SqlDialect::SQLite || ++writes_ % kCheckpointEvery != 0) return;
        SqlResult r = c.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        // A failed checkpoint is only logged. The data is already committed, and a later multiple
        // of kCheckpointEvery tries again.
        if (!r.ok) WriteLogLine("[Storage] The write-ahead log could not be checkpointed: " + r.error);
    }

    // A stable number for a gift code's lock (the same on every server of one database).
    static int64_t CodeLockKey(const std::string& code) {
        // Each byte is mixed in by XOR and a multiplication that wraps around in 64 bits, which is
        // well defined for unsigned numbers. Servers on one database must use the same constants,
        // or they would take different locks for the same code. Two codes that share a number
        // merely wait for each other, since the claims are counted by the code itself.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char ch : code) h = (h ^ ch) * 1099511628211ull;
        // Dropping one bit makes the number fit a non-negative int64_t, the type that is bound to
        // the lock function.
        return static_cast<int64_t>(h >> 1);
    }
    static void LogFailure(const std::string& what) { WriteLogLine("[Storage] Transaction failed: " + what); }
    // For a transaction that failed unexpectedly. The connection goes back to the pool afterwards,
    // so the transaction must be closed here, or the next borrower would begin inside it.
    static void Abort(ISqlConnection& c, const std::string& what) {
        c.Execute("ROLLBACK");
        LogFailure(what);
    }

    // SQLite takes the write lock at once, so two writers never deadlock on an upgrade.
    const char* Begin() const { return dialect_ == SqlDialect::SQLite ? "BEGIN IMMEDIATE" : "BEGIN"; }

    // Reads by position, so GetTournament and Ranking must both list these ten columns first and
    // in this order. A new column at the end also moves the player columns in Ranking.
    static TournamentRecord ToRecord(const SqlRow& row) {
        TournamentRecord t;
        t.playerId = Int(row[0]);
        t.energy = static_cast<int>(Int(row[1]));
        t.energyResetAt = Int(row[2]);
        t.startedSeason = static_cast<int>(Int(row[3]));
        t.season = static_cast<int>(Int(row[4]));
        t.bestScore = Int(row[5]);
        t.bestWave = static_cast<int>(Int(row[6]));
        t.elo = Int(row[7]);
        t.usedHeroes = Text(row[8]);
        t.tier = static_cast<int>(Int(row[9]));
        return t;
    }

    // Gives no player both when none matches and when the query failed; the failure itself is
    // logged by Run.
    std::optional<Player> OnePlayer(const std::string& sql, const std::vector<SqlValue>& params) {
        SqlResult r = Run(sql, params);
        if (!r.ok || r.rows.empty()) return std::nullopt;
        return PlayerOf(r.rows[0], 0);
    }
    // A player's columns (id, provider, user id, name, country, language, vip) from `at` on.
    static Player PlayerOf(const SqlRow& row, size_t at) {
        Player p;
        p.id = Int(row[at]);
        p.provider = static_cast<int>(Int(row[at + 1]));
        p.userId = Text(row[at + 2]);
        p.name = Text(row[at + 3]);
        p.country = Text(row[at + 4]);
        p.language = Text(row[at + 5]);
        p.vip = static_cast<int>(Int(row[at + 6]));
        return p;
    }

    // One look-up as it waits in the queue. `now` is the time given by its caller and is kept, so
    // a longer wait does not change which sessions count as live for it.
    struct AheadLookup {
        std::string tokenHash;
        int64_t now = 0;
        SessionDone done;
    };
    // One query of look-ups not waited for, from its sending to its answer.
    struct AheadFlight {
        // Holds the connection while the query is out. It is filled beforehand when the connection
        // is handed on from the last flight; otherwise SendSessionQuery fills it.
        std::optional<SessionLink> link;
        std::vector<AheadLookup> lookups;
        std::vector<SessionAsk> asks;
        // Pointers into `asks`, so `asks` must not be resized or moved from while these are in
        // use.
        std::vector<SessionAsk*> batch;
    };
    // Under the lock: the oldest gathered look-ups (a batch at most) into the flight.
    void TakeAhead(AheadFlight& f) {
        // With 70 look-ups waiting, 64 go now and 6 stay for the next query. They are moved out,
        // so the entries left in the queue are empty shells until the erase removes them.
        size_t n = std::min(ahead_.size(), kSessionBatch);
        f.lookups.assign(std::make_move_iterator(ahead_.begin()), std::make_move_iterator(ahead_.begin() + long(n)));
        ahead_.erase(ahead_.begin(), ahead_.begin() + long(n));
    }
    // Sends the flight's query and watches its connection for the answer; a query that cannot
    // go out is answered empty at once (as a failed query is).
    void LaunchAhead(const std::shared_ptr<AheadFlight>& f) {
        f->asks.clear();
        // Sized in full before the pointers are taken below, as growing the vector later would
        // leave them dangling.
        f->asks.resize(f->lookups.size());
        f->batch.clear();
        for (size_t i = 0; i < f->lookups.size(); ++i) {
            f->asks[i].tokenHash = f->lookups[i].tokenHash;
            f->asks[i].now = f->lookups[i].now;
            f->batch.push_back(&f->asks[i]);
        }
        int socket = -1;
        try {
            // Takes a connection from the pool if the flight brought none, and can wait for it. If
            // none could be opened, the lease is empty, the socket stays at -1 and the look-ups
            // are answered empty.
            SendSessionQuery(f->link, f->batch);
            if (f->link && f->link->lease) socket = f->link->lease->Socket();
        } catch (...) {
            socket = -1;
        }
        // Copied under the lock and called without it, because LandAhead takes the same mutex and
        // a watcher might run its callback at once.
        SocketWatch watch;
        {
            std::lock_guard lock(aheadMutex_);
            watch = watch_;
        }
        if (socket < 0) { // not sent: its error is read off, and the connection left
            if (f->link && f->link->lease) (void)f->link->lease->Receive();
            f->link.reset();
            return LandAhead(f, false);
        }
        if (!watch) { // nobody to watch for it: waited for here
            try {
                // Receive waits for the whole result, so this thread sleeps here for one query.
                // LandAhead is then told `false`, as the answers are already in `asks` and must
                // not be read again.
                ReceiveSessionRecords(*f->link, f->batch);
            } catch (...) {
                for (auto& ask : f->asks) ask.result.reset();
                f->link.reset();
            }
            return LandAhead(f, false);
        }
        // The callback shares ownership of the flight, which keeps the connection and the look-ups
        // alive until the answer lands. It also holds a plain pointer to the store, which must
        // therefore outlive the sockets being watched.
        watch(socket, [this, f] { LandAhead(f, true); });
    }
    // The socket of the flight's connection has news (`sent`), or its query never went out.
    void LandAhead(const std::shared_ptr<AheadFlight>& f, bool sent) {
        // With `sent` false there is nothing to read: either the results are already filled in or
        // they stay empty.
        if (sent) {
            try {
                if (!f->link->lease->Answered()) { // not the whole answer yet: watched again
                    SocketWatch watch;
                    {
                        std::lock_guard lock(aheadMutex_);
                        watch = watch_;
                    }
                    // The flight itself is unchanged and keeps its place; only the wait begins
                    // again.
                    return watch(f->link->lease->Socket(), [this, f] { LandAhead(f, true); });
                }
                ReceiveSessionRecords(*f->link, f->batch);
            } catch (...) {
                // Results read before the exception are dropped too, so the whole batch is
                // answered alike, and the connection is not handed on to the next query.
                for (auto& ask : f->asks) ask.result.reset();
                f->link.reset();
            }
        }
        // Taken out of the flight first, so that the answers can be given at the very end, after
        // the connection has moved on.
        std::vector<AheadLookup> answered = std::move(f->lookups);
        std::vector<SessionAsk> asks = std::move(f->asks);
        f->lookups.clear();
        f->asks.clear();
        f->batch.clear();
        // The next gathered query goes out on the same connection before these are answered.
        std::unique_lock lock(aheadMutex_);
        // Nobody waits, so the place is given back. The test and the count are under one lock with
        // the push in StartSessionLookup, which either adds its look-up before this test or finds
        // the lower count after it.
        if (ahead_.empty()) {
            --aheadOut_;
            lock.unlock();
            f->link.reset();
        } else {
            auto next = std::make_shared<AheadFlight>();
            TakeAhead(*next);
            lock.unlock();
            // Passes the lease straight on, so the next query need not wait at the pool. If this
            // flight lost its connection, `next` starts without a link and SendSessionQuery takes
            // a new one.
            if (f->link && f->link->lease) next->link.emplace(std::move(f->link->lease));
            // After a move the old lease has no pool, so this returns nothing; without one, it
            // gives back whatever the link still holds.
            f->link.reset();
            LaunchAhead(next);
        }
        // Run last and with no lock held, so a callback may start another look-up. The order in
        // `asks` is that of the look-ups, so index i belongs to the same caller in both.
        for (size_t i = 0; i < answered.size(); ++i) answered[i].done(std::move(asks[i].result));
    }

    // A waiting backup load, at most one for each player in the queue. Further requests for that
    // player add their callbacks here.
    struct PendingLoad {
        int64_t playerId = 0;
        std::vector<BackupDone> dones; // of each load that waits for this query
    };
    // One backup load not waited for, from its sending to its answer.
    struct LoadFlight {
        // Empty at first, unless the connection was handed on from the load before. It can also
        // hold a lease without a connection, so both levels are tested.
        std::optional<Pool::Lease> lease;
        PendingLoad load;
    };
    // A copy made under the lock, for calling the watcher once the lock is released.
    SocketWatch Watch() {
        std::lock_guard lock(aheadMutex_);
        return watch_;
    }
    // Sends the load's query and has its socket watched. If no connection is free or the sending
    // failed, the load lands at once without a body, and its callers read the backup themselves.
    void LaunchLoad(const std::shared_ptr<LoadFlight>& f) {
        int socket = -1;
        try {
            // TryAcquire and not Acquire: with all connections out this thread would otherwise
            // sleep until one came back.
            if (!f->lease) f->lease.emplace(pool_.TryAcquire());
            if (*f->lease) {
                (*f->lease)->Send(kBackupQuery, {f->load.playerId});
                socket = (*f->lease)->Socket();
            }
        } catch (...) {
            socket = -1;
        }
        // The watcher is asked for only when there is a socket to watch, so an empty one below
        // covers both cases and the value of `socket` tells them apart.
        SocketWatch watch = socket >= 0 ? Watch() : SocketWatch();
        if (!watch) { // not sent (its error is read off and the connection left), or nobody to watch
            if (f->lease && *f->lease && socket < 0) (void)(*f->lease)->Receive();
            if (socket < 0) f->lease.reset();
            // With a socket but no watcher the query is on its way, so LandLoad is told that it
            // was sent and waits for the answer in Receive.
            return LandLoad(f, socket >= 0);
        }
        watch(socket, [this, f] { LandLoad(f, true); });
    }
    // The socket of the load's connection has news (`sent`), or its query never went out.
    void LandLoad(const std::shared_ptr<LoadFlight>& f, bool sent) {
        // Stays without a value unless the query succeeded. The callers thus see the same
        // difference as from LoadBackup: no value for a failure, an empty text for a player with
        // no backup.
        std::optional<std::string> body;
        if (sent) {
            try {
                if (!(*f->lease)->Answered()) { // not the whole answer yet: watched again
                    // Without a watcher the code goes on to Receive, which waits until the rest of
                    // the answer is in.
                    if (SocketWatch watch = Watch())
                        return watch((*f->lease)->Socket(), [this, f] { LandLoad(f, true); });
                }
                SqlResult r = (*f->lease)->Receive();
                if (r.ok) body = TakeText(r);
                else WriteLogLine(std::string("[Storage] Statement failed: ") + kBackupQuery + ": " + r.error);
            } catch (...) {
                body.reset();
                // After an exception the state of the conversation on this connection is unknown
                // here, so it is not handed on to the next load.
                f->lease.reset();
            }
        }
        // Moved out before the next load starts, as the callbacks run at the end of this method.
        std::vector<BackupDone> dones = std::move(f->load.dones);
        // The next waiting load goes out on the same connection before this one is answered.
        std::unique_lock lock(aheadMutex_);
        // The same exchange as in LandAhead: the place is given back only when no load waits,
        // under the lock that StartBackupLoad holds while it queues one.
        if (loads_.empty()) {
            --loadsOut_;
            lock.unlock();
            f->lease.reset();
        } else {
            auto next = std::make_shared<LoadFlight>();
            next->load = std::move(loads_.front());
            loads_.pop_front();
            lock.unlock();
            // The next load gets the connection directly and so does not depend on TryAcquire
            // finding a free one. Without a lease to hand on, it tries the pool itself.
            if (f->lease && *f->lease) next->lease.emplace(std::move(*f->lease));
            f->lease.reset();
            LaunchLoad(next);
        }
        // A backup can be large, so the last caller gets the text by move and only the others get
        // copies: of three callers, the first two copy and the third takes the original.
        for (size_t i = 0; i < dones.size(); ++i) dones[i](i + 1 < dones.size() ? body : std::move(body));
    }
    static constexpr const char* kBackupQuery = "SELECT body FROM backups WHERE player_id = ?";

    // The live sessions of a batch of look-ups in one query (a server round trip costs more than
    // the query). Each ask keeps its own time: a session is live for it while it expires later.
    void SendSessionQuery(std::optional<SessionLink>& link, std::vector<SessionAsk*>& batch) {
        // Builds one PostgreSQL array literal from the hashes, so that the statement has the same
        // two parameters for any batch size. Hashes ab and cd become {"ab","cd"}. Quotes and
        // backslashes inside a hash are escaped with a backslash, so that each hash stays one
        // element. The finished literal is bound as a value.
        std::string hashes = "{";
        // The batch must not be empty. The query uses the earliest time of the batch, so it may
        // return a session already expired for a later ask. With asks at 100 and 105 and a session
        // that ends at 103, the row comes back, and ReceiveSessionRecords gives it to the first
        // only.
        int64_t earliest = batch.front()->now;
        for (auto* ask : batch) {
            if (hashes.size() > 1) hashes += ',';
            hashes += '"';
            for (char c : ask->tokenHash) {
                if (c == '"' || c == '\\') hashes += '\\';
                hashes += c;
            }
            hashes += '"';
            earliest = std::min(earliest, ask->now);
        }
        hashes += '}';
        // A link that already exists is used again, so a sender can run one query after another on
        // its connection.
        if (!link) link.emplace(pool_.Acquire());
        if (!link->lease) return; // answered empty (the pool logged why)
        // The player is looked up by its key for each session found (the fence keeps the planner
        // from turning it into a join that reads every player), and the plan does not depend on
        // the batch's size, so the server keeps one plan for it instead of planning every call.
        link->lease->Send(kSessionQuery, {hashes, earliest});
    }
    // Reads the answer to the query that SendSessionQuery put on the same link, and gives each ask
    // its record. Asks without a live session keep an empty result, and after a failed query that
    // is all of them.
    void ReceiveSessionRecords(SessionLink& link, std::vector<SessionAsk*>& batch) {
        if (!link.lease) return;
        SqlResult r = link.lease->Receive();
        if (!r.ok) {
            WriteLogLine("[Storage] Statement failed: " + std::string(kSessionQuery).substr(0, 60) + "...: " + r.error);
            return;
        }
        // Each row is compared with each ask, as rows come in no set order and the same token may
        // be asked for several times. Each matching ask gets a record of its own. A batch holds at
        // most 64 asks, which keeps this small.
        for (const SqlRow& row : r.rows)
            for (auto* ask : batch)
                if (row[0] && *row[0] == ask->tokenHash && Int(row[1]) > ask->now) {
                    SessionRecord rec;
                    rec.playerId = Int(row[2]);
                    if (row[3]) rec.player = PlayerOf(row, 3);
                    ask->result = std::move(rec);
                }
    }
    // Token hash, expiry and player id come first, then the player's seven columns from index 3
    // for PlayerOf. Joining ON TRUE from the left keeps a session whose player is missing, as the
    // SQLite query does.
    static constexpr const char* kSessionQuery =
        "SELECT s.token_hash, s.expires_at, s.player_id, p.id, p.provider, p.user_id, p.name, p.country, "
        "p.language, p.vip FROM sessions s LEFT JOIN LATERAL "
        "(SELECT id, provider, user_id, name, country, language, vip FROM players "
        "WHERE players.id = s.player_id OFFSET 0) p ON TRUE "
        "WHERE s.token_hash = ANY(?::text[]) AND s.expires_at > ?";

    // Runs one statement on a pooled connection. A failure is logged with the statement only
    // (never the bound values); a refused constraint is expected where `conflictOk` is set.
    SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params, bool conflictOk = false) {
        // May wait for a free connection, so it must not be called by a thread that still holds a
        // lease. The transactions above use their own connection for each statement for this
        // reason.
        auto c = pool_.Acquire();
        // A default result has `ok` false, no rows and no changes, so callers that test any of
        // these see a failure. The pool has already logged the cause.
        if (!c) return {};
        SqlResult r = c->Execute(sql, params);
        // Reads report no changes and so do not count toward the next checkpoint.
        if (r.ok && r.changes > 0) AfterWrite(*c);
        if (!r.ok && !(conflictOk && r.conflict))
            WriteLogLine("[Storage] Statement failed: " + sql.substr(0, 60) + "...: " + r.error);
        return r;
    }

    // True only if the row was added. A name already in use, or a player who already has an
    // account, breaks a constraint and gives false without a log line.
    bool CreateAccount(const std::string& nameKey, int64_t playerId, const std::string& secretHash,
                       const std::string& secretSalt, int iterations, int64_t now) override {
        return Run("INSERT INTO accounts (name_key, player_id, secret_hash, secret_salt, iterations, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {nameKey, playerId, secretHash, secretSalt, int64_t(iterations), now}, true)
            .changes == 1;
    }
    std::optional<LocalAccount> FindAccount(const std::string& nameKey) override {
        SqlResult r = Run("SELECT player_id, secret_hash, secret_salt, iterations FROM accounts WHERE name_key = ?", {nameKey});
        if (!r.ok || r.rows.empty()) return std::nullopt;
        LocalAccount a;
        a.playerId = Int(r.rows[0][0]);
        a.secretHash = Text(r.rows[0][1]);
        a.secretSalt = Text(r.rows[0][2]);
        a.iterations = static_cast<int>(Int(r.rows[0][3]));
        return a;
    }
    int64_t SignInLockedUntil(const std::string& subject, int64_t now) override {
        SqlResult r = Run("SELECT locked_until FROM sign_in_failures WHERE subject = ?", {subject});
        if (!r.ok || r.rows.empty()) return 0;
        int64_t until = Int(r.rows[0][0]);
        // A lock ends at the second it names: with a lock until 100, the answer is 100 at time 99
        // and 0 at time 100.
        return until > now ? until : 0;
    }
    // Counts a sign-in attempt before the secret is checked, so attempts made at the same time
    // cannot all slip in under the limit. It returns 0 when the attempt may go on, and otherwise a
    // time later than `now` until which it is refused. Later calls settle the attempt:
    // SignInAttemptFailed, ReleaseSignInAttempt or ClearSignInFailures.
    int64_t ReserveSignInAttempt(const std::string& subject, int64_t now, int64_t windowSeconds, int limit) override {
        if (limit <= 0) return 0; // no limit
        // One statement: the count rises only while the subject is not locked and has room (a
        // count whose window has passed starts again at this attempt).
        SqlResult r = Run("INSERT INTO sign_in_failures (subject, failures, window_start, locked_until) VALUES (?, 1, ?, 0) "
                          "ON CONFLICT (subject) DO UPDATE SET "
                          "failures = CASE WHEN sign_in_failures.window_start + ? <= excluded.window_start THEN 1 "
                          "ELSE sign_in_failures.failures + 1 END, "
                          "window_start = CASE WHEN sign_in_failures.window_start + ? <= excluded.window_start "
                          "THEN excluded.window_start ELSE sign_in_failures.window_start END "
                          "WHERE sign_in_failures.locked_until <= excluded.window_start AND "
                          "(sign_in_failures.window_start + ? <= excluded.window_start OR sign_in_failures.failures < ?) "
                          "RETURNING failures",
                          {subject, now, windowSeconds, windowSeconds, windowSeconds, int64_t(limit)});
        if (r.ok && !r.rows.empty()) return 0;
        if (!r.ok) return now + 1; // not counted: not checked either
        // The attempt was refused, by a lock or by a full count. A full count without a lock has
        // no end time of its own, for example while the last attempts are still being checked, so
        // the caller is told to try one second later.
        int64_t until = SignInLockedUntil(subject, now);
        return until > now ? until : now + 1;
    }
    // Locks the subject if the attempts already counted have reached the limit, and returns the
    // end of the lock, or 0 if this call set none. The failed attempt is not added here, since
    // ReserveSignInAttempt counted it: with a limit of 5, the fifth reserved attempt brings the
    // count to 5, and its failure sets the lock.
    int64_t SignInAttemptFailed(const std::string& subject, int64_t now, int limit, int64_t lockSeconds) override {
        if (limit <= 0) return 0;
        int64_t until = now + lockSeconds;
        // The count goes back to 0 together with the lock, so a fresh set of attempts is open once
        // the lock has ended. It also means that of two failures arriving together, the second
        // finds 0 and does not extend the lock.
        SqlResult r = Run("UPDATE sign_in_failures SET failures = 0, window_start = ?, locked_until = ? "
                          "WHERE subject = ? AND failures >= ?",
                          {now, until, subject, int64_t(limit)});
        return r.ok && r.changes > 0 ? until : 0;
    }
    // Takes back one counted attempt. The condition keeps the count from going below 0, for
    // instance when a lock has set it to 0 in the meantime.
    bool ReleaseSignInAttempt(const std::string& subject) override {
        return Run("UPDATE sign_in_failures SET failures = failures - 1 WHERE subject = ? AND failures > 0", {subject}).ok;
    }
    // Deletes the whole row, so a lock on the subject goes together with its count.
    bool ClearSignInFailures(const std::string& subject) override {
        return Run("DELETE FROM sign_in_failures WHERE subject = ?", {subject}).ok;
    }
    // True only if the player exists, as it asks for one changed row.
    bool SetProof(int64_t playerId, const std::string& proofHash, const std::string& proofSalt) override {
        return Run("UPDATE players SET proof_hash = ?, proof_salt = ? WHERE id = ?", {proofHash, proofSalt, playerId}).changes == 1;
    }

    std::vector<AchievementRow> ListAchievements(int64_t playerId) override {
        SqlResult r = Run("SELECT achievement_id, steps, completed, updated_at FROM achievements WHERE player_id = ? "
                          "ORDER BY achievement_id",
                          {playerId});
        std::vector<AchievementRow> out;
        for (const auto& row : r.rows) out.push_back({Text(row[0]), Int(row[1]), Int(row[2]) != 0, Int(row[3])});
        return out;
    }
    // Adds to the stored steps in the database, so reports that arrive together are all counted.
    // With 3 steps stored, 4 more and completion at 7, the sum reaches 7 and the achievement is
    // completed. Once set, `completed` is never taken back.
    bool AddAchievementSteps(int64_t playerId, const std::string& id, int64_t steps, int64_t completeAt, int64_t now) override {
        return Run("INSERT INTO achievements (player_id, achievement_id, steps, completed, updated_at) VALUES (?, ?, ?, ?, ?) "
                   "ON CONFLICT (player_id, achievement_id) DO UPDATE SET steps = achievements.steps + excluded.steps, "
                   "completed = CASE WHEN achievements.steps + excluded.steps >= ? THEN 1 ELSE achievements.completed END, "
                   "updated_at = excluded.updated_at",
                   {playerId, id, steps, int64_t(steps >= completeAt ? 1 : 0), now, completeAt})
            .ok;
    }
    // Sets progress to an absolute number that can only rise: with 8 steps stored, a report of 5
    // leaves 8. Sending the same report again is therefore harmless, unlike with
    // AddAchievementSteps, which would add it twice.
    bool SetAchievementProgress(int64_t playerId, const std::string& id, int64_t steps, int64_t completeAt, int64_t now) override {
        return Run("INSERT INTO achievements (player_id, achievement_id, steps, completed, updated_at) VALUES (?, ?, ?, ?, ?) "
                   "ON CONFLICT (player_id, achievement_id) DO UPDATE SET "
                   "steps = CASE WHEN excluded.steps > achievements.steps THEN excluded.steps ELSE achievements.steps END, "
                   "completed = CASE WHEN excluded.completed = 1 THEN 1 ELSE achievements.completed END, "
                   "updated_at = excluded.updated_at",
                   {playerId, id, steps, int64_t(steps >= completeAt ? 1 : 0), now})
            .ok;
    }

    // Stores the events one by one and returns how many were new. An event id the player has
    // already sent is skipped and adds 0, so three events with one already known give 2. On -1 the
    // events before the failed one stay stored, and sending the whole list again adds only those
    // still lacking.
    int AddAnalyticsEvents(int64_t playerId, const std::vector<AnalyticsEvent>& events, int64_t now) override {
        int added = 0;
        for (const AnalyticsEvent& e : events) {
            SqlResult r = Run("INSERT INTO analytics_events (player_id, event_id, name, params, event_time, received_at) "
                              "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, event_id) DO NOTHING",
                              {playerId, e.eventId, e.name, e.params, e.time, now});
            if (!r.ok) return -1;
            added += static_cast<int>(r.changes);
        }
        return added;
    }
    std::vector<AnalyticsEvent> ListAnalyticsEvents(int64_t playerId) override {
        // In the order in which the server stored them, by the generated id, and not by the
        // event's own time.
        SqlResult r = Run("SELECT event_id, name, params, event_time FROM analytics_events WHERE player_id = ? ORDER BY id",
                          {playerId});
        std::vector<AnalyticsEvent> out;
        for (const auto& row : r.rows) out.push_back({Text(row[0]), Text(row[1]), Text(row[2]), Int(row[3])});
        return out;
    }

    SqlDialect dialect_;
    // Declared before the members that may hold leases. Members are destroyed in reverse order, so
    // the pool is still there when such a lease gives its connection back.
    Pool pool_;
    // An eighth of the connections at most carry session look-ups at once, each for many callers.
    SessionBatch<SessionRecord, SessionLink> sessionBatch_;
    // Also the size given to sessionBatch_, so look-ups that are waited for and those that are not
    // share the same upper bound.
    static constexpr size_t kSessionBatch = 64; // look-ups in one query at most
    // Look-ups not waited for, oldest first, and their senders (started as they are needed).
    const size_t aheadFlights_;
    // Guards watch_, both queues and both counts of queries out. Mutable, because the const method
    // AnswersSessionsLater locks it too.
    mutable std::mutex aheadMutex_;
    // Empty until WatchSocketsWith is called; until then, look-ups and loads that are not waited
    // for are refused.
    SocketWatch watch_;
    std::deque<AheadLookup> ahead_; // gathered, not sent yet
    // Never above aheadFlights_. Look-ups wait in ahead_ only while all of these places are taken.
    size_t aheadOut_ = 0;           // queries out
    // Backup loads not waited for, oldest first, and how many are out (of `loadFlights_` at most).
    const size_t loadFlights_;
    // Holds only loads that are not sent yet, which is what allows StartBackupLoad to join a
    // request to an entry it finds here.
    std::deque<PendingLoad> loads_;
    size_t loadsOut_ = 0;
    // Writes since the store was opened, counted on SQLite only. Atomic, because workers finish
    // their writes on different connections at the same time.
    std::atomic<int64_t> writes_{0};
};

// The most connections of one server on PostgreSQL: it serves 100 clients by default, and
// several servers may share one database. SQLite connections cost a file handle and a cache
// each, and a worker that finds its own waits for nobody.
constexpr size_t kPostgresConnections = 24;

} // namespace

// Recognises both URL forms by their beginning and a libpq keyword string by "dbname=" or "host="
// anywhere in it. The text "host=db dbname=game" means PostgreSQL, and "game.db" is taken for a
// SQLite file. A SQLite path must therefore not contain either keyword.
bool IsPostgresUrl(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0 || db.find("dbname=") != std::string::npos ||
           db.find("host=") != std::string::npos;
}

// Returns a store with an up-to-date schema, or null with the reason in `error`. The schema work
// is done before the store is handed out, so its methods can count on the tables.
std::unique_ptr<IStorage> OpenStorage(const std::string& db, std::string& error, size_t workers) {
    workers = std::max<size_t>(workers, 1);
    std::unique_ptr<SqlStorage> store;
    std::unique_ptr<ISqlConnection> first;
    if (IsPostgresUrl(db)) {
        // A trial connection, opened outside the pool so that the reason for a failure reaches the
        // caller: the pool only logs its own errors, and Migrate would say no more than that there
        // is no connection.
        first = OpenPostgres(db, error);
        if (!first) return nullptr;
        // The lambda keeps its own copy of `db`, since the pool opens connections long after this
        // function has returned. The limit is the smaller of the two numbers: 8 workers get 8
        // connections, and 100 workers share 24.
        store = std::make_unique<SqlStorage>(SqlDialect::PostgreSQL, [db](std::string& e) { return OpenPostgres(db, e); },
                                             std::min(workers, kPostgresConnections));
    } else {
        first = OpenSqlite(db, error);
        if (!first) return nullptr;
        // One connection for each worker, with no upper limit here.
        store = std::make_unique<SqlStorage>(SqlDialect::SQLite, [db](std::string& e) { return OpenSqlite(db, e); },
                                             workers);
    }
    // Closed before the migration, so the trial connection does not take up a place on the
    // database server next to those of the pool.
    first.reset();
    if (!store->Migrate(error)) return nullptr;
    return store;
}

} // namespace gameserver
