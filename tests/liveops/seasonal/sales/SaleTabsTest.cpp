// The tabs of Black Friday and the flash sale as the event hub keeps them: shown while the sale's
// record is open, with its time left as the countdown and never a badge; the limited type follows
// the record the personal type is scheduled under; a sale that ended leaves its screen with no tab.
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/hub/EventScene.h"
#include "tests/liveops/seasonal/sales/SalesFixture.h"

namespace salestest {
namespace {

class SaleTabsTest : public SalesTest {
public:
    bool ActiveAt(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "";
    }
};

TEST_F(SaleTabsTest, EachSaleTypeReadsItsSalesRecordAndNeverShowsABadge) {
    // Black Friday runs; the flash sale ended an hour ago.
    StartSales({{"bf-1", 31, now - 3600, now + 7 * kDay}, {"fs-1", 47, now - 2 * kDay, now - 3600}});
    struct Case {
        int type;
        bool hasTab, open;
    };
    const Case cases[] = {
        {31, true, true}, {32, true, true},    // the limited type resolves to the personal record
        {47, true, false}, {48, true, false},  // closed: the tab hides
        {16, false, false}, {33, false, false}, // screens with no tab of the hub
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<EventHubTabs::TabState> s = EventHubTabs::StateOf(static_cast<EventType>(c.type));
        ASSERT_EQ(s.has_value(), c.hasTab);
        if (!s) continue;
        EXPECT_EQ(s->open, c.open);
        EXPECT_FALSE(s->badge) << "a sale's tab never carries a badge";
        EXPECT_EQ(s->timeRemain, EventRecords::Get(c.type)->TimeRemain());
        if (c.open) {
            EXPECT_GT(s->timeRemain, 6 * kDay);
        }
    }
}

TEST_F(SaleTabsTest, TheSaleScreenShowsBothTabsWhileOpenAndNoneAfterTheEnd) {
    const char* scene = BlackFridayEventScene::SCENE_NAME;
    StartSales({{"bf-1", 31, now - 3600, now + 7 * kDay}});
    ASSERT_TRUE(Active(scene)) << "the popup chain opens the sale";
    for (const char* tab : {"Canvas/Panel/Tab0", "Canvas/Panel/Tab1"}) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(ActiveAt(scene, tab));
        EXPECT_FALSE(ActiveAt(scene, std::string(tab) + "/Badge"));
        const std::string time = TextAt(scene, std::string(tab) + "/Time");
        EXPECT_FALSE(time.empty());
        EXPECT_EQ(time.find('/'), std::string::npos) << "no raw key: " << time;
    }
    EXPECT_TRUE(ActiveAt(scene, "Canvas/Panel/Personal"));
    EXPECT_FALSE(ActiveAt(scene, "Canvas/Panel/Limited"));
    // The sale ends; shown again, the screen has no tab and no content to buy from.
    mgr->GoHome();
    Settle();
    SetClock(now + 8 * kDay);
    EventService::Instance().OpentEvent(static_cast<EventType>(31));
    Settle();
    ASSERT_TRUE(Active(scene));
    for (const char* path : {"Canvas/Panel/Tab0", "Canvas/Panel/Tab1", "Canvas/Panel/Personal", "Canvas/Panel/Limited"})
        EXPECT_FALSE(ActiveAt(scene, path)) << path;
}

} // namespace
} // namespace salestest
