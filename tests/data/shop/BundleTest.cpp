// Sale bundles, their conditions and the special reward items.
#include "tests/data/RecordsTestUtil.h"

#include "data/gifts/GiftData.h"
#include "data/runes/RuneSummonData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/gifts/SpecialItem.h"

using namespace records_test;
using LocalData::GiftItem;
using LocalData::GiftList;

namespace {

// Feeds small inline tables through the bundle reader and checks the gifts, conditions and texts
// that come out, then how single special-item kinds expand. A table passes through Rows into
// Bundles, or row by row into AddData, and GetGifts turns the stored rows into grants. Player
// state, such as locked heroes, picks and the VIP level, comes from fields of services, so a test
// sets them before the call that reads them. Rune rows also need the summon rows that SetUp
// registers in the shared BaseData singleton.
class BundleTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Two summon rows so that bundle runes can be made.
        data().SetLocalData(CSVReader::ParseRows<RuneSummomItemData>(Rows("id,quantity,rate\n0,1,70@25@5\n1,10,70@25@5\n")),
                            LocalDataType::RuneSummon);
    }
    std::vector<std::shared_ptr<SaleBundleItemData>> Bundles(const std::string& table,
                                                             LocalDataType type = LocalDataType::ShopSaleBundle) {
        return SaleBundleItemData::ReadSalebundleLocalData(type, Rows(table));
    }
    static int Count(const GiftList& list, ItemType type) {
        int n = 0;
        for (const auto& g : list) n += g.GetItemType() == type;
        return n;
    }
};

TEST_F(BundleTest, RowsGroupByItemIdAndTheFirstRowIsHeaderAndGift) {
    // The blank price and product_id cells of the later rows don't wipe what the first row gave,
    // so list[0] still has gw.bundle0. Type 0 is gems, 12 runes, 23 VIP points and 7 heroes.
    auto list = Bundles("item_id,id,quantity,type,price,product_id\n0,0,100,0,4.99,gw.bundle0\n0,0,2,12,,\n0,0,50,23,,\n1,5,1,7,9.99,gw.bundle1\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id(), 0);
    EXPECT_EQ(list[0]->NumberItem(), 3);
    EXPECT_EQ(list[0]->productID(), "gw.bundle0");
    EXPECT_EQ(list[1]->Id(), 1);
    EXPECT_TRUE(list[1]->CheckExistItem(ItemType::Hero, 5));
    EXPECT_EQ(list[1]->GetHeros()->size(), 1u);
    EXPECT_FALSE(list[1]->FindIndexByType(ItemType::Rune));
    EXPECT_EQ(*list[0]->FindIndexByType(ItemType::Rune), std::vector<int>{1});
    EXPECT_EQ(list[0]->GetItem(9), nullptr);

    auto gifts = list[0]->GetGifts();
    // A rune row grants one entry per rune: 1 gem entry, 2 runes and 1 VIP entry make 4. The raw
    // list below keeps one entry per row, hence 3, with the rune row still at quantity 2.
    ASSERT_EQ(gifts.size(), 4u);
    EXPECT_EQ(gifts[0], GiftItem(0, 100, ItemType::Gem));
    EXPECT_TRUE(gifts[1].IsRune());
    EXPECT_EQ(gifts[1].star, DataLimits::LimitMaxStarRune());
    EXPECT_EQ(gifts[2].star, DataLimits::LimitMaxStarRune());
    EXPECT_EQ(gifts[3], GiftItem(0, 50, ItemType::VipPoint));
    auto raw = list[0]->GetRawGiftsItemsData();
    EXPECT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw[1], GiftItem(0, 2, ItemType::Rune));
}

