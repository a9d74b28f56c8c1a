/*
 * Signs the player in to an account on the game server and reads and reports that account's
 * achievements. Authenticate takes the account remembered in the protected prefs if there is one,
 * and otherwise asks through the installed prompt. SignInWith stores the id, name and proof that
 * SilentSignIn needs at a later start. Both replace the server session and set the signed-in state
 * that the achievement requests require. Callbacks are optional, and a request that cannot be sent
 * is still answered, with a failure or an empty list.
 */
#include "server/account/LocalAccountService.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "server/http/core/AbstractHttpClient.h"
#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"

namespace {
// Holds no session, since the sign-in requests that use it are the ones that obtain a session. The
// achievement calls build their header with PrepareHeader instead.
JsonObject PlayerHeader(GameClient& c) {
    JsonObject h = JsonObject::object();
    h["api_version"] = c.GetPlayerApiVersion();
    h["client_key"] = c.GetServerClientKey();
    return h;
}
} // namespace

// The shared object lives until the program ends, which the reply handlers rely on: they capture
// `this` and run when the server answers.
LocalAccountService& LocalAccountService::Instance() {
    static LocalAccountService service;
    return service;
}

// Clears the memory only. The remembered account stays in the prefs, so the next Authenticate can
// sign it in again; SignOut is what forgets it.
void LocalAccountService::Reset() {
    authenticated_ = false;
    userId_.clear();
    userName_.clear();
}

// A remembered account takes precedence over the prompt. When its silent sign-in fails, the caller
// hears false and the prompt is not opened in its place.
void LocalAccountService::Authenticate(std::function<void(bool)> callback) {
    std::string last = engine::ProtectedPrefs::GetString(LAST_ACCOUNT_KEY);
    if (!last.empty()) {
        SilentSignIn(last, engine::ProtectedPrefs::GetString(LAST_NAME_KEY), std::move(callback));
        return;
    }
    // The prompt must be both installed and allowed; otherwise the attempt ends here with false.
    if (!prompt_ || !promptAllowed_) {
        Log::Info("[Login] No local account on this device to sign in without asking");
        if (callback) callback(false);
        return;
    }
    prompt_([this, callback](Credentials c) {
        // With signedIn set, the sign-in has already been done and no second request is sent. The
        // flag alone is not enough for success: authenticated_ has to confirm it.
        if (c.cancelled || c.signedIn) {
            if (callback) callback(c.signedIn && authenticated_);
            return;
        }
        SignInWith(c, [callback](bool ok, int) {
            if (callback) callback(ok);
        });
    });
}

// Needs the proof that SignInWith stored for this user id. A failure changes neither the signed-in
// state nor the remembered account, so a later Authenticate tries the same account again.
void LocalAccountService::SilentSignIn(const std::string& userId, const std::string& name, std::function<void(bool)> callback) {
    GameClient* c = GameClient::Instance;
    if (!c) {
        if (callback) callback(false);
        return;
    }
    // The device's proof signs the account in through the ordinary player sign-in.
    JsonObject header = PlayerHeader(*c);
    JsonObject form = JsonObject::object();
    form["auth_provider"] = PROVIDER;
    form["auth_token"] = userId;
    // Looked up by the same provider and user id under which SignInWith saved it.
    form["auth_proof"] = ServerSession::ProofFor(PROVIDER, userId);
    c->CreatePOST(c->GetServerUrl() + "player/login", &header, GameClient::Body::Form(std::move(form)),
                  [this, userId, name, callback](const std::string& text, int code) {
                      bool ok = false;
                      if (code == 200) {
                          auto j = nlohmann::json::parse(text, nullptr, false);
                          // Text that is not JSON parses to a discarded value instead of throwing,
                          // and is_object() then rejects it. The client is checked again because
                          // it may have gone while the request was under way.
                          if (j.is_object() && j.value("session_token", std::string()).size() > 0 && GameClient::Instance) {
                              ServerSession::ReplaceSession(j["session_token"].get<std::string>());
                              authenticated_ = true;
                              userId_ = userId;
                              // The server's name wins; an empty or absent one falls back to the
                              // remembered name. With "Ann" remembered and "" in the reply, the
                              // player stays "Ann".
                              userName_ = j.value("name", std::string()).empty() ? name : j.value("name", std::string());
                              ok = true;
                          }
                      }
                      if (!ok) Log::Info("[Login] The local account could not be signed in: code " + std::to_string(code));
                      if (callback) callback(ok);
                  });
}

