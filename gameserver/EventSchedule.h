#pragma once
// The live-event schedule the operator keeps in events.json: a list of events, each with its
// type, its first run's start and end and, optionally, a repeat that makes further runs (each
// with a run id of its own, so a player's progress starts afresh every run). Loading checks the
// file and refuses it with a line that names the fault: a run that ends before it starts, two
// runs of one type that overlap, an unknown type, a missing or repeated id.
//
//   [{"id": "limited-time", "type": 4, "name": "Limited-time quests", "data": {},
//     "start": "2026-12-01T00:00:00Z", "end": "2026-12-08T00:00:00Z",
//     "repeat": {"every_days": 7, "count": 52}}]
//
// Times are epoch seconds or UTC texts "YYYY-MM-DDTHH:MM:SSZ". The answer to "event/get" holds,
// for each type, the run that is on now or else the next one to come, in the game's wire form
// {"0": run id, "1": type, "2": name, "3": settings as JSON text, "4": start, "5": end}.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameserver {

struct EventRun {
    std::string runId;
    int type = -1;
    std::string name;
    std::string data; // JSON text
    int64_t start = 0;
    int64_t end = 0;
};

class EventSchedule {
public:
    // Reads the definitions; false with `error` naming the first fault (nothing is kept then).
    bool Load(const nlohmann::json& definitions, std::string& error);
    const std::vector<EventRun>& Runs() const { return runs_; }
    // The runs listed at `nowSeconds`, in the wire form.
    nlohmann::json Answer(int64_t nowSeconds) const;
    // The same answer as JSON text, made once a second however many players ask in it.
    std::string AnswerText(int64_t nowSeconds) const;

    // "2026-12-01T00:00:00Z" or a number; nothing for anything else.
    static std::optional<int64_t> ParseTime(const nlohmann::json& value);
    // The types a schedule entry may name.
    static bool IsScheduledType(int type);

private:
    struct TextCache {
        std::mutex mutex;
        int64_t second = 0;
        std::shared_ptr<const std::string> text;
    };
    std::vector<EventRun> runs_;
    std::shared_ptr<TextCache> cache_ = std::make_shared<TextCache>();
};

} // namespace gameserver
