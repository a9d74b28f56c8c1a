// The tower and upgrade loaders on fixtures, the star-cost sums, and the shipped tables.
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/hub/DataStorage.h"
#include "data/items/PowerUpUpgradeData.h"
#include "data/towers/TowerData.h"
#include "data/towers/TowerDataLoader.h"
#include "data/upgrades/UpgradeDataLoader.h"
#include "data/upgrades/UpgradeItemData.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace {

// BaseData is one shared store that the loaders fill and the checks read, so it is reset before
// and after each test; otherwise rows from one table set would still be there for the next test. A
// new test that needs tower records must put them in itself.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
    }
    void TearDown() override { Singleton<BaseData>::Reset(); }
    BaseData& data() { return BaseData::Instance(); }

    // A loader whose tables are fixtures under "fx/..." (any table not given is missing).
    static UpgradeDataLoader FixtureLoader() {
        // The paths are plain fields, so a test chooses its data just by calling AddText for some
        // of them before LoadData. The loop to 5 covers the five trees and the five powers, and
        // index i in a path is the index in the loader's array.
        UpgradeDataLoader l;
        l.towerUpgradeStarRequire = "fx/star_require";
        for (int i = 0; i < 5; ++i) {
            l.towerUpgradeStats[i] = "fx/tree_" + std::to_string(i);
            l.powerUpUpgradeStats[i] = "fx/power_" + std::to_string(i);
            l.towerUpgradePurpleStats[i] = "fx/purple_" + std::to_string(i);
        }
        l.powerUpUpgradeStarRequire = "fx/power_require";
        l.powerUpUpgradeUnlockPrice = "fx/power_price";
        l.towerUpgradeStarPurpleRequire = "fx/purple_require";
        l.towerUpgradeUnlockPurplePrice = "fx/purple_price";
        return l;
    }
};

TEST_F(LoaderTest, StarCostRowsSkipMissingColumns) {
    // Row 1 reads level_0 = 1, level_1 empty, level_2 = 3 and level_3 = 4. Empty cells add no
    // entry, so its list is 1, 3, 4 and an index counts the stored costs, not the columns.
    engine::Resources::AddText("fx/costs", "id,level_0,level_1,level_2,level_3\n0,5,10\n1,1,,3,4\n2,7");
    auto rows = CSVReader::ReadAndParseData<UpgradeItemData>("fx/costs");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GetStarFromIndex(0), 5);
    EXPECT_EQ(rows[0]->GetStarFromIndex(1), 10);
    EXPECT_EQ(rows[0]->GetStarFromIndex(2), -1);  // short row: the columns are absent
    EXPECT_EQ(rows[1]->GetStarFromIndex(1), 3);   // the empty index-1 cell moves later costs forward
    EXPECT_EQ(rows[1]->GetStarFromIndex(2), 4);
    // A negative index gets the same -1 as one past the end, so -1 means "no such star" and must
    // not be added to a sum as a cost.
    EXPECT_EQ(rows[1]->GetStarFromIndex(-1), -1);
    EXPECT_EQ(rows[2]->GetDataFromIndex(0)->Star(), 7);
    // The record getter answers null where the cost getter answers -1, so a caller that goes on to
    // Star() has to check the index first.
    EXPECT_EQ(rows[2]->GetDataFromIndex(1), nullptr);
}

