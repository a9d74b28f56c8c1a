// Composition of a hero's stat layers: base and level, star tree, purple tree, runes and rune
// sets, VIP, skills, skin, the stat limits, and the tournament's cooldown buff.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "VipHook.h"
#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/heroes/HeroData.h"
#include "data/heroes/HeroSkinData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "data/skills/VuravodoSkillData.h"
#include "data/skills/ZedadSkillData.h"
#include "data/skills/ZevireSkillData.h"

namespace {

// Builds heroes from short CSV rows, rebuilds their cached stats and checks how each bonus layer
// changes the result. The usual path is to set the player's levels, skin and runes, store a hero
// with its upgrade trees in BaseData, call UpdateCacheHero and then read a getter. The rebuild
// takes its input from global state, namely the BaseData tables, the player data given to
// HeroStatCache and the VIP respawn value, so these must be in place before it runs and be cleared
// afterwards. The last tests check merging and parsing of single records without that state.
std::vector<DataRow> Rows(const std::string& csv) { return CSVReader::Read(std::string_view(csv), "fixture"); }

// Answers only for the hero tree. Other upgrade types report level 0, so nothing but the hero's
// own trees can add to a result.
struct Levels : IPlayerUpgradeLevels {
    int star = 0, purple = 0;
    int GetTowerUpgradeLevel(UpgradeType t) const override { return t == UpgradeType::Hero ? star : 0; }
    int GetTowerUpgradeStarPurpleLevel(UpgradeType t) const override { return t == UpgradeType::Hero ? purple : 0; }
};

// Stands in for the save data of one player. Apart from the skill slot the arguments are ignored,
// so whichever hero id a test uses gets the same level, skin and runes.
struct Player : IHeroPlayerData {
    int level = 0, skin = 0;
    std::map<int, int> skillLevels;
    // Unset by default, which means no rune list at all rather than an empty one.
    std::optional<std::vector<HeroRuneItem>> runes;
    bool HasHeroItem(int) const override { return true; }
    int GetHeroLevel(int) const override { return level; }
    int GetSkillLevel(int, int index) const override {
        auto it = skillLevels.find(index);
        // A slot missing from the map counts as level 0, meaning not learned, so a test has to set
        // a level before a skill adds anything.
        return it == skillLevels.end() ? 0 : it->second;
    }
    int GetSkinIdCurrent(int) const override { return skin; }
    std::optional<std::vector<HeroRuneItem>> GetHeroRunes(int) const override { return runes; }
};

// A rune kind: each rune adds 30 health, 0.1 attack-speed share and 0.5 fast speed; a set of two
// adds 10 armor, a 0.2 armor-ignore share and 1 s of debuff-time reduction.
struct FakeRune : BaseItemData, IRuneStatsData {
    // The rune is created directly and its bonuses are constants, so there is no row to read.
    void ParseData(const DataRow&) override {}
    // This is the set size: two runes complete one set and four complete two.
    float NumberBonus() const override { return 2; }
    // Bonuses go into the rune layer, not the hero record, and are added to what is there, so
    // several runes in one rebuild accumulate.
    void Equip(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& rune, const HeroRuneItem&) override {
        rune.Health(rune.Health() + 30);
        rune.AttackSpeed(rune.AttackSpeed() + 0.1f);
        rune.MoveSpeedFast(rune.MoveSpeedFast() + 0.5f);
    }
    void AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& rune) override {
        rune.Armor(rune.Armor() + 10);
        // This share and the time reduction below are written to the set layer on purpose: two
        // cases expect them to be absent from the composed total, although the armor added beside
        // them arrives.
        rune.DamageIgnoreArmor()->Percent += 0.2f;
        rune.ReduceTimeDebuff += 1;
    }
};

// Both the base row and the level-up row use this column order: one id followed by 14 stat cells.
// A string that replaces the base row has to keep that count.
const char* kHeader =
    "id,health,move_speed,move_speed_fast,attack_speed,attack_range,armor,resistance,min_damage,max_damage,"
    "min_ranged_damage,max_ranged_damage,crit_chance,crit_damage,time_revive\n";

