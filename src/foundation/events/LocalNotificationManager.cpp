/*
 * Turns a pause of the game into a set of timed notifications and a resume into their removal.
 * Awake creates the notification service, Start sets up its channels, and Update drives it. On
 * pause, each reminder's delay is worked out in seconds from now, mostly from the time left until
 * local midnight, then added to the current time and handed to the service. Player data is read
 * through the hooks at that moment, so the reminders reflect the state at the pause.
 */
#include "foundation/events/LocalNotificationManager.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/Console.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeKey.h"
#include "foundation/localize/LocalizeUtils.h"

namespace {
engine::Ref<LocalNotificationManager> g_instance;
constexpr double D = 86400.0;  // Constants::TIME_SECONDS_OF_DAY

std::tm Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
std::string Str(std::string_view v) { return std::string(v); }
} // namespace

LocalNotificationManager::ServiceHooks& LocalNotificationManager::Services() {
    // Built on the first call, so hooks can be set before a manager component exists.
    static ServiceHooks hooks;
    return hooks;
}

LocalNotificationManager* LocalNotificationManager::Instance() { return g_instance.Get(); }

void LocalNotificationManager::Awake() {
    g_instance = this;
    // A service assigned before Awake is kept.
    if (!manager) manager = std::make_unique<engine::platform::NotificationService>(nullptr, productName);
    gameObject()->DontDestroyOnLoad();
}

void LocalNotificationManager::Start() { InitLocalNotification(); }

void LocalNotificationManager::OnEnable() {
    if (!manager) return;
    // The returned ids are kept so that OnDisable can remove exactly these handlers; otherwise
    // each disable and enable would add another log line per notification.
    deliveredHandler_ = manager->AddDeliveredHandler([](const engine::platform::PendingNotification& p) {
        Log::Info("Notification with ID \"" + std::to_string(p.notification.id) + "\" shown in foreground.");
    });
    expiredHandler_ = manager->AddExpiredHandler([](const engine::platform::PendingNotification& p) {
        Log::Info("Notification with title \"" + p.notification.title + "\" expired and was not displayed.");
    });
}

void LocalNotificationManager::OnDisable() {
    if (!manager) return;
    manager->RemoveHandler(deliveredHandler_);
    manager->RemoveHandler(expiredHandler_);
}

void LocalNotificationManager::OnDestroy() {
    // A newer manager may have taken the slot; it must not be cleared by the old one going away.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void LocalNotificationManager::Update() {
    if (manager) manager->Update();
}

void LocalNotificationManager::InitLocalNotification() {
    // Reached from Start and from Ready, so a second call has to be harmless.
    if (!manager || manager->initialized()) return;
    Log::Info("Init Channel Notify");
    manager->Initialize({{CHANNEL_ID, "Default Game Channel", "Generic notifications"},
                         {REMINDER_ID, "Reminder Channel", "Reminder notifications"}});
}

std::time_t LocalNotificationManager::Now() const {
    return Services().localNow ? Services().localNow() : std::time(nullptr);
}

double LocalNotificationManager::GetSecondsUtilEndDay() const {
    const std::time_t now = Now();
    std::tm tm = Local(now);
    // Hour 24 is out of range on purpose: mktime carries it into 00:00 of the next day, across
    // month and year ends too. At 22:30:00 the result is 5400.
    tm.tm_hour = 24;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return std::difftime(std::mktime(&tm), now);
}

void LocalNotificationManager::SendLocalNotification(int typeNotify, const std::string& title, const std::string& body,
                                                     std::time_t deliveryTime) {
    // Defaults: no badge number, rescheduling on, and an empty channel id, which SendNotification
    // replaces with CHANNEL_ID.
    SendNotification(typeNotify, title, body, deliveryTime, std::nullopt, true, "", "icon_small", "icon_large");
}

