// Accounts and sessions: the sign-in of a player by provider and proof, the local accounts
// (a name and a secret), and the player's profile.
#include "gameserver/routes/Routes.h"

#include <algorithm>

#include "engine/crypto/Crypto.h"

namespace gameserver::routes {

namespace {

namespace ec = engine::crypto;

constexpr int kSecretIterations = 120000;

void Login(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    IStorage& storage = *ctx.storage;
    auto provider = ParseInt(req.get_param_value("auth_provider"));
    std::string userId = req.get_param_value("auth_token");
    std::string proof = req.get_param_value("auth_proof");
    if (!provider || *provider < 0 || *provider > 3 || userId.empty() || userId.size() > 128 || !IsCleanText(userId) ||
        proof.size() < 16 || proof.size() > 256)
        return Error(res, 400, FAIL);
    if (!ctx.WithinRate(ctx.signInByAccount, std::to_string(*provider) + ":" + userId, res)) return;
    auto player = storage.FindPlayer(static_cast<int>(*provider), userId);
    if (!player && *provider != 0) {
        // Only a guest binds its proof on first sign-in; an account of a provider exists
        // only once its provider check passed (a local account: account/register).
        return Error(res, 403, PLAYER_NOT_FOUND);
    }
    if (!player) {
        // The first sign-in of an account binds its proof.
        auto saltBytes = ec::RandomBytes(16);
        if (!saltBytes) return Error(res, 500, SERVER_ERROR);
        std::string salt = ec::ToHexLower(*saltBytes);
        player = storage.CreatePlayer(static_cast<int>(*provider), userId, Sha256Hex(salt + proof), salt, ctx.Now());
        if (!player) player = storage.FindPlayer(static_cast<int>(*provider), userId); // made meanwhile
        if (!player) return Error(res, 500, SERVER_ERROR);
    }
    std::string hash, salt;
    if (!storage.GetProof(player->id, hash, salt)) return Error(res, 500, SERVER_ERROR);
    if (!ec::ConstantTimeEquals(Sha256Hex(salt + proof), hash)) return Error(res, 403, FAIL);
    auto tokenBytes = ec::RandomBytes(32);
    if (!tokenBytes) return Error(res, 500, SERVER_ERROR);
    std::string token = ec::ToHexLower(*tokenBytes);
    if (!storage.PutSession(Sha256Hex(token), player->id, ctx.Now() + ctx.settings.sessionSeconds, ctx.Now(),
                           ctx.settings.maxSessionsPerPlayer))
        return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"session_token", token}, {"player_id", std::to_string(player->id)},
                         {"name", player->name}, {"expires_in", ctx.settings.sessionSeconds}});
}

