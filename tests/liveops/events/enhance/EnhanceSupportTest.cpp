// Enhance support: the dust earned and spent through the grant road, the sign-in days counted at
// the world map, the quests counted by enhancing, and an attempt boosted by the dust.
#include "data/gifts/GiftData.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "engine/ui/Text.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

// One entry that has been open for an hour at `now` and runs ten more days. The id is a parameter
// because it tells one event from the next: applying "e2" over "e1" starts the sign-in count from
// 0 while the dust is kept.
std::vector<Entry> Open(int64_t now, const std::string& id = "e1") { return {{id, 50, now - 3600, now + 10 * kDay}}; }

// Grants either kind of dust as an item, the way a reward is paid out, so tests build up a stock
// without touching the event's counters.
void AddDust(ItemType kind, int n) { RewardUtils::AddData(LocalData::GiftItem(0, n, kind), true, "test", "", false); }

class EnhanceSupportTest : public EventsTest {
public:
    // A rune of the bag at a level, with plenty to pay for its enhancements.
    Data::RuneItem* BagRune(int star, int level) {
        // Through the bag's own add, as the game adds a rune (the bag's list is rebuilt).
        Data::RuneItem* rune = BaseUser::Instance().Accessories().RuneData().AddRune(Data::RuneItem(0, 1, star, level));
        // The purse is set, not topped up, so each call overwrites what was held before. A test
        // that needs a poor player must set the money after calling this.
        BaseUser::Instance().MoneyData().SetGem(100000);
        BaseUser::Instance().MoneyData().SetCrystal(10000000);
        return rune;
    }
    // Moving the clock alone counts nothing; the sign-in day is counted by the event update that
    // follows it. The map scene itself is not loaded again.
    void ShowMapAt(int64_t seconds) {
        SetClock(seconds);
        WorldMapEvents::updateEventData();
    }
};

TEST_F(EnhanceSupportTest, SignInDaysAreCountedAtTheWorldMapOncePerGameDay) {
    StartOnWorldMap(Open(kT0));
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    ASSERT_TRUE(e.IsOpenEvent());
    EXPECT_EQ(e.NumberSignIn(), 1) << "the first showing counts day 1";
    const auto rows = EnhanceSupport::SignInRows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(e.CanClaimSignIn(*rows[0]));
    EXPECT_FALSE(e.CanClaimSignIn(*rows[1]));
    // An hour on still belongs to the first game day and leaves the count at 1. The later step to
    // a full day and a minute after the start lands on the next game day and brings it to 2.
    ShowMapAt(kT0 + 3600);
    EXPECT_EQ(e.NumberSignIn(), 1) << "the same game day counts nothing";
    EXPECT_EQ(EnhanceSupport::SignInDisplayOrder().front(), rows[0]) << "the claimable day first";
    // The stock is read first so that the 5 dust of day 1 is measured as a difference, whatever
    // was held before the claim.
    const int silver = e.SilverDust();
    ASSERT_TRUE(EnhanceSupport::ClaimSignIn(rows[0]->Id()));
    EXPECT_EQ(e.SilverDust() - silver, 5);
    EXPECT_FALSE(EnhanceSupport::ClaimSignIn(rows[0]->Id())) << "once";
    EXPECT_EQ(EnhanceSupport::SignInDisplayOrder().back(), rows[0]) << "a claimed day moves to the end";
    ShowMapAt(kT0 + kDay + 60);
    EXPECT_EQ(e.NumberSignIn(), 2);
    EXPECT_TRUE(e.CanClaimSignIn(*rows[1]));
    // A forced new day counts one more at once; a new event keeps the dust.
    RewardUtils::DeveloperBuildForTest() = true;
    // The reset item is granted while the developer-build override is on, and it raises the count
    // from 2 to 3 without the clock moving.
    RewardUtils::AddData(LocalData::GiftItem(0, 1, ItemType::ResetNewDay), true, "test", "", false);
    // Removes the override as soon as the grant is done, so that the rest of the test runs under
    // the usual setting.
    RewardUtils::DeveloperBuildForTest().reset();
    EXPECT_EQ(e.NumberSignIn(), 3);
    const int held = e.SilverDust();
    // Applying the new event does not count a day by itself, so the number stands at 0 here,
    // unlike after the start on the world map, where the first showing had already made it 1.
    ASSERT_TRUE(Apply(Open(now, "e2")));
    EXPECT_EQ(e.NumberSignIn(), 0);
    EXPECT_EQ(e.SilverDust(), held);
}

