// Gift records and weighted, nested random gifts drawn with a seeded generator.
#include "tests/data/RecordsTestUtil.h"

#include <map>

#include "data/gifts/GiftData.h"
#include "data/gifts/SpecialItem.h"

using namespace records_test;
using LocalData::GiftItem;
using LocalData::GiftList;

namespace {

// Turns small CSV tables into gift records and checks the gifts, texts and draw odds that come out
// of them. Rows sharing an item_id become one record, found in the list at that id. Random tables
// go further: the groups get their shares worked out and are hung under one root record, which the
// tests then draw from. Draws advance a generator shared across calls, so exact checks use ranges
// with one possible value or reseed, and frequency checks allow a margin.
class GiftTest : public RecordsTest {
protected:
    template <class T>
    std::vector<std::shared_ptr<T>> Grouped(const std::string& table) {
        // Ids must be read as list positions: a skipped id still takes a slot, so a table with
        // item_ids 0 and 2 gives three records.
        return CSVReader::ReadItemLocalData<T>(Rows(table), "item_id", "item_type");
    }
    std::vector<std::shared_ptr<RandomItemLocalData>> RandomGroups(const std::string& table) {
        auto list = Grouped<RandomItemLocalData>(table);
        // Shares inside a group are derived from its rate points, so this has to run before a test
        // draws directly from a group.
        for (auto& r : list) r->CalculateRatePercent();
        return list;
    }
};

TEST_F(GiftTest, GiftItemDataEntriesCarryStarLevelAndShare) {
    auto list = Grouped<GiftItemData>(
        "item_id,id,quantity,type,vip_bonus_percent,star,level\n"
        "0,0,100,0,20,,\n0,3,1,12,,4,5\n0,6,1,18,,,\n1,0,50,9,,,\n");
    // Four rows carry only two item_ids, hence two records: three entries in the first and one in
    // the second.
    ASSERT_EQ(list.size(), 2u);
    const auto& gift = *list[0];
    ASSERT_EQ(gift.ItemsData.size(), 3u);
    // The bonus cell holds a percentage and the field a share: 20 becomes 0.2. The first row's
    // value also serves as the record's own.
    EXPECT_FLOAT_EQ(gift.vip_bonus_percent, 0.2f);
    auto gifts = gift.Gifts();
    ASSERT_EQ(gifts.size(), 2u + 5u);  // the special entry is a power-up pack
    EXPECT_EQ(gifts[0].Quantity, 100);
    EXPECT_FLOAT_EQ(gifts[0].vip_bonus_percent, 0.2f);
    EXPECT_EQ(gifts[1], GiftItem::MakeRune(3, 1, 4, 5));
    // Unlike Gifts(), these accessors leave the special entry unopened, so the count stays at the
    // three rows of the table.
    EXPECT_EQ(gift.GetItemsData().size(), 3u);
    EXPECT_EQ(gift.GetGiftItems()[2], GiftItem(6, 1, ItemType::SpecialItem));
    EXPECT_EQ(gift.ToGiftItem().Items.size(), 3u);
}

TEST_F(GiftTest, TripleEventDescriptions) {
    // Pointing at a folder that does not exist leaves the terms set below as the texts these
    // checks rely on.
    LocalizePackage::SetTextsDirectory("/nonexistent-texts-folder");
    LocalizePackage::SetTerms("en", {{"quest/get_gift_number", "{0} {1}"},
                                     {"quest/gems_name", "gems"},
                                     {"worldmap/crystal_name", "crystals"},
                                     {"quest/get_random_rune_star", "{0} runes of {1} stars"}});
    auto list = Grouped<GiftItemData>("item_id,id,quantity,type\n0,0,100,0\n0,0,50,9\n1,2,1,18\n1,2,1,18\n");
    EXPECT_EQ(list[0]->GetDescription(0), "100 gems,50 crystals");
    // Two rows of one special item, each with quantity 1, are told as a single phrase with the
    // count 2, and the star number is the rune star limit.
    EXPECT_EQ(list[1]->GetDescription(1), "2 runes of " + std::to_string(DataLimits::LimitMaxStarRune()) + " stars");
    EXPECT_EQ(list[0]->GetDescription(7), "");
    // The value form says the same.
    EXPECT_EQ(LocalData::GetDescription(list[0]->ToGiftItem(), 0), "100 gems,50 crystals");
    auto value = LocalData::GiftItemFromRow(Rows("id,quantity,type,star,level,vip_bonus_percent\n3,1,12,4,2,50\n")[0]);
    EXPECT_EQ(value.star, 4);
    EXPECT_EQ(value.level, 2);
    EXPECT_FLOAT_EQ(value.vip_bonus_percent, 0.5f);
    // The directory is static state that outlives this test, so the made-up path must not be left
    // set for tests that run later.
    LocalizePackage::SetTextsDirectory("");
}

TEST_F(GiftTest, PlainGiftsExchangesAndCalendar) {
    auto gifts = Grouped<GiftItemLocalData>("item_id,id,quantity,type\n0,0,10,0\n0,6,1,18\n2,0,5,9\n");
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0]->GetRawItemsData().size(), 2u);
    // The gem row gives one gift and the special entry opens into five, so 1 + 5 = 6, while the
    // raw data above still counts two.
    EXPECT_EQ(gifts[0]->GetGifts().size(), 6u);
    EXPECT_FALSE(gifts[1]->GetOneGiftRawItemsData());  // a filler of a skipped id
    EXPECT_EQ(*gifts[2]->GetOneGiftRawItemsData(), GiftItem(0, 5, 9));

    // Price and exchange limit are filled in on the group's first row. The blank cells of the
    // second row do not disturb them, and that row still adds its rune.
    auto exchange = Grouped<EventChristmasExchangeData>(
        "item_id,id,quantity,type,price,limit_exchange,star\n0,0,100,0,30,2,\n0,1,1,12,,,3\n");
    EXPECT_EQ(exchange[0]->Price, 30);
    EXPECT_EQ(exchange[0]->LimiteExchange, 2);
    EXPECT_EQ(exchange[0]->Gifts()[1], GiftItem::MakeRune(1, 1, 3));

    DailyGiftLocalData day;
    day.ParseData(Rows("id,quantity,type\n0,200,9\n")[0]);
    EXPECT_EQ(day.Gift(), GiftItem(0, 200, 9));
}

