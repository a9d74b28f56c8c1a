// Star-tree and purple-tree records: level gates, scaling, descriptions and refunds.
#include <gtest/gtest.h>

#include "data/table/CSVReader.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "engine/core/Console.h"

namespace {

// Gives the first data row under the header, so the text needs at least one such row. The
// string_view makes it read the text itself, and the second argument is the table name.
DataRow Row(const std::string& text) { return CSVReader::Read(std::string_view(text), "tables/tree")[0]; }

TEST(StarTree, GettersUnlockStarByStar) {
    UpgradeArcherTowerData a;
    // Percent cells are stored as written and divided by 100 in the getters, so 10 comes out as
    // 0.1.
    a.ParseData(Row("a_damage_bonus,a_range_bonus,a_armor_ignore,a_reduce_cost,a_poison_chance\n10,20,30,40,50"));
    struct Case { int level; float damage, range, ignore, cost; };
    // Each bonus has its own star: damage at 1, range at 2, armor ignore at 3 and cost at 4. Below
    // its star a getter gives 0, and a level above the last star, such as 9, keeps everything
    // unlocked.
    for (const auto& c : std::vector<Case>{{0, 0, 0, 0, 0},
                                           {1, 0.1f, 0, 0, 0},
                                           {2, 0.1f, 0.2f, 0, 0},
                                           {4, 0.1f, 0.2f, 0.3f, 0.4f},
                                           {9, 0.1f, 0.2f, 0.3f, 0.4f}}) {
        EXPECT_FLOAT_EQ(a.GetDamagePercent(c.level), c.damage) << c.level;
        EXPECT_FLOAT_EQ(a.GetRangePercent(c.level), c.range) << c.level;
        EXPECT_FLOAT_EQ(a.GetArmorIgnore(c.level), c.ignore) << c.level;
        EXPECT_FLOAT_EQ(a.GetCostReducedPercent(c.level), c.cost) << c.level;
    }
    EXPECT_FLOAT_EQ(a.poisonChance, 50);  // raw star-5 value
    EXPECT_FLOAT_EQ(a.poisonTime, 0);     // missing column
}

TEST(StarTree, RawAmountsAreNotScaled) {
    UpgradeBarrackTowerData b;
    // Health and damage are percents, so 15 becomes 0.15, while training time and armor are
    // amounts and come back as 2 and 5. Dividing these too would make them a hundred times too
    // small.
    b.ParseData(Row("b_hp_bonus,b_reduce_train_time,b_bonus_armor,b_bonus_damage\n15,2,5,20"));
    EXPECT_FLOAT_EQ(b.GetHpPercent(1), 0.15f);
    EXPECT_FLOAT_EQ(b.GetTrainFaster(1), 0);
    EXPECT_FLOAT_EQ(b.GetTrainFaster(2), 2);
    EXPECT_FLOAT_EQ(b.GetArmorResistanceBonus(3), 5);
    EXPECT_FLOAT_EQ(b.GetDamagePercent(3), 0);
    EXPECT_FLOAT_EQ(b.GetDamagePercent(4), 0.2f);

    UpgradeHeroData h;
    h.ParseData(Row("h_hp_per_level,h_armor_bonus,h_vampire_rate,h_revive_faster,h_damage_per_level\n10,5,8,3,2"));
    // The per-level columns are multiplied by the hero level: 10 health at level 10 gives 100, and
    // 2 damage gives 20. Armor, life steal and revive time ignore the hero level.
    EXPECT_FLOAT_EQ(h.GetHealthBonus(10, 1), 100);
    EXPECT_FLOAT_EQ(h.GetHealthBonus(10, 0), 0);
    EXPECT_FLOAT_EQ(h.GetArmorResistanceBonus(10, 2), 5);
    EXPECT_FLOAT_EQ(h.GetLifeStealBonus(10, 3), 0.08f);
    EXPECT_FLOAT_EQ(h.GetTimeReviveBonus(10, 4), 3);
    EXPECT_FLOAT_EQ(h.GetDamageBonus(10, 4), 0);
    EXPECT_FLOAT_EQ(h.GetDamageBonus(10, 5), 20);
    // The table has no crit column, so the bonus is 0 even with all five stars.
    EXPECT_FLOAT_EQ(h.GetCritChanceBonus(10, 5), 0);

    UpgradeMageTowerData m;
    m.ParseData(Row("m_atk_spd_bonus,m_stack\n10,3"));
    EXPECT_EQ(m.stack, 3);
    UpgradeGolemTowerData g;
    g.ParseData(Row("g_reduce_cost,g_stun_chance\n10,15"));
    // The golem's cheaper price opens at star 3, while the archer's opens at star 4, so the gates
    // can't be shared between trees.
    EXPECT_FLOAT_EQ(g.GetCostReducedPercent(2), 0);
    EXPECT_FLOAT_EQ(g.GetCostReducedPercent(3), 0.1f);
}

TEST(StarTree, Descriptions) {
    UpgradeArcherTowerData a;
    a.ParseData(Row("a_damage_bonus,a_poison_chance,a_poison_damage,a_poison_time\n10,20,2.5,3"));
    // The index counts stars from 0, while the getters take a level from 1. The text shows the raw
    // cell, "10", and not the fraction 0.1.
    EXPECT_EQ(a.GetDescription(0, "+{0}% damage"), "+10% damage");
    EXPECT_EQ(a.GetDescription(4, "{0}% for {1} over {2}s"), "20% for 2.5 over 3s");
    // An index outside the five stars returns the template untouched, placeholders included.
    EXPECT_EQ(a.GetDescription(5, "plain {0}"), "plain {0}");
    EXPECT_EQ(a.GetDescription(-1, "plain"), "plain");
    engine::ConsoleCapture cap;
    // The first star offers one value, so {3} can't be filled: the result is empty and the failure
    // is logged instead of thrown to the caller.
    EXPECT_EQ(a.GetDescription(0, "{3}"), "");
    EXPECT_TRUE(cap.Contains("[Upgrade]"));
    TowerUpgradeData base;
    EXPECT_EQ(base.GetDescription(0, "x{0}"), "x{0}");
}

TEST(PurpleTree, PercentColumnsBecomeFractions) {
    UpgradeArcherPurpleData a;
    a.ParseData(Row("increase_damage_percent,increase_crit_damage_percent,refund_gold_percent,"
                    "increase_attack_speed_percent,bonus_attack_speed_time\n15,20,50,25,3"));
    EXPECT_FLOAT_EQ(a.GetDamageBonusPercent(1), 0.15f);
    EXPECT_FLOAT_EQ(a.GetDamageBonusPercent(0), 0);
    EXPECT_FLOAT_EQ(a.GetIncreaseCritDamagePercent(1), 0);
    EXPECT_FLOAT_EQ(a.GetIncreaseCritDamagePercent(2), 0.2f);
    EXPECT_FLOAT_EQ(a.GetAttackSpeedPercent(4), 0.25f);
    EXPECT_FLOAT_EQ(a.bonus_attack_speed_time, 3);  // plain column
    // The getter gives 0.15 for this column, but the text shows the percent as the table has it.
    EXPECT_EQ(a.GetDescription(0, "{0}"), "15");
    // A purple tree answers an unknown index with an empty string, where a star tree returns the
    // template.
    EXPECT_EQ(a.GetDescription(7, "{0}"), "");
}

TEST(PurpleTree, RefundGold) {
    UpgradeBarrackPurpleData b;
    b.ParseData(Row("refund_gold_percent\n50"));
    // The refund needs star 3. After that it is half the gap between the two prices: 125 - 70 =
    // 55, and 50% of that is 27.5.
    EXPECT_EQ(b.GetRefundGold(2, 70, 125), 0);
    EXPECT_EQ(b.GetRefundGold(3, 70, 125), 27);   // 27.5 truncated
    EXPECT_EQ(b.GetRefundGold(3, 125, 70), -27);  // toward zero
    // The check includes the star itself, so level 3 already unlocks star 3.
    EXPECT_TRUE(IUpgradeStarPurpleData::CheckUnlock(3, 3));
    EXPECT_FALSE(IUpgradeStarPurpleData::CheckUnlock(2, 3));
}

TEST(PurpleTree, HeroStarsUnlockInPairs) {
    UpgradeHeroPurpleData h;
    // Stars 2, 4 and 5 carry two values each: crit rate and crit damage, armor and resistance
    // ignore, then reduced damage and debuff protection. Both values of a star open at the same
    // level.
    h.ParseData(Row("increase_move_speed_percent,increase_crit_rate_percent,increase_crit_damage_percent,"
                    "decrease_time_debuff_time,bonus_damage_ignore_armor_percent,bonus_damage_ignore_resistance_percent,"
                    "reduce_take_damage_percent,anti_debuff_time\n10,5,20,1.5,10,12,8,2"));
    EXPECT_FLOAT_EQ(h.GetIncreaseCritRatePercent(1), 0);
    EXPECT_FLOAT_EQ(h.GetIncreaseCritRatePercent(2), 0.05f);
    EXPECT_FLOAT_EQ(h.GetIncreaseCritDamagePercent(2), 0.2f);
    EXPECT_FLOAT_EQ(h.GetDecreaseDebuffTime(3), 1.5f);
    EXPECT_FLOAT_EQ(h.GetIgnoreArmorPercent(3), 0);
    EXPECT_FLOAT_EQ(h.GetIgnoreArmorPercent(4), 0.1f);
    EXPECT_FLOAT_EQ(h.GetIgnoreResistancePercent(4), 0.12f);
    EXPECT_FLOAT_EQ(h.GetReduceDamageTaken(4), 0);
    EXPECT_FLOAT_EQ(h.GetReduceDamageTaken(5), 0.08f);
    EXPECT_FLOAT_EQ(h.GetAntiDebuffTime(5), 2);
    EXPECT_EQ(h.GetDescription(1, "{0}/{1}"), "5/20");
    EXPECT_EQ(h.GetDescription(2, "{0}s"), "1.5s");
    engine::ConsoleCapture cap;
    // The first star has just one value, so {1} is out of range and yields an empty text with a
    // logged message.
    EXPECT_EQ(h.GetDescription(0, "{1}"), "");
    EXPECT_TRUE(cap.Contains("[Upgrade] Format exception"));
}

// The last star's text takes its values in the template's order, whatever the table's column order;
// a value that no star shows (the mage's damage region) stays out of every text.
TEST(PurpleTree, LastStarTextsTakeTheirValuesInOrder) {
    UpgradeArcherPurpleData a;
    a.ParseData(Row("bonus_damage_by_resistance_percent,bonus_damage_by_armor_percent,bonus_damage_rate,"
                    "bonus_attack_speed_percent,bonus_attack_speed_time\n30,20,10,40,2.5"));
    UpgradeMagePurpleData m;
    m.ParseData(Row("attack_stack,attack_damage_aoe,slow_percent,slow_time,damage_region\n3,50,25,1.5,2"));
    // The tree is held by reference to the common base so that one list can cover both classes;
    // the records above must outlive the cases.
    struct Case { const IUpgradeStarPurpleData& tree; int index; const char* text; const char* expected; };
    for (const auto& c : std::vector<Case>{{a, 4, "{0}|{1}|{2}|{3}|{4}", "10|20|30|40|2.5"},
                                           {m, 4, "{0}|{1}|{2}|{3}", "3|50|25|1.5"},
                                           {m, -1, "{0}", ""},
                                           {m, 5, "{0}", ""}})
        EXPECT_EQ(c.tree.GetDescription(c.index, c.text), c.expected) << c.index << " " << c.text;
    EXPECT_FLOAT_EQ(m.damage_region, 2);
}

TEST(PurpleTree, BadCellsReadAsZero) {
    engine::ConsoleCapture cap;
    UpgradeGolemPurpleData g;
    g.ParseData(Row("ignore_armor_target_pervent,increase_damage_percent\nabc,10"));
    // Level 5 opens the star, so the 0 comes from the unreadable cell and not from the gate. The
    // next column is still read, which shows that one bad cell doesn't end the row.
    EXPECT_FLOAT_EQ(g.GetIgnoreArmorTargetPercent(5), 0);
    EXPECT_FLOAT_EQ(g.GetIncreaseDamagePercent(1), 0.1f);
    EXPECT_TRUE(cap.Contains("column \"ignore_armor_target_pervent\""));
}

} // namespace