// Registers or logs in with a name and secret; only the path differs between the two. The
// callback's `ok` decides success, not the code: a 200 whose fields are incomplete arrives as
// (false, 200).
void LocalAccountService::SignInWith(const Credentials& cred, std::function<void(bool ok, int code)> callback) {
    GameClient* c = GameClient::Instance;
    if (!c) {
        if (callback) callback(false, 500);
        return;
    }
    JsonObject header = PlayerHeader(*c);
    JsonObject form = JsonObject::object();
    form["name"] = cred.name;
    form["secret"] = cred.secret;
    std::string path = cred.create ? "account/register" : "account/login";
    // Cleared for each attempt, so a wait from an earlier refusal is not shown for this one. Only
    // a 429 sets it again.
    lastRetryAfter_ = 0;
    c->CreatePOSTRaw(c->GetServerUrl() + path, &header, GameClient::Body::Form(std::move(form)),
                     [this, callback](const engine::net::HttpResponse* reply) {
                         // A null reply means that no answer came. It is 0 in here and is passed
                         // to the caller as 500.
                         const int code = reply ? reply->statusCode : 0;
                         auto j = reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
                         // value() throws on anything but an object, so an unreadable body is
                         // replaced by an empty object and its fields read as empty.
                         if (!j.is_object()) j = nlohmann::json::object();
                         bool ok = false;
                         if (code == 200) {
                             std::string userId = j.value("user_id", std::string());
                             std::string proof = j.value("proof", std::string());
                             std::string token = j.value("session_token", std::string());
                             // All three fields are required before anything is stored, so a
                             // partial reply cannot leave an account without its proof in the
                             // prefs.
                             if (!userId.empty() && !proof.empty() && !token.empty() && GameClient::Instance) {
                                 ServerSession::SetProof(PROVIDER, userId, proof);
                                 engine::ProtectedPrefs::SetString(LAST_ACCOUNT_KEY, userId);
                                 engine::ProtectedPrefs::SetString(LAST_NAME_KEY, j.value("name", std::string()));
                                 // The account is saved before the session is replaced and the
                                 // state is set, so the next start can find it.
                                 engine::ProtectedPrefs::Save();
                                 ServerSession::ReplaceSession(token);
                                 authenticated_ = true;
                                 userId_ = userId;
                                 userName_ = j.value("name", std::string());
                                 ok = true;
                             } else {
                                 Log::Error("[Login] The account reply could not be read");
                             }
                         } else {
                             // A locked sign-in says how long to wait (a bad number reads as a minute).
                             if (code == 429) {
                                 const auto& wait = j.contains("retry_after") ? j["retry_after"] : nlohmann::json();
                                 // Only a positive whole number is taken, capped at 86400 seconds
                                 // before the cast so that it fits an int. 120 stays 120, 200000
                                 // becomes 86400, and 0, 1.5 or text gives 60.
                                 lastRetryAfter_ = wait.is_number_integer() && wait.get<int64_t>() > 0
                                                       ? static_cast<int>(std::min<int64_t>(wait.get<int64_t>(), 86400))
                                                       : 60;
                             }
                             Log::Info("[Login] The game server refused the account sign-in: code " + std::to_string(code));
                         }
                         if (callback) callback(ok, code == 0 ? 500 : code);
                     });
}

