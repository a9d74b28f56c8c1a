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

// Calls the first wave and builds archers and mages on the spots nearest the lane, then
// upgrades them as the gold comes in.
ScriptedPlayer Defender() {
    ScriptedPlayer p;
    p.Build(0, 2).Build(0, 3).Build(2, 4).CallWave().Build(0, 5).Build(2, 1).Build(0, 6).Upgrade(2).Upgrade(3)
        .Upgrade(4).Build(0, 0).Upgrade(5).Upgrade(6).Upgrade(2).Upgrade(3).Upgrade(4);
    return p;
}

} // namespace

TEST(BattleRunTest, NobodyBuildsAndTheMapIsLost) {
    BattleHarness h(Options(0, 3));
    ScriptedPlayer p;
    p.CallWave();
    BattleResult r = h.Run(p);
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.victory);
    EXPECT_EQ(r.lives, 0);
    EXPECT_GT(r.escapes, 0);
    EXPECT_EQ(r.kills, 0);
}

TEST(BattleRunTest, ShootersWinTheMap) {
    BattleHarness h(Options(0, 3));
    ScriptedPlayer p = Defender();
    BattleResult r = h.Run(p);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(r.victory) << "lives " << r.lives << " kills " << r.kills << " escapes " << r.escapes;
    EXPECT_GE(r.stars, 1);
    EXPECT_GT(r.kills, 0);
    std::printf("won with %d lives, %d stars, %d kills, %d escapes, %lld frames, gold %d\n", r.lives, r.stars,
                r.kills, r.escapes, (long long)r.frames, r.gold);
}
