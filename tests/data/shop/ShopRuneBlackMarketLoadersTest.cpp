// The shop, rune and black-market loaders: the shipped tables through the whole data step, the
// item types each list forces, the grouping of bundles and packages, and missing or short tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/shop/BlackMarketDataLoader.h"
#include "data/shop/BlackMarketItemData.h"
#include "data/hub/DataStorage.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/GiftServices.h"
#include "data/runes/RuneDataLoader.h"
#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopDataLoader.h"
#include "data/shop/ShopItemData.h"
#include "data/towers/TowerData.h"
#include "data/towers/TowerDataLoader.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "foundation/util/RandomUtils.h"

namespace {

// Runs the shop, rune and black-market loaders, alone or through DataStorage, and checks the
// records they register. Tables come from the shipped assets or from texts added under fx/ paths,
// which a test assigns to the loader's path fields before LoadData. The loaders write into the
// shared BaseData singleton, and the tests read the lists back through All by LocalDataType. SetUp
// and TearDown both reset that singleton and the rune draw hook, so the records of one test don't
// reach the next.
class LoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        // RuneDataLoader installs this static hook, so a leftover would steer the rune draws of
        // later tests. Starting from null also lets a test prove that the loader itself set it.
        RandomUtils::runeTypeProvider = nullptr;
        RandomUtils::Seed(777);
    }
    void TearDown() override {
        RandomUtils::runeTypeProvider = nullptr;
        Singleton<BaseData>::Reset();
    }
    static BaseData& data() { return BaseData::Instance(); }
    template <class T>
    static std::vector<std::shared_ptr<T>> All(LocalDataType key) {
        auto list = data().GetAllLocalData<T>(key);
        // A missing key fails the test but still returns an empty list, because ASSERT can't be
        // used in a function that returns a value. Callers that index the result have to check its
        // size first if the list may be short.
        EXPECT_TRUE(list) << LocalDataTypeName(key);
        return list ? *list : std::vector<std::shared_ptr<T>>{};
    }
    static void ExpectNoBadCells(const engine::ConsoleCapture& cap) {
        // One line with any of the three tags is a failure, and the whole line is printed to show
        // what the loader complained about.
        for (const auto& line : cap.Lines())
            EXPECT_TRUE(line.text.find("[Data]") == std::string::npos &&
                        line.text.find("[ReadData]") == std::string::npos &&
                        line.text.find("[Rune]") == std::string::npos)
                << line.text;
    }
};

// ---------------- the shipped tables through the whole data step ----------------

