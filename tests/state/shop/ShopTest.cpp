// The shop record: purchases, the free rune chest and a chest claimed after a restart or a kill,
// invest payouts, purple towers, the sale-bundle offer windows and the price and bundle helpers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/gifts/GiftServices.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/shop/DataUtils.h"
#include "state/shop/ShopData.h"
#include "tests/state/StateClockUtil.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;
using state_test::TestClock;

namespace {

// Checks what the shop record sells, offers and owes, and that nothing is lost or granted twice
// across a restart. Row and Bundle build table entries that go into BaseData; the tests then
// change progress, purchases and time and ask the shop which offers are open. Time comes from two
// sources, the calendar clock and a running-time counter, and the free chest depends on both. A
// drawn rune chest is stored as pending first and turned into bag runes by RefreshData on the next
// start, or by a direct claim.
std::shared_ptr<ShopItemData> Row(int id, int type, int quantity = 1) {
    auto r = std::make_shared<ShopItemData>();
    r->SetData(id, quantity, static_cast<ItemType>(type));
    return r;
}

// A sale bundle of the shop's table: its id, product, window length in days and content rows.
std::shared_ptr<SaleBundleItemData> Bundle(int id, std::string product, bool consumable = false,
                                           std::vector<int> heroes = {}, int64_t days = 0, bool champion = false) {
    auto b = std::make_shared<SaleBundleItemData>();
    b->SetSaleBundleId(id);
    b->_productID = std::move(product);
    b->consumable = consumable ? 1 : 0;
    b->_timeResetNextBuy = days;
    b->isChampion = champion;
    // The item list is optional and must be created before rows go in; a bundle whose list was not
    // created is a case of its own in the helper tests.
    b->itemList.emplace();
    // Type 7 is a hero, with the hero's number as the item id.
    for (int h : heroes) b->itemList->push_back(Row(h, 7));
    // Gives every bundle a content row, also those without heroes.
    b->itemList->push_back(Row(0, 0, 100));
    return b;
}

class ShopTest : public StateTest {
protected:
    // Hooks and limits are in place before LoadData, so the load already runs on test time.
    void SetUp() override {
        StateTest::SetUp();
        clock.Install();
        clock.Set(2026, 5, 1, 10, 0, 0);
        // The lambda reads the member on each call, so a test moves running time by changing
        // realtime.
        StateServices::Hooks().realtimeSinceStartup = [this] { return realtime; };
        StateServices::Limits().timeOfDaySeconds = 86400;
        BaseUser::Instance().LoadData();
    }
    // The bundle and tower tables are shared through BaseData and would otherwise stay open to the
    // next test.
    void TearDown() override {
        BaseData::Reset();
        StateTest::TearDown();
    }
    // Fetched on each call so that it follows the instance created after ResetInstance.
    ShopData& Shop() { return BaseUser::Instance().ShopData(); }
    Info& Progress() { return BaseUser::Instance().InfoData(); }
    // Bundles 0 .. 16 of the table, each with product "p<id>".
    void UseBundleTable() {
        std::vector<std::shared_ptr<SaleBundleItemData>> rows;
        // The ids carry the special cases: 2 is consumable, 5 is the champion bundle with hero 3,
        // 1 and 12 hold heroes 3 and 4, and 0 and 15 have a window of three days.
        for (int id = 0; id <= 16; ++id) {
            std::vector<int> heroes;
            if (id == 1 || id == 12) heroes = {3, 4};
            if (id == 5) heroes = {3};
            rows.push_back(Bundle(id, "p" + std::to_string(id), id == 2, heroes, id == 0 || id == 15 ? 3 : 0, id == 5));
        }
        BaseData::Instance().SetLocalData(rows, LocalDataType::ShopSaleBundle);
    }
    // The raw pointer is valid for the length of the call, since the temporary shared pointer
    // lives until the expression ends. An id missing from the table gives null, which counts as
    // not open.
    bool Open(int id) { return Shop().CheckOpenSalebundle(ShopData::GetSaleBundle(id).get()); }

