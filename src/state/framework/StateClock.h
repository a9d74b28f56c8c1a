#pragma once
// The server-synced clock as the player records read it: whole seconds since 1970-01-01 UTC
// from the clock service, and the day and week boundaries derived from them. A game day lasts
// the build's timeOfDaySeconds; the Game... boundaries are scaled by it.
#include <cstdint>
#include <optional>
#include <string>

namespace StateClock {

int64_t Now();
bool IsSynced();
// Length of a game day in seconds (86,400 outside test builds).
int64_t DayLength();
// 00:00:00 UTC of today's date.
int64_t MidnightSeconds();
// 23:59:59 UTC of today's date.
int64_t EndOfDaySeconds();
// now + (seconds to the end of today) / 86,400 x the game-day length.
int64_t GameDayEndSeconds();
// now + (seconds to 00:00 of the next first day of the week) / 86,400 x the game-day length.
int64_t GameWeekEndSeconds();
// The day stamp: "yyyyMMddHHmmss" (24-hour clock) of a moment, as decimal text.
std::string Stamp(int64_t seconds);
// The moment of a day stamp (stamps of older saves, with the hour on the 12-hour clock, read as
// the hour they hold); nothing when the text is no stamp.
std::optional<int64_t> ParseStamp(const std::string& text);

} // namespace StateClock
