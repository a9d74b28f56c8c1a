// Selling runes for crystals: prices by the price table, the warning for strong runes, the
// auto-select candidates, and a sale that lands whole or not at all when the process is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/events/EventDispatcher.h"
#include "meta/heroroom/runes/RuneSellUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/state/StateTestUtil.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

using Data::RuneItem;

namespace {

class RuneSellTest : public state_test::StateTest {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        StateLimits& l = StateServices::Limits();
        l.InitialInventory = 50;
        l.LimitMaxInventory = 300;
        l.LimitMaxStarRune = 5;
        l.LimitMaxEnhanceRune = 15;
        BaseUser::Instance().LoadData();
    }
    static RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
    static Money& Purse() { return BaseUser::Instance().MoneyData(); }
    static RuneItem* Add(int kind, int star, int level) { return Bag().AddRune(RuneItem(kind, 1, star, level)); }
    // The crystals the shipped price table pays for a rune: the star row's sell entry plus the level.
    static int TablePrice(int star, int level) {
        static const int sell[] = {200, 500, 1200, 3000, 8000, 20000};
        return sell[star] + level;
    }
};

TEST_F(RuneSellTest, PriceIsTheStarRowsSellQuantityPlusTheLevel) {
    struct Case {
        int kind, star, level, price;
    } cases[] = {
        {0, 0, 0, TablePrice(0, 0)},
        {11, 2, 3, TablePrice(2, 3)},
        {8, 5, 15, TablePrice(5, 15)},
        {40, 1, 0, 0},  // a kind without a record
        {3, 9, 0, 0},   // a star without a price row
    };
    for (const Case& c : cases) {
        RuneItem r(c.kind, 1, c.star, c.level);
        EXPECT_EQ(RuneSellUtils::GetSellPrice(&r), c.price) << c.kind << " " << c.star << " " << c.level;
    }
    EXPECT_EQ(RuneSellUtils::GetSellPrice(nullptr), 0);
    RuneItem a(0, 1, 1, 2), b(1, 1, 2, 0);
    EXPECT_EQ(RuneSellUtils::GetSellQuantity({&a, &b}), TablePrice(1, 2) + TablePrice(2, 0));
}

TEST_F(RuneSellTest, StrongRunesAskBeforeTheSale) {
    // Top star 5 and top level 15: stars from 4 and levels from 10 ask first.
    struct Case {
        int star, level;
        bool warn;
    } cases[] = {{3, 9, false}, {4, 0, true}, {5, 0, true}, {0, 10, true}, {0, 9, false}};
    for (const Case& c : cases) {
        RuneItem r(0, 1, c.star, c.level);
        EXPECT_EQ(RuneSellUtils::CheckWarningSell({&r}), c.warn) << c.star << " " << c.level;
    }
    RuneItem weak(0, 1, 1, 1), strong(0, 1, 4, 1);
    EXPECT_TRUE(RuneSellUtils::CheckWarningSell({&weak, &strong}));
    EXPECT_FALSE(RuneSellUtils::CheckWarningSell({}));
}

TEST_F(RuneSellTest, AutoSelectOffersLooseRunesWeakestFirst) {
    RuneItem* worn = Add(0, 0, 0);
    RuneItem* l2s1 = Add(1, 1, 2);
    RuneItem* l0s3 = Add(2, 3, 0);
    RuneItem* l0s1 = Add(3, 1, 0);
    RuneItem* picked = Add(4, 0, 0);
    Bag().EquipRune(worn, 1, 0);
    Bag().UpdateCacheHeroRunes();
    EXPECT_EQ(RuneSellUtils::GetAutoSelectCandidates({picked}), (std::vector<RuneItem*>{l0s1, l0s3, l2s1}));
}

