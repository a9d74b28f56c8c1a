// VIP levels from points and the bonus of every kind at the current level, on small VIP tables
// of the test's own: ratios written as percentages, reductions, flat amounts, the level-free
// kinds, and whole numbers rounded with halves to the even neighbour.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/shop/ShopItemData.h"
#include "data/shop/VipData.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/vip/VipService.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "tests/state/StateTestUtil.h"

namespace {

// Checks VIP levels, bonuses and gift quantities against twelve bonus records and three levels
// that replace the hub's own tables for the length of each test. SetUp keeps the previous tables,
// installs the small ones and then starts the user data; TearDown puts the kept ones back. A level
// refers to its records by their position in the bonus table, so the order of that table is part
// of every expected number. The tests choose a level through SetLevel and compare what the service
// and a shop pack answer.
std::shared_ptr<VipBuffItemData> Buff(VipBuffType t, float value, int ratio, int reduce) {
    auto b = std::make_shared<VipBuffItemData>();
    b->buffType = int(t);
    b->value = value;
    b->isRatio = ratio;
    b->isReduce = reduce;
    return b;
}

class VipServiceTest : public state_test::StateTest {
protected:
    // Copies of the hub's tables from before the test, needed because the hub is shared with other
    // tests. TearDown writes back only those that hold a value.
    std::optional<std::vector<std::shared_ptr<VipItemData>>> savedLevels;
    std::optional<std::vector<std::shared_ptr<VipBuffItemData>>> savedBuffs;

