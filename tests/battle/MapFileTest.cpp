/*
 * Feeds map files as CSV text to ReadMapData and checks what ends up in the shared GameData, then
 * tests GameData's own rules for lives, gold, wave display, statistics, tower locks and bonus
 * gems. Standard text goes through StartReadMap, tournament text through ReadMapTournamentText.
 * Both return whether the text was accepted; a refused file must leave no waves behind and explain
 * itself in a console line tagged [MapData]. GameData and StartGameData outlive a single test, so
 * the fixture resets them on both sides of it, and loops over several files reset GameData before
 * each read.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/core/GameData.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/StartGameData.h"
#include "engine/core/Console.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/harness/BattleHarness.h"

using Gameplay::EnemyIconType;
using Gameplay::GameData;
using Gameplay::ReadMapData;
using Gameplay::StartGameData;
using Gameplay::TowerInfo;

namespace {

// The sixteen columns of a standard file. Every row built on this header must keep the order, so a
// run of commas in a test row is a run of columns left empty.
const std::string kHeader =
    "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,rate_2_star,"
    "limit_total_wave,min_bonus_gem,max_bonus_gem,tower_lock\n";

class MapFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        GameData::Reset();
        done = 0;
        // Counts the announcements of a finished read. The callback captures this fixture while
        // the event outlives it, so TearDown has to remove the same handler or a later read would
        // call into a destroyed object.
        handler = gw::Callback<>([this] { ++done; });
        EventManager::FinishReadingMapData.Add(handler);
        StartGameData::Reset();
        // Campaign is the mode unless a test picks another. TowerLocks depends on it, because the
        // same lock list is ignored in a hero trial.
        StartGameData::ChooseMode(Data::GameMode::CAMPAIGN);
    }
    void TearDown() override {
        EventManager::FinishReadingMapData.Remove(handler);
        GameData::Reset();
        StartGameData::Reset();
    }
    GameData& data() { return GameData::Instance(); }
    // Only for rows in kHeader's column order; tests with other columns call the reader directly
    // with a header of their own.
    bool Read(const std::string& body) { return ReadMapData::Instance().StartReadMap(kHeader + body, "test map"); }

    // Stays 0 when a file is refused, since the event belongs to a successful read only.
    int done = 0;
    gw::Callback<> handler;
};

} // namespace

TEST_F(MapFileTest, SettingsAndSpawnsOfTheStandardForm) {
    // The first row carries the battle settings as well as a spawn; later rows leave the settings
    // empty. Matched with the header, it reads lane 2, gold 250, 20 lives, button 10, automatic
    // wave 20, stars 18 and 10, no wave limit, and 2 to 5 bonus gems.
    ASSERT_TRUE(Read("0,0,0,1,0,2,250,20,10,20,18,10,,2,5,@@1_3_2@\n"
                     "0,1,1.5,0,0,,,,,,,,,,,\n"
                     "1,2,0,2,1,5,,,,,,,,,,\n"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(data().StartGold, 250);
    EXPECT_EQ(data().TotalHealth, 20);
    EXPECT_EQ(data().TimeAutoNextWave, 20);
    EXPECT_EQ(data().rate3Star, 18);
    EXPECT_EQ(data().rate2Star, 10);
    EXPECT_EQ(data().MinBonusGem, 2);
    EXPECT_EQ(data().MaxBonusGem, 5);
    ASSERT_EQ(data().listLock.size(), 1u);
    // The lock text is @@1_3_2@. The empty pieces around the @ signs add no entries, so just one
    // lock comes out.
    EXPECT_EQ(data().listLock[0], TowerInfo(1, 3, 2));
    EXPECT_EQ(data().TotalWave, 2);
    // The limit column is empty, so the displayed total falls back to the real number of waves.
    EXPECT_EQ(data().limitWaveDisplay, 2);
    auto wave0 = data().GetListEnemyStartInfoByWave(0);
    ASSERT_TRUE(wave0);
    ASSERT_EQ(wave0->size(), 2u);
    EXPECT_EQ((*wave0)[0].id, 1);  // row 0 is a spawn too
    EXPECT_EQ((*wave0)[0].Lane, 2);
    EXPECT_EQ((*wave0)[1].Lane, -1);  // empty lane: drawn at each spawn
    EXPECT_FLOAT_EQ((*wave0)[1].time, 1.5f);
    EXPECT_EQ(data().GetListEnemyStartInfoByWave(1)->at(0).Lane, 5);
    EXPECT_FALSE(data().GetListEnemyStartInfoByWave(2));  // wave number == TotalWave
    // The ids first appear as 1, 0, 2 in the file, yet the list comes back in ascending order with
    // each id once.
    EXPECT_EQ(data().GetListEnemyMap(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MapFileTest, OptionalColumnsMayBeAbsent) {
    // This header has no lane, no wave limit and no bonus gem columns. A missing column must act
    // like an empty cell, not like an error.
    ASSERT_TRUE(ReadMapData::Instance().StartReadMap(
        "wave,no,time,enemy_id,gate,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,rate_2_star,"
        "tower_lock\n0,0,0,0,0,100,10,5,15,9,5,\n",
        "no optional columns"));
    EXPECT_EQ(data().GetListEnemyStartInfoByWave(0)->at(0).Lane, -1);
    EXPECT_TRUE(data().listLock.empty());
    data().Init();
    // The bonus is drawn at random, so one 0 could be luck; repeated draws show that absent
    // columns mean a range of nothing but 0.
    for (int i = 0; i < 20; ++i) {
        data().CalculateGemBonus(true);
        EXPECT_EQ(data().gemBonus, 0);
    }
}

TEST_F(MapFileTest, BadFilesAreRejectedWithoutWaves) {
    // The text is the whole file, header included, because one case needs a header without its
    // gold column. The last field is a fragment that the logged line must contain.
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"no rows", kHeader, "no rows"},
        {"gold missing", "wave,no,time,enemy_id,gate,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
                         "rate_2_star,tower_lock\n0,0,0,0,0,10,5,15,9,5,\n",
         "missing line"},
        {"gold not a number", kHeader + "0,0,0,0,0,,abc,20,10,20,18,10,,,,\n", "not a whole number"},
        {"time not a number", kHeader + "0,0,soon,0,0,,100,20,10,20,18,10,,,,\n", "not a number"},
        {"wave skipped", kHeader + "0,0,0,0,0,,100,20,10,20,18,10,,,,\n2,1,0,0,0,,,,,,,,,,,\n", "skips a wave"},
        {"unknown enemy", kHeader + "0,0,0,99,0,,100,20,10,20,18,10,,,,\n", "unknown enemy id 99"},
        {"bad tower lock", kHeader + "0,0,0,0,0,,100,20,10,20,18,10,,,,1_x_2\n", "bad tower lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::Reset();
        done = 0;
        // Each case has its own capture, so a line logged for one bad file cannot satisfy the
        // check of the next.
        engine::ConsoleCapture log;
        std::string text = c.text;
        EXPECT_FALSE(ReadMapData::Instance().StartReadMap(text, "bad map"));
        EXPECT_TRUE(log.Contains("[MapData]")) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_EQ(done, 0);
        EXPECT_EQ(data().TotalWave, 0);
        // Nothing may stay from rows that were good before the bad one: in the skipped-wave case
        // wave 0 is valid, and it must be gone too.
        EXPECT_TRUE(data().enemyWaves.empty());
    }
}

TEST_F(MapFileTest, NumbersOutsideTheirBoundsRefuseTheWholeFileWithOneLine) {
    // Tournament columns: the five increments and the loop column stand where a standard file has
    // its star, limit, gem and lock columns.
    const std::string tHeader =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,health_increment,"
        "damage_increment,armor_increment,resistance_increment,move_increment,loop\n";
    // Wave 0 starts with two spawns, and each added row repeats wave 0 into itself, doubling it.
    // After 13 repeats it holds 16384 spawns and the 14th would make 32768, past the limit of
    // 20000. All 24 would ask for over 33 million, so the limit has to act while the wave grows.
    std::string selfLoops = tHeader + "0,0,0,0,0,,300,20,10,20,,,,,,\n0,1,1,0,0,,,,,,,,,,,\n";
    for (int i = 0; i < 24; ++i) selfLoops += "0,,,,,,,,,,,,,,,0\n";
    struct Case {
        const char* name;
        bool tournament;
        std::string text;
        const char* line;
    };
    // Most cases sit just past or far past a limit, such as gate 50 against 0-49. The words nan
    // and inf are readable as floating-point numbers, so unlike "soon" they get through parsing
    // and must be stopped by the range check. NaN compares false with every number, which means a
    // check that only asks whether a value is too small or too large would let it pass.
    const Case cases[] = {
        {"a huge wave number", false, kHeader + "2147483647,0,0,0,0,,100,20,10,20,18,10,,,,\n", "outside 0-199"},
        {"negative gold", false, kHeader + "0,0,0,0,0,,-5,20,10,20,18,10,,,,\n", "outside 0-1000000"},
        {"no lives", false, kHeader + "0,0,0,0,0,,100,0,10,20,18,10,,,,\n", "outside 1-100000"},
        {"a delay that is not a number", false, kHeader + "0,0,nan,0,0,,100,20,10,20,18,10,,,,\n", "\"nan\" outside"},
        {"an endless delay", false, kHeader + "0,0,inf,0,0,,100,20,10,20,18,10,,,,\n", "\"inf\" outside"},
        {"a negative delay", false, kHeader + "0,0,-1,0,0,,100,20,10,20,18,10,,,,\n", "outside"},
        {"a vast bonus", false, kHeader + "0,0,0,0,0,,100,20,10,20,18,10,,0,2147483647,\n", "outside 0-1000"},
        {"a vast wave display", false, kHeader + "0,0,0,0,0,,100,20,10,20,18,10,1000000,,,\n", "outside 0-200"},
        {"a gate past the wave runner's", false, kHeader + "0,0,0,0,0,,100,20,10,20,18,10,,,,\n0,1,0,0,50,,,,,,,,,,,\n",
         "outside 0-49"},
        {"a tournament wave past the bound", true, tHeader + "2147483647,0,0,0,0,,300,20,10,20,,,,,,\n", "outside 0-199"},
        {"ten million waves", true, tHeader + "10000000,0,0,0,0,,300,20,10,20,,,,,,\n", "outside 0-199"},
        {"an increase that is not a number", true, tHeader + "0,0,0,0,0,,300,20,10,20,nan,,,,,\n", "an increase outside"},
        {"self-repeating waves", true, selfLoops, "more than 20000 spawns"},
        {"a negative tournament gate", true, tHeader + "0,0,0,0,-1,,300,20,10,20,,,,,,\n", "outside 0-49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::Reset();
        done = 0;
        engine::ConsoleCapture log;
        bool read = c.tournament ? ReadMapData::Instance().ReadMapTournamentText(c.text, "bad map")
                                 : ReadMapData::Instance().StartReadMap(c.text, "bad map");
        EXPECT_FALSE(read);
        // Exactly one line, however long the file: a refusal must not flood the console with a
        // message per row.
        EXPECT_EQ(log.Count("[MapData]"), 1);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(done, 0);
        EXPECT_EQ(data().TotalWave, 0);
        EXPECT_TRUE(data().enemyWaves.empty());
    }
    // The same files within their bounds are read.
    GameData::Reset();
    // Gold 1000000, 100000 lives, a wave display of 200 and a bonus of 1000 lie exactly on their
    // upper limits, so the limits are inclusive.
    EXPECT_TRUE(ReadMapData::Instance().StartReadMap(kHeader + "0,0,600,0,1,,1000000,100000,10,20,18,10,200,0,1000,\n",
                                                     "good map"));
}

TEST_F(MapFileTest, AMapWithoutABossForgetsThePreviousBattlesBoss) {
    ASSERT_TRUE(Read("0,0,0,8,0,,100,20,10,20,18,10,,,,\n"));
    EXPECT_EQ(StartGameData::bossId, 8);
    // No reset stands between the two reads, so it is the reader that has to put bossId back to
    // -1. Otherwise enemy 8 of the first map would still count as the boss of the second.
    ASSERT_TRUE(Read("0,0,0,0,0,,100,20,10,20,18,10,,,,\n"));
    EXPECT_EQ(StartGameData::bossId, -1);
}

TEST_F(MapFileTest, ATournamentSpawnTheBattleRefusesSkipsTheRestOfItsWaveOnly) {
    const std::string header =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,health_increment,"
        "damage_increment,armor_increment,resistance_increment,move_increment,loop\n";
    engine::ConsoleCapture log;
    // The same unknown enemy that makes a standard file fail outright is tolerated here: the read
    // succeeds and logs one line for each of the two waves it cuts short.
    ASSERT_TRUE(ReadMapData::Instance().ReadMapTournamentText(header +
                                                              "0,0,0,0,0,,300,20,10,20,,,,,,\n"
                                                              "0,1,1,1,0,,,,,,,,,,,\n"
                                                              "1,0,0,1,0,,,,,,,,,,,\n"
                                                              "1,1,0,99,0,,,,,,,,,,,\n"
                                                              "1,2,0,2,0,,,,,,,,,,,\n"
                                                              "2,0,0,99,0,,,,,,,,,,,\n"
                                                              "2,1,0,0,0,,,,,,,,,,,\n"
                                                              "3,0,4,2,0,,,,,,,,,,,\n",
                                                              "refusing map"));
    // Wave 1 keeps what came before the refused spawn; wave 2 refused its first and is dropped,
    // and wave 3 closes up behind wave 1.
    EXPECT_EQ(log.Count("[MapData]"), 2);
    EXPECT_TRUE(log.Contains("unknown enemy id 99"));
    ASSERT_EQ(data().enemyWaves.size(), 3u);
    EXPECT_EQ(data().TotalWave, 3);
    EXPECT_EQ(data().GetListEnemyStartInfoByWave(0)->size(), 2u);
    auto w1 = *data().GetListEnemyStartInfoByWave(1);
    ASSERT_EQ(w1.size(), 1u);
    EXPECT_EQ(w1[0].id, 1);
    // This is wave 3 of the file, enemy 2 after 4 seconds. Closing the gap has to renumber the
    // spawn's own Wave field along with its place in the list, or the two would disagree.
    auto w2 = *data().GetListEnemyStartInfoByWave(2);
    ASSERT_EQ(w2.size(), 1u);
    EXPECT_EQ(w2[0].id, 2);
    EXPECT_EQ(w2[0].Wave, 2);
    EXPECT_FLOAT_EQ(w2[0].time, 4.0f);
}

TEST_F(MapFileTest, TournamentRepeatRows) {
    const std::string header =
        "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,health_increment,"
        "damage_increment,armor_increment,resistance_increment,move_increment,loop\n";
    // A number in the loop column makes the row a copy of that wave instead of a spawn. The copies
    // keep gate, lane and time, but take their increases from the repeat row.
    ASSERT_TRUE(ReadMapData::Instance().ReadMapTournamentText(header +
                                                              "0,0,0,0,0,1,300,20,10,20,10,,,,,\n"
                                                              "0,1,2,1,1,2,,,,,,,,,,\n"
                                                              "0,2,1,2,0,,,,,,,,,,,\n"
                                                              "1,,,,,,,,,,50,,,,,0\n"
                                                              "1,,,,,,,,,,,,,,,1\n"));
    auto w0 = *data().GetListEnemyStartInfoByWave(0);
    ASSERT_EQ(w0.size(), 3u);
    // Increments are written in percent and stored as fractions: 10 becomes 0.1.
    EXPECT_FLOAT_EQ(w0[0].HealthIncrease, 0.1f);
    auto w1 = *data().GetListEnemyStartInfoByWave(1);
    // Wave 1 repeats wave 0 with its own increases, then repeats itself as it stood: doubled.
    ASSERT_EQ(w1.size(), 6u);
    int total = 0;
    for (auto& s : w1) {
        EXPECT_EQ(s.Wave, 1);
        // The first repeat row's 50 is stored as 0.5. The threshold lies slightly below to allow
        // for rounding, and still well above wave 0's 0.1, which would show up if the original
        // increases had been copied.
        total += s.HealthIncrease > 0.49f ? 1 : 0;
        EXPECT_FLOAT_EQ(s.DamageIncrease, 0.0f);
    }
    EXPECT_EQ(total, 3);  // the copies of the copies take the repeat row's (empty) increases
    // The overload with a gate returns only that gate's spawns of the wave. The first one descends
    // from the second row of wave 0, with its lane 2 and its delay of 2.
    auto* gate1 = data().GetListEnemyStartInfoByWave(1, 1);
    ASSERT_NE(gate1, nullptr);
    EXPECT_EQ(gate1->at(0).Lane, 2);
    EXPECT_FLOAT_EQ(gate1->at(0).time, 2.0f);
    // The only row asks for a repeat of wave 3, which no row has defined.
    EXPECT_FALSE(ReadMapData::Instance().ReadMapTournamentText(header + "0,0,0,0,0,1,300,20,10,20,,,,,,3\n"));
}

TEST_F(MapFileTest, LivesGoldAndWaveDisplay) {
    int health = 0, gold = 0;
    // Both callbacks capture locals by reference, so they are removed further down before those
    // locals go out of scope.
    gw::Callback<> onHealth([&] { ++health; }), onGold([&] { ++gold; });
    GameData::OnHealthChange.Add(onHealth);
    GameData::OnGoldChange.Add(onGold);
    data().TotalHealth = 20;
    // The call with an argument sets the value and clamps it between 0 and TotalHealth: -5 becomes
    // 0, and 25 becomes 20 below.
    data().CurrentHealth(-5);
    EXPECT_EQ(data().CurrentHealth(), 0);
    EXPECT_EQ(health, 1);
    data().CurrentHealth(25);
    EXPECT_EQ(data().CurrentHealth(), 20);
    data().Gold(-3);
    EXPECT_EQ(data().Gold(), 0);
    EXPECT_EQ(gold, 1);
    GameData::OnHealthChange.Remove(onHealth);
    GameData::OnGoldChange.Remove(onGold);

    // LIMIT is a placeholder in the limit_total_wave column. Each round replaces it in a fresh
    // copy, so the body itself keeps it for the next round.
    std::string body = "0,0,0,0,0,,100,20,10,20,18,10,LIMIT,,,\n";
    for (int w = 1; w < 12; ++w) body += std::to_string(w) + "," + std::to_string(w) + ",0,0,0,,,,,,,,,,,\n";
    for (const char* limit : {"", "10"}) {
        SCOPED_TRACE(limit);
        GameData::Reset();
        std::string text = body;
        text.replace(text.find("LIMIT"), 5, limit);
        ASSERT_TRUE(Read(text));
        data().Init();
        // An empty limit shows all 12 waves. With a limit of 10 the file still has 12 waves, but
        // both displayed numbers stop at 10.
        int cap = *limit ? 10 : 12;
        EXPECT_EQ(data().CurrentWaveDisplay(), 0);
        data().CurrentWave(12);
        EXPECT_EQ(data().CurrentWaveDisplay(), cap);
        EXPECT_EQ(data().TotalWaveDisplay(), cap);
    }
}

TEST_F(MapFileTest, WaveStatisticsAndIcons) {
    ASSERT_TRUE(Read("0,0,0,3,2,,100,20,10,20,18,10,,,,\n"
                     "0,1,0,1,0,,,,,,,,,,,\n"
                     "0,2,0,3,2,,,,,,,,,,,\n"
                     "1,3,0,0,0,,,,,,,,,,,\n"
                     "1,4,0,8,0,,,,,,,,,,,\n"));
    data().CreateWaveStatistic(0);
    // Gates and enemies are listed in order of first appearance, not sorted. enemyNum runs
    // parallel to enemyID, so enemy 3 counts 2 and enemy 1 counts 1.
    EXPECT_EQ(data().usedGate, (std::vector<int>{2, 0}));
    EXPECT_EQ(data().enemyID, (std::vector<int>{3, 1}));
    EXPECT_EQ(data().enemyNum, (std::vector<int>{2, 1}));
    // Wave 5 does not exist; asking for it must clear the lists rather than leave wave 0's numbers
    // standing.
    data().CreateWaveStatistic(5);
    EXPECT_TRUE(data().usedGate.empty());
    // CurrentWave counts the waves started, so 1 makes the icons describe wave index 1, the next
    // to come. Gate 0 brings enemy 8 there, a boss; gate 1 has no spawns and falls back to Normal,
    // as does any gate once the count is past the last wave.
    data().CurrentWave(1);
    EXPECT_EQ(data().GetIconTypeEnemy(0), EnemyIconType::Boss);
    EXPECT_EQ(data().GetIconTypeEnemy(1), EnemyIconType::Normal);
    data().CurrentWave(4);
    EXPECT_EQ(data().GetIconTypeEnemy(0), EnemyIconType::Normal);
}

TEST_F(MapFileTest, TowerLocks) {
    // A lock applies only when all three numbers match, so (0, 2, 0) leaves (0, 1, 0) open.
    data().listLock = {TowerInfo(0, 2, 0), TowerInfo(4, 3, 2)};
    EXPECT_FALSE(data().CheckTowerUnlock(0, 2, 0));
    EXPECT_TRUE(data().CheckTowerUnlock(0, 1, 0));
    EXPECT_FALSE(data().CheckTowerUnlock(4, 3, 2));
    EXPECT_TRUE(data().CheckTowerUnlock(4, 3, 1));  // kind 4 is never asked about purple towers
    StartGameData::ChooseMode(Data::GameMode::HERO_TRIAL);
    EXPECT_TRUE(data().CheckTowerUnlock(0, 2, 0));
}

TEST_F(MapFileTest, BonusGemsNeverNegative) {
    struct Case {
        int min, max, lo, hi;
    };
    // A range reaching below zero is cut at 0: -3 to 2 gives 0 to 2, and -6 to -2 gives only 0. A
    // reversed range such as 7 to 3 also gives 0.
    const Case cases[] = {{5, 5, 5, 5}, {2, 4, 2, 4}, {-6, -2, 0, 0}, {-3, 2, 0, 2}, {7, 3, 0, 0}};
    // A fixed seed makes the draws the same on every run, so a failure can be repeated.
    RandomUtils::Seed(11);
    for (const Case& c : cases) {
        data().MinBonusGem = c.min;
        data().MaxBonusGem = c.max;
        for (int i = 0; i < 30; ++i) {
            data().CalculateGemBonus(true);
            EXPECT_GE(data().gemBonus, c.lo) << c.min << ".." << c.max;
            EXPECT_LE(data().gemBonus, c.hi) << c.min << ".." << c.max;
        }
        // Passing false must overwrite the last draw: after the 5 to 5 case gemBonus still holds
        // 5.
        data().CalculateGemBonus(false);
        EXPECT_EQ(data().gemBonus, 0);
    }
}
