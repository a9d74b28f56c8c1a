// The item value and the progress record: table parsing, identity, defaults, migration from older
// layouts and the star arithmetic.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "tests/state/StateTestUtil.h"

using state_test::StateTest;
using Data::DifficultyType;
using Data::GameMode;
using Data::StarType;

// Two kinds of parse failure are kept apart here. A bad id or quantity zeroes the whole item, kind
// included, while a bad type leaves the parsed id and quantity in place with the old kind. Both
// log exactly one exception.
TEST(BaseItemTest, ParseDataFromATableRow) {
    struct Case {
        const char* name;
        Data::TableRow row;
        int id, quantity, type;
        int exceptions;
    };
    // Columns after the row are the expected id, quantity, type and number of logged exceptions.
    // In the last row 4294967296 is 2^32, one past what 32 unsigned bits hold, so it must be
    // refused as a bad number rather than wrap round to 0 without a log entry.
    const Case cases[] = {
        {"all three", {{"id", "5"}, {"quantity", "-20"}, {"type", "9"}}, 5, -20, 9, 0},
        {"no type column keeps the kind", {{"id", "5"}, {"quantity", "3"}}, 5, 3, 77, 0},
        {"id not a number clears all three", {{"id", "five"}, {"quantity", "3"}, {"type", "9"}}, 0, 0, 0, 1},
        {"quantity not a number clears all three", {{"id", "5"}, {"quantity", "1.5"}, {"type", "9"}}, 0, 0, 0, 1},
        {"type not a number keeps the kind", {{"id", "5"}, {"quantity", "3"}, {"type", "x"}}, 5, 3, 77, 1},
        {"blanks around a number", {{"id", " 8 "}, {"quantity", "2"}}, 8, 2, 77, 0},
        {"beyond 32 bits", {{"id", "4294967296"}}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the exceptions logged by earlier rows out of this row's
        // count.
        engine::ConsoleCapture capture;
        // The starting kind 77 differs from both the parsed 9 and the cleared 0, so the check on
        // Type can tell kept, replaced and wiped apart.
        Data::BaseItem item(0, 0, 77);
        item.ParseData(c.row);
        EXPECT_EQ(item.Id, c.id);
        EXPECT_EQ(item.Quantity, c.quantity);
        EXPECT_EQ(item.Type, c.type);
        int exceptions = 0;
        // The comparison yields a bool, which adds 1 for each line at Exception level and 0 for
        // the rest.
        for (const auto& l : capture.Lines()) exceptions += l.level == engine::LogLevel::Exception;
        EXPECT_EQ(exceptions, c.exceptions);
    }
}

TEST(BaseItemTest, IdentityCloneAndSavedForm) {
    // Identity is id plus type, and quantity plays no part: a and b differ only in quantity (10
    // against 1) and count as the same, while c differs in type alone and does not.
    Data::BaseItem a(5, 10, 7), b(5, 1, 7), c(5, 10, 8);
    EXPECT_TRUE(a.CheckSame(b));
    EXPECT_FALSE(a.CheckSame(c));
    EXPECT_EQ(a.GetKeyCheckSame(), "5_7");
    EXPECT_EQ(b.GetKeyCheckSame(), "5_7");

    Data::MapItem map(4);
    map.Star = 6;
    // Dereferencing the pointer inside typeid gives the dynamic type of the object, so the check
    // below sees what Clone really built and not just the declared return type.
    std::unique_ptr<Data::BaseItem> clone = map.Clone();
    EXPECT_EQ(typeid(*clone), typeid(Data::BaseItem)) << "a subclass without its own clone gives a plain item";
    EXPECT_EQ(clone->Id, 4);

    nlohmann::json j;
    // A negative quantity and a zero type are both written out; neither is dropped as a default.
    Data::BaseItem(3, -200, 0).ToJson(j);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"i": 3, "q": -200, "t": 0})"));

    RewardItemData reward(4, -30, 9);
    Data::BaseItem fromStatic(reward);
    EXPECT_EQ(fromStatic.GetKeyCheckSame(), "4_9");
    EXPECT_EQ(fromStatic.Quantity, -30);
    Data::BaseItem target(1, 1, 1);
    // A null source is accepted and leaves the item as it was, which is why the id is still 1
    // before the real data is set.
    target.SetData(nullptr);
    EXPECT_EQ(target.Id, 1);
    target.SetData(&reward);
    EXPECT_EQ(target.Id, 4);

    engine::ConsoleCapture capture;
    // The base class has no way to merge quantities: calling AddData on a plain item only needs to
    // leave this message in the log.
    a.AddData(&b);
    EXPECT_TRUE(capture.Contains("[BaseItem] Not implement"));
}