TEST_F(LoadersTest, ShippedTablesFillEveryKeyWithItsItemType) {
    engine::ConsoleCapture cap;
    DataStorage storage;
    storage.LoadData();
    ExpectNoBadCells(cap);
    EXPECT_TRUE(cap.Contains("Read Shop Local Data"));

    // count is the number of records after grouping, not of table rows: a bundle or package with
    // several rows counts once.
    struct Case {
        LocalDataType key;
        int count;
        std::optional<ItemType> forced;  // the item type every record must have
    };
    const Case cases[] = {
        {LocalDataType::ShopGem, 6, ItemType::Gem},
        {LocalDataType::ShopCrystal, 6, ItemType::Crystal},
        {LocalDataType::SHOP_CRYSTAL_SALE, 3, ItemType::Crystal},
        {LocalDataType::ShopItem, 15, ItemType::Power},
        {LocalDataType::ShopSaleBundle, 16, ItemType::SaleBundle},
        {LocalDataType::ShopUnlockPurpleTower, 4, ItemType::UnlockTowerPurple},
        {LocalDataType::SHOP_ANCIENT_COIN, 3, std::nullopt},
        {LocalDataType::RuneItem, 12, std::nullopt},
        {LocalDataType::RuneSummon, 2, std::nullopt},
        {LocalDataType::RUNE_RATE_TYPE_DATA, 1, std::nullopt},
        {LocalDataType::BLACK_MARKET, 23, ItemType::BlackMarket},
        {LocalDataType::SECRET_CHEST, 1, ItemType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LocalDataTypeName(c.key));
        // ASSERT ends the test at the first missing key, since the reads further down rely on
        // these lists.
        ASSERT_TRUE(data().HasLocalData(c.key));
        EXPECT_EQ(data().GetNumberFromMap(c.key), c.count);
        if (!c.forced) continue;
        for (const auto& record : All<BaseItemData>(c.key)) EXPECT_EQ(record->GetItemType(), *c.forced);
    }
    EXPECT_EQ(data().configData.MaxNumberRune, 12);

    // A few values as the tables give them.
    auto gems = All<ShopGemItemData>(LocalDataType::ShopGem);
    EXPECT_EQ(gems[0]->Quantity(), 80);
    // With crystals as payment and no product id, the price of 1000 is an amount of crystals, not
    // money.
    EXPECT_FLOAT_EQ(gems[0]->price(), 1000.0f);
    EXPECT_EQ(gems[0]->ItemBuyType(), ItemType::Crystal) << "a gem pack is exchanged for crystals";
    EXPECT_TRUE(gems[0]->productID().empty());
    auto crystalSale = All<ShopItemData>(LocalDataType::SHOP_CRYSTAL_SALE);
    EXPECT_FLOAT_EQ(crystalSale[0]->pricePrevious(), 4.99f);
    auto power = All<ShopItemData>(LocalDataType::ShopItem);
    // Per item: one for crystals (the row a battle sells from), one for gems, five for crystals.
    EXPECT_EQ(power[0]->ItemBuyType(), ItemType::Crystal);
    EXPECT_EQ(power[0]->ItemBuyQuantity(), 1000);
    // Rows 0 and 2 sell the same item: one costs 1000 and five cost 4000, so the larger pack saves
    // 1000. Five items with three rows each make the 15 records.
    EXPECT_EQ(power[2]->ItemBuyType(), ItemType::Crystal);
    EXPECT_EQ(power[2]->ItemBuyQuantity(), 4000);

    auto bundles = All<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    for (size_t i = 0; i < bundles.size(); ++i) {
        // Id equal to position is what lets the lines below use an index as a bundle id, such as
        // 13 for the special class.
        EXPECT_EQ(bundles[i]->Id(), static_cast<int>(i));
        EXPECT_TRUE(bundles[i]->conditions) << "bundle " << i;
    }
    EXPECT_NE(dynamic_cast<SaleBundleSpecialItemData*>(bundles[13].get()), nullptr);
    ASSERT_TRUE(bundles[10]->conditions);
    EXPECT_EQ(bundles[10]->conditions->size(), 2u);
    EXPECT_EQ(bundles[6]->GetCondition(SaleBundleConditionType::RequireVip)->ConditionValue, 3);

    auto coins = All<SaleBundleItemData>(LocalDataType::SHOP_ANCIENT_COIN);
    EXPECT_EQ(coins[1]->NumberItem(), 2);
    for (const auto& b : coins) EXPECT_EQ(b->ItemBuyType(), ItemType::ANCIENT_COIN);

    auto purple = All<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockPurpleTower);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(purple[i]->GetUnlockTowerPurpleType()), i);

    // Runes in kind order, all pointing at one price list and one enhancement list.
    auto runes = All<RuneItemData>(LocalDataType::RuneItem);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(static_cast<int>(runes[k]->GetRuneType()), k);
        EXPECT_EQ(runes[k]->price, runes[0]->price);
        EXPECT_EQ(runes[k]->enhance, runes[0]->enhance);
    }
    // If both pointers were null in every rune, the comparisons above would pass too; this check
    // rules that out before the lists are read.
    ASSERT_TRUE(runes[0]->price && runes[0]->enhance);
    EXPECT_EQ(runes[0]->price->size(), 6u);
    EXPECT_EQ(runes[0]->enhance->size(), 16u);
    EXPECT_TRUE(runes[3]->GetSellReward(2, 0));
    EXPECT_FLOAT_EQ(runes[5]->GetChanceRate(1), 95);
    EXPECT_NE(dynamic_cast<RuneImmotalityItemData*>(runes[8].get()), nullptr);

    auto summon = All<RuneSummomItemData>(LocalDataType::RuneSummon);
    EXPECT_EQ(summon[1]->Quantity(), 10);
    auto rates = All<RuneRateTypeItemData>(LocalDataType::RUNE_RATE_TYPE_DATA);
    ASSERT_EQ(rates[0]->Rate().size(), 12u);
    // The rates are running totals, so the twelfth entry reaches 1; the tolerance absorbs float
    // rounding.
    EXPECT_NEAR(rates[0]->Rate().back(), 1.0f, 1e-5);

    // Packages in order of first appearance; package 3 has two reward rows, a chest three.
    auto market = All<BlackMarketItemData>(LocalDataType::BLACK_MARKET);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(market[i]->itemId(), i);
    EXPECT_EQ(market[3]->rewardItems.size(), 2u);
    EXPECT_EQ(market[4]->rewardItems.size(), 1u);
    EXPECT_EQ(market[20]->rewardItems.size(), 3u);

    auto chest = All<RandomItemLocalData>(LocalDataType::SECRET_CHEST);
    EXPECT_EQ(chest[0]->Id(), 0);
    EXPECT_EQ(chest[0]->Quantity(), 1);
    // The chest is nested: the outer list has one entry per id, and each entry holds the outcomes
    // listed under that id.
    ASSERT_EQ(chest[0]->ItemsData.size(), 3u);
    EXPECT_EQ(chest[0]->ItemsData[2]->ItemsData.size(), 2u);  // two rune outcomes under one id
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(chest[0]->GetRandomGift().empty());
}

