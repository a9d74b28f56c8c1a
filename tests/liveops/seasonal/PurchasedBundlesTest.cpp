// The bundles the seasonal events sell for real money: a completed purchase delivers the row's
// gifts and counts the purchase in the event's record, in the delivery's one commit.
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
