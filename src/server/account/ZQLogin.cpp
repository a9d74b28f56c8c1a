/*
 * Signs the player in through one of several account services and copies the resulting identity
 * into the account record. On success each provider's Login calls SaveData first and the caller's
 * callback second, so the callback already sees the new id. SaveData reads the id, name and mail
 * back through the virtual getters. Providers that wait for an answer keep the callback in a
 * member until it arrives, while the guest provider finishes within the call.
 */
#include "server/account/ZQLogin.h"

#include <unistd.h>

#include <exception>

#include "engine/crypto/Crypto.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "server/account/LocalAccountService.h"
#include "server/account/SocialManager.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/analytics/ZQAppsFlyerAnalytics.h"
#include "server/http/core/GameClient.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

// The buffer starts zeroed and its last byte is held back, so the text stays terminated even if a
// long host name is cut off. A failed call or an empty name gives "Desktop", so callers always get
// some text.
std::string DeviceName() {
    char host[256] = {};
    if (gethostname(host, sizeof(host) - 1) == 0 && host[0]) return host;
    return "Desktop";
}

void ZQLogin::SaveData() {
    // With a SocialManager, the values come from its current login object, which need not be the
    // provider SaveData was called on.
    ZQLogin& login = SocialManager::Instance ? SocialManager::Instance->Logins() : *this;
    UserInfo& info = BaseUser::Instance().UserInfoData();
    // The device's guest account is kept aside while another account is signed in.
    if (info.auth_provider == static_cast<int>(LoginProvider::GUEST) && !info.token_id.empty() &&
        login.GetLoginProvider() != static_cast<int>(LoginProvider::GUEST))
        engine::ProtectedPrefs::SetString(GUEST_ACCOUNT_KEY, info.token_id);
    // The id must be fetched before auth_provider changes. When the guest returns after provider
    // 1, ZQLoginDeviceInfo::GetUserID sees provider 1 in the record and answers with the kept
    // guest id; if the record already said 0, it would answer with the other account's token_id.
    // The guest copy above must also be made before this line overwrites the id.
    info.token_id = login.GetUserID();
    info.auth_provider = login.GetLoginProvider();
    info.google_name = login.GetUserName();
    if (!info.token_id.empty()) {
        // The account id is not written to the log; the attribution service gets a pseudonym.
        Log::Info("[Appsflyer] token_id set");
        if (auto* t = ZQAppsFlyerAnalytics::instance) t->CreateRole(info.token_id);
    }
    std::string mail = login.GetAccountName();
    Log::Info(mail.empty() ? "[Login] email: none" : "[Login] email: set");
    // Compares with the previous mail, so it has to run before Gmail is replaced. Mail A followed
    // by mail B leaves GmailOld as A; if either one is empty or both are equal, GmailOld takes the
    // new mail.
    if (!mail.empty() && !info.Gmail.empty() && mail != info.Gmail) info.GmailOld = info.Gmail;
    else info.GmailOld = mail;
    info.Gmail = mail;
    info.AddStackSaveData();
}

// --- platform game account (the local account) --------------------------------------------

ZQLoginGooglePlayGame::ZQLoginGooglePlayGame(engine::platform::IGameAccountService* service)
    : service_(service ? service : &LocalAccountService::Instance()) {}

bool ZQLoginGooglePlayGame::IsAuthenticated() { return service_->IsAuthenticated(); }