TEST_F(GiftTest, SharesAreCumulativeAndZeroWeightIsNeverPicked) {
    auto groups = RandomGroups("item_id,id,type,rate_point,minimum,maximum\n0,0,0,1,1,2\n1,0,0,0,1,2\n2,0,0,3,1,2\n");
    auto root = RandomItemLocalData::CreateRandomItemData(0, groups);
    EXPECT_FLOAT_EQ(groups[0]->ratePercent, 0);
    EXPECT_FLOAT_EQ(groups[1]->ratePercent, 0.25f);
    EXPECT_FLOAT_EQ(groups[2]->ratePercent, 0.25f);
    // The draw returns a pointer to the very record that was passed in, so comparing addresses is
    // enough.
    EXPECT_EQ(RandomItemLocalData::GetRandomItem(0.2f, root->ItemsData), groups[0].get());
    EXPECT_EQ(RandomItemLocalData::GetRandomItem(0.25f, root->ItemsData), groups[2].get());
    EXPECT_EQ(RandomItemLocalData::GetRandomItem(0.9f, root->ItemsData), groups[2].get());
}

TEST_F(GiftTest, ZeroSumIsLoggedAndDrawsTheLast) {
    // The capture has to exist before the groups and root are built, because the message is
    // expected by the time the root is ready, before any draw.
    engine::ConsoleCapture capture;
    auto groups = Grouped<RandomItemLocalData>("item_id,id,type,rate_point,minimum,maximum\n0,0,0,0,1,2\n1,0,9,0,1,2\n");
    auto root = RandomItemLocalData::CreateRandomItemData(0, groups);
    EXPECT_TRUE(capture.Contains("sum rate point error"));
    // The range 1 to 2 can give only 1, since the maximum is excluded, so the one thing left to
    // vary is the row, and it stays the last one over 20 draws.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(root->GetRandomGift(), GiftList{GiftItem(0, 1, 9)});
}

