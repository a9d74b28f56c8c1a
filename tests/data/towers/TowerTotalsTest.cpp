// Totals of the mage tower, the golem tower and the elf barrack with their trees, and the golem
// minion raised by the golem trees.
#include <gtest/gtest.h>

#include <functional>

#include "data/table/CSVReader.h"
#include "data/units/MinionData.h"
#include "data/towers/TowerData.h"

namespace {

// Returns the first data row by value, as the parsed list is gone when the call ends. front() on
// an empty list is undefined, so a fixture needs a row with a filled first cell.
DataRow Row(const std::string& csv) { return CSVReader::Read(std::string_view(csv), "fixture").front(); }

// One set of upgrade records for the three towers and the minion. The fields are set directly,
// without ParseData, so the numbers are in stored units: star trees hold percent points (25 is 25
// %), purple trees hold fractions (0.25 is 25 %).
struct Trees {
    std::shared_ptr<UpgradeMageTowerData> mage = std::make_shared<UpgradeMageTowerData>();
    std::shared_ptr<UpgradeMagePurpleData> magePurple = std::make_shared<UpgradeMagePurpleData>();
    std::shared_ptr<UpgradeGolemTowerData> golem = std::make_shared<UpgradeGolemTowerData>();
    std::shared_ptr<UpgradeGolemPurpleData> golemPurple = std::make_shared<UpgradeGolemPurpleData>();
    std::shared_ptr<UpgradeArcherTowerData> archer = std::make_shared<UpgradeArcherTowerData>();
    std::shared_ptr<UpgradeArcherPurpleData> archerPurple = std::make_shared<UpgradeArcherPurpleData>();
    Trees() {
        mage->atkSpdPercent = 25;  // star 1
        mage->rangePercent = 10;   // star 2
        mage->damagePercent = 20;  // star 4
        magePurple->increase_attack_speed_percent = 0.25f;
        magePurple->increase_attack_range_percent = 0.1f;
        magePurple->refund_gold_percent = 0.5f;
        magePurple->increase_damage_percent = 0.1f;
        golem->damagePercent = 10;
        golem->rangePercent = 20;
        golem->costReducedPercent = 10;  // star 3
        golemPurple->increase_damage_percent = 0.2f;
        // Stored as a fraction but added to crit chance as points: 0.1 raises 5 to 15.
        golemPurple->increase_crit_rate_percent = 0.1f;
        golemPurple->refund_gold_percent = 0.5f;
        archer->rangePercent = 10;
        archer->costReducedPercent = 20;  // star 4
        archerPurple->increase_damage_percent = 0.1f;
        archerPurple->increase_crit_damage_percent = 0.2f;
    }
};

// One total to check. Taking the tower by its base type lets the three tables share this struct,
// and the integer totals are cast to float to fit the single `expected` field.
struct Case {
    const char* name;
    std::function<float(BaseTowerData&)> total;
    float expected;
};

TEST(TowerTotals, MageGolemAndElfBarrack) {
    Trees t;
    MageTowerData mage;
    mage.ParseData(Row("id,cost,sell_cost,attack_speed,attack_range,min_ranged_damage,max_ranged_damage,rally_range\n"
                       "2,100,70,1.0,3,10,20,2.5\n"));
    mage.AttachUpgradeData(t.mage);
    mage.AttachUpgradePurpleData(t.magePurple);
    GolemTowerData golem;
    golem.ParseData(Row("id,cost,sell_cost,attack_range,min_ranged_damage,max_ranged_damage,crit_chance,damage_range\n"
                        "3,200,140,3,10,20,5,1.2\n"));
    golem.AttachUpgradeData(t.golem);
    golem.AttachUpgradePurpleData(t.golemPurple);
    ElfSentinelTowerData elf;
    elf.ParseData(Row("id,cost,sell_cost,health,attack_range,min_ranged_damage,max_ranged_damage,crit_damage,bow_attack_speed\n"
                      "4,100,70,80,2.8,10,20,150,1.2\n"));
    elf.AttachUpgradeData(t.archer);
    elf.AttachUpgradePurpleData(t.archerPurple);

    // Star 1 gives 1.0 / 1.25 = 0.8. With purple 1 the result is 0.6, which is 0.8 less a quarter,
    // where summed rates would give 1 / 1.5 = 0.667. Range and damage add their percentages first:
    // 3 × (1 + 0.1 + 0.1) = 3.6 and 10 × (1 + 0.2 + 0.1) = 13. The refund is 70 + 0.5 × (100 − 70)
    // = 85.
    const Case mageCases[] = {
        {"interval untouched", [](BaseTowerData& m) { return m.GetTotalAttackSpeed(0, 0, 0); }, 1.0f},
        {"interval with star 1", [](BaseTowerData& m) { return m.GetTotalAttackSpeed(0, 1, 0); }, 0.8f},
        {"interval with both trees", [](BaseTowerData& m) { return m.GetTotalAttackSpeed(0, 1, 1); }, 0.6f},
        {"range with both trees", [](BaseTowerData& m) { return m.GetTotalAttackRange(0, 2, 2); }, 3.6f},
        {"damage below star 4", [](BaseTowerData& m) { return m.GetTotalMaxRangeDamage(0, 3, 0); }, 20},
        {"damage with both trees", [](BaseTowerData& m) { return m.GetTotalMinRangeDamage(0, 4, 4); }, 13},
        {"sell below purple 3", [](BaseTowerData& m) { return float(m.GetTotalSellCost(0, 0, 2)); }, 70},
        {"sell with the refund", [](BaseTowerData& m) { return float(m.GetTotalSellCost(0, 0, 3)); }, 85},
    };
    // The tolerance absorbs float rounding but is still far smaller than the gap between adding
    // and compounding, such as 3.6 against 3.63.
    for (const auto& c : mageCases) EXPECT_NEAR(c.total(mage), c.expected, 1e-4) << "mage: " << c.name;
    EXPECT_FLOAT_EQ(mage.rallyRange, 2.5f);

    // Damage is 20 × (1 + 0.1 + 0.2) = 26. The refund works from the lowered price: star 3 makes
    // the cost 180, so the sell value is 140 + 0.5 × (180 − 140) = 160, where the full price would
    // give 170.
    const Case golemCases[] = {
        {"cost below star 3", [](BaseTowerData& g) { return float(g.GetTotalCost(0, 2, 0)); }, 200},
        {"cost from star 3", [](BaseTowerData& g) { return float(g.GetTotalCost(0, 3, 0)); }, 180},
        {"damage with both trees", [](BaseTowerData& g) { return g.GetTotalMaxRangeDamage(0, 1, 1); }, 26},
        {"range with star 2", [](BaseTowerData& g) { return g.GetTotalAttackRange(0, 2, 0); }, 3.6f},
        {"crit in points", [](BaseTowerData& g) { return g.GetTotalCritChance(0, 0, 2); }, 15},
        {"sell from the reduced price", [](BaseTowerData& g) { return float(g.GetTotalSellCost(0, 3, 3)); }, 160},
    };
    for (const auto& c : golemCases) EXPECT_NEAR(c.total(golem), c.expected, 1e-4) << "golem: " << c.name;
    // The value comes from the `damage_range` column, whose name differs from the field's.
    EXPECT_FLOAT_EQ(golem.explodeRange, 1.2f);
    // The record holds 10, and the getter returns it as the fraction 0.1.
    EXPECT_FLOAT_EQ(golem.GetCostReducedPercent(3, 0), 0.1f);

    // The elf barrack has just the archer trees attached here. Crit damage gains points, 150 + 20
    // = 170, while the others scale: 20 × 1.1 = 22, 2.8 × 1.1 = 3.08 and 100 less 20 % = 80.
    const Case elfCases[] = {
        {"crit damage below its purple star", [](BaseTowerData& e) { return e.GetTotalCritDamage(0, 0, 1); }, 150},
        {"crit damage with purple 2", [](BaseTowerData& e) { return e.GetTotalCritDamage(0, 0, 2); }, 170},
        {"bow damage with purple 1", [](BaseTowerData& e) { return e.GetTotalMaxRangeDamage(0, 0, 1); }, 22},
        {"range with the archer tree", [](BaseTowerData& e) { return e.GetTotalAttackRange(0, 2, 0); }, 3.08f},
        {"cost with the archer reduction", [](BaseTowerData& e) { return float(e.GetTotalCost(0, 4, 0)); }, 80},
    };
    for (const auto& c : elfCases) EXPECT_NEAR(c.total(elf), c.expected, 1e-4) << "elf: " << c.name;
    // `bow_attack_speed` is read apart from the `attack_speed` column, which this row does not
    // have.
    EXPECT_FLOAT_EQ(elf.RangedAttackSpeed(), 1.2f);
    EXPECT_FLOAT_EQ(elf.GetTotalHealth(0, 0, 0), 80);  // barrack side unchanged without its tree
}

TEST(TowerTotals, CostEdges) {
    GolemTowerData golem;
    golem.cost = 200;
    auto tree = std::make_shared<UpgradeGolemTowerData>();
    // In percent points 0.1 is a thousandth of the price, so 0.2 comes off 200. The remainder is
    // cut to a whole number, not rounded, which would give 200.
    tree->costReducedPercent = 0.1f;  // 199.8 is 199
    golem.AttachUpgradeData(tree);
    EXPECT_EQ(golem.GetTotalCost(0, 3, 0), 199);
    ElfSentinelTowerData elf;
    elf.cost = 100;
    auto archer = std::make_shared<UpgradeArcherTowerData>();
    // A reduction above 100 % would make the price −50; the total stops at 0.
    archer->costReducedPercent = 150;
    elf.AttachUpgradeData(archer);
    EXPECT_EQ(elf.GetTotalCost(0, 4, 0), 0);
    // Without trees the totals are the row's values.
    MageTowerData bare;
    // Above the upper bound of the interval, to show that the clamp applies without any tree.
    // Levels of 5 have no record to draw on.
    bare.attackSpeed = 20;
    bare.maxRangedDamage = 7;
    EXPECT_FLOAT_EQ(bare.GetTotalAttackSpeed(0, 5, 5), 8.0f);
    EXPECT_FLOAT_EQ(bare.GetTotalMaxRangeDamage(0, 5, 5), 7);
}

TEST(GolemMinion, ParseAndRaise) {
    MinionData minion;
    minion.ParseData(Row("id,health,min_damage,max_damage,attack_range,crit_chance,explosion_region,explosion_damage,"
                         "explosion_damage_type,ignite_damage,ignite_time\n0,120,10,20,0.5,5,1,30,1,3,4\n"));
    // The cell's 3 is a percentage and is stored as a fraction, while the explosion columns keep
    // their numbers as written.
    EXPECT_FLOAT_EQ(minion.igniteDamage, 0.03f);
    EXPECT_FLOAT_EQ(minion.explosionRegion, 1);
    EXPECT_FLOAT_EQ(minion.explosionDamageType, 1);
    Trees t;
    // Returns a separate raised record. At levels 2 and 2 it has the golem tree's damage and range
    // and the purple damage and crit: 20 × 1.3 = 26, 0.5 × 1.2 = 0.6 and 5 + 10 = 15.
    auto raised = minion.ApplyUpgradeData(t.golem, t.golemPurple, 2, 2);
    EXPECT_FLOAT_EQ(raised->maxDamage, 26);  // + 10 % + 20 %
    EXPECT_FLOAT_EQ(raised->attackRange, 0.6f);
    EXPECT_FLOAT_EQ(raised->critChance, 15);
    EXPECT_EQ(raised->levelUpgrade, 2);
    EXPECT_FLOAT_EQ(minion.maxDamage, 20);  // the table's record stays as read

    MinionData bad;
    bad.ParseData(Row("explosion_region\n1.5\n"));
    EXPECT_FLOAT_EQ(bad.explosionRegion, 0);  // a whole-number column: logged and left
}

} // namespace