// One hero: the base row and level-up row as cells after "id".
struct HeroSetup {
    // The id is also the hero's position in the stored table. It matters for runes, since hero 1
    // takes no bonus from them.
    int id = 3;
    // Health 100, attack interval 1.0, range 0, armor and resistance 10, damage 10 to 20, crit 10
    // percent and revive 20 s. Range 0 with no ranged damage makes this a melee hero, on which
    // several cases depend.
    std::string base = "100,1,0,1.0,0,10,10,10,20,0,0,10,150,20";
    // Growth for each hero level: 12 health, 0.01 off the attack interval and 1 percent crit. At
    // level 10 health is 100 + 10 * 12 = 220 and the interval is 1.0 - 0.1 = 0.9.
    std::string level = "12,0,0,0.01,0,0,0,0,0,0,0,1,0,0";
    std::vector<std::shared_ptr<ISkillData>> skills;
    std::string skin;  // "hero_id,skin_id,<column>" rows after the header line, or empty
    std::string skinHeader = "hero_id,skin_id";
};

// Keeps the stub levels and player reachable, so a test can change them after SetUp and have the
// next rebuild pick the new values up.
class HeroStatCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first, because the levels and the rune table set below live in
        // this singleton and would be lost with it.
        Singleton<BaseData>::Reset();
        levels = std::make_shared<Levels>();
        player = std::make_shared<Player>();
        BaseData::Instance().SetPlayerUpgradeLevels(levels);
        HeroStatCache::SetPlayerData(player);
        // The table has a single entry, so rune kind 0 is the fake rune, and a kind such as 7 lies
        // outside it.
        BaseData::Instance().SetLocalData(std::vector{std::make_shared<FakeRune>()}, LocalDataType::RuneItem);
        SetVipRespawnReduce(0);
    }
    void TearDown() override {
        // The player data is held outside BaseData, so resetting the singleton alone would leave
        // this test's player in use. The same goes for the VIP value.
        HeroStatCache::SetPlayerData(nullptr);
        SetVipRespawnReduce(0);
        Singleton<BaseData>::Reset();
    }

    // Stores a hero with both trees attached but computes nothing. The caller has to run the cache
    // update before it reads totals.
    std::shared_ptr<BaseHeroData> MakeHero(const HeroSetup& s) {
        auto hero = std::make_shared<BaseHeroData>();
        hero->ParseData(Rows(std::string(kHeader) + std::to_string(s.id) + "," + s.base + "\n"));
        // Growth is held in a second hero record with the same columns, whose values are
        // multiplied by the hero's level.
        auto growth = std::make_shared<BaseHeroData>();
        growth->ParseData(Rows(std::string(kHeader) + std::to_string(s.id) + "," + s.level + "\n"));
        hero->SetUpgradeLevelData(growth);
        hero->SetSkillsData(s.skills);
        // The star tree opens step by step: health from star 1, armor from 2, revive from 4 and
        // damage from 5. Health and damage are per hero level, so level 3 at star 5 gives 20 + 3 *
        // 2 = 26 maximum damage. The armor bonus of 5 also raises resistance, from 10 to 15.
        auto star = std::make_shared<UpgradeHeroData>();
        star->ParseData(Rows("h_hp_per_level,h_armor_bonus,h_vampire_rate,h_revive_faster,h_damage_per_level\n"
                             "10,5,5,4,2\n").front());
        hero->AttachUpgradeData(star);
        // The purple tree opens the same way: move speed at level 1, crit rate at 2 and armor
        // ignore at 4. Move speed is a share of the base, 1 * 1.1 = 1.1, while crit is added: 0.10
        // + 0.05 = 0.15.
        auto purple = std::make_shared<UpgradeHeroPurpleData>();
        purple->ParseData(Rows("increase_move_speed_percent,increase_crit_rate_percent,bonus_damage_ignore_armor_percent\n"
                               "10,5,10\n").front());
        hero->AttachUpgradePurpleData(purple);
        // Heroes are looked up by position, so the slots before this id are filled with null
        // pointers.
        std::vector<std::shared_ptr<BaseHeroData>> list(s.id + 1);
        list[s.id] = hero;
        BaseData::Instance().SetLocalData(list, LocalDataType::Hero);
        // Without a skin row no skin table is stored, and the rebuild has to manage without one.
        if (!s.skin.empty())
            BaseData::Instance().SetLocalData(CSVReader::ParseRows<HeroSkinData>(Rows(s.skinHeader + "\n" + s.skin + "\n")),
                                              LocalDataType::HERO_SKIN);
        return hero;
    }

    std::shared_ptr<Levels> levels;
    std::shared_ptr<Player> player;
};

