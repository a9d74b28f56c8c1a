#include "server/account/FacebookService.h"

#include <algorithm>

#include "foundation/core/Log.h"
#include "server/account/SocialUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

void FacebookService::InitFB() {
    Log::Info("[FACEBOOK] Facebook is not available on this platform");
    CheckLogAnalytics();
}

void FacebookService::CheckLogAnalytics() {
    isOpenAnalytics = true;
    const std::string& mail = BaseUser::Instance().UserInfoData().Gmail;
    if (!mail.empty() && std::find(TestEmails.begin(), TestEmails.end(), mail) != TestEmails.end()) isOpenAnalytics = false;
    if (IsTestBuild) isOpenAnalytics = false;
}

void FacebookService::Login(Callback cb) {
    callback = std::move(cb);
    AutoLogin(nullptr);
}

void FacebookService::AutoLogin(Callback) { LoginCallback(); }

void FacebookService::LoginCallback() {
    // No SDK: never logged in. The pending callback stays stored, as after any login.
    Log::Info("[FACEBOOK] User cancelled login");
    if (callback) callback(FBType::LOGIN, FacebookResultCode::Error);
}

void FacebookService::Logout(Callback cb) {
    if (cb) {
        cb(FBType::LOGOUT, FacebookResultCode::Success);
        callback = nullptr;
    }
}

void FacebookService::LikeFB(Callback cb) {
    AnswerAtOnce(std::move(cb), FBType::LIKE);
    SocialUtils::OpenFacebookFanpage();
}

void FacebookService::JoinGroupFB(Callback cb) {
    AnswerAtOnce(std::move(cb), FBType::JOIN);
    SocialUtils::OpenFacebookGroup();
}

void FacebookService::AnswerAtOnce(Callback cb, FBType type) {
    callback = nullptr;
    if (cb) cb(type, FacebookResultCode::Success);
}

// A share needs no login here: the browser opens Facebook's share page for the game's link,
// and the caller hears success once it opened (an error when no browser could be started).
void FacebookService::ShareFB(Callback cb) {
    callback = nullptr;
    const bool opened = SocialUtils::OpenFacebookShare();
    if (cb) cb(FBType::SHARE, opened ? FacebookResultCode::Success : FacebookResultCode::Error);
}

// Logged out, an invitation waits for a login; here the login always fails, so the caller hears
// (LOGIN, Error) and nobody is invited.

void FacebookService::InviteFB(Callback cb) {
    callback = std::move(cb);
    AutoLogin(nullptr);
}

int FacebookService::GetNumberInvite() {
    int n = inviteNumber_;
    inviteNumber_ = 0;
    return n;
}

std::string FacebookService::PurchaseEventName(const std::string& id) {
    size_t last = id.rfind('_');
    if (last == std::string::npos) return "iap__" + id;
    size_t prev = last == 0 ? std::string::npos : id.rfind('_', last - 1);
    std::string a = prev == std::string::npos ? id.substr(0, last) : id.substr(prev + 1, last - prev - 1);
    return "iap__" + a + id.substr(last + 1);
}
