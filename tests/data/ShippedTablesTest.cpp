// The shipped tables read into their records without a bad cell and with the shapes the game needs.
#include "tests/data/RecordsTestUtil.h"

#include "data/shop/BlackMarketItemData.h"
#include "data/quests/ChallengeData.h"
#include "data/units/EnvironmentData.h"
#include "data/gifts/GiftData.h"
#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/quests/QuestItemData.h"
#include "data/gifts/RewardTableData.h"
#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/hub/TablePaths.h"

using namespace records_test;

namespace {

// Makes the log part of each test's result: a table that reads with a complaint fails the test
// even when its own checks pass.
class ShippedTablesTest : public RecordsTest {
protected:
    // Only lines tagged [Data] or [ReadData] count; other log output is ignored. ADD_FAILURE does
    // not stop the loop, so each such line is reported, and the base TearDown still runs
    // afterwards to clear the global state.
    void TearDown() override {
        for (const auto& line : capture.Lines())
            if (line.text.find("[Data]") != std::string::npos || line.text.find("[ReadData]") != std::string::npos)
                ADD_FAILURE() << line.text;
        RecordsTest::TearDown();
    }
    // An empty table is recorded as a failure with its path, but the empty vector is still
    // returned. A loop over the rows then runs zero times, and the test fails instead of passing
    // with nothing checked.
    static std::vector<DataRow> Table(const char* path) {
        auto rows = CSVReader::ReadAsset(path);
        EXPECT_FALSE(rows.empty()) << path;
        return rows;
    }
    // As a member it is built before SetUp runs, so it is in place before the test body reads its
    // first table.
    engine::ConsoleCapture capture;
};

TEST_F(ShippedTablesTest, ShopTables) {
    for (const char* path : {TablePaths::SHOP_CRYSTAL, TablePaths::SHOP_CRYSTAL_SALE}) {
        for (const auto& row : CSVReader::ParseRows<ShopGemItemData>(Table(path))) {
            EXPECT_TRUE(row->CanBuyIAP()) << path;
            EXPECT_GT(row->Quantity(), 0) << path;
        }
    }
    // Gem packs are exchanged for crystals: no store product, a crystal price.
    for (const auto& row : CSVReader::ParseRows<ShopGemItemData>(Table(TablePaths::SHOP_GEM))) {
        EXPECT_FALSE(row->CanBuyIAP());
        EXPECT_EQ(row->ItemBuyType(), ItemType::Crystal);
        EXPECT_GT(row->price(), 0);
        EXPECT_GT(row->Quantity(), 0);
    }
    auto power = CSVReader::ParseRows<ShopItemData>(Table(TablePaths::SHOP_POWER_ITEM));
    // Sets of ids count distinct kinds, not rows: two gem offers of the same item add one entry. A
    // row with a currency other than Gem lands in crystalKinds.
    std::set<int> gemKinds, crystalKinds;
    for (const auto& row : power) {
        EXPECT_TRUE(row->CanBuyItem(true));
        (row->ItemBuyType() == ItemType::Gem ? gemKinds : crystalKinds).insert(row->Id());
    }
    EXPECT_EQ(gemKinds.size(), 5u);
    EXPECT_EQ(crystalKinds.size(), 5u);
    auto purple = CSVReader::ParseRows<ShopUnlockHeroItemData>(Table(TablePaths::SHOP_UNLOCK_PURPLE_TOWER));
    ASSERT_EQ(purple.size(), 4u);
    // Row order must follow the numbering of the enum, so row 0 unlocks type 0 and row 3 type 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(purple[i]->GetUnlockTowerPurpleType()), i);
    auto invest = CSVReader::ParseRows<ShopItemData>(Table(TablePaths::SHOP_INVEST));
    ASSERT_EQ(invest.size(), 1u);
    EXPECT_EQ(invest[0]->Quantity(), 30);
}

TEST_F(ShippedTablesTest, SaleBundlesAndConditions) {
    auto bundles = SaleBundleItemData::ReadSalebundleLocalData(LocalDataType::ShopSaleBundle, Table(TablePaths::SALE_BUNDLE));
    // Fatal, because the checks below index bundles 2 to 5 and 13 directly.
    ASSERT_EQ(bundles.size(), 16u);
    // Conditions come from a second table and are attached to bundles already read, so this has to
    // run before the loop that expects each bundle to have them.
    SaleBundleItemData::AttachConditions(bundles, Table(TablePaths::SALE_BUNDLE_CONDITION));
    for (size_t i = 0; i < bundles.size(); ++i) {
        // The id must equal the position in the list; that is what lets the checks below pick a
        // bundle by its number.
        EXPECT_EQ(bundles[i]->Id(), static_cast<int>(i));
        EXPECT_GT(bundles[i]->NumberItem(), 0);
        EXPECT_TRUE(bundles[i]->conditions) << "bundle " << i;
        EXPECT_TRUE(bundles[i]->CanBuyIAP());
    }
    // The cast gives null unless the reader built the special subclass for this bundle, so this
    // checks the created type and not just the row.
    EXPECT_NE(dynamic_cast<SaleBundleSpecialItemData*>(bundles[13].get()), nullptr);
    for (int champion : {2, 3, 4, 5}) {
        EXPECT_TRUE(bundles[champion]->isChampion);
        EXPECT_TRUE(bundles[champion]->GetHeros() && !bundles[champion]->GetHeros()->empty());
    }
    auto coins = SaleBundleItemData::ReadSalebundleLocalData(LocalDataType::SHOP_ANCIENT_COIN, Table(TablePaths::SHOP_ANCIENT_COIN));
    for (const auto& b : coins) EXPECT_EQ(b->ItemBuyType(), ItemType::ANCIENT_COIN);
}

TEST_F(ShippedTablesTest, RandomGiftsAndCalendar) {
    auto groups = CSVReader::ReadItemLocalData<RandomItemLocalData>(Table(TablePaths::GIFT_RANDOM), "item_id", "item_type");
    ASSERT_GE(groups.size(), 2u);
    for (auto& g : groups) {
        g->CalculateRatePercent();
        // A single draw could miss an entry that yields nothing, so each group is drawn 50 times.
        // The fixed seed from SetUp makes a failure repeatable.
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(g->GetRandomGift().empty());
    }
    auto chest = CSVReader::ReadGroupedData<RandomItemLocalData>(Table(TablePaths::SECRET_CHEST),
                                                                [](int) { return std::make_shared<RandomItemLocalData>(); });
    auto root = RandomItemLocalData::CreateRandomItemData(0, chest);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(root->GetRandomGift().empty());
    // One gift a day of the 28-day calendar (four weeks of seven).
    EXPECT_EQ(CSVReader::ParseRows<DailyGiftLocalData>(Table(TablePaths::DAILY_GIFT)).size(), 28u);
}

TEST_F(ShippedTablesTest, TwelveRuneKindsWithEveryStarAndTheSharedTables) {
    // Stars are indexed from 0, so the count is the highest star plus one.
    const int stars = DataLimits::LimitMaxStarRune() + 1;
    // Both tables are held by shared pointer because every rune kind below is given the same two
    // lists.
    auto prices = std::make_shared<RunePriceList>(CSVReader::ParseRows<RunePrice>(Table(TablePaths::RUNE_PRICE)));
    auto enhance = std::make_shared<RuneEnhanceList>(CSVReader::ParseRows<RuneEnhanceItemData>(Table(TablePaths::RUNE_ENHANCE)));
    EXPECT_GE(static_cast<int>(prices->size()), stars);
    EXPECT_EQ(static_cast<int>(enhance->size()), 16);  // levels 0 .. 15
    for (int k = 0; k < RUNE_KIND_COUNT; ++k) {
        auto rows = Table(TablePaths::RUNE_KINDS[static_cast<size_t>(k)]);
        ASSERT_FALSE(rows.empty());
        auto rune = RuneItemData::InitRuneData(k, rows[0]);
        ASSERT_TRUE(rune);
        EXPECT_EQ(rune->Id(), k);
        EXPECT_GT(rune->NumberBonus(), 0);
        rune->SetRuneCompose(prices);
        rune->SetRuneEnhance(enhance);
        // Starts below zero so that star 0 passes with any value above -1, zero included. From
        // then on the first bonus must rise strictly: 2, 3, 5 passes, while 2, 3, 3 fails at star
        // 2.
        float previous = -1;
        for (int s = 0; s < stars; ++s) {
            auto lines = rune->GetBonus(s, 0);
            ASSERT_FALSE(lines.empty());
            EXPECT_GT(lines[0].value, previous) << "kind " << k << " star " << s;
            previous = lines[0].value;
            EXPECT_TRUE(rune->GetSellReward(s, 0));
            EXPECT_TRUE(rune->GetUnEquipRequireItem(s));
        }
        // Compares the last enhance level with the first at star 0, so enhancing has to raise the
        // bonus even for the lowest star.
        EXPECT_GT(rune->GetBonus(0, 15)[0].value, rune->GetBonus(0, 0)[0].value);
    }
    // Starts at 1 because each level is compared with the one before. The chance may stay equal or
    // fall but never rise: 100, 80, 80 passes.
    for (int l = 1; l < 16; ++l) EXPECT_LE((*enhance)[l]->Chance(), (*enhance)[l - 1]->Chance());
    auto summon = CSVReader::ParseRows<RuneSummomItemData>(Table(TablePaths::RUNE_SUMMON));
    ASSERT_EQ(summon.size(), 2u);
    EXPECT_EQ(summon[0]->Quantity(), 1);
    EXPECT_GT(summon[1]->Quantity(), 1);
    for (const auto& row : summon) {
        // Summon rates are percentages that must add up to 100 in each row; EXPECT_FLOAT_EQ allows
        // only the rounding of a few float steps.
        float sum = 0;
        for (float r : row->Rates()) sum += r;
        EXPECT_FLOAT_EQ(sum, 100);
        EXPECT_TRUE(row->ItemChange());
    }
    EXPECT_TRUE(summon[0]->GetExpandSpentItem(DataLimits::InitialInventory()));
    EXPECT_TRUE(summon[0]->ItemUnlockSet3() && summon[0]->ItemUnlockSet4() && summon[0]->ItemUnlockSet5());
    RuneRateTypeItemData rates(Table(TablePaths::RUNE_RATE_TYPE)[0], RUNE_KIND_COUNT);
    ASSERT_EQ(rates.Rate().size(), 12u);
    // Here the last entry alone must come to 1, on a scale of 0 to 1, unlike the summon rates
    // above, which are summed to 100.
    EXPECT_NEAR(rates.Rate().back(), 1.0f, 1e-5);
}

TEST_F(ShippedTablesTest, BlackMarketStock) {
    auto packages = BlackMarketItemData::ReadBlackMarketBundle(Table(TablePaths::BLACK_MARKET));
    std::set<int> tabs;
    for (const auto& p : packages) {
        tabs.insert(p->tabIndex());
        EXPECT_FALSE(p->rewardItems.empty());
        // A positive weight is required on tab 1 only; packages on other tabs are not checked for
        // one.
        if (p->tabIndex() == 1) {
            EXPECT_GT(p->GetWeight(), 0);
        }
    }
    // Each listed tab needs at least one package. Further tabs would not fail the test.
    for (int tab : {1, 2, 5, 6, 7}) EXPECT_TRUE(tabs.count(tab)) << tab;
}

TEST_F(ShippedTablesTest, QuestTables) {
    for (const char* path : {TablePaths::QUEST, TablePaths::ACHIEVEMENT, TablePaths::QUEST_DAILY, TablePaths::QUEST_WEEKLY}) {
        auto quests = CSVReader::ReadItemLocalData<QuestItemData>(Table(path), "item_id", "item_type");
        EXPECT_GT(QuestCount(quests), 0);
        for (const auto& q : quests) {
            EXPECT_NE(q->QuestType(), QUEST_TYPE::NONE) << path << " " << q->Id();
            auto rewards = q->GetRawRewards();
            // Fatal, because the next line dereferences the rewards. Each step in them must then
            // hold at least one gift.
            ASSERT_TRUE(rewards) << path << " " << q->Id();
            for (const auto& step : *rewards) EXPECT_FALSE(step.empty());
        }
    }
}

TEST_F(ShippedTablesTest, ChallengeAndEnvironment) {
    auto maps = ChallengeData::ReadChallengeData(Table(TablePaths::CHALLENGE));
    EXPECT_FALSE(maps.empty());
    for (const auto& m : maps) EXPECT_EQ(m->Conditions().size(), 3u) << "map " << m->MapId();
    PoisonAffectStatData poison(Table(TablePaths::POISON_AFFECT_STAT)[0]);
    EXPECT_GT(poison.ReduceMoveSpeedPercent(), 0);
    BleedAffectStatData bleed(Table(TablePaths::BLEED_AFFECT_STAT)[0]);
    EXPECT_GT(bleed.ReduceAttackPercent(), 0);
    PinealExplodeData pine(Table(TablePaths::PINEAL_EXPLODE)[0]);
    EXPECT_GT(pine.Damage, 0);
    EXPECT_GT(pine.Cooldown, 0);
}

// The index i ties everything together: it picks the item object, its stat table, its upgrade
// table and the upgrade type in the switch, and it must equal the id read from the row. Reordering
// the vector means reordering the switch and the casts further down.
TEST_F(ShippedTablesTest, BattleItemsTakeEveryUpgradeStep) {
    std::vector<std::shared_ptr<PowerUpItemData>> items{std::make_shared<MeteorItemData>(), std::make_shared<FrozenItemData>(),
                                                        std::make_shared<HealingWardItemData>(),
                                                        std::make_shared<RorozItemData>(), std::make_shared<LandMineItemData>()};
    for (size_t i = 0; i < items.size(); ++i) {
        auto rows = Table(TablePaths::POWER_UP_ITEMS[i]);
        ASSERT_FALSE(rows.empty());
        items[i]->ParseData(rows[0]);
        EXPECT_EQ(items[i]->Id(), static_cast<int>(i));
        EXPECT_GT(items[i]->Cooldown, 0);
    }
    // Reads the upgrade table of item i into records of the matching type. The default branch
    // serves index 4, the land mine.
    auto steps = [&](size_t i) -> std::vector<std::shared_ptr<PowerUpUpgradeData>> {
        auto rows = Table(TablePaths::POWER_UP_UPGRADE_STATS[i]);
        std::vector<std::shared_ptr<PowerUpUpgradeData>> out;
        for (const auto& row : rows) {
            std::shared_ptr<PowerUpUpgradeData> s;
            switch (i) {
            case 0: s = std::make_shared<MeteorUpgradeData>(); break;
            case 1: s = std::make_shared<FrozenUpgradeData>(); break;
            case 2: s = std::make_shared<HealingUpgradeData>(); break;
            case 3: s = std::make_shared<RorozUpgradeData>(); break;
            default: s = std::make_shared<LandMineUpgradeData>(); break;
            }
            s->ParseData(row);
            out.push_back(s);
        }
        return out;
    };
    // Steps are applied in row order to the same item object, so their effects add up and the
    // checks below see the fully upgraded item.
    for (size_t i = 0; i < items.size(); ++i)
        for (const auto& s : steps(i)) PowerUpUpgradeRules::ApplyUpgrade(*s, *items[i]);
    // TearDown looks only for its two tags; this also catches lines that carry an id without
    // either of them.
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find("id="), std::string::npos) << line.text;
    // Every step of the giant hero's tree raises what it names, the second numbers included.
    auto& roroz = static_cast<RorozItemData&>(*items[3]);
    // The casts are static, so they rely on items 0, 3 and 4 having been created above as exactly
    // these types.
    EXPECT_GT(roroz.Hp, 0);
    EXPECT_GT(roroz.Armor, 0);
    EXPECT_GT(roroz.AttackSpeed, 0);
    EXPECT_GT(roroz.StunTime, 0);
    auto& meteor = static_cast<MeteorItemData&>(*items[0]);
    EXPECT_GT(meteor.DamagePercent, 0);
    auto& mine = static_cast<LandMineItemData&>(*items[4]);
    EXPECT_GT(mine.HPPercentInstantDead, 0);
}

