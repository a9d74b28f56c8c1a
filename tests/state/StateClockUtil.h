#pragma once
// A clock the test moves: seconds since 1970-01-01 UTC, synced with the server unless told.
#include <cstdint>

#include "foundation/time/DateTime.h"
#include "state/framework/StateServices.h"

namespace state_test {

struct TestClock {
    int64_t now = 0;
    bool synced = true;
    TestClock() { Install(); }
    void Install() {
        StateHooks& h = StateServices::Hooks();
        h.nowInSeconds = [this] { return now; };
        h.isSyncedTimeWithServer = [this] { return synced; };
    }
    // UTC moment of a date and time.
    static int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc).ms / 1000;
    }
    void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        now = At(year, month, day, hour, minute, second);
    }
};

} // namespace state_test
