/*
 * Provides the game clock, the day and week boundaries built on it, and conversions between times,
 * numbers and text. Until a sync succeeds, Now() follows the device clock plus the offset;
 * afterwards it runs from a fixed base moment plus the engine's real-time counter, so changing the
 * device clock no longer moves it. The boundaries in seconds are taken from Now() and then scaled
 * to the day length that LockScene gives. ExecuteIfSyncedTime puts the region request in front of
 * actions that need the synced clock.
 */
#include "foundation/time/TimeManager.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "engine/core/Time.h"
#include "foundation/core/Constants.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"

const DateTime TimeManager::Jan1st1970{0, DateTimeKind::Utc};
int64_t TimeManager::deltaMilisecondsWithServer = 0;
// Worked out once at start-up; the empty name selects the locale set in the environment.
int TimeManager::firstDayOfWeek = TimeManager::FirstDayOfWeekOfLocale("");

std::function<int64_t()> TimeManager::deviceUtcClock = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
};

// Gives the minutes to subtract from a local wall-clock time to reach UTC. The parts are split
// without a zone and read back as local time; the difference is the offset. In a zone two hours
// ahead, 12:00 reads back as 10:00 UTC, so 7200 seconds give 120.
std::function<int(int64_t)> TimeManager::deviceZoneOffsetMinutes = [](int64_t wallMs) {
    std::time_t wall = std::time_t(wallMs / 1000);
    std::tm parts{};
    gmtime_r(&wall, &parts); // the wall-clock parts
    // Lets mktime decide whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    std::time_t asLocal = std::mktime(&parts);
    if (asLocal == std::time_t(-1)) return 0;
    return int((int64_t(wall) - int64_t(asLocal)) / 60);
};

// Counts on from the weekday of the reference date: 19971130 is a Sunday (0), so first weekday 2
// gives 0 + 2 - 1 = 1, Monday. Values out of range fall back to 0, Sunday.
int TimeManager::FirstDayOfWeekFrom(int weekStartDate, int firstWeekday) {
    const int year = weekStartDate / 10000, month = weekStartDate / 100 % 100, day = weekStartDate % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || firstWeekday < 1 || firstWeekday > 7) return 0;
    const int start = DateTime::FromParts(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc).DayOfWeek();
    return (start + firstWeekday - 1) % 7;
}

int TimeManager::FirstDayOfWeekOfLocale(const char* localeName) {
    locale_t loc = newlocale(LC_TIME_MASK, localeName ? localeName : "", locale_t(0));
    if (loc == locale_t(0)) return 0;
    // glibc: the week's reference day as a number yyyymmdd (a word handed back in the place of
    // the text pointer), and the first weekday (1..7) from it.
    const char* week = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc);
    const auto weekStart = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(week));
    const char* first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc);
    // The weekday is the value of the byte itself, not a digit character. It is read before
    // freelocale, because the text belongs to the locale.
    const int firstWeekday = first ? int(static_cast<unsigned char>(first[0])) : 1;
    freelocale(loc);
    return FirstDayOfWeekFrom(int(weekStart), firstWeekday);
}

namespace {
double RealSeconds() {
    double t = engine::Time::realtimeSinceStartup();
    return t > 0 ? t : 0.0;
}

int64_t TimeOfDaySeconds() {
    LockScene* lock = LockScene::Instance;
    // Without a lock scene a day has its ordinary 86400 seconds.
    return lock ? lock->TimeOfDaySeconds() : 86400;
}
} // namespace

// ---- frame time ----

void TimeManager::SetTimeScale(float time) { engine::Time::SetTimeScale(time); }
float TimeManager::GetTimeScale() const { return engine::Time::timeScale(); }

float TimeManager::GetRealtimeSinceStartup() const {
    double t = engine::Time::realtimeSinceStartup();
    return t > 0 ? float(t) : 0.0f;
}

// ---- clock ----

DateTime TimeManager::DeviceUtcNow() { return {deviceUtcClock(), DateTimeKind::Utc}; }

DateTime TimeManager::ToUniversalTime(DateTime t) {
    if (t.kind == DateTimeKind::Utc) return t;
    return {t.ms - int64_t(deviceZoneOffsetMinutes(t.ms)) * 60000, DateTimeKind::Utc};
}

