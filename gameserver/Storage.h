#pragma once
// What the game server keeps: players and their sign-in proofs, sessions, profiles, cloud
// backups, exception reports, comments and likes, gift-code claims and tournament records.
//
// One interface, two back ends (SQLite, the default, and PostgreSQL), both through SqlStorage.
// The HTTP servers keep no state of their own, so several can share one PostgreSQL database.
// Every operation is safe to call from any thread; a database failure is returned as a failed
// result (and logged without any of the values), never thrown.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

struct Player {
    int64_t id = 0;
    int provider = 0;
    std::string userId;
    std::string name, country, language;
    int vip = 0;
};

struct Comment {
    int64_t id = 0;
    int gameMode = 0;
    int mapId = 0;
    std::string language;
    int64_t time = 0;
    int64_t likes = 0;
    std::string playerName;
    std::string message;
};

struct TournamentRecord {
    int64_t playerId = 0;
    int energy = 0;
    int64_t energyResetAt = 0; // when the energy was last refilled
    int startedSeason = 0;     // the season of the last start, 0 when none is open
    int season = 0;            // the season of `bestScore`
    int64_t bestScore = 0;
    int bestWave = 0;
    int64_t elo = 0;
    std::string usedHeroes; // JSON text
    int tier = 0;           // the player's RankType, the tier whose groups it plays in
    bool operator==(const TournamentRecord&) const = default;
};

// A player's best run of one season, in the group it was placed in at its first run.
struct TournamentScore {
    int64_t playerId = 0;
    int season = 0;
    int tier = 0;
    int group = 0;
    int64_t score = 0;
    int wave = 0;
    std::string usedHeroes = "[]"; // JSON text
    std::string usedSkins = "{}";  // JSON text
    int64_t achievedAt = 0;        // when the score was reached (the earlier of two equal scores ranks first)
};

struct ScoreRow {
    Player player;
    TournamentScore score; // in a grand-season list `score` is the sum of the player's seasons
};

// A season's tier reward waiting for (or paid to) its player.
struct TournamentReward {
    int64_t id = 0;
    int64_t playerId = 0;
    int season = 0;
    int tier = 0;
    int64_t place = 0;
    bool claimed = false;
};

enum class TicketUse { Used, Unknown, OtherPlayer, OtherSeason, AlreadyUsed };
enum class PlayStart { Started, NotEnoughEnergy, Failed };
// Full: the player's energy is at its most already; nothing is added and nothing counted.
enum class EnergyPurchase { Bought, DailyLimit, Full, Failed };

struct RankingRow {
    Player player;
    TournamentRecord record;
};

// A local account: a name (kept folded to lower case) and a secret kept as a salted slow hash.
struct LocalAccount {
    int64_t playerId = 0;
    std::string secretHash, secretSalt;
    int iterations = 0;
};

struct AchievementRow {
    std::string id;
    int64_t steps = 0;
    bool completed = false;
    int64_t updatedAt = 0;
};

// One analytics event as the game sent it; `eventId` is the game's own id, so that a batch sent
// twice is stored once.
struct AnalyticsEvent {
    std::string eventId;
    std::string name;
    std::string params; // JSON object text
    int64_t time = 0;
};

// A purchase the sandbox store approved: the server's own record of what a player bought (the
// "purchase_receipts" table), read by whatever needs the player's real purchases.
struct PurchaseReceipt {
    std::string receiptId;
    int64_t playerId = 0;
    std::string productId;
    int64_t issuedAt = 0;
    bool delivered = false;
};

enum class LikeResult { Liked, AlreadyLiked, NotFound, Failed };
enum class ClaimResult { Claimed, AlreadyClaimed, AllClaimed, Failed };

class IStorage {
public:
    virtual ~IStorage() = default;

    // Creates the schema or brings it up to the current version.
    virtual bool Migrate(std::string& error) = 0;
    virtual int SchemaVersion() = 0;

    virtual std::optional<Player> FindPlayer(int provider, const std::string& userId) = 0;
    virtual std::optional<Player> GetPlayer(int64_t id) = 0;
    // Creates the player with the hash of its sign-in proof; nothing when it exists already.
    virtual std::optional<Player> CreatePlayer(int provider, const std::string& userId, const std::string& proofHash,
                                               const std::string& proofSalt, int64_t now) = 0;
    virtual bool GetProof(int64_t playerId, std::string& hash, std::string& salt) = 0;
    // Replaces the player's sign-in proof (a local account's sign-in binds a new device).
    virtual bool SetProof(int64_t playerId, const std::string& proofHash, const std::string& proofSalt) = 0;

