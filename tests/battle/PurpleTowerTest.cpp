// The purple towers of kinds 0-3 in a battle: the top of a tower goes to its purple branch only
// once the player has bought that kind in the shop (its record in the shop data).
#include <gtest/gtest.h>

#include "state/shop/ShopData.h"
#include "tests/battle/harness/BattleHarness.h"

using battletest::BattleHarness;
using battletest::ScriptedPlayer;

namespace {

constexpr int kPurple = 2;  // the purple branch of a tower's top level

TEST(PurpleTowerTest, ATowerTurnsPurpleOnlyAfterItsKindWasBought) {
    struct Case {
        int kind;
        int bought;  // the kind bought in the shop, -1 none
        int branch;  // the top branch the tower ends on, -1 none (the purple top refused)
    } cases[] = {{0, 0, kPurple}, {0, -1, -1}, {2, 2, kPurple}, {2, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", bought " + std::to_string(c.bought));
        battletest::BattleOptions o;
        o.seed = 3;
        BattleHarness h(o);
        h.Start();
        ASSERT_TRUE(h.StepUntil([&] { return h.MapReady(); }, 60 * 20));
        if (c.bought >= 0) BaseUser::Instance().ShopData().SetUnlockTowerPurple(c.bought);
        Gameplay::GameData::Instance().Gold(100000);
        ScriptedPlayer p;
        p.Build(c.kind, 0).Upgrade(0).Upgrade(0).Upgrade(0, kPurple);
        for (int f = 0; f < 60 && p.Pending() > 0; ++f) h.Step(&p);
        BaseTower* top = h.Spot(0) ? h.Spot(0)->myTower : nullptr;
        ASSERT_TRUE(top);
        if (c.branch >= 0) {
            EXPECT_EQ(top->level, 3);
            EXPECT_EQ(top->branch, c.branch);
        } else {
            EXPECT_EQ(top->level, 2) << "the tower stays below the top";
        }
        EXPECT_EQ(p.dropped.size(), c.branch == kPurple ? 0u : 1u) << "a locked purple top is refused";
    }
}

} // namespace
