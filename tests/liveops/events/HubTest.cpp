// The world map's event button and badge, and the event hub reached from it: a tab per open
// quest event with its badge, each tab's content on its choice, the cover when no event runs,
// and the online tick that the online-time quests count.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/time/Timer.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/events/hub/EventTabContents.h"
#include "liveops/events/hub/TripleEventItemUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

constexpr const char* kHub = "EventScene";

class HubTest : public EventsTest {
public:
    bool Active(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        return o && o->activeInHierarchy();
    }
    void OpenHub() {
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEvent"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kHub) && !mgr->IsBusy(); }));
        Settle();
    }
};

const char* const kContents[] = {"TripleEvent", "ActivityGifts", "LimitedTimeQuest",
                                 "RefundEvent", "ChallengeSevenDay", "OnlineEvent"};

TEST_F(HubTest, EveryOpenQuestEventHasItsTabAndTheWorldMapItsBadge) {
    StartOnWorldMap(AllQuestEvents(kT0));
    ASSERT_TRUE(Active("WorldMap", "Canvas/Menu/BtnEvent")) << "an open event shows the event button";
    // A quest of the triple event complete: the badge counts the new events and the claim.
    EventManager::OnCompleteMap(4, 3);
    WorldMapEvents::updateBadges();
    EXPECT_TRUE(Active("WorldMap", "Canvas/Menu/BtnEvent/BadgeEvent"));
    OpenHub();
    EXPECT_FALSE(EventService::Instance().IsNotifyOpenEventScene) << "the hub ends the count of new events";
    EXPECT_FALSE(Active(kHub, "Canvas/Panel/Lock"));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kContents[i]);
        const std::string tab = "Canvas/Panel/Tabs/Tab" + std::to_string(i);
        ASSERT_TRUE(Active(kHub, tab));
        ASSERT_TRUE(Press(kHub, tab + "/Button"));
        EXPECT_TRUE(Active(kHub, std::string("Canvas/Panel/Contents/") + kContents[i]));
        for (int j = 0; j < 6; ++j) {
            if (j == i) continue;
            EXPECT_FALSE(Active(kHub, std::string("Canvas/Panel/Contents/") + kContents[j]));
        }
    }
    EXPECT_TRUE(Active(kHub, "Canvas/Panel/Tabs/Tab0/Badge")) << "the triple tab shows its claim";
    EXPECT_FALSE(Active(kHub, "Canvas/Panel/Tabs/Tab3/Badge"));
    // The claim from the tab: the row's button pays and the badge goes.
    ASSERT_TRUE(Press(kHub, "Canvas/Panel/Tabs/Tab0/Button"));
    // Each quest of the triple event in a view of its own: its picture, text, count and reward.
    auto* view = Widget(kHub, "Canvas/Panel/Contents/TripleEvent/Item0")->GetComponent<TripleEventItemUI>();
    ASSERT_TRUE(view && view->quest);
    EXPECT_FALSE(view->image->sprite().empty());
    EXPECT_FALSE(view->questLb->text().empty());
    EXPECT_EQ(view->processLb->text(), std::to_string(view->quest->currentCount()) + "/" + std::to_string(view->quest->Count()));
    EXPECT_FLOAT_EQ(view->processImg->fillAmount(), 1.0f) << "a complete quest fills its bar";
    EXPECT_TRUE(view->giftsUI[0]->gameObject()->activeSelf());
    EXPECT_FALSE(view->claimedGo->activeSelf());
    EXPECT_EQ(view->type, 0);
    const float before = Gems();
    ASSERT_TRUE(Press(kHub, "Canvas/Panel/Contents/TripleEvent/Item0/BtnClaim"));
    EXPECT_FLOAT_EQ(Gems() - before, 100);
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FALSE(Active(kHub, "Canvas/Panel/Tabs/Tab0/Badge"));
    EXPECT_FALSE(Active(kHub, "Canvas/Panel/Contents/TripleEvent/Item0/BtnClaim"));
    EXPECT_TRUE(view->claimedGo->activeSelf()) << "the claimed mark in the button's place";
}