void LocalNotificationManager::SendNotification(int typeNotify, const std::string& title, const std::string& body,
                                                std::time_t deliveryTime, std::optional<int> badgeNumber, bool reschedule,
                                                const std::string& channelId, const std::string& smallIcon,
                                                const std::string& largeIcon) {
    if (!manager) return;
    auto n = manager->CreateNotification();
    if (!n) return;
    // The reminder kind doubles as the notification id, which is why CancleLocalNotificaiton can
    // cancel by kind.
    n->id = typeNotify;
    n->title = title;
    n->body = body;
    n->group = channelId.empty() ? CHANNEL_ID : channelId;
    n->deliveryTime = engine::platform::LocalNotification::Clock::from_time_t(deliveryTime);
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    n->badgeNumber = badgeNumber;
    // The reschedule flag belongs to the pending record, not to the notification, so it can be set
    // only once Schedule has returned one.
    if (auto* pending = manager->Schedule(*n)) pending->reschedule = reschedule;
    std::tm tm = Local(deliveryTime);
    // The log shows the time of day without the date, so a reminder days ahead looks like one for
    // today.
    char when[16];
    std::strftime(when, sizeof when, "%H:%M:%S", &tm);
    engine::Console::Info("Queued event with ID \"" + std::to_string(typeNotify) + "\" at time " + when);
}

void LocalNotificationManager::CancelAllPendingNotification() {
    if (!Ready()) return;
    manager->CancelAll();
    Log::Info("Cancelled All notifications");
}

void LocalNotificationManager::DismissAllNotifications() {
    if (!Ready()) return;
    manager->DismissAll();
    Log::Info("Dismiss All notifications");
}

void LocalNotificationManager::CancleLocalNotificaiton(int typeNotify) {
    if (Ready()) manager->Cancel(typeNotify);
}

// More than a query: it may set up the service, so a false result can still have changed state.
bool LocalNotificationManager::Ready() {
    if (!manager) return false;
    if (manager->initialized()) return true;
    InitLocalNotification();
    return false;
}

void LocalNotificationManager::Schedule(TYPE_EVENT_NOTIFY id, const std::string& bodyKey, double delaySeconds) {
    const std::time_t at = Now() + static_cast<std::time_t>(delaySeconds);
    // The text is looked up now, at the pause, not at delivery. The cast above drops fractions of
    // a second.
    SendLocalNotification(static_cast<int>(id), productName, LocalizeUtils::GetText(bodyKey), at);
}