TEST_F(GiftTest, LeafConversionsByKind) {
    auto leaf = [&](const std::string& row) {
        auto rows = Rows("id,quantity,type,minimum,maximum,value\n" + row + "\n");
        RandomItemLocalData r;
        r.ParseData(rows[0]);
        return r;
    };
    EXPECT_EQ(leaf("0,1,0,5,5,").Gifts(), GiftList{GiftItem(0, 5, 0)});
    EXPECT_TRUE(leaf("0,1,41,5,5,").Gifts().empty());
    // Quantity is how many times the row pays and the range is the amount of each payment: 3 with
    // the range 7 to 8 gives three items of 7. Type 41 is paid out as gems.
    EXPECT_EQ(leaf("0,3,41,7,8,").Gifts(), (GiftList(3, GiftItem(0, 7, ItemType::Gem))));
    EXPECT_EQ(leaf("0,1,40,2,3,").Gifts(), GiftList{GiftItem(0, 2, ItemType::RuneKeyOpen)});
    EXPECT_EQ(leaf("0,1,42,9,10,").Gifts(), GiftList{GiftItem(0, 9, ItemType::Crystal)});
    // A quantity of 0 pays nothing, even though the range could give 5.
    EXPECT_TRUE(leaf("0,0,0,5,6,").Gifts().empty());
    std::map<int, int> quantities;
    for (int i = 0; i < 200; ++i) {
        // For a rune the value column becomes the star, here 4, and the level stays 0. The range 1
        // to 3 gives quantities 1 and 2, so exactly two different keys must turn up over 200
        // draws.
        auto g = leaf("6,1,12,1,3,4").Gifts();
        ASSERT_EQ(g.size(), 1u);
        EXPECT_TRUE(g[0].IsRune());
        EXPECT_EQ(g[0].Id, 6);
        EXPECT_EQ(g[0].star, 4);
        EXPECT_EQ(g[0].level, 0);
        ++quantities[g[0].Quantity];
    }
    EXPECT_EQ(quantities.size(), 2u);
    EXPECT_GT(quantities[1], 0);
    EXPECT_GT(quantities[2], 0);
}

TEST_F(GiftTest, SingleRowGroupPaysItsConversionOnce) {
    auto groups = RandomGroups("item_id,id,quantity,type,rate_point,minimum,maximum\n0,0,2,0,10,100,101\n");
    // The row's quantity is 2, yet drawing from a group of one row gives a single item. The range
    // 100 to 101 fixes its amount at 100.
    EXPECT_EQ(groups[0]->GetRandomGift(), GiftList{GiftItem(0, 100, 0)});
}

TEST_F(GiftTest, WeightedDrawsFollowTheWeights) {
    auto groups = RandomGroups(
        "item_id,id,quantity,type,rate_point,minimum,maximum\n"
        "0,0,1,0,10,1,2\n0,0,1,9,30,1,2\n0,0,1,17,60,1,2\n");
    std::map<int, int> byType;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        for (const auto& g : groups[0]->GetRandomGift()) ++byType[g.Type];
    // The weights sum to 100, so they read as percentages. Over 20000 draws the spread of the
    // first share is about 0.002, which puts the margin of 0.015 around seven deviations away.
    EXPECT_NEAR(byType[0] / double(n), 0.10, 0.015);
    EXPECT_NEAR(byType[9] / double(n), 0.30, 0.02);
    EXPECT_NEAR(byType[17] / double(n), 0.60, 0.02);
}

