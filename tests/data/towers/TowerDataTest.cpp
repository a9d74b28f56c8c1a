// Tower totals with the star-tree and purple levels.
#include <gtest/gtest.h>

#include "data/table/CSVReader.h"
#include "data/towers/TowerData.h"

namespace {

// Indexing needs at least one data row, and a row whose first cell is empty is skipped by the
// reader. A fixture must therefore start its row with a filled cell.
DataRow Row(const std::string& text) { return CSVReader::Read(std::string_view(text), "tables/tower")[0]; }

// Builds a star-tree record from cells in the order damage, range, armor ignore, cost reduction.
// The cells are percentages, so 10 means 10 %.
std::shared_ptr<UpgradeArcherTowerData> ArcherTree(const std::string& cells) {
    auto t = std::make_shared<UpgradeArcherTowerData>();
    t->ParseData(Row("a_damage_bonus,a_range_bonus,a_armor_ignore,a_reduce_cost\n" + cells));
    return t;
}

// Builds a purple record from cells in the order damage, crit damage, refund, attack speed, again
// written as percentages: a refund of 50 gives back half the difference.
std::shared_ptr<UpgradeArcherPurpleData> ArcherPurple(const std::string& cells) {
    auto p = std::make_shared<UpgradeArcherPurpleData>();
    p->ParseData(Row("increase_damage_percent,increase_crit_damage_percent,refund_gold_percent,"
                     "increase_attack_speed_percent\n" + cells));
    return p;
}

// Base tower for the archer tests: cost 100, sell value 70, interval 1, range 3, damage 10 to 20,
// crit 5 and 150. The expected totals below are worked out from these.
ArcherTowerData Archer() {
    ArcherTowerData a;
    a.ParseData(Row("id,level,branch,cost,sell_cost,attack_speed,attack_range,min_ranged_damage,max_ranged_damage,"
                    "crit_chance,crit_damage\n0,1,0,100,70,1,3,10,20,5,150"));
    return a;
}

TEST(ArcherTowerData, AtLevelZeroTotalsAreTheTableValues) {
    auto a = Archer();
    // Both records are attached, so the unchanged totals come from level 0 and not from missing
    // trees. In the calls the second argument is the star level and the third the purple level.
    a.AttachUpgradeData(ArcherTree("10,10,20,10"));
    a.AttachUpgradePurpleData(ArcherPurple("10,20,50,100"));
    EXPECT_FLOAT_EQ(a.GetTotalMaxRangeDamage(0, 0, 0), 20);
    EXPECT_FLOAT_EQ(a.GetTotalMinRangeDamage(0, 0, 0), 10);
    EXPECT_FLOAT_EQ(a.GetTotalAttackRange(0, 0, 0), 3);
    EXPECT_FLOAT_EQ(a.GetTotalCritChance(0, 0, 0), 5);
    EXPECT_FLOAT_EQ(a.GetTotalCritDamage(0, 0, 0), 150);
    EXPECT_FLOAT_EQ(a.GetTotalAttackSpeed(0, 0, 0), 1);
    EXPECT_EQ(a.GetTotalCost(0, 0, 0), 100);
    EXPECT_EQ(a.GetTotalSellCost(0, 0, 0), 70);
    EXPECT_EQ(a.GetTowerId(), 1);
    EXPECT_EQ(a.GetTowerType(), 0);
}

TEST(ArcherTowerData, TotalsWithTrees) {
    auto a = Archer();
    a.AttachUpgradeData(ArcherTree("10,10,20,10"));
    a.AttachUpgradePurpleData(ArcherPurple("10,20,50,100"));
    // The two 10 % bonuses are added before they are applied: 20 × 1.2 = 24, where compounding
    // would give 24.2.
    EXPECT_FLOAT_EQ(a.GetTotalMaxRangeDamage(0, 1, 1), 20 * 1.2f);
    // Purple level 5 adds nothing to the range; the 10 % is the star tree's.
    EXPECT_FLOAT_EQ(a.GetTotalAttackRange(0, 2, 5), 3 * 1.1f);
    // Crit damage rises by points: 150 + 20 = 170, not 150 × 1.2 = 180.
    EXPECT_FLOAT_EQ(a.GetTotalCritDamage(0, 5, 2), 170);
    EXPECT_FLOAT_EQ(a.GetTotalAttackSpeed(0, 0, 4), 0.5f);  // +100 % rate halves the interval
    EXPECT_EQ(a.GetTotalCost(0, 4, 0), 90);
    EXPECT_EQ(a.GetTotalSellCost(0, 4, 3), 80);  // 70 + int(0.5 × (90 − 70))
    // One purple level below the refund, the sell value stays at the table's 70 although star 4
    // has lowered the cost.
    EXPECT_EQ(a.GetTotalSellCost(0, 4, 2), 70);
    EXPECT_FLOAT_EQ(a.GetCostReducedPercent(3, 5), 0);
    // The reduction starts at star 4 and is returned as a fraction, so the cell's 10 comes back as
    // 0.1.
    EXPECT_FLOAT_EQ(a.GetCostReducedPercent(4, 0), 0.1f);
}

TEST(ArcherTowerData, AttackIntervalIsClamped) {
    ArcherTowerData fast, slow;
    // One-column rows are enough, because the interval needs no other cell. 0.1 is raised to the
    // lower bound and 20 cut to the upper one.
    fast.ParseData(Row("attack_speed\n0.1"));
    slow.ParseData(Row("attack_speed\n20"));
    EXPECT_FLOAT_EQ(fast.GetTotalAttackSpeed(0, 0, 0), 0.125f);
    EXPECT_FLOAT_EQ(slow.GetTotalAttackSpeed(0, 0, 0), 8);
}

TEST(ArcherTowerData, WithoutAttachedRecordsThereAreNoBonuses) {
    auto a = Archer();
    EXPECT_FLOAT_EQ(a.GetTotalMaxRangeDamage(0, 5, 5), 20);
    EXPECT_EQ(a.GetTotalSellCost(0, 5, 5), 70);
    // Asked before the star tree is attached: no bonus, and nothing empty is kept for the run, so
    // the tree attached later takes effect like on a tower that had it from the start.
    a.AttachUpgradeData(ArcherTree("10,10,20,10"));
    auto fresh = Archer();
    fresh.AttachUpgradeData(ArcherTree("10,10,20,10"));
    // Guards the comparison below, which would also pass if neither tower had a bonus.
    EXPECT_GT(fresh.GetTotalMaxRangeDamage(0, 5, 0), 20);
    EXPECT_FLOAT_EQ(a.GetTotalMaxRangeDamage(0, 5, 0), fresh.GetTotalMaxRangeDamage(0, 5, 0));
}

TEST(ArcherTowerData, StarTreeOfAnotherKindGivesNoBonus) {
    auto a = Archer();
    a.AttachUpgradeData(std::make_shared<UpgradeBarrackTowerData>());
    a.AttachUpgradePurpleData(std::make_shared<UpgradeBarrackPurpleData>());
    // The barrack record is stored, but the archer totals take nothing from it. The purple record
    // of the wrong kind is not kept in the archer field.
    ASSERT_TRUE(a.UpgradeData());
    EXPECT_FLOAT_EQ(a.GetTotalMaxRangeDamage(0, 5, 5), 20);
    EXPECT_EQ(a.UpgradeArcherPurpleData, nullptr);
}

// Builds a barrack with both trees attached. Levels passed to the totals decide which bonuses
// count, so one fixture serves every threshold.
BarrackTowerData Barrack() {
    BarrackTowerData b;
    b.ParseData(Row("id,cost,sell_cost,health,armor,resistance,min_damage,max_damage,attack_speed,time_train_soldier,"
                    "rally_range,rally_range2,soldier_id\n1,100,70,100,10,5,4,8,1,10,2.5,3,7"));
    auto tree = std::make_shared<UpgradeBarrackTowerData>();
    tree->ParseData(Row("b_hp_bonus,b_reduce_train_time,b_bonus_armor,b_bonus_damage\n20,12,5,10"));
    auto purple = std::make_shared<UpgradeBarrackPurpleData>();
    purple->ParseData(Row("increase_attack_speed_percent,increase_health_percent,refund_gold_percent,"
                          "increase_damage_percent\n100,30,50,20"));
    b.AttachUpgradeData(tree);
    b.AttachUpgradePurpleData(purple);
    return b;
}

TEST(BarrackTowerData, Totals) {
    auto b = Barrack();
    EXPECT_FLOAT_EQ(b.rallyRange2, 3);
    EXPECT_EQ(b.SoldierId, 7);
    EXPECT_FLOAT_EQ(b.GetTotalHealth(0, 0, 0), 100);
    EXPECT_FLOAT_EQ(b.GetTotalHealth(0, 1, 2), 100 + 20 + 30);
    EXPECT_FLOAT_EQ(b.GetTotalArmor(0, 3, 0), 15);
    EXPECT_FLOAT_EQ(b.GetTotalResistance(0, 3, 0), 10);  // one value raises both
    // Each bonus is taken from the base 8: 10 % is 0.8 and 20 % is 1.6, giving 10.4.
    EXPECT_FLOAT_EQ(b.GetTotalMaxDamage(0, 4, 4), 8 + 0.8f + 1.6f);
    // Level 3 in both trees is still below the damage steps, so the base 4 stands.
    EXPECT_FLOAT_EQ(b.GetTotalMinDamage(0, 3, 3), 4);
    EXPECT_FLOAT_EQ(b.GetTotalAttackSpeed(0, 0, 1), 0.5f);
    // The reduction is an amount, not a percentage: 10 − 12 = −2.
    EXPECT_FLOAT_EQ(b.GetTotalTimeTrainNewSoldier(0, 2, 0), -2);  // no lower bound
    EXPECT_EQ(b.GetTotalCost(0, 5, 5), 100);                     // no cost reduction in this tree
    EXPECT_EQ(b.GetTotalSellCost(0, 5, 3), 85);                  // 70 + int(0.5 × 30)
}

TEST(BarrackTowerData, NegativeDifferenceLowersTheSellValue) {
    auto b = Barrack();
    // Puts the sell value above the cost of 100, so the refunded share of the difference is
    // negative and is added with its sign.
    b.sellCost = 130;
    EXPECT_EQ(b.GetTotalSellCost(0, 0, 3), 115);  // 130 + int(0.5 × (100 − 130))
}

TEST(ElfSentinelTowerData, TakesBothTreesRecords) {
    ElfSentinelTowerData e;
    auto archer = ArcherTree("10,10,20,10");
    auto barrack = std::make_shared<UpgradeBarrackTowerData>();
    auto archerPurple = ArcherPurple("1,2,3,4");
    auto barrackPurple = std::make_shared<UpgradeBarrackPurpleData>();
    e.AttachUpgradeData(archer);
    // The second attach must not displace the archer record: the tower files each record by its
    // kind, whatever the shared method. The checks compare pointers, so the tower holds the very
    // objects passed in.
    e.AttachUpgradeData(barrack);
    e.AttachUpgradePurpleData(archerPurple);
    e.AttachUpgradePurpleData(barrackPurple);
    EXPECT_EQ(e.upgradeArcherData, archer);
    EXPECT_EQ(e.UpgradeData(), barrack);
    EXPECT_EQ(e.upgradeArcherPurpleData, archerPurple);
    EXPECT_EQ(e.UpgradeBarrackPurpleData, barrackPurple);
}

} // namespace
