#pragma once
// Keeps the player's server profile (name, country, language) in step with the device, and
// makes sure a screen that needs the server account has a signed-in player.
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"

class PlayerService : public Singleton<PlayerService> {
public:
    struct ParamUserInfo {
        std::string name, country, language;
    };

    // Calls back true once a player is signed in (and the server session stands).
    void CheckShowPopupLogin(std::function<void(bool)> callback, bool showPopupError = false);
    void UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                        std::function<void(int code)> callback, bool isShowLoading);
    void UpdateUserInfoFromLanguage(const std::string& languageCurrent, bool isShowLoading);

    // The login controller's sign-in (the account layer installs it at start-up); it reports
    // success or not. Its default signs in the device's guest account.
    static std::function<void(std::function<void(bool)>)> loginController;

private:
    friend class Singleton<PlayerService>;
    PlayerService() = default;
};
