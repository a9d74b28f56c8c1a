#pragma once
// The game's achievement quests mirrored as achievements of the platform's game service; on
// the desktop that service is the local account, whose achievements our game server keeps.
//
// The table holds what the service reported at the last load; progress is collected locally as
// steps and sent when the player opens the achievements screen.
#include <functional>
#include <map>
#include <string>

namespace engine::platform {
class IGameAccountService;
}

struct AchievementData {
    std::string id;
    bool unlock = false;
    // After a load, the platform's progress; local steps add to it.
    int step = 0;
    // The part of `step` the platform already holds (what the load read); a flush sends the rest.
    int reported = 0;
};

class ZQAchievements {
public:
    virtual ~ZQAchievements() = default;
    virtual void ShowAchievementsUI() = 0;
    virtual void UnlockAchievement(const std::string& achId) = 0;
    virtual void UnlockallAchievement() = 0;
    virtual void IncrementAchievement(const std::string& achId, int steps) = 0;
    virtual void FlushAchievements() = 0;
    virtual void LoadAchievements(std::function<void()> callback) = 0;

    void Init();
    void AddKeyAchievement(std::function<void()> callback);
    std::map<std::string, AchievementData>& Achievements() { return mAchievements; }

    // The quest registry's reading of the table, run after a load (installed by the quests).
    static inline std::function<void()> OnLoaded;
    // The build switches read by Init when the first scene has no switch component (the
    // achievements switch and the test build); otherwise Init reads that component's.
    static inline bool OpenAchievements = true;
    static inline bool IsTestBuild = false;

protected:
    std::map<std::string, AchievementData> mAchievements;
};

// Over the platform game service (the local account on the desktop).
class ZQAchievementsAndroid : public ZQAchievements {
public:
    // `signedIn` tells whether the login provider is signed in now.
    ZQAchievementsAndroid(engine::platform::IGameAccountService& service, std::function<bool()> signedIn);
    void ShowAchievementsUI() override;
    void UnlockAchievement(const std::string& achId) override;
    void UnlockallAchievement() override;
    void IncrementAchievement(const std::string& achId, int steps) override;
    void FlushAchievements() override;
    void LoadAchievements(std::function<void()> callback) override;
    float exp = 100.0f;

private:
    engine::platform::IGameAccountService& service_;
    std::function<bool()> signedIn_;
};

// The variants without a platform service: every operation does nothing, and a load never
// calls back.
class ZQAchievementsPC : public ZQAchievements {
public:
    void ShowAchievementsUI() override {}
    void UnlockAchievement(const std::string&) override {}
    void UnlockallAchievement() override {}
    void IncrementAchievement(const std::string&, int) override {}
    void FlushAchievements() override {}
    void LoadAchievements(std::function<void()>) override {}
};
using ZQAchievementsIOS = ZQAchievementsPC;
