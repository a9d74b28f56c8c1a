#pragma once
// The account, achievement, link and attribution services a phone platform gives, as the
// desktop has them.
//
// - Links go to the desktop's URL opener (xdg-open), the address passed as one argument and
//   never through a shell; only http and https addresses are opened.
// - A game account service signs a player in and keeps its achievements. The desktop's own is a
//   local account kept by the game server (the server layer provides it). The phone's other
//   services (Game Center, the phone's social logins) do not exist here: UnavailableGameAccount
//   answers "not available" to every call.
// - The phone store's purchase sheet does not exist here either (StorePurchaseSheet).
// - An attribution SDK receives named events with text values.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;
    // Opens an http or https address in the desktop's browser; false (with a logged line that
    // names no address) for any other text or when the opener cannot be started.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // Replaces the opener (tests, or a desktop without xdg-open); null restores xdg-open.
    static void SetHandler(Handler handler);
};

struct PlatformAchievement {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
    std::string lastReportedDate;
};

class IGameAccountService {
public:
    virtual ~IGameAccountService() = default;
    // False for a service this desktop does not have.
    virtual bool IsAvailable() const = 0;
    virtual bool IsAuthenticated() const = 0;
    // Signs the local user in; the callback (main thread) gets the result.
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string Email() const = 0;
    virtual void SignOut() = 0;

    // Achievements: the callbacks run on the main thread; a failed load delivers an empty list.
    virtual void LoadAchievements(std::function<void(std::vector<PlatformAchievement>)> callback) = 0;
    virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
};

// A service that cannot exist on a desktop: never signed in, every call fails at once.
class UnavailableGameAccount : public IGameAccountService {
public:
    explicit UnavailableGameAccount(std::string name) : name_(std::move(name)) {}
    bool IsAvailable() const override { return false; }
    bool IsAuthenticated() const override { return false; }
    void Authenticate(std::function<void(bool)> callback) override;
    std::string UserId() const override { return {}; }
    std::string UserName() const override { return {}; }
    std::string Email() const override { return {}; }
    void SignOut() override {}
    void LoadAchievements(std::function<void(std::vector<PlatformAchievement>)> callback) override;
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override;
    void IncrementAchievement(const std::string&, int, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override {}

private:
    std::string name_;
};

// The phone store's purchase sheet: not available on a desktop.
class StorePurchaseSheet {
public:
    static bool IsAvailable() { return false; }
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void EnableUninstallTracking(const std::string& senderId) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Init(const std::string& developerKey, const std::string& callbackObject) = 0;
    // values: null for an event without a value map.
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>* values) = 0;

    // The SDK's answers (install conversion data, app-open attribution, their errors, generated
    // links) go to the callback object named at Init, as handler `handler` with the data as text.
    // A phone SDK calls it from its own callbacks; the desktop passes on what it is given at
    // start-up. No such object in the running scene: the answer is logged and dropped.
    void Deliver(const std::string& handler, const std::string& data) const;
    const std::string& CallbackObject() const { return callbackObject_; }

protected:
    std::string callbackObject_;
};

} // namespace engine::platform