// Nothing is stored by this test before LoadData, so the values below are what a new player starts
// with. The sizes of heroes and items are asserted, not just expected, because the lines after
// them index into those lists.
TEST_F(StateTest, FreshProgressDefaults) {
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    ASSERT_EQ(info.Heroes.size(), 6u);
    Data::HeroItem& h0 = info.Heroes[0];
    EXPECT_TRUE(h0.IsUnlock());
    EXPECT_EQ(h0.Level, 1);
    EXPECT_EQ(h0.GetSkill(0)->level, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(h0.GetSkill(i)->level, 0);
    // Skill points are the hero's level minus the sum of its skill levels: level 1 with skill 0 at
    // level 1 and the three others at 0 leaves 1 - 1 = 0.
    EXPECT_EQ(h0.GetPointSkill(), 0);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(info.Heroes[1].GetSkill(i)->level, 1) << "the skipped hero has every skill";
    EXPECT_FALSE(info.CheckUnlockHero(1));
    EXPECT_EQ(info.Maps.size(), 10u);
    // Each map requires the one before it, so map 7 requires 6 and the first map gets -1, meaning
    // no requirement.
    EXPECT_EQ(info.Maps[0].RequireMapId, -1);
    EXPECT_EQ(info.Maps[7].RequireMapId, 6);
    ASSERT_EQ(info.Items.size(), 5u);
    EXPECT_EQ(info.Items[4].Quantity, 2);
    EXPECT_EQ(info.TowerUpgrades.size(), 5u);
    EXPECT_EQ(info.unlockPowerUpUpgrade, std::vector<bool>(5, false));
    EXPECT_EQ(info.GetMapIdCurrent(), -1);
    // With no map played the current id is -1, yet the current map still falls back to the first
    // one. Comparing addresses shows that the stored element itself is returned, not a copy.
    EXPECT_EQ(info.GetMapCurrent(), &info.Maps[0]);
    // Ids outside the lists are tolerated: lookups give null for one past the last hero and for a
    // negative map, and an unknown upgrade type reads as level 0.
    EXPECT_EQ(info.GetHeroItem(6), nullptr);
    EXPECT_EQ(info.GetMap(-1), nullptr);
    EXPECT_EQ(info.GetTowerUpgradeLevel(static_cast<Data::UpgradeType>(9)), 0);
}

// Each row stores a save text that lacks, shortens or overfills some part of the record, loads it
// through the normal path and then runs its own check on the result.
TEST_F(StateTest, ProgressMigratesOlderLayouts) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Info&)> check;
    };
    const Case cases[] = {
        {"hero level 0 or 1 loads as 1, higher levels stay",
         R"({"he": [{"i": 0, "le": 0, "un": 1}, {"i": 1, "le": 1}, {"i": 2, "le": 5, "un": 1, "ex": 12.5}]})",
         [](Info& info) {
             EXPECT_EQ(info.Heroes[0].Level, 1);
             EXPECT_EQ(info.Heroes[1].Level, 1);
             EXPECT_EQ(info.Heroes[2].Level, 5);
             EXPECT_FLOAT_EQ(info.Heroes[2].Exp, 12.5f);
             EXPECT_TRUE(info.CheckUnlockHero(2));
         }},
        {"fewer heroes and maps than the tables: the rest are defaults",
         R"({"he": [{"i": 0, "le": 4, "un": 1}], "ma": [{"i": 0, "s": 3}, {"i": 1, "s": 2}]})",
         [](Info& info) {
             // Asserted first because the next lines read index 5, which exists only if the list
             // was filled up to the table size.
             ASSERT_EQ(info.Heroes.size(), 6u);
             EXPECT_EQ(info.Heroes[0].Level, 4);
             EXPECT_EQ(info.Heroes[5].Level, 1);
             ASSERT_EQ(info.Maps.size(), 10u);
             EXPECT_EQ(info.Maps[1].Star, 2);
             EXPECT_EQ(info.Maps[9].Star, 0);
         }},
        {"more maps than the tables: the surplus is dropped",
         [] {
             // Fourteen maps are built against ten in the tables, each saved with a required map
             // of 99. The lambda is called on the spot, so the row holds the finished text.
             nlohmann::json maps = nlohmann::json::array();
             for (int i = 0; i < 14; ++i) maps.push_back({{"i", i}, {"s", 1}, {"r", 99}});
             return nlohmann::json{{"ma", maps}}.dump();
         }(),
         [](Info& info) {
             EXPECT_EQ(info.Maps.size(), 10u);
             // Map 3 still requires 2, so the saved 99 was ignored: this field comes from the
             // defaults and not from the save.
             EXPECT_EQ(info.Maps[3].RequireMapId, 2) << "the required map keeps its default";
         }},
        {"skills: fewer passives saved keeps the others",
         R"({"he": [{"i": 0, "le": 9, "un": 1, "pa": [{"i": 0, "level": 2}], "ac": [{"i": 0, "level": 3}]}]})",
         [](Info& info) {
             EXPECT_EQ(info.Heroes[0].passives.size(), 3u);
             // GetSkill(0) is the active skill and 1 to 3 are the passives, so the saved passive
             // with index 0 shows up as skill 1.
             EXPECT_EQ(info.Heroes[0].GetSkill(1)->level, 2);
             EXPECT_EQ(info.Heroes[0].GetSkill(2)->level, 0);
             EXPECT_EQ(info.Heroes[0].GetSkill(0)->level, 3);
             // Spent levels are 3 for the active skill and 2 for the first passive, 5 in all,
             // which leaves 4 points at level 9.
             EXPECT_EQ(info.Heroes[0].GetPointSkill(), 9 - 5);
         }},
        {"no gold or purple tree and no unlock lists: fresh ones",
         R"({"up": [{"i": 0, "l": 2}]})",
         [](Info& info) {
             EXPECT_EQ(info.TowerUpgrades[0].Level, 2);
             EXPECT_EQ(info.PowerUpUpgrades.size(), 5u);
             EXPECT_EQ(info.TowerUpgradesStarPurple.size(), 5u);
             EXPECT_EQ(info.unlockPowerUpUpgrade, std::vector<bool>(5, false));
             EXPECT_EQ(info.UnlockTowerUpgradeStarPurple, std::vector<bool>(5, false));
         }},
        {"unlock lists are taken whole",
         R"({"ul": [true, false, true], "00": [], "lm": true, "02": 1, "0": true, "1": true})",
         [](Info& info) {
             // A saved list replaces the default without being padded to five: three entries stay
             // three and an empty array stays empty. Only a missing list, as in the row above,
             // gives five false values.
             EXPECT_EQ(info.unlockPowerUpUpgrade, (std::vector<bool>{true, false, true}));
             EXPECT_TRUE(info.UnlockTowerUpgradeStarPurple.empty());
             EXPECT_TRUE(info.isUnlockLandMine);
             EXPECT_TRUE(info.HadShowAnimationSideMap());
             EXPECT_TRUE(info.hasClaimPremiumReward);
             EXPECT_TRUE(info.hasViewVipNotice);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset must come before LoadData, so that each text is read into a new instance and
        // nothing from the previous row can satisfy this row's checks.
        BaseUser::ResetInstance();
        Store("info", c.text);
        BaseUser::Instance().LoadData();
        // Confirms that the text was accepted as readable, so the checks that follow judge the
        // migration and not a record that failed to load.
        EXPECT_FALSE(BaseUser::Instance().InfoData().HoldsUnreadableText());
        c.check(BaseUser::Instance().InfoData());
    }
}

// Changes are spread over heroes, maps, items and the upgrade trees, so that a part lost on the
// way through storage would show up as a difference in the text.
TEST_F(StateTest, ProgressRoundTripsThroughItsText) {
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    info.Heroes[3].SetUnlock(true);
    info.Heroes[3].SetLevel(7);
    info.Heroes[3].GetSkill(2)->level = 2;
    info.Maps[2].Star = 8;
    info.Items[1].Quantity = 40;
    info.PowerUpUpgrades[4].Level = 3;
    info.TowerUpgradesStarPurple[1].Level = 5;
    info.UnlockTowerUpgradeStarPurple[2] = true;
    info.UnlockLandMine();
    const std::string text = info.ToJsonText();
    const auto j = nlohmann::json::parse(text);
    // These short names are the saved layout. Renaming one would orphan the value in existing
    // saves, so their presence is checked apart from the round trip, which would still pass if
    // writer and reader were renamed together.
    for (const char* m : {"he", "ma", "it", "up", "po", "lm", "ul", "00", "01", "02", "0", "1"}) EXPECT_TRUE(j.contains(m)) << m;
    EXPECT_EQ(j["he"][3]["le"], 7);
    EXPECT_EQ(j["ma"][2]["s"], 8);

    // The text was taken before saving, and the instance is dropped in between, so the final
    // comparison can only hold if every written value came back from storage.
    info.SaveData();
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BaseUser::Instance().InfoData().ToJsonText(), text);
}