TEST_F(HubTest, OnlyOpenEventsHaveTabsAndNoneLeavesTheCover) {
    StartOnWorldMap({{"lt", 4, kT0 - 10, kT0 + kDay}});
    OpenHub();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Active(kHub, "Canvas/Panel/Tabs/Tab" + std::to_string(i)), i == 2) << kContents[i];
    EXPECT_TRUE(Active(kHub, "Canvas/Panel/Contents/LimitedTimeQuest")) << "the first open tab is chosen";
    // The event ends while the hub is shown: the next rebuild hides its tab and covers the hub.
    // One second past the end is over (a remaining time of -1 is not the endless mark).
    SetClock(kT0 + kDay + 1);
    ASSERT_FALSE(EventRecords::LimitedTimeQuest().IsOpenEvent());
    Post(EventID::OnReloadNotifyEvent);
    Settle();
    EXPECT_FALSE(Active(kHub, "Canvas/Panel/Tabs/Tab2"));
    EXPECT_TRUE(Active(kHub, "Canvas/Panel/Lock"));
}

TEST_F(HubTest, WithoutAScheduleTheWorldMapHidesNothingAndTheHubStaysCovered) {
    replyCode = 503;
    StartOnWorldMap({});
    EXPECT_FALSE(EventService::Instance().IsUpdateEvent);
    EXPECT_TRUE(Active("WorldMap", "Canvas/Menu/BtnEvent")) << "the button waits for a schedule";
    GlobalFunction::reachability = [] { return false; };
    engine::net::Reachability::SetReachable(false);
    OpenHub();
    EXPECT_TRUE(Active(kHub, "Canvas/Panel/Lock"));
    EXPECT_FALSE(Ctrl<EventScene>(kHub)->isOpen) << "the next showing tries again";
    engine::net::Reachability::SetReachable(true);
}

TEST_F(HubTest, TheOnlineTickFollowsTheSyncedClockOncePerSecondAtMost) {
    StartOnWorldMap(AllQuestEvents(kT0));
    engine::Object* o = engine::Object::Create("TimerUnderTest");
    o->AddComponent<Timer>();
    auto* set = EventQuestSets::Get<UserOnlineEventQuest>(EventType::ONLINE);
    ASSERT_NE(set, nullptr);
    BaseQuest* first = set->Find(0);
    ASSERT_NE(first, nullptr);
    const int start = first->currentCount();
    rt->RunFrames(600); // ten seconds of frames
    EXPECT_NEAR(first->currentCount() - start, 10, 1);
    // A jump of the clock gives one tick, not the seconds it skipped.
    const int before = first->currentCount();
    SetClock(now + 3600);
    rt->RunFrames(1);
    EXPECT_EQ(first->currentCount() - before, 1);
    // Complete: the check-in is counted and the next day's quest waits.
    for (int s = first->currentCount(); s < first->Count(); ++s) Post(EventID::NEXT_ONLINE_SECOND);
    EXPECT_TRUE(first->CanReceive());
    BaseQuest* checkIn = set->Find(7);
    ASSERT_NE(checkIn, nullptr);
    EXPECT_EQ(checkIn->currentCount(), 1);
    EXPECT_FALSE(checkIn->IsComplete());
    EXPECT_EQ(set->Find(1)->currentCount(), 0);
    Post(EventID::NEXT_ONLINE_SECOND);
    EXPECT_EQ(set->Find(1)->currentCount(), 0) << "quest 2 starts on the next day";
    // The next day: the second quest counts.
    SetClock(now + kDay);
    EventManager::NewDay();
    Post(EventID::NEXT_ONLINE_SECOND);
    EXPECT_EQ(set->Find(1)->currentCount(), 1);
    engine::Object::Destroy(o);
}

} // namespace
} // namespace eventstest
