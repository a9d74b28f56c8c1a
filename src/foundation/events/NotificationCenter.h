#pragma once
// The bus of named notifications. Observers are components registered under a name; a post
// delivers the notification by name to every component of each observer's object that has a
// message handler of that name (none is required). Destroyed observers are pruned by the post
// that finds them. Badges ride on it: PostNotificationBadge reaches the badges of one kind, then
// every group marker.
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/core/EnumList.h"

// Every badge kind once, with its number; the enum and BadgeTypeName are both made from this list.
#define GW_BADGE_TYPES(X)          \
    X(HeroSkill, 0)                \
    X(HeroRoom, 1)                 \
    X(Quest, 2)                    \
    X(Shop, 3)                     \
    X(Upgrade, 4)                  \
    X(Encyclopedia, 5)             \
    X(Facebook, 6)                 \
    X(DailyGift, 7)                \
    X(TournamentSeason, 8)         \
    X(TournamentReward, 9)         \
    X(AdsRewardVideo, 10)          \
    X(Rune, 11)                    \
    X(ReceiveKeyOpenRune, 12)      \
    X(Invest, 13)                  \
    X(Vip, 14)                     \
    X(CrystalMine, 15)             \
    X(TrialHero, 16)               \
    X(Event, 17)                   \
    X(UnlockNewTowerPurple, 18)    \
    X(EventExChangeSnowFlakes, 19) \
    X(Extra, 20)                   \
    X(Empty, 21)                   \
    X(RewardPremium, 100)          \
    X(None, 101)

// The value's name ("Quest"); the number for a value outside the enum.
GW_ENUM_WITH_NAMES(BadgeType, int32_t, GW_BADGE_TYPES, BadgeTypeName)

class NotificationCenter : public engine::Component {
public:
    using Hashtable = std::unordered_map<std::string, std::any>;

    struct Notification {
        engine::Ref<engine::Component> sender;
        std::string name;
        std::shared_ptr<Hashtable> data;
        Notification() = default;
        Notification(engine::Ref<engine::Component> s, std::string n, std::shared_ptr<Hashtable> d = nullptr)
            : sender(std::move(s)), name(std::move(n)), data(std::move(d)) {}
    };

    static constexpr const char* gameObjname = "Default_Notification_Center";
    static engine::Ref<NotificationCenter> defaultCenter;
    static Notification notiBadge;

    static void CreateDefaultCenter();
    static NotificationCenter* DefaultCenter() { return defaultCenter.Get(); }

    void Start() override { CreateDefaultCenter(); }
    void Update() override { RunMainThreadQueue(); }

    void AddObserver(const engine::Ref<engine::Component>& observer, const std::string& name);
    void AddObserver(const engine::Ref<engine::Component>& observer, const std::string& name,
                     const engine::Ref<engine::Component>& sender);
    void RemoveObserver(const engine::Ref<engine::Component>& observer, const std::string& name);
    void PostNotification(const engine::Ref<engine::Component>& aSender, const std::string& aName,
                          std::shared_ptr<Hashtable> aData = nullptr);
    void PostNotification(const Notification& aNotification);
    void PostNotificationOnMT(const engine::Ref<engine::Component>& aSender, const std::string& aName,
                              std::shared_ptr<Hashtable> aData = nullptr);
    void PostNotificationOnMT(const Notification& aNotification);
    // Queues work for the centre's next frame step; safe to call from any thread.
    void ExecuteInMainThread(std::function<void()> action);
    void PostNotificationBadge(BadgeType type, int count);

    // Observers registered under a name (for tests and tools).
    size_t ObserverCount(const std::string& name) const;
    bool HasList(const std::string& name) const { return notifications_.count(name) > 0; }
    void RunMainThreadQueue();

private:
    using ObserverList = std::vector<engine::Ref<engine::Component>>;
    // Edits the observers of a name, if any, and forgets the name once none is left.
    void EditObservers(const std::string& name, const std::function<void(ObserverList&)>& edit);

    std::map<std::string, ObserverList> notifications_;
    std::mutex queueLock_;
    std::deque<std::function<void()>> executeOnMainThread_;
};

// The marker of one badge kind. `Go` is the marker object (the child named by the template field
// "go", or set in code before the component wakes).
class BadgeUI : public engine::Component {
public:
    BadgeType Type = BadgeType::None;
    engine::Ref<engine::Object> Go;
    static constexpr engine::Vec3 SCALE{0.2f, 0.2f, 0.2f};

    // The attention pulse: a punch of the marker's scale by SCALE over half a second, three
    // swings, elasticity 1; the scale is put back to 1 when it ends.
    static constexpr float PUNCH_DURATION = 0.5f;
    static constexpr int PUNCH_VIBRATO = 3;
    static constexpr float PUNCH_ELASTICITY = 1.0f;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateBadge(bool isShow);
    bool IsActive() const;
    std::string NotificationName() const { return "UpdateBadge" + BadgeTypeName(Type); }

private:
    void Pulse();
    void SchedulePulse();
    void OnBadgeNotification(const std::any& arg);
    std::string goPath_;
    bool registered_ = false;
};

// One marker for a group of badge kinds, following the latest badge post of any of them.
class ManagerBadgeInChildren : public engine::Component {
public:
    engine::Ref<engine::Object> go;
    std::vector<engine::Ref<BadgeUI>> listBadgeOfChildren;
    std::vector<std::string> listBadgeType;

    void Start() override;

private:
    void OnExtra(const std::any& arg);
};