    // A local account in one step: its player (provider 1, `userId`, no proof yet), the account
    // row and the player's name, all or nothing. Nothing on failure, with `taken` set when the
    // name was taken.
    virtual std::optional<Player> RegisterAccount(const std::string& nameKey, const std::string& name,
                                                  const std::string& userId, const std::string& secretHash,
                                                  const std::string& secretSalt, int iterations, int64_t now,
                                                  bool& taken) = 0;
    // False when the name is taken (or on failure).
    virtual bool CreateAccount(const std::string& nameKey, int64_t playerId, const std::string& secretHash,
                               const std::string& secretSalt, int iterations, int64_t now) = 0;
    virtual std::optional<LocalAccount> FindAccount(const std::string& nameKey) = 0;

    // Failed sign-ins, kept per subject (an account or an address) so that every server on one
    // database counts the same attempts. When the subject is locked, the time its lock ends;
    // 0 when it is not (or on failure, which the caller treats as not locked).
    virtual int64_t SignInLockedUntil(const std::string& subject, int64_t now) = 0;
    // Reserves one attempt of the subject before its secret is checked, so that attempts at once
    // never pass the limit: an attempt counts as a failure from its reservation on (a count whose
    // window of `windowSeconds` has passed starts again). 0 when reserved; otherwise the time
    // until which the subject is refused: its lock, or the next second while `limit` attempts
    // are counted (some not yet decided).
    virtual int64_t ReserveSignInAttempt(const std::string& subject, int64_t now, int64_t windowSeconds, int limit) = 0;
    // A reserved attempt failed: once the count has reached `limit` the subject is locked for
    // `lockSeconds` and its count starts afresh. Returns the end of the lock it set, else 0.
    virtual int64_t SignInAttemptFailed(const std::string& subject, int64_t now, int limit, int64_t lockSeconds) = 0;
    // A reserved attempt that succeeded gives its place back.
    virtual bool ReleaseSignInAttempt(const std::string& subject) = 0;
    // A successful sign-in forgets the subject's failures.
    virtual bool ClearSignInFailures(const std::string& subject) = 0;

    virtual std::vector<AchievementRow> ListAchievements(int64_t playerId) = 0;
    // Adds steps; the achievement completes once its steps reach `completeAt`.
    virtual bool AddAchievementSteps(int64_t playerId, const std::string& id, int64_t steps, int64_t completeAt,
                                     int64_t now) = 0;
    // Raises the steps to `steps` (never lowers them); completes at `completeAt`.
    virtual bool SetAchievementProgress(int64_t playerId, const std::string& id, int64_t steps, int64_t completeAt,
                                        int64_t now) = 0;

    // Stores the events not stored before; the number stored, -1 on failure.
    virtual int AddAnalyticsEvents(int64_t playerId, const std::vector<AnalyticsEvent>& events, int64_t now) = 0;
    virtual std::vector<AnalyticsEvent> ListAnalyticsEvents(int64_t playerId) = 0;
    virtual bool UpdateProfile(int64_t playerId, const std::string& name, const std::string& country,
                               const std::string& language) = 0;
    // The player's VIP level as the server's own record holds it: written only from purchases
    // the server has verified, never from a level a call reports.
    virtual bool SetVip(int64_t playerId, int vip) = 0;