void TimeManager::Setup(DateTime timeServer, bool isSyncSuccess) {
    // Once a sync has succeeded later calls change nothing, so the clock cannot jump; after a
    // failed one Setup may be tried again.
    if (isSyncedTimeWithServer_) return;
    isSyncedTimeWithServer_ = isSyncSuccess;
    if (isSyncSuccess) {
        DateTime device = DeviceUtcNow();
        // The engine's real-time counter at full precision, so that the clock keeps its
        // millisecond resolution however long the run lasts.
        baseTime_ = device.AddSeconds(-RealSeconds());
        // Taken from the same device reading as the base. With device 10:00:00, counter 30 s and
        // server 10:00:05, the base is 09:59:30 and the offset 5000 ms; ten seconds later Now()
        // gives 09:59:30 + 40 s + 5 s = 10:00:15.
        deltaMilisecondsWithServer = ToMiliseconds(timeServer) - ToMiliseconds(device);
        Log::Info("[Time] Delta Seconds With Server: " +
                  FormatUtils::ToString(float(deltaMilisecondsWithServer) / 1000.0f));
    }
    Log::Info("[Time] Current time UTC: " + Now().ToString());
    Log::Info(std::string("[Time] Is sync time success: ") + (isSyncedTimeWithServer_ ? "True" : "False"));
}

DateTime TimeManager::Now() const {
    if (!isSyncedTimeWithServer_) return DeviceUtcNow().AddMilliseconds(deltaMilisecondsWithServer);
    return baseTime_.AddSeconds(RealSeconds()).AddMilliseconds(deltaMilisecondsWithServer);
}

DateTime TimeManager::EndTimeOfDay() const {
    DateTime d = Now().Date();
    // The last millisecond of the day, 23:59:59.999, which is 23:59:59 in whole seconds.
    return {d.ms + 86400000LL - 1, DateTimeKind::Utc};
}

DateTime TimeManager::StartTimeOfDay() const { return {Now().Date().ms, DateTimeKind::Utc}; }

// Same clock reading as StartTimeOfDay but of unspecified kind, so a conversion to UTC shifts it
// by the device's zone offset.
DateTime TimeManager::GetMidnightTime() const { return {Now().Date().ms, DateTimeKind::Unspecified}; }

// Shrinks or stretches the distance from now to the target by the ratio of the two day lengths:
// with a day of 3600 seconds, a target half a day ahead lands 1800 seconds ahead. A target in the
// past has a negative distance and stays in the past.
int64_t TimeManager::ScaledFromNow(int64_t targetSeconds) const {
    int64_t span = targetSeconds - NowInSeconds();
    float scaled = float(span) / Constants::TIME_SECONDS_OF_DAY * float(TimeOfDaySeconds());
    return NowInSeconds() + int64_t(scaled);
}

int64_t TimeManager::GetEndTimeOfDaySeconds() const { return ScaledFromNow(EndTimeOfDaySeconds()); }

int64_t TimeManager::GetEndTimeOfDaySeconds(int day) const {
    // Further days are added at the scaled length, as the first end is already scaled.
    return GetEndTimeOfDaySeconds() + int64_t(day) * TimeOfDaySeconds();
}

int64_t TimeManager::GetEndTimeOfDaySecondsRemain() const { return GetEndTimeOfDaySeconds() - NowInSeconds(); }

int64_t TimeManager::GetStartTimeOfDaySeconds() const { return ScaledFromNow(StartTimeOfDaySeconds()); }

int64_t TimeManager::GetEndTimeOfWeekSeconds() const {
    DateTime now = Now();
    // Days since the week began. With Monday (1) as first day, a Sunday gives 0 - 1 = -1, so 6,
    // and the end is one day on; on the Monday itself it is seven days on. The end is 00:00 of the
    // next week's first day, not the last moment of this one.
    int d = now.DayOfWeek() - firstDayOfWeek;
    if (d < 0) d += 7;
    DateTime end = now.Date().AddDays(7 - d);
    return ScaledFromNow(ToSeconds(end));
}

// A time of unspecified kind is first moved to UTC by the device's offset, so the same reading can
// give different numbers on devices in different zones.
int64_t TimeManager::ToSeconds(DateTime t) { return ToUniversalTime(t).ms / 1000; }
int64_t TimeManager::ToMiliseconds(DateTime t) { return ToUniversalTime(t).ms; }
int64_t TimeManager::ToDays(DateTime t) { return ToUniversalTime(t).ms / 86400000LL; }
int64_t TimeManager::ToDays(int64_t seconds) { return ToDays(ToDateTimeFromSeconds(seconds)); }
DateTime TimeManager::ToDateTimeFromSeconds(int64_t seconds) { return {seconds * 1000, DateTimeKind::Utc}; }
DateTime TimeManager::ToDateTimeFromMiliseconds(int64_t ms) { return {ms, DateTimeKind::Utc}; }