    void SetUp() override {
        StateTest::SetUp();
        auto& hub = BaseData::Instance();
        savedLevels = hub.GetAllLocalData<VipItemData>(LocalDataType::VipItem);
        savedBuffs = hub.GetAllLocalData<VipBuffItemData>(LocalDataType::VipBuffItem);
        // Level 0: no bonus. Level 1 (100 points): one bonus of every kind. Level 2 (300 points):
        // only a campaign-gem bonus.
        std::vector<std::shared_ptr<VipBuffItemData>> buffs = {
            Buff(VipBuffType::ReduceUpgradeHero, 20, 1, 1),          // 0: -20 %
            Buff(VipBuffType::BonusTournamentEnergyNewDay, 2, 0, 0),  // 1: +2
            Buff(VipBuffType::BonusCampaignGem, 25, 1, 0),            // 2: +25 %
            Buff(VipBuffType::BonusDailyGiftGem, 50, 1, 0),           // 3: +50 %
            Buff(VipBuffType::BonusDailyGiftCrystal, 5, 0, 0),        // 4: +5
            Buff(VipBuffType::ReduceTimeReviveHero, 3, 0, 1),         // 5: -3
            Buff(VipBuffType::RedurePriceBuyPowerItem, 10, 1, 1),     // 6: -10 %
            Buff(VipBuffType::BonusCrystalBuyShop, 10, 1, 0),         // 7: +10 %
            Buff(VipBuffType::ReducePricebuyRuneShop, 15, 1, 1),      // 8: -15 %
            Buff(VipBuffType::BonusFirstByShop, 100, 1, 0),           // 9: level-free, +100 %
            Buff(VipBuffType::SpecialOffer, 200, 1, 0),               // 10: level-free, doubles
            Buff(VipBuffType::BonusCampaignGem, 50, 1, 0),            // 11: level 2's
        };
        // A level's threshold in points is carried as the price of its price item, so the 100
        // passed for level 1 is what GetVip compares the points with.
        auto level = [](int id, float points, std::vector<int> buffIds) {
            auto l = std::make_shared<VipItemData>();
            l->SetId(id);
            auto price = std::make_shared<ShopItemData>();
            price->_price = points;
            l->SetPriceItem(price);
            l->BuffsId() = std::move(buffIds);
            return l;
        };
        hub.SetLocalData(buffs, LocalDataType::VipBuffItem);
        // The -1 of level 0 names no record, which is how a level without bonuses is written.
        // Records 9 and 10 appear in no level. Levels do not build on each other: level 2 lists
        // only record 11, so it loses the nine bonuses of level 1.
        hub.SetLocalData(std::vector<std::shared_ptr<VipItemData>>{level(0, 0, {-1}), level(1, 100, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                                                                    level(2, 300, {11})},
                         LocalDataType::VipItem);
        // The tables are in place before this, so whatever the wiring or the user data reads from
        // the hub is already the test's own.
        ShopWiring::Install();
        BaseUser::Instance().InitData();
    }
    void TearDown() override {
        auto& hub = BaseData::Instance();
        if (savedLevels) hub.SetLocalData(*savedLevels, LocalDataType::VipItem);
        if (savedBuffs) hub.SetLocalData(*savedBuffs, LocalDataType::VipBuffItem);
        StateTest::TearDown();
    }
    // Takes a level, not points: SetLevel(1) selects level 1, although one point alone would still
    // be level 0.
    static void SetLevel(float v) { BaseUser::Instance().MoneyData().SetVipEditor(v); }
};

// A threshold belongs to the level it opens: 99 points are level 0 and 100 are level 1. Fractions
// are not rounded up, so 299.5 stays at level 1, and points beyond the table stay at its last
// level.
TEST_F(VipServiceTest, PointsGiveLevelsAndLevelsGivePoints) {
    auto& vip = VipService::Instance();
    EXPECT_EQ(vip.GetVip(0), 0);
    EXPECT_EQ(vip.GetVip(99), 0);
    EXPECT_EQ(vip.GetVip(100), 1);
    EXPECT_EQ(vip.GetVip(299.5f), 1);
    EXPECT_EQ(vip.GetVip(300), 2);
    EXPECT_EQ(vip.GetVip(1e9f), 2);
    EXPECT_EQ(vip.GetVipPoint(1), 100);
    EXPECT_EQ(vip.GetVipPoint(9), 300) << "a level above the table answers the last level's points";
    EXPECT_EQ(vip.GetVipPoint(-1), 0);
}

TEST_F(VipServiceTest, EveryKindAppliesItsBonusOfTheCurrentLevel) {
    struct Case {
        VipBuffType kind;
        // The base is what goes into GetValueBonus, the other three are the full results, not the
        // extras. For campaign gems 40 becomes 50 with +25 % and 60 with +50 %; for the revive
        // time 20 less a flat 3 is 17.
        float base, atLevel0, atLevel1, atLevel2;
    };
    const Case cases[] = {
        {VipBuffType::ReduceUpgradeHero, 100, 100, 80, 100},
        {VipBuffType::BonusTournamentEnergyNewDay, 0, 0, 2, 0},
        {VipBuffType::BonusCampaignGem, 40, 40, 50, 60},
        {VipBuffType::BonusDailyGiftGem, 10, 10, 15, 10},
        {VipBuffType::BonusDailyGiftCrystal, 10, 10, 15, 10},
        {VipBuffType::ReduceTimeReviveHero, 20, 20, 17, 20},
        {VipBuffType::RedurePriceBuyPowerItem, 250, 250, 225, 250},
        {VipBuffType::BonusCrystalBuyShop, 1000, 1000, 1100, 1000},
        {VipBuffType::ReducePricebuyRuneShop, 200, 200, 170, 200},
        // Level-free kinds are not part of a level's bonuses: unchanged here.
        {VipBuffType::BonusFirstByShop, 100, 100, 100, 100},
        {VipBuffType::SpecialOffer, 100, 100, 100, 100},
        {VipBuffType::None, 100, 100, 100, 100},
    };
    // The level rises without a new set-up in between, so the step from 1 to 2 also shows that the
    // bonuses of the old level are dropped.
    for (int level : {0, 1, 2}) {
        SetLevel(float(level));
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(int(c.kind)) + " at level " + std::to_string(level));
            const float want = level == 0 ? c.atLevel0 : level == 1 ? c.atLevel1 : c.atLevel2;
            EXPECT_FLOAT_EQ(VipService::Instance().GetValueBonus(c.base, c.kind), want);
        }
    }
    SetLevel(1);
    // These two answer the bonus itself and not a value with the bonus applied: 3 for the flat
    // reduction, 25 for the percentage.
    EXPECT_FLOAT_EQ(VipService::Instance().GetRespawnTimeReduce(), 3);
    EXPECT_FLOAT_EQ(VipService::Instance().GetPercentBonusCurrVip(VipBuffType::BonusCampaignGem), 25);
    // The table has no level 7, and here that means no bonus at all. GetVipPoint differs: for a
    // level above the table it answers with the last level's points.
    SetLevel(7);
    EXPECT_FLOAT_EQ(VipService::Instance().GetValueBonus(100, VipBuffType::ReduceUpgradeHero), 100) << "no record";
    EXPECT_FLOAT_EQ(VipService::Instance().GetRespawnTimeReduce(), 0);
}

