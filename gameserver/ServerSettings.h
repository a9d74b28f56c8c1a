#pragma once
// The server's settings and content.
//
// The keys, api versions, game ids and the payload cipher's password, salt and passphrase are
// read from the same settings file as the game's client (assets/settings/server.json), so the
// two always agree. The admin credential is never in that file: it comes from the environment
// variable GATEWATCH_ADMIN_KEY or from --admin-key-file; without one every admin call is refused.
//
// Content (live events, gift codes, remote configuration, version gate, tournament season,
// feature switches) comes from JSON files in the content folder (gameserver/data/).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/EventSchedule.h"

namespace gameserver {

struct ServerSettings {
    std::string clientKey, backUpClientKey, giftCodeClientKey;
    int tournamentApiVersion = 1, playerApiVersion = 1, socialApiVersion = 1, checkFeatureApiVersion = 1;
    int backUpApiVersion = 1, giftCodeApiVersion = 1;
    int giftCodeGameId = 1, backUpGameId = 1;
    std::string password, saltKey, passphrase;
    std::string adminKey; // empty: admin calls are refused
    // The sandbox store: approves purchases of the products of store_products.json with receipts
    // of its own ("SandboxStore" in the settings; off unless set).
    bool sandboxStore = false;

    // Limits.
    size_t maxFormBytes = 64 * 1024;
    size_t maxBackupBytes = 4 * 1024 * 1024;  // the compressed body as sent
    size_t maxBackupPlainBytes = 32 * 1024 * 1024;
    size_t maxBackupExpansion = 100; // the most the saved state's text may be to its stream
    // The memory the backups being received and checked may take together; a backup past it is
    // answered 503 with "Retry-After".
    size_t backupBytesInFlight = 64 * 1024 * 1024;
    size_t maxExceptionBytes = 16 * 1024;
    size_t minCommentChars = 10, maxCommentChars = 500;
    int64_t commentIntervalSeconds = 300; // the least time between two comments of one player
    int64_t sessionSeconds = 30 * 86400;
    int maxSessionsPerPlayer = 5; // live sessions of one player; a new sign-in ends the oldest
    // Rate limits (per minute, with the burst allowed at once; 0 switches a limit off): sign-in
    // calls per address and per account, admin calls per address, exception report bytes per
    // player, sandbox purchases per player. A call past its limit is answered 429 with
    // "Retry-After".
    double signInPerAddressPerMinute = 60, signInPerAddressBurst = 30;
    double signInPerAccountPerMinute = 5, signInPerAccountBurst = 10;
    double adminPerAddressPerMinute = 10, adminPerAddressBurst = 5;
    // Failed sign-ins (a wrong secret or device proof, an unknown name), counted in the database
    // so that every server sees them: this many within the window lock the account, or the
    // address, for the lock time; a locked sign-in is answered 429 with the seconds to wait.
    int signInFailuresPerAccount = 5, signInFailuresPerAddress = 20;
    int64_t signInFailureWindowSeconds = 15 * 60, signInLockSeconds = 15 * 60;
    double exceptionBytesPerPlayerPerMinute = 64 * 1024, exceptionBytesPerPlayerBurst = 256 * 1024;
    double purchasesPerPlayerPerMinute = 30, purchasesPerPlayerBurst = 10;
    // How far the time sealed in a call's security header may lie from the server's clock.
    int64_t securityWindowSeconds = 15 * 60;
    // A request must arrive whole within this time; a kept-alive connection without a new
    // request is closed after the idle time.
    int requestReadSeconds = 10;
    int keepAliveIdleSeconds = 5;
    // What all connections may hold of requests not yet whole, together (past it a request is
    // answered 503 with "Retry-After"), and the connections one address may hold at once
    // ("ConnectionsPerAddress"; 0 switches the cap off: players behind one NAT address share it).
    size_t requestBytesInFlight = 256 * 1024 * 1024;
    size_t connectionsPerAddress = 256;
    // The reverse proxies the host runs the server behind ("TrustedProxies", their addresses).
    // A call from one of them is the client's whose address the proxy forwarded in
    // "X-Forwarded-For"; that header is ignored from any other peer. A proxy's own connections
    // are not capped per address.
    std::vector<std::string> trustedProxies;
    bool IsTrustedProxy(const std::string& address) const;
    std::string country = "us", countryName = "United States";

    // Reads the shared settings file; false with `error` when it is missing or incomplete.
    bool Load(const std::string& path, std::string& error);
    bool LoadJson(const nlohmann::json& j, std::string& error);
};

struct ServerContent {
    // The operator's event definitions, and the runs they make (checked at load).
    nlohmann::json events = nlohmann::json::array();
    EventSchedule schedule;
    nlohmann::json giftCodes = nlohmann::json::array();
    nlohmann::json config = nlohmann::json::object();
    nlohmann::json version = nlohmann::json::object();
    nlohmann::json tournament = nlohmann::json::object();
    nlohmann::json features = nlohmann::json::object();
    // The achievements the server keeps: [{"id": text, "steps": the steps that complete it}].
    nlohmann::json achievements = nlohmann::json::array();
    // The product ids the sandbox store sells: ["gw.crystal_0", ...], every product of the shipped tables.
    nlohmann::json storeProducts = nlohmann::json::array();
    // The folder of the tournament map files ("<map id>.csv"); the build's assets when empty.
    std::string tournamentMapsDir;

    // Reads every file of the folder that is present; a file that is not valid JSON is an error.
    bool Load(const std::string& dir, std::string& error);
};

} // namespace gameserver
