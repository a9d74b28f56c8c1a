/*
 * Keeps a schedule of notifications in memory and passes the due ones to a sink, which talks to
 * the desktop over D-Bus or writes to the log. Update drives it all: it takes due entries out of
 * the schedule, drops those that are too late, shows the rest and reports each outcome to the
 * delivered or expired handlers. Schedule and CreateNotification yield nothing until Initialize
 * has run. The desktop sink remembers the server's number for each notification so that it can
 * replace or close it later.
 */
#include "engine/platform/LocalNotifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Console.h"

namespace engine::platform {

namespace {

// org.freedesktop.Notifications over a private session-bus connection.
class DesktopSink : public INotificationSink {
public:
    // Takes over the caller's reference to the connection, which must be a private one because the
    // destructor closes it.
    DesktopSink(DBusConnection* c, std::string appName) : conn_(c), appName_(std::move(appName)) {}
    ~DesktopSink() override {
        // libdbus wants a private connection closed before its last reference is dropped.
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
    }
    bool Show(const LocalNotification& n) override {
        DBusMessage* m = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                      "org.freedesktop.Notifications", "Notify");
        if (!m) return false;
        const char* app = appName_.c_str();
        auto it = ids_.find(n.id);
        // 0 asks the server for a new notification; a known server id makes it replace the one
        // already on screen.
        dbus_uint32_t replaces = it == ids_.end() ? 0 : it->second;
        const char* icon = n.largeIcon.c_str();
        const char* summary = n.title.c_str();
        const char* body = n.body.c_str();
        // -1 leaves the display time to the notification server.
        dbus_int32_t timeout = -1;
        DBusMessageIter args, sub;
        dbus_message_iter_init_append(m, &args);
        bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
        // The arguments of Notify are positional, so the unused actions and hints still go in as
        // empty arrays, in this order, before the timeout.
        ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &sub) &&
             dbus_message_iter_close_container(&args, &sub);
        ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &sub) &&
             dbus_message_iter_close_container(&args, &sub);
        ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
        if (!ok) {
            dbus_message_unref(m);
            return false;
        }
        DBusError err;
        dbus_error_init(&err);
        // Blocks the calling thread for up to 1000 ms, and Update reaches this for each
        // notification it shows.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn_, m, 1000, &err);
        dbus_message_unref(m);
        if (!reply) {
            Console::Error(std::string("[Notification] The desktop did not show it: ") + (err.message ? err.message : "no reply"));
            dbus_error_free(&err);
            return false;
        }
        dbus_uint32_t serverId = 0;
        // The server picks its own number; keeping it under n.id is what lets a later Show replace
        // this one and Close find it.
        if (dbus_message_get_args(reply, &err, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) ids_[n.id] = serverId;
        dbus_error_free(&err);
        dbus_message_unref(reply);
        return true;
    }
    void Close(int id) override {
        auto it = ids_.find(id);
        if (it == ids_.end()) return;
        DBusMessage* m = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                      "org.freedesktop.Notifications", "CloseNotification");
        if (m) {
            dbus_uint32_t serverId = it->second;
            dbus_message_append_args(m, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID);
            dbus_connection_send(conn_, m, nullptr);
            // No reply is awaited, so the flush is what pushes the queued message out to the bus.
            dbus_connection_flush(conn_);
            dbus_message_unref(m);
        }
        ids_.erase(it);
    }
    std::string Name() const override { return "desktop"; }

private:
    DBusConnection* conn_;
    std::string appName_;
    // From the notification's own id to the number the server gave it.
    std::map<int, dbus_uint32_t> ids_;
};

class LogSink : public INotificationSink {
public:
    bool Show(const LocalNotification& n) override {
        Console::Info("[Notification] Would show #" + std::to_string(n.id) + " \"" + n.title + "\": " + n.body);
        return true;
    }
    void Close(int) override {}
    std::string Name() const override { return "log"; }
};

} // namespace