TEST_F(EnhanceSupportTest, DustRaisesTheChanceAndIsSpentWithTheAttempt) {
    StartOnWorldMap(Open(kT0));
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    AddDust(ItemType::SILVER_DUST, 3);
    AddDust(ItemType::GOLD_DUST, 1);
    Data::RuneItem* rune = BagRune(2, 3);
    rune->EnhanceRatioBonus = 1;
    const float chance = RuneEnhanceUtils::GetChance(*rune);
    ASSERT_GT(chance, 0);
    const EnhanceBoost b = EnhanceSupport::Boost(*rune, 2, 1);
    EXPECT_FLOAT_EQ(b.chance, chance);
    // Each silver dust adds 5% of the rune's base chance to the bonus and each gold dust 10%, on
    // top of the bonus the rune already has. With a base chance of 40 that would be 1 + 4 + 4 = 9.
    // The base chance itself is reported unchanged.
    EXPECT_FLOAT_EQ(b.enhanceRatioBonus, 1 + chance * 0.05f * 2 + chance * 0.1f * 1);
    // Gems and crystals are added together, since it does not matter here which of the two the
    // price is taken in, only that the total goes down.
    const float paid = Gems() + BaseUser::Instance().MoneyData().Crystal();
    int enhanced = 0;
    auto count = [&enhanced](engine::Component*, const std::any&) { ++enhanced; };
    EventDispatcher::Instance->RegisterListener(EventID::RUNE_ENHANCE, EventDispatcher::Listener(count));
    // The seed makes the roll repeatable. The checks below hold for a success and a failure alike,
    // so they do not depend on which one this seed gives.
    RandomUtils::Seed(7);
    // Asks for five gold dust with only one held. The attempt is not refused for that: it uses the
    // one there is, and two of the three silver.
    const auto r = EnhanceSupport::Enhance(rune, 2, 5);
    ASSERT_NE(r, EnhanceSupport::AttemptResult::Refused);
    EXPECT_EQ(e.SilverDust(), 1) << "the two added are spent";
    EXPECT_EQ(e.GoldDust(), 0) << "never more than is held";
    EXPECT_LT(Gems() + BaseUser::Instance().MoneyData().Crystal(), paid) << "the price is taken whatever the result";
    EXPECT_EQ(enhanced, 1);
    // The daily quest of one enhancement is now complete and pays once.
    ASSERT_GE(EnhanceSupport::Daily().GetNumberCanReceive(), 1);
    ASSERT_TRUE(EnhanceSupport::ClaimDailyQuest(0));
    EXPECT_FALSE(EnhanceSupport::ClaimDailyQuest(0));
}

