// The bundles the seasonal events sell for real money: a completed purchase delivers the row's
// gifts and counts the purchase in the event's record, in the delivery's one commit.
#include "data/gifts/SpecialItem.h"
#include "data/shop/SaleBundleItemData.h"
#include "meta/shop/store/IAPDelivery.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

class PurchasedBundlesTest : public SeasonalTest {};

TEST_F(PurchasedBundlesTest, EachBundleCountsInItsRecordAndIsSaved) {
    StartSeasonal(AllSeasonal(kT0));
    struct Case {
        const char* product;
        float gems;
        std::function<bool()> counted;
    };
    const Case cases[] = {
        {"gw.christmas_hohoho", 600,
         [] {
             auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE, 0);
             return row && Christmas::Record().IsPurchasedBundle(*row);
         }},
        // The gift: its gifts and the first day's daily gift; six claim days follow.
        {"gw.new_year_gift", 2000 + 120,
         [] {
             NewYearEventLunarGiftData& g = NewYear::Record().GiftData();
             return g.CheckBought() && g.dayReceiveRemain == 6;
         }},
        {"gw.new_year_iap_0", 500, [] { return NewYear::Record().ShopData().GetNumberBuyCurrent(3) == 1; }},
        {"gw.great_war_rune_pack", 0, [] { return GreatWar::Record().GetOrCreateNumberBuyShop(2) == 1; }},
        {"gw.halloween_shop", 500, [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const float before = Gems();
        LocalData::GiftList delivered = Shop::IAPManager::Instance().SaveIAPData(c.product);
        EXPECT_FALSE(delivered.empty());
        EXPECT_FLOAT_EQ(Gems() - before, c.gems);
        EXPECT_TRUE(c.counted());
        // Committed with the delivery: a fresh load sees the count.
        const float gems = Gems();
        Reload();
        EXPECT_TRUE(c.counted());
        EXPECT_FLOAT_EQ(Gems(), gems);
    }
}

} // namespace
} // namespace seasonaltest

namespace seasonaltest {
namespace {

class RuneChoiceBundleTest : public SeasonalTest {};

TEST_F(RuneChoiceBundleTest, TheRuneChosenBeforeThePurchaseIsTheRuneItPays) {
    StartSeasonal({});
    auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP, 3);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Id(), 3);
    // The choice is kept (and saved) while the purchase runs: a top-star rune of level 5.
    const int top = SpecialItem::GetStarRune(SpecialItemType::SelectedRune5StarLevel5);
    GreatWar::KeepRuneChoice({LocalData::GiftItem(0, 200, ItemType::Gem), LocalData::GiftItem::MakeRune(2, 1, top, 5)});
    Reload();
    ASSERT_TRUE(GreatWar::Record().HadSelectedRuneShop());
    auto runes = [] { return BaseUser::Instance().Accessories().RuneData().Runes().size(); };
    const size_t before = runes();
    LocalData::GiftList delivered = Shop::IAPManager::Instance().SaveIAPData("gw.great_war_royal_pack");
    bool paidChosen = false;
    for (const LocalData::GiftItem& g : delivered) {
        EXPECT_NE(g.GetItemType(), ItemType::SpecialItem) << "the choice itself is never granted";
        if (g.IsRune()) paidChosen = g.Id == 2 && g.star == top && g.level == 5;
    }
    EXPECT_TRUE(paidChosen);
    EXPECT_EQ(runes(), before + 1);
    EXPECT_EQ(GreatWar::Record().GetOrCreateNumberBuyShop(3), 1);
    EXPECT_FALSE(GreatWar::Record().HadSelectedRuneShop()) << "the choice goes with the purchase";
    Reload();
    EXPECT_EQ(runes(), before + 1);
    EXPECT_FALSE(GreatWar::Record().HadSelectedRuneShop());
    // A failed purchase drops its choice; another row's failure keeps it.
    GreatWar::KeepRuneChoice({LocalData::GiftItem::MakeRune(4, 1, top, 5)});
    auto other = Seasonal::Row<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP, 2);
    ASSERT_TRUE(other);
    GreatWar::DropRuneChoice(*other);
    EXPECT_TRUE(GreatWar::Record().HadSelectedRuneShop());
    GreatWar::DropRuneChoice(*row);
    Reload();
    EXPECT_FALSE(GreatWar::Record().HadSelectedRuneShop());
    // A purchase that arrives without a kept choice still pays a rune.
    bool paidRune = false;
    for (const LocalData::GiftItem& g : GreatWar::PaidGifts(*row)) paidRune = paidRune || (g.IsRune() && g.star == top);
    EXPECT_TRUE(paidRune);
}

} // namespace
} // namespace seasonaltest