TEST_F(RuneSellTest, SaleTakesTheRunesOffEveryPageAndPaysOnce) {
    RuneItem* worn = Add(5, 2, 1);
    RuneItem* loose = Add(6, 0, 4);
    RuneItem* kept = Add(7, 3, 0);
    Bag().EquipRune(worn, 2, 0);
    Bag().SetSetsIndex(1);
    Bag().EquipRune(worn, 2, 3);
    Purse().SetCrystal(10);
    const int64_t keptUId = kept->UId();
    RuneItem stranger(0, 1, 5, 15);  // not in the bag: pays nothing
    engine::Runtime rt;
    auto* dispatcher = engine::Object::Create("dispatcher")->AddComponent<EventDispatcher>();
    std::vector<int> posted;
    dispatcher->RegisterListener(EventID::CRYSTAL_SELL_RUNE,
                                 [&](engine::Component*, const std::any& p) { posted.push_back(std::any_cast<int>(p)); });

    const int paid = RuneSellUtils::SellRunes({worn, loose, worn, &stranger, nullptr});
    EXPECT_EQ(paid, TablePrice(2, 1) + TablePrice(0, 4));
    EXPECT_FLOAT_EQ(Purse().Crystal(), 10.0f + paid);
    EXPECT_EQ(posted, std::vector<int>{paid}) << "the quests count the crystals of the sale";
    ASSERT_EQ(Bag().NumberBagCurrent(), 1);
    EXPECT_EQ(Bag().Runes()[0]->UId(), keptUId);
    for (int page = 0; page < RuneData::SET_COUNT; ++page)
        for (auto& [hero, entry] : Bag().Pages(page)) EXPECT_TRUE(entry.RunesUId().empty()) << "page " << page;

    // Both records were committed: a fresh start finds the sale whole.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_FLOAT_EQ(Purse().Crystal(), 10.0f + paid);
    ASSERT_EQ(Bag().NumberBagCurrent(), 1);
    EXPECT_EQ(Bag().Runes()[0]->UId(), keptUId);

    // Nothing to sell: nothing changes.
    EXPECT_EQ(RuneSellUtils::SellRunes({}), 0);
    EXPECT_EQ(RuneSellUtils::SellRunes({&stranger}), 0);
    EXPECT_FLOAT_EQ(Purse().Crystal(), 10.0f + paid);
    EXPECT_EQ(Bag().NumberBagCurrent(), 1);
    EXPECT_EQ(posted.size(), 1u);
}

// The child sells two of three runes and is killed at once: the parent finds either the three
// runes and the old crystals, or one rune and the crystals of the sale; never the runes gone
// unpaid nor paid runes still in the bag.
TEST_F(RuneSellTest, SaleSurvivesAKilledProcess) {
    const int price = TablePrice(1, 0) + TablePrice(3, 2);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        store_->DeleteAll();
        store_->Save();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        Add(0, 1, 0);
        Add(1, 3, 2);
        Add(2, 0, 0);
        Bag().EquipRune(Bag().Runes()[1].get(), 0, 0);
        Purse().SetCrystal(100);
        ASSERT_TRUE(SaveRecordsAtOnce({&BaseUser::Instance().Accessories(), &Purse()}));
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            if (round > 0) RuneSellUtils::SellRunes({Bag().Runes()[0].get(), Bag().Runes()[1].get()});
            if (round == 2) BaseUser::Instance().Accessories().AddStackSaveData();  // a queued save never flushed
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        const int runes = Bag().NumberBagCurrent();
        const float crystals = Purse().Crystal();
        const bool old = runes == 3 && crystals == 100.0f;
        const bool sold = runes == 1 && crystals == 100.0f + price;
        EXPECT_TRUE(old || sold) << runes << " runes, " << crystals << " crystals";
        EXPECT_EQ(sold, round > 0);
        if (sold) {
            EXPECT_EQ(Bag().Runes()[0]->Id, 2);
            EXPECT_FALSE(Bag().CheckExistsRuneEquipAnySet(Bag().Runes()[0].get()));
        }
    }
}

} // namespace