// An attempt goes through the shop's go-ahead and takes the price and the dust exactly once,
// whatever the roll; a refused attempt (a price the player cannot pay, a rune at the limit)
// takes nothing and leaves the rune as it was.
TEST_F(EnhanceSupportTest, AnAttemptEnhancesTheRuneAndPaysOnce) {
    StartOnWorldMap(Open(kT0));
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    AddDust(ItemType::SILVER_DUST, 2);
    AddDust(ItemType::GOLD_DUST, 2);
    Money& money = BaseUser::Instance().MoneyData();
    // Every seed gets a new level 5 rune and a refilled purse, so each pass is a separate attempt.
    // Only the dust carries over from one pass to the next.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Data::RuneItem* rune = BagRune(2, 5);
        const auto price = RuneEnhanceUtils::GetPrice(*rune);
        ASSERT_TRUE(price && !price->empty());
        float gemPrice = 0, crystalPrice = 0;
        // A price can have several parts. Those in gems are summed into one total and all the
        // others into the crystal total, so each currency can be compared exactly after the
        // attempt.
        for (const RewardItemData& p : *price) (static_cast<int>(p.Type()) == static_cast<int>(ItemType::Gem) ? gemPrice : crystalPrice) += float(p.Quantity());
        const float gems = money.Gem(), crystals = money.Crystal();
        const int silver = e.SilverDust(), gold = e.GoldDust();
        RandomUtils::Seed(seed);
        // Two silver dust were granted, so the first two passes spend one each and the other four
        // run without dust. Gold is held but not asked for, and must stay untouched all the way
        // through.
        const auto r = EnhanceSupport::Enhance(rune, silver > 0 ? 1 : 0, 0);
        ASSERT_NE(r, EnhanceSupport::AttemptResult::Refused) << seed;
        EXPECT_FLOAT_EQ(gems - money.Gem(), gemPrice) << "seed " << seed;
        EXPECT_FLOAT_EQ(crystals - money.Crystal(), crystalPrice) << "seed " << seed;
        EXPECT_EQ(silver - e.SilverDust(), silver > 0 ? 1 : 0) << "seed " << seed;
        EXPECT_EQ(e.GoldDust(), gold);
        // The new rune starts without a bonus. A success takes it from level 5 to 6 and leaves the
        // bonus at 0, while a failure keeps the level and raises the bonus to 0.5.
        if (r == EnhanceSupport::AttemptResult::Success) {
            EXPECT_EQ(rune->Level, 6);
            EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0);
        } else {
            EXPECT_EQ(rune->Level, 5);
            EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0.5f);
        }
    }
    struct Case {
        const char* what;
        int level;
        float purse;  // gems and crystals held
    };
    for (const Case& c : {Case{"the price cannot be paid", 5, 0.0f}, Case{"the rune is at the limit", 15, 10000000.0f}}) {
        Data::RuneItem* rune = BagRune(2, c.level);
        // The level is held down to the game's own limit, so that a limit lower than 15 still puts
        // the rune exactly at it and not above.
        rune->Level = std::min(c.level, StateServices::Limits().LimitMaxEnhanceRune);
        // Has to come after the rune is added, because adding it fills the purse; in the other
        // order the case without money could pay.
        money.SetGem(c.purse);
        money.SetCrystal(c.purse);
        const float crystals = money.Crystal();
        const int silver = e.SilverDust(), level = rune->Level;
        EXPECT_EQ(EnhanceSupport::Enhance(rune, silver, 0), EnhanceSupport::AttemptResult::Refused) << c.what;
        EXPECT_FLOAT_EQ(money.Gem(), c.purse) << c.what;
        EXPECT_FLOAT_EQ(money.Crystal(), crystals) << c.what;
        EXPECT_EQ(e.SilverDust(), silver) << c.what;
        EXPECT_EQ(rune->Level, level) << c.what;
        EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 0) << c.what;
    }
}

TEST_F(EnhanceSupportTest, AnAdvanceQuestRepeatsUpToItsLimit) {
    StartOnWorldMap(Open(kT0));
    Data::RuneItem* rune = BagRune(2, 0);
    EnhanceSupportAdvanceQuestData& a = EnhanceSupport::Advance();
    ASSERT_FALSE(a.Quest().empty());
    int claims = 0;
    // Eight attempts against a limit of five: each of the first five completes the quest and is
    // claimed, and the last three claims are turned down. The level goes back to 0 before each
    // attempt, so no success brings the rune nearer its own limit.
    for (int i = 0; i < 8; ++i) {
        rune->Level = 0;
        ASSERT_NE(EnhanceSupport::Enhance(rune, 0, 0), EnhanceSupport::AttemptResult::Refused);
        if (EnhanceSupport::ClaimAdvanceQuest(0)) ++claims;
    }
    EXPECT_EQ(claims, 5) << "the row's limit";
    EXPECT_EQ(a.Quest().at(0).NumberReceive, 5);
    EXPECT_FALSE(EnhanceSupport::ClaimAdvanceQuest(0));
}

