// Unit, enemy and stat-bonus records on small fixtures.
#include <gtest/gtest.h>

#include <map>

#include "data/units/BaseUnitData.h"
#include "data/table/CSVReader.h"
#include "engine/core/Console.h"

namespace {

// Returns the full row list, because the records have two parses: one takes a single row, the
// other a whole table. The table name is part of the log lines checked below.
std::vector<DataRow> Table(const std::string& text) { return CSVReader::Read(std::string_view(text), "tables/units"); }

TEST(BaseUnitData, OneRowParseReadsEveryStatColumn) {
    auto rows = Table(
        "id,health,move_speed,attack_speed,armor,resistance,min_damage,max_damage,min_ranged_damage,"
        "max_ranged_damage,attack_range,crit_chance,crit_damage,regen_rate,damage_type,ranged_damage_type\n"
        "7,100,1.5,0.8,10,20,3,5,6,9,3.5,5,150,2,1,2");
    BaseUnitData u;
    // The single-row parse. The cells are given in header order, and the two damage type numbers
    // come back as enum values: 1 is MAGIC and 2 is DIRECT.
    u.ParseData(rows[0]);
    EXPECT_EQ(u.Id, 7);
    EXPECT_FLOAT_EQ(u.health, 100);
    EXPECT_FLOAT_EQ(u.moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(u.attackSpeed, 0.8f);
    EXPECT_FLOAT_EQ(u.armor, 10);
    EXPECT_FLOAT_EQ(u.resistance, 20);
    EXPECT_FLOAT_EQ(u.minDamage, 3);
    EXPECT_FLOAT_EQ(u.maxDamage, 5);
    EXPECT_FLOAT_EQ(u.minRangedDamage, 6);
    EXPECT_FLOAT_EQ(u.maxRangedDamage, 9);
    EXPECT_FLOAT_EQ(u.attackRange, 3.5f);
    EXPECT_FLOAT_EQ(u.critChance, 5);
    EXPECT_FLOAT_EQ(u.critDamage, 150);
    EXPECT_FLOAT_EQ(u.hpRegen, 2);
    EXPECT_EQ(u.GetDamageType(), DamageType::MAGIC);
    EXPECT_EQ(u.DamageRangeType(), DamageType::DIRECT);
    // The base totals ignore their level arguments.
    EXPECT_FLOAT_EQ(u.GetTotalHealth(5, 3, 2), 100);
    EXPECT_FLOAT_EQ(u.GetTotalMaxRangeDamage(5, 3, 2), 9);
    EXPECT_FLOAT_EQ(u.GetTotalRegenRate(5, 3, 2), 2);
    EXPECT_FLOAT_EQ(u.GetTotalAttackSpeed(1, 5, 5), 0.8f);
}

TEST(BaseUnitData, RegenerationColumnDependsOnTheParse) {
    // The two parses read different column names: the single-row one takes `regen_rate`, the table
    // one `regent_rate`. The other spelling leaves regeneration at 0, so renaming the column in a
    // table depends on which parse loads it.
    auto towerStyle = Table("regent_rate\n4");
    BaseUnitData one;
    one.ParseData(towerStyle[0]);
    EXPECT_EQ(one.hpRegen, 0);
    auto heroStyle = Table("regen_rate\n4");
    BaseUnitData many;
    many.ParseData(heroStyle);
    EXPECT_EQ(many.hpRegen, 0);
    BaseUnitData hero;
    hero.ParseData(Table("regent_rate,health\n4,10\n9,99"));
    EXPECT_EQ(hero.hpRegen, 4);
    EXPECT_EQ(hero.health, 10);  // only the first row counts
}

TEST(BaseUnitData, EmptyDamageTypeCellsAndEmptyTables) {
    auto rows = Table("health,damage_type,ranged_damage_type\nx,,1");
    engine::ConsoleCapture cap;
    BaseUnitData one;
    // A value other than the default, so that an empty cell that keeps the field can be told from
    // one that resets it.
    one.damageType = 2;
    one.ParseData(rows[0]);
    EXPECT_EQ(one.damageType, 2);
    EXPECT_EQ(one.rangedDamageType, 1);
    EXPECT_EQ(one.health, 0);
    // The single-row parse reports an empty damage type; the table parse further down takes the
    // same empty cell without a log line.
    EXPECT_EQ(cap.Count("[Data] Table tables/units, row 2"), 2);  // empty damage type, bad health

    // Drops the two lines above, which would otherwise fail the check that the table parse logs
    // nothing.
    cap.Clear();
    BaseUnitData many;
    many.damageType = 2;
    many.ParseData(Table("health,damage_type\n5,"));
    EXPECT_EQ(many.damageType, 2);
    EXPECT_EQ(many.health, 5);
    EXPECT_FALSE(cap.Contains("[Data] Table"));
    // The vector type is spelled out because bare braces could mean either a row or a list of
    // rows.
    many.ParseData(std::vector<DataRow>{});
    EXPECT_TRUE(cap.Contains("[Data] Unit table has no data row"));
    // An empty table is logged and leaves the record as it was, with the 5 from the parse before.
    EXPECT_EQ(many.health, 5);
}

TEST(BaseUnitData, UpgradeRecordIsMadeOnFirstUse) {
    BaseUnitData u;
    auto a = u.UpgradeUnitData();
    ASSERT_TRUE(a);
    // The second call returns the same object, so holders of the record share any change made to
    // it.
    EXPECT_EQ(u.UpgradeUnitData(), a);
}

TEST(BaseEnemyData, EnemyColumnsAndSkillsPerDifficulty) {
    auto rows = Table("id,health,gold_drop,life,gem_drop,chance_drop,exp\n3,80,18,1,4,30,12");
    BaseEnemyData e(EnemyDataType::NIGHMARE);
    e.ParseData(rows[0]);
    EXPECT_EQ(e.GoldDrop(), 18);
    EXPECT_EQ(e.Life(), 1);
    EXPECT_EQ(e.GemDrop(), 4);
    EXPECT_EQ(e.ChanceDropGem(), 30);
    EXPECT_EQ(e.ExpGain(), 12);
    // The enemy parse also fills the plain unit columns.
    EXPECT_FLOAT_EQ(e.health, 80);

    // No skill tables: an empty list, the same object each time.
    auto none = e.GetSkills();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(e.GetSkills(), none);

    auto table = std::make_shared<SkillAllLevelData>();
    // Rows are skill levels. The table keeps a list of values per column, and the enemy's
    // difficulty picks the row: NORMAL takes the first, with cooldown 10, and NIGHMARE the second,
    // with cooldown 8.
    table->ParseData(Table("cooldown,value,damage_type,active\n10,1,0,\n8,2,1,1\n6,3,,1"));
    auto tables = std::make_shared<std::vector<std::shared_ptr<SkillAllLevelData>>>();
    tables->push_back(table);
    // The same table is added twice, so that an enemy has two skills to index.
    tables->push_back(table);
    BaseEnemyData normal(EnemyDataType::NORMAL), hard(EnemyDataType::NIGHMARE);
    normal.SetSkills(tables);
    hard.SetSkills(tables);
    auto ns = normal.GetSkills();
    auto hs = hard.GetSkills();
    ASSERT_EQ(ns->size(), 2u);
    // The list is built once per enemy and then reused, yet two enemies given the same tables have
    // lists of their own.
    EXPECT_EQ(normal.GetSkills(), ns);
    EXPECT_NE(ns, hs);
    EXPECT_FLOAT_EQ((*ns)[0].Cooldown(), 10);
    EXPECT_FLOAT_EQ((*hs)[0].Cooldown(), 8);
    // Empty "active"/"damage_type" cells are skipped, so those lists are shorter.
    EXPECT_EQ(table->Get("damage_type")->size(), 2u);
    EXPECT_EQ(table->Get("active")->size(), 2u);
    // Returns the skills from the index to the end: one of two from index 1. An index at or past
    // the end gives an empty list.
    EXPECT_EQ(normal.GetSKillsFromIndex(1).size(), 1u);
    EXPECT_TRUE(normal.GetSKillsFromIndex(2).empty());
    EXPECT_TRUE(normal.GetSKillsFromIndex(5).empty());
}

// One level of a skill table: a number per standard column, zeros where the level has none
// and for an index beyond the skill levels.
TEST(SkillData, OneLevelOfATableHasTheNamedColumns) {
    SkillAllLevelData table;
    // Short rows lack the columns after their last cell; an empty damage kind is skipped.
    table.ParseData(Table("cooldown,value,damage_type,ratio,time_stack\n12,100,1,20,0.5\n10,150,0\n8,200,,30\n"));
    struct Case {
        int index;
        float cooldown, value, ratio, timeStack;
        DamageType damage;
        const char* what;
    };
    // Index 1 gets ratio 30 from the third row, and index 2 finds no ratio left and gets 0. A
    // missing damage kind reads as PHYSICS, the same as a cell of 0. Indexes outside the table,
    // negative ones included, give a record of zeros.
    const Case cases[] = {
        {0, 12, 100, 20, 0.5f, DamageType::MAGIC, "the first row"},
        {1, 10, 150, 30, 0, DamageType::PHYSICS, "a row without ratio: the later ratio moves up"},
        {2, 8, 200, 0, 0, DamageType::PHYSICS, "the ratio list is one entry short"},
        {3, 0, 0, 0, 0, DamageType::PHYSICS, "beyond the rows, within the skill levels"},
        {5, 0, 0, 0, 0, DamageType::PHYSICS, "beyond the last skill level"},
        {-1, 0, 0, 0, 0, DamageType::PHYSICS, "below the first"},
    };
    for (const Case& c : cases) {
        const SkillData d = table.GetSkillData(c.index);
        EXPECT_FLOAT_EQ(d.Cooldown(), c.cooldown) << c.what;
        EXPECT_FLOAT_EQ(d.Value(), c.value) << c.what;
        EXPECT_FLOAT_EQ(d.Ratio(), c.ratio) << c.what << ": kept as in the table, not scaled";
        EXPECT_FLOAT_EQ(d.TimeStack(), c.timeStack) << c.what;
        EXPECT_EQ(d.DamageType(), c.damage) << c.what;
        // Looking a column up by name must give the same number as its accessor.
        EXPECT_FLOAT_EQ(d.Column("cooldown"), c.cooldown) << c.what;
        // One sum checks six columns that the table does not have, `hp` by name among them.
        EXPECT_FLOAT_EQ(d.Range() + d.Region1() + d.Stack() + d.Active() + d.Time() + d.Column("hp"), 0) << c.what;
    }

    // A row read straight: absent columns stay 0, a cell that is no number is logged and kept 0.
    engine::ConsoleCapture cap;
    const std::map<std::string, std::string> row = {{"value_per_time", "2.5"}, {"region", "wide"}};
    SkillData d;
    d.ParseData(&row);
    // A null row is accepted and changes nothing: the 2.5 read before is still there, and the one
    // log line comes from "wide".
    d.ParseData(nullptr);
    EXPECT_FLOAT_EQ(d.ValuePerTime(), 2.5f);
    EXPECT_FLOAT_EQ(d.Region(), 0);
    EXPECT_EQ(cap.Count("[Skill]"), 1);
}

TEST(StatValueItem, Arithmetic) {
    StatValueItem five(5, true, StatValueType::HP);
    // The constructor copies the value into `ratio` too, whether or not the item is a ratio.
    EXPECT_EQ(five.ratio, 5);
    auto m = five.Minus();
    EXPECT_EQ(m.value, -5);
    EXPECT_EQ(m.ratio, -5);
    EXPECT_TRUE(m.isNegative);
    // The flag records that a minus took place, not the current sign, so a second Minus leaves it
    // set.
    EXPECT_TRUE(m.Minus().isNegative);
    EXPECT_TRUE(m.isRatio);

    StatValueItem three(3, false, StatValueType::DEFENSE);
    auto six = three.Multiply(2);
    EXPECT_EQ(six.value, 6);
    // Multiply returns a new item and scales the value alone; `ratio` stays at 3.
    EXPECT_EQ(six.ratio, 3);
    EXPECT_EQ(six.type, StatValueType::DEFENSE);

    // Sub changes the item in place, 3 − 5 = −2, and does not mind that the other item is of
    // another type and a ratio.
    three.Sub(five);
    EXPECT_EQ(three.value, -2);
    EXPECT_TRUE(three.isNegative);
    three.AddStatsValue(StatValueItem(10, false, StatValueType::DEFENSE));
    EXPECT_EQ(three.value, 8);
    EXPECT_TRUE(three.isNegative);  // never cleared
}

TEST(StatItemLocalData, PercentFlagIsReadBeforeTheValue) {
    // The first two rows have the same value of 20 and differ in the percent flag: 1 stores it as
    // 0.2, 0 leaves it at 20. The flag has to be known before the value is scaled. Type 42 stands
    // for a number that matches no stat.
    auto rows = Table("id,quantity,type,is_percent,value,is_apply_base\n1,0,3,1,20,1\n2,0,0,0,20,0\n3,0,42,0,1,0");
    StatItemLocalData pct, plain, odd;
    pct.ParseData(rows[0]);
    plain.ParseData(rows[1]);
    odd.ParseData(rows[2]);
    EXPECT_FLOAT_EQ(pct.Value(), 0.2f);
    EXPECT_TRUE(pct.IsRatio());
    EXPECT_TRUE(pct.IsApplyBase());
    EXPECT_EQ(pct.GetStatType(), StatType::ARMOR);
    EXPECT_EQ(pct.Type(), 3);  // "type" fills the item type too
    // GetValue translates between two enums: ARMOR in StatType becomes DEFENSE in StatValueType,
    // and a number without a match becomes NONE.
    EXPECT_EQ(pct.GetValue().type, StatValueType::DEFENSE);
    EXPECT_FLOAT_EQ(plain.Value(), 20);
    EXPECT_FALSE(plain.IsRatio());
    EXPECT_EQ(plain.GetValue().type, StatValueType::HP);
    EXPECT_EQ(odd.GetValue().type, StatValueType::NONE);
}

} // namespace
