// The giant of the item bag lands with a stomp that holds the enemies under it: a resistance break,
// which sets the enemy's stun itself for the stomp's time and lets it go when it ends.
#include <gtest/gtest.h>

#include <vector>

#include "battle/core/effects/control/StunEffect.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/heroes/roroz/Roroz.h"
#include "battle/interface/controls/InventoryButton.h"
#include "data/items/PowerUpItemData.h"
#include "engine/core/Runtime.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {

constexpr int GIANT_ITEM = 3;

class LandingStun : public EnemyFixture {
protected:
    bool Until(const std::function<bool()>& done, float seconds) {
        return h->StepUntil(done, int64_t(seconds * kFps));
    }
    // An enemy held in place by a blocker, with health to spare.
    BaseEnemy* HeldEnemy(engine::Vec3 at) {
        BaseEnemy* e = Spawn(0, {at, at + engine::Vec3{8, 0, 0}});
        if (!e) return nullptr;
        e->maxHealth = e->health = 100000;
        TestBlocker::Make(at + engine::Vec3{0.3f, 0, 0})->Hold(e);
        return e;
    }
    // The item fired from the bag at a point, as the player's tap on the field does.
    Roroz* Summon(engine::Vec3 at) {
        auto* bag = InventoryButton::Instance();
        if (!bag) return nullptr;
        bag->OnItemSelected(GIANT_ITEM);
        bag->EventManager_TargetDone(at, true);
        auto* heroes = HeroSpawner::Instance();
        return heroes ? dynamic_cast<Roroz*>(heroes->GetHeroActive(RorozItemData::HeroId)) : nullptr;
    }
    ResistanceBreakEffect* BreakOn(BaseUnit* u) {
        for (ResistanceBreakEffect* e : h->Runtime()->FindObjectsOfType<ResistanceBreakEffect>(true))
            if (e->IsAttached() && e->Target() == u) return e;
        return nullptr;
    }
};

TEST_F(LandingStun, TheGiantsStompHoldsTheEnemiesUnderItForItsTime) {
    const engine::Vec3 at{-2, 1, 0};
    BaseEnemy* under = HeldEnemy(at);
    BaseEnemy* aside = HeldEnemy(at + engine::Vec3{0, 4, 0});
    ASSERT_TRUE(under && aside);
    ASSERT_TRUE(Summon(at)) << "the item takes the giant from the hero pool";
    ResistanceBreakEffect* stomp = nullptr;
    ASSERT_TRUE(Until([&] { return (stomp = BreakOn(under)) != nullptr; }, 2)) << "the stomp stuns nobody";
    EXPECT_TRUE(under->isStun());
    EXPECT_FALSE(BreakOn(aside)) << "only what lies under the stomp";
    EXPECT_FALSE(aside->isStun());
    const float time = stomp->liveTime;
    ASSERT_GT(time, 0.0f) << "the stomp's time comes from the giant's skill table";
    // Held while it lasts, free once it ends.
    Frames(int(time * kFps * 0.5f));
    EXPECT_TRUE(under->isStun());
    EXPECT_EQ(BreakOn(under), stomp);
    ASSERT_TRUE(Until([&] { return !BreakOn(under); }, time));
    EXPECT_FALSE(under->isStun()) << "the break lets its enemy go";
}

}  // namespace
