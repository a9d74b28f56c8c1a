// The operator's event schedule: the runs a definition makes, the faults refused at load with a
// line that names them, and the runs "event/get" lists at a moment.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/EventSchedule.h"
#include "gameserver/GameServer.h"
#include "gameserver/ServerSettings.h"

using gameserver::EventSchedule;
using json = nlohmann::json;

namespace {

constexpr int64_t kDay = 86400;
// 2027-01-03 00:00:00 UTC.
constexpr int64_t kT0 = 1798934400;

// Takes the times as json, so a case can pass a UTC text, whole seconds or a text that is no time
// at all. The result holds just these five fields; a test adds "repeat" or "data" to it
// afterwards.
json Event(const std::string& id, int type, json start, json end) {
    return {{"id", id}, {"type", type}, {"name", id + " name"}, {"start", start}, {"end", end}};
}

} // namespace

// Counted in days from kT0, the weekly event runs 0 to 7, 14 to 21 and 28 to 35, while "triple"
// covers day -1 to day 100. Day 8 therefore lists "limited-2" before it starts, and day 40 lists
// no run of type 4.
TEST(EventScheduleTest, RepeatingRunsGetARunIdEachAndTheAnswerIsTheRunOnNowOrNext) {
    json weekly = Event("limited", 4, "2027-01-03T00:00:00Z", "2027-01-10T00:00:00Z");
    weekly["repeat"] = {{"every_days", 14}, {"count", 3}};
    weekly["data"] = {{"bonus", 2}};
    json defs = json::array({weekly, Event("triple", 0, kT0 - kDay, kT0 + 100 * kDay)});
    EventSchedule s;
    std::string error;
    ASSERT_TRUE(s.Load(defs, error)) << error;
    // Three runs come from the repeat and one from the event without a repeat.
    ASSERT_EQ(s.Runs().size(), 4u);

    struct Case {
        const char* when;
        int64_t now;
        std::string limitedRun; // "" when the type is not listed
    } cases[] = {
        {"during the first run", kT0 + kDay, "limited-1"},
        {"between runs: the next one", kT0 + 8 * kDay, "limited-2"},
        {"at the second run's start", kT0 + 14 * kDay, "limited-2"},
        {"after the last run", kT0 + 40 * kDay, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        json answer = s.Answer(c.now);
        std::string limited;
        for (const auto& e : answer) {
            ASSERT_TRUE(e["0"].is_string() && e["1"].is_number_integer() && e["3"].is_string() &&
                        e["4"].is_number_integer() && e["5"].is_number_integer())
                << "the game's wire form";
            if (e["1"] == 4) {
                limited = e["0"].get<std::string>();
                // The event's "data" object travels as compact JSON text inside a string field, so
                // it is compared as text and not as an object.
                EXPECT_EQ(e["3"], "{\"bonus\":2}");
                EXPECT_EQ(e["5"].get<int64_t>() - e["4"].get<int64_t>(), 7 * kDay);
            }
        }
        EXPECT_EQ(limited, c.limitedRun);
        // "triple" is running at each of the four moments, so it accounts for the one entry that
        // is left when type 4 has no run to list.
        EXPECT_EQ(answer.size(), c.limitedRun.empty() ? 1u : 2u) << "one entry a type at most";
        EXPECT_EQ(s.AnswerText(c.now), answer.dump()) << "the kept text is the answer of its own second";
        EXPECT_EQ(s.AnswerText(c.now), answer.dump());
    }
    // A schedule loaded again answers from the new runs at once, even within the same second.
    ASSERT_TRUE(s.Load(json::array({Event("other", 0, kT0 - kDay, kT0 + 100 * kDay)}), error)) << error;
    // Day 40 is also the last second asked of the old schedule. A text kept from before the second
    // Load would still name "triple" here, so this fails if loading does not drop the kept text.
    EXPECT_EQ(s.AnswerText(kT0 + 40 * kDay), s.Answer(kT0 + 40 * kDay).dump());
    EXPECT_EQ(json::parse(s.AnswerText(kT0 + 40 * kDay))[0]["0"], "other");
}

TEST(EventScheduleTest, FaultsAreRefusedAtLoadWithALineThatNamesThem) {
    // A seven-day run repeated every five days: "a-2" starts on day 5 while the first run lasts
    // until day 7, so one event overlaps itself.
    json overlapping = Event("a", 5, kT0, kT0 + 7 * kDay);
    overlapping["repeat"] = {{"every_days", 5}, {"count", 2}};
    // The second run starts in the very second the first one ends. That must load, so an end does
    // not count as part of its run when overlaps are looked for.
    json touching = Event("b", 5, kT0, kT0 + 7 * kDay);
    touching["repeat"] = {{"every_days", 7}, {"count", 2}};
    json badRepeat = Event("x", 4, kT0, kT0 + 1);
    badRepeat["repeat"] = {{"every_days", 0}, {"count", 2}};
    struct Case {
        const char* what;
        json defs;
        std::string line; // "" when the schedule loads
    } cases[] = {
        {"an end before its start", json::array({Event("x", 4, kT0, kT0 - 1)}), "\"x\": it ends before its start"},
        {"an end at its start", json::array({Event("x", 4, kT0, kT0)}), "ends before its start"},
        {"two runs of one type overlapping",
         json::array({Event("x", 4, kT0, kT0 + kDay), Event("y", 4, kT0 + 100, kT0 + 2 * kDay)}),
         "run \"y\" (type 4, " + std::to_string(kT0 + 100) + " to " + std::to_string(kT0 + 2 * kDay) + ") overlaps run \"x\""},
        {"a repeat shorter than its run", json::array({overlapping}), "run \"a-2\" (type 5"},
        {"runs that touch", json::array({touching}), ""},
        {"runs of two types at once", json::array({Event("x", 4, kT0, kT0 + kDay), Event("y", 5, kT0, kT0 + kDay)}), ""},
        {"a type the schedule does not set", json::array({Event("x", 22, kT0, kT0 + 1)}), "\"type\" is not an event type"},
        {"a repeated id", json::array({Event("x", 4, kT0, kT0 + 1), Event("x", 5, kT0, kT0 + 1)}), "the id is used twice"},
        {"a time that is not a time", json::array({Event("x", 4, "tomorrow", kT0)}), "\"start\" and \"end\" must be"},
        {"a bad repeat", json::array({badRepeat}), "\"repeat\" needs"},
        {"not a list", json::object(), "must be a JSON array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventSchedule s;
        std::string error;
        // A case expects success exactly when its line is empty. The lines are fragments searched
        // for in the error, so the wording around them may change without breaking the test.
        EXPECT_EQ(s.Load(c.defs, error), c.line.empty()) << error;
        if (!c.line.empty()) {
            EXPECT_NE(error.find(c.line), std::string::npos) << error;
            // A refused definition leaves no runs behind, not even those of the valid events
            // listed before the faulty one, such as "x" in the overlap and repeated id cases.
            EXPECT_TRUE(s.Runs().empty());
        }
    }
}

// Whole seconds pass through unchanged, and a text is read only in the full form with date, time
// and a closing Z. A date alone, a month 13 and an offset in place of the Z each give a result
// that tests false.
TEST(EventScheduleTest, TimesReadAsUtcTextsOrSeconds) {
    EXPECT_EQ(EventSchedule::ParseTime("2027-01-03T00:00:00Z"), kT0);
    EXPECT_EQ(EventSchedule::ParseTime("1970-01-01T00:00:01Z"), 1);
    EXPECT_EQ(EventSchedule::ParseTime(kT0), kT0);
    for (const char* bad : {"2027-01-04", "2027-13-01T00:00:00Z", "2027-01-04T00:00:00+01", ""})
        EXPECT_FALSE(EventSchedule::ParseTime(bad)) << bad;
}

// Reads the real content directory, so an edit of the shipped schedule that changes which types
// are listed or running at kT0 has to change the two sets below as well.
TEST(EventScheduleTest, TheShippedScheduleLoadsAndRunsEveryQuestEventAndChristmasNow) {
    gameserver::ServerContent content;
    std::string error;
    ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
    std::set<int> listed, running;
    for (const auto& e : content.schedule.Answer(kT0)) {
        listed.insert(e["1"].get<int>());
        // An answer also holds runs that have yet to start, so the start and end decide which of
        // the listed types are running at kT0.
        if (e["4"].get<int64_t>() <= kT0 && kT0 <= e["5"].get<int64_t>()) running.insert(e["1"].get<int>());
    }
    // The six quest events, the battle order's four parts, enhance support and Christmas (until
    // January 5th) run now; the other seasonal events and the sales are listed with their next run.
    EXPECT_EQ(running, (std::set<int>{0, 1, 2, 3, 4, 5, 17, 18, 19, 20, 35, 50}));
    EXPECT_EQ(listed, (std::set<int>{0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 29, 31, 33, 34, 35, 38, 43, 47, 49, 50, 54}));
    // The special offer's run carries the crystal packs' extra.
    for (const auto& e : content.schedule.Answer(kT0)) {
        // "3" is JSON inside a string and needs a parse of its own. A missing "ratio" reads as 0
        // and fails. The loop checks nothing when type 49 is absent, but the listed set above
        // already demands it.
        if (e["1"].get<int>() == 49) {
            EXPECT_EQ(nlohmann::json::parse(e["3"].get<std::string>()).value("ratio", 0), 50);
        }
    }
}

// Every event the shipped schedule lists comes round again: in each of several years after the
// first runs, walked a day at a time, every listed type has a day it runs.
TEST(EventScheduleTest, TheShippedScheduleRunsEveryEventAgainInEachLaterYear) {
    gameserver::ServerContent content;
    std::string error;
    ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
    std::set<int> types;
    // The types come from the loaded runs and not from an answer, so a type whose runs are over by
    // the first year walked is still expected, and its absence is noticed.
    for (const auto& run : content.schedule.Runs()) types.insert(run.type);
    ASSERT_FALSE(types.empty());
    for (int year = 1; year <= 4; ++year) {
        SCOPED_TRACE("year " + std::to_string(year) + " after the first runs");
        // Each window is 365 days long and starts where the one before it ended, the first one 365
        // days after kT0. A leap day only shifts the calendar date at which later windows start.
        const int64_t from = kT0 + int64_t(year) * 365 * kDay;
        std::set<int> running;
        for (int64_t t = from; t < from + 365 * kDay; t += kDay)
            for (const auto& e : content.schedule.Answer(t))
                if (e["4"].get<int64_t>() <= t && t < e["5"].get<int64_t>()) running.insert(e["1"].get<int>());
        // The walk samples one moment a day, midnight UTC, because kT0 is a midnight. A run that
        // lies wholly between two midnights would not be seen and would make the sets differ.
        EXPECT_EQ(running, types);
    }
}
