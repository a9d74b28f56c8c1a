/*
 * Turns the account record into a session token held by GameClient. Ensure goes straight on when a
 * token is held; otherwise SignIn reads provider and user id, fetches the proof and posts all
 * three, and the reply's token passes through ReplaceSession, which closes a differing older
 * session first. The token lives in GameClient and the identity in BaseUser, so this class keeps
 * no state of its own. On a device without an account EnsureGuestAccount has to run before SignIn,
 * since an empty user id is refused locally.
 */
#include "server/http/core/ServerSession.h"

#include "engine/crypto/Crypto.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

namespace {
// Provider 0 with user id "guest-1a" gives "server_proof_0_guest-1a", so equal ids from two
// providers keep separate proofs.
std::string ProofKey(int provider, const std::string& userId) {
    return std::string(ServerSession::PROOF_KEY_PREFIX) + std::to_string(provider) + "_" + userId;
}
// Two digits per byte: 16 bytes give 32 characters. Empty when no random bytes can be had, which
// the callers test before storing anything.
std::string RandomHex(size_t bytes) {
    auto r = engine::crypto::RandomBytes(bytes);
    return r ? engine::crypto::ToHexLower(*r) : std::string();
}
} // namespace

int ServerSession::CurrentProvider() { return BaseUser::Instance().UserInfoData().auth_provider; }
std::string ServerSession::CurrentUserId() { return BaseUser::Instance().UserInfoData().token_id; }

void ServerSession::EnsureGuestAccount() {
    UserInfo& info = BaseUser::Instance().UserInfoData();
    if (!info.token_id.empty()) return;
    std::string id = RandomHex(16);
    // Leaves the record untouched when there is no randomness, so a later call can try again.
    if (id.empty()) return;
    info.token_id = "guest-" + id;
    info.auth_provider = 0;
    info.AddStackSaveData();
    Log::Info("[Login] A guest account was made for this device");
}

std::string ServerSession::ProofFor(int provider, const std::string& userId) {
    std::string key = ProofKey(provider, userId);
    std::string proof = engine::ProtectedPrefs::GetString(key);
    // Made once per account: the same string has to come back at each sign-in, so an existing
    // proof is not replaced here.
    if (proof.empty()) {
        proof = RandomHex(32);
        if (!proof.empty()) engine::ProtectedPrefs::SetString(key, proof);
    }
    return proof;
}

void ServerSession::SetProof(int provider, const std::string& userId, const std::string& proof) {
    engine::ProtectedPrefs::SetString(ProofKey(provider, userId), proof);
}

bool ServerSession::HasSession() { return GameClient::Instance && !GameClient::Instance->SessionToken().empty(); }

void ServerSession::EndSession() {
    GameClient* c = GameClient::Instance;
    if (!c || c->SessionToken().empty()) return;
    // Only the session names the call: the account record may already name the next account.
    JsonObject header = JsonObject::object();
    header["api_version"] = c->GetPlayerApiVersion();
    header["client_key"] = c->GetServerClientKey();
    header["session_token"] = c->SessionToken();
    c->CreatePOST(c->GetServerUrl() + "player/logout", &header, GameClient::Body::None(), [](const std::string&, int code) {
        if (code != 200) Log::Info("[Login] The game server did not end the old session: code " + std::to_string(code));
    });
    // Cleared at once, without waiting for the reply; the header above has already taken its copy
    // of the token.
    c->SetSessionToken({});
}

void ServerSession::ReplaceSession(const std::string& token) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    // A token equal to the held one must not be logged out, as it is about to be kept.
    if (c->SessionToken() != token) EndSession();
    c->SetSessionToken(token);
}

void ServerSession::SignIn(std::function<void(bool ok, int code)> callback) {
    GameClient* c = GameClient::Instance;
    std::string userId = CurrentUserId();
    if (!c || userId.empty()) {
        if (callback) callback(false, 401);
        return;
    }
    int provider = CurrentProvider();
    std::string proof = ProofFor(provider, userId);
    if (proof.empty()) {
        Log::Error("[Login] No proof can be kept for the account (is the protected store set up?)");
        if (callback) callback(false, 401);
        return;
    }
    JsonObject header = JsonObject::object();
    header["api_version"] = c->GetPlayerApiVersion();
    header["client_key"] = c->GetServerClientKey();
    JsonObject form = JsonObject::object();
    form["auth_provider"] = provider;
    form["auth_token"] = userId;
    form["auth_proof"] = proof;
    c->CreatePOST(c->GetServerUrl() + "player/login", &header, GameClient::Body::Form(std::move(form)),
                  [callback](const std::string& text, int code) {
                      bool ok = false;
                      if (code == 200) {
                          // With exceptions off, bad JSON yields a discarded value that fails
                          // is_object. The callback then gets ok false with code 200, so callers
                          // must judge by ok.
                          auto j = nlohmann::json::parse(text, nullptr, false);
                          if (j.is_object() && j.contains("session_token") && j["session_token"].is_string() &&
                              GameClient::Instance) {
                              ReplaceSession(j["session_token"].get<std::string>());
                              ok = true;
                          } else {
                              Log::Error("[Login] The sign-in reply could not be read");
                          }
                      } else {
                          Log::Error("[Login] The game server refused the sign-in: code " + std::to_string(code));
                      }
                      if (callback) callback(ok, code);
                  });
}

void ServerSession::Ensure(std::function<void(bool ok)> then) {
    if (HasSession()) {
        if (then) then(true);
        return;
    }
    SignIn([then = std::move(then)](bool ok, int) {
        if (then) then(ok);
    });
}
