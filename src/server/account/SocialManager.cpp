/*
 * Ties the login provider, the achievements facade and the account record together, and holds back
 * a continuation until the player is signed in. The provider and the facade are built on first use
 * and kept; the facade is chosen by the kind of provider, so asking for it may create the provider
 * too. The login controller reaches the manager through the static Instance pointer, which may be
 * null, and runs question, login and continuation in that order.
 */
#include "server/account/SocialManager.h"

#include "engine/net/Reachability.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"
#include "server/account/LocalAccountService.h"
#include "server/http/core/ServerSession.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

SocialManager* SocialManager::Instance = nullptr;

SocialManager::SocialManager() : facebooks_(std::make_unique<FacebookService>()) { Instance = this; }

SocialManager::~SocialManager() {
    // A manager built later has already taken over Instance, so an older one destroyed after that
    // must leave the pointer alone.
    if (Instance == this) Instance = nullptr;
}

void SocialManager::Init(std::function<void(bool)> callback) {
    Log::Info("[Login] Init social manager");
    if (!engine::net::Reachability::IsReachable()) {
        if (callback) callback(false);
        return;
    }
    // An empty token_id ends the attempt before the provider is asked, so the saved account record
    // has to be loaded before this runs.
    if (BaseUser::Instance().UserInfoData().token_id.empty()) {
        Log::Info("[Login] Callback Login: False");
        if (callback) callback(false);
        return;
    }
    // Silent: a device without the account's proof (a guest) is not asked for a name and password.
    LocalAccountService::Instance().SetPromptAllowed(false);
    Logins().Login([callback](bool r) {
        Log::Info(std::string("[Login] Callback Login: ") + (r ? "True" : "False"));
        if (callback) callback(r);
    });
    LocalAccountService::Instance().SetPromptAllowed(true);
}

// Only the length counts: "us" passes, while "" and "usa" make SetCountryCode keep the former
// value.
bool SocialManager::CheckCanSetCountryCode(const std::string& code) { return code.size() == 2; }

void SocialManager::SetCountryCode(const std::string& code) {
    if (CheckCanSetCountryCode(code)) countryCode_ = code;
}

ZQLogin& SocialManager::Logins() {
    if (!logins_) logins_ = std::make_unique<ZQLoginGooglePlayGame>();
    return *logins_;
}

ZQAchievements& SocialManager::Achievements() {
    if (!achievements_) {
        auto* play = dynamic_cast<ZQLoginGooglePlayGame*>(&Logins());
        // The sign-in test asks Logins() at each call instead of keeping an answer, so the facade
        // follows later sign-ins and sign-outs.
        if (play)
            achievements_ = std::make_unique<ZQAchievementsAndroid>(play->Service(), [this] { return Logins().IsAuthenticated(); });
        else
            achievements_ = std::make_unique<ZQAchievementsPC>();
    }
    return *achievements_;
}

void SocialManager::Login(std::function<void(bool)> callback, LoginProvider) { Logins().Login(std::move(callback)); }

// The order matters: the token is swapped while auth_provider still names the old provider, since
// the test below reads it, and EnsureGuestAccount runs once the kept guest's token is in place.
// The callback gets the result of the guest's sign-in, not of the sign-out.
void SocialManager::Logout(std::function<void(bool)> callback) {
    LocalAccountService::Instance().SignOut();
    if (achievements_) achievements_->Achievements().clear();
    UserInfo& info = BaseUser::Instance().UserInfoData();
    // A guest stays the guest it is; an account gives way to the guest kept aside.
    if (info.auth_provider != static_cast<int>(LoginProvider::GUEST))
        info.token_id = engine::ProtectedPrefs::GetString(ZQLogin::GUEST_ACCOUNT_KEY);
    info.auth_provider = static_cast<int>(LoginProvider::GUEST);
    info.google_name.clear();
    info.Gmail.clear();
    info.GmailOld.clear();
    info.AddStackSaveData();
    ServerSession::EnsureGuestAccount(); // a new guest when none was kept
    ServerSession::SignIn([callback](bool ok, int) {
        if (callback) callback(ok);
    });
}

// --- the login controller --------------------------------------------------------------------

AndroidLoginController& AndroidLoginController::Instance() {
    static AndroidLoginController controller;
    return controller;
}

void AndroidLoginController::Login(std::function<void()> callback) {
    // One continuation is held at a time: a second Login before the first has finished replaces
    // it.
    callback_ = std::move(callback);
    if (SocialManager::Instance && SocialManager::Instance->Logins().IsAuthenticated()) Callback();
    else ShowRequestLoginConfirm();
}

void AndroidLoginController::ShowRequestLoginConfirm() {
    std::string provider = SocialManager::Instance ? SocialManager::Instance->Logins().GetLoginProviderString() : std::string();
    std::string text = FoundationServices::Text("social/require_login", "Sign in with {0}?");
    if (auto p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, provider);
    if (!confirm) {
        OnRequestLoginCallback(false);
        return;
    }
    confirm(text, [this](bool yes) { OnRequestLoginCallback(yes); });
}

void AndroidLoginController::OnRequestLoginCallback(bool result) {
    // A "no" ends here silently, with the continuation not run; the failure notice is kept for a
    // login that was tried and refused.
    if (!result || !SocialManager::Instance) return;
    SocialManager::Instance->Logins().Login([this](bool ok) { OnLoginCallback(ok); });
}

void AndroidLoginController::OnLoginCallback(bool result) {
    if (!result) NoticeFailure();
    else Callback();
}

void AndroidLoginController::NoticeFailure() {
    FoundationServices::Notice().ShowNotice(FoundationServices::Text("social/not_autheticate", "social/not_autheticate"));
}

void AndroidLoginController::Callback() {
    if (callback_) callback_();
}
