// Every hero skill record parsed from a two-level fixture: which record the loader makes, the
// values it answers at each level (percent columns divided by 100 where the record says so) and
// a detail text.
#include <gtest/gtest.h>

#include <functional>

#include "data/table/CSVReader.h"
#include "data/skills/DodaSkillData.h"
#include "data/skills/DorovSkillData.h"
#include "data/skills/DuvozevSkillData.h"
#include "data/skills/ElowynSkillData.h"
#include "data/heroes/HeroDataLoader.h"
#include "data/skills/RorudiSkillData.h"
#include "data/skills/RuveSkillData.h"
#include "data/skills/ThraldinSkillData.h"
#include "data/skills/VuravodoSkillData.h"
#include "data/skills/ZedadSkillData.h"
#include "data/skills/ZelosSkillData.h"
#include "data/skills/ZerovorSkillData.h"
#include "data/skills/ZevireSkillData.h"

namespace {

// The first CSV line names the columns and each later line is one skill level, so the first data
// row is level 0 for SetLevel.
std::vector<DataRow> Rows(const std::string& csv) { return CSVReader::Read(std::string_view(csv), "fixture"); }

// Reads getter g of a record of type T at level `lv`.
template <class T, class G>
std::function<float(ISkillData&, int)> Get(G g) {
    // The getter pointer is captured by value, so the returned function stays valid after Get has
    // ended.
    return [g](ISkillData& s, int lv) {
        // The getters take no level, so it has to be set on the record before the read. The record
        // stays at that level afterwards.
        s.SetLevel(lv);
        // The cast to a reference throws std::bad_cast when the loader made another record type,
        // so every read also checks the type. Getters that return whole numbers are widened to
        // float, which lets one table hold them all.
        return static_cast<float>((dynamic_cast<T&>(s).*g)());
    };
}

// One row of the table: which record to load, the CSV it parses, one getter to read at both
// levels, and one detail text.
struct Case {
    // Both numbers go to the loader as they are and also label a failure, as in "4/0".
    int hero, index;
    const char* csv;
    std::function<float(ISkillData&, int)> read;
    // The values expected from the getter after SetLevel(0) and SetLevel(1), which are the first
    // and second data rows.
    float level0, level1;
    // Selects which value the text shows. The number picks a different column from record to
    // record: 1 shows the attack bonus for hero 0, skill 0, but the immortal duration for hero 8,
    // skill 2.
    int detailType;
    // This level counts from 1, unlike SetLevel, so 2 puts the second row in red.
    const char* detailAtLevel2;  // GetDetails(detailType, 2)
};

using RD0 = RorudiSkillData0;

// The getter and the text of a record can use different scales, so a case pins both. For hero 0,
// skill 0 the column holds 50 and 80: the getter answers 0.5 and 0.8 while the text prints 50/80.
// For hero 2, skill 0 the column already holds 0.5 and 0.7, the getter returns them unchanged and
// the text multiplies by 100 to print 50/70.
TEST(SkillRecords, EveryRecordFromAFixture) {
    // Some expectations are not plain copies of a cell. Hero 4, skill 0 shows a total over time:
    // 10 * 3 / 0.5 = 60, then 12 * 3 / 0.5 = 72. Hero 3, skill 2 has range 1.5 at both levels and
    // prints a single 150. Hero 4, skill 3 has a second row without the last column, so just 0.5
    // is listed. Hero 12, skill 1 has 2.9 in a column whose getter gives 2, while the text keeps
    // 2.9.
    const Case cases[] = {
        // Ziri
        {0, 0, "cooldown,base_damage,bonus_damage_base_on_attack,stun_time\n12,30,50,1\n10,60,80,2\n",
         Get<RD0>(&RD0::bonusDamageBaseOnAttack), 0.5f, 0.8f, 1, "50/<color=red>80</color>"},
        {0, 1, "region,value\n1.5,5\n1.5,10\n", Get<RorudiSkillData1>(&RorudiSkillData1::value), 5, 10, 0,
         "5/<color=red>10</color>"},
        {0, 2, "ratio,healing_missing_health_percent\n10,20\n15,30\n",
         Get<RorudiSkillData2>(&RorudiSkillData2::healingMissingHealthPercent), 0.2f, 0.3f, 0, "10/<color=red>15</color>"},
        {0, 3, "cooldown,value,time,region\n20,10,2,1\n18,20,3,1\n", Get<RorudiSkillData3>(&RorudiSkillData3::cooldown), 20, 18,
         3, "2/<color=red>3</color>"},
        // Roroz: skill 0 of its own, skill 1 shared with Ziri
        {1, 0, "value,region,time\n40,1.6,1\n80,1.6,2\n", Get<RorozSkillData0>(&RorozSkillData0::value), 40, 80, 0,
         "40/<color=red>80</color>"},
        {1, 1, "region,value\n2,7\n3,9\n", Get<RorudiSkillData1>(&RorudiSkillData1::region), 2, 3, 0, "7/<color=red>9</color>"},
        // Zedad
        {2, 0, "cooldown,region,base_damage,base_on_attack,time\n16,1.5,40,0.5,1\n14,1.5,60,0.7,2\n",
         Get<ZedadSkillData0>(&ZedadSkillData0::baseOnAttack), 0.5f, 0.7f, 1, "50/<color=red>70</color>"},
        {2, 3, "cooldown,ratio,time,region,value\n12,0.2,1.5,1.2,15\n10,0.3,2,1.2,25\n",
         Get<ZedadSkillData3>(&ZedadSkillData3::ratio), 0.2f, 0.3f, 0, "15/<color=red>25</color>"},
        // Zevire
        {3, 0, "cooldown,time,ratio,range,value\n30,6,30,3,1\n28,7,40,3,2\n", Get<ZevireSkillData0>(&ZevireSkillData0::ratio),
         30, 40, 1, "30/<color=red>40</color>"},
        {3, 1, "range,ratio,base_damage,bonus_damage_base_on_armor\n1.4,10,20,50\n1.4,15,30,60\n",
         Get<ZevireSkillData1>(&ZevireSkillData1::ratio), 0.1f, 0.15f, 2, "50/<color=red>60</color>"},
        {3, 2, "base_reduce_damage,reduce_damage_bonus_base_on_each_nearby_enemie,range\n5,2,1.5\n10,3,1.5\n",
         Get<ZevireSkillData2>(&ZevireSkillData2::reduceDamageBonusBaseOnEachNearbyEnemie), 0.02f, 0.03f, 2, "150"},
        {3, 3, "normal_attack_count_effect,damage_base_on_armor,stun_time,resistance_break,resistance_break_time\n5,50,1,10,3\n4,60,1,20,4\n",
         Get<ZevireSkillData3>(&ZevireSkillData3::resistanceBreak), 0.1f, 0.2f, 0, "5/<color=red>4</color>"},
        // Zelos
        {4, 0, "cooldown,range,region,time,value_per_time,time_per_time,ratio,ratio1,cooldown_reduction_per_hit\n18,3,1.6,3,10,0.5,20,30,0.1\n16,3,1.6,3,12,0.5,25,35,0.2\n",
         Get<ZelosSkillData0>(&ZelosSkillData0::ratio1), 0.3f, 0.35f, 1, "60/<color=red>72</color>"},
        {4, 1, "region,ratio,max_value,time\n3,20,2,10\n3,30,3,12\n", Get<ZelosSkillData1>(&ZelosSkillData1::max_value), 2, 3, 6,
         "2/<color=red>3</color>"},
        {4, 2, "ratio,value,region\n10,20,1.5\n15,40,1.5\n", Get<ZelosSkillData2>(&ZelosSkillData2::ratio), 10, 15, 0,
         "20/<color=red>40</color>"},
        {4, 3, "value,max_stacks,atk_bonus_from_hp_percent\n1,5,0.5\n2,6\n", Get<ZelosSkillData3>(&ZelosSkillData3::stacks), 5, 6,
         1, "0.5"},
        // Dorov
        {5, 0, "cooldown,region,time_stack,stack,damage_type,base_damage,base_on_attack\n14,1.4,4,2,1,35,50\n12,1.4,4,3,1,50,60\n",
         Get<DorovSkillData0>(&DorovSkillData0::baseOnAttack), 0.5f, 0.6f, 0, "35/<color=red>50</color>"},
        {5, 1, "cooldown,region,damage_type,base_damage,base_on_resistance,atk_bonus_by_kill,atk_bonus_stack\n16,1.5,1,25,50,1,5\n14,1.5,1,40,70,2,6\n",
         Get<DorovSkillData1>(&DorovSkillData1::baseOnResistance), 0.5f, 0.7f, 3, "5/<color=red>6</color>"},
        {5, 2, "value,region,damage_type,time,time_per_time\n4,1.2,1,3,0.5\n8,1.2,1,3,0.5\n",
         Get<DorovSkillData2>(&DorovSkillData2::value), 4, 8, 0, "4/<color=red>8</color>"},
        {5, 3, "value,time,ratio,base_probability,ignite_time,ignite_damage_per_second\n10,2,10,10,2,1\n20,3,20,15,3,2\n",
         Get<DorovSkillData3>(&DorovSkillData3::ratio), 0.1f, 0.2f, 2, "10/<color=red>15</color>"},
        // Thraldin
        {6, 0, "cooldown,value,region,time,range,active,time_per_time\n20,10,2,6,3,1,0.5\n18,15,2,7,3,,0.6\n",
         Get<ThraldinSkillData0>(&ThraldinSkillData0::time_per_time), 0.5f, 0.6f, 0, "10/<color=red>15</color>"},
        {6, 1, "value,region,time\n6,1.5,1\n5,1.5,2\n", Get<ThraldinSkillData1>(&ThraldinSkillData1::value), 6, 5, 3,
         "1/<color=red>2</color>"},
        {6, 2, "ratio,stack\n2,3\n3,4\n", Get<ThraldinSkillData2>(&ThraldinSkillData2::ratio), 0.02f, 0.03f, 1,
         "2/<color=red>3</color>"},
        {6, 3, "ratio\n10\n20\n", Get<ThraldinSkillData3>(&ThraldinSkillData3::ratio), 10, 20, 1, "10/<color=red>20</color>"},
        // Doda: generic tables, unscaled
        {7, 0, "cooldown,value,ratio,damage_type\n18,30,25,1\n16,50,30,1\n", Get<DodaSkillData0>(&DodaSkillData0::ratio), 25, 30,
         1, "25/<color=red>30</color>"},
        {7, 1, "cooldown,value,max_value\n22,20,1\n20,30,2\n", Get<DodaSkillData1>(&DodaSkillData1::max_value), 1, 2, 6,
         "1/<color=red>2</color>"},
        {7, 2, "ratio,ratio1,value,value1,region\n10,10,10,2,1.5\n15,20,20,3,1.5\n",
         Get<DodaSkillData2>(&DodaSkillData2::ratio1), 10, 20, 5, "10/<color=red>20</color>"},
        {7, 3, "stack,ratio,time\n3,2,4\n4,3,5\n", Get<DodaSkillData3>(&DodaSkillData3::stack), 3, 4, 9, "3/<color=red>4</color>"},
        // Vuravodo
        {8, 0, "cooldown,delay,damage,damage_type,damage_bonus_percent_from_magic_res,region,slow_amount,slow_duration\n15,0.3,40,1,50,1.4,20,2\n13,0.3,60,1,70,1.4,30,2.5\n",
         Get<VuravodoSkillData0>(&VuravodoSkillData0::SlowAmount), 0.2f, 0.3f, 2, "20/<color=red>30</color>"},
        {8, 2, "cooldown,min_hp,immortal_duration,damage_bonus_percent\n60,1,1.5,20\n55,5,2,30\n",
         Get<VuravodoSkillData2>(&VuravodoSkillData2::DamageBonusPercent), 0.2f, 0.3f, 1, "1.5/<color=red>2</color>"},
        {8, 3, "damage_bonus_chance,number_atk_for_damage_bonus,number_atk_for_damage_bonus_chance,number_target_hp_percent_for_damage_bonus,damage_type,region\n5,10,0.5,30,1,1.2\n6,10,0.6,35,1,1.2\n",
         Get<VuravodoSkillData3>(&VuravodoSkillData3::NumberTargetHpPercentForDamageBonus), 0.3f, 0.35f, 1,
         "0.5/<color=red>0.6</color>"},
        // Ruve
        {9, 0, "cooldown,area_of_effect,duration,bonus_attack_percent,bonus_life_steal_percent,range\n20,2,5,10,5,3\n18,2,6,15,8,3\n",
         Get<RuveSkillData0>(&RuveSkillData0::BonusLifeSteal), 0.05f, 0.08f, 1, "10/<color=red>15</color>"},
        {9, 1, "cooldown,area_of_effect,hp_heal_amount,bonus_hp_heal_amount_percent,health_percent_condition\n12,2.5,30,5,50\n11,2.5,45,8,50\n",
         Get<RuveSkillData1>(&RuveSkillData1::HealthPercentCondition), 0.5f, 0.5f, 0, "30/<color=red>45</color>"},
        {9, 2, "area_of_effect,bonus_crit_chance,bonus_crit_damage\n2.5,3,0.1\n2.5,5,0.2\n",
         Get<RuveSkillData2>(&RuveSkillData2::BonusCritDamage), 0.1f, 0.2f, 1, "0.1/<color=red>0.2</color>"},
        {9, 3, "cooldown,damage_type,damage,area_of_effect,slow_percent,number_hp_for_slow_percent_bonus,slow_percent_bonus,duration,enhance_duration,cooldown_reduction_per_hit\n16,1,20,1.5,15,100,1,2,3,0.2\n15,1,30,1.5,20,100,2,2.5,4,0.3\n",
         Get<RuveSkillData3>(&RuveSkillData3::SlowPercentBonus), 0.01f, 0.02f, 5, "3/<color=red>4</color>"},
        // Elowyn
        {10, 0, "cooldown,stack,damage_per_shadow,damage_shadown_type,hp_percent_per_shadow,shadow_time,damage_reduce_percent,hp_increase_by_skill,range\n22,2,8,0,30,6,10,10,3\n20,3,12,1,35,7,15,15,3\n",
         Get<ElowynSkillData0>(&ElowynSkillData0::hp_percent_per_shadow), 0.3f, 0.35f, 3, "10/<color=red>15</color>"},
        {10, 1, "stack,damage,time_mark,poison_per_time,damage_bonus_target_percent,region,damage_type,bonus_hp_percent\n3,10,4,2,3,1.2,0,5\n4,15,5,3,4,1.2,0,7\n",
         Get<ElowynSkillData1>(&ElowynSkillData1::bonus_hp_percent), 0.05f, 0.07f, 4, "5/<color=red>7</color>"},
        {10, 2, "rate,damage_base_on_attack,damage_type,crit_rate\n10,100,0,10\n12,120,1,15\n",
         Get<ElowynSkillData2>(&ElowynSkillData2::critRate), 0.1f, 0.15f, 1, "100/<color=red>120</color>"},
        {10, 3, "crit_chance_bonus,attack_speed_bonus,stack\n2,3,3\n3,4,4\n",
         Get<ElowynSkillData3>(&ElowynSkillData3::attackSpeedBonus), 0.03f, 0.04f, 0, "2/<color=red>3</color>"},
        // Duvozev
        {11, 0, "cooldown,attack_speed_bonus,attack_bonus,effect_time,movement_speed_bonus,passive_percent,damage_bonus_base_on_target_hp\n22,20,20,6,15,80,1\n20,25,30,7,20,75,2\n",
         Get<DuvozevSkillData0>(&DuvozevSkillData0::expiredReduce), 0.8f, 0.75f, 5, "80/<color=red>75</color>"},
        {11, 1, "damage_base_on_attack,attack_percent_bonus_base_on_hp,hp_base_for_bonus_attack,region\n80,2,100,1.3\n90,3,100,1.3\n",
         Get<DuvozevSkillData1>(&DuvozevSkillData1::attackPercentBonusBaseOnHp), 0.02f, 0.03f, 0, "80/<color=red>90</color>"},
        {11, 2, "cooldown,percent_of_hero_base,poison_ratio,poison_damage_per_second,poison_time,max_Wolfcub\n25,20,20,3,3,1\n23,25,25,4,3,2\n",
         Get<DuvozevSkillData2>(&DuvozevSkillData2::maxWolfcub), 1, 2, 1, "20/<color=red>25</color>"},
        {11, 3, "region,damage_base,damage_bonus_base_on_hp,stun_duration,crit_damage_percent_bonus,life_steal_percent_bonus,duration\n1.6,30,3,1,20,5,4\n1.6,45,4,1.2,30,8,5\n",
         Get<DuvozevSkillData3>(&DuvozevSkillData3::lifeStealPercentBonus), 0.05f, 0.08f, 4, "5/<color=red>8</color>"},
        // Zerovor
        {12, 0, "cooldown,base_damage,damage_type,bonus_damage_from_atk,slow_percent,slow_time,region,range,cooldown_reduce_each_killed_enemy\n16,40,0,80,30,1.5,1.5,2.5,1\n15,60,1,90,40,2,1.5,2.5,1.2\n",
         Get<ZerovorSkillData0>(&ZerovorSkillData0::SlowPecent), 0.3f, 0.4f, 2, "30/<color=red>40</color>"},
        {12, 1, "attack_speed_bonus_per_attacks,life_steal_bonus_per_attacks,attacks_to_rage,evation_rate,max_dragoon_soul,rage_exits_time,summon_range\n2,1,8,5,2.9,4,2\n3,2,7,8,3,5,2\n",
         Get<ZerovorSkillData1>(&ZerovorSkillData1::MaxDragoonSoul), 2, 3, 4, "2.9/<color=red>3</color>"},
        {12, 2, "attack_bonus_per_near_hero,damage_base,damage_bonus_by_target_hp_per_death_hero,bonus_dragoon_soul_exits_time\n5,20,2,5\n7,30,3,6\n",
         Get<ZerovorSkillData2>(&ZerovorSkillData2::AttackBonusPerNearHero), 0.05f, 0.07f, 3, "5/<color=red>6</color>"},
        {12, 3, "base_rate,bonus_rate,attack_block,damage_base_on_attack,damage_type\n5,1,1,50,1\n6,2,1,60,x\n",
         Get<ZerovorSkillData3>(&ZerovorSkillData3::DamageBaseOnAttack), 0.5f, 0.6f, 0, "5/<color=red>6</color>"},
    };
    // The hero and skill numbers are attached to each check because all cases run inside one test
    // and share the same failing lines.
    for (const Case& c : cases) {
        auto skill = HeroDataLoader::GetSkillHero(c.hero, c.index);
        // The lines below dereference the record, so a null one has to end the test here. The
        // cases after it are then not run, whereas a failed EXPECT lets the loop go on.
        ASSERT_NE(skill, nullptr) << c.hero << "/" << c.index;
        // The record has no level lists until it has parsed the rows, so this comes before any
        // read.
        skill->ParseData(Rows(c.csv));
        // Dividing a percent by 100 in float is inexact, so a small tolerance replaces exact
        // equality.
        EXPECT_NEAR(c.read(*skill, 0), c.level0, 1e-5) << c.hero << "/" << c.index;
        // Reading the second level from the same record shows that SetLevel moves the getter to
        // another row without a new parse.
        EXPECT_NEAR(c.read(*skill, 1), c.level1, 1e-5) << c.hero << "/" << c.index;
        // The text is compared in full, including the color tags and the number format, so a
        // change to either shows up here.
        EXPECT_EQ(skill->GetDetails(c.detailType, 2), c.detailAtLevel2) << c.hero << "/" << c.index;
        // Type 11 has no text in any of these records, and the answer is an empty string, not an
        // error.
        EXPECT_EQ(skill->GetDetails(11, 2), "") << c.hero << "/" << c.index;
    }
}

// Numbers outside the table must give null, which callers have to check before use. The three null
// cases are a skill past a short hero's list, a skill past index 3, and a hero past index 12.
TEST(SkillRecords, LoaderTable) {
    EXPECT_EQ(HeroDataLoader::GetSkillHero(1, 2), nullptr);  // Roroz has two skills
    EXPECT_EQ(HeroDataLoader::GetSkillHero(2, 4), nullptr);
    EXPECT_EQ(HeroDataLoader::GetSkillHero(13, 0), nullptr);
    // The pointer form of the cast gives null for a wrong type, so a mismatch is reported without
    // an exception. The record returned by the call lives until the end of the statement, which is
    // long enough for the check.
    EXPECT_NE(dynamic_cast<RorudiSkillData1*>(HeroDataLoader::GetSkillHero(1, 1).get()), nullptr);
    // The fixture table has no case for this skill, so its type is checked here.
    EXPECT_NE(dynamic_cast<ZedadSkillData1*>(HeroDataLoader::GetSkillHero(2, 1).get()), nullptr);
}

TEST(SkillRecords, SpecialColumnRules) {
    // Elowyn's shadow damage type is read from "damage_shadown_type" only.
    ElowynSkillData0 elowyn;
    // The header here has the other spelling, shadow without the final n. The column is ignored
    // and the list stays empty, with no default type put in for the row.
    elowyn.ParseData(Rows("cooldown,damage_shadow_type\n10,1\n"));
    EXPECT_TRUE(elowyn.damage_shadow_types.empty());
    // Zerovor's damage type list: 1, empty, a letter.
    ZerovorSkillData3 zerovor;
    // All three rows have the cell, so each level keeps its own entry even where the cell can't be
    // read as a number.
    zerovor.ParseData(Rows("base_rate,damage_type\n1,1\n2,\n3,q\n"));
    const DamageType want[] = {DamageType::MAGIC, DamageType::PHYSICS, DamageType::PHYSICS};
    // Going through every level shows that the unreadable cells did not shift the entries after
    // them.
    for (int lv = 0; lv < 3; ++lv) {
        zerovor.SetLevel(lv);
        EXPECT_EQ(zerovor.DamageType(), want[lv]);
    }
    // Zedad's skill 1 gives the same text for every placeholder.
    ZedadSkillData1 zedad;
    // The column holds fractions, and the text multiplies them by 100: 0.05 prints as 5 and 0.1 as
    // 10.
    zedad.ParseData(Rows("crit_chance\n0.05\n0.1\n"));
    // Placeholders 0 and 3 stand for the rest: the type argument does not change the answer.
    EXPECT_EQ(zedad.GetDetails(0, 1), zedad.GetDetails(3, 1));
    EXPECT_EQ(zedad.GetDetails(0, 1), "<color=red>5</color>/10");
    // Zelos's skill 0 divides the generic table's ratio columns in place.
    ZelosSkillData0 zelos;
    zelos.ParseData(Rows("cooldown,ratio\n10,20\n"));
    // The parsed table itself now holds 0.2 instead of 20. Code that reads this column from
    // dataParse gets the fraction and must not divide by 100 again.
    EXPECT_FLOAT_EQ(zelos.dataParse->Get("ratio")->at(0), 0.2f);
    // A locked skill reads 0 rather than outside its lists.
    zelos.SetLevel(-1);
    // Level -1 stands for locked. The parsed row would give 0.2 here and 10 for the cooldown, so
    // both zeros come from the level and not from missing data.
    EXPECT_FLOAT_EQ(zelos.ratio(), 0);
    EXPECT_FLOAT_EQ(zelos.cooldown(), 0);
}

TEST(SkillRecords, DuvozevWolfCooldownsIgnoreReduction) {
    // The skills are held by shared pointers, so the test keeps its own handles and can read the
    // cooldowns after the hero has changed them.
    auto hero = std::make_shared<BaseHeroData>();
    auto cub = std::make_shared<DuvozevSkillData2>();
    // A single row is enough, since the test compares the cooldown before and after the reduction
    // and not between levels.
    cub->ParseData(Rows("cooldown\n25\n"));
    auto frenzy = std::make_shared<DuvozevSkillData0>();
    frenzy->ParseData(Rows("cooldown\n20\n"));
    // Both skills belong to the same hero and meet the same reduction, so a different outcome can
    // only come from the skills themselves.
    hero->SetSkillsData({frenzy, cub});
    hero->SetTotalStats(*hero);
    // The reduction is a fraction, so 0.5 means half the cooldown. It is written straight into the
    // cached stats, which avoids building equipment or skills that would grant it.
    hero->statsCache[0]->cooldownReductionPercent = 0.5f;
    // This step carries the cached reduction over to the skills, so it has to follow the write
    // above.
    hero->CalculateSkillCooldownChange(0);
    // 20 * (1 - 0.5) = 10 shows that the reduction did reach the hero's skills, without which the
    // next check would prove nothing.
    EXPECT_FLOAT_EQ(frenzy->cooldown(), 10);
    // Half of 25 would be 12.5, but this record keeps its full cooldown.
    EXPECT_FLOAT_EQ(cub->cooldown(), 25);
}

TEST(SkillRecords, ZedadStatBonusesCountLevelsFromOne) {
    // Both the stat layer and the battle hero take the skill level counted from 1.
    ZedadSkillData2 zedad;
    // The bonuses are already fractions and are used undivided, so 0.1 adds 0.1 to the attack
    // speed.
    zedad.ParseData(Rows("attack_speed\n0.1\n0.2\n"));
    // Five of the accessors share the field named zero, because this test looks at attack speed
    // alone. Checking one of those stats would need a field of its own.
    struct Hero : IBattleHeroStats {
        // Attack speed starts at 1, so the bonus can be read off as the part above 1.
        float as = 1, zero = 0;
        int crit = 0;
        float& AttackSpeedStat() override { return as; }
        int& CritChanceStat() override { return crit; }
        float& ResistanceStat() override { return zero; }
        float& MinDamageStat() override { return zero; }
        float& MaxDamageStat() override { return zero; }
        float& MinRangedDamageStat() override { return zero; }
        float& MaxRangedDamageStat() override { return zero; }
    } unit;
    // Level 1 takes the first row, 0.1. Counted from 0 it would take the second row and give 1.2.
    zedad.CalculateStatsChange(unit, 1);
    EXPECT_FLOAT_EQ(unit.as, 1.1f);
    // The new bonus replaces the old one: 1 + 0.2 = 1.2, where adding both would give 1.3. The
    // record remembers what it gave the unit, so the order of these two calls matters.
    zedad.CalculateStatsChange(unit, 2);
    EXPECT_FLOAT_EQ(unit.as, 1.2f);
    BaseHeroData data;
    // This overload returns the bonus as a separate layer, with no base speed of 1 in it. It gives
    // the full 0.1 for level 1 even though the same record has just applied 0.2 to the battle
    // hero, so the two forms don't disturb each other.
    auto layer = zedad.CalculateStatsChange(data, 1);
    EXPECT_FLOAT_EQ(layer->attackSpeed, 0.1f);
}

} // namespace