// The rune loader makes reward draws follow the registered kind chances.
TEST_F(LoadersTest, RuneLoaderInstallsTheKindDraw) {
    // AddText registers a table in memory under a made-up path. Kinds 0 and 1 have no chance and
    // kind 2 has all of it, which makes a random draw predictable.
    engine::Resources::AddText("fx/rate_one_kind", "id,rune_type_0,rune_type_1,rune_type_2\n0,0,0,100");
    RuneDataLoader loader;
    loader.runeRateTypeText = "fx/rate_one_kind";
    // Keeps the first three kind tables, so the number of kinds matches the three rate columns and
    // MaxNumberRune becomes 3 instead of 12.
    loader.runesData.resize(3);
    loader.LoadData();
    ASSERT_TRUE(RandomUtils::runeTypeProvider);
    EXPECT_EQ(data().configData.MaxNumberRune, 3);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtils::GetRandomRuneType(), 2);
}

// ---------------- missing and short tables ----------------

TEST_F(LoadersTest, MissingTablesRegisterEmptyListsAndTheStepGoesOn) {
    const std::string none = "fx/no_such_table";
    auto shop = std::make_unique<ShopDataLoader>();
    // Pointers to the path fields let one loop overwrite all eight, which are the 8 in the log
    // count below.
    for (std::string* p : {&shop->gemShop, &shop->crystalShop, &shop->crystalSaleShop, &shop->powerUpShop,
                           &shop->saleBundle, &shop->saleBundleCondition, &shop->ancientCoinShop,
                           &shop->unlockPurpleTowerDataText})
        *p = none;
    auto rune = std::make_unique<RuneDataLoader>();
    rune->runeCompose = rune->runeSummon = rune->runeEnhance = rune->runeRateTypeText = none;
    // The twelve entries stay in the list and only their paths change, so the number of kinds is
    // still 12 after the load.
    for (auto& p : rune->runesData) p = none;
    auto market = std::make_unique<BlackMarketDataLoader>();
    market->package = market->secretChest = none;
    std::vector<std::unique_ptr<DataLoader>> list;
    list.push_back(std::move(shop));
    list.push_back(std::move(rune));
    list.push_back(std::move(market));
    list.push_back(std::make_unique<TowerDataLoader>());  // runs after them all the same
    // The storage takes over the loaders and runs this list in place of its own. shop, rune and
    // market are null after the moves above, so their paths had to be set earlier.
    DataStorage storage(std::move(list));

    engine::ConsoleCapture cap;
    storage.LoadData();
    // One line per table that can't be read: 8 shop, 4 rune and 12 rune-kind tables plus 2 of the
    // black market make 26. A higher count is accepted, as the capture covers the whole step.
    EXPECT_GE(cap.Count("[ReadData] Read data null"), 8 + 4 + 12 + 2);
    for (auto key : {LocalDataType::ShopGem, LocalDataType::ShopCrystal, LocalDataType::SHOP_CRYSTAL_SALE,
                     LocalDataType::ShopItem, LocalDataType::ShopSaleBundle, LocalDataType::ShopUnlockPurpleTower,
                     LocalDataType::SHOP_ANCIENT_COIN, LocalDataType::RuneItem, LocalDataType::RuneSummon,
                     LocalDataType::RUNE_RATE_TYPE_DATA, LocalDataType::BLACK_MARKET}) {
        // Registered but empty differs from absent: the key exists, so readers get a list with no
        // records.
        EXPECT_TRUE(data().HasLocalData(key)) << LocalDataTypeName(key);
        EXPECT_EQ(data().GetNumberFromMap(key), 0) << LocalDataTypeName(key);
    }
    // Kinds without rows add no record, but the count of kinds is still the number of tables.
    EXPECT_EQ(data().configData.MaxNumberRune, 12);
    // The chest is still one random gift, with nothing to draw.
    auto chest = All<RandomItemLocalData>(LocalDataType::SECRET_CHEST);
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0]->Id(), 0);
    EXPECT_TRUE(chest[0]->ItemsData.empty());
    // The tower loader is last in the list, so its six Archer records show that the missing tables
    // did not end the step.
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::Archer), 6);
}