std::string NameKey(const std::string& name) {
    std::string k = name;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

std::optional<std::string> SecretHash(const std::string& secret, const std::string& saltHex, int iterations) {
    auto salt = ec::ToBytes(saltHex);
    auto key = ec::Pbkdf2HmacSha1(secret, salt, iterations, 32);
    if (!key) return std::nullopt;
    return ec::ToHexLower(*key);
}

// The durable limits of the name-and-secret sign-in: attempts counted in the database per
// account and per address (so every server behind one database counts the same ones). An
// attempt is reserved before its slow hash, so that attempts at once never check more secrets
// than the limits allow; while either count is locked (or full of attempts not yet decided) the
// sign-in is answered 429 with the seconds to wait, before any secret is checked. The device's
// own silent sign-in (its proof, "player/login") is not affected.
class SignInLimits {
public:
    SignInLimits(ServerContext& ctx, const std::string& nameKey, const std::string& address)
        : ctx_(ctx), account_("account:" + nameKey), address_("address:" + address) {}

    // Reserves the attempt on both counts; false, with the reply set, when either refuses it.
    bool Reserve(httplib::Response& res) {
        const ServerSettings& s = ctx_.settings;
        int64_t now = ctx_.Now();
        int64_t until = ctx_.storage->ReserveSignInAttempt(account_, now, s.signInFailureWindowSeconds, s.signInFailuresPerAccount);
        if (until == 0) {
            until = ctx_.storage->ReserveSignInAttempt(address_, now, s.signInFailureWindowSeconds, s.signInFailuresPerAddress);
            if (until != 0) ctx_.storage->ReleaseSignInAttempt(account_);
        }
        if (until == 0) return true;
        Locked(res, std::max<int64_t>(1, until - now));
        return false;
    }
    // The reserved attempt failed: the reply is the refusal, or the lock when it reached a limit.
    void Failed(httplib::Response& res, int status, int code) {
        const ServerSettings& s = ctx_.settings;
        int64_t now = ctx_.Now();
        int64_t until = std::max(ctx_.storage->SignInAttemptFailed(account_, now, s.signInFailuresPerAccount, s.signInLockSeconds),
                                 ctx_.storage->SignInAttemptFailed(address_, now, s.signInFailuresPerAddress, s.signInLockSeconds));
        if (until <= now) return Error(res, status, code);
        ctx_.LogLine("[SignIn] Repeated failed sign-ins: an account or an address is locked for a while");
        Locked(res, until - now);
    }
    // The account's count starts afresh; the address gives back this attempt and keeps its
    // failures, which one good account cannot clear.
    void Succeeded() {
        ctx_.storage->ClearSignInFailures(account_);
        ctx_.storage->ReleaseSignInAttempt(address_);
    }
    // The attempt was neither (the server failed): both give it back.
    void Undecided() {
        ctx_.storage->ReleaseSignInAttempt(account_);
        ctx_.storage->ReleaseSignInAttempt(address_);
    }

private:
    static void Locked(httplib::Response& res, int64_t seconds) {
        res.set_header("Retry-After", std::to_string(seconds));
        Reply(res, 429, json{{"code", SIGN_IN_LOCKED}, {"retry_after", seconds}});
    }
    ServerContext& ctx_;
    std::string account_, address_;
};

// Registers (or signs in to) a local account. Either way the device gets a fresh proof for
// the account's player (the earlier device's proof stops working) and a session.
void AccountSignIn(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, bool create) {
    IStorage& storage = *ctx.storage;
    std::string name = Trim(req.get_param_value("name"));
    std::string secret = req.get_param_value("secret");
    if (name.size() < 3 || Utf8Length(name) > 24 || !IsCleanText(name) || name.find('\n') != std::string::npos)
        return Error(res, 400, PLAYER_INVALID_NAME);
    if (secret.size() < 8 || secret.size() > 256) return Error(res, 400, FAIL);
    std::string key = NameKey(name);
    if (!ctx.WithinRate(ctx.signInByAccount, "account:" + key, res)) return;
    std::optional<Player> player;
    if (create) {
        if (storage.FindAccount(key)) return Error(res, 409, FAIL);
        auto idBytes = ec::RandomBytes(16), saltBytes = ec::RandomBytes(16);
        if (!idBytes || !saltBytes) return Error(res, 500, SERVER_ERROR);
        std::string salt = ec::ToHexLower(*saltBytes);
        auto hash = SecretHash(secret, salt, kSecretIterations);
        if (!hash) return Error(res, 500, SERVER_ERROR);
        // The proof is set below; until then nothing can match it.
        bool taken = false;
        player = storage.RegisterAccount(key, name, "local-" + ec::ToHexLower(*idBytes), *hash, salt, kSecretIterations,
                                         ctx.Now(), taken);
        if (!player) return taken ? Error(res, 409, FAIL) : Error(res, 500, SERVER_ERROR);
    } else {
        SignInLimits limits(ctx, key, ctx.ClientAddress(req));
        if (!limits.Reserve(res)) return;
        auto account = storage.FindAccount(key);
        // An unknown name costs the same slow hash as a wrong secret.
        std::string salt = account ? account->secretSalt : std::string(32, '0');
        int iterations = account && account->iterations > 0 ? account->iterations : kSecretIterations;
        auto hash = SecretHash(secret, salt, iterations);
        if (!hash) return limits.Undecided(), Error(res, 500, SERVER_ERROR);
        if (!account || !ec::ConstantTimeEquals(*hash, account->secretHash)) return limits.Failed(res, 403, FAIL);
        limits.Succeeded();
        player = storage.GetPlayer(account->playerId);
        if (!player) return Error(res, 500, SERVER_ERROR);
    }
    auto proofBytes = ec::RandomBytes(32), saltBytes = ec::RandomBytes(16), tokenBytes = ec::RandomBytes(32);
    if (!proofBytes || !saltBytes || !tokenBytes) return Error(res, 500, SERVER_ERROR);
    std::string proof = ec::ToHexLower(*proofBytes), proofSalt = ec::ToHexLower(*saltBytes);
    if (!storage.SetProof(player->id, Sha256Hex(proofSalt + proof), proofSalt)) return Error(res, 500, SERVER_ERROR);
    std::string token = ec::ToHexLower(*tokenBytes);
    if (!storage.PutSession(Sha256Hex(token), player->id, ctx.Now() + ctx.settings.sessionSeconds, ctx.Now(),
                           ctx.settings.maxSessionsPerPlayer))
        return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}, {"auth_provider", player->provider}, {"user_id", player->userId},
                         {"name", create ? name : player->name}, {"proof", proof}, {"session_token", token},
                         {"expires_in", ctx.settings.sessionSeconds}});
}