void ZQLoginGooglePlayGame::Login(std::function<void(bool)> callback) {
    try {
        Log::Info("[Login] Google start login");
        if (IsAuthenticated()) {
            Log::Info("[Login] Ignore repeated call to Authenticate().");
            SaveData();
            if (callback) callback(true);
            return;
        }
        // Stored before the request starts, so a service that answers within Authenticate already
        // finds it. The request holds a bare this pointer, so the provider has to outlive it.
        callback_ = std::move(callback);
        service_->Authenticate([this](bool ok) { OnAuthenticated(ok); });
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void ZQLoginGooglePlayGame::OnAuthenticated(bool ok) {
    try {
        // Works on a copy because the callback may start another Login, which would replace
        // callback_ while it is still running.
        auto cb = callback_;
        if (ok) {
            Log::Info("User signed in successfully");
            SaveData();
            if (cb) cb(true);
        } else {
            Log::Warning("User Signed Failed");
            if (cb) cb(false);
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// An empty id means not signed in, or that the service threw. SaveData then stores the empty id
// and creates no analytics role.
std::string ZQLoginGooglePlayGame::GetUserID() {
    try {
        return service_->IsAuthenticated() ? service_->UserId() : std::string();
    } catch (const std::exception& e) {
        Log::Exception(e);
        return {};
    }
}

// An exception and an empty name end the same way, with the device's name, so the player always
// has something to be shown as.
std::string ZQLoginGooglePlayGame::GetUserName() {
    try {
        std::string n = service_->UserName();
        return n.empty() ? DeviceName() : n;
    } catch (const std::exception& e) {
        Log::Exception(e);
        return DeviceName();
    }
}

// On an exception the mail is empty, which SaveData handles like an account that has none.
std::string ZQLoginGooglePlayGame::GetAccountName() {
    try {
        return service_->Email();
    } catch (const std::exception& e) {
        Log::Exception(e);
        return {};
    }
}

// --- Game Center (not on the desktop) -------------------------------------------------------

ZQLoginGameCenter::ZQLoginGameCenter() : service_("Game Center") {}

void ZQLoginGameCenter::Login(std::function<void(bool)> callback) {
    if (IsAuthenticated()) {
        SaveData();
        if (callback) callback(true);
        return;
    }
    // Kept in the member because the answer may come after Login has returned; the lambda below
    // reads it from there.
    callback_ = std::move(callback);
    service_.Authenticate([this](bool ok) {
        if (ok) {
            SaveData();
        } else {
            Log::Warning("User Signed Failed");
        }
        if (callback_) callback_(ok);
    });
}

std::string ZQLoginGameCenter::GetUserName() {
    std::string n = service_.UserName();
    return n.empty() ? DeviceName() : n;
}

// --- Facebook (its service is not available on the desktop) ---------------------------------

bool ZQLoginFacebook::IsAuthenticated() {
    return SocialManager::Instance && SocialManager::Instance->Facebooks().IsLoggedIn();
}

void ZQLoginFacebook::Login(std::function<void(bool)> callback) {
    try {
        if (!SocialManager::Instance) {
            if (callback) callback(false);
            return;
        }
        FacebookService& fb = SocialManager::Instance->Facebooks();
        // Runs on each login attempt, before the service is asked whether someone is logged in.
        fb.InitFB();
        if (fb.IsLoggedIn()) {
            Log::Info("Ignore repeated call, User signed in successfully");
            SaveData();
            if (callback) callback(true);
            return;
        }
        callback_ = std::move(callback);
        fb.Login([this](FBType type, FacebookResultCode code) { OnFacebookLogin(static_cast<int>(type), static_cast<int>(code)); });
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// Only the Success code counts as signed in; other codes end as a plain false. The first argument
// plays no part in the result.
void ZQLoginFacebook::OnFacebookLogin(int, int code) {
    bool ok = code == static_cast<int>(FacebookResultCode::Success);
    if (!ok) Log::Warning("User Signed Failed");
    else {
        Log::Info("User signed in successfully");
        SaveData();
    }
    if (callback_) {
        callback_(ok);
        // Reported after the callback and only for logins that went through the service; the early
        // exits in Login do not pass here.
        if (ZQAnalytics::Instance) ZQAnalytics::Instance->LoginFacebook(ok);
    }
}

std::string ZQLoginFacebook::GetUserID() {
    return SocialManager::Instance ? SocialManager::Instance->Facebooks().userId() : std::string();
}

// The name comes from the account record rather than from the Facebook service.
std::string ZQLoginFacebook::GetUserName() {
    const std::string& n = BaseUser::Instance().UserInfoData().name;
    return n.empty() ? DeviceName() : n;
}

// --- the device as a guest ------------------------------------------------------------------

void ZQLoginDeviceInfo::Login(std::function<void(bool)> callback) {
    try {
        // There is no service to wait for, so the callback has already run when Login returns.
        SaveData();
        if (callback) callback(true);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// While the record still belongs to the guest, its own id is the answer. Once another account has
// taken the record, the id that SaveData set aside is used instead.
std::string ZQLoginDeviceInfo::GetUserID() {
    UserInfo& info = BaseUser::Instance().UserInfoData();
    if (info.auth_provider == static_cast<int>(LoginProvider::GUEST) && !info.token_id.empty()) return info.token_id;
    return engine::ProtectedPrefs::GetString(GUEST_ACCOUNT_KEY);
}

std::string ZQLoginDeviceInfo::GetUserName() { return DeviceName(); }

// For a fake user the client supplies the provider number, so SaveData may record something other
// than GUEST for a device login.
int ZQLoginDeviceInfo::GetLoginProvider() {
    GameClient* c = GameClient::Instance;
    return c && c->IsFakeUser() ? c->GetFakeAuthProvider() : static_cast<int>(LoginProvider::GUEST);
}