    // Sessions are kept by the hash of their token. A new session drops the player's expired
    // ones and, of the rest, all but the `maxLive` newest by creation (the new one included).
    virtual bool PutSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt, int64_t now,
                            int maxLive) = 0;
    virtual std::optional<int64_t> SessionPlayer(const std::string& tokenHash, int64_t now) = 0;
    // The live session's player record at once: nothing when there is no live session, a
    // session with no record when its player is gone. A store that can answers with one look-up.
    struct SessionRecord {
        int64_t playerId = 0;
        std::optional<Player> player;
    };
    virtual std::optional<SessionRecord> SessionPlayerRecord(const std::string& tokenHash, int64_t now) {
        auto id = SessionPlayer(tokenHash, now);
        if (!id) return std::nullopt;
        return SessionRecord{*id, GetPlayer(*id)};
    }
    // The same look-up without waiting for its answer: `done` gets it later, once, on a thread
    // that `watch` runs (or on this one). Only a store whose AnswersSessionsLater() is true starts
    // one; the others return false at once (the caller then asks SessionPlayerRecord) and never
    // call `done`. `watch(fd, then)` runs `then` once, on some thread, when `fd` is readable;
    // the store is told it before any look-up, by the server that serves it.
    using SessionDone = std::function<void(std::optional<SessionRecord>)>;
    using SocketWatch = std::function<void(int fd, std::function<void()> then)>;
    virtual void WatchSocketsWith(SocketWatch) {}
    virtual bool AnswersSessionsLater() const { return false; }
    virtual bool StartSessionLookup(const std::string&, int64_t, SessionDone) { return false; }
    // A player's newest backup (as LoadBackup) without waiting for it, on the same terms: `done`
    // gets it later, once, on a thread that `watch` runs (nothing when it could not be read).
    using BackupDone = std::function<void(std::optional<std::string>)>;
    virtual bool StartBackupLoad(int64_t, BackupDone) { return false; }
    virtual bool DeleteSession(const std::string& tokenHash) = 0;

    virtual bool SaveBackup(int64_t playerId, const std::string& body, int type, const std::string& description,
                            const std::string& gameVersion, const std::string& deviceModel, int64_t now) = 0;
    // The newest backup; an empty text when the player has none; nothing on failure.
    virtual std::optional<std::string> LoadBackup(int64_t playerId) = 0;
    virtual bool LogException(int64_t playerId, const std::string& text, const std::string& gameVersion,
                              const std::string& deviceModel, int64_t now) = 0;
    virtual int64_t CountExceptions() = 0;

    // With `minGapSeconds` above 0 the comment is refused (nothing, `tooSoon` set) while the
    // player's newest comment is less than that old; the check and the write are one step, so two
    // posts at once never both pass.
    virtual std::optional<Comment> AddComment(int64_t playerId, int gameMode, int mapId, const std::string& language,
                                              const std::string& message, int64_t now, int64_t minGapSeconds = 0,
                                              bool* tooSoon = nullptr) = 0;
    // An empty `language` lists the comments of every language.
    virtual std::vector<Comment> ListComments(int gameMode, int mapId, const std::string& language, int offset,
                                              int limit) = 0;
    virtual LikeResult LikeComment(int64_t commentId, int64_t playerId) = 0;

    // One claim of a code by a player, counted against `maxClaims` (0: no limit) as one step, so
    // that concurrent claims never pass the limit.
    virtual ClaimResult ClaimGiftCode(const std::string& code, int64_t playerId, int64_t now, int64_t maxClaims) = 0;
    virtual int64_t CountGiftCodeClaims(const std::string& code) = 0;
    // (code, player's user id, time) of the claims of a code, or of a player's user id.
    struct GiftClaim {
        std::string code;
        std::string userId;
        int64_t time = 0;
    };
    virtual std::vector<GiftClaim> SearchGiftCodeClaims(const std::string& code, const std::string& userId) = 0;
    // The codes one player (by its own id, not its user id: players are one per provider and
    // user id) has claimed.
    virtual std::vector<std::string> ListGiftCodes(int64_t playerId) = 0;

    // Sandbox store receipts.
    virtual bool AddPurchaseReceipt(const PurchaseReceipt& receipt) = 0;
    virtual std::optional<PurchaseReceipt> GetPurchaseReceipt(const std::string& receiptId) = 0;
    // Marks the player's receipt delivered; false when it is not that player's or already marked.
    virtual bool MarkReceiptDelivered(const std::string& receiptId, int64_t playerId) = 0;
    virtual std::vector<PurchaseReceipt> ListPurchaseReceipts(int64_t playerId) = 0;
    // The player's receipts not yet marked delivered, oldest first.
    virtual std::vector<PurchaseReceipt> ListPendingReceipts(int64_t playerId) = 0;
    // How many of each product the player bought: one row a product, however many receipts.
    virtual std::vector<std::pair<std::string, int64_t>> CountPurchases(int64_t playerId) = 0;

    virtual std::optional<TournamentRecord> GetTournament(int64_t playerId) = 0;
    virtual bool PutTournament(const TournamentRecord& record) = 0;
    // Writes `after` only while the stored record is still `before` (none stored: `after` is
    // added unless one came meanwhile). False when it was not written: the caller reads again.
    virtual bool ReplaceTournament(const std::optional<TournamentRecord>& before, const TournamentRecord& after) = 0;
    // Raises the player's tier to `tier` (never lowers it).
    virtual bool RaiseTier(int64_t playerId, int tier) = 0;
    // The start of a play in one step: `usage` energy taken, the start's season noted and the
    // ticket stored, all or none. `energyLeft` is set when it started.
    virtual PlayStart StartPlay(int64_t playerId, int usage, const std::string& ticket, int season, int64_t now,
                                int& energyLeft) = 0;
    // A result's mark on the player's record of `season`: the open start closed and the best run
    // raised to this one when it scores more. Nothing else of the record (its energy) is written.
    virtual bool FinishPlay(int64_t playerId, int season, int64_t score, int wave, const std::string& usedHeroes) = 0;
    // An energy purchase in one step: counted among the player's purchases of the season's day
    // `day` (refused once `limit` are counted) and `add` energy given, never beyond `cap` (an
    // energy above it already stays). `energy` is set to the energy after it.
    virtual EnergyPurchase BuyEnergy(int64_t playerId, int season, int64_t day, int limit, int add, int cap,
                                     int& energy) = 0;
    virtual std::vector<RankingRow> Ranking(int season, int limit) = 0;

    // Battle tickets: one per "tournament/start" (StartPlay), good for one result of its player
    // and season. Marks the ticket used when it is the player's, of `season` and unused;
    // otherwise says why not.
    virtual TicketUse UseTicket(const std::string& ticket, int64_t playerId, int season) = 0;
    virtual std::optional<TournamentScore> GetSeasonScore(int64_t playerId, int season) = 0;
    // The first score of a season is stored with its tier and group; a later one replaces it only
    // when higher (tier and group stay). False on failure.
    virtual bool PutSeasonScore(const TournamentScore& score) = 0;
    virtual int64_t CountInTier(int season, int tier) = 0;
    // Best score first, then the earlier, then the lower player id.
    virtual std::vector<ScoreRow> GroupRanking(int season, int tier, int group, int offset, int limit) = 0;
    virtual std::vector<ScoreRow> SeasonRanking(int season, int offset, int limit) = 0;
    // The place (from 1) of the player's score in its group; 0 without a score.
    virtual int64_t PlaceInGroup(int64_t playerId, int season) = 0;
    // Sums of best scores over the seasons [from, to], highest first.
    virtual std::vector<ScoreRow> GrandRanking(int fromSeason, int toSeason, int offset, int limit) = 0;
    virtual int64_t GrandTotal(int64_t playerId, int fromSeason, int toSeason) = 0;
    // The player's scores of seasons before `beforeSeason` that have no reward row yet.
    virtual std::vector<TournamentScore> UnsettledScores(int64_t playerId, int beforeSeason) = 0;
    // False when the season's reward of the player exists already (or on failure).
    virtual bool AddReward(int64_t playerId, int season, int tier, int64_t place, int64_t now) = 0;
    virtual std::vector<TournamentReward> UnclaimedRewards(int64_t playerId) = 0;
    // Claims every reward of `rewardIds` that is the player's and unclaimed, in one step: the
    // claimed ones (each returned once), or nothing (none claimed) on a failure.
    virtual std::optional<std::vector<TournamentReward>> ClaimRewards(const std::vector<int64_t>& rewardIds,
                                                                     int64_t playerId) = 0;
};

// Opens the store named by `db`: "postgresql://..." or "postgres://..." (or a libpq
// "host=... dbname=..." text) for PostgreSQL, otherwise a SQLite file path. Migrated on open.
// `workers` is the number of threads that use the store at once: SQLite gets a connection for
// each, PostgreSQL as many up to its share of the database's connections.
std::unique_ptr<IStorage> OpenStorage(const std::string& db, std::string& error, size_t workers = 16);
// Whether `db` names a PostgreSQL database (as OpenStorage reads it) rather than a SQLite file.
bool IsPostgresUrl(const std::string& db);

} // namespace gameserver