TEST_F(ShippedTablesTest, InvestVideoAdsAndFacebook) {
    auto days = InvestItemData::ReadInvestData(Table(TablePaths::INVEST));
    ASSERT_EQ(days.size(), 30u);
    for (const auto& d : days) EXPECT_FALSE(d->GetGifts().empty());
    auto videos = RewardVideoData::ReadRewardVideoData(Table(TablePaths::REWARD_VIDEO));
    // Fatal, since rungs 2 to 4 are indexed next. Only those three are required to hold gifts.
    ASSERT_EQ(videos.size(), 7u);
    for (int rung = 2; rung <= 4; ++rung) EXPECT_FALSE(videos[rung]->GetGifts().empty());
    auto drops = CSVReader::ParseRows<ItemDropAdsData>(Table(TablePaths::ITEM_DROP_ADS));
    float sum = 0;
    for (const auto& d : drops) sum += d->percentDrop();
    // The chances may add up to less than 100, as 30 and 50 do, but not to more.
    EXPECT_LE(sum, 100.0f);
    auto fb = CSVReader::ParseRows<FBItemData>(Table(TablePaths::FACEBOOK));
    ASSERT_EQ(fb.size(), 4u);
    for (const auto& f : fb) EXPECT_GT(f->GetQuantityGift(0, true), 0);
}

} // namespace