TEST_F(LoadersTest, RuneKindTablesShortEmptyOrPastTheKnownKinds) {
    engine::Resources::AddText("fx/rune_header_only", "id,quantity,type,number_bonus,damage_0\n");
    RuneDataLoader loader;
    std::vector<std::string> kinds(TablePaths::RUNE_KINDS.begin(), TablePaths::RUNE_KINDS.end());
    kinds[1] = "fx/rune_header_only";          // no rows: Guard is left out
    kinds.push_back(TablePaths::RUNE_KINDS[0]);  // a thirteenth table names no kind
    loader.runesData = kinds;
    engine::ConsoleCapture cap;
    loader.LoadData();
    EXPECT_TRUE(cap.Contains("[Rune] Not implement type"));
    auto runes = All<RuneItemData>(LocalDataType::RuneItem);
    // 13 tables minus the empty one and the one that names no kind leave 11 records. A list index
    // is no longer the kind here: Endure has moved up to index 1.
    ASSERT_EQ(runes.size(), 11u);
    EXPECT_EQ(runes[0]->GetRuneType(), RuneType::Power);
    EXPECT_EQ(runes[1]->GetRuneType(), RuneType::Endure);
    EXPECT_EQ(runes.back()->GetRuneType(), RuneType::Misery);
    EXPECT_EQ(data().configData.MaxNumberRune, 13);
}

// ---------------- grouping and forced item types ----------------

TEST_F(LoadersTest, ShopListsForceTheirItemTypeAndConditionsFindTheirBundle) {
    // The type cells say 7 and 33, neither of which is the gem or crystal type, so the checks
    // below can only pass if the loader overwrites them. The same table serves three lists.
    const std::string priced = "id,quantity,type,price,product_id\n0,5,7,1.99,p0\n1,9,33,2.99,p1";
    engine::Resources::AddText("fx/priced", priced);
    engine::Resources::AddText("fx/power", "id,quantity,type,spent_type,spent_quantity\n2,1,5,0,40");
    engine::Resources::AddText("fx/purple", "id,quantity,type,price\n0,1,4,4.99");
    engine::Resources::AddText("fx/bundles",
                               "item_id,id,quantity,type,price,product_id\n0,0,100,0,0.99,b0\n0,3,1,18,,\n"
                               "1,0,50,9,1.99,b1\n");
    // Bundle 0 gets one condition, 99 names no bundle and is dropped, bundle 1 gets none.
    engine::Resources::AddText("fx/conditions",
                               "item_id,id,quantity,type,condition_type,condition_value\n0,0,0,0,2,4\n99,0,0,0,0,1");
    engine::Resources::AddText("fx/coins", "item_id,id,quantity,type,spent_type,spent_quantity\n0,3,1,18,48,500");
    ShopDataLoader loader;
    loader.gemShop = loader.crystalShop = loader.crystalSaleShop = "fx/priced";
    loader.powerUpShop = "fx/power";
    loader.unlockPurpleTowerDataText = "fx/purple";
    loader.saleBundle = "fx/bundles";
    loader.saleBundleCondition = "fx/conditions";
    loader.ancientCoinShop = "fx/coins";
    engine::ConsoleCapture cap;
    loader.LoadData();
    EXPECT_FALSE(cap.Contains("[Data]")) << "a condition of no bundle is dropped without a log line";

    struct Case { LocalDataType key; ItemType type; };
    for (auto c : {Case{LocalDataType::ShopGem, ItemType::Gem}, Case{LocalDataType::ShopCrystal, ItemType::Crystal},
                   Case{LocalDataType::SHOP_CRYSTAL_SALE, ItemType::Crystal}, Case{LocalDataType::ShopItem, ItemType::Power},
                   Case{LocalDataType::ShopSaleBundle, ItemType::SaleBundle},
                   Case{LocalDataType::ShopUnlockPurpleTower, ItemType::UnlockTowerPurple}}) {
        auto list = All<BaseItemData>(c.key);
        ASSERT_FALSE(list.empty()) << LocalDataTypeName(c.key);
        for (const auto& r : list) EXPECT_EQ(r->GetItemType(), c.type) << LocalDataTypeName(c.key);
    }
    EXPECT_NE(dynamic_cast<ShopGemItemData*>(All<ShopItemData>(LocalDataType::ShopGem)[0].get()), nullptr);
    // The type is replaced, but the quantity 9 arrives as the table has it.
    EXPECT_EQ(All<ShopItemData>(LocalDataType::ShopCrystal)[1]->Quantity(), 9);
    // The ancient-coin rows keep the type their table gives.
    EXPECT_EQ(All<SaleBundleItemData>(LocalDataType::SHOP_ANCIENT_COIN)[0]->Type(), 18);

    auto bundles = All<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0]->NumberItem(), 2);
    ASSERT_TRUE(bundles[0]->conditions);
    ASSERT_EQ(bundles[0]->conditions->size(), 1u);
    EXPECT_EQ((*bundles[0]->conditions)[0]->conditionType, SaleBundleConditionType::RequireVip);
    EXPECT_EQ((*bundles[0]->conditions)[0]->ConditionValue, 4);
    // A bundle without conditions has a null list, not an empty one, so code has to test the
    // pointer before it reads the size.
    EXPECT_FALSE(bundles[1]->conditions);
}

