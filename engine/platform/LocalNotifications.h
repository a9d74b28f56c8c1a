#pragma once
// Local notifications, as a phone schedules them: a notification has an id, a title, a body, a
// channel and a delivery time; scheduling an id again replaces the earlier one; a scheduled one
// can be cancelled, a shown one dismissed. A desktop has no scheduler outside the program, so the
// service holds the schedule while the game runs and shows each notification when its time comes
// (Update, once a frame): through the freedesktop notification service where a session bus is
// there, otherwise as a log line saying what would be shown. Whatever is still scheduled when the
// game quits is dropped.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    using Clock = std::chrono::system_clock;
    int id = 0;
    std::string title, body, group, smallIcon, largeIcon;
    std::optional<int> badgeNumber;
    Clock::time_point deliveryTime{};
};

struct PendingNotification {
    LocalNotification notification;
    bool reschedule = false;
};

// Where a due notification is shown.
class INotificationSink {
public:
    virtual ~INotificationSink() = default;
    // Shows it; false when it could not be shown.
    virtual bool Show(const LocalNotification& n) = 0;
    // Removes a shown one (nothing when the sink cannot).
    virtual void Close(int id) = 0;
    virtual std::string Name() const = 0;
};

// The freedesktop notification service on the session bus; null when no session bus answers.
std::unique_ptr<INotificationSink> MakeDesktopNotificationSink(const std::string& appName);
// Logs "[Notification] Would show ..." for every notification.
std::unique_ptr<INotificationSink> MakeLogNotificationSink();

class NotificationService {
public:
    using Handler = std::function<void(const PendingNotification&)>;
    // The sink is the desktop one when a session bus answers, else the log one (pass one to choose).
    explicit NotificationService(std::unique_ptr<INotificationSink> sink = nullptr, const std::string& appName = "gatewatch");
    ~NotificationService();

    bool Initialize(std::vector<NotificationChannel> channels);
    bool initialized() const { return initialized_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // A blank notification to fill; none before Initialize.
    std::optional<LocalNotification> CreateNotification() const;
    // Schedules it (an earlier one of the same id is replaced); the pending entry, valid until the
    // next change of the schedule.
    PendingNotification* Schedule(const LocalNotification& n);
    void Cancel(int id);
    void CancelAll();
    void DismissAll();

    // Shows every notification whose time has come; one more than `expireAfter` late (the machine
    // slept through it) is dropped as expired instead.
    void Update(LocalNotification::Clock::time_point now = LocalNotification::Clock::now());
    std::chrono::seconds expireAfter{600};

    int AddDeliveredHandler(Handler h);
    int AddExpiredHandler(Handler h);
    void RemoveHandler(int id);

    const std::map<int, PendingNotification>& scheduled() const { return scheduled_; }
    const std::vector<int>& shown() const { return shown_; }
    std::string sinkName() const { return sink_ ? sink_->Name() : "none"; }

private:
    void Raise(std::map<int, Handler>& handlers, const PendingNotification& p);
    std::unique_ptr<INotificationSink> sink_;
    bool initialized_ = false;
    std::vector<NotificationChannel> channels_;
    std::map<int, PendingNotification> scheduled_;
    std::vector<int> shown_;
    std::map<int, Handler> delivered_, expired_;
    int nextHandler_ = 1;
};

} // namespace engine::platform
