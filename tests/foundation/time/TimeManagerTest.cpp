/*
 * Tests the time service against a device clock that moves only when a test writes to it, while
 * stepping the engine moves frame time and real time. The fixture swaps the service's static
 * clock, zone and week settings for fixed ones before each test and puts them back afterwards.
 * Before a successful sync the service reads the device clock. After one it counts on from the
 * server time by engine real time, so many tests set the device clock, step the runtime, then
 * compare. Later tests plug fake loading, notice and region services into the global registry, or
 * let a timer component post events through the dispatcher.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/LockScene.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/Timer.h"

using engine::ConsoleCapture;

namespace {
// Milliseconds since the Unix epoch. Stepping the runtime does not move it, so a test can advance
// engine time and device time independently.
int64_t g_deviceMs = 0;

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<TimeManager>::Reset();
        // This offset and the clock hooks below are static members rather than state of the
        // singleton instance, so they are set one by one next to the reset.
        TimeManager::deltaMilisecondsWithServer = 0;
        savedClock = TimeManager::deviceUtcClock;
        savedZone = TimeManager::deviceZoneOffsetMinutes;
        TimeManager::deviceUtcClock = [] { return g_deviceMs; };
        TimeManager::deviceZoneOffsetMinutes = [](int64_t) { return 0; };
        savedFirstDay = TimeManager::firstDayOfWeek;
        TimeManager::firstDayOfWeek = 0;
        g_deviceMs = DateTime::FromParts(2024, 5, 6, 12, 0, 0, 0, DateTimeKind::Utc).ms; // a Monday
    }
    void TearDown() override {
        Singleton<TimeManager>::Reset();
        TimeManager::deltaMilisecondsWithServer = 0;
        TimeManager::deviceUtcClock = savedClock;
        TimeManager::deviceZoneOffsetMinutes = savedZone;
        TimeManager::firstDayOfWeek = savedFirstDay;
        // The tests register objects that are locals of the test body, so the pointers must be
        // cleared here or the next test would find services that no longer exist.
        FoundationServices::SetRegion(nullptr);
        FoundationServices::SetLoading(nullptr);
        FoundationServices::SetNotice(nullptr);
        FoundationServices::SetTextLookup(nullptr);
    }
    TimeManager& tm() { return TimeManager::Instance(); }
    int savedFirstDay = 0;
    engine::Runtime rt;
    std::function<int64_t()> savedClock;
    std::function<int(int64_t)> savedZone;
};

// Returns seconds, while g_deviceMs holds milliseconds; that is why tests multiply by 1000 when
// they set the clock from it.
int64_t Utc(int y, int mo, int d, int h, int mi, int s) {
    return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).ms / 1000;
}
} // namespace

TEST_F(TimeManagerTest, FrameTimeFollowsTheEngine) {
    rt.Step();
    EXPECT_NEAR(tm().GetDeltaTime(), 1.0f / 60.0f, 1e-6);
    tm().SetTimeScale(0);
    EXPECT_EQ(tm().GetTimeScale(), 0);
    float realBefore = tm().GetRealtimeSinceStartup();
    rt.Step();
    EXPECT_EQ(tm().GetDeltaTime(), 0);
    EXPECT_GT(tm().GetRealtimeSinceStartup(), realBefore);
    // A negative engine frame time: time scale over the target frame rate.
    tm().SetTimeScale(1);
    engine::Time::SetTargetFrameRate(30);
    // Set by hand after the last Step, because a Step writes the frame time itself. With scale 1
    // and a target of 30 the fallback gives 1/30.
    rt.time().deltaTime = -1;
    EXPECT_NEAR(tm().GetDeltaTime(), 1.0f / 30.0f, 1e-7);
}

TEST_F(TimeManagerTest, UnsyncedClockReadsTheDevice) {
    EXPECT_FALSE(tm().IsSyncedTimeWithServer());
    EXPECT_EQ(tm().Now().ms, g_deviceMs);
    EXPECT_EQ(tm().Now().kind, DateTimeKind::Utc);
    g_deviceMs += 5000;
    EXPECT_EQ(tm().NowInSeconds(), g_deviceMs / 1000);
}

TEST_F(TimeManagerTest, SyncCountsFromServerTimeWithRealTime) {
    // Real time is already at 30 s when the sync happens. Now() must count from the moment of the
    // sync, not from engine start, or it would be 30 s ahead of the server time below.
    rt.RunFor(30);
    DateTime server = DateTime::FromUnixMs(g_deviceMs + 3600 * 1000);
    {
        ConsoleCapture cap;
        tm().Setup(server, true);
        EXPECT_TRUE(cap.Contains("[Time] Delta Seconds With Server: 3600"));
        EXPECT_TRUE(cap.Contains("[Time] Is sync time success: True"));
    }
    EXPECT_TRUE(tm().IsSyncedTimeWithServer());
    EXPECT_NEAR(double(tm().Now().ms), double(server.ms), 20);
    // The device clock moves; the synced clock does not care.
    g_deviceMs += 7 * 86400 * 1000LL;
    rt.RunFor(10);
    // 10 s of engine time add 10000 ms to the server time, while the week added to the device
    // clock does not show. The tolerance of 40 ms is a little over two frames of 1/60 s.
    EXPECT_NEAR(double(tm().Now().ms), double(server.ms + 10000), 40);

    // A second sync changes nothing and logs nothing.
    ConsoleCapture cap;
    int64_t delta = TimeManager::deltaMilisecondsWithServer;
    // The epoch is far from the first server time, so accepting this call would change the offset
    // by decades.
    tm().Setup(DateTime::FromUnixMs(0), true);
    EXPECT_EQ(TimeManager::deltaMilisecondsWithServer, delta);
    EXPECT_EQ(cap.Lines().size(), 0u);
}

TEST_F(TimeManagerTest, FailedSyncStaysOnDeviceTimeAndLogsStatus) {
    ConsoleCapture cap;
    tm().Setup(TimeManager::DeviceUtcNow(), false);
    EXPECT_FALSE(tm().IsSyncedTimeWithServer());
    EXPECT_TRUE(cap.Contains("[Time] Current time UTC: "));
    EXPECT_TRUE(cap.Contains("[Time] Is sync time success: False"));
    EXPECT_EQ(tm().Now().ms, g_deviceMs);
}

TEST_F(TimeManagerTest, DurationAndStampTexts) {
    struct Case {
        int64_t seconds;
        const char* expected;
    };
    // Hours are not carried into days: 90061 s is 25 h, 1 min and 1 s, and 100 hours take three
    // digits. A negative duration reads as zero.
    for (auto c : std::vector<Case>{{0, "00:00:00"}, {-5, "00:00:00"}, {90061, "25:01:01"}, {59, "00:00:59"},
                                    {360000, "100:00:00"}})
        EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(c.seconds), c.expected) << c.seconds;

    DateTime t = DateTime::FromParts(2020, 1, 2, 15, 4, 5);
    EXPECT_EQ(TimeManager::FormatTimeToSeconds(t), 20200102150405LL); // 24-hour clock
    EXPECT_EQ(TimeManager::FormatTimeToDays(t), 20200102LL);
    EXPECT_EQ(TimeManager::FormatSecondsToYYYYMMDD(Utc(2021, 12, 31, 23, 59, 59)), "2021-12-31");

    // A stamp reads back to the same time; a stamp of an older save (12-hour clock) reads as
    // the hour it holds.
    DateTime back = tm().ToDateTimeFromLongString("20200102150405");
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.kind, DateTimeKind::Unspecified);
    EXPECT_EQ(tm().ToDateTimeFromLongString("20200102030405").Hour(), 3);

    ConsoleCapture cap;
    DateTime bad = tm().ToDateTimeFromLongString("not a date");
    EXPECT_EQ(cap.Count("FormatException"), 1);
    // Text that cannot be parsed yields the current time, here the device time as no sync took
    // place, and not an empty date.
    EXPECT_EQ(bad.ms, g_deviceMs);
}

TEST_F(TimeManagerTest, EpochConversions) {
    EXPECT_EQ(TimeManager::ToSeconds(TimeManager::ToDateTimeFromSeconds(1234567)), 1234567);
    EXPECT_EQ(TimeManager::ToDays(int64_t(86400 * 3 + 5)), 3);
    // Division truncates toward zero: -86401 / 86400 gives -1, where rounding down would give -2.
    EXPECT_EQ(TimeManager::DayFromTime(-86401), -1);
    EXPECT_EQ(TimeManager::ToMiliseconds(TimeManager::ToDateTimeFromMiliseconds(-1500)), -1500);
    // An unspecified value is the device's local time.
    TimeManager::deviceZoneOffsetMinutes = [](int64_t) { return 120; };
    // With the zone two hours ahead of UTC, 02:00 local is 00:00 UTC.
    DateTime local = DateTime::FromParts(2024, 1, 1, 2, 0, 0);
    EXPECT_EQ(TimeManager::ToSeconds(local), Utc(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(tm().GetMidnightTime().kind, DateTimeKind::Unspecified);
}

TEST_F(TimeManagerTest, DayBoundariesScaledByGameDay) {
    g_deviceMs = Utc(2024, 5, 6, 23, 0, 0) * 1000;
    EXPECT_EQ(tm().EndTimeOfDaySeconds(), Utc(2024, 5, 6, 23, 59, 59));
    EXPECT_EQ(tm().StartTimeOfDaySeconds(), Utc(2024, 5, 6, 0, 0, 0));
    EXPECT_EQ(tm().EndTimeOfDay().Millisecond(), 999);
    EXPECT_EQ(tm().GetEndTimeOfDaySeconds(), Utc(2024, 5, 6, 23, 59, 59));
    // The day ends at 23:59:59, not at midnight, so 3599 s remain at 23:00:00.
    EXPECT_EQ(tm().GetEndTimeOfDaySecondsRemain(), 3599);
    // The argument shifts the result by whole days.
    EXPECT_EQ(tm().GetEndTimeOfDaySeconds(2), Utc(2024, 5, 6, 23, 59, 59) + 2 * 86400);
    g_deviceMs = Utc(2024, 5, 6, 23, 59, 52) * 1000;
    // 7 s remain until 23:59:59, but they come out as 6 after scaling and truncation.
    EXPECT_EQ(tm().GetEndTimeOfDaySeconds(), Utc(2024, 5, 6, 23, 59, 58)); // single-precision arithmetic

    auto* o = engine::Object::Create("lock");
    auto* lock = o->AddComponent<LockScene>();
    ASSERT_EQ(LockScene::Instance, lock);
    lock->SetTimeOfDay(3600);
    g_deviceMs = Utc(2024, 5, 6, 23, 0, 0) * 1000;
    // A lock scene with a 3600 s day shrinks the remaining time: 3599 / 86400 * 3600 is about
    // 149.96, cut to 149.
    EXPECT_EQ(tm().GetEndTimeOfDaySeconds(), tm().NowInSeconds() + 149);
    // 82800 s since midnight shrink to about 3450. The expected value is computed in the same
    // float steps so that rounding and truncation agree with the service.
    EXPECT_EQ(tm().GetStartTimeOfDaySeconds(), tm().NowInSeconds() + int64_t(float(-82800) / 86400.0f * 3600.0f));
    engine::Object::Destroy(o);
    // Destruction takes effect at the end of a frame, so a Step is needed before Instance is
    // cleared.
    rt.Step();
    EXPECT_EQ(LockScene::Instance, nullptr);
}

TEST_F(TimeManagerTest, WeekEndsAfterTheLastDayOfTheCultureWeek) {
    TimeManager::firstDayOfWeek = 1; // Monday
    g_deviceMs = Utc(2024, 5, 6, 10, 0, 0) * 1000; // Monday
    EXPECT_EQ(tm().GetEndTimeOfWeekSeconds(), Utc(2024, 5, 13, 0, 0, 0));
    g_deviceMs = Utc(2024, 5, 12, 10, 0, 0) * 1000; // Sunday
    EXPECT_EQ(tm().GetEndTimeOfWeekSeconds(), Utc(2024, 5, 13, 0, 0, 0));
    TimeManager::firstDayOfWeek = 0; // Sunday
    // The clock still stands on Sunday 12 May. With Sunday as first day that date opens a new
    // week, so the end moves from the 13th to the 19th.
    EXPECT_EQ(tm().GetEndTimeOfWeekSeconds(), Utc(2024, 5, 19, 0, 0, 0));
}

TEST_F(TimeManagerTest, TheFirstDayOfTheWeekComesFromTheRegionalSettings) {
    // The two week values of a locale's time settings: a reference day that starts a week and
    // the first weekday counted from it.
    struct Case {
        int weekStartDate, firstWeekday, expected;
        const char* what;
    };
    // The result is the weekday of the reference date plus firstWeekday - 1, with Sunday as 0. 30
    // November 1997 is a Sunday, so 2 gives 1 and 7 gives 6; 1 December is a Monday, so 1 gives 1.
    for (const Case& c : {Case{19971130, 1, 0, "a Sunday-first region (en_US)"},
                          Case{19971130, 2, 1, "a Monday-first region (de_DE, en_GB)"},
                          Case{19971130, 7, 6, "a Saturday-first region"},
                          Case{19971201, 1, 1, "a reference Monday, counted from itself"},
                          Case{0, 1, 0, "no week values: Sunday"},
                          Case{19971130, 9, 0, "a weekday out of range: Sunday"}})
        EXPECT_EQ(TimeManager::FirstDayOfWeekFrom(c.weekStartDate, c.firstWeekday), c.expected) << c.what;
    EXPECT_EQ(TimeManager::FirstDayOfWeekOfLocale("C"), 0);
    EXPECT_EQ(TimeManager::FirstDayOfWeekOfLocale("xx_NOWHERE.UTF-8"), 0) << "a locale not installed reads Sunday";
    EXPECT_EQ(TimeManager::FirstDayOfWeekOfLocale(""), savedFirstDay) << "the device's settings, read at start";
}

TEST_F(TimeManagerTest, LocalisedDurationPattern) {
    struct Lookup : ITextLookup {
        std::optional<std::string> GetText(const std::string& key) override {
            if (key == "gameplay/format_dd_hh_mm_ss") return std::string("{0} {1} {2} {3}");
            return std::nullopt;
        }
    } lookup;
    FoundationServices::SetTextLookup(&lookup);
    EXPECT_EQ(tm().FormatSecondsToDDHHMMSS(90061, "d", "h", "m", "s"), "1d 1h 1m 1s");
    ConsoleCapture cap;
    // A value too large to convert is logged once and gives plain zeros without the unit texts.
    EXPECT_EQ(tm().FormatSecondsToDDHHMMSS(INT64_MAX, "d", "h", "m", "s"), "0 0 0 0");
    EXPECT_EQ(cap.Count("[Time] "), 1);
}

namespace {
struct FakeOverlay : ILoadingOverlay {
    int shown = 0, hidden = 0;
    void ShowLoading(float alpha, float, bool) override {
        EXPECT_FLOAT_EQ(alpha, 0.5f);
        ++shown;
    }
    void HideLoading(bool force) override {
        EXPECT_FALSE(force);
        ++hidden;
    }
};
struct FakeNotice : INoticePopup {
    std::vector<std::string> texts;
    void ShowNotice(const std::string& t) override { texts.push_back(t); }
};
// Replies before GetRegion returns. Setup must come before the callback, because the waiting
// action expects a synced clock when it runs.
struct FakeRegion : IRegionClient {
    bool succeed = true;
    int calls = 0;
    void GetRegion(std::function<void(bool, const std::string&)> cb) override {
        ++calls;
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), succeed);
        cb(succeed, "vn");
    }
};
} // namespace

TEST_F(TimeManagerTest, ExecuteIfSyncedTime) {
    FakeOverlay overlay;
    FakeNotice notice;
    FoundationServices::SetLoading(&overlay);
    FoundationServices::SetNotice(&notice);

    // Without a server layer the request fails: notice shown, action dropped.
    int runs = 0;
    tm().ExecuteIfSyncedTime([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(overlay.shown, 1);
    EXPECT_EQ(overlay.hidden, 1);
    ASSERT_EQ(notice.texts.size(), 1u);
    EXPECT_EQ(notice.texts[0], "social/connect_internet");

    // A successful reply syncs the clock, then the action runs once; one that throws is logged
    // and not reported as a failed reply.
    FakeRegion region;
    FoundationServices::SetRegion(&region);
    {
        ConsoleCapture cap;
        tm().ExecuteIfSyncedTime([&] {
            ++runs;
            EXPECT_TRUE(TimeManager::Instance().IsSyncedTimeWithServer());
            throw std::runtime_error("boom");
        });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(cap.Count("boom"), 1);
        // Still the one notice from the first, failed request: an exception from the action adds
        // none.
        EXPECT_EQ(notice.texts.size(), 1u);
    }
    // Synced: runs at once, no overlay, no request.
    tm().ExecuteIfSyncedTime([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    // The two showings belong to the two earlier requests; only the second of them reached the
    // region client, hence one call.
    EXPECT_EQ(overlay.shown, 2);
    EXPECT_EQ(region.calls, 1);
}

TEST_F(TimeManagerTest, TimerPostsOncePerClockSecond) {
    auto* d = engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
    int ticks = 0;
    d->RegisterListener(EventID::NEXT_ONLINE_SECOND, EventDispatcher::Listener([&](engine::Component* sender, const std::any&) {
                            // The event names the dispatcher as its sender, not the timer that
                            // triggers it.
                            EXPECT_EQ(sender, d);
                            ++ticks;
                        }));
    engine::Object::Create("timer")->AddComponent<Timer>();
    rt.Step();
    EXPECT_EQ(ticks, 0);
    g_deviceMs += 999;
    rt.Step();
    EXPECT_EQ(ticks, 0);
    g_deviceMs += 1;
    rt.Step();
    EXPECT_EQ(ticks, 1);
    g_deviceMs += 5000; // missed seconds are not made up
    // The jump gives one tick and the next second is counted from the new time, so the second Step
    // adds nothing.
    rt.Step();
    rt.Step();
    EXPECT_EQ(ticks, 2);
    g_deviceMs -= 3000; // clock moved back: no tick until a full second past the last one
    rt.Step();
    g_deviceMs += 3500;
    rt.Step();
    // Counted from the last tick, the clock went to -3000 ms and then to +500 ms, still short of a
    // second. The next 500 ms complete it.
    EXPECT_EQ(ticks, 2);
    g_deviceMs += 500;
    rt.Step();
    EXPECT_EQ(ticks, 3);
}