TEST_F(BundleTest, RawGiftsAddTheBundleVipPointsWhenNoRowHasThem) {
    // Bundle 0 has vip_point 30 but no row of type 23, so its raw list gains a VIP entry at the
    // end: 2 rows + 1 = 3. Bundle 1 has vip_point 0 and keeps its single row.
    auto list = Bundles("item_id,id,quantity,type,vip_point\n0,0,100,0,30\n0,0,2,12,\n1,0,5,0,0\n");
    auto raw = list[0]->GetRawGiftsItemsData();
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw.back(), GiftItem(0, 30, ItemType::VipPoint));
    EXPECT_EQ(list[1]->GetRawGiftsItemsData().size(), 1u);
    SaleBundleItemData empty;
    EXPECT_TRUE(empty.GetRawGiftsItemsData().empty());
    EXPECT_FALSE(empty.GetRawOneGiftItemData());
    EXPECT_TRUE(empty.GetGifts().empty());
    EXPECT_TRUE(empty.IsPassCondition());
    EXPECT_EQ(empty.GetAllConditionDetails(), "");
}

TEST_F(BundleTest, RowKindsExpandOnGrant) {
    services->heroesLocked = {3, 8};
    services->towersLocked = {GiftItem(1, 1, ItemType::UnlockTowerPurple)};
    // Types 96 and 97 take their gifts from the locked heroes and towers set above, not from the
    // row's quantity: a quantity of 1 still yields both heroes. The total is 2 + 1 + 5 + 0 = 8.
    auto list = Bundles("item_id,id,quantity,type\n0,0,1,96\n0,0,1,97\n0,6,1,18\n0,0,2,82\n");
    auto gifts = list[0]->GetGifts();
    // Two locked heroes, one tower, five power items; the random-gift row finds no table.
    EXPECT_EQ(Count(gifts, ItemType::Hero), 2);
    EXPECT_EQ(Count(gifts, ItemType::UnlockTowerPurple), 1);
    EXPECT_EQ(Count(gifts, ItemType::Power), 5);
    EXPECT_EQ(gifts.size(), 8u);
    auto withoutRandom = list[0]->GetGiftsWithoutRandom();
    // The special row stays a single unopened entry here, whereas the 8 gifts above contain no
    // SpecialItem.
    EXPECT_EQ(Count(withoutRandom, ItemType::SpecialItem), 1);
}

TEST_F(BundleTest, RuneRowsGiveNothingWithoutTheSummonRows) {
    Singleton<BaseData>::Reset();
    auto list = Bundles("item_id,id,quantity,type\n0,0,2,12\n");
    EXPECT_TRUE(list[0]->GetGifts().empty());
}

TEST_F(BundleTest, KindsOfTheSpecialSevenDayAndBattleOrderTables) {
    std::string table = "item_id,id,quantity,type\n";
    for (int i = 0; i <= 13; ++i) table += std::to_string(i) + ",0,1,0\n";
    auto shop = Bundles(table);
    ASSERT_EQ(shop.size(), 14u);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(dynamic_cast<SaleBundleSpecialItemData*>(shop[i].get()) != nullptr, i == 13) << i;
    auto sevenDay = Bundles(table, LocalDataType::EVENT_SEVEN_DAY_BUNDLE);
    EXPECT_NE(dynamic_cast<SaleBundleWinningItemData*>(sevenDay[4].get()), nullptr);
    EXPECT_EQ(dynamic_cast<SaleBundleWinningItemData*>(sevenDay[13].get()), nullptr);
}

