#pragma once
// The one clock of the meta game and the frame time of the engine.
//
// Until the server's region reply has been taken over (Setup with success) the clock reads the
// device's UTC clock; from then on it counts from the server's time with the engine's real-time
// counter, so later changes of the device clock have no effect. Epoch numbers are whole seconds,
// days or milliseconds since 1970-01-01 UTC, truncated toward zero. Day and week boundaries of
// the Get...Seconds operations are scaled by the game-day length of the build settings.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "foundation/time/DateTime.h"
#include "foundation/core/Singleton.h"

class TimeManager : public Singleton<TimeManager> {
public:
    static const DateTime Jan1st1970;
    static int64_t deltaMilisecondsWithServer;

    // Frame time.
    float GetDeltaTime() const {
        float dt = engine::Time::deltaTime();
        if (dt >= 0) return dt;
        int fps = engine::Time::targetFrameRate();
        return engine::Time::timeScale() / float(fps > 0 ? fps : 60);
    }
    void SetTimeScale(float time);
    float GetTimeScale() const;
    float GetRealtimeSinceStartup() const;

    // Clock.
    void Setup(DateTime timeServer, bool isSyncSuccess);
    bool IsSyncedTimeWithServer() const { return isSyncedTimeWithServer_; }
    DateTime Now() const;
    int64_t NowInSeconds() const { return ToSeconds(Now()); }
    int64_t NowInDays() const { return ToDays(Now()); }
    DateTime EndTimeOfDay() const;
    int64_t EndTimeOfDaySeconds() const { return ToSeconds(EndTimeOfDay()); }
    DateTime StartTimeOfDay() const;
    int64_t StartTimeOfDaySeconds() const { return ToSeconds(StartTimeOfDay()); }
    DateTime GetMidnightTime() const;
    int64_t GetEndTimeOfDaySeconds() const;
    int64_t GetEndTimeOfDaySeconds(int day) const;
    int64_t GetEndTimeOfDaySecondsRemain() const;
    int64_t GetStartTimeOfDaySeconds() const;
    int64_t GetEndTimeOfWeekSeconds() const;

    static int64_t ToSeconds(DateTime t);
    static int64_t ToMiliseconds(DateTime t);
    static int64_t ToDays(DateTime t);
    static int64_t ToDays(int64_t seconds);
    static int64_t DayFromTime(int64_t seconds) { return seconds / 86400; }
    static DateTime ToDateTimeFromSeconds(int64_t seconds);
    static DateTime ToDateTimeFromMiliseconds(int64_t miliseconds);
    // Reads a stamp written by FormatTimeToSeconds ("yyyyMMddHHmmss", unspecified kind). Stamps
    // of older saves, written with the hour on the 12-hour clock, read as the hour they hold.
    // A text that is no such stamp logs an exception line and gives Now.
    DateTime ToDateTimeFromLongString(const std::string& timeString) const;
    // The value written as "yyyyMMddHHmmss" (24-hour clock) and read as a number.
    static int64_t FormatTimeToSeconds(DateTime t);
    static int64_t FormatTimeToDays(DateTime t);
    static std::string FormatSecondsToYYYYMMDD(int64_t time);
    static std::string FormatSecondsToHHMMSS(int64_t duration);
    std::string FormatSecondsToDDHHMMSS(int64_t time, const std::string& formatDay, const std::string& formatHour,
                                        const std::string& formatMinutes, const std::string& formatSeconds);
    void SetTimeCountCurrent() { hadDateTime_ = Now(); }
    int64_t GetTimeCountSeconds() const { return (Now() - hadDateTime_) / 1000; }

    // Runs `action` now when the clock is synced; otherwise asks for the region again behind the
    // loading overlay and runs it after a successful reply (a failed reply shows the notice
    // "social/connect_internet" and drops it).
    void ExecuteIfSyncedTime(std::function<void()> action);

    // Device access, replaceable for tests: the device's UTC clock (epoch milliseconds), its
    // time-zone offset in minutes for a wall-clock value (east positive), the culture's first
    // day of the week (0 Sunday), read from the device's regional settings at start-up.
    static std::function<int64_t()> deviceUtcClock;
    static std::function<int(int64_t wallMs)> deviceZoneOffsetMinutes;
    static int firstDayOfWeek;
    // The first day of the week (0 Sunday .. 6 Saturday) of a locale's time settings ("" the
    // device's own, from LC_ALL, LC_TIME or LANG); Sunday when the locale is not installed.
    static int FirstDayOfWeekOfLocale(const char* localeName);
    // The same from the locale's two week values: the date of a day that starts a week
    // (yyyymmdd) and the first weekday counted from that day (1 that day itself).
    static int FirstDayOfWeekFrom(int weekStartDate, int firstWeekday);
    static DateTime DeviceUtcNow();
    // The value as UTC: unspecified values are taken as the device's local time.
    static DateTime ToUniversalTime(DateTime t);

private:
    friend class Singleton<TimeManager>;
    TimeManager() = default;
    int64_t ScaledFromNow(int64_t targetSeconds) const;

    bool isSyncedTimeWithServer_ = false;
    DateTime baseTime_{0, DateTimeKind::Utc};
    DateTime hadDateTime_{0, DateTimeKind::Utc};
    std::optional<std::string> formatDDHHMMSS_;
};
