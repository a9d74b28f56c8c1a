// The world map's red marks while it is shown: what changes over the map (an offer bought in a
// popup, the seven-day screen closed) reaches its badges through the dispatcher's reload events,
// without the map being shown again.
#include <functional>
#include <string>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/NotificationCenter.h"
#include "meta/quests/features/FeaturesWiring.h"
#include "meta/shop/ShopWiring.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "server/analytics/DeepLinkManager.h"
#include "state/daily/Daily.h"
#include "state/quests/Quest.h"
#include "state/shop/ShopData.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

class WorldMapBadgeReloadTest : public MetaTest {
public:
    void TearDown() override {
        WorldMapEvents::updateBadges = nullptr;
        MetaTest::TearDown();
    }
    WorldMapController* Hub() { return Ctrl<WorldMapController>("WorldMap"); }
    void Arrive() {
        Boot();
        ShopWiring::Install();
        FeaturesWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        BaseUser& user = BaseUser::Instance();
        user.InfoData().SetHadShowAnimationSideMap(true);
        DeepLink::DeepLinkManager::Instance().SetCurrTarget(std::nullopt);
        user.Daily().Rollup().received = true;
        user.ShopData().IsOpenedPopupSpecialBundle = true;
        user.TutorialData().completeTournament = 1;
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    // As the offers and the seven-day screen post them.
    static void Post(EventID id) { EventDispatcherExtension::PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), id); }
};

TEST_F(WorldMapBadgeReloadTest, TheReloadEventsRefreshTheMarksOfTheShownMap) {
    Arrive();
    BaseUser& user = BaseUser::Instance();
    // The invest plan bought in its popup over the map: today's payout waits.
    user.Daily().SetCanReceiveInvest(false);
    Hub()->UpdateBadge();
    ASSERT_EQ(Hub()->BadgeCount(BadgeType::Invest), 0);
    user.Daily().SetCanReceiveInvest(true);
    user.ShopData().SetNumberInvestRemain(30);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::Invest), 0) << "nothing refreshed yet";
    Post(EventID::RELOAD_BADGE_WORLDMAP);
    EXPECT_EQ(Hub()->BadgeCount(BadgeType::Invest), 1) << "the reload event refreshes the badge";
    engine::Object* marker = Widget("WorldMap", "Canvas/Menu/Offers/BtnInvest/Badge");
    EXPECT_TRUE(marker && marker->activeSelf());

    // The seven-day screen closed: the event buttons (the live events' own) are refreshed.
    int refreshed = 0;
    WorldMapEvents::updateBadges = [&] { ++refreshed; };
    Post(EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP);
    EXPECT_EQ(refreshed, 1);

    // A map that is not shown does not listen.
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }));
    refreshed = 0;
    Post(EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP);
    EXPECT_EQ(refreshed, 0);
}

} // namespace
} // namespace metatest