    TestClock clock;
    // Seconds since the program started, kept apart from clock so that a test can move one without
    // the other.
    float realtime = 100;
};

} // namespace

TEST_F(ShopTest, PurchasesAndFirstPurchaseBonuses) {
    ShopData& s = Shop();
    s.AddItemPurchase("p1");
    s.AddItemPurchase("p1");
    // An empty product name is ignored, both when adding and when asking.
    s.AddItemPurchase("");
    EXPECT_EQ(s.Items().at("p1"), 2);
    EXPECT_TRUE(s.CheckItemPurchased("p1"));
    // An entry with a count of 0 is not a purchase for CheckItemPurchased, although it is enough
    // to close a bundle offer.
    s.Items()["p0"] = 0;
    EXPECT_FALSE(s.CheckItemPurchased("p0"));
    EXPECT_FALSE(s.CheckItemPurchased(""));
    // The answer runs against the name: true means the first-purchase bonus is still to be had,
    // and it turns false once the purchase is recorded.
    EXPECT_TRUE(s.CheckItemCrystal1StPurchased("c1"));
    s.AddItemCrystal1StPurchase("c1");
    EXPECT_FALSE(s.CheckItemCrystal1StPurchased("c1"));
    EXPECT_FALSE(s.CheckItemCrystal1StPurchased(""));
    EXPECT_TRUE(s.ListGiftsSelectedWinning().empty());
    // One item and one rune make two winnings; the list joins both kinds.
    s.SetGiftsWinning({Data::BaseItem(3, 1, 7)}, {Data::RuneItem(2, 1, 4, 0)});
    EXPECT_EQ(s.ListGiftsSelectedWinning().size(), 2u);

    // No SaveData is called before the reset, so the purchases and winnings read back below depend
    // on the writes these calls make themselves.
    s.AddNumberBuyIAP(1);
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "a store purchase count is written at once";
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(Shop().NumberBuyIAP, 1);
    EXPECT_EQ(Shop().Items().at("p1"), 2);
    EXPECT_FALSE(Shop().CheckItemCrystal1StPurchased("c1"));
    EXPECT_EQ(Shop().runeSelectedWinning->at(0).Star, 4);
}

TEST_F(ShopTest, ChampionPurchaseCountsOncePerProduct) {
    UseBundleTable();
    // The champion call comes before the purchase is recorded. In the second round p5 is already
    // among the purchases, so the count stays at 1.
    for (int i = 0; i < 2; ++i) {
        Shop().SetSalebundleChampionPurchase("p5");
        Shop().AddItemPurchase("p5");
    }
    Shop().SetSalebundleChampionPurchase("p4"); // not a champion row
    EXPECT_EQ(Shop().numberBuySalebundleChampion, 1);
}

TEST_F(ShopTest, FreeRuneChest) {
    ShopData& s = Shop();
    s.timeFreeOpenRune = clock.now;
    EXPECT_FALSE(s.CheckCanFreeOpenRune()) << "exactly now: not yet";
    clock.now += 1;
    EXPECT_TRUE(s.CheckCanFreeOpenRune());
    // A wait of 14400 seconds has to pass on both time sources. Moving the clock ahead by 20000 is
    // not enough while running time stands at 14399 seconds, which keeps a changed device date
    // from opening the chest.
    s.SetTimeFreeOpenRune(clock.now + 14400);
    clock.now += 20000; // the stored moment has passed ...
    realtime += 14399;
    EXPECT_FALSE(s.CheckCanFreeOpenRune()) << "... but not four hours of running time";
    realtime += 1;
    EXPECT_TRUE(s.CheckCanFreeOpenRune());
    // Sets the stored moment to the present, so by the strict comparison above the chest opens one
    // second later at the earliest.
    s.ResetTimeFreeOpenRune();
    EXPECT_EQ(s.TimeFreeOpenRune(), clock.now);
}