std::shared_ptr<ISkillData> ZedadAttackSpeedSkill(float share) {
    auto skill = std::make_shared<ZedadSkillData2>();
    skill->ParseData(Rows("attack_speed\n" + std::to_string(share) + "\n"));
    return skill;
}

// Chains two conversions: 10 points of resistance give 1 damage, then 10 points of damage give 1
// percent crit.
std::shared_ptr<ISkillData> VuravodoResistanceSkill() {
    auto skill = std::make_shared<VuravodoSkillData1>();
    skill->ParseData(Rows("number_magic_res_for_bonus_atk,atk_bonus_from_magic_res,number_atk_for_bonus_crit_chance,"
                          "crit_chance_bonus_from_atk\n10,1,10,1\n"));
    return skill;
}

// The cooldown is the stat under test. The time column is given a fixed value of 1 that no check
// reads.
std::shared_ptr<ISkillData> CooldownSkill(float seconds) {
    auto skill = std::make_shared<ZevireSkillData0>();
    skill->ParseData(Rows("cooldown,time\n" + std::to_string(seconds) + ",1\n"));
    return skill;
}

// One row of the composition table. The arrange step runs before the hero is built and may change
// the setup, the tree levels and the player. The read step runs after the rebuild.
struct Case {
    const char* name;
    std::function<void(HeroSetup&, Levels&, Player&)> arrange;
    std::function<float(BaseHeroData&)> read;
    float expected;
};

// Lets the table name a getter by member pointer. The three arguments are fillers, because the
// total getters take their levels from the cache.
float Total(BaseHeroData& h, float (BaseHeroData::*get)(int, int, int)) { return (h.*get)(1, 0, 0); }