DateTime TimeManager::ToDateTimeFromLongString(const std::string& timeString) const {
    auto p = FormatUtils::ParseDate(timeString, "yyyyMMddHHmmss");
    if (!p) {
        Log::Exception("[Time] FormatException: '" + timeString + "' is not a time stamp yyyyMMddHHmmss");
        // Text that cannot be parsed gives the current time, in UTC, while a parsed stamp is of
        // unspecified kind.
        return Now();
    }
    return DateTime::FromParts(p->year, p->month, p->day, p->hour, p->minute, p->second, 0,
                               DateTimeKind::Unspecified);
}

// Not a count of seconds but the digits of the date read as one number: 2024-03-05 06:07:08 gives
// 20240305060708. Such numbers sort by time, but their difference is not a duration.
// FormatTimeToDays does the same with the date alone.
int64_t TimeManager::FormatTimeToSeconds(DateTime t) {
    return FormatUtils::ParseLong(t.ToString("yyyyMMddHHmmss")).value_or(0);
}

int64_t TimeManager::FormatTimeToDays(DateTime t) { return FormatUtils::ParseLong(t.ToString("yyyyMMdd")).value_or(0); }

std::string TimeManager::FormatSecondsToYYYYMMDD(int64_t time) {
    return ToDateTimeFromSeconds(time).ToString("yyyy-MM-dd");
}

std::string TimeManager::FormatSecondsToHHMMSS(int64_t duration) {
    if (duration <= 0) return "00:00:00";
    // Hours are not carried into days: 90061 seconds give 25:01:01.
    return FormatUtils::Format("{0:00}:{1:00}:{2:00}",
                               {duration / 3600, duration / 60 % 60, duration % 60});
}

std::string TimeManager::FormatSecondsToDDHHMMSS(int64_t time, const std::string& formatDay,
                                                 const std::string& formatHour, const std::string& formatMinutes,
                                                 const std::string& formatSeconds) {
    // The pattern is looked up while none is kept, then reused by later calls.
    if (!formatDDHHMMSS_)
        formatDDHHMMSS_ = FoundationServices::Text("gameplay/format_dd_hh_mm_ss", "{0} {1} {2} {3}");
    // The longest duration a span of ticks holds.
    constexpr int64_t kMaxSeconds = 922337203685LL;
    if (time > kMaxSeconds || time < -kMaxSeconds) {
        Log::Exception("[Time] OverflowException: duration of " + std::to_string(time) + " seconds is too long");
        return FormatUtils::Format(*formatDDHHMMSS_, {0, 0, 0, 0});
    }
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; for a negative duration
    // each part that is not zero carries the minus sign.
    int64_t days = time / 86400;
    int64_t hours = time % 86400 / 3600;
    int64_t minutes = time % 3600 / 60;
    int64_t seconds = time % 60;
    return FormatUtils::Format(*formatDDHHMMSS_, {std::to_string(days) + formatDay, std::to_string(hours) + formatHour,
                                                  std::to_string(minutes) + formatMinutes,
                                                  std::to_string(seconds) + formatSeconds});
}

namespace {
// Without a server layer there is no connection: the reply fails the way a failed request does.
class OfflineRegionClient : public IRegionClient {
public:
    void GetRegion(std::function<void(bool, const std::string&)> callback) override {
        // Reports a failed sync, so the clock stays on device time, and the callback runs before
        // GetRegion returns.
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), false);
        if (callback) callback(false, "us");
    }
};

IRegionClient& RegionClient() {
    static OfflineRegionClient offline;
    // Asked for on each call, so a client installed later takes over from the offline one.
    IRegionClient* installed = FoundationServices::Region();
    return installed ? *installed : offline;
}
} // namespace

void TimeManager::ExecuteIfSyncedTime(std::function<void()> action) {
    if (isSyncedTimeWithServer_) {
        if (action) action();
        return;
    }
    FoundationServices::Loading().ShowLoading(0.5f, 0.0f, true);
    // The action moves into the reply handler, which may run after this method has returned.
    RegionClient().GetRegion([action = std::move(action)](bool success, const std::string&) {
        // Comes before the success check, so the loading overlay goes away on a failed reply as
        // well.
        FoundationServices::Loading().HideLoading(false);
        if (!success) {
            FoundationServices::Notice().ShowNotice(
                FoundationServices::Text("social/connect_internet", "social/connect_internet"));
            return;
        }
        if (!action) return;
        // The action runs once: a failure inside it is logged here and not reported back to the
        // region request as a failed reply.
        Log::Guarded(action, "[Time] Unknown exception in a synced action");
    });
}