TEST_F(ShopTest, InvestAndPurpleTowers) {
    ShopData& s = Shop();
    EXPECT_TRUE(s.CheckCanBuyInvest());
    // Buying again is closed while a payout is still due.
    s.SetNumberInvestRemain(1);
    EXPECT_FALSE(s.CheckCanBuyInvest());
    s.SetNumberInvestRemain(0);
    // The daily flag alone does not allow a payout; the number remaining must be above 0 too.
    BaseUser::Instance().Daily().SetCanReceiveInvest(true);
    EXPECT_FALSE(s.CheckCanReceiveInvest()) << "no payouts due";
    s.SetNumberInvestRemain(-3);
    EXPECT_EQ(s.NumberInvestRemain(), 0) << "payouts due never go below 0";

    // Purple towers are numbered 0 to 3, so 4 must change none of the four flags.
    s.SetUnlockTowerPurple(4);
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(s.CheckUnlockTowerPurple(t));
    s.SetUnlockTowerPurple(2);
    EXPECT_TRUE(s.CheckUnlockTowerPurple(2));
    EXPECT_TRUE(s.UnlockTowerPurpleMage());

    // Without the table no tower is known, so all three questions get a negative or empty answer
    // instead of failing.
    EXPECT_FALSE(s.CheckCanBuySalebundleFourTower()) << "no unlock table";
    EXPECT_TRUE(s.GetListTowerNotUnlock().empty());
    EXPECT_FALSE(s.CheckCanUnlockNewTowerPurple());

    std::vector<std::shared_ptr<ShopUnlockHeroItemData>> rows;
    for (int t = 0; t < 5; ++t) {
        auto r = std::make_shared<ShopUnlockHeroItemData>();
        r->SetData(t, 1, ItemType::UnlockTowerPurple);
        r->itemBuyType = 9;
        // Towers 1 and 4 cost more than the player has, the others cost 50. With tower 2 unlocked
        // and 3 unreleased, tower 0 is the one left that can be unlocked.
        r->itemBuyQuantity = t == 1 || t == 4 ? 999999 : 50;
        r->unlockPrice = t == 3 ? 1 : 0; // tower 3 is not released yet
        rows.push_back(r);
    }
    BaseData::Instance().SetLocalData(rows, LocalDataType::ShopUnlockPurpleTower);
    EXPECT_FALSE(s.CheckCanBuySalebundleFourTower()) << "one tower is unlocked";
    // Of the five rows, tower 2 alone is left out. Id 4 has no unlock flag, so it cannot count as
    // unlocked.
    EXPECT_EQ(s.GetListTowerNotUnlock().size(), 4u) << "an id outside the four kinds is always listed";
    EXPECT_TRUE(s.CheckCanUnlockNewTowerPurple()) << "tower 0 is released, locked and affordable";
    s.SetUnlockTowerPurple(0);
    EXPECT_FALSE(s.CheckCanUnlockNewTowerPurple()) << "towers 1 and 4 are too dear, tower 3 not released";
}

TEST_F(ShopTest, PendingChestIsGrantedOnceAtTheNextStart) {
    // Fixes the random kind at 5, so the rune drawn with kind -1 has a known result.
    StateServices::Hooks().randomRuneType = [] { return 5; };
    std::vector<std::string> backups;
    StateServices::Hooks().autoSaveToCloud = [&](const std::string& r) { backups.push_back(r); };
    // The second argument is the quantity: one rune of kind 2 plus two of a random kind make the
    // three runes expected in the bag.
    Shop().SetOpenRuneReward({Data::RuneItem(2, 1, 3, 0), Data::RuneItem(-1, 2, 1, 0)});
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "the drawn runes are written before they are shown";

    // The game was closed during the reveal.
    BaseUser::ResetInstance();
    BaseUser& user = BaseUser::Instance();
    user.LoadData();
    // LoadData brings the pending chest back and RefreshData claims it, which is the order of a
    // normal start.
    user.RefreshData();
    const RuneData& bag = user.Accessories().RuneData();
    ASSERT_EQ(bag.NumberBagCurrent(), 3);
    EXPECT_EQ(bag.Runes()[0]->Id, 2);
    EXPECT_EQ(bag.Runes()[1]->Id, 5) << "a rune of a random kind gets one";
    EXPECT_TRUE(user.ShopData().OpenRuneReward().empty());
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "the claim and the runes are committed together";
    EXPECT_EQ(backups, std::vector<std::string>{"[Rune] Back up when claim rune chest"});

    // Both another refresh and another restart must find nothing pending, or the three runes would
    // be granted again.
    user.RefreshData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    BaseUser::Instance().RefreshData();
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().NumberBagCurrent(), 3) << "granted once";
}

