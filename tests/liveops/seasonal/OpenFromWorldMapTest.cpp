// Each seasonal event opens from its world-map button while the schedule opens it, and its
// button is hidden while it is closed.
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

struct Event {
    int type;
    const char* button;
    const char* scene;
};
const Event kEvents[] = {
    {35, "BtnChristmas", "MerryChristmasEventScene"}, {38, "BtnNewYear", "NewYearEventScene"},
    {21, "BtnAutumn", "AutumnFestivalScene"},          {43, "BtnValentines", "Valentines"},
    {29, "BtnHalloween", "HalloweenEventScene"},
};

class OpenFromWorldMapTest : public SeasonalTest {};

TEST_F(OpenFromWorldMapTest, EachScheduledEventOpensFromItsButton) {
    for (const Event& e : kEvents) {
        SCOPED_TRACE(e.scene);
        EventService::Instance().IsUpdateEvent = false;
        StartSeasonal(Schedule(e.type, kT0));
        for (const Event& other : kEvents) {
            engine::Object* b = Widget("WorldMap", std::string("Canvas/Menu/") + other.button);
            ASSERT_NE(b, nullptr) << other.button;
            EXPECT_EQ(b->activeSelf(), other.type == e.type) << other.button << " shown only while its event is open";
        }
        ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + e.button));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(e.scene) && !mgr->IsBusy(); }));
        // Every tab of the window is shown and can be chosen.
        auto* scene = Ctrl<SeasonalScene>(e.scene);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->def, nullptr);
        for (size_t i = 0; i < scene->def->tabs.size(); ++i) {
            engine::Object* tab = Widget(e.scene, "Canvas/Panel/Tabs/Tab" + std::to_string(i));
            ASSERT_TRUE(tab) << i;
            if (!tab->activeSelf()) continue;
            ASSERT_TRUE(Press(e.scene, "Canvas/Panel/Tabs/Tab" + std::to_string(i)));
            EXPECT_EQ(scene->tabIndex, int(i));
        }
        mgr->GoHome();
        Settle();
        rt.reset();
        NxApplication::Clear();
    }
}

// The shipped schedule, walked a day at a time over a year well after the first runs: every
// seasonal event runs on some day of it, and on that day its window opens from its button.
TEST_F(OpenFromWorldMapTest, TheShippedScheduleOpensEachWindowAgainInALaterYear) {
    const int64_t from = eventstest::Utc("2029-01-01T12:00:00Z");
    for (const Event& e : kEvents) {
        SCOPED_TRACE(e.scene);
        const std::vector<Entry> runs = eventstest::ShippedRuns(e.type);
        ASSERT_FALSE(runs.empty()) << "the shipped schedule lists it";
        int64_t date = 0;
        const Entry* on = eventstest::FirstDayRunning(runs, from, 365, &date);
        ASSERT_NE(on, nullptr) << "no day of the year runs it";
        EventService::Instance().IsUpdateEvent = false;
        now = date;
        StartSeasonal({*on});
        ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/") + e.button));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(e.scene) && !mgr->IsBusy(); }));
        mgr->GoHome();
        Settle();
        rt.reset();
        NxApplication::Clear();
    }
}

TEST_F(OpenFromWorldMapTest, AClosedEventShowsNoButton) {
    StartSeasonal({});
    for (const Event& e : kEvents) {
        engine::Object* b = Widget("WorldMap", std::string("Canvas/Menu/") + e.button);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->activeSelf()) << e.button;
    }
}

TEST_F(OpenFromWorldMapTest, ButtonsOfEventsOpenAtOnceNeverLieOnEachOther) {
    // Every seasonal event, the battle order's parts and enhance support at once: their tiles
    // share the events' group at the map's left edge.
    std::vector<Entry> schedule = AllSeasonal(kT0);
    for (int type : {17, 18, 19, 20, 50}) {
        auto e = Schedule(type, kT0);
        schedule.insert(schedule.end(), e.begin(), e.end());
    }
    StartSeasonal(schedule);
    std::vector<engine::Object*> shown;
    for (const auto& ref : WorldMapEvents::leftButtons)
        if (engine::Object* b = ref.Get(); b && b->activeInHierarchy()) shown.push_back(b);
    ASSERT_GE(shown.size(), 7u) << "five seasonal events, the battle order and enhance support";
    // Each tile in the same space, the size of the map's edge tiles; none lies on another.
    auto rectOf = [](engine::Object* o) {
        const engine::Vec3 p = o->localPosition();
        const engine::Vec2 size = engine::ui::RectTransform::Of(o)->sizeDelta();
        return engine::LocalRect{p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(engine::ui::RectTransform::Of(shown[i])->sizeDelta().x, WorldMapTiles::SIDE.x) << shown[i]->name();
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const engine::LocalRect a = rectOf(shown[i]), b = rectOf(shown[j]);
            EXPECT_FALSE(RectsOverlap(a, b)) << shown[i]->name() << " at " << a.x << "," << a.y << " lies on " << shown[j]->name()
                                             << " at " << b.x << "," << b.y;
        }
    }
}

} // namespace
} // namespace seasonaltest
