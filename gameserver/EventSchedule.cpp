/*
 * Turns a JSON list of events into a checked list of runs and tells which run of each type to show
 * at a given second. Load expands and checks everything in local variables and fills runs_ only as
 * its last step. Answer then picks at most one run per type from runs_, and AnswerText keeps the
 * text of that answer for one second. The cache has a mutex but runs_ has none, so Load must not
 * run while another thread reads the same schedule.
 */
#include "gameserver/EventSchedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

namespace gameserver {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so that a leap day falls at its end: January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division rounds towards zero, so negative years are shifted by 399 first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

std::string Describe(const EventRun& r) {
    return "run \"" + r.runId + "\" (type " + std::to_string(r.type) + ", " + std::to_string(r.start) + " to " +
           std::to_string(r.end) + ")";
}

// Bounds both one event's repeat count and the total over all events.
constexpr int64_t kMaxRuns = 10000;

} // namespace

bool EventSchedule::IsScheduledType(int type) {
    static const std::set<int> types = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 29, 31, 33, 34, 35, 38, 43, 47, 49, 50, 54};
    return types.count(type) > 0;
}

std::optional<int64_t> EventSchedule::ParseTime(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string s = value.get<std::string>();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    char z = 0;
    // The exact length refuses trailing text, which sscanf would not notice; the seventh
    // conversion takes the closing "Z".
    if (s.size() != 20 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z) != 7 ||
        z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59 || y < 1970)
        return std::nullopt;
    return DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se;
}

bool EventSchedule::Load(const nlohmann::json& definitions, std::string& error) {
    // Dropped before any check, so a failed load leaves an empty schedule, not the earlier one.
    runs_.clear();
    // A new cache rather than a cleared one: copies of this schedule share the old one and keep
    // their runs, so their text must stay apart.
    cache_ = std::make_shared<TextCache>();
    if (!definitions.is_array()) {
        error = "events.json: the schedule must be a JSON array of events";
        return false;
    }
    std::vector<EventRun> runs;
    std::set<std::string> ids;
    int index = 0;
    for (const auto& e : definitions) {
        // Names the event by its position, counted from 0, until its id has been read.
        const std::string where = "events.json: event " + std::to_string(index++);
        if (!e.is_object()) {
            error = where + " is not an object";
            return false;
        }
        if (!e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty()) {
            error = where + " has no id";
            return false;
        }
        const std::string id = e["id"].get<std::string>();
        const std::string named = "events.json: event \"" + id + "\"";
        if (!ids.insert(id).second) {
            error = named + ": the id is used twice";
            return false;
        }
        if (!e.contains("type") || !e["type"].is_number_integer() || !IsScheduledType(e["type"].get<int>())) {
            error = named + ": \"type\" is not an event type the schedule sets";
            return false;
        }
        const std::optional<int64_t> startAt = e.contains("start") ? ParseTime(e["start"]) : std::nullopt;
        const std::optional<int64_t> endAt = e.contains("end") ? ParseTime(e["end"]) : std::nullopt;
        if (!startAt.has_value() || !endAt.has_value()) {
            error = named + ": \"start\" and \"end\" must be epoch seconds or \"YYYY-MM-DDTHH:MM:SSZ\"";
            return false;
        }
        const int64_t start = startAt.value(), end = endAt.value();
        // A run of no length (end equal to start) is refused here too.
        if (end <= start) {
            error = named + ": it ends before its start (start " + std::to_string(start) + ", end " +
                    std::to_string(end) + ")";
            return false;
        }
        // Without a repeat the loop below makes one run, shifted by nothing.
        int64_t every = 0, count = 1;
        if (e.contains("repeat")) {
            const auto& r = e["repeat"];
            // The type tests come before the get calls, which throw on a value of the wrong kind.
            if (!r.is_object() || !r.contains("every_days") || !r["every_days"].is_number_integer() ||
                !r.contains("count") || !r["count"].is_number_integer() || r["every_days"].get<int64_t>() < 1 ||
                r["count"].get<int64_t>() < 1 || r["count"].get<int64_t>() > kMaxRuns) {
                error = named + ": \"repeat\" needs \"every_days\" (1 or more) and \"count\" (1 to " +
                        std::to_string(kMaxRuns) + ")";
                return false;
            }
            every = r["every_days"].get<int64_t>() * 86400;
            count = r["count"].get<int64_t>();
        }
        std::string data = "{}";
        // A string is taken as JSON text already and is not parsed here; other values are written
        // out as text.
        if (e.contains("data")) data = e["data"].is_string() ? e["data"].get<std::string>() : e["data"].dump();
        const std::string name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : id;
        for (int64_t k = 0; k < count; ++k) {
            EventRun run;
            // An id "weekly" with count 3 gives "weekly-1", "weekly-2" and "weekly-3"; with count
            // 1 it stays "weekly".
            run.runId = count > 1 ? id + "-" + std::to_string(k + 1) : id;
            run.type = e["type"].get<int>();
            run.name = name;
            run.data = data;
            // Start and end move by the same step, so each run keeps its length: with every_days 7
            // the third run (k = 2) starts 1209600 seconds after the first.
            run.start = start + k * every;
            run.end = end + k * every;
            runs.push_back(std::move(run));
        }
    }
    if (int64_t(runs.size()) > kMaxRuns) {
        error = "events.json: more than " + std::to_string(kMaxRuns) + " runs";
        return false;
    }
    // Runs of one type may touch (one ends as the next starts) but never overlap.
    std::map<int, std::vector<const EventRun*>> byType;
    // These pointers lead into `runs`, which must not grow or be reordered until the overlap check
    // is done.
    for (const EventRun& r : runs) byType[r.type].push_back(&r);
    for (auto& [type, list] : byType) {
        // Once sorted by start, comparing neighbours is enough: if each run ends by the next one's
        // start, no two further apart can overlap.
        std::sort(list.begin(), list.end(), [](const EventRun* a, const EventRun* b) { return a->start < b->start; });
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i]->start < list[i - 1]->end) {
                error = "events.json: " + Describe(*list[i]) + " overlaps " + Describe(*list[i - 1]);
                return false;
            }
    }
    std::sort(runs.begin(), runs.end(), [](const EventRun& a, const EventRun& b) {
        return a.type != b.type ? a.type < b.type : a.start < b.start;
    });
    runs_ = std::move(runs);
    return true;
}