void UpdateInfo(ServerContext& ctx, const Player& p, const httplib::Request& req, httplib::Response& res) {
    std::string name = Trim(req.get_param_value("name"));
    std::string country = req.get_param_value("country");
    std::string language = req.get_param_value("language");
    if (name.empty() || Utf8Length(name) > 24 || !IsCleanText(name) || name.find('\n') != std::string::npos)
        return Error(res, 400, PLAYER_INVALID_NAME);
    if (!IsLetters(country, 2)) return Error(res, 400, PLAYER_INVALID_COUNTRY);
    if (!IsLetters(language, 2)) return Error(res, 400, PLAYER_INVALID_LANGUAGE);
    if (!ctx.storage->UpdateProfile(p.id, name, country, language)) return Error(res, 500, SERVER_ERROR);
    Reply(res, 200, json{{"code", 0}});
}

} // namespace

void RegisterAccountRoutes(httplib::Server& http, ServerContext& ctx) {
    // The sign-in calls carry the client key but no session yet.
    auto keyed = [&ctx](std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        return [&ctx, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            if (!ctx.CheckKey(req, res, ctx.settings.clientKey, ctx.settings.playerApiVersion)) return;
            if (!ctx.WithinRate(ctx.signInByAddress, ctx.ClientAddress(req), res)) return;
            handler(req, res);
        };
    };
    http.Post("/player/login", keyed([&ctx](const httplib::Request& req, httplib::Response& res) { Login(ctx, req, res); }));
    http.Post("/account/register", keyed([&ctx](const httplib::Request& req, httplib::Response& res) {
                  AccountSignIn(ctx, req, res, true);
              }));
    http.Post("/account/login", keyed([&ctx](const httplib::Request& req, httplib::Response& res) {
                  AccountSignIn(ctx, req, res, false);
              }));
    // Ends the calling session (the game signs out or switches account).
    http.Post("/player/logout",
              WithSession(ctx, kPlayerGuard, [&ctx](const Player&, const httplib::Request& req, httplib::Response& res) {
                  if (!ctx.storage->DeleteSession(Sha256Hex(req.get_header_value("session_token"))))
                      return Error(res, 500, SERVER_ERROR);
                  Reply(res, 200, json{{"code", 0}});
              }));
    http.Post("/player/update-info",
              WithSession(ctx, kSecurePlayerGuard, [&ctx](const Player& p, const httplib::Request& req, httplib::Response& res) {
                  UpdateInfo(ctx, p, req, res);
              }));
}

} // namespace gameserver::routes
