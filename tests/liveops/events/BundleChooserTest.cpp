// The sale offered after a battle: one bundle on offer opens its sale screen and the battle's
// routing goes on when it closes; with no screen for it, or nothing on offer, it goes on at once.
#include "battle/interface/scenes/GamePlayScene.h"
#include "state/shop/RandomEventAndBundle.h"
#include "liveops/events/framework/BundleChooser.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

class SaleStandIn : public NxController {
public:
    static inline std::vector<std::string> opened;
    void OnSet(const std::any&) override { opened.push_back(gameObject()->name()); }
};

class BundleChooserTest : public EventsTest {};

TEST_F(BundleChooserTest, AnOfferOpensItsScreenAndTheRoutingGoesOnWhenItCloses) {
    StartOnWorldMap({});
    BundleChooser::Reset();
    ASSERT_TRUE(static_cast<bool>(RewardPopupScene::offerBundle)) << "the reward popup reaches the chooser";
    const std::vector<int> candidates = BundleChooser::CollectCandidates();
    ASSERT_FALSE(candidates.empty()) << "a new player can still buy the invest offer";

    // No sale screen in this build: the routing goes on at once.
    int closed = 0;
    BundleChooser::CheckAndShowRandomEvent(nullptr, [&] { ++closed; });
    EXPECT_EQ(closed, 1);

    // With the sale screens: one opens, and closing it goes on.
    SaleStandIn::opened.clear();
    for (const char* name : {"ShopSalebundleScene", "ShopSalebundleMultiHeroScene", "ShopSalebundleNotHeroScene",
                             "ShopSalebundleSpecialScene", "RequireBuyInvestScene", "BuyFourTowerPurpleScene"})
        NxApplication::RegisterController<SaleStandIn>(name);
    RewardGamePlayData result;
    closed = 0;
    BundleChooser::CheckAndShowRandomEvent(&result, [&] { ++closed; });
    Settle();
    ASSERT_EQ(SaleStandIn::opened.size(), 1u);
    EXPECT_EQ(closed, 0) << "the routing waits for the offer";
    mgr->Close();
    Settle();
    EXPECT_EQ(closed, 1);
    if (SaleStandIn::opened[0] == "RequireBuyInvestScene") {
        EXPECT_TRUE(BundleChooser::CheckPopupBundleShowRecent(-1));
    }
    EXPECT_FALSE(BundleChooser::CheckPopupEventShowRecent(49)) << "no event is ever recorded";
}

TEST_F(BundleChooserTest, TheFifthCountedCampaignEndOffersAtOnceTheTenthAfterThePeriod) {
    StartOnWorldMap({});
    RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
    offers.CountEndGame = 0;
    offers.rateShowEndGame = 5;
    offers.limitLevelCampaign = 4;
    offers.SetPeriodOfTimeSecond(5);
    offers.currTimeShowPopup = TimeManager::Instance().Now();
    for (int i = 0; i < 5; ++i)
        if (offers.CheckCanCount()) ++offers.CountEndGame;
    EXPECT_FALSE(offers.CheckCanShow(3)) << "map 3 never offers";
    EXPECT_TRUE(offers.CheckCanShow(4)) << "the first offer of a run does not wait";
    // The offer closed now: the count waits at its multiple until the period has passed.
    offers.currTimeShowPopup = TimeManager::Instance().Now();
    if (offers.CheckCanCount()) ++offers.CountEndGame;
    EXPECT_EQ(offers.CountEndGame, 5);
    SetClock(TimeManager::Instance().NowInSeconds() + 301);
    for (int i = 0; i < 5; ++i)
        if (offers.CheckCanCount()) ++offers.CountEndGame;
    EXPECT_EQ(offers.CountEndGame, 10);
    EXPECT_TRUE(offers.CheckCanShow(4));
}

} // namespace
} // namespace eventstest
