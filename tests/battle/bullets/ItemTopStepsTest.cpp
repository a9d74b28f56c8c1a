// The last gold-star steps of two battle items, as a player who bought them meets them in a battle:
// the land mine's blast takes a share of every victim's health besides its damage and finishes
// outright a non-boss victim already below the step's share; the freeze lowers the armour and
// resistance of what it catches for its slow time. Without the steps neither happens.
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/interface/features/BattleItems.h"
#include "data/hub/BaseData.h"
#include "data/items/PowerUpItemData.h"
#include "data/items/PowerUpUpgradeData.h"
#include "engine/core/Runtime.h"
#include "tests/battle/enemies/EnemyTestKit.h"

using namespace enemytest;

namespace {

constexpr int LAND_MINE_ITEM = 4;  // the item's record
constexpr int LAST_STEP = 4;       // the step that brings the share and the finishing blow

class LandMineStep : public EnemyFixture {
protected:
    std::shared_ptr<LandMineItemData> Record(bool bought) {
        auto& hub = BaseData::Instance();
        auto shipped = std::dynamic_pointer_cast<LandMineItemData>(
            hub.GetLocalData<PowerUpItemData>(LocalDataType::Item, LAND_MINE_ITEM));
        EXPECT_TRUE(shipped);
        if (!shipped) return nullptr;
        auto r = std::make_shared<LandMineItemData>(*shipped);
        if (bought)
            for (int step = 0; step <= LAST_STEP; ++step)
                if (auto up = hub.GetPowerUpUpgradeData(PowerType::LandMine, step)) PowerUpUpgradeRules::ApplyUpgrade(*up, *r);
        return r;
    }
    // An enemy held on the spot, its health at `share` of a large maximum.
    BaseEnemy* HeldEnemy(engine::Vec3 at, float share) {
        BaseEnemy* e = Spawn(0, {at, at + engine::Vec3{8, 0, 0}});
        if (!e) return nullptr;
        e->maxHealth = 100000;
        e->health = e->maxHealth * share;
        TestBlocker::Make(at + engine::Vec3{0.3f, 0, 0})->Hold(e);
        return e;
    }
    struct Blast {
        float fullLost = 0;    // what the healthy enemy lost
        bool weakKilled = false;
        bool circleTaken = false;
    };
    Blast LayMine(bool bought) {
        Blast b;
        const engine::Vec3 at{-2, 1, 0};
        BaseEnemy* full = HeldEnemy(at, 1.0f);
        BaseEnemy* weak = HeldEnemy(at + engine::Vec3{0.1f, 0.1f, 0}, 0.05f);
        EXPECT_TRUE(full && weak);
        if (!full || !weak) return b;
        auto record = Record(bought);
        engine::Object* o = engine::Object::Create("item");
        auto* item = o->AddComponent<Item::LandMineItem>();
        item->SetData(record);
        item->Init(at);
        const float before = full->health;
        for (int i = 0; i < 3 * kFps; ++i) {
            Frames(1);
            for (HpTakenCircleBullet* c : h->Runtime()->FindObjectsOfType<HpTakenCircleBullet>(true))
                b.circleTaken = b.circleTaken || !c->IsPushToPool();
        }
        b.fullLost = before - full->health;
        b.weakKilled = weak->IsDeath();
        return b;
    }
};

TEST_F(LandMineStep, TheBoughtStepTakesAShareOfHealthAndFinishesTheWeak) {
    auto record = Record(true);
    ASSERT_TRUE(record);
    ASSERT_GT(record->BonusDamageHp, 0.0f) << "the last step brings a share of health";
    ASSERT_GT(record->HPPercentInstantDead, 0.05f) << "and a threshold above the weak enemy's health";
    Blast b = LayMine(true);
    EXPECT_TRUE(b.circleTaken) << "the mine laid no health circle";
    EXPECT_TRUE(b.weakKilled) << "the weak enemy survived the finishing blow";
    // The blast's damage, lowered by the enemy's defence, plus the share of its maximum health.
    EXPECT_GE(b.fullLost, record->BonusDamageHp * 100000 - 1) << "the share of health was not taken";
}

TEST_F(LandMineStep, WithoutTheStepTheBlastDoesItsDamageOnly) {
    Blast b = LayMine(false);
    EXPECT_FALSE(b.circleTaken);
    EXPECT_FALSE(b.weakKilled) << "a weak enemy with health to spare was finished without the step";
    EXPECT_GT(b.fullLost, 0.0f) << "the blast hits";
    EXPECT_LT(b.fullLost, 1000.0f);
}

// The freeze's last step: the enemies it catches lose its armour and resistance while they are
// slowed, and have them back afterwards.
class FrozenStep : public LandMineStep {
protected:
    std::shared_ptr<FrozenItemData> Frozen(bool bought) {
        auto& hub = BaseData::Instance();
        auto shipped =
            std::dynamic_pointer_cast<FrozenItemData>(hub.GetLocalData<PowerUpItemData>(LocalDataType::Item, 1));
        EXPECT_TRUE(shipped);
        if (!shipped) return nullptr;
        auto r = std::make_shared<FrozenItemData>(*shipped);
        if (bought)
            for (int step = 0; step <= LAST_STEP; ++step)
                if (auto up = hub.GetPowerUpUpgradeData(PowerType::Frozen, step)) PowerUpUpgradeRules::ApplyUpgrade(*up, *r);
        return r;
    }
    struct Freeze {
        float armorCut = 0, resistanceCut = 0;  // while slowed
        float armorAfter = 0, resistanceAfter = 0;
        float slowTime = 0;
    };
    Freeze Use(bool bought) {
        Freeze f;
        const engine::Vec3 at{-2, 1, 0};
        BaseEnemy* e = HeldEnemy(at, 1.0f);
        EXPECT_TRUE(e);
        if (!e) return f;
        e->armor = e->maxArmor = 50;
        e->resistance = e->maxResistance = 50;
        auto record = Frozen(bought);
        if (!record) return f;
        f.slowTime = record->SlowTime;
        engine::Object* o = engine::Object::Create("item");
        auto* item = o->AddComponent<Item::FrozenItem>();
        item->SetData(record);
        item->Init(e->Position());
        Frames(kFps / 2);
        f.armorCut = 50 - e->armor;
        f.resistanceCut = 50 - e->resistance;
        Frames(int((record->SlowTime + 1) * kFps));
        f.armorAfter = e->armor;
        f.resistanceAfter = e->resistance;
        return f;
    }
};

TEST_F(FrozenStep, TheBoughtStepLowersArmourAndResistanceWhileTheFreezeLasts) {
    auto record = Frozen(true);
    ASSERT_TRUE(record);
    ASSERT_GT(record->ReduceArmor, 0.0f);
    Freeze f = Use(true);
    EXPECT_FLOAT_EQ(f.armorCut, record->ReduceArmor);
    EXPECT_FLOAT_EQ(f.resistanceCut, record->ReduceResistance);
    EXPECT_FLOAT_EQ(f.armorAfter, 50) << "the armour comes back";
    EXPECT_FLOAT_EQ(f.resistanceAfter, 50);
}

TEST_F(FrozenStep, WithoutTheStepTheFreezeLeavesArmourAndResistanceAlone) {
    Freeze f = Use(false);
    EXPECT_FLOAT_EQ(f.armorCut, 0);
    EXPECT_FLOAT_EQ(f.resistanceCut, 0);
}

}  // namespace
