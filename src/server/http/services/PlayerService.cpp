/*
 * Holds back screens that need an account until the player is signed in, and sends profile changes
 * to the server. The sign-in check has two stages, the login controller and then the server
 * session, and the caller hears back only when both stand. Profile updates go through the current
 * GameClient, and a new language is put in the local record before it is sent.
 */
#include "server/http/services/PlayerService.h"

#include "server/http/core/GameClient.h"
#include "server/http/core/ServerSession.h"
#include "server/http/endpoints/PlayerHttpClient.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

std::function<void(std::function<void(bool)>)> PlayerService::loginController = [](std::function<void(bool)> done) {
    ServerSession::EnsureGuestAccount();
    done(ServerSession::IsSignedIn());
};

void PlayerService::CheckShowPopupLogin(std::function<void(bool)> callback, bool) {
    auto withSession = [callback](bool signedIn) {
        if (!signedIn) return; // declined or failed: no call back
        // A session that already stands is reused; SignIn runs only without one.
        if (ServerSession::HasSession()) {
            if (callback) callback(true);
            return;
        }
        ServerSession::SignIn([callback](bool ok, int) {
            if (ok && callback) callback(true);
        });
    };
    if (BaseUser::Instance().UserInfoData().CheckVertifyLogin()) return withSession(true);
    if (loginController) loginController(withSession);
}

void PlayerService::UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                                   std::function<void(int)> callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    // Without a client, or with a fake user, nothing is sent and the callback does not run.
    if (!c || c->IsFakeUser()) return;
    c->playerClient().UpdateUserInfo(name, country, language,
                                     [callback](const std::string&, int code) {
                                         if (callback) callback(code);
                                     },
                                     isShowLoading);
}

void PlayerService::UpdateUserInfoFromLanguage(const std::string& languageCurrent, bool isShowLoading) {
    UserInfo& info = BaseUser::Instance().UserInfoData();
    if (info.name.empty() || info.country.empty() || info.language.empty() || info.token_id.empty()) return;
    // With "en" stored, "en" and "eng" both stop here, while "fr" goes on.
    if (languageCurrent.size() != 2 || languageCurrent == info.language) return;
    info.language = languageCurrent;
    info.AddStackSaveData();
    UpdateUserInfo(info.name, info.country, languageCurrent, nullptr, isShowLoading);
}