TEST_F(VipServiceTest, LevelFreeBonusesAndRoundingHalvesToEven) {
    auto& vip = VipService::Instance();
    // The answer is the extra alone, without the base. The record of 100 % and the one of 200 %
    // both give 50 on 50, because the 200 of SpecialOffer stands for the doubled total. A flat
    // record answers its own amount and ignores the base.
    EXPECT_FLOAT_EQ(vip.GetValueBonusOther(50, VipBuffType::BonusFirstByShop), 50);
    EXPECT_FLOAT_EQ(vip.GetValueBonusOther(50, VipBuffType::SpecialOffer), 50);
    EXPECT_FLOAT_EQ(vip.GetValueBonusOther(50, VipBuffType::BonusTournamentEnergyNewDay), 2) << "a flat record";
    EXPECT_FLOAT_EQ(vip.GetValueBonusOther(50, VipBuffType::BonusCampaignGem), 0) << "a ratio of another kind";
    EXPECT_TRUE(VipService::CheckBuffTypeNotIncludeVip(VipBuffType::BonusFirstByShop));
    EXPECT_TRUE(VipService::CheckBuffTypeNotIncludeVip(VipBuffType::SpecialOffer));
    EXPECT_FALSE(VipService::CheckBuffTypeNotIncludeVip(VipBuffType::BonusCrystalBuyShop));
    // The halves are what matter here: rounding them away from zero would turn 2.5 into 3 and -2.5
    // into -3.
    for (auto [in, out] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}})
        EXPECT_EQ(VipService::RoundHalfEven(in), out) << in;
    // A crystal pack at level 1: 25 with +10 % is 27.5, rounded to 28; with the first-purchase
    // extra (+100 %) 25 more.
    SetLevel(1);
    ShopItemData pack;
    pack.SetData(0, 25, ItemType::Crystal);
    EXPECT_EQ(pack.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity, 28);
    // The expected 53 fixes the order of the steps: 27.5 is rounded to 28 first, then 25 is added.
    // Rounding the sum of 52.5 instead would give 52. The extra is taken from the pack's own 25,
    // not from the raised 28.
    EXPECT_EQ(pack.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop), int(VipBuffType::BonusFirstByShop)})
                  .Quantity,
              53);
    pack.SetData(0, 5, ItemType::Crystal);  // 5.5 rounds to 6 (even)
    EXPECT_EQ(pack.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity, 6);
    pack.SetData(0, 15, ItemType::Crystal);  // 16.5 rounds down to 16 (even)
    EXPECT_EQ(pack.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity, 16);
    // At level 0 the same pack gives its plain 25, so the earlier bonuses leave nothing behind in
    // it.
    pack.SetData(0, 25, ItemType::Crystal);
    SetLevel(0);
    EXPECT_EQ(pack.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity, 25);
}

} // namespace