TEST_F(LoaderTest, TowerLoaderLaysOutLevelsAndBranches) {
    // The cells hold 9 so that a value set by the loader can be told from one read from the table.
    // The ids turn to 0, the levels follow the row position, and the branch 9 survives in rows 0
    // to 3.
    engine::Resources::AddText("fx/archer", "id,level,branch,cost\n9,9,9,1\n9,9,9,2\n9,9,9,3\n9,9,9,4\n9,9,9,5\n9,9,9,6");
    // The second row gets tower id 5 from its own cells, level 3 and branch 2, and not from its
    // position, which is 1. The id cell 9 is replaced by 4.
    engine::Resources::AddText("fx/elf", "id,level,branch,cost\n9,0,0,1\n9,3,2,2");
    TowerDataLoader l;
    l.archerTower = "fx/archer";
    l.elfBarrackTower = "fx/elf";
    l.barrackTower = l.mageTower = l.golemTower = "fx/missing";
    engine::ConsoleCapture cap;
    l.LoadData();
    EXPECT_TRUE(cap.Contains("[ReadData] Read data null"));
    auto archers = data().GetAllLocalData<ArcherTowerData>(LocalDataType::Archer);
    ASSERT_TRUE(archers);
    ASSERT_EQ(archers->size(), 6u);
    // Rows 3, 4 and 5 share level 3 because a tower splits there; the loader writes branch 1 and 2
    // into the last two rows and leaves row 3's branch as the table has it.
    const int levels[] = {0, 1, 2, 3, 3, 3}, branches[] = {9, 9, 9, 9, 1, 2};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ((*archers)[r]->Id, 0);
        EXPECT_EQ((*archers)[r]->level, levels[r]);
        EXPECT_EQ((*archers)[r]->branch, branches[r]);
    }
    auto elves = data().GetAllLocalData<ElfSentinelTowerData>(LocalDataType::ElfBarrack);
    ASSERT_EQ(elves->size(), 2u);
    EXPECT_EQ((*elves)[1]->Id, 4);
    EXPECT_EQ((*elves)[1]->GetTowerId(), 5);
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::Barrack), 0);  // missing table: empty list
}