TEST_F(ShopTest, PendingChestWaitsForAnUnreadableBag) {
    Shop().SetOpenRuneReward({Data::RuneItem(2, 1, 3, 0)});
    // Spoils the bag's text after the chest is stored. Claiming now would clear the chest with no
    // readable bag to take the runes, so it has to stay pending.
    Store("assetsory_data", "{not json");
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    BaseUser::Instance().RefreshData();
    EXPECT_EQ(Shop().OpenRuneReward().size(), 1u);
    EXPECT_EQ(Stored("assetsory_data"), "{not json") << "the unreadable bag is not written over";
}

// The child claims a pending chest and is killed at once: the parent finds the chest still
// pending with no runes granted, or the chest claimed with its runes in the bag; never both the
// runes and the pending chest (a second grant) and never neither.
TEST_F(ShopTest, ChestClaimSurvivesAKilledProcess) {
    // Round 0 dies before the claim, round 1 right after it, and round 2 after it with a further
    // bag save still queued.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Rounds share one store, so it is emptied and the deletion committed; otherwise the runes
        // of an earlier round would be counted.
        store_->DeleteAll();
        store_->Save();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        // A quantity of 3 in one entry, so a complete grant puts three runes in the bag.
        Shop().SetOpenRuneReward({Data::RuneItem(4, 3, 2, 0)});
        // Closed before the fork so that the child opens the store for itself and the two
        // processes share no open store.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            if (round > 0) BaseUser::Instance().ShopData().ClaimOpenRuneChestReward();
            if (round == 2) BaseUser::Instance().Accessories().AddStackSaveData(); // a queued save never flushed
            // SIGKILL cannot be caught, so no destructor or exit handler gets to flush anything:
            // what the parent finds was committed earlier.
            raise(SIGKILL);
            // Reached just if the signal fails. The parent then sees a normal exit and the
            // assertion on the status stops the test.
            _exit(3);
        }
        int status = 0;
        // The parent waits for the child to end before it opens the store, so the two do not use
        // it at once.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        const bool pending = !Shop().OpenRuneReward().empty();
        const int runes = BaseUser::Instance().Accessories().RuneData().NumberBagCurrent();
        EXPECT_TRUE((pending && runes == 0) || (!pending && runes == 3)) << pending << " " << runes;
        // In round 0 the chest is still pending; in rounds 1 and 2 the claim had been committed
        // before the kill.
        EXPECT_EQ(pending, round == 0);
        // In round 0 this grants the three runes, in the others it has nothing to claim, so the
        // bag ends with three each time.
        BaseUser::Instance().RefreshData();
        EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().NumberBagCurrent(), 3);
    }
}

