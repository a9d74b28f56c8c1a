// The campaign's balance, map by map, against the build order kept beside it
// (tests/battle/scripts/map_<id>.txt): the plain build wins normal with three stars and its heroes
// at level 1; a player who builds nothing loses; nightmare costs the same plain build stars or
// the battle, so it asks for upgrades or more towers.
#include <gtest/gtest.h>

#include <string>

#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/PlayerScript.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::BattleResult;
using battletest::PlayerScript;

namespace {

constexpr int kCampaignMaps = 40;

PlayerScript ScriptOf(int map) {
    auto script = battletest::LoadPlayerScript(std::string(GW_TEST_DIR) + "/scripts/map_" + std::to_string(map) + ".txt");
    EXPECT_TRUE(script) << "map " << map << " has no build order";
    if (!script) return {};
    EXPECT_TRUE(script->errors.empty()) << script->errors.front();
    return *script;
}

BattleResult Play(int map, Data::DifficultyType difficulty, bool build) {
    PlayerScript script = ScriptOf(map);
    BattleOptions o;
    o.mapId = map;
    o.difficulty = difficulty;
    o.heroes = script.heroes;
    battletest::ScriptedPlayer nobody;
    nobody.CallWave().CallWavesEarly();
    BattleHarness h(o);
    return h.Run(build ? script.player : nobody);
}

class CampaignBalanceTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignBalanceTest, PlainBuildWinsNormalWithThreeStars) {
    BattleResult r = Play(GetParam(), Data::DifficultyType::NORMAL, true);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.victory) << "lives " << r.lives << " kills " << r.kills << " escapes " << r.escapes;
    EXPECT_EQ(r.stars, 3) << "lives " << r.lives;
}

TEST_P(CampaignBalanceTest, NobodyBuildingLoses) {
    BattleResult r = Play(GetParam(), Data::DifficultyType::NORMAL, false);
    ASSERT_TRUE(r.ended);
    EXPECT_FALSE(r.victory);
}

TEST_P(CampaignBalanceTest, NightmareAsksForMoreThanThePlainBuild) {
    BattleResult r = Play(GetParam(), Data::DifficultyType::NIGHTMARE, true);
    ASSERT_TRUE(r.ended);
    // Nightmare's stars count on from normal's: 4 to 6.
    EXPECT_TRUE(!r.victory || r.stars < 6) << "the plain build keeps three stars on nightmare (" << r.stars << ")";
}

INSTANTIATE_TEST_SUITE_P(Maps, CampaignBalanceTest, ::testing::Range(0, kCampaignMaps),
                         [](const ::testing::TestParamInfo<int>& info) { return "map_" + std::to_string(info.param); });

TEST(PlayerScriptTest, ReadsEveryOrderAndNamesBadLines) {
    PlayerScript s = battletest::ParsePlayerScript(
        "# comment\nheroes 0 2\nbuild 0 3  # archers\nupgrade 3\nupgrade 3 2\nsell 3\ncall\nwait 60\nearly\n"
        "build 0\nfly 1\n");
    EXPECT_EQ(s.heroes, (std::vector<int>{0, 2}));
    ASSERT_EQ(s.player.orders.size(), 6u);
    using K = battletest::ScriptedPlayer::Kind;
    EXPECT_EQ(s.player.orders[0].kind, K::Build);
    EXPECT_EQ(s.player.orders[1].b, 1) << "an upgrade takes branch 1 unless told";
    EXPECT_EQ(s.player.orders[2].b, 2);
    EXPECT_EQ(s.player.orders[5].kind, K::WaitFrames);
    EXPECT_TRUE(s.player.callWavesEarly);
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0], "line 10: build 0");
}

} // namespace
