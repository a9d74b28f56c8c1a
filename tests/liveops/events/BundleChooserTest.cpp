// The sale offered after a battle: one bundle on offer opens its sale screen and the battle's
// routing goes on when it closes; with nothing on offer it goes on at once.
#include "battle/interface/scenes/GamePlayScene.h"
#include "state/shop/RandomEventAndBundle.h"
#include "liveops/events/framework/BundleChooser.h"
#include "meta/shop/store/Store.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

// A store that can sell (the offers need one); the purchase itself is not made here.
class ReadyStore : public Shop::IStore {
public:
    std::string Name() const override { return "ready"; }
    void Purchase(const std::string&, Shop::PurchaseCallback done) override {
        if (done) done(false, {});
    }
};

class BundleChooserTest : public EventsTest {
public:
    // The world map, with a store that can sell once the shop is wired.
    void Start() {
        StartOnWorldMap({});
        Shop::Store::Set(std::make_shared<ReadyStore>());
    }
    void TearDown() override {
        Shop::Store::Set(nullptr);
        EventsTest::TearDown();
    }
};

TEST_F(BundleChooserTest, AnOfferOpensItsScreenAndTheRoutingGoesOnWhenItCloses) {
    Start();
    BundleChooser::Reset();
    ASSERT_TRUE(static_cast<bool>(RewardPopupScene::offerBundle)) << "the reward popup reaches the chooser";
    const std::vector<int> candidates = BundleChooser::CollectCandidates();
    ASSERT_FALSE(candidates.empty()) << "a new player can still buy the invest offer";

    // The shop's sale screens are there: one opens, and the routing waits until it closes.
    const std::vector<std::string> saleScreens = {"ShopSalebundleScene", "ShopSalebundleMultiHeroScene",
                                                  "ShopSalebundleNotHeroScene", "ShopSalebundleSpecialScene",
                                                  "RequireBuyInvestScene", "BuyFourTowerPurpleScene"};
    RewardGamePlayData result;
    int closed = 0;
    BundleChooser::CheckAndShowRandomEvent(&result, [&] { ++closed; });
    Settle();
    std::vector<std::string> shownScreens;
    for (const std::string& name : saleScreens)
        if (mgr->IsSceneActive(name)) shownScreens.push_back(name);
    ASSERT_EQ(shownScreens.size(), 1u) << "one offer opens";
    const std::string shown = shownScreens[0];
    EXPECT_EQ(closed, 0) << "the routing waits for the offer";
    mgr->Close();
    Settle();
    EXPECT_EQ(closed, 1);
    if (shown == "RequireBuyInvestScene") {
        EXPECT_TRUE(BundleChooser::CheckPopupBundleShowRecent(-1));
    }
    EXPECT_FALSE(BundleChooser::CheckPopupEventShowRecent(49)) << "no event is ever recorded";
}

// Without a store that can sell (the desktop's default), nothing is offered and the battle's
// routing goes on at once.
TEST_F(BundleChooserTest, WithoutAStoreThatCanSellNothingIsOfferedAndTheRoutingGoesOn) {
    Start();
    BundleChooser::Reset();
    ASSERT_FALSE(BundleChooser::CollectCandidates().empty());
    Shop::Store::Set(nullptr);
    EXPECT_TRUE(BundleChooser::CollectCandidates().empty());
    RewardGamePlayData result;
    int closed = 0;
    BundleChooser::CheckAndShowRandomEvent(&result, [&] { ++closed; });
    Settle();
    EXPECT_EQ(closed, 1) << "the routing goes on at once";
    EXPECT_FALSE(mgr->IsSceneActive("RequireBuyInvestScene"));
    EXPECT_FALSE(BundleChooser::CheckPopupBundleShowRecent(-1)) << "nothing shown, nothing recorded";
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