TEST_F(LoaderTest, UpgradeLoaderRegistersAndAttaches) {
    engine::Resources::AddText("fx/star_require", "level_0,level_1\n1,2\n3,4\n5,6\n7,8\n9,10");
    // The two 99 rows are decoys: if a later row were read, GetDamagePercent(1) would give 0.99
    // instead of 0.1. The purple table below does the same with 50 and 60 after its 15.
    engine::Resources::AddText("fx/tree_0", "a_damage_bonus\n10\n99\n99");
    engine::Resources::AddText("fx/tree_1", "b_hp_bonus\n20");
    engine::Resources::AddText("fx/purple_0", "increase_damage_percent\n15\n50\n60");
    engine::Resources::AddText("fx/purple_1", "refund_gold_percent\n50");
    engine::Resources::AddText("fx/power_price", "price\n100\n200\n300\n400\n500");
    engine::Resources::AddText("fx/purple_price", "id,price\n0,10\n1,20\n2,30");
    engine::Resources::AddText("fx/power_0", "type,value,burn_percent\n0,5,1\n1,6,2");
    // This table has no "type" column. The record must still load with instant_kill 9, and the gap
    // must be reported in the console.
    engine::Resources::AddText("fx/power_4", "value,instant_kill\n5,9");
    // Two archer levels and one elf barrack share the archer records.
    auto a1 = std::make_shared<ArcherTowerData>(), a2 = std::make_shared<ArcherTowerData>();
    auto elf = std::make_shared<ElfSentinelTowerData>();
    auto barrack = std::make_shared<BarrackTowerData>();
    data().SetLocalData(std::vector{a1, a2}, LocalDataType::Archer);
    data().SetLocalData(std::vector{elf}, LocalDataType::ElfBarrack);
    data().SetLocalData(std::vector{barrack}, LocalDataType::Barrack);

    engine::ConsoleCapture cap;
    auto loader = FixtureLoader();
    loader.LoadData();  // missing tables and missing data rows never stop it

    auto archerTree = data().GetTowerUpgradeData(UpgradeType::Archer);
    ASSERT_TRUE(archerTree);
    // Comparing shared pointers checks identity, not equal contents: both archer levels must hold
    // the very object that BaseData hands out, so one tree serves every level.
    EXPECT_EQ(a1->UpgradeData(), archerTree);
    EXPECT_EQ(a2->UpgradeData(), archerTree);
    // An elf barrack takes from two trees. The archer tree sits in a field of its own, while
    // UpgradeData() gives the same tree as the plain barrack's.
    EXPECT_EQ(elf->upgradeArcherData, archerTree);
    EXPECT_FLOAT_EQ(a1->UpgradeData()->GetDamagePercent(1), 0.1f);  // first row only
    EXPECT_EQ(barrack->UpgradeData(), data().GetTowerUpgradeData(UpgradeType::Barrack));
    EXPECT_EQ(elf->UpgradeData(), barrack->UpgradeData());
    // All five trees are registered although just two have a table here, so a lookup by type finds
    // a tree even where its table is missing.
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::TowerUpgrade), 5);

    // The second argument selects the purple tree instead of the normal one. The cast fails with
    // null if the loader registered a record of the wrong class under this type.
    auto archerPurple = std::dynamic_pointer_cast<UpgradeArcherPurpleData>(data().GetTowerUpgradeData(UpgradeType::Archer, 0));
    ASSERT_TRUE(archerPurple);
    EXPECT_FLOAT_EQ(archerPurple->GetDamageBonusPercent(1), 0.15f);
    EXPECT_EQ(a2->UpgradeArcherPurpleData, archerPurple);
    EXPECT_EQ(elf->upgradeArcherPurpleData, archerPurple);
    EXPECT_EQ(elf->UpgradeBarrackPurpleData, barrack->UpgradeBarrackPurpleData);
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::UpgradeStarPurple), 5);
    EXPECT_TRUE(cap.Contains("has no data row"));  // trees 2..4 have no table here

    // Key 4 is the fifth row, "9,10", so index 1 in it costs 10.
    auto costs = data().GetLocalData<UpgradeItemData>(LocalDataType::TowerUpgradeStar, 4);
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->GetStarFromIndex(1), 10);
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::TowerUpgradeStarPupleUnlockPrice, 2), 30);
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, 4), 500);
    // Level 1 means the second row, "1,6,2", which gives type 1 and burn_percent 2.
    auto meteor = std::dynamic_pointer_cast<MeteorUpgradeData>(data().GetPowerUpUpgradeData(PowerType::Meteor, 1));
    ASSERT_TRUE(meteor);
    EXPECT_EQ(meteor->type, 1);
    EXPECT_FLOAT_EQ(meteor->burn_percent, 2);
    auto mine = std::dynamic_pointer_cast<LandMineUpgradeData>(data().GetPowerUpUpgradeData(PowerType::LandMine, 0));
    ASSERT_TRUE(mine);
    EXPECT_FLOAT_EQ(mine->instant_kill, 9);
    EXPECT_TRUE(cap.Contains("column \"type\": missing column"));
    // Unlike the trees, a power without a table leaves an empty list and no default record.
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::PowerUpFrozenUpgradeStat), 0);
}

TEST_F(LoaderTest, StarsSpentPerDifficulty) {
    // Archer is at level 2, so row 0 adds 1 + 2 and leaves out the 3. The next tree is at level 5
    // but has three costs, so it adds 10 + 20 + 30 and stops there. Trees without a row add
    // nothing, which makes 63.
    engine::Resources::AddText("fx/star_require", "level_0,level_1,level_2\n1,2,3\n10,20,30");
    engine::Resources::AddText("fx/purple_require", "level_0,level_1\n4,5");
    auto loader = FixtureLoader();
    loader.LoadData();
    // The levels come through an interface, so the sums need no player data. The purple level of 1
    // for every tree takes just the first cost, 4, from the single purple row.
    struct Levels : IPlayerUpgradeLevels {
        int GetTowerUpgradeLevel(UpgradeType t) const override { return t == UpgradeType::Archer ? 2 : 5; }
        int GetTowerUpgradeStarPurpleLevel(UpgradeType) const override { return 1; }
    } levels;
    EXPECT_EQ(UpgradeStarCost::GetNormalStarUpgrade(levels), 1 + 2 + 10 + 20 + 30);
    EXPECT_EQ(UpgradeStarCost::GetHellStarUpgrade(levels), 4);
    EXPECT_EQ(UpgradeStarCost::GetNightmareStarUpgrade(IPlayerUpgradeLevels()), 0);
}

