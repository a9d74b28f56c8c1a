/*
 * Converts between a millisecond count and calendar parts with integer arithmetic. Reading splits
 * the count into whole days and a remainder, then turns the days into year, month and day;
 * building goes the other way. Day division rounds down, so moments before 1970 come out right
 * too. No zone is applied: the kind is only carried along.
 */
#include "foundation/time/DateTime.h"

#include <cmath>

#include "foundation/util/FormatUtils.h"

namespace {
constexpr int64_t kMsPerDay = 86400000LL;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end: 1970-01-01 becomes year
    // 1969, day 306 of it, and the sum ends at 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// Plain division rounds towards zero; here -1 ms gives day -1 with 86399999 ms left, which reads
// as 1969-12-31 23:59:59.999.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

FormatUtils::DateParts Parts(int64_t ms) {
    int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    FormatUtils::DateParts p;
    CivilFromDays(days, p.year, p.month, p.day);
    p.hour = int(rest / 3600000);
    p.minute = int(rest / 60000 % 60);
    p.second = int(rest / 1000 % 60);
    p.millisecond = int(rest % 1000);
    return p;
}
} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    // Parts are not range checked, and the time parts are simply added: hour 24 gives 00:00 of the
    // next day.
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    return {days * kMsPerDay + int64_t(hour) * 3600000 + int64_t(minute) * 60000 + int64_t(second) * 1000 +
                millisecond,
            kind};
}

int DateTime::Year() const { return Parts(ms).year; }
int DateTime::Month() const { return Parts(ms).month; }
int DateTime::Day() const { return Parts(ms).day; }
int DateTime::Hour() const { return Parts(ms).hour; }
int DateTime::Minute() const { return Parts(ms).minute; }
int DateTime::Second() const { return Parts(ms).second; }
int DateTime::Millisecond() const { return Parts(ms).millisecond; }

int DateTime::DayOfWeek() const {
    int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t w = (days + 4) % 7; // 1970-01-01 was a Thursday
    // The remainder is negative for early dates: day -5 gives -1, which becomes 6, a Saturday.
    return int(w < 0 ? w + 7 : w);
}

DateTime DateTime::Date() const { return {FloorDiv(ms, kMsPerDay) * kMsPerDay, kind}; }

DateTime DateTime::AddSeconds(double seconds) const {
    return {ms + int64_t(std::llround(seconds * 1000.0)), kind};
}

std::string DateTime::ToString(std::string_view pattern) const { return FormatUtils::FormatDate(Parts(ms), pattern); }

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss") + (kind == DateTimeKind::Utc ? " UTC" : "");
}
