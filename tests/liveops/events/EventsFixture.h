#pragma once
// The game from its first scene with the live events wired, on a clock the test sets (the
// server-synced clock, moved by syncing it again) and a schedule reply the test writes.
#include <gtest/gtest.h>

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