TEST_F(LoaderTest, ShippedTablesLoadCleanly) {
    // The capture has to exist before LoadData, or the messages from loading would be missed. Just
    // the two table-related prefixes fail the test; other console lines may appear.
    engine::ConsoleCapture cap;
    DataStorage storage;
    storage.LoadData();
    for (const auto& line : cap.Lines())
        EXPECT_TRUE(line.text.find("[Data] Table") == std::string::npos &&
                    line.text.find("[ReadData]") == std::string::npos)
            << line.text;
    auto& d = data();
    // Six rows are levels 0 to 2 plus the three branches of level 3.
    for (auto key : {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem,
                     LocalDataType::ElfBarrack})
        EXPECT_EQ(d.GetNumberFromMap(key), 6) << LocalDataTypeName(key);
    EXPECT_EQ(d.configGuide.MaxNumberTower, 24);
    for (auto key : {LocalDataType::TowerUpgradeStar, LocalDataType::PowerUpUpgradeStar,
                     LocalDataType::TowerUpgradePurpleStar, LocalDataType::PowerUpUnlockPrice,
                     LocalDataType::TowerUpgradeStarPupleUnlockPrice, LocalDataType::TowerUpgrade,
                     LocalDataType::UpgradeStarPurple})
        EXPECT_EQ(d.GetNumberFromMap(key), 5) << LocalDataTypeName(key);
    // Index 4 is the last of five levels, and its type cell must equal that index, so the rows
    // have to stay in order from 0.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(d.GetPowerUpUpgradeData(static_cast<PowerType>(k), 4)->type, 4) << k;

    // Every tree has five stars with a cost; every tower row has a sell value below what was paid.
    for (auto key : {LocalDataType::TowerUpgradeStar, LocalDataType::PowerUpUpgradeStar, LocalDataType::TowerUpgradePurpleStar})
    {
        auto trees = d.GetAllLocalData<UpgradeItemData>(key);
        ASSERT_TRUE(trees);
        for (auto& tree : *trees) EXPECT_EQ(tree->list.size(), 5u);
    }
    for (auto key : {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem}) {
        auto towers = *d.GetAllLocalData<BaseTowerData>(key);
        for (int r = 0; r < 6; ++r) EXPECT_EQ(towers[r]->GetTowerId(), r) << LocalDataTypeName(key);
        // The running sum is what a player has paid along one path up to that level. Rows 4 and 5
        // are left out because they are alternatives to row 3, and adding them would count towers
        // that are not bought together.
        int paid = 0;
        for (int r = 0; r < 4; ++r) {
            paid += towers[r]->cost;
            EXPECT_LT(towers[r]->sellCost, paid);
        }
    }
    // A first archer costs about four kills of a first-wave enemy (18 gold each).
    auto archer = d.GetLocalData<ArcherTowerData>(LocalDataType::Archer, 0);
    // The target is 72 gold with a tolerance of 5, so a total from 67 to 77 passes and small
    // balance changes don't break the test.
    EXPECT_NEAR(archer->GetTotalCost(0, 0, 0), 4 * 18, 5);
    // Upgrades make towers stronger and cheaper.
    EXPECT_GT(archer->GetTotalMaxRangeDamage(0, 5, 5), archer->GetTotalMaxRangeDamage(0, 0, 0));
    EXPECT_LT(archer->GetTotalCost(0, 5, 0), archer->GetTotalCost(0, 0, 0));
    // The attack speed value falls as upgrades rise, so the smaller number is the better one here.
    EXPECT_LT(archer->GetTotalAttackSpeed(0, 0, 5), archer->GetTotalAttackSpeed(0, 0, 0));
}