// A condition table without "item_id" attaches nothing, is logged, and the shop still loads.
TEST_F(LoadersTest, ConditionTableWithoutItemIdIsLoggedAndTheShopLoads) {
    engine::Resources::AddText("fx/conditions_no_id", "id,quantity,type,condition_type,condition_value\n0,0,0,2,4");
    ShopDataLoader loader;
    // The other paths keep their defaults, so the 16 shipped bundles are loaded together with this
    // condition table.
    loader.saleBundleCondition = "fx/conditions_no_id";
    engine::ConsoleCapture cap;
    loader.LoadData();
    EXPECT_TRUE(cap.Contains("[Data] Table fx/conditions_no_id"));
    auto bundles = All<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    ASSERT_EQ(bundles.size(), 16u);
    for (const auto& b : bundles) EXPECT_FALSE(b->conditions);
    // The coin list comes from a table of its own, and its three records show that the logged
    // error did not cost the shop its other lists.
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::SHOP_ANCIENT_COIN), 3);
}

TEST_F(LoadersTest, BlackMarketGroupsByFirstAppearanceAndTheChestIsOneRecord) {
    // Package 7 comes before 3 in the table and stays first in the list, so packages are not
    // sorted by id.
    engine::Resources::AddText("fx/market",
                               "item_id,id,quantity,type,price,spent_type,tab_index,weight\n"
                               "7,0,500,0,300,9,1,10\n7,3,2,18,,,,\n3,1,4,18,200,0,2,5");
    // The rows of id 0 aren't adjacent: the last row goes back to the group opened by the first,
    // which gives 2 outcomes for each id.
    engine::Resources::AddText("fx/chest",
                               "item_id,id,quantity,type,rate_point,minimum,maximum\n"
                               "0,0,1,41,50,10,20\n1,0,1,42,30,100,200\n1,0,1,42,20,300,400\n0,0,1,41,10,1,2");
    BlackMarketDataLoader loader;
    loader.package = "fx/market";
    loader.secretChest = "fx/chest";
    loader.LoadData();

    auto market = All<BlackMarketItemData>(LocalDataType::BLACK_MARKET);
    ASSERT_EQ(market.size(), 2u);
    EXPECT_EQ(market[0]->itemId(), 7);
    EXPECT_EQ(market[0]->rewardItems.size(), 2u);
    EXPECT_EQ(market[0]->tabIndex(), 1);
    EXPECT_EQ(market[1]->itemId(), 3);
    EXPECT_EQ(market[1]->rewardItems.size(), 1u);
    EXPECT_EQ(market[1]->GetWeight(), 5);
    for (const auto& p : market) EXPECT_EQ(p->GetItemType(), ItemType::BlackMarket);

    auto chest = All<RandomItemLocalData>(LocalDataType::SECRET_CHEST);
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0]->Id(), 0);
    EXPECT_EQ(chest[0]->Quantity(), 1);
    // The outer record stands for the whole table and not for one of its rows, so its type is -1
    // while the rows say 41 and 42.
    EXPECT_EQ(chest[0]->Type(), -1);
    ASSERT_EQ(chest[0]->ItemsData.size(), 2u);
    EXPECT_EQ(chest[0]->ItemsData[0]->ItemsData.size(), 2u);
    EXPECT_EQ(chest[0]->ItemsData[1]->ItemsData.size(), 2u);
}

} // namespace
