// The black market's stock over small tables (the window, the special tab's duplicate rule, a free
// package, owned heroes, the purchase limits, the automatic popup), and its screen in the running
// game: a purchase with gems, a paid refresh, and a package bought out that stays bought out
// after a killed process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "foundation/util/RandomUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "tests/liveops/seasonal/sales/SalesFixture.h"

namespace salestest {
namespace {

class BlackMarketTest : public SalesTest {
public:
    // The market's table replaced by `csv` (the shipped columns).
    void UseTable(const std::string& csv) {
        const std::string header =
            "item_id,id,quantity,type,price,spent_type,product_id,consumable,tab_index,tab,recommendation,weight,"
            "limit_number_in_day,limit_total_number,rune_star,rune_level\n";
        const std::string text = header + csv;
        auto rows = BlackMarketItemData::ReadBlackMarketBundle(CSVReader::Read(std::string_view(text), std::string("fixture")));
        BaseData::Instance().SetLocalData(rows, LocalDataType::BLACK_MARKET);
        Market().InitCacheData();
    }
    std::vector<int> Stock(int tab) {
        std::vector<int> ids;
        for (const BlackMarketRow& r : Market().GetCurrentBundles(tab)) ids.push_back(r ? r->itemId() : -1);
        return ids;
    }
    void StartMarket() { StartSales({{"bm-1", 16, now - 3600, now + 7 * kDay}}); }
};

// A paid tab-1 package of one reward row.
std::string Paid(int item, int id, int type, int weight, int star = 0, int level = 0) {
    return std::to_string(item) + "," + std::to_string(id) + ",1," + std::to_string(type) + ",100,0,,1,1,Daily,," +
           std::to_string(weight) + ",1,0," + std::to_string(star) + "," + std::to_string(level) + "\n";
}

TEST_F(BlackMarketTest, ANewWindowRollsANewStockAndForgetsTheSlotsBoughtWhileTheSameWindowKeepsThem) {
    StartMarket();
    const int64_t window = BlackMarketData::WINDOW_SECONDS;
    ASSERT_EQ(kT0 % window, 0) << "the test clock starts on a window boundary";
    SetClock(kT0 + 2 * window - 1);
    Market().AutoUpdateData();
    EXPECT_EQ(Market().LastRefresh(), kT0 + window);
    Market().Buy(Stock(0)[0], 0, 0);
    SetClock(kT0 + window + 5000);
    Market().AutoUpdateData();
    EXPECT_EQ(Market().LastRefresh(), kT0 + window) << "the same window rolls nothing";
    EXPECT_TRUE(Market().refreshData()._boughtItems[0][0]);
    // Exactly on the next boundary.
    SetClock(kT0 + 2 * window);
    Market().AutoUpdateData();
    EXPECT_EQ(Market().LastRefresh(), kT0 + 2 * window);
    EXPECT_FALSE(Market().GetBuyState(0)[0]) << "a new stock forgets what was bought of the old one";
}

TEST_F(BlackMarketTest, TheSpecialTabNeverHoldsAPackageTwiceNorAThirdPackageOfARewardTwoAlreadyHold) {
    StartMarket();
    // Packages 0, 1 and 2 all give the same five-star rune; 3 to 9 each something else.
    std::string csv = Paid(0, 0, 12, 30, 4, 0) + Paid(1, 0, 12, 30, 4, 0) + Paid(2, 0, 12, 30, 4, 0);
    for (int i = 3; i < 10; ++i) csv += Paid(i, i, 17, 10);
    UseTable(csv);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        RandomUtils::Seed(seed);
        Market().Refresh();
        const std::vector<int> tab = Stock(BlackMarketData::SPECIAL_TAB);
        std::set<int> distinct;
        int sameRune = 0;
        for (int id : tab) {
            if (id < 0) continue;
            EXPECT_TRUE(distinct.insert(id).second) << "package " << id << " twice, seed " << seed;
            if (id <= 2) ++sameRune;
        }
        EXPECT_LE(sameRune, 2) << "seed " << seed;
        ASSERT_EQ(tab.size(), 7u) << "no free package: keys 1 to 7 only";
        EXPECT_EQ(Market().refreshData()._items[1].count(0), 0u);
    }
}

TEST_F(BlackMarketTest, AFreePackageTakesSlotZeroAndAnOwnedHeroNeverEntersThePool) {
    StartMarket();
    UseTable("0,0,100,0,0,0,,1,1,Daily,Free,50,1,0,,\n" + Paid(1, 0, 17, 10) + Paid(2, 0, 9, 10) +
             "3,5,1,7,1500,0,,1,0,Hero,,0,0,1,,\n");
    Market().Refresh();
    EXPECT_EQ(Stock(1).front(), 0) << "the free package is slot 0";
    EXPECT_EQ(Stock(0), std::vector<int>{3});
    EXPECT_FALSE(Market().GetBuyState(0)[0]);
    // Hero 5 unlocked elsewhere: the stock rolled before shows it not buyable, a new one leaves it out.
    BaseUser::Instance().InfoData().GetHeroItem(5)->SetUnlock(true);
    EXPECT_TRUE(Market().GetBuyState(0)[0]);
    Market().Refresh();
    EXPECT_EQ(Stock(0), std::vector<int>{-1});
}

TEST_F(BlackMarketTest, PurchaseLimitsPerDayAndPerEvent) {
    StartMarket();
    struct Case {
        int day, total, buys;
        bool afterBuys, afterNewDay;
    };
    const Case cases[] = {
        {1, 0, 1, false, true},   // one a day
        {0, 1, 1, false, false},  // one per event
        {0, 0, 5, true, true},    // no limit
        {2, 3, 2, false, true},   // the day's limit first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " total " + std::to_string(c.total));
        UseTable("0,0,100,17,10,0,,1,2,Runes,,0," + std::to_string(c.day) + "," + std::to_string(c.total) + ",,\n");
        Market().boughtCounts().clear();
        Market().RefreshNewDay();
        EXPECT_TRUE(Market().CanBuyBundle(0));
        for (int i = 0; i < c.buys; ++i) Market().Buy(0, 2, 0);
        EXPECT_EQ(Market().CanBuyBundle(0), c.afterBuys);
        Market().OnNewDay();
        SetClock(now + kDay);
        Market().AutoUpdateData();
        EXPECT_EQ(Market().CanBuyBundle(0), c.afterNewDay);
    }
}

TEST_F(BlackMarketTest, TheAutomaticPopupIsUsedOncePerPlayer) {
    StartMarket();
    // The world map opened it by itself on arrival.
    EXPECT_TRUE(Active(BlackMarketScene::SCENE_NAME));
    EXPECT_FALSE(Market().AutoPopup());
    Market().SetAutoPopup(true);
    EXPECT_FALSE(Market().AutoPopup()) << "once used, no call brings it back";
    BlackMarketData fresh;
    fresh.SetAutoPopup(true);
    EXPECT_TRUE(fresh.AutoPopup());
    fresh.SetAutoPopup(false);
    EXPECT_FALSE(fresh.AutoPopup());
}

TEST_F(BlackMarketTest, TheScreenSellsForGemsRefreshesForFiftyAndABoughtOutPackageStaysSoldAfterAKilledProcess) {
    StartMarket();
    ASSERT_TRUE(Active(BlackMarketScene::SCENE_NAME));
    auto* scene = Ctrl<BlackMarketScene>(BlackMarketScene::SCENE_NAME);
    ASSERT_NE(scene, nullptr);
    const std::string panel = "Canvas/Panel/";
    // The hero tab's package: 1500 gems, once per event.
    const int hero = Stock(0)[0];
    ASSERT_GE(hero, 0);
    BaseUser::Instance().MoneyData().SetGem(1600);
    ASSERT_TRUE(Press(BlackMarketScene::SCENE_NAME, panel + "Bundle0/BtnBuy"));
    EXPECT_FLOAT_EQ(Gems(), 1600 - 1500 + 500) << "the price, then the package's gems";
    EXPECT_EQ(Market().boughtCounts()[hero], 1);
    EXPECT_TRUE(Market().refreshData()._boughtItems[0][0]);
    EXPECT_TRUE(Active("RewardGiftPopupScene"));
    CloseTop();
    // A refresh with too few gems keeps the stock; with enough it spends 50 and keeps the countdown.
    BaseUser::Instance().MoneyData().SetGem(49);
    const auto before = Market().refreshData()._items;
    const int64_t last = Market().LastRefresh();
    ASSERT_TRUE(Press(BlackMarketScene::SCENE_NAME, panel + "BtnRefresh"));
    EXPECT_EQ(Market().refreshData()._items, before);
    EXPECT_FLOAT_EQ(Gems(), 49);
    CloseTop();
    BaseUser::Instance().MoneyData().SetGem(2000);
    ASSERT_TRUE(Press(BlackMarketScene::SCENE_NAME, panel + "BtnRefresh"));
    EXPECT_FLOAT_EQ(Gems(), 1950);
    EXPECT_EQ(Market().LastRefresh(), last);

    // A purchase of the special tab's slot 1 in a process killed right after it.
    const std::vector<int> tab1 = Stock(1);
    ASSERT_GE(tab1.size(), 2u);
    const int bought = tab1[1];
    CloseStore();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OpenStore();
        scene->Buy(bought, 1, 1, {});
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    OpenStore();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(Market().boughtCounts()[bought], 1);
    EXPECT_EQ(Market().boughtCounts()[hero], 1);
    EXPECT_TRUE(Market().refreshData()._boughtItems[1][1]);
    EXPECT_FALSE(Market().CanBuyBundle(hero)) << "bought out for this event, also after the restart";
    const float gems = Gems();
    scene->GetData();
    scene->Show();
    scene->Buy(hero, 0, 0, {});
    EXPECT_FLOAT_EQ(Gems(), gems) << "a bought-out package sells nothing";
}

} // namespace
} // namespace salestest
