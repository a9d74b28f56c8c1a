// Bullets as a player meets them in a battle: a harpy's stone on the soldiers under it, the
// battle items with the shop's steps bought.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/BigFireBall.h"
#include "engine/core/Runtime.h"
#include "battle/enemies/ordinary/Harpy.h"
#include "battle/interface/features/BattleItems.h"
#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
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

namespace {

// The shop's gold-star steps of the meteor and the frozen item reach their bullets: with the step
// bought, the enemies the item catches keep losing health after the impact (the meteor's burn,
// the frost's true damage); without it they take the impact only.
struct ItemCase {
    const char* name;
    PowerType power;
    int itemIndex;   // the item's record
    int upgradeStep; // the step that brings the damage over time
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }
};

class ItemUpgrades : public PlayerPath, public ::testing::WithParamInterface<ItemCase> {
protected:
    std::shared_ptr<PowerUpItemData> Record(bool bought) {
        auto& hub = BaseData::Instance();
        auto shipped = hub.GetLocalData<PowerUpItemData>(LocalDataType::Item, GetParam().itemIndex);
        EXPECT_TRUE(shipped);
        if (!shipped) return nullptr;
        std::shared_ptr<PowerUpItemData> r;
        if (auto* m = dynamic_cast<MeteorItemData*>(shipped.get())) r = std::make_shared<MeteorItemData>(*m);
        if (auto* f = dynamic_cast<FrozenItemData*>(shipped.get())) r = std::make_shared<FrozenItemData>(*f);
        if (!r || !bought) return r;
        for (int step = 0; step <= GetParam().upgradeStep; ++step)
            if (auto up = hub.GetPowerUpUpgradeData(GetParam().power, step)) PowerUpUpgradeRules::ApplyUpgrade(*up, *r);
        return r;
    }
    // An enemy held in place by a blocker, with health to spare.
    BaseEnemy* HeldEnemy(engine::Vec3 at) {
        BaseEnemy* e = Spawn(0, {at, at + engine::Vec3{8, 0, 0}});
        if (!e) return nullptr;
        e->maxHealth = e->health = 100000;
        TestBlocker::Make(at + engine::Vec3{0.3f, 0, 0})->Hold(e);
        return e;
    }
    // Health lost from 2.5 s after the item's use (every meteor has landed) to 4.5 s.
    float LostAfterImpact(bool bought) {
        engine::Vec3 at{-2, 1, 0};
        BaseEnemy* e = HeldEnemy(at);
        EXPECT_TRUE(e);
        if (!e) return 0;
        engine::Object* o = engine::Object::Create("item");
        Item::BaseItem* item = nullptr;
        if (GetParam().power == PowerType::Meteor) item = o->AddComponent<Item::MeteorItem>();
        else item = o->AddComponent<Item::FrozenItem>();
        item->SetData(Record(bought));
        item->Init(e->Position());
        Frames(5 * kFps / 2);
        if (GetParam().power == PowerType::Meteor) {
            EXPECT_LT(e->health, e->maxHealth) << "the meteors land";
        }
        float h1 = e->health;
        Frames(2 * kFps);
        return h1 - e->health;
    }
};

TEST_P(ItemUpgrades, TheBoughtStepKeepsHurtingAfterTheImpact) {
    EXPECT_GT(LostAfterImpact(true), 0) << GetParam().name << ": the bought step does nothing";
}

TEST_P(ItemUpgrades, WithoutTheStepOnlyTheImpactHurts) {
    EXPECT_FLOAT_EQ(LostAfterImpact(false), 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Items, ItemUpgrades,
                         ::testing::Values(ItemCase{"meteor burn", PowerType::Meteor, 0, 4},
                                           ItemCase{"frozen damage", PowerType::Frozen, 1, 3}),
                         [](const auto& info) { return std::string(info.param.power == PowerType::Meteor ? "Meteor" : "Frozen"); });

}  // namespace