TEST_F(BundleTest, PickedGiftBundles) {
    auto special = std::make_shared<SaleBundleSpecialItemData>();
    // The type 32 row asks for 2 heroes, so only the first two of the three picked, 4 and 6, are
    // granted. The VIP entry takes its amount from vip_point, cut from 40.7 to 40, and not from
    // the quantity 9.
    for (const auto& row : Rows("id,quantity,type,vip_point\n0,2,32,\n0,9,23,40.7\n")) special->AddData(row);
    services->heroesPicked = {4, 6, 9};
    EXPECT_EQ(special->GetGifts(), (GiftList{GiftItem(4, 1, 7), GiftItem(6, 1, 7), GiftItem(0, 40, 23)}));
    services->heroesPicked = {4};
    EXPECT_EQ(special->GetGifts().size(), 2u);

    SaleBundleBattleOrderItemData elite;
    // The type 18 row depends on a rune held by services. Until there is one the row adds nothing
    // and only the 500 gems remain; afterwards the rune comes first, as its row does.
    for (const auto& row : Rows("id,quantity,type\n4,1,18\n0,500,0\n")) elite.AddData(row);
    EXPECT_EQ(elite.GetGifts(), GiftList{GiftItem(0, 500, 0)});
    services->battleOrderRune = GiftItem::MakeRune(5, 1, 4, 0);
    EXPECT_EQ(elite.GetGifts().front(), GiftItem::MakeRune(5, 1, 4, 0));

    SaleBundleWinningItemData winning;
    for (const auto& row : Rows("id,quantity,type\n2,1,7\n4,1,18\n0,300,0\n")) winning.AddData(row);
    // The two picks replace the hero and special rows and are placed after the fixed gift, so the
    // 300 gems move from the last row to index 0.
    services->winningPicks = {GiftItem(2, 1, 7), GiftItem::MakeRune(1, 1, 4)};
    auto gifts = winning.GetGifts();
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0], GiftItem(0, 300, 0));
    EXPECT_EQ(gifts[1], GiftItem(2, 1, 7));
}

TEST_F(BundleTest, ConditionsAsATableOfCases) {
    services->maps = {{0, true}};
    services->heroes = {{4, true}};
    services->vip = 5;
    services->normalStars = 30;
    services->nightmareStars = 12;
    services->challengeStars = 2;
    // Most pairs sit on a boundary: 30 stars pass a requirement of 30 and fail one of 31. Type 3
    // passes even with 99, while types 7 and 42 fail even with 0.
    struct Case { int type; int value; bool pass; } cases[] = {
        {0, 0, true},  {0, 1, false}, {1, 4, true},   {1, 5, false}, {2, 5, true},  {2, 6, false},
        {3, 99, true}, {4, 30, true}, {4, 31, false}, {5, 12, true}, {5, 13, false}, {6, 2, true},
        {6, 3, false}, {7, 0, false}, {42, 0, false},
    };
    for (const auto& c : cases) {
        auto rows = Rows("item_id,condition_type,condition_value\n0," + std::to_string(c.type) + "," +
                         std::to_string(c.value) + "\n");
        SaleBundleConditionData condition;
        condition.ParseData(rows[0]);
        EXPECT_EQ(condition.IsPassCondition(), c.pass) << "type " << c.type << " value " << c.value;
    }
    services->vip = 4;
    auto rows = Rows("item_id,condition_type,condition_value\n0,2,5\n");
    SaleBundleConditionData vip;
    vip.ParseData(rows[0]);
    EXPECT_FALSE(vip.IsPassCondition());
}

TEST_F(BundleTest, ConditionsAttachByBundleIdAndValueFallsBackToQuantity) {
    auto bundles = Bundles("item_id,id,quantity,type\n0,0,10,0\n1,0,10,0\n");
    // The table has no condition_value column, so the required VIP level is the quantity, 3. The
    // first two rows both name bundle 1 and gather there, the row for 99 matches nothing, and
    // bundle 0 keeps a null list rather than an empty one.
    SaleBundleItemData::AttachConditions(
        bundles, Rows("item_id,quantity,condition_type\n1,3,2\n1,0,0\n99,1,3\n"));
    EXPECT_FALSE(bundles[0]->conditions);
    ASSERT_TRUE(bundles[1]->conditions);
    ASSERT_EQ(bundles[1]->conditions->size(), 2u);
    EXPECT_EQ(bundles[1]->GetCondition(SaleBundleConditionType::RequireVip)->ConditionValue, 3);
    services->vip = 3;
    services->maps = {{0, true}};
    EXPECT_TRUE(bundles[1]->IsPassCondition());
    // Every condition has to hold at the time of the call: the VIP level still fits, but removing
    // the cleared map turns the same bundle's answer to false.
    services->maps.clear();
    EXPECT_FALSE(bundles[1]->IsPassCondition());
}

