// A healing ward on a real battle field: when the battle ends with units standing in it, the
// ward ends too and leaves no healing effect behind.
#include <gtest/gtest.h>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/HealingWard.h"
#include "foundation/core/BulletIdConstants.h"
#include "tests/battle/harness/BattleHarness.h"

// Three hurt units are healed by a ward on a running battle, the battle is ended through
// UpdateUI(false), and then the effect must be gone and the health must stand still. The ward is
// given 60 s, far more than the test steps, so its own time cannot be what ends it.
TEST(WardEndOfBattleTest, EndOfBattleLeavesNoHealingOnUnitsInTheWard) {
    battletest::BattleHarness h({.mapId = 0, .seed = 3});
    h.Start();
    h.StepFrames(5);
    std::vector<BaseUnit*> units;
    for (int i = 0; i < 3; ++i) {
        engine::Object* o = engine::Object::Create("ally_in_ward");
        o->SetLayer(LayerConstants::ALLY);
        o->SetPosition({-30.0f + 0.3f * float(i), 30, 0});
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* u = o->AddComponent<BaseUnit>();
        u->maxHealth = 100;
        u->Init();
        // Set after Init and far below the maximum, so there is room for healing.
        u->health = 10;
        units.push_back(u);
    }
    auto* ward = BulletSpawner::Instance()->GetBullet<HealingWard>(BulletIdConstants::HEALING_WARD);
    ASSERT_NE(ward, nullptr);
    // The middle unit's place: the other two are 0.3 away, well within the radius of 1.5.
    ward->SetPosition({-29.7f, 30, 0});
    ward->healPerSec = 5;
    ward->Init(1.5f, 60, 0);
    h.StepFrames(70);
    for (BaseUnit* u : units) {
        EXPECT_TRUE(u->HasEffect(ward->myEffect));
        EXPECT_GT(u->health, 10);
    }
    GameController::Instance()->UpdateUI(false);
    h.StepFrames(3);
    for (BaseUnit* u : units) EXPECT_FALSE(u->HasEffect(ward->myEffect)) << "healing outlived the battle";
    float before = units[0]->health;
    for (int i = 0; i < 120; ++i) h.Step();
    EXPECT_FLOAT_EQ(units[0]->health, before);
}
