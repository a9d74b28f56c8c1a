// The shared skill record form: column helpers, detail texts, cooldowns, and the stat-change
// helpers in both their stat-layer and battle-hero forms.
#include <gtest/gtest.h>

#include "data/table/CSVReader.h"
#include "data/heroes/HeroCacheData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillStatChanges.h"

namespace {

// The tests use the rows after the temporary string behind the view is gone, so a DataRow has to
// hold its own text and not a view of the CSV.
std::vector<DataRow> Rows(const std::string& csv) { return CSVReader::Read(std::string_view(csv), "fixture"); }

// Each accessor returns a reference to a field, so a helper changes the hero through it and the
// test then reads the plain field. Attack speed starts at 1, which makes a bonus of 0.1 show as
// 1.1, while the other stats start at 0 and show the bare change.
struct FakeHero : IBattleHeroStats {
    float attackSpeed = 1, resistance = 0, minDamage = 0, maxDamage = 0, minRanged = 0, maxRanged = 0;
    // Critical chance is in whole points here (10 for a change of 0.1), whereas the stat layer
    // keeps it as a fraction.
    int crit = 0;
    float& AttackSpeedStat() override { return attackSpeed; }
    int& CritChanceStat() override { return crit; }
    float& ResistanceStat() override { return resistance; }
    float& MinDamageStat() override { return minDamage; }
    float& MaxDamageStat() override { return maxDamage; }
    float& MinRangedDamageStat() override { return minRanged; }
    float& MaxRangedDamageStat() override { return maxRanged; }
};

// A row too short to reach the column adds nothing to the list. The row "20" has no b, so b gives
// {1, 3} and the third row's 3 sits at index 1. A list index therefore equals the row number only
// when no earlier row lacks the cell.
TEST(SkillColumns, RowsWithoutTheColumnMoveLaterLevelsUp) {
    auto rows = Rows("a,b\n10,1\n20\n30,3\n");
    // The last argument asks for percent scaling: 10 becomes 0.1 with true, and the values stay as
    // written with false.
    EXPECT_EQ(ISkillData::ParseFloatFiled(rows, "a", true), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(ISkillData::ParseFloatFiled(rows, "b", false), (std::vector<float>{1, 3}));
    EXPECT_TRUE(ISkillData::ParseFloatFiled(rows, "missing", false).empty());
}

TEST(SkillColumns, DamageTypesAndBadNumbers) {
    // Unlike a short row, the second row does have a damage_type cell, only an empty one, so it
    // keeps its place in the list as PHYSICS. The letter q also falls back to PHYSICS.
    auto rows = Rows("value,damage_type\n5,1\nx,\n7,q\n");
    std::vector<DamageType> types;
    ISkillData::InitValues(rows, "damage_type", types);
    EXPECT_EQ(types, (std::vector<DamageType>{DamageType::MAGIC, DamageType::PHYSICS, DamageType::PHYSICS}));
    // A cell that is no number keeps its level (read as 0) instead of stopping the load.
    EXPECT_EQ(ISkillData::ParseFloatFiled(rows, "value", false), (std::vector<float>{5, 0, 7}));
}

// The level counts from 1 and picks the value shown in red, and level 0 marks none.
TEST(SkillDetails, GenericTableTexts) {
    SkillAllLevelData t;
    t.ParseData(Rows("value,time,time1,value_per_time,time_per_time\n5,2,5,10,0.5\n6,3,7,10,0.5\n7,3,7,10,0.5\n"));
    struct Case { int index, level; std::string text; };
    // Index 4 is the total over time, value_per_time * time / time_per_time: 10 * 2 / 0.5 = 40 at
    // the first level and 10 * 3 / 0.5 = 60 at the others. Index 10 subtracts within one level, 7
    // - 3 = 4 at level 2, and gives a single number instead of a list.
    const Case cases[] = {
        {0, 2, "5/<color=red>6</color>/7"},
        {0, 0, "5/6/7"},
        {3, 1, "<color=red>2</color>/3/3"},
        {10, 2, "4"},   // time1 - time at level 2
        {10, 4, "0"},   // outside the lists
        {4, 1, "<color=red>40</color>/60/60"},
        {1, 1, ""},     // no ratio column
        {11, 1, ""},
    };
    // Some indexes appear in more than one case, so the printed index alone doesn't identify a
    // failing one; the expected text does.
    for (const auto& c : cases) EXPECT_EQ(SkillAllLevel::GetDetailsFrom(t, c.index, c.level), c.text) << c.index;
}

TEST(Cooldowns, ReductionFloorAndReset) {
    CooldownStats cd(Rows("cooldown\n3\n10\n"));
    // A reduction is a fraction taken off the base value: 10 * (1 - 0.7) = 3.
    cd.ApplyStats(0.7f);
    EXPECT_FLOAT_EQ(cd.At(0), 1.0f);  // 0.9 s is floored at 1 s
    EXPECT_FLOAT_EQ(cd.At(1), 3.0f);
    // The hero room form counts levels from 1, so 2 reads the same entry as At(1). Level 0 answers
    // with the first entry instead of 0.
    EXPECT_FLOAT_EQ(cd.GetCooldownForHeroRoom(0), 1.0f);
    EXPECT_FLOAT_EQ(cd.GetCooldownForHeroRoom(2), 3.0f);
    // A reduction above 1 would turn 10 into a negative time, and the result still stops at 1 s.
    cd.ApplyStats(1.5f);
    EXPECT_FLOAT_EQ(cd.At(1), 1.0f);
    // The base values survive ApplyStats, so a reset brings back 3 and not the reduced 1.
    cd.Reset();
    EXPECT_FLOAT_EQ(cd.At(0), 3.0f);
    // An index past the list gives 0, without the 1 s floor.
    EXPECT_FLOAT_EQ(cd.At(5), 0.0f);
}

TEST(StatHelpers, AttackSpeedByRangedDamageSteps) {
    AttackSpeedChangeBaseOnRangedDamage h(
        Rows("number_attack_for_bonus_attack_speed,attack_speed_bonus_percent_from_attack_ranger\n100,0.05\n"));
    // Only whole steps of 100 count: 250 holds two, so 2 * 0.05 = 0.1, and 99 holds none.
    EXPECT_FLOAT_EQ(h.GetChange(250, 1), 0.1f);
    EXPECT_FLOAT_EQ(h.GetChange(99, 1), 0.0f);
    EXPECT_FLOAT_EQ(h.GetChange(250, 2), 0.0f);  // beyond the table

    FakeHero hero;
    hero.maxRanged = 250;
    h.CalculateAttackSpeedChange(hero, 1);
    h.CalculateAttackSpeedChange(hero, 1);
    EXPECT_FLOAT_EQ(hero.attackSpeed, 1.1f);  // one bonus applied, however often it runs
    // Level 0 leaves the hero as it is: the bonus applied earlier is not taken back.
    h.CalculateAttackSpeedChange(hero, 0);
    EXPECT_FLOAT_EQ(hero.attackSpeed, 1.1f);
}

TEST(StatHelpers, CritBySkillLevelRoundsHalvesToEven) {
    struct Case { float change; int points; };
    // These fractions are exact in binary, so times 100 they are true halves: 12.5 goes to 12,
    // 37.5 to 38 and -12.5 to -12.
    for (const Case& c : {Case{0.125f, 12}, Case{0.375f, 38}, Case{-0.125f, -12}}) {
        FakeHero hero;
        CriticalChangeBaseOnSkillLevel::ChangeCritical(hero, c.change);
        EXPECT_EQ(hero.crit, c.points) << c.change;
    }
    CriticalChangeBaseOnSkillLevel h({0.05f, 0.1f});
    FakeHero hero;
    h.CalculateCriticalChange(hero, 2);
    h.CalculateCriticalChange(hero, 2);
    EXPECT_EQ(hero.crit, 10);
    // The helper remembers what it last applied. Going from level 2 to level 1 swaps 10 points for
    // 5, where plain adding would end at 15.
    h.CalculateCriticalChange(hero, 1);
    EXPECT_EQ(hero.crit, 5);
}

TEST(StatHelpers, DamageFromResistanceCacheAndBattleForms) {
    DamageChangeBaseOnTotalResistance h(Rows("number_magic_res_for_bonus_atk,atk_bonus_from_magic_res\n100,5\n"));
    // Three steps of 100 resistance at 5 damage each give 15.
    EXPECT_FLOAT_EQ(h.GetChange(300, 1), 15);
    BaseHeroCacheData total;
    total.resistance = 300;
    // The resistance is read from the total and the raise is written to the layer. Each run starts
    // with an empty layer and must get the full 15, so this form may not hold back a raise because
    // an earlier call gave it.
    for (int run = 0; run < 2; ++run) {
        BaseHeroCacheData layer;
        h.CalculateDamageChange(total, layer, 1);
        EXPECT_FLOAT_EQ(layer.minDamage, 15);
        EXPECT_FLOAT_EQ(layer.maxRangedDamage, 15);
    }
    FakeHero hero;
    hero.resistance = 300;
    h.ResetChange();  // the battle hero starts from stats that hold the cached raise
    hero.minDamage = hero.maxDamage = hero.minRanged = hero.maxRanged = 15;
    // The first battle call after the reset adds nothing, because the 15 is already in the stats.
    // It only sets the amount that later calls compare with.
    h.CalculateDamageChange(hero, 1);
    h.CalculateDamageChange(hero, 1);
    EXPECT_FLOAT_EQ(hero.maxDamage, 15);
    // At 400 resistance the raise is 4 * 5 = 20, and only the 5 that is new is added to the 15.
    hero.resistance = 400;
    h.CalculateDamageChange(hero, 1);
    EXPECT_FLOAT_EQ(hero.maxDamage, 20);
    BaseHeroCacheData untouched;
    h.CalculateDamageChange(total, untouched, 0);
    EXPECT_FLOAT_EQ(untouched.minDamage, 0);
}

TEST(StatHelpers, CritFromRangedDamagePoints) {
    CritChanceChangeBaseOnTotalMaxRangerAttack h(
        Rows("number_atk_for_bonus_crit_chance,crit_chance_bonus_from_atk\n100,1\n"));
    struct Case { float attack; int points; };
    // Points round to the nearest whole number with halves to even: 3.2 gives 3, 4.5 gives 4 and
    // 5.5 gives 6. The attack speed helper differs, since it drops any part step.
    for (const Case& c : {Case{320, 3}, Case{450, 4}, Case{550, 6}}) {
        EXPECT_EQ(h.GetChange(c.attack, 1), c.points) << c.attack;
        BaseHeroCacheData total, layer;
        total.maxRangedDamage = c.attack;
        h.CalculateCritChanceChange(total, layer, 1);
        // The layer takes the points as a fraction, so 3 points are stored as 0.03.
        EXPECT_FLOAT_EQ(layer.critChance, c.points / 100.0f);
    }
}

} // namespace