nlohmann::json EventSchedule::Answer(int64_t now) const {
    nlohmann::json out = nlohmann::json::array();
    std::map<int, const EventRun*> chosen;
    for (const EventRun& r : runs_) {
        // A run is still listed in the very second it ends.
        if (r.end < now) continue; // over
        auto it = chosen.find(r.type);
        // The run that is on wins; otherwise the earliest one still to come.
        if (it == chosen.end() || (r.start <= now && it->second->start > now) ||
            (it->second->start > now && r.start < it->second->start))
            chosen[r.type] = &r;
    }
    // The map is ordered by type, so the answer lists types in ascending order; a type whose runs
    // are all over is left out.
    for (const auto& [type, r] : chosen)
        out.push_back({{"0", r->runId}, {"1", r->type}, {"2", r->name}, {"3", r->data}, {"4", r->start}, {"5", r->end}});
    return out;
}

std::string EventSchedule::AnswerText(int64_t nowSeconds) const {
    // This copy keeps the cache object alive for the whole call.
    std::shared_ptr<TextCache> cache = cache_;
    {
        std::lock_guard lock(cache->mutex);
        // The null test matters before the first answer, when `second` is 0 without any text made
        // for it.
        if (cache->text && cache->second == nowSeconds) return *cache->text;
    }
    // Built without the lock, so callers that miss together may each build it. Bytes that are not
    // valid UTF-8 are replaced, where dump would otherwise throw.
    auto text = std::make_shared<const std::string>(
        Answer(nowSeconds).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::lock_guard lock(cache->mutex);
    cache->second = nowSeconds;
    cache->text = text;
    return *text;
}

} // namespace gameserver
