// The battle order: badges earned through the grant road, both reward tracks claimed once per
// season (also across a killed process), the elite order bought through the store road, the
// daily and advance quests with their refill and the skip purchase.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "state/framework/SaveAtOnce.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/shop/ShopData.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

// A store that approves every purchase at once and delivers it as the real delivery does.
class ApprovingStore : public Shop::IStore {
public:
    int purchases = 0;
    std::string Name() const override { return "approving"; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        ++purchases;
        LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId);
        if (done) done(true, items);
    }
};

std::vector<Entry> Season(int64_t now, const std::string& season = "s1") {
    std::vector<Entry> v;
    for (int t : {17, 18, 19, 20}) v.push_back({season + "-" + std::to_string(t), t, now - 3600, now + 20 * kDay});
    return v;
}

void AddBadges(int n) { RewardUtils::AddData(LocalData::GiftItem(0, n, ItemType::RoyalBadge), true, "test", "", false); }
float Crystals() { return BaseUser::Instance().MoneyData().Crystal(); }

class BattleOrderTest : public EventsTest {
public:
    std::shared_ptr<ApprovingStore> store = std::make_shared<ApprovingStore>();
    void TearDown() override {
        Shop::Store::Set(nullptr);
        EventsTest::TearDown();
    }
    void Start() {
        StartOnWorldMap(Season(kT0));
        Shop::Store::Set(store);
        ASSERT_TRUE(BattleOrder::Exchange().IsOpenEvent());
    }
};

TEST_F(BattleOrderTest, TrackRowsOpenByBadgesAndEachPaysOnce) {
    Start();
    BattleOrderExchangeRewardData& r = BattleOrder::Exchange();
    const auto rows = BattleOrder::TrackRows(BattleOrderExchangeType::Normal);
    ASSERT_GE(rows.size(), 3u);
    // Row 0 is free from the start; row 1 needs its badges.
    EXPECT_EQ(r.GetNumberCanReceive(), 1);
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, 1), BattleOrder::ClaimResult::Refused);
    const float gems = Gems();
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, 0), BattleOrder::ClaimResult::Granted);
    EXPECT_FLOAT_EQ(Gems() - gems, 50);
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, 0), BattleOrder::ClaimResult::Refused) << "once per season";
    EXPECT_FLOAT_EQ(Gems() - gems, 50);

    AddBadges(rows[2]->GetSpentItem().Quantity + 10);
    // Two normal rows and the elite rows reached, the order not bought: the flag of the normal
    // track only, and an elite click offers the order instead of paying.
    EXPECT_EQ(r.GetNumberCanReceive(), 1);
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Elite, 0), BattleOrder::ClaimResult::NeedsEliteOrder);
    const int badges = r.RoyalBadge();
    const float crystals = Crystals();
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, 1), BattleOrder::ClaimResult::Granted);
    EXPECT_FLOAT_EQ(Crystals() - crystals, 5000);
    EXPECT_EQ(r.RoyalBadge(), badges) << "a claim spends no badges";

    // The elite order through the store, its rune picked first: the track's elite flag joins
    // (2, not 3).
    BattleOrder::BuyElite({});
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
    EXPECT_EQ(store->purchases, 0) << "nothing is bought before the pick";
    const size_t bagBefore = BaseUser::Instance().Accessories().RuneData().Runes().size();
    ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/Offers/Offer3"));
    ASSERT_TRUE(Press(SelectedRuneScene::SCENE_NAME, "Canvas/Panel/BtnClaim"));
    EXPECT_EQ(store->purchases, 1);
    const auto& bag = BaseUser::Instance().Accessories().RuneData().Runes();
    ASSERT_EQ(bag.size(), bagBefore + 1) << "the picked rune is granted with the order";
    EXPECT_EQ(bag.back()->Id, 3);
    ASSERT_TRUE(BaseUser::Instance().ShopData().runeBattleOrderSelected.has_value());
    EXPECT_EQ(BaseUser::Instance().ShopData().runeBattleOrderSelected->Id, 3) << "the pick is stored for the grant";
    EXPECT_TRUE(BattleOrder::Elite().IsReceivedEliteBundle());
    EXPECT_FALSE(BattleOrder::Elite().CanBuyEliteBundle());
    EXPECT_EQ(r.GetNumberCanReceive(), 2);
    BattleOrder::BuyElite({});
    EXPECT_EQ(store->purchases, 1) << "the order is bought once a season";
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Elite, 0), BattleOrder::ClaimResult::Granted);
    EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Elite, 0), BattleOrder::ClaimResult::Refused);

    // The same season id keeps everything; a new one starts afresh.
    ASSERT_TRUE(Apply(Season(kT0)));
    EXPECT_TRUE(r.IsReceivedNormalReward(rows[0]->Id()));
    EXPECT_EQ(r.RoyalBadge(), badges);
    ASSERT_TRUE(Apply(Season(kT0, "s2")));
    EXPECT_EQ(r.RoyalBadge(), 0);
    EXPECT_FALSE(r.IsReceivedNormalReward(rows[0]->Id()));
    EXPECT_TRUE(BattleOrder::Elite().CanBuyEliteBundle());
}