// Most cases change one input on the default hero, so the difference from the base row is that
// layer's share. For example, level 10 at star 1 gives 100 + 120 from growth + 100 from the tree =
// 320 health. Limits are applied too: an attack interval stays within 0.125 to 8, cooldown
// reduction stops at 0.7, and a VIP cut of 50 s leaves 3 of the 20 s.
TEST_F(HeroStatCacheTest, CompositionCases) {
    using H = BaseHeroData;
    const Case cases[] = {
        {"level adds the level-up row", [](HeroSetup&, Levels&, Player& p) { p.level = 10; },
         [](H& h) { return h.GetHealthByType(CacheType::Base); }, 220},
        {"level shortens the attack interval", [](HeroSetup&, Levels&, Player& p) { p.level = 10; },
         [](H& h) { return h.GetAttackSpeedByType(CacheType::Base); }, 0.9f},
        {"level-up crit is a share", [](HeroSetup&, Levels&, Player& p) { p.level = 5; },
         [](H& h) { return h.GetCritChanceByType(CacheType::Base); }, 0.15f},
        {"star tree health per hero level", [](HeroSetup&, Levels& l, Player& p) { p.level = 10; l.star = 1; },
         [](H& h) { return Total(h, &H::GetTotalHealth); }, 320},
        {"star tree below its star adds nothing", [](HeroSetup&, Levels& l, Player&) { l.star = 1; },
         [](H& h) { return Total(h, &H::GetTotalArmor); }, 10},
        {"star tree armor from star 2", [](HeroSetup&, Levels& l, Player&) { l.star = 2; },
         [](H& h) { return Total(h, &H::GetTotalResistance); }, 15},
        {"star tree damage skips ranged of a melee hero", [](HeroSetup&, Levels& l, Player& p) { p.level = 3; l.star = 5; },
         [](H& h) { return Total(h, &H::GetTotalMaxRangeDamage); }, 0},
        {"star tree damage on melee damage", [](HeroSetup&, Levels& l, Player& p) { p.level = 3; l.star = 5; },
         [](H& h) { return Total(h, &H::GetTotalMaxDamage); }, 26},
        {"star tree shortens revive", [](HeroSetup&, Levels& l, Player&) { l.star = 4; },
         [](H& h) { return Total(h, &H::GetTotalTimeRevive); }, 16},
        {"purple move speed is a share of the base", [](HeroSetup&, Levels& l, Player&) { l.purple = 1; },
         [](H& h) { return Total(h, &H::GetTotalMoveSpeed); }, 1.1f},
        {"purple crit rate", [](HeroSetup&, Levels& l, Player&) { l.purple = 2; },
         [](H& h) { return Total(h, &H::GetTotalCritChance); }, 0.15f},
        {"purple armor ignore reaches the total", [](HeroSetup&, Levels& l, Player&) { l.purple = 4; },
         [](H& h) { return h.GetSkillAndAttackIgnoreArmor(CacheType::Base)->Percent; }, 0.1f},
        {"runes add their bonus", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>{{0, 0, 0}}; },
         [](H& h) { return Total(h, &H::GetTotalHealth); }, 130},
        {"an incomplete set gives no set bonus", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>{{0, 0, 0}}; },
         [](H& h) { return Total(h, &H::GetTotalArmor); }, 10},
        {"two runes complete one set", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>(2); },
         [](H& h) { return Total(h, &H::GetTotalArmor); }, 20},
        {"four runes complete two sets", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>(4); },
         [](H& h) { return Total(h, &H::GetTotalArmor); }, 30},
        {"the composed set layer keeps no ignore bonus", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>(2); },
         [](H& h) { return h.GetSkillAndAttackIgnoreArmor(CacheType::Total)->Percent; }, 0},
        {"nor a debuff-time bonus", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>(2); },
         [](H& h) { return h.GetReduceTimebuff(CacheType::Total); }, 0},
        {"a rune kind outside the table adds nothing",
         [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>{{7, 0, 0}}; },
         [](H& h) { return Total(h, &H::GetTotalHealth); }, 100},
        {"hero 1 takes no rune bonus", [](HeroSetup& s, Levels&, Player& p) { s.id = 1; p.runes = std::vector<HeroRuneItem>(4); },
         [](H& h) { return Total(h, &H::GetTotalHealth); }, 100},
        {"no fast speed without a base fast speed", [](HeroSetup&, Levels&, Player& p) { p.runes = std::vector<HeroRuneItem>(1); },
         [](H& h) { return Total(h, &H::GetTotalMoveSpeedFast); }, 0},
        {"fast speed takes layer bonuses",
         [](HeroSetup& s, Levels&, Player& p) { s.base = "100,1,2,1.0,0,10,10,10,20,0,0,10,150,20"; p.runes = std::vector<HeroRuneItem>(1); },
         [](H& h) { return Total(h, &H::GetTotalMoveSpeedFast); }, 2.5f},
        {"skin, rune and skill speed-ups divide the interval",
         [](HeroSetup& s, Levels&, Player& p) {
             // Speed-ups divide the interval and are not all summed. One share of 0.2 divides
             // alone, the other joins the rune's 0.1 as 1.3, so 1.2 / 1.2 / 1.3 is about 0.769. A
             // single sum of 0.5 would give 0.8.
             s.base = "100,1,0,1.2,0,10,10,10,20,0,0,10,150,20";
             s.skills = {ZedadAttackSpeedSkill(0.2f)};
             p.skillLevels[0] = 1;
             p.runes = std::vector<HeroRuneItem>(1);
             s.skin = "3,1,20";
             s.skinHeader = "hero_id,skin_id,attack_speed";
             // The row above is for skin 1 of hero 3, and it counts only while that skin is the
             // selected one.
             p.skin = 1;
         },
         [](H& h) { return Total(h, &H::GetTotalAttackSpeed); }, 1.2f / 1.2f / 1.3f},
        {"skin damage reaches a melee hero's ranged damage",
         [](HeroSetup& s, Levels&, Player& p) { s.skin = "3,1,5"; s.skinHeader = "hero_id,skin_id,damage"; p.skin = 1; },
         [](H& h) { return Total(h, &H::GetTotalMaxRangeDamage); }, 5},
        {"an unselected skin adds nothing",
         [](HeroSetup& s, Levels&, Player& p) { s.skin = "3,1,50"; s.skinHeader = "hero_id,skin_id,health"; p.skin = 0; },
         [](H& h) { return Total(h, &H::GetTotalHealth); }, 100},
        {"skin crit rate added after the layers",
         [](HeroSetup& s, Levels&, Player& p) { s.skin = "3,1,10"; s.skinHeader = "hero_id,skin_id,crit_rate"; p.skin = 1; },
         [](H& h) { return Total(h, &H::GetTotalCritChance); }, 0.2f},
        {"cooldown reduction is capped at 0.7",
         [](HeroSetup& s, Levels&, Player& p) { s.skin = "3,1,90"; s.skinHeader = "hero_id,skin_id,skill_cooldown"; p.skin = 1; },
         [](H& h) { return h.GetTotalCooldownReduction(); }, 0.7f},
        {"VIP respawn cut stops at 3 s", [](HeroSetup&, Levels&, Player&) { SetVipRespawnReduce(50); },
         [](H& h) { return Total(h, &H::GetTotalTimeRevive); }, 3},
        {"VIP respawn cut", [](HeroSetup&, Levels&, Player&) { SetVipRespawnReduce(5); },
         [](H& h) { return Total(h, &H::GetTotalTimeRevive); }, 15},
        {"resistance skill adds damage",
         [](HeroSetup& s, Levels&, Player& p) {
             // Range 3 and ranged damage 30 to 40 make this a ranged hero. Its resistance of 100
             // is worth 100 / 10 * 1 = 10 damage, so the maximum goes from 40 to 50.
             s.base = "100,1,0,1.0,3,10,100,10,20,30,40,10,150,20";
             s.skills = {VuravodoResistanceSkill()};
             p.skillLevels[0] = 1;
         },
         [](H& h) { return Total(h, &H::GetTotalMaxRangeDamage); }, 50},
        {"its crit bonus counts that damage",
         [](HeroSetup& s, Levels&, Player& p) {
             // The order of the two conversions shows here: crit counts the damage already raised
             // to 50, so 50 / 10 = 5 percent is added to 10. Counting the plain 40 would give
             // 0.14.
             s.base = "100,1,0,1.0,3,10,100,10,20,30,40,10,150,20";
             s.skills = {VuravodoResistanceSkill()};
             p.skillLevels[0] = 1;
         },
         [](H& h) { return Total(h, &H::GetTotalCritChance); }, 0.15f},
        {"a skill not learned adds nothing",
         [](HeroSetup& s, Levels&, Player&) {
             // The same hero and skill without a skill level, so the maximum stays at the row's
             // 40.
             s.base = "100,1,0,1.0,3,10,100,10,20,30,40,10,150,20";
             s.skills = {VuravodoResistanceSkill()};
         },
         [](H& h) { return Total(h, &H::GetTotalMaxRangeDamage); }, 40},
        {"an interval of 0.05 becomes 0.125",
         [](HeroSetup& s, Levels&, Player&) { s.base = "100,1,0,0.05,0,10,10,10,20,0,0,10,150,20"; },
         [](H& h) { return Total(h, &H::GetTotalAttackSpeed); }, 0.125f},
        {"an interval of 10 becomes 8", [](HeroSetup& s, Levels&, Player&) { s.base = "100,1,0,10,0,10,10,10,20,0,0,10,150,20"; },
         [](H& h) { return Total(h, &H::GetTotalAttackSpeed); }, 8},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh tables, levels and player, or a bonus from one case would
        // leak into the next. The test framework also runs SetUp and TearDown around the whole
        // loop, so both must tolerate being repeated.
        SetUp();
        HeroSetup s;
        // Has to precede MakeHero, which reads the setup, and the update below, which reads the
        // levels and player.
        c.arrange(s, *levels, *player);
        auto hero = MakeHero(s);
        HeroStatCache::UpdateCacheHero(s.id);
        // The tolerance absorbs float rounding in the divided intervals, and the name tells which
        // row of the table failed.
        EXPECT_NEAR(c.read(*hero), c.expected, 1e-4) << c.name;
        TearDown();
    }
}

