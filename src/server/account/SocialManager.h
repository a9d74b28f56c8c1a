#pragma once
// The entry to the social layer: the country code, the login provider, the achievements facade
// and the Facebook service. One per run.
//
// Signing out (the desktop's local account) returns the device to its guest account; signing
// in to another account switches the account record to it.
#include <functional>
#include <memory>
#include <string>

#include "server/account/FacebookService.h"
#include "server/account/ZQAchievements.h"
#include "server/account/ZQLogin.h"

class ILoginControll {
public:
    virtual ~ILoginControll() = default;
    virtual void Login(std::function<void()> callback) = 0;
};

// Asks the player to sign in when needed, then runs the continuation only once signed in.
class AndroidLoginController : public ILoginControll {
public:
    using Confirm = std::function<void(const std::string& text, std::function<void(bool)> answer)>;
    static AndroidLoginController& Instance();
    void Login(std::function<void()> callback) override;
    void ShowRequestLoginConfirm();
    void OnRequestLoginCallback(bool result);
    void OnLoginCallback(bool result);
    void NoticeFailure();
    void Callback();
    // The yes/no question (the popup of the screens); without one the answer is no.
    static inline Confirm confirm;

private:
    std::function<void()> callback_;
};

class SocialManager {
public:
    static SocialManager* Instance;
    SocialManager();
    ~SocialManager();

    const std::string& countryCode() const { return countryCode_; }
    void setCountryCode(std::string code) { countryCode_ = std::move(code); }

    void Init(std::function<void(bool)> callback);
    void SetCountryCode(const std::string& countryCode);
    static bool CheckCanSetCountryCode(const std::string& countryCode);

    ZQLogin& Logins();
    ZQAchievements& Achievements();
    FacebookService& Facebooks() { return *facebooks_; }
    ILoginControll& LoginController() { return AndroidLoginController::Instance(); }
    // Signs in with the provider the manager holds; `provider` does not choose another one.
    void Login(std::function<void(bool)> callback, LoginProvider provider);

    // Signs out of the local account: the session ends, the device forgets the account's
    // proof, and the account record returns to the device's guest account (signed in again).
    void Logout(std::function<void(bool)> callback = nullptr);

    // Tests and other builds install another provider or facade.
    void SetLogins(std::unique_ptr<ZQLogin> logins) { logins_ = std::move(logins); }
    void SetAchievements(std::unique_ptr<ZQAchievements> a) { achievements_ = std::move(a); }

private:
    std::string countryCode_ = "us";
    std::unique_ptr<ZQLogin> logins_;
    std::unique_ptr<ZQAchievements> achievements_;
    std::unique_ptr<FacebookService> facebooks_;
};