std::unique_ptr<INotificationSink> MakeDesktopNotificationSink(const std::string& appName) {
    // Only a session bus that is already there: no bus daemon is started for the game.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // Either the address variable is set or a "bus" entry exists in the runtime directory;
    // otherwise the bus is not tried at all. The error_code overload keeps a failed file check
    // from throwing.
    if ((!address || !*address) &&
        (!runtimeDir || !*runtimeDir || !std::filesystem::exists(std::filesystem::path(runtimeDir) / "bus", ec)))
        return nullptr;
    DBusError err;
    dbus_error_init(&err);
    // A private connection belongs to this sink alone; a shared one must not be closed by its
    // user.
    DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    dbus_error_free(&err);
    if (!c) return nullptr;
    // By default libdbus ends the process when a bus connection obtained this way is lost, which
    // would take the game down with it.
    dbus_connection_set_exit_on_disconnect(c, false);
    // The service must be there (or startable) on this bus.
    dbus_error_init(&err);
    bool has = dbus_bus_name_has_owner(c, "org.freedesktop.Notifications", &err);
    dbus_error_free(&err);
    if (!has) {
        dbus_error_init(&err);
        dbus_uint32_t result = 0;
        has = dbus_bus_start_service_by_name(c, "org.freedesktop.Notifications", 0, &result, &err);
        dbus_error_free(&err);
    }
    // No DesktopSink owns the connection yet, so it is released by hand here.
    if (!has) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return nullptr;
    }
    return std::make_unique<DesktopSink>(c, appName);
}

std::unique_ptr<INotificationSink> MakeLogNotificationSink() { return std::make_unique<LogSink>(); }

NotificationService::NotificationService(std::unique_ptr<INotificationSink> sink, const std::string& appName)
    : sink_(std::move(sink)) {
    // The sink passed in wins, then the desktop one, then the log, which can always be made, so
    // sink_ is set once construction ends.
    if (!sink_) sink_ = MakeDesktopNotificationSink(appName);
    if (!sink_) sink_ = MakeLogNotificationSink();
}

NotificationService::~NotificationService() = default;

bool NotificationService::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    initialized_ = true;
    Console::Info("[Notification] Local notifications shown through the " + sinkName() + " service");
    return true;
}

std::optional<LocalNotification> NotificationService::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return LocalNotification{};
}

PendingNotification* NotificationService::Schedule(const LocalNotification& n) {
    if (!initialized_) return nullptr;
    auto& p = scheduled_[n.id];
    p = PendingNotification{n, false};
    return &p;
}

void NotificationService::Cancel(int id) { scheduled_.erase(id); }
void NotificationService::CancelAll() { scheduled_.clear(); }

// Closes what has been shown and leaves the schedule alone.
void NotificationService::DismissAll() {
    for (int id : shown_)
        if (sink_) sink_->Close(id);
    shown_.clear();
}

void NotificationService::Update(LocalNotification::Clock::time_point now) {
    // Due entries are moved out before any handler runs, so a handler may call Schedule or Cancel
    // without disturbing the loop over the map. An entry it schedules waits for the next Update,
    // and cancelling one already collected here has no effect. Entries go out in order of id, not
    // of delivery time.
    std::vector<PendingNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.notification.deliveryTime <= now) {
            due.push_back(std::move(it->second));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& p : due) {
        // With the initial 600 seconds, an entry due at 12:00:00 is still shown at 12:10:00 and
        // expires at 12:10:01.
        if (now - p.notification.deliveryTime > expireAfter) {
            Raise(expired_, p);
            continue;
        }
        if (sink_ && sink_->Show(p.notification)) {
            // Showing an id again keeps it listed once, so DismissAll closes it once.
            if (std::find(shown_.begin(), shown_.end(), p.notification.id) == shown_.end()) shown_.push_back(p.notification.id);
            Raise(delivered_, p);
        } else {
            // A sink that fails is reported as expired too; the entry has already left the
            // schedule and is not tried again.
            Raise(expired_, p);
        }
    }
}

int NotificationService::AddDeliveredHandler(Handler h) {
    // Both kinds of handler draw from one counter, so an id belongs to one map only and
    // RemoveHandler can erase it from both.
    delivered_[nextHandler_] = std::move(h);
    return nextHandler_++;
}
int NotificationService::AddExpiredHandler(Handler h) {
    expired_[nextHandler_] = std::move(h);
    return nextHandler_++;
}
void NotificationService::RemoveHandler(int id) {
    delivered_.erase(id);
    expired_.erase(id);
}

void NotificationService::Raise(std::map<int, Handler>& handlers, const PendingNotification& p) {
    // Iterates over a copy so that a handler may add or remove handlers; one removed during the
    // round is still called in it.
    auto copy = handlers;
    for (auto& [id, h] : copy)
        if (h) h(p);
}

} // namespace engine::platform