TEST_F(HeroStatCacheTest, TotalGettersIgnoreTheirLevelArguments) {
    player->level = 10;
    auto hero = MakeHero({});
    BaseData::Instance().UpdateCacheHero(-1);
    EXPECT_FLOAT_EQ(hero->GetTotalHealth(1, 0, 0), hero->GetTotalHealth(30, 5, 5));
    // The armor damage bonus is kept separately for the base and the total. The armor-ignore bonus
    // below is one and the same for both, which is why a case above can read it through Base.
    EXPECT_EQ(hero->GetBonusDamageBaseOnArmor(CacheType::Base) == hero->GetBonusDamageBaseOnArmor(CacheType::Total), false);
    EXPECT_EQ(hero->GetSkillAndAttackIgnoreArmor(CacheType::Base), hero->GetSkillAndAttackIgnoreArmor(CacheType::Total));
}

TEST_F(HeroStatCacheTest, CooldownsFollowTheTotalOfTheSameRebuild) {
    HeroSetup s;
    s.skills = {CooldownSkill(10)};
    s.skin = "3,1,30";
    s.skinHeader = "hero_id,skin_id,skill_cooldown";
    player->skin = 1;
    auto hero = MakeHero(s);
    HeroStatCache::UpdateCacheHero(3);
    // Cooldowns belong to a separate interface that a skill may or may not have, so the cast can
    // give null and is checked before use.
    auto* cd = dynamic_cast<IHasCooldown*>(hero->GetSkill(0).get());
    ASSERT_NE(cd, nullptr);
    EXPECT_FLOAT_EQ(cd->GetCooldownStats().At(0), 7.0f);  // already on the first rebuild
    // The tournament's cooldown buff comes on top of the hero's own reduction.
    hero->CalculateSkillCooldownChange(0.2f);
    // The buff is added to the hero's 0.3 and applied to the original 10 s: 10 * (1 - 0.5) = 5.
    // Applied to the reduced 7 s it would give 5.6.
    EXPECT_FLOAT_EQ(cd->GetCooldownStats().At(0), 5.0f);
}