TEST_F(BundleTest, ConditionTextsShowTheValuesTheTestsUse) {
    LocalizePackage::SetTextsDirectory("/nonexistent-texts-folder");
    LocalizePackage::SetTerms("en", {{"shop/condition_vip", "Reach VIP {0}"},
                                     {"reward/greatwar_unlockcondition", "Clear map {0} ({1})"},
                                     {"map/map_mode_normal", "Normal"}});
    auto rows = Rows("item_id,quantity,condition_type,condition_value\n0,1,2,5\n0,1,0,0\n0,1,3,0\n");
    SaleBundleItemData bundle;
    for (const auto& row : rows) {
        auto c = std::make_shared<SaleBundleConditionData>();
        c->ParseData(row);
        bundle.AddCondition(c);
    }
    // Map 0 is shown as map 1, while the VIP level is printed unchanged. The type 3 row adds no
    // line, and each added line ends with a line break, the last one included.
    EXPECT_EQ(bundle.GetAllConditionDetails(), "Reach VIP 5\nClear map 1 (Normal)\n");
    LocalizePackage::SetTextsDirectory("");
}

// ---------------- special items ----------------

TEST_F(BundleTest, SpecialItemExpansions) {
    const int m = DataLimits::LimitMaxStarRune();
    // For this kind the second argument is the rune kind and not an amount: 7 yields one rune of
    // kind 7. The values -1 and 15, which are outside the 12 kinds, still yield one rune of a
    // valid kind.
    auto life = SpecialItem::GetGifts(SpecialItemType::Rune5Star, 7, nullptr);
    ASSERT_EQ(life.size(), 1u);
    EXPECT_EQ(life[0], GiftItem::MakeRune(7, 1, m));
    auto random = SpecialItem::GetGifts(SpecialItemType::Rune5Star, -1, nullptr);
    ASSERT_EQ(random.size(), 1u);
    EXPECT_GE(random[0].Id, 0);
    EXPECT_LT(random[0].Id, 12);

    auto pastTheKinds = SpecialItem::GetGifts(SpecialItemType::Rune5Star, 15, nullptr);
    ASSERT_EQ(pastTheKinds.size(), 1u);
    EXPECT_LT(pastTheKinds[0].Id, 12);

    EXPECT_TRUE(SpecialItem::GetGifts(SpecialItemType::RandomRune3Star, 0, nullptr).empty());
    auto three = SpecialItem::GetGifts(SpecialItemType::RandomRune3Star, 3, nullptr);
    ASSERT_EQ(three.size(), 3u);
    for (const auto& r : three) EXPECT_EQ(r.star, m - 2);

    auto pack = SpecialItem::GetGifts(SpecialItemType::PowerUpPack, 2, nullptr);
    ASSERT_EQ(pack.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pack[i], GiftItem(i % 5, 1, ItemType::Power));

    // One unit holds three pairs of kinds 0 and 9 in turn, so even positions are 0 and odd ones 9.
    // All six have the full star count m.
    auto pairs = SpecialItem::GetGifts(SpecialItemType::Rune3Power3Wisdom, 1, nullptr);
    ASSERT_EQ(pairs.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pairs[i], GiftItem::MakeRune(i % 2 ? 9 : 0, 1, m));

    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::SelectedRune5StarLevel10, 1, nullptr),
              GiftList{GiftItem(17, 1, ItemType::SpecialItem)});
    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::Rune4StarPower, 2, nullptr),
              (GiftList{GiftItem::MakeRune(0, 1, m - 1), GiftItem::MakeRune(0, 1, m - 1)}));
}