TEST_F(EnhanceSupportTest, ADustBundleFromTheStoreGrantsItsDustAndVipPointsEachTime) {
    // Stands in for the platform's store and approves at once. The delivery runs inside Purchase
    // and its items go to the callback; an empty list is reported as a failed purchase.
    struct ApprovingStore : Shop::IStore {
        std::string Name() const override { return "approving"; }
        void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
            LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId);
            if (done) done(!items.empty(), items);
        }
    };
    StartOnWorldMap(Open(kT0));
    Shop::Store::Set(std::make_shared<ApprovingStore>());
    const auto rows = EnhanceSupport::ShopRows();
    ASSERT_FALSE(rows.empty());
    EnhanceSupportEventData& e = EnhanceSupport::Event();
    const float vip = BaseUser::Instance().MoneyData().VipPoint();
    // The first row gives 10 silver dust, so the stock must read 10 and then 20. A shop that
    // limited purchases would stay at 10 on the second round.
    for (int time = 1; time <= 2; ++time) {
        bool ok = false;
        // The lambda may hold a reference to the local `ok` because this store calls back before
        // Purchase returns.
        EnhanceSupport::BuyBundle(rows[0], [&ok](bool b) { ok = b; });
        EXPECT_TRUE(ok);
        EXPECT_EQ(e.SilverDust(), 10 * time) << "no purchase count limits the shop";
    }
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().VipPoint() - vip, 2 * rows[0]->vipPoint);
    // The store is shared beyond this test, so the one set above is taken out again before the
    // next test runs.
    Shop::Store::Set(nullptr);
}


// While the event runs its button floats over the map with the event's countdown and its waiting
// rewards as a badge; a tap marks the event seen and opens it. Without the event it is hidden.
TEST_F(EnhanceSupportTest, TheMapsFloatingButtonFollowsTheEvent) {
    StartOnWorldMap(Open(kT0));
    engine::Object* button = Widget("WorldMap", "Canvas/Menu/BtnEnhanceSupport");
    ASSERT_TRUE(button);
    auto* balloon = button->GetComponent<SwingController>();
    ASSERT_TRUE(balloon) << "a floating button";
    // The button's visibility, countdown and badge are checked only after this refresh; the same
    // call is needed again below, once the event has been removed.
    WorldMapEvents::updateBadges();
    ASSERT_TRUE(button->activeSelf());
    EXPECT_TRUE(balloon->move) << "it drifts";
    ASSERT_TRUE(balloon->timeRemainUI.Get() && balloon->timeRemainUI->TimeLb.Get());
    EXPECT_FALSE(balloon->timeRemainUI->TimeLb->text().empty()) << "the countdown shows";
    ASSERT_TRUE(balloon->badgeUI.Get());
    EXPECT_EQ(balloon->badgeUI->activeSelf(), EnhanceSupport::GetNumberCanReceiveEnhanceSupport() > 0);
    EXPECT_TRUE(balloon->badgeUI->activeSelf()) << "the first sign-in day waits";
    // Cleared by hand so that the value found after the press can only have come from opening the
    // event through the button.
    EnhanceSupport::Event().FirstOpened = false;
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEnhanceSupport"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("EnhanceSupportEventScene") && !mgr->IsBusy(); }));
    EXPECT_TRUE(EnhanceSupport::Event().FirstOpened);
    // The window is left before the event is taken away, so the last check is made on the map's
    // button with the map back in front.
    mgr->GoHome();
    Settle();
    // An empty list leaves no event running. The button object stays in the scene and is merely
    // switched off, which is why the pointer from the start is still used.
    ASSERT_TRUE(Apply({}));
    WorldMapEvents::updateBadges();
    EXPECT_FALSE(button->activeSelf()) << "no event, no button";
}

} // namespace
} // namespace eventstest