TEST_F(BattleOrderTest, ARowAndItsGrantSurviveAKilledProcessTogether) {
    Start();
    AddBadges(1000);
    SaveRecordsAtOnce({&BaseUser::Instance().EventData()});
    const float start = Gems() + Crystals();
    struct Case {
        int index;
        float paid; // gems and crystals together
    } cases[] = {{0, 50}, {1, 5000}};
    float paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            const bool ok = BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, c.index) == BattleOrder::ClaimResult::Granted;
            // No frame runs: only the claim's own commit can have written anything.
            if (ok) raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the claim failed in the child: " << status;
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        paid += c.paid;
        EXPECT_FLOAT_EQ(Gems() + Crystals(), start + paid);
        EXPECT_TRUE(BattleOrder::Exchange().IsReceivedNormalReward(c.index)) << "the mark is saved with the grant";
        EXPECT_EQ(BattleOrder::ClaimTrack(BattleOrderExchangeType::Normal, c.index), BattleOrder::ClaimResult::Refused);
        EXPECT_FLOAT_EQ(Gems() + Crystals(), start + paid);
    }
}

TEST_F(BattleOrderTest, DailyQuestsRefillOnceAGameDayAndPayBadges) {
    Start();
    BattleOrderDailyQuestData& daily = BattleOrder::Daily();
    // The world map's refresh filled both sets when the map was shown.
    ASSERT_EQ(int(daily.Quest().size()), BaseData::Instance().configQuest.MaxNumberBattleOrderDailyQuest);
    const int64_t reset = daily.timeResetQuest;
    EXPECT_GT(reset, kT0);
    // Three battles complete the first daily quest.
    for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(true);
    EXPECT_GE(daily.GetNumberCanReceive(), 1);
    EXPECT_GE(BattleOrder::GetNumberCanReceiveBattleOrder(), daily.GetNumberCanReceive());
    const int badges = BattleOrder::Exchange().RoyalBadge();
    ASSERT_TRUE(BattleOrder::ClaimDailyQuest(0));
    EXPECT_EQ(BattleOrder::Exchange().RoyalBadge() - badges, 100);
    EXPECT_FALSE(BattleOrder::ClaimDailyQuest(0)) << "claimed once";
    // A second refresh the same day keeps the claim; the next game day refills.
    WorldMapEvents::updateEventData();
    EXPECT_TRUE(daily.Quest().at(0).IsReceived());
    SetClock(reset + 5);
    WorldMapEvents::updateEventData();
    EXPECT_FALSE(daily.Quest().at(0).IsReceived());
    EXPECT_GT(daily.timeResetQuest, reset);
}

TEST_F(BattleOrderTest, ASkipCompletesTheCachedQuestAndClaimsIt) {
    Start();
    BattleOrderAdvanceQuestData& advance = BattleOrder::Advance();
    ASSERT_FALSE(advance.Quest().empty());
    ASSERT_TRUE(BattleOrder::CanSkip(1));
    const int badges = BattleOrder::Exchange().RoyalBadge();
    bool ok = false;
    BattleOrder::BuySkip(1, [&ok](bool b) { ok = b; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(advance.QuestId(), 1);
    EXPECT_TRUE(advance.Quest().at(1).IsReceived());
    EXPECT_EQ(BattleOrder::Exchange().RoyalBadge() - badges, 500);
    EXPECT_FALSE(BattleOrder::CanSkip(1)) << "a received quest is not offered again";
}

} // namespace
} // namespace eventstest
