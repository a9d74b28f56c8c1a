#pragma once
// The desktop's game account: a local account (a name and a secret) kept by our game server.
//
// The secret is sent only to "account/login" or "account/register" and never kept or logged
// here: the server keeps it as a salted slow hash. A successful sign-in gives this device a
// proof for the account (kept in the protected preference store) and a session; a later start
// signs the account in silently with that proof, without asking for the secret again. Signing
// out deletes the device's proof and the session.
//
// Signing in interactively needs the player's name and secret: the screen that asks for them
// is installed as the credential prompt. Without one, an account with no proof on this device
// cannot be signed in.
#include <functional>
#include <string>

#include "engine/platform/SocialPlatform.h"

class LocalAccountService : public engine::platform::IGameAccountService {
public:
    static constexpr int PROVIDER = 1; // the platform game-account slot of the login providers
    static constexpr const char* LAST_ACCOUNT_KEY = "login_local_account";
    static constexpr const char* LAST_NAME_KEY = "login_local_name";

    struct Credentials {
        std::string name;
        std::string secret;
        bool create = false; // register a new account with this name
        bool cancelled = false;
        bool signedIn = false; // the screen has signed in itself: nothing more to send
    };
    using Prompt = std::function<void(std::function<void(Credentials)> answer)>;

    static LocalAccountService& Instance();

    void SetCredentialPrompt(Prompt prompt) { prompt_ = std::move(prompt); }
    bool HasCredentialPrompt() const { return static_cast<bool>(prompt_); }
    // While off, signing in uses only this device's proof and never asks (the start-up's silent
    // sign-in).
    void SetPromptAllowed(bool allowed) { promptAllowed_ = allowed; }

    bool IsAvailable() const override { return true; }
    bool IsAuthenticated() const override { return authenticated_; }
    // Silent when this device holds a proof of the last account, else through the prompt.
    void Authenticate(std::function<void(bool)> callback) override;
    std::string UserId() const override { return userId_; }
    std::string UserName() const override { return userName_; }
    std::string Email() const override { return {}; }
    void SignOut() override;

    // Signs in (or registers) with a name and a secret; the callback gets (ok, HTTP code).
    void SignInWith(const Credentials& credentials, std::function<void(bool ok, int code)> callback);
    // After a sign-in refused for too many failed attempts (code 429): the seconds to wait.
    int LastRetryAfterSeconds() const { return lastRetryAfter_; }

    void LoadAchievements(std::function<void(std::vector<engine::platform::PlatformAchievement>)> callback) override;
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback) override;
    void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> callback) override;
    // The desktop shows the achievements in the game's own screen: the handler opens it.
    void ShowAchievementsUI() override;
    void SetAchievementsScreen(std::function<void()> open) { openScreen_ = std::move(open); }
    bool HasAchievementsScreen() const { return static_cast<bool>(openScreen_); }

    // Forgets the signed-in state of this run (tests; a new run starts signed out).
    void Reset();

private:
    void SilentSignIn(const std::string& userId, const std::string& name, std::function<void(bool)> callback);

    Prompt prompt_;
    std::function<void()> openScreen_;
    bool authenticated_ = false;
    bool promptAllowed_ = true;
    int lastRetryAfter_ = 0;
    std::string userId_, userName_;
};
