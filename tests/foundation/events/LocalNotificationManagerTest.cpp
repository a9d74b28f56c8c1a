// The reminders scheduled when the game pauses, at fixed local times (UTC here): offline at 12:00
// on the third day, the weekend at Sunday 12:00, the check-in at the next 12:00 (the big gift on
// calendar days 7, 14, 21, 28), the mine and the rune chest when they have time left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Engine.h"
#include "foundation/events/LocalNotificationManager.h"

using engine::platform::LocalNotification;

namespace {
// Takes the month and day as written on a calendar; tm counts years from 1900 and months from 0,
// so December 2026 goes in as 126 and 11.
std::time_t At(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // timegm reads the fields as UTC whatever TZ says, where mktime would use the local zone.
    return timegm(&tm);
}

class LocalNotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the manager works out any noon, so that its local 12:00 is the same moment as
        // At(..., 12, 0). tzset makes the C library read the variable again.
        setenv("TZ", "UTC", 1);
        tzset();
        rt = std::make_unique<engine::Runtime>();
        auto* o = engine::Object::Create("Notifications");
        m = o->AddComponent<LocalNotificationManager>();
        m->manager = std::make_unique<engine::platform::NotificationService>(engine::platform::MakeLogNotificationSink());
        m->InitLocalNotification();
        // With this flag off a pause schedules nothing, as the last test shows, so the other tests
        // depend on it.
        m->CanPushNotification = true;
    }
    void TearDown() override {
        // The hooks are static and hold lambdas set by a test; emptied here, they can't carry over
        // into the next one.
        LocalNotificationManager::Services() = {};
        rt.reset();
    }
    // The delivery time of a scheduled id, or 0.
    std::time_t When(TYPE_EVENT_NOTIFY id) const {
        // The schedule is keyed by the number of the enum value. 0 can stand for "not scheduled"
        // because the tests use moments in 2026.
        auto it = m->manager->scheduled().find(static_cast<int>(id));
        return it == m->manager->scheduled().end() ? 0 : LocalNotification::Clock::to_time_t(it->second.notification.deliveryTime);
    }
    // Sets the clock, then pauses. The lambda copies now, since the hook stays in place after this
    // call returns.
    void PauseAt(std::time_t now) {
        LocalNotificationManager::Services().localNow = [now] { return now; };
        m->OnApplicationPause(true);
    }
    std::unique_ptr<engine::Runtime> rt;
    LocalNotificationManager* m = nullptr;
};
} // namespace

TEST_F(LocalNotificationManagerTest, WednesdayEveningSchedulesTheWeekAhead) {
    auto& s = LocalNotificationManager::Services();
    // The pair is the zero-based calendar day and whether today's gift is taken. Index 2 is far
    // from a seventh day, so the ordinary reminder is due and not the big gift.
    s.checkIn = [] { return std::optional<std::pair<int, bool>>({2, false}); };
    PauseAt(At(2026, 12, 23, 20, 0));  // a Wednesday
    // The third day counts from the date of the pause: the 23rd plus three is the 26th, at noon
    // and not at 20:00.
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::OFFLINE_3_DAYS), At(2026, 12, 26, 12, 0));
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::WEEKEND), At(2026, 12, 27, 12, 0));
    // 20:00 is past today's noon, so the check-in moves to noon on the 24th.
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN), At(2026, 12, 24, 12, 0));
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN_BIG_GIFT), 0);
    const auto& n = m->manager->scheduled().at(static_cast<int>(TYPE_EVENT_NOTIFY::WEEKEND)).notification;
    EXPECT_EQ(n.group, "game_channel");
    EXPECT_EQ(n.title, "gatewatch");
    EXPECT_EQ(n.smallIcon, "icon_small");
}

TEST_F(LocalNotificationManagerTest, SundayNoonAndMorningCheckInCases) {
    // One minute before Sunday noon the reminder still goes out today.
    PauseAt(At(2026, 12, 27, 11, 59));
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::WEEKEND), At(2026, 12, 27, 12, 0));
    // A resume clears the whole schedule, so what the second pause leaves is its own work.
    m->OnApplicationPause(false);
    EXPECT_TRUE(m->manager->scheduled().empty());
    // At 12:00 exactly the moment no longer counts as ahead, and the reminder is left out instead
    // of moving to the next Sunday.
    PauseAt(At(2026, 12, 27, 12, 0));
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::WEEKEND), 0);
    m->OnApplicationPause(false);

    // 09:00, today's gift not taken, calendar day index 6: the big gift at 12:00 today.
    LocalNotificationManager::Services().checkIn = [] { return std::optional<std::pair<int, bool>>({6, false}); };
    PauseAt(At(2026, 12, 22, 9, 0));
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN_BIG_GIFT), At(2026, 12, 22, 12, 0));
    // The two check-in reminders exclude each other: the big gift takes the place of the ordinary
    // one.
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CHECKIN), 0);
}

TEST_F(LocalNotificationManagerTest, MineAndChestNeedTimeLeftAndTheirSwitches) {
    auto& s = LocalNotificationManager::Services();
    const std::time_t now = At(2026, 12, 22, 15, 0);
    s.serverNowSeconds = [now] { return static_cast<int64_t>(now); };
    s.crystalMineSwitch = [] { return true; };
    s.runeChestSwitch = [] { return true; };
    s.secondsToFullMine = [] { return std::optional<int64_t>(0); };  // already full
    // This hook gives a moment in server seconds, here ten minutes ahead, while secondsToFullMine
    // gives a length of time. The two must not be mixed up.
    s.timeFreeOpenRune = [now] { return std::optional<int64_t>(now + 600); };
    PauseAt(now);
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CRYSTAL), 0);
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::OPEN_RUNE_CHEST), now + 600);
    // Whichever body was drawn, it is a text (the key without its slash falls back to the first).
    EXPECT_FALSE(m->manager->scheduled().at(5).notification.body.empty());
    EXPECT_EQ(m->manager->scheduled().at(5).notification.body.find("notificationnotif"), std::string::npos);

    // The other half of the condition: now an hour is left, but the switch is off, and either one
    // alone keeps the mine's reminder out.
    s.secondsToFullMine = [] { return std::optional<int64_t>(3600); };
    s.crystalMineSwitch = [] { return false; };
    m->OnApplicationPause(false);
    PauseAt(now);
    EXPECT_EQ(When(TYPE_EVENT_NOTIFY::COLLECT_CRYSTAL), 0);
}

TEST_F(LocalNotificationManagerTest, NothingBeforeTheTapToPlayResumeStillClears) {
    m->CanPushNotification = false;
    PauseAt(At(2026, 12, 23, 20, 0));
    EXPECT_TRUE(m->manager->scheduled().empty());
    // Put in directly, past the flag, so that the resume has something to clear; an empty schedule
    // would prove nothing.
    m->manager->Schedule(LocalNotification{});
    m->OnApplicationPause(false);
    EXPECT_TRUE(m->manager->scheduled().empty());
}