TEST_F(HeroStatCacheTest, TrialCopyKeepsItsOwnCooldowns) {
    HeroSetup s;
    s.skills = {CooldownSkill(10)};
    s.skin = "3,1,50";
    s.skinHeader = "hero_id,skin_id,skill_cooldown";
    player->skin = 1;
    auto hero = MakeHero(s);
    HeroStatCache::UpdateCacheHero(3);
    // Each call makes a new copy with the unreduced cooldown of 10 s, although the hero's skin has
    // already halved its own.
    auto trial = hero->GetSkillTrial(0);
    auto trial2 = hero->GetSkillTrial(0);
    ASSERT_NE(trial, nullptr);
    EXPECT_NE(trial, trial2);
    EXPECT_FLOAT_EQ(dynamic_cast<IHasCooldown&>(*trial).GetCooldownStats().At(0), 10.0f);
    // The real hero keeps its reduced cooldown, and the copies do not follow its changes.
    auto& own = dynamic_cast<IHasCooldown&>(*hero->GetSkill(0)).GetCooldownStats();
    EXPECT_FLOAT_EQ(own.At(0), 5.0f);
    // Changes the hero's cooldowns once more after the copies were made. A copy sharing the hero's
    // cooldown data would move away from 10 here.
    hero->CalculateSkillCooldownChange(0.2f);
    EXPECT_FLOAT_EQ(dynamic_cast<IHasCooldown&>(*trial).GetCooldownStats().At(0), 10.0f);
    // Levels are separate too: raising the copy to 3 leaves the hero's skill at 0.
    trial->SetLevel(3);
    EXPECT_EQ(hero->GetSkill(0)->GetLevel(), 0);
    // The hero has one skill, so index 4 is past the end and -1 is before the start. Both give
    // null instead of failing.
    EXPECT_EQ(hero->GetSkillTrial(4), nullptr);
    EXPECT_EQ(hero->GetSkill(-1), nullptr);
}

