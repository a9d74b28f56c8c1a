// Bullets as a player meets them in a battle: a harpy's stone on the soldiers under it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "engine/core/Runtime.h"
#include "battle/enemies/ordinary/Harpy.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/barrack/Soldier.h"
#include "foundation/core/BulletIdConstants.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {

class PlayerPath : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Gameplay::GameData::Instance().Gold(100000);
    }
    BarrackTower* Barrack(int spot) {
        EXPECT_EQ(h->Build(1, spot), battletest::ScriptedPlayer::Outcome::Done);
        return dynamic_cast<BarrackTower*>(h->Spot(spot)->myTower);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        return h->StepUntil(done, int64_t(seconds * kFps));
    }
    static size_t PooledStones() {
        return BulletSpawner::Instance()->PooledCount(BulletIdConstants::HARPY_STONE_BULLET);
    }
};

// The harpy drops its rock when soldiers are below; the stone's fall clip lands it: the soldiers
// under it are hit and the stone goes back to its pool for the next harpy.
TEST_F(PlayerPath, AHarpysStoneLandsOnTheSoldiersBelowAndReturnsToItsPool) {
    BarrackTower* b = Barrack(0);
    ASSERT_TRUE(b);
    Frames(4 * kFps);  // the soldiers walk to their rally point
    std::vector<Soldier*> soldiers = b->Soldiers();
    ASSERT_FALSE(soldiers.empty());
    engine::Vec3 at = soldiers.front()->Position();
    for (int harpies = 0; harpies < 2; ++harpies) {
        for (Soldier* s : b->Soldiers()) s->health = s->maxHealth;
        auto* harpy = dynamic_cast<EnemyHarpy*>(Spawn(22, {at + engine::Vec3{-4, 0, 0}, at + engine::Vec3{8, 0, 0}}));
        ASSERT_TRUE(harpy);
        // Its skill circle sees the soldiers ahead and it lets go of its rock over them.
        ASSERT_TRUE(Until([&] { return !harpy->RockShown(); }, 8)) << "harpy " << harpies << " never threw";
        EXPECT_EQ(PooledStones(), 0u) << "the stone is falling";
        ASSERT_TRUE(Until([&] { return PooledStones() == 1; }, 2)) << "the stone never landed";
        bool hit = false;
        for (Soldier* s : b->Soldiers()) hit = hit || s->health < s->maxHealth;
        EXPECT_TRUE(hit) << "nobody under the stone took its hit";
    }
    EXPECT_EQ(h->Runtime()->FindObjectsOfType<HarpyStone>(true).size(), 1u) << "one stone serves both harpies";
}

}  // namespace