TEST_F(GiftTest, NestedDrawsWeightTheGroupThenItsRows) {
    // Group 0 (weight of its first row, 2) holds two rows 2 and 6; group 1 has weight 6.
    // Outer: 2/8 and 6/8; inner: 2/8 and 6/8 of group 0. A drawn row pays its quantity (3) times.
    auto groups = Grouped<RandomItemLocalData>(
        "item_id,id,quantity,type,rate_point,minimum,maximum\n"
        "0,1,3,0,2,1,2\n0,2,3,0,6,1,2\n1,3,1,0,6,1,2\n");
    auto root = RandomItemLocalData::CreateRandomItemData(0, groups);
    std::map<int, int> byId;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        auto gifts = root->GetRandomGift();
        ASSERT_FALSE(gifts.empty());
        // The id tells which row was drawn: row 3 has quantity 1, the other two have 3.
        EXPECT_EQ(gifts.size(), gifts[0].Id == 3 ? 1u : 3u);
        ++byId[gifts[0].Id];
    }
    EXPECT_NEAR(byId[1] / double(n), 0.25 * 0.25, 0.01);
    EXPECT_NEAR(byId[2] / double(n), 0.25 * 0.75, 0.015);
    EXPECT_NEAR(byId[3] / double(n), 0.75, 0.015);

    // The same seed gives the same draws.
    RandomUtils::Seed(77);
    auto a = root->GetRandomGift();
    // One draw through the root moves the generator on, so it has to be seeded again before the
    // second draw can match.
    RandomUtils::Seed(77);
    EXPECT_EQ(root->GetRandomGift(), a);
}

TEST_F(GiftTest, IndexDrawsAndPercentChances) {
    engine::ConsoleCapture capture;
    // A record without entries has nothing to choose from: it logs a message and answers index 0.
    RandomItemLocalData single;
    EXPECT_EQ(single.GetRandomGiftIndex(), 0);
    EXPECT_TRUE(capture.Contains("[Gift] not implement"));
    auto groups = RandomGroups("item_id,id,type,rate_point\n0,0,0,1\n1,0,0,3\n");
    auto root = RandomItemLocalData::CreateRandomItemData(0, groups);
    int ones = 0;
    // The comparison adds 1 for each draw of index 1, whose weight is 3 of 4, hence the expected
    // 0.75.
    for (int i = 0; i < 4000; ++i) ones += root->GetRandomGiftIndex() == 1;
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);

    RandomItemLocalData chance;
    chance.ratePoint = 0;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(chance.CheckRatePointRandom());
    // The rate point is used here as a percent chance. At 0 it never succeeds, and a value above
    // 100 succeeds on every try.
    chance.ratePoint = 101;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(chance.CheckRatePointRandom());
}

TEST_F(GiftTest, ExchangeDrawsFromTheTableItNames) {
    // Builds a table of one root over a single row, so its draw has one possible outcome and the
    // id reveals which table was used.
    auto wrap = [&](int id) {
        auto groups = RandomGroups("item_id,id,type,rate_point,minimum,maximum\n0," + std::to_string(id) + ",0,1,1,2\n");
        return std::vector{RandomItemLocalData::CreateRandomItemData(0, groups)};
    };
    data().SetLocalData(wrap(100), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_0);
    data().SetLocalData(wrap(101), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_1);
    data().SetLocalData(wrap(103), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_WHEEL_TICKET);
    auto exchanges = Grouped<ExchangePieceHeroGiftData>("item_id,id,quantity,type,random_id\n0,0,5,39,7\n1,0,5,39,1\n2,0,5,39,3\n");
    // The random_id selects the table: 1 and 3 have their own, while 7 matches none of the tables
    // stored here and ends up at the first rune table.
    EXPECT_EQ(exchanges[0]->GetRewardItem().front().Id, 100);
    EXPECT_EQ(exchanges[1]->GetRewardItem().front().Id, 101);
    EXPECT_EQ(exchanges[2]->GetRewardItem().front().Id, 103);
}

} // namespace
