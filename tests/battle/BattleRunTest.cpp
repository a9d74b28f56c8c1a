// Whole battles on the shipped maps: what a player should win is won, a player who builds
// nothing loses, and a seed with a script gives the same battle every time.
#include <gtest/gtest.h>

#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using battletest::BattleResult;
using battletest::ScriptedPlayer;

namespace {

BattleOptions Options(int mapId, uint64_t seed) {
    BattleOptions o;
    o.mapId = mapId;
    o.seed = seed;
    return o;
}

// Archers (kind 0) and mages (kind 2) on the spots that see most of each map's lanes, upgraded
// as the gold comes in. The first wave is called once the first towers stand.
ScriptedPlayer Defender(int mapId) {
    ScriptedPlayer p;
    switch (mapId) {
    case 0:
        p.Build(0, 2).Build(0, 3).Build(2, 4).CallWave().Build(0, 5).Build(2, 1).Build(0, 6).Upgrade(2).Upgrade(3)
            .Upgrade(4).Build(0, 0).Upgrade(5).Upgrade(6).Upgrade(2).Upgrade(3).Upgrade(4).Build(2, 7).Build(0, 8);
        break;
    case 1:
        p.Build(0, 5).Build(0, 6).Build(2, 7).CallWave().Build(0, 8).Build(2, 4).Upgrade(5).Upgrade(6).Upgrade(7)
            .Build(0, 9).Upgrade(8).Upgrade(4).Upgrade(5).Upgrade(6).Upgrade(7).Build(2, 2).Build(2, 3);
        break;
    default:
        p.Build(0, 2).Build(0, 3).Build(2, 4).Build(0, 6).CallWave().Build(2, 7).Upgrade(2).Upgrade(3).Upgrade(4)
            .Build(2, 8).Build(2, 9).Upgrade(6).Upgrade(7).Upgrade(8).Upgrade(9).Upgrade(2).Upgrade(3).Upgrade(4)
            .Upgrade(7).Upgrade(8).Upgrade(9).Build(0, 0).Build(0, 10);
        break;
    }
    return p;
}

} // namespace

TEST(BattleRunTest, NobodyBuildsAndEveryMapIsLost) {
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        BattleHarness h(Options(map, 3));
        ScriptedPlayer p;
        p.CallWave();
        BattleResult r = h.Run(p);
        EXPECT_TRUE(r.ended);
        EXPECT_FALSE(r.victory);
        EXPECT_EQ(r.lives, 0);
        EXPECT_GT(r.escapes, 0);
        EXPECT_EQ(r.kills, 0);
        EXPECT_EQ(r.stars, 1);  // lives 0 is below the 2-star mark
    }
}

TEST(BattleRunTest, ShootersWinEveryMap) {
    for (int map = 0; map < 3; ++map)
        for (uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE("map " + std::to_string(map) + " seed " + std::to_string(seed));
            BattleHarness h(Options(map, seed));
            ScriptedPlayer p = Defender(map);
            BattleResult r = h.Run(p);
            ASSERT_TRUE(r.ended);
            EXPECT_TRUE(r.victory) << "lives " << r.lives << " kills " << r.kills << " escapes " << r.escapes;
            EXPECT_GE(r.stars, 2);
            EXPECT_GT(r.kills, 0);
            EXPECT_TRUE(p.dropped.empty());
            EXPECT_EQ(r.wavesStarted, Gameplay::GameData::Instance().TotalWave);
        }
}

TEST(BattleRunTest, SameSeedAndScriptGiveTheSameBattleFrameForFrame) {
    auto run = [](uint64_t seed) {
        BattleHarness h(Options(1, seed));
        ScriptedPlayer p = Defender(1);
        p.CallWavesEarly();
        return h.Run(p);
    };
    BattleResult a = run(9), b = run(9), c = run(10);
    ASSERT_TRUE(a.ended);
    EXPECT_EQ(a.frames, b.frames);
    ASSERT_EQ(a.trace.size(), b.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i], b.trace[i]) << "frame " << i;
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.gems, b.gems);
    EXPECT_EQ(a.kills, b.kills);
    // Another seed draws other lanes.
    EXPECT_NE(a.trace, c.trace);
}
