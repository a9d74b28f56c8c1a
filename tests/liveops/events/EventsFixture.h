#pragma once
// The game from its first scene with the live events wired, on a clock the test sets (the
// server-synced clock, moved by syncing it again) and a schedule reply the test writes.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "state/daily/Daily.h"

#include "engine/net/Reachability.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "liveops/events/EventsWiring.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/events/quest/QuestEventSets.h"
#include "liveops/events/records/QuestEventRecords.h"
#include "meta/shop/ShopWiring.h"
#include "server/http/services/DataService.h"
#include "state/records/EventData.h"
#include "tests/meta/MetaFixture.h"

namespace eventstest {

// 2027-01-03 00:00:00 UTC.
inline constexpr int64_t kT0 = 1798934400;
inline constexpr int64_t kDay = 86400;

struct Entry {
    std::string id;
    int type;
    int64_t start, end;
};

// "2027-03-01T00:00:00Z" as epoch seconds.
inline int64_t Utc(const std::string& text) {
    std::tm tm{};
    if (sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
        return 0;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return int64_t(timegm(&tm));
}

// The runs of `type` in the schedule the game server ships, each repeat expanded.
inline std::vector<Entry> ShippedRuns(int type) {
    std::ifstream in(std::filesystem::path(GW_ASSETS_DIR) / ".." / "gameserver" / "data" / "events.json");
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    std::vector<Entry> runs;
    if (!all.is_array()) return runs;
    for (const auto& e : all) {
        if (e.value("type", -1) != type) continue;
        const int64_t start = Utc(e.value("start", "")), end = Utc(e.value("end", ""));
        const auto repeat = e.value("repeat", nlohmann::json::object());
        const int count = repeat.value("count", 0), every = repeat.value("every_days", 0);
        for (int k = 0; k <= count; ++k)
            runs.push_back({e.value("id", "") + "-" + std::to_string(k), type, start + int64_t(k) * every * kDay,
                            end + int64_t(k) * every * kDay});
    }
    return runs;
}

// The first of `days` days from `from` on which one of `runs` is on, with that day; none when
// no day is.
inline const Entry* FirstDayRunning(const std::vector<Entry>& runs, int64_t from, int days, int64_t* date) {
    for (int d = 0; d < days; ++d) {
        const int64_t day = from + int64_t(d) * kDay;
        for (const Entry& r : runs)
            if (r.start <= day && day < r.end) {
                if (date) *date = day;
                return &r;
            }
    }
    return nullptr;
}

inline std::string Reply(const std::vector<Entry>& entries) {
    nlohmann::json a = nlohmann::json::array();
    for (const Entry& e : entries)
        a.push_back({{"0", e.id}, {"1", e.type}, {"2", "n"}, {"3", "{}"}, {"4", e.start}, {"5", e.end}});
    return a.dump();
}

// The six quest events, open for a week from an hour ago.
inline std::vector<Entry> AllQuestEvents(int64_t now, const std::string& run = "r1") {
    std::vector<Entry> v;
    for (int t = 0; t <= 5; ++t) v.push_back({run + "-" + std::to_string(t), t, now - 3600, now + 7 * kDay});
    return v;
}

class EventsTest : public metatest::MetaTest {
public:
    std::string reply = "[]";
    int replyCode = 200;
    int fetches = 0;
    int64_t now = kT0;

    void BeforeStart() override {
        savedClock_ = TimeManager::deviceUtcClock;
        savedReach_ = GlobalFunction::reachability;
        GlobalFunction::reachability = [] { return true; };
        engine::net::Reachability::SetReachable(true);
        DataService::Instance().GameVerifyResponseCode = DataService::VerifyResponseCode::Normal;
        EventService::Instance().IsUpdateEvent = false;
        EventService::Instance().IsNotifyOpenEventScene = false;
        EventService::fetch = [this](std::function<void(const std::string&, int)> cb, bool) {
            ++fetches;
            cb(reply, replyCode);
        };
    }
    void TearDown() override {
        EventService::fetch = nullptr;
        EventService::onScheduleApplied = nullptr;
        EventService::Instance().IsUpdateEvent = false;
        EventService::Instance().IsNotifyOpenEventScene = false;
        EventQuestSets::ClearAll();
        QuestManager::Reset();
        TimeManager::deviceUtcClock = savedClock_;
        GlobalFunction::reachability = savedReach_;
        MetaTest::TearDown();
    }
    // Today's calendar, the seven-day sign-in and the battle order were offered earlier in this
    // run, so the world map's arrival chain leaves the map uncovered (or the sales their turn).
    static void QuietArrival() {
        BaseUser::Instance().Daily().Rollup().SetFirstOpened(true);
        SevenDay::SignIn().SetShowWorldmap(true);
        BattleOrder::Exchange().SetFirstOpenWorldmap();
    }
    // The synced clock at `seconds` (it then runs on with the frames).
    void SetClock(int64_t seconds) {
        now = seconds;
        TimeManager& t = TimeManager::Instance();
        if (!t.IsSyncedTimeWithServer()) t.Setup(DateTime{seconds * 1000, DateTimeKind::Utc}, true);
        TimeManager::deltaMilisecondsWithServer += seconds * 1000 - t.Now().ms;
    }
    // The game on the world map of a player past the first battle, with `schedule` served.
    void StartOnWorldMap(const std::vector<Entry>& schedule) {
        reply = Reply(schedule);
        SetClock(now);
        Boot();
        SetClock(now);
        ShopWiring::Install();
        EventsWiring::Install();
        // A fresh quest registry holds the event quest sets just registered.
        QuestManager::Reset();
        ToWorldMap();
        FinishFirstTutorial();
        QuietArrival();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    // Applies a schedule now, as a reply of the server.
    bool Apply(const std::vector<Entry>& schedule) { return EventService::Instance().ApplyReply(Reply(schedule)); }
    void Post(EventID id) {
        if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id);
    }
    float Gems() { return BaseUser::Instance().MoneyData().Gem(); }

private:
    std::function<int64_t()> savedClock_;
    std::function<bool()> savedReach_;
};

} // namespace eventstest