TEST_F(HeroStatCacheTest, StarTreeAttachedAfterAnEarlyTotalIsUsed) {
    player->level = 10;
    levels->star = 1;
    // Built by hand because MakeHero attaches the star tree at once, and this test needs a total
    // computed without it. There is no growth record either, so level 10 alone leaves health at
    // 100.
    auto hero = std::make_shared<BaseHeroData>();
    hero->ParseData(Rows(std::string(kHeader) + "3,100,1,0,1,0,0,0,1,1,0,0,0,150,20\n"));
    BaseData::Instance().SetLocalData(std::vector<std::shared_ptr<BaseHeroData>>{nullptr, nullptr, nullptr, hero},
                                      LocalDataType::Hero);
    HeroStatCache::UpdateCacheHero(3);  // before the upgrade loader ran
    EXPECT_FLOAT_EQ(hero->GetTotalHealth(0, 0, 0), 100);
    auto star = std::make_shared<UpgradeHeroData>();
    star->hpPerLevel = 10;
    hero->AttachUpgradeData(star);
    // The second rebuild must take in the tree attached since the first one: 100 + 10 levels * 10
    // = 200. A remembered absence of the tree would keep it at 100.
    HeroStatCache::UpdateCacheHero(3);
    EXPECT_FLOAT_EQ(hero->GetTotalHealth(0, 0, 0), 200);
}

TEST(HeroBonusItems, MergeRules) {
    BonusDamageItem armor(0.1f, 0.3f, StatType::ARMOR);
    // The values are larger than the armor item's own, so a merge across stat kinds would be
    // visible either way, as a sum or as a maximum.
    armor.AddStat(BonusDamageItem(0.5f, 0.9f, StatType::RESISTANCE), true);
    EXPECT_FLOAT_EQ(armor.Percent, 0.1f);  // other kinds do not merge
    // With this flag the percent is summed, 0.1 + 0.2, while the ratio keeps the higher of 0.3 and
    // 0.2.
    armor.AddStat(BonusDamageItem(0.2f, 0.2f, StatType::ARMOR), true);
    EXPECT_FLOAT_EQ(armor.Percent, 0.3f);
    EXPECT_FLOAT_EQ(armor.Ratio, 0.3f);
    BonusAffectItem high(0.2f, 3), sum(0.2f, 3);
    // With both flags set the higher value wins for each field on its own, so the percent of one
    // item and the time of the other can end up together: 0.2 and 5. With both unset the fields
    // are summed to 0.3 and 8.
    high.AddStat(BonusAffectItem(0.1f, 5), true, true);
    sum.AddStat(BonusAffectItem(0.1f, 5), false, false);
    EXPECT_FLOAT_EQ(high.Percent, 0.2f);
    EXPECT_FLOAT_EQ(high.Time, 5);
    EXPECT_FLOAT_EQ(sum.Percent, 0.3f);
    EXPECT_FLOAT_EQ(sum.Time, 8);
}

TEST(HeroRecord, ParseTurnsCritIntoShares) {
    BaseHeroData hero;
    // Crit cells are percentages and get divided by 100, but life steal is already a share and is
    // kept as written. The two regeneration columns differ so that the result shows which one is
    // read.
    hero.ParseData(Rows("id,crit_chance,crit_damage,life_steal,regent_rate,regen_rate\n2,25,150,0.05,4,9\n"));
    EXPECT_FLOAT_EQ(hero.critChance, 0.25f);
    EXPECT_FLOAT_EQ(hero.critDamage, 1.5f);
    EXPECT_FLOAT_EQ(hero.lifeSteal, 0.05f);
    EXPECT_FLOAT_EQ(hero.hpRegen, 4);  // hero tables use "regent_rate"
}

TEST(HeroSkin, ParseSharesAndRespawn) {
    // The id, hero_id and skin_id differ, so a mix-up between these columns would show. The crit
    // cell is blank and health has no column, and both have to read as 0.
    auto row = Rows("id,hero_id,skin_id,attack_speed,respawn_time,crit_rate\n3,5,1,15,20,\n").front();
    HeroSkinData skin;
    skin.ParseData(row);
    EXPECT_EQ(skin.heroId(), 5);
    EXPECT_EQ(skin.skinId(), 1);
    EXPECT_FLOAT_EQ(skin.attackSpeed(), 0.15f);
    // The sign is turned around: a respawn cell of 20 means 20 percent less time and is stored as
    // -0.2, and a cell of -20 is stored as 0.2.
    EXPECT_FLOAT_EQ(skin.respawnTime(), -0.2f);
    EXPECT_FLOAT_EQ(skin.critRate(), 0);
    EXPECT_FLOAT_EQ(skin.health(), 0);
    HeroSkinData negative;
    negative.ParseData(Rows("respawn_time\n-20\n").front());
    EXPECT_FLOAT_EQ(negative.respawnTime(), 0.2f);
}

} // namespace
