#pragma once
// The login providers: each wraps one account service and writes the signed-in account into
// the player's account record (UserInfo), from which every server call takes its identity.
//
// On the desktop the platform game account is the local account kept by our game server
// (LocalAccountService); Game Center and Facebook do not exist here, so those providers are
// never signed in and their logins fail at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/SocialPlatform.h"

enum class LoginProvider { GUEST = 0, GOOGLE_PLAY_GAME = 1, GAME_CENTER = 2, FACEBOOK = 3 };

class ZQLogin {
public:
    virtual ~ZQLogin() = default;
    virtual bool IsAuthenticated() = 0;
    virtual void Login(std::function<void(bool)> callback) = 0;
    virtual std::string GetUserID() = 0;
    virtual std::string GetUserName() = 0;
    virtual std::string GetAccountName() = 0;
    virtual int GetLoginProvider() = 0;
    virtual std::string GetLoginProviderString() = 0;

    // Writes the signed-in account into the account record and queues it for saving.
    void SaveData();

    // The key under which the device's guest account is kept while another account is signed
    // in, so that signing out returns to it.
    static constexpr const char* GUEST_ACCOUNT_KEY = "login_guest_account";
};

// The platform game account: on the desktop, a local account on our game server.
class ZQLoginGooglePlayGame : public ZQLogin {
public:
    // The service the provider signs in with (the local account unless set).
    explicit ZQLoginGooglePlayGame(engine::platform::IGameAccountService* service = nullptr);
    bool IsAuthenticated() override;
    void Login(std::function<void(bool)> callback) override;
    std::string GetUserID() override;
    std::string GetUserName() override;
    std::string GetAccountName() override;
    int GetLoginProvider() override { return static_cast<int>(LoginProvider::GOOGLE_PLAY_GAME); }
    std::string GetLoginProviderString() override { return "Game account"; }
    engine::platform::IGameAccountService& Service() { return *service_; }

private:
    void OnAuthenticated(bool ok);
    engine::platform::IGameAccountService* service_;
    std::function<void(bool)> callback_;
};

// Game Center: not available on the desktop.
class ZQLoginGameCenter : public ZQLogin {
public:
    ZQLoginGameCenter();
    bool IsAuthenticated() override { return service_.IsAuthenticated(); }
    void Login(std::function<void(bool)> callback) override;
    std::string GetUserID() override { return service_.UserId(); }
    std::string GetUserName() override;
    std::string GetAccountName() override { return {}; }
    int GetLoginProvider() override { return static_cast<int>(LoginProvider::GAME_CENTER); }
    std::string GetLoginProviderString() override { return "Game Center"; }

private:
    engine::platform::UnavailableGameAccount service_;
    std::function<void(bool)> callback_;
};

// Facebook: its service answers "not available" on the desktop, so this never signs in.
class ZQLoginFacebook : public ZQLogin {
public:
    bool IsAuthenticated() override;
    void Login(std::function<void(bool)> callback) override;
    std::string GetUserID() override;
    std::string GetUserName() override;
    std::string GetAccountName() override { return {}; }
    int GetLoginProvider() override { return static_cast<int>(LoginProvider::FACEBOOK); }
    std::string GetLoginProviderString() override { return "Facebook"; }
    void OnFacebookLogin(int type, int code);

private:
    std::function<void(bool)> callback_;
};

// The device itself, as a guest: always signed in.
class ZQLoginDeviceInfo : public ZQLogin {
public:
    bool IsAuthenticated() override { return true; }
    void Login(std::function<void(bool)> callback) override;
    std::string GetUserID() override;
    std::string GetUserName() override;
    std::string GetAccountName() override { return {}; }
    int GetLoginProvider() override;
    std::string GetLoginProviderString() override { return "Guest"; }
};

// The device's name, shown where an account has no name of its own.
std::string DeviceName();
