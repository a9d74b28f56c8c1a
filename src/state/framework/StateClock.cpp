/*
 * Derives day and week boundaries from one clock hook and converts moments to and from day stamps.
 * The boundaries are computed in real UTC days first; the Game functions then shrink or stretch
 * the remaining time by the configured day length.
 */
#include "state/framework/StateClock.h"

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/FormatUtils.h"
#include "state/framework/StateServices.h"

namespace StateClock {

namespace {
constexpr int64_t kDay = 86400;
// Division truncates toward zero, so moments before 1970 are shifted first: -1 gives -86400 /
// 86400 = -1, hence -86400, the start of the previous day, not 0.
int64_t FloorDay(int64_t s) { return (s >= 0 ? s / kDay : (s - kDay + 1) / kDay) * kDay; }
// With a game day of 3600 seconds, a target 43200 seconds ahead becomes 0.5 x 3600 = 1800 seconds
// ahead. The fraction of a second is cut off.
int64_t Scaled(int64_t now, int64_t target) {
    const float scaled = static_cast<float>(target - now) / static_cast<float>(kDay) * static_cast<float>(DayLength());
    return now + static_cast<int64_t>(scaled);
}
} // namespace

int64_t Now() { return StateServices::Hooks().nowInSeconds(); }
bool IsSynced() { return StateServices::Hooks().isSyncedTimeWithServer(); }
int64_t DayLength() { return StateServices::Limits().timeOfDaySeconds; }
int64_t MidnightSeconds() { return FloorDay(Now()); }
int64_t EndOfDaySeconds() { return MidnightSeconds() + kDay - 1; }
int64_t GameDayEndSeconds() {
    // The clock is read once, so the day's end and the time left refer to the same moment even at
    // midnight.
    const int64_t now = Now();
    return Scaled(now, FloorDay(now) + kDay - 1);
}
int64_t GameWeekEndSeconds() {
    const int64_t now = Now();
    const DateTime t = TimeManager::ToDateTimeFromSeconds(now);
    int d = t.DayOfWeek() - TimeManager::firstDayOfWeek;
    // Brings the distance from the first day of the week into 0 to 6. A difference of -1 becomes
    // 6, leaving 1 day; on the first day itself it is 0, leaving 7.
    if (d < 0) d += 7;
    return Scaled(now, FloorDay(now) + static_cast<int64_t>(7 - d) * kDay);
}

std::string Stamp(int64_t seconds) {
    return std::to_string(TimeManager::FormatTimeToSeconds(TimeManager::ToDateTimeFromSeconds(seconds)));
}

std::optional<int64_t> ParseStamp(const std::string& text) {
    auto p = FormatUtils::ParseDate(text, "yyyyMMddHHmmss");
    if (!p) return std::nullopt;
    // The stamp was written from the UTC clock.
    const DateTime t = DateTime::FromParts(p->year, p->month, p->day, p->hour, p->minute, p->second, 0, DateTimeKind::Utc);
    return t.ms / 1000;
}

} // namespace StateClock
