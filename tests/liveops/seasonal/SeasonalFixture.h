#pragma once
// The game on the world map with the live events and the seasonal events wired, on a clock the
// test sets, with a schedule that opens the seasonal events the test names.
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/SeasonalWiring.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "liveops/seasonal/autumn/AutumnFestivalData.h"
#include "liveops/seasonal/christmas/ChristmasEventData.h"
#include "liveops/seasonal/greatwar/GreatWarEventData.h"
#include "liveops/seasonal/halloween/HalloweenEventData.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "liveops/seasonal/valentines/ValentinesData.h"
#include "foundation/util/RandomUtils.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "tests/liveops/events/EventsFixture.h"

namespace seasonaltest {

using eventstest::Entry;
using eventstest::kDay;
using eventstest::kT0;

// The schedule of one seasonal event: open from an hour ago for `days`.
inline std::vector<Entry> Schedule(int type, int64_t now, int days = 10, const std::string& run = "s1") {
    return {{run + "-" + std::to_string(type), type, now - 3600, now + days * kDay}};
}
// Every scheduled seasonal event at once.
inline std::vector<Entry> AllSeasonal(int64_t now, int days = 10) {
    std::vector<Entry> v;
    for (int t : {35, 38, 21, 43, 29}) {
        auto e = Schedule(t, now, days);
        v.insert(v.end(), e.begin(), e.end());
    }
    return v;
}

class SeasonalTest : public eventstest::EventsTest {
public:
    void StartSeasonal(const std::vector<Entry>& schedule) {
        reply = eventstest::Reply(schedule);
        SetClock(now);
        Boot();
        SetClock(now);
        ShopWiring::Install();
        EventsWiring::Install();
        SeasonalWiring::Install();
        QuestManager::Reset();
        ToWorldMap();
        FinishFirstTutorial();
        QuietArrival();
        // The festivals that sell nothing open by themselves on arrival: marked as seen, so the
        // tests start on the bare map.
        Autumn::Record().FirstOpened = true;
        Halloween::Record().HalloweenFirstOpened = true;
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        RandomUtils::Seed(7);
    }
    // The synced clock moved on from where it stands.
    void Advance(int64_t seconds) { SetClock(Seasonal::Now() + seconds); }
    // Grants through the one road of rewards.
    void Give(int type, int quantity, int id = 0) {
        RewardUtils::AddData(Data::BaseItem(id, quantity, type), true, "test", "", false);
    }
    // The record as it was last committed (a fresh load of the store).
    void Reload() {
        EventQuestSets::ClearAll();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
    }
};

} // namespace seasonaltest