// Forgets the account on the device, then ends the session and clears the state. The id is read
// first because the proof's key is built from it; once LAST_ACCOUNT_KEY is deleted, that key could
// not be formed.
void LocalAccountService::SignOut() {
    std::string last = engine::ProtectedPrefs::GetString(LAST_ACCOUNT_KEY);
    // The key is the prefix, the provider, "_" and the user id. It has to match the key the proof
    // is stored under, or the proof would stay on the device.
    if (!last.empty()) engine::ProtectedPrefs::DeleteKey(std::string(ServerSession::PROOF_KEY_PREFIX) + std::to_string(PROVIDER) + "_" + last);
    engine::ProtectedPrefs::DeleteKey(LAST_ACCOUNT_KEY);
    engine::ProtectedPrefs::DeleteKey(LAST_NAME_KEY);
    engine::ProtectedPrefs::Save();
    ServerSession::EndSession();
    Reset();
    Log::Info("[Login] Signed out of the local account");
}

// The callback gets an empty list when signed out, when the request fails and when the account has
// no achievements, so a caller cannot tell these apart by the list.
void LocalAccountService::LoadAchievements(std::function<void(std::vector<engine::platform::PlatformAchievement>)> callback) {
    GameClient* c = GameClient::Instance;
    if (!c || !authenticated_) {
        if (callback) callback({});
        return;
    }
    JsonObject header = AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey());
    c->CreateGET(c->GetServerUrl() + "achievement/list", &header, nullptr, [callback](const std::string& text, int code) {
        std::vector<engine::platform::PlatformAchievement> out;
        auto j = code == 200 ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        if (j.is_object() && j.contains("achievements") && j["achievements"].is_array()) {
            for (const auto& a : j["achievements"]) {
                // An entry without a text id is skipped and the rest of the list is still read.
                // Other missing or mistyped fields get defaults: 0 percent and not completed.
                if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) continue;
                engine::platform::PlatformAchievement p;
                p.id = a["id"].get<std::string>();
                p.percentCompleted = a.contains("percent") && a["percent"].is_number() ? a["percent"].get<double>() : 0.0;
                p.completed = a.contains("completed") && a["completed"].is_boolean() && a["completed"].get<bool>();
                // dump() accepts any JSON type and gives its JSON text, so a number becomes its
                // digits and a text value keeps its quotation marks.
                p.lastReportedDate = a.contains("last_reported") ? a["last_reported"].dump() : std::string();
                out.push_back(std::move(p));
            }
        } else {
            Log::Info("[Achievement] The achievement list could not be read: code " + std::to_string(code));
        }
        if (callback) callback(std::move(out));
    });
}

void LocalAccountService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback) {
    GameClient* c = GameClient::Instance;
    // NaN and infinity are refused here because clamp lets NaN through, and casting NaN to an
    // integer is undefined.
    if (!c || !authenticated_ || !std::isfinite(percent)) {
        if (callback) callback(false);
        return;
    }
    JsonObject header = AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey());
    JsonObject form = JsonObject::object();
    form["id"] = id;
    // Clamped first, then cut to a whole number: 99.9 is sent as 99, 130 as 100 and -5 as 0. Only
    // 100 or more reports a full achievement.
    form["progress"] = static_cast<int64_t>(std::clamp(percent, 0.0, 100.0));
    c->CreatePOST(c->GetServerUrl() + "achievement/report", &header, GameClient::Body::Form(std::move(form)),
                  [callback](const std::string&, int code) {
                      if (callback) callback(code == 200);
                  });
}

// Sends a number of steps to add, where ReportProgress sends a percentage. Zero or negative steps
// are answered with false and no request.
void LocalAccountService::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> callback) {
    GameClient* c = GameClient::Instance;
    if (!c || !authenticated_ || steps < 1) {
        if (callback) callback(false);
        return;
    }
    JsonObject header = AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey());
    JsonObject form = JsonObject::object();
    form["id"] = id;
    form["steps"] = steps;
    c->CreatePOST(c->GetServerUrl() + "achievement/increment", &header, GameClient::Body::Form(std::move(form)),
                  [callback](const std::string&, int code) {
                      if (callback) callback(code == 200);
                  });
}

// Opens the screen through the installed function; the achievements are not loaded here.
void LocalAccountService::ShowAchievementsUI() {
    if (openScreen_) openScreen_();
    else Log::Info("[Achievement] No achievements screen is installed");
}
