#pragma once
// A point in civil time with millisecond resolution and a kind: UTC, or unspecified (a wall-clock
// value of no stated zone, read as the device's local time when it is converted to UTC).
// Comparisons and differences ignore the kind.
#include <cstdint>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified = 0, Utc = 1 };

struct DateTime {
    // Milliseconds of the wall-clock value since 1970-01-01 00:00:00 of the same clock.
    int64_t ms = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixMs(int64_t ms, DateTimeKind kind = DateTimeKind::Utc) { return {ms, kind}; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 Sunday ... 6 Saturday.
    int DayOfWeek() const;
    // The same date at 00:00:00.000, same kind.
    DateTime Date() const;

    DateTime AddMilliseconds(int64_t v) const { return {ms + v, kind}; }
    // Rounds to the nearest millisecond.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int64_t days) const { return {ms + days * 86400000LL, kind}; }

    // Pattern letters as FormatUtils::FormatDate.
    std::string ToString(std::string_view pattern) const;
    // "yyyy-MM-dd HH:mm:ss" with " UTC" for UTC values; for log lines.
    std::string ToString() const;

    bool operator==(const DateTime& o) const { return ms == o.ms; }
    auto operator<=>(const DateTime& o) const { return ms <=> o.ms; }
    // Difference in milliseconds.
    int64_t operator-(const DateTime& o) const { return ms - o.ms; }
};