TEST(StarArithmeticTest, OneMapsStarsByType) {
    // These tests have no fixture, so each one installs the content itself and resets the services
    // at its end to keep it from leaking into the next test.
    state_test::UseTestContent(); // limits 3, 6, 9
    struct Case {
        int star;
        StarType type;
        int expected;
    };
    // One number holds all three tiers, each worth up to 3 stars above the previous limit. A value
    // of 7 splits into 3 normal, 3 hard and 7 - 6 = 1 challenge. Below its tier a type gives 0,
    // above it stays at 3 (10 still gives 3), and an unknown type gives 0.
    const Case cases[] = {
        {0, StarType::NORMAL, 0},     {2, StarType::NORMAL, 2},     {7, StarType::NORMAL, 3},
        {3, StarType::HARD, 0},       {5, StarType::HARD, 2},       {7, StarType::HARD, 3},
        {6, StarType::CHALLENGE, 0},  {7, StarType::CHALLENGE, 1},  {9, StarType::CHALLENGE, 3},
        {10, StarType::CHALLENGE, 3}, {4, static_cast<StarType>(5), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Info::GetNumberStar(c.star, c.type), c.expected) << c.star << " " << static_cast<int>(c.type);
    StateServices::Reset();
}

TEST(StarArithmeticTest, MapDifficultyAndStarsOfThePlayedDifficulty) {
    state_test::UseTestContent();
    // The calculated value is the stars within the difficulty being played, and the three flags
    // say for which difficulty the map counts as just unlocked.
    struct Case {
        int star;
        int calculated;
        DifficultyType next;
        GameMode mode;
        bool firstNormal, firstNightmare, firstHell;
    };
    // Filling a tier moves the map on at once: 3 stars already mean nightmare with 0 of its own. A
    // full map at 9 has nowhere to go and stays on hell with 3. Challenge mode appears only
    // together with hell.
    const Case cases[] = {
        {0, 0, DifficultyType::NORMAL, GameMode::CAMPAIGN, true, false, false},
        {2, 2, DifficultyType::NORMAL, GameMode::CAMPAIGN, false, false, false},
        {3, 0, DifficultyType::NIGHTMARE, GameMode::CAMPAIGN, false, true, false},
        {5, 2, DifficultyType::NIGHTMARE, GameMode::CAMPAIGN, false, false, false},
        {6, 0, DifficultyType::HELL, GameMode::CHALLENGE, false, false, true},
        {9, 3, DifficultyType::HELL, GameMode::CHALLENGE, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        Data::MapItem m(4);
        m.Star = c.star;
        EXPECT_EQ(m.CalculateStar(), c.calculated);
        EXPECT_EQ(m.CalculateNextDifficulty(), (Data::MapPlayData{4, c.next, c.mode}));
        Info info;
        info.InitMap(5);
        info.Maps[4].Star = c.star;
        // The flag is true only while the total sits exactly on the floor of that difficulty: 0
        // for normal, 3 for nightmare and 6 for hell. One star further and it is false again.
        EXPECT_EQ(info.CheckFirstUnlockMap(4, DifficultyType::NORMAL), c.firstNormal);
        EXPECT_EQ(info.CheckFirstUnlockMap(4, DifficultyType::NIGHTMARE), c.firstNightmare);
        EXPECT_EQ(info.CheckFirstUnlockMap(4, DifficultyType::HELL), c.firstHell);
        // InitMap(5) makes ids 0 to 4, so map 5 does not exist and must not be reported as newly
        // unlocked.
        EXPECT_FALSE(info.CheckFirstUnlockMap(5, DifficultyType::NORMAL));
    }
    StateServices::Reset();
}

TEST(StarArithmeticTest, TotalsLimitsAndNextMapToPlay) {
    state_test::UseTestContent();
    Info info;
    info.InitMap(4);
    info.Maps[0].Star = 7; // 3 normal, 3 nightmare, 1 challenge
    info.Maps[1].Star = 9;
    info.Maps[2].Star = 4;
    // Map totals are 7, 9, 4 and 0. Normal gives 3 + 3 + 3 + 0 = 9; in the nightmare sum map 2
    // adds only 4 - 3 = 1, and in the challenge sum it adds nothing.
    EXPECT_EQ(info.GetNormalStar(), 9);
    EXPECT_EQ(info.GetNightmareStar(), 3 + 3 + 1);
    EXPECT_EQ(info.GetChallengeStar(), 1 + 3);
    EXPECT_EQ(info.GetNumberStar(StarType::HARD), 7);
    // Each tier is worth 3 stars per map, so four maps give a limit of 12 whichever type is asked
    // for.
    EXPECT_EQ(info.GetLimitNumberStar(StarType::NORMAL), 12);
    EXPECT_EQ(info.GetLimitNumberStar(StarType::CHALLENGE), 12);
    EXPECT_EQ(info.GetMapIdCurrent(), 2);

    // Each type picks a map that has reached that tier but not filled it: map 0 at 7 for
    // challenge, map 2 at 4 for hard and map 3 at 0 for normal.
    EXPECT_EQ(info.CalculateMapIdCanPlay(StarType::CHALLENGE), (Data::MapPlayData{0, DifficultyType::HELL, GameMode::CHALLENGE}));
    EXPECT_EQ(info.CalculateMapIdCanPlay(StarType::HARD), (Data::MapPlayData{2, DifficultyType::NIGHTMARE, GameMode::CAMPAIGN}));
    EXPECT_EQ(info.CalculateMapIdCanPlay(StarType::NORMAL), (Data::MapPlayData{3, DifficultyType::NORMAL, GameMode::CAMPAIGN}));
    info.Maps[0].Star = 9;
    info.Maps[2].Star = 3;
    // No nightmare-full map left to finish and none normal-full to start: falls through to normal.
    info.Maps[2].Star = 9;
    info.Maps[3].Star = 9;
    // All four maps now stand at 9, so no tier has anything left to earn. The answer is then the
    // last map on normal, still a playable choice, while an unknown type gives the first map.
    EXPECT_EQ(info.CalculateMapIdCanPlay(StarType::CHALLENGE), (Data::MapPlayData{3, DifficultyType::NORMAL, GameMode::CAMPAIGN}));
    EXPECT_EQ(info.CalculateMapIdCanPlay(static_cast<StarType>(7)), (Data::MapPlayData{0, DifficultyType::NORMAL, GameMode::CAMPAIGN}));
    StateServices::Reset();
}

TEST_F(StateTest, HeroListsAndCounts) {
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    info.Heroes[3].SetUnlock(true);
    info.Heroes[3].SetLevel(4);
    info.Heroes[1].SetLevel(9);
    std::vector<int> notUnlocked;
    // Of the six heroes, 0 to 2 are never listed, 3 has just been unlocked and 5 is passed in to
    // be ignored, which leaves 4.
    for (auto* h : info.GetListHeroNotUnlock({5})) notUnlocked.push_back(h->Id);
    EXPECT_EQ(notUnlocked, (std::vector<int>{4})) << "never 0, 1 or 2, nor an ignored id";
    EXPECT_EQ(info.GetListHero().size(), 5u);
    EXPECT_EQ(info.GetNumberHero(), 5);
    // Heroes 0 and 3: the first is unlocked by default, the second by this test.
    EXPECT_EQ(info.GetNumberUnlockHero(), 2);
    EXPECT_EQ(info.GetNumberHeroMinimumLevel(3), 1) << "hero 1 is left out";
    // Unlike the count above, this check does include hero 1, the only one at level 9 here.
    EXPECT_TRUE(info.ExistHeroMinimumLevel(9));
    EXPECT_TRUE(info.CheckUnlockHeroes({Data::BaseItem(3, 1, Data::ItemTypeId::Hero)}));
    // The id alone is not enough: the same id 3 with a type other than Hero does not match an
    // unlocked hero.
    EXPECT_FALSE(info.CheckUnlockHeroes({Data::BaseItem(3, 1, Data::ItemTypeId::Gem)}));
    info.Heroes[3].ResetAllLevelSkill();
    // A reset puts the active skill back to level 1 and not to 0, so a level 4 hero gets 4 - 1 = 3
    // points.
    EXPECT_EQ(info.Heroes[3].GetPointSkill(), 3);
}

TEST_F(StateTest, UpgradeTreesCompleteAndAffordable) {
    // Every tree row costs its level + 1 stars.
    StateServices::Content().upgradeStarCost = [](int, int index, int level) -> std::optional<int> {
        // The trees have five rows, 0 to 4; an empty result tells the caller that there is no such
        // row. The first argument is ignored, so all trees cost the same.
        if (index >= 5) return std::nullopt;
        return level + 1;
    };
    BaseUser::Instance().LoadData();
    Info& info = BaseUser::Instance().InfoData();
    EXPECT_FALSE(info.CheckCompleteUpgradeSilverStar());
    for (auto& u : info.TowerUpgrades) u.Level = 5;
    EXPECT_TRUE(info.CheckCompleteUpgradeSilverStar());
    info.TowerUpgrades.clear();
    EXPECT_FALSE(info.CheckCompleteUpgradeSilverStar()) << "an empty tree is not complete";
    // Rebuilds the five rows after the clear above, which the affordability checks below depend
    // on.
    info.ResetUpgrade();
    EXPECT_EQ(info.TowerUpgrades.size(), 5u);

    Money& money = BaseUser::Instance().MoneyData();
    money.UpdateStar();
    EXPECT_EQ(info.CheckCanUpgrade(), 0) << "no stars yet";
    info.Maps[0].Star = 1;
    // The star total in the money record has to be refreshed after a map changes. One star is then
    // just enough for a row at level 0, which costs 0 + 1.
    money.UpdateStar();
    EXPECT_EQ(info.CheckCanUpgrade(), 1);
}