TEST_F(ShopTest, BundlesOnOffer) {
    UseBundleTable();
    EXPECT_EQ(ShopData::GetSaleBundle(99), nullptr);
    EXPECT_FALSE(Shop().CheckOpenSalebundle(nullptr));
    EXPECT_TRUE(Open(6)) << "hero 5 locked, whatever the maps";
    Progress().Heroes[5].SetUnlock(true);
    EXPECT_FALSE(Open(6));

    EXPECT_FALSE(Open(2)) << "no star on map index 2";
    Progress().Maps[2].Star = 1;
    EXPECT_TRUE(Open(2));
    EXPECT_TRUE(Open(3));
    // Here the entry itself counts and not its number: 0 closes the offer, although
    // CheckItemPurchased would say the product was not bought.
    Shop().Items()["p3"] = 0;
    EXPECT_FALSE(Open(3)) << "a bundle that is not consumable goes once its product has an entry";
    Shop().Items()["p2"] = 4;
    EXPECT_TRUE(Open(2)) << "a consumable one stays";

    EXPECT_FALSE(Open(1)) << "hidden while the champion window is open";
    // Moves the end of the champion window into the past, which lets bundle 1 appear again.
    Shop().timeEndBuySaleBundleChampion = clock.now - 1;
    EXPECT_TRUE(Open(1)) << "shown again after it, its heroes still locked";
    // Bundle 1 holds heroes 3 and 4; owning one of them is enough to withdraw it.
    Progress().Heroes[4].SetUnlock(true);
    EXPECT_FALSE(Open(1));
}

TEST_F(ShopTest, BeginPackAndFourTowerWindows) {
    UseBundleTable();
    Progress().Maps[1].Star = 1;
    Progress().Maps[4].Star = 1;
    // A window is started on a synced clock alone, since a wrong device time would fix a wrong end
    // for good.
    clock.synced = false;
    Shop().CheckResetTimeOpenBeginPack();
    EXPECT_EQ(Shop().TimeOpenBeginPack, 0) << "no window on the device's clock";
    clock.synced = true;
    Shop().CheckResetTimeOpenBeginPack();
    Shop().CheckResetTimeOpenFourTowerPurple();
    // The field holds the end of the window: three days from the bundle's row at 86400 seconds
    // each.
    EXPECT_EQ(Shop().TimeOpenBeginPack, clock.now + 3 * 86400);
    EXPECT_FALSE(store_->HasUnsavedChanges()) << "a window start is written at once";
    // The last second before the end is still open and the end itself is closed.
    clock.now = Shop().TimeOpenBeginPack - 1;
    EXPECT_TRUE(Open(0));
    clock.now += 1;
    EXPECT_FALSE(Open(0));
    // Goes back inside the window so that the unlocked hero is the one reason for closing. Bundle
    // 0 lists no hero in its row; the shop itself ties the offer to hero 3.
    clock.now -= 1;
    Progress().Heroes[3].SetUnlock(true);
    EXPECT_FALSE(Open(0));

    // One default row is enough: without the table the four-tower bundle cannot be bought at all.
    std::vector<std::shared_ptr<ShopUnlockHeroItemData>> rows{std::make_shared<ShopUnlockHeroItemData>()};
    BaseData::Instance().SetLocalData(rows, LocalDataType::ShopUnlockPurpleTower);
    EXPECT_TRUE(Open(15));
    clock.now = Shop().TimeOpenFourTowerPurple + 10;
    EXPECT_FALSE(Open(15));
    // A window that has run out keeps its end time, and that value stops a second start.
    Shop().CheckResetTimeOpenFourTowerPurple();
    EXPECT_FALSE(Open(15)) << "a passed window is not restarted";
}

TEST_F(ShopTest, SpecialAndChallengerBundles) {
    UseBundleTable();
    Progress().Maps[2].Star = 1;
    Progress().Maps[9].Star = 1;
    EXPECT_FALSE(Shop().CheckCanReOpenSpecialBundleTime()) << "no store purchase yet";
    Shop().NumberBuyIAP = 1;
    Shop().AddItemPurchase("p7");
    // One store purchase makes the special bundle available; the end of its window is then set by
    // the caller.
    ASSERT_TRUE(Shop().CheckCanReOpenSpecialBundleTime());
    Shop().SetTimeEndSpecialBundle(clock.now + 2 * 86400);
    EXPECT_TRUE(Shop().CheckOpenSpecialBundle());
    // The window ended after two days, so one day of the pause has passed. Adding two days and a
    // second brings it to just over three, and the bundle may open again.
    clock.now += 3 * 86400;
    EXPECT_FALSE(Shop().CheckOpenSpecialBundle());
    EXPECT_FALSE(Shop().CheckCanReOpenSpecialBundleTime()) << "paused for three days";
    clock.now += 2 * 86400 + 1;
    EXPECT_TRUE(Shop().CheckCanReOpenSpecialBundleTime());

    clock.Set(2026, 5, 1, 10, 0, 0);
    // The window runs to the last second of the same day, 23:59:59. A second call on that day
    // returns false, and one second after midnight it starts again.
    EXPECT_TRUE(Shop().CheckAndSetTimeOpenChallenger());
    EXPECT_EQ(Shop().TimeOpenChallengerBundle, TestClock::At(2026, 5, 1, 23, 59, 59));
    EXPECT_FALSE(Shop().CheckAndSetTimeOpenChallenger()) << "once a game day";
    clock.Set(2026, 5, 2, 0, 0, 1);
    EXPECT_TRUE(Shop().CheckAndSetTimeOpenChallenger());
}

