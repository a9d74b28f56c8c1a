#pragma once
// Reminders scheduled as local notifications while the game is in the background: the daily
// check-in (or its big gift), a long absence, the weekend, a full crystal mine and a free rune
// chest. Pausing the game schedules the set afresh (each kind has its own id, so a new one
// replaces the old); resuming cancels every scheduled one and removes every shown one. Nothing is
// scheduled before the player has tapped to play in this run. Times are the device's local time.
//
// What it reads of the player (the check-in calendar, the mine, the rune-chest timer and the two
// switches of the notification settings) comes through Services(); unset, that reminder is
// skipped.
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/LocalNotifications.h"

enum class TYPE_EVENT_NOTIFY : int {
    COLLECT_CHECKIN = 0,
    OFFLINE_3_DAYS = 1,
    WEEKEND = 2,
    COLLECT_CRYSTAL = 3,
    COLLECT_CHECKIN_BIG_GIFT = 4,
    OPEN_RUNE_CHEST = 5,
};

class PushKeyConstants {
public:
    static constexpr const char* UPDATE_DATA = "UpdateData";
    static constexpr const char* NOTIFY_READY_STARTGAME = "NotifyReadyStartgame";
    static constexpr const char* UPDATE_BADGE = "UpdateBadge";
};

class LocalNotificationManager : public engine::Component {
public:
    static constexpr const char* CHANNEL_ID = "game_channel";
    static constexpr const char* REMINDER_ID = "reminder_channel";

    struct ServiceHooks {
        // The check-in calendar: the 0-based day index and whether today's gift is taken.
        std::function<std::optional<std::pair<int, bool>>()> checkIn;
        // Seconds until the crystal mine is full; none without a mine record.
        std::function<std::optional<int64_t>()> secondsToFullMine;
        // The server time (seconds) of the next free rune chest; none without a shop record.
        std::function<std::optional<int64_t>()> timeFreeOpenRune;
        std::function<bool()> crystalMineSwitch;
        std::function<bool()> runeChestSwitch;
        std::function<int64_t()> serverNowSeconds;
        // The device's local clock (tests set it).
        std::function<std::time_t()> localNow;
    };
    static ServiceHooks& Services();
    static LocalNotificationManager* Instance();

    // The product name, the notifications' title.
    std::string productName = "gatewatch";
    bool CanPushNotification = false;
    std::unique_ptr<engine::platform::NotificationService> manager;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    void InitLocalNotification();
    void SendLocalNotification(int typeNotify, const std::string& title, const std::string& body, std::time_t deliveryTime);
    void SendNotification(int typeNotify, const std::string& title, const std::string& body, std::time_t deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    void CancelAllPendingNotification();
    void DismissAllNotifications();
    void CancleLocalNotificaiton(int typeNotify);
    // Seconds from the local time now to the next local midnight.
    double GetSecondsUtilEndDay() const;

private:
    // True when the service is there and set up; one not set up yet is set up now, and the call
    // that asked does nothing this time.
    bool Ready();
    std::time_t Now() const;
    void Schedule(TYPE_EVENT_NOTIFY id, const std::string& bodyKey, double delaySeconds);
    int deliveredHandler_ = 0, expiredHandler_ = 0;
};