TEST_F(LoaderTest, RunListAndReload) {
    DataStorage storage;
    ASSERT_NE(storage.GetDataLoader<UpgradeDataLoader>(), nullptr);
    ASSERT_NE(storage.GetDataLoader<TowerDataLoader>(), nullptr);
    // The upgrade loader comes after the tower loader, whose records it reads.
    const auto& list = storage.DataLoaders();
    // A loader that isn't found gets list.size(), which is past every real position. The null
    // checks above keep that case from passing as a valid order.
    auto at = [&](DataLoader* l) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == l) return i;
        return list.size();
    };
    EXPECT_LT(at(storage.GetDataLoader<TowerDataLoader>()), at(storage.GetDataLoader<UpgradeDataLoader>()));
    storage.ReloadData<TowerDataLoader>();
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::Archer), 6);
    // A type that is in no list shows both answers for an unknown loader: the lookup gives null
    // and the reload does nothing.
    struct Other : DataLoader { void LoadData() override {} };
    EXPECT_EQ(storage.GetDataLoader<Other>(), nullptr);
    storage.ReloadData<Other>();  // nothing happens
}

TEST_F(LoaderTest, MalformedTablesNeverStopTheDataStep) {
    // A bad number, a short row and a table without the "price" column.
    engine::Resources::AddText("fx/bad_archer", "id,cost,sell_cost,attack_speed\n0,70,49,0.8\n0,1x0,126,fast\n0,160");
    engine::Resources::AddText("fx/star_require", "level_0,level_1\n1,two\n3,4");
    engine::Resources::AddText("fx/purple_price", "cost\n10\n20");
    // The list order is the load order, so the towers go in first and the upgrade loader finds
    // their records. The paths must be set before the move, which leaves the local pointer empty.
    std::vector<std::unique_ptr<DataLoader>> list;
    auto towers = std::make_unique<TowerDataLoader>();
    towers->archerTower = "fx/bad_archer";
    towers->barrackTower = towers->mageTower = towers->golemTower = towers->elfBarrackTower = "fx/missing";
    list.push_back(std::move(towers));
    list.push_back(std::make_unique<UpgradeDataLoader>(FixtureLoader()));
    DataStorage storage(std::move(list));
    engine::ConsoleCapture cap;
    storage.LoadData();

    auto archers = data().GetAllLocalData<ArcherTowerData>(LocalDataType::Archer);
    ASSERT_TRUE(archers);
    ASSERT_EQ(archers->size(), 3u);
    EXPECT_EQ((*archers)[1]->cost, 0);  // the bad cell keeps the default
    EXPECT_EQ((*archers)[1]->sellCost, 126);
    EXPECT_FLOAT_EQ((*archers)[1]->attackSpeed, 0);
    EXPECT_EQ((*archers)[2]->cost, 160);
    EXPECT_EQ((*archers)[2]->sellCost, 0);  // short row: the column is absent
    EXPECT_TRUE(cap.Contains("[Data] Table fx/bad_archer, row 3, column \"cost\""));
    EXPECT_TRUE(cap.Contains("[Data] Table fx/bad_archer, row 3, column \"attack_speed\""));
    EXPECT_TRUE(cap.Contains("[Data] Table fx/star_require, row 2, column \"level_1\""));
    EXPECT_TRUE(cap.Contains("[Data] Table fx/purple_price, row 2, column \"price\": missing column"));
    // Everything after the bad tables still loaded and was attached.
    EXPECT_EQ((*archers)[0]->UpgradeData(), data().GetTowerUpgradeData(UpgradeType::Archer));
    // The unreadable "two" is dropped rather than stored as a cost of 0, so one star is left in
    // the tree.
    EXPECT_EQ(data().GetLocalData<UpgradeItemData>(LocalDataType::TowerUpgradeStar, 0)->list.size(), 1u);
    // The price rows are kept even without their column, so index 1 exists and holds the default
    // 0.
    EXPECT_EQ(data().GetLocalData<int>(LocalDataType::TowerUpgradeStarPupleUnlockPrice, 1), 0);
    EXPECT_EQ(data().GetNumberFromMap(LocalDataType::UpgradeStarPurple), 5);
    EXPECT_EQ(data().configGuide.MaxNumberArcherTower, 3);
}

} // namespace