TEST_F(BundleTest, RandomPowerUpDrawsAmongTheFourFirstKindsNeverTheLandMine) {
    const int landMine = static_cast<int>(PowerType::LandMine);
    for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
        RandomUtils::Seed(seed);
        std::map<int, int> seen;
        for (const auto& g : SpecialItem::GetGifts(SpecialItemType::PowerUpRandom, 2000, nullptr)) {
            EXPECT_EQ(g.GetItemType(), ItemType::Power);
            EXPECT_EQ(g.Quantity, 1);
            ++seen[g.Id];
        }
        EXPECT_EQ(seen.count(landMine), 0u) << "seed " << seed;
        ASSERT_EQ(seen.size(), 4u) << "seed " << seed;
        for (const auto& [kind, n] : seen) {
            EXPECT_GE(kind, 0);
            EXPECT_LT(kind, landMine);
            // Four equally likely kinds share 2000 draws, about 500 each. The standard deviation
            // is near 19, the root of 2000 * 0.25 * 0.75, so 90 leaves more than four of those,
            // and the fixed seeds keep the outcome repeatable.
            EXPECT_NEAR(n, 500, 90) << "kind " << kind << ", seed " << seed;
        }
    }
}

TEST_F(BundleTest, ChoicesFromEventsAndTheGreatWarBundle) {
    services->zerovorHeroes = {GiftItem(12, 1, 7)};
    // With quantity 2 the choice stays unopened even though a hero is available; quantity 1 is
    // resolved into the heroes of services.
    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::SelectedHeroZerovorLaunch, 2, nullptr),
              GiftList{GiftItem(21, 2, ItemType::SpecialItem)});
    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::SelectedHeroZerovorLaunch, 1, nullptr), services->zerovorHeroes);

    SaleBundleItemData greatWar;
    greatWar.SetSaleBundleId(3);
    // The bundle passed as third argument gives the choice its source. The pick flag stays set for
    // both calls, so the null bundle alone makes the second one return an unopened item.
    greatWar.SetItemType(ItemType::GreatWarShopBundle);
    services->greatWarPicked = true;
    services->greatWarRunes = {GiftItem::MakeRune(2, 1, 4, 5)};
    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::SelectedRune5StarLevel5, 1, &greatWar), services->greatWarRunes);
    EXPECT_EQ(SpecialItem::GetGifts(SpecialItemType::SelectedRune5StarLevel5, 1, nullptr),
              GiftList{GiftItem(16, 1, ItemType::SpecialItem)});
}

TEST_F(BundleTest, KindsWithoutExpansionLogAndSecretChestDrawsItsTable) {
    engine::ConsoleCapture capture;
    EXPECT_TRUE(SpecialItem::GetGifts(SpecialItemType::EventNewYearRuneGem, 1, nullptr).empty());
    EXPECT_TRUE(capture.Contains("[SpecialItem] Not implement: EventNewYearRuneGem"));
    EXPECT_TRUE(SpecialItem::GetGifts(99, 1, nullptr).empty());
    EXPECT_TRUE(capture.Contains("[SpecialItem] Not implement: 99"));
    EXPECT_TRUE(SpecialItem::GetGifts(SpecialItemType::SecretChest, 0, nullptr).empty());
    EXPECT_TRUE(capture.Contains("random empty"));

    // item_id splits the table into two groups with one outcome each, and CreateRandomItemData
    // folds them into one record. SECRET_CHEST therefore holds a list of one chest, not one entry
    // per row.
    auto groups = CSVReader::ReadGroupedData<RandomItemLocalData>(
        Rows("item_id,id,type,rate_point,minimum,maximum\n0,0,0,1,10,11\n1,0,9,1,50,51\n"),
        [](int) { return std::make_shared<RandomItemLocalData>(); });
    data().SetLocalData(std::vector{RandomItemLocalData::CreateRandomItemData(0, groups)}, LocalDataType::SECRET_CHEST);
    auto drawn = SpecialItem::GetGifts(SpecialItemType::SecretChest, 3, nullptr);
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(BundleTest, StarsOfTheRuneKinds) {
    const int m = DataLimits::LimitMaxStarRune();
    EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::SelectedRune5StarLevel15), m);
    EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::SelectedRune4Star), m - 1);
    EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::RandomRune3Star), m - 2);
    EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::PowerUpPack), 0);
}

} // namespace