TEST_F(ShopTest, LoadChangeSaveReload) {
    ShopData& s = Shop();
    s.AddItemPurchase("gem_1");
    s.SetHeroIdSelectedSpecialbundle({3, 4});
    s.SetRuneBattleOrderSelected(Data::RuneItem(1, 1, 4, 2));
    s.SetUnlockTowerPurple(1);
    s.TimeOpenBeginPack = 1234;
    s.SaveData();
    // Comparing the whole text after a reload covers members that have no check of their own here.
    const std::string saved = s.ToJsonText();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(Shop().ToJsonText(), saved);
    EXPECT_EQ(Shop().HeroSelectedSpecial(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Shop().runeBattleOrderSelected->Level, 2);
    // Null members load as absent, not as empty values. The instance is not reset first, so this
    // also shows that LoadData clears what the earlier load left.
    Store("shop_data", R"({"0": {"x": 1}, "00": null, "011": null})");
    BaseUser::Instance().LoadData();
    EXPECT_FALSE(Shop().heroIdSelectedSpecial.has_value());
    EXPECT_EQ(Shop().TimeOpenBeginPack, 0) << "a reload keeps nothing of the earlier load";
}

TEST_F(ShopTest, PriceTextsKeepTheirCents) {
    struct Case {
        const char* price;
        double multiplier;
        const char* expected;
    };
    // The number is found inside the text and multiplied while the currency sign keeps its place.
    // Thousands separators are dropped, the decimal mark and the number of decimals stay, and a
    // text without a number is returned unchanged. Some literals are split because a hex escape
    // would otherwise swallow the digits after it.
    const Case cases[] = {
        {"$4.99", 2, "$9.98"},
        {"$0.99", 3, "$2.97"},
        {"$1,234.56", 2, "$2469.12"},
        {"1 234,50 \xE2\x82\xAC", 2, "2469,00 \xE2\x82\xAC"},
        {"\xC2\xA5" "120", 2, "\xC2\xA5" "240"},
        {"\xE2\x82\xA9" "1,200", 1.5, "\xE2\x82\xA9" "1800"},
        {"free", 2, "free"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataUtils::ChangeNumberInPrice(c.price, c.multiplier), c.expected) << c.price;

    ShopItemData row;
    // With no store text to go by, the price of 4.99 is scaled by 9.98 / 4.99 = 2 and shown as
    // "$9.98".
    row._price = 4.99f;
    row._pricePrevious = 9.98f;
    EXPECT_EQ(DataUtils::ChangeNumberInPriceLocal(row), "$9.98");
}

// A bundle's old price reads the same wherever it is shown: the row's own text and the shop's.
TEST_F(ShopTest, APreviousPriceIsOneTextOnEveryScreen) {
    struct StorePrices : IGiftServices {
        std::string text;
        std::string GetStorePriceText(const std::string&) const override { return text; }
    };
    // The test keeps its own pointer so it can change the text after the service has been set.
    auto store = std::make_shared<StorePrices>();
    GiftServices::Set(store);
    struct Case {
        const char* storeText;
        const char* expected;
    };
    // The store's texts of a 4.99 product whose old price is twice that.
    const Case cases[] = {
        {"$4.99", "$9.98"},
        {"$1,234.56", "$2469.12"},
        {"1 234,50 \xE2\x82\xAC", "2469,00 \xE2\x82\xAC"},
        {"\xE2\x82\xA9" "1,200", "\xE2\x82\xA9" "2400"},
        {"", "$9.98"},
    };
    ShopItemData row;
    row._productID = "gw.bundle_starter";
    // The two prices serve as a ratio of 2 applied to the store's text, so "$1,234.56" becomes
    // "$2469.12". An empty store text falls back to the row's own prices.
    row._price = 4.99f;
    row._pricePrevious = 9.98f;
    for (const Case& c : cases) {
        store->text = c.storeText;
        EXPECT_EQ(row.GetPreviousLocalPrice(), c.expected) << c.storeText;
        EXPECT_EQ(row.GetPreviousLocalPrice(), DataUtils::ChangeNumberInPriceLocal(row)) << c.storeText;
    }
    // The service is held globally, so it is removed to keep later tests from reading these
    // prices.
    GiftServices::Set(nullptr);
}

TEST_F(ShopTest, GrantableItemsAndSmallParsers) {
    EXPECT_TRUE(DataUtils::CheckCanBuyItem(Data::BaseItem(3, 1, 7)));
    Progress().Heroes[3].SetUnlock(true);
    EXPECT_FALSE(DataUtils::CheckCanBuyItem(Data::BaseItem(3, 1, 7))) << "an owned hero";
    BaseUser::Instance().Accessories().AddHeroSkin(3, 1);
    // Type 59 is a skin of hero 3 with the skin number as its id: skin 1 is owned, skin 2 is not.
    EXPECT_FALSE(DataUtils::CheckCanBuyItem(Data::BaseItem(1, 1, 59))) << "an owned skin";
    EXPECT_TRUE(DataUtils::CheckCanBuyItem(Data::BaseItem(2, 1, 59)));
    Shop().SetUnlockTowerPurple(1);
    // Type 36 is a purple tower, and tower 1 has just been unlocked.
    EXPECT_FALSE(DataUtils::CheckCanBuyItem(Data::BaseItem(1, 1, 36)));
    EXPECT_TRUE(DataUtils::CheckCanBuyItem(Data::BaseItem(0, 5, 0)));

    std::vector<Data::BaseItem> none;
    // An empty list and a missing one both count as nothing to buy. The null call names its type
    // because nullptr gives the template nothing to deduce from.
    EXPECT_FALSE(DataUtils::CanBuyBundle(&none));
    EXPECT_FALSE(DataUtils::CanBuyBundle<Data::BaseItem>(nullptr));
    // The gems could be granted, but hero 3 is already owned, and one such item blocks the whole
    // bundle.
    std::vector<Data::BaseItem> some{Data::BaseItem(0, 5, 0), Data::BaseItem(3, 1, 7)};
    EXPECT_FALSE(DataUtils::CanBuyBundle(&some));
    // Here the optional item list does not exist, which allows the purchase, unlike the empty list
    // passed above.
    auto empty = std::make_shared<SaleBundleItemData>();
    EXPECT_TRUE(DataUtils::CanBuyBundle(*empty)) << "an entry without gifts";

    // Empty parts between separators are skipped, so the three numbers are read in order as id,
    // quantity and type.
    const Data::BaseItem parsed = DataUtils::ParseSplitFromString("__4_25__9", '_');
    EXPECT_EQ(parsed.Id, 4);
    EXPECT_EQ(parsed.Quantity, 25);
    EXPECT_EQ(parsed.Type, 9);
    EXPECT_TRUE(DataUtils::isNumeric("-12"));
    EXPECT_FALSE(DataUtils::isNumeric("12a"));
    EXPECT_EQ(DataUtils::GetStateAnalytics(true, true), 0);
    EXPECT_EQ(DataUtils::GetStateAnalytics(false, true), 1);
    EXPECT_EQ(DataUtils::GetStateAnalytics(true, false), 2);
}
