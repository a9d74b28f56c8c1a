// Shop rows, gem packs, unlock rows and black-market packages parsed from small tables.
#include "tests/data/RecordsTestUtil.h"

#include "data/shop/BlackMarketItemData.h"
#include "data/shop/ShopItemData.h"

using namespace records_test;
using LocalData::GiftItem;

namespace {

// Parses small tables into shop records and checks prices, buy rules, VIP bonuses and the grouping
// of black-market rows. Many tests go through Parse for a single ShopItemData. Store texts and VIP
// factors come from services, which a test sets before the getter that reads them.
class ShopRecordsTest : public RecordsTest {};

ShopItemData Parse(const std::string& header, const std::string& row) {
    auto rows = Rows(header + "\n" + row + "\n");
    ShopItemData item;
    // With no row read, the item keeps its default values, so a bad table shows up as failed
    // checks instead of an out-of-range access.
    if (!rows.empty()) item.ParseData(rows[0]);
    return item;
}

TEST_F(ShopRecordsTest, ParsesEveryShopColumn) {
    auto item = Parse(
        "id,quantity,type,price,price_previous,product_id,quantity_previous,vip_point,unlock_price,champion,"
        "limit_number_in_day,limit_total_number,time_reset_next_buy,day_number_receive,is_promo_iap,spent_type,"
        "spent_quantity,consumable,image_id,order",
        "3,500,9,4.99,9.99, gw.crystal_500 ,250,50,2,1,3,10,7,2,1,0,120,1,4,6");
    EXPECT_EQ(item.Id(), 3);
    EXPECT_EQ(item.Quantity(), 500);
    EXPECT_EQ(item.GetItemType(), ItemType::Crystal);
    EXPECT_FLOAT_EQ(item.price(), 4.99f);
    EXPECT_FLOAT_EQ(item.pricePrevious(), 9.99f);
    // The cell has blanks around the product id, and the getter returns it without them.
    EXPECT_EQ(item.productID(), "gw.crystal_500");
    EXPECT_EQ(item.quantity_previous, 250);
    EXPECT_FLOAT_EQ(item.vipPoint, 50);
    EXPECT_EQ(item.unlockPrice, 2);
    EXPECT_TRUE(item.isChampion);
    EXPECT_EQ(item.LimitNumberInDay(), 3);
    EXPECT_TRUE(item.IsLimitNumberInDay());
    EXPECT_EQ(item.LimitTotalNumber(), 10);
    EXPECT_EQ(item.TimeResetNextBuy(), 7);
    EXPECT_EQ(item.DayNumberReceive(), 2);
    EXPECT_TRUE(item.IsPromoIAP());
    EXPECT_EQ(item.ItemBuyType(), ItemType::Gem);
    // The spent_quantity cell wins over the price of 4.99; the next test covers rows without it.
    EXPECT_EQ(item.ItemBuyQuantity(), 120);
    EXPECT_TRUE(item.IsConsumable());
    EXPECT_EQ(item.ImageId(), 4);
    EXPECT_EQ(item.Order(), 6);
}

TEST_F(ShopRecordsTest, SpentQuantityDefaultsToThePriceRoundedHalfToEven) {
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. An empty price counts as
    // 0.
    struct Case { const char* price; int paid; } cases[] = {{"2.5", 2}, {"3.5", 4}, {"2.4", 2}, {"7", 7}, {"", 0}};
    for (const auto& c : cases) {
        auto item = Parse("id,price,spent_type", std::string("1,") + c.price + ",0");
        EXPECT_EQ(item.ItemBuyQuantity(), c.paid) << "price " << c.price;
    }
}

TEST_F(ShopRecordsTest, ChampionOnlyForExactlyOne) {
    // The cell is compared as text, so 01 isn't accepted although it is the same number.
    struct Case { const char* cell; bool champion; } cases[] = {{"1", true}, {"01", false}, {"true", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(Parse("id,champion", std::string("1,") + c.cell).isChampion, c.champion) << c.cell;
}

TEST_F(ShopRecordsTest, PricesDiscountsAndVipPoints) {
    auto item = Parse("id,price,price_previous,vip_point", "1,6.99,10,12.9");
    // 1 - 6.99 / 10 = 0.301, shown as 30. The VIP points below are cut, not rounded: 12.9 gives
    // 12.
    EXPECT_EQ(item.GetSaleOffPercentDisplay(), 30);
    ASSERT_TRUE(item.GetVipPoint());
    EXPECT_EQ(*item.GetVipPoint(), GiftItem(0, 12, ItemType::VipPoint));
    EXPECT_FALSE(Parse("id,vip_point", "1,0").GetVipPoint());
    // No price and no old price: no division by zero.
    auto free = Parse("id", "1");
    EXPECT_EQ(free.GetSaleOffPercentDisplay(), 0);
    EXPECT_FLOAT_EQ(free.GetMuriplier(), 1.0f);
}

TEST_F(ShopRecordsTest, BuyKindsFollowProductAndSpentQuantity) {
    auto store = Parse("id,product_id,spent_quantity", "1,gw.pack,0");
    EXPECT_TRUE(store.CanBuyIAP());
    EXPECT_FALSE(store.CanBuyFree());
    EXPECT_FALSE(store.CanBuyItem(true));
    EXPECT_FALSE(store.CanBuyItem(false));
    auto storeWithPrice = Parse("id,product_id,spent_quantity", "1,gw.pack,5");
    // With true, a product id rules out buying with an item even though a cost of 5 is set; with
    // false the product id doesn't matter and the cost decides.
    EXPECT_FALSE(storeWithPrice.CanBuyItem(true));
    EXPECT_TRUE(storeWithPrice.CanBuyItem(false));
    auto free = Parse("id,spent_quantity", "1,0");
    EXPECT_TRUE(free.CanBuyFree());
    EXPECT_EQ(free.GetSpentItem(), GiftItem(0, 0, 0));
}

TEST_F(ShopRecordsTest, LocalPriceFallsBackToTheTablePrice) {
    auto item = Parse("id,price,price_previous,product_id", "1,4.99,9.98,gw.pack");
    services->storeText = "";
    EXPECT_EQ(item.GetLocalPrice(), "$4.99");
    // A store text of $0.01 is not taken as a real price, so the table's 4.99 is shown.
    services->storeText = "$0.01";
    EXPECT_EQ(item.GetLocalPrice(), "$4.99");
    services->storeText = "4,99 €";
    EXPECT_EQ(item.GetLocalPrice(), "4,99 €");
    // The old price takes over the comma and the currency sign of the store text, so both prices
    // look alike.
    EXPECT_EQ(item.GetPreviousLocalPrice(), "9,98 €");
}

TEST_F(ShopRecordsTest, VipBonusesOfOneAndSeveralKinds) {
    auto item = Parse("id,quantity,type", "0,100,9");
    services->vipFactor = 1.125f;  // 112.5 rounds to 112
    EXPECT_EQ(item.GetGiftBonusFromVip(VipBuffKind::BonusCrystalBuyShop), GiftItem(0, 112, 9));
    services->otherExtra = 30;
    auto sum = item.GetGiftBonusFromVip(
        std::vector<int>{VipBuffKind::BonusCrystalBuyShop, VipBuffKind::SpecialOffer, VipBuffKind::BonusFirstByShop});
    // The base of 100 is counted once, through the crystal bonus at 112; the other two kinds add
    // 30 each, 172 in all.
    EXPECT_EQ(sum.Quantity, 112 + 30 + 30);
}

TEST_F(ShopRecordsTest, GemPackAndUnlockRows) {
    auto rows = Rows("id,quantity,type,price\n0,80,5,0.99\n");
    ShopGemItemData gem(rows[0]);
    EXPECT_EQ(gem.GetGifts(), LocalData::GiftList{GiftItem(0, 80, 5)});
    services->vipFactor = 1.5f;
    // 80 * 1.5 = 120; the argument 2 does not multiply the amount.
    EXPECT_EQ(gem.GetGiftsApplyVipBonus(2).front().Quantity, 120);

    auto unlock = Rows("id,quantity,type,unlock_price,purchase_price,map_unlock_id\n2,1,36,0,9.99,4\n3,1,36,1,,\n");
    ShopUnlockHeroItemData mage, golem;
    mage.ParseData(unlock[0]);
    golem.ParseData(unlock[1]);
    EXPECT_EQ(mage.GetUnlockTowerPurpleType(), UnlockTowerPurpleType::Mage);
    EXPECT_TRUE(mage.CheckUnlockTowerPurple());
    EXPECT_FALSE(golem.CheckUnlockTowerPurple());
    EXPECT_FLOAT_EQ(mage.PurchasePrice(), 9.99f);
    EXPECT_EQ(mage.MapUnlockId(), 4);
}

TEST_F(ShopRecordsTest, BlackMarketRowsGroupIntoPackages) {
    // Blank cells in the second row of package 5 leave the values of its first row alone. The
    // recommendation is written with a semicolon, since a comma would end the cell, and is read
    // back with a comma. Package 7 leaves tab_index blank, which becomes -1.
    auto rows = Rows(
        "item_id,id,quantity,type,price,spent_type,tab_index,tab,recommendation,weight,limit_number_in_day,"
        "limit_total_number,rune_star,rune_level\n"
        "5,0,300,0,50,9,1,Daily,best;value,20,1,0,,\n"
        "5,3,1,12,,,,,,,,,4,10\n"
        "7,6,2,18,80,0,,Chest,,0,0,3,,\n");
    auto list = BlackMarketItemData::ReadBlackMarketBundle(rows);
    ASSERT_EQ(list.size(), 2u);
    const auto& a = *list[0];
    EXPECT_EQ(a.itemId(), 5);
    EXPECT_EQ(a.GetItemType(), ItemType::BlackMarket);
    EXPECT_EQ(a.Id(), 0);
    EXPECT_EQ(a.tabIndex(), 1);
    EXPECT_EQ(a.GetWeight(), 20);
    EXPECT_EQ(a.recommendation(), "best,value");
    ASSERT_EQ(a.rewardItems.size(), 2u);
    EXPECT_EQ(list[1]->tabIndex(), -1);
    EXPECT_EQ(list[1]->LimitTotalNumber(), 3);

    auto gifts = a.GetGifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0], GiftItem(0, 300, ItemType::Gem));
    EXPECT_EQ(gifts[1], GiftItem::MakeRune(3, 1, 4, 10));
    // The chest package's special row is expanded: two power-up packs of five items.
    EXPECT_EQ(list[1]->GetGifts().size(), 10u);
}

TEST_F(ShopRecordsTest, BadNumberCellIsLoggedWithTableRowAndColumn) {
    engine::ConsoleCapture capture;
    auto item = Parse("id,price,limit_total_number", "1,abc,2");
    EXPECT_FLOAT_EQ(item.price(), 0);
    EXPECT_EQ(item.LimitTotalNumber(), 2);
    // The row number counts the header as row 1. The bad price becomes 0 and the column after it
    // is still read.
    EXPECT_TRUE(capture.Contains("Table fixture, row 2, column \"price\""));
}

} // namespace