void LocalNotificationManager::OnApplicationPause(bool pause) {
    // A throwing hook ends the pass with a warning: reminders scheduled before it stay, and those
    // after it are not scheduled.
    try {
        if (!pause) {
            // Runs before the CanPushNotification test, so a resume clears old reminders whatever
            // that flag says.
            CancelAllPendingNotification();
            DismissAllNotifications();
            return;
        }
        if (!CanPushNotification) return;
        const auto& s = Services();
        // Seconds to midnight, the anchor for the delays below: M + 0.5 * D is noon tomorrow.
        const double M = GetSecondsUtilEndDay();
        const std::tm now = Local(Now());

        // Noon on the third day from now. Paused Monday at 20:00, M is 14400 and the sum 230400 s,
        // or 64 hours: Thursday 12:00.
        const double offline = 2 * D + 0.5 * D + M;
        Log::Info("[Notification] Time until 3 Days: " + std::to_string(offline));
        Schedule(TYPE_EVENT_NOTIFY::OFFLINE_3_DAYS, Str(LocalizeKey::NOTIFY_OFFLINE_3_DAYS_DETAIL), offline);

        // Days until Sunday (tm_wday 0), and 0 on Sunday itself; a Wednesday gives 4.
        const int d = (7 - now.tm_wday) % 7;
        // From 12:00 on Sunday this week's noon has passed, so no weekend reminder is scheduled.
        if (!(now.tm_wday == 0 && now.tm_hour > 11)) {
            // Noon on Sunday. On Sunday at 09:00, d is 0 and M is 54000: -86400 + 43200 + 54000 =
            // 10800 s, three hours ahead.
            const double weekend = D * (d - 1) + 0.5 * D + M;
            Log::Info("[Notification] Time until weekend: " + std::to_string(weekend));
            Schedule(TYPE_EVENT_NOTIFY::WEEKEND, Str(LocalizeKey::NOTIFY_WEEKEND_DETAIL), weekend);
        }

        if (auto checkIn = s.checkIn ? s.checkIn() : std::nullopt) {
            const auto [dayIndex, received] = *checkIn;
            double delay;
            // Noon tomorrow when today's gift is taken or noon has passed, otherwise noon today;
            // at 09:30 the latter is 9000 s away.
            if (now.tm_hour > 11 || received) {
                delay = M + 0.5 * D;
            } else {
                std::tm noon = now;
                noon.tm_hour = 12;
                noon.tm_min = 0;
                noon.tm_sec = 0;
                delay = std::difftime(std::mktime(&noon), Now());
            }
            const auto& big = ConfigStatics::DAYS_HAVE_BIG_GIFT;
            // The list counts days from 1 and dayIndex from 0, so index 6 is looked up as day 7.
            if (std::find(big.begin(), big.end(), dayIndex + 1) != big.end()) {
                Log::Info("[Notification] Time until receive big gift check in: " + std::to_string(delay));
                Schedule(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN_BIG_GIFT, Str(LocalizeKey::NOTIFY_CHECKIN_BIG_GIFT_DETAIL), delay);
            } else {
                Log::Info("[Notification] Time until reset check in: " + std::to_string(delay));
                Schedule(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN, Str(LocalizeKey::NOTIFY_CHECKIN_DETAIL), delay);
            }
        }

        if (auto full = s.secondsToFullMine ? s.secondsToFullMine() : std::nullopt) {
            // A mine already full gets no reminder, and an unset switch counts as off.
            if (*full > 0 && s.crystalMineSwitch && s.crystalMineSwitch()) {
                Log::Info("[Notification] Time until collect crystal: " + std::to_string(*full));
                Schedule(TYPE_EVENT_NOTIFY::COLLECT_CRYSTAL, Str(LocalizeKey::NOTIFY_CRYSTAL_DETAIL), static_cast<double>(*full));
            }
        }

        if (auto chest = s.timeFreeOpenRune ? s.timeFreeOpenRune() : std::nullopt) {
            // Both times are on the server's clock when its hook is set, which makes r a plain
            // duration. It can then be added to the device's time even if the two clocks differ:
            // chest at 5000, server at 1400, delivery 3600 s from now.
            const int64_t r = *chest - (s.serverNowSeconds ? s.serverNowSeconds() : static_cast<int64_t>(std::time(nullptr)));
            if (r > 0 && s.runeChestSwitch && s.runeChestSwitch()) {
                static std::mt19937 platformRandom{std::random_device{}()};
                // Both bounds are included, so the range must match the three keys below.
                const int index = std::uniform_int_distribution<int>(0, 2)(platformRandom);
                Log::Info("[Notification] indexRand: " + std::to_string(index));
                const std::string_view keys[] = {LocalizeKey::NOTIFY_RUNE_CHEST_DETAIL_0, LocalizeKey::NOTIFY_RUNE_CHEST_DETAIL_1,
                                                 LocalizeKey::NOTIFY_RUNE_CHEST_DETAIL_2};
                std::string body = LocalizeUtils::GetText(keys[index]);
                // An empty text, or the key itself coming back, counts as untranslated and falls
                // back to the first message.
                if (body.empty() || body == keys[index]) body = LocalizeUtils::GetText(LocalizeKey::NOTIFY_RUNE_CHEST_DETAIL_0);
                Log::Info("[Notification] Time until open rune chest free: " + std::to_string(r));
                SendLocalNotification(static_cast<int>(TYPE_EVENT_NOTIFY::OPEN_RUNE_CHEST), productName, body,
                                      Now() + static_cast<std::time_t>(r));
            }
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Notification] ") + e.what());
    }
}
