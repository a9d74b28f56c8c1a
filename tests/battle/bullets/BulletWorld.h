/*
 * Each test gets its own runtime with an empty scene, and SetUp hangs the two spawners under one
 * object whose frame component drives the shared update manager. A test places units with
 * MakeUnit, takes a bullet by id with Take, starts it with the bullet's own Init, and then lets
 * time pass through Frames or Seconds. The units record what reaches their TakeDamage, so outcomes
 * are read from the unit as well as from the bullet's callbacks and pool state.
 */
#pragma once
// A small headless battlefield for bullet tests: the bullet and effect pools, the battle's frame
// loop and units on their physics layers, stepped in fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/BulletRegistry.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/interface/scenes/BattleScene.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIModule.h"
#include "foundation/core/Constants.h"
#include "foundation/time/UpdateManager.h"

#ifndef GW_ASSETS_DIR
// Used when the build passes no path; being relative, it depends on the directory the tests are
// run from.
#define GW_ASSETS_DIR "assets"
#endif

namespace bullettest {

// Steps the battle's update manager once a frame, as the battle controller does.
class FrameLoop : public engine::Component {
public:
    void Update() override { ModuleUpdateManager::UpdateManager::Instance().Update(); }
};

// A unit that counts the hits reaching its damage step.
template <class Base>
class Dummy : public Base {
public:
    int hits = 0;
    float lastDamage = 0;
    DamageType lastType = DamageType::PHYSICS;
    AttackType lastAttack = AttackType::MELEE;
    // Null both before any hit and after a hit without a shooter, so read it together with hits.
    BaseUnit* lastAttacker = nullptr;
    // Records the damage as passed in, before the base class handles it, so lastDamage need not
    // equal the health lost.
    void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* t) override {
        ++hits;
        lastDamage = damage;
        lastType = type;
        lastAttack = attack;
        lastAttacker = attacker;
        Base::TakeDamage(damage, type, attack, attacker, t);
    }
};
using DummyEnemy = Dummy<BaseEnemy>;
using DummyAlly = Dummy<BaseUnit>;

class BulletWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        runtime->RegisterScene("bullets", [](engine::Scene&) {});
        runtime->LoadScene("bullets");
        BattleScene::RegisterComponents();
        engine::ui::RegisterComponents();
        // The manager is a singleton shared by all tests, so it is reset before the spawners and
        // the frame loop exist; resetting later could drop what they register.
        ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
        engine::Object* pools = engine::Object::Create("Pools");
        spawner = engine::Object::Create("Bullets", pools)->AddComponent<BulletSpawner>();
        effects = engine::Object::Create("Effects", pools)->AddComponent<EffectSpawner>();
        pools->AddComponent<FrameLoop>();
    }
    void TearDown() override {
        // The runtime goes first, while the manager is still there for components that reach it as
        // they are destroyed.
        runtime.reset();
        ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
    }

    template <class T = DummyEnemy>
    T* MakeUnit(engine::Vec3 at, float health = 100, bool fly = false, float radius = 0.3f) {
        bool enemy = std::is_base_of_v<BaseEnemy, T>;
        engine::Object* o = engine::Object::Create(enemy ? "enemy" : "ally");
        o->SetLayer(enemy ? LayerConstants::ENEMY : LayerConstants::ALLY);
        o->SetPosition(at);
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        auto* u = o->AddComponent<T>();
        // Health and type are set ahead of Init so that it sees them; a test that wants a wounded
        // unit lowers health after MakeUnit returns.
        u->maxHealth = health;
        if (fly) u->myType.push_back(UnitType::FLY);
        u->Init();
        return u;
    }
    template <class T>
    T* Take(int id) {
        T* b = spawner->GetBullet<T>(id);
        // An ASSERT cannot be used in a function that returns a value, so a null bullet is
        // reported but still returned.
        EXPECT_NE(b, nullptr) << "bullet " << id;
        return b;
    }
    void Frames(int n) { runtime->RunFrames(n); }
    // Half a frame is added before truncating, so a product just under a whole number loses no
    // frame: 0.25 s gives 15 frames, 0.69 s gives 41.
    void Seconds(float s) { runtime->RunFrames(int(s * 60.0f + 0.5f)); }

    std::unique_ptr<engine::Runtime> runtime;
    BulletSpawner* spawner = nullptr;
    EffectSpawner* effects = nullptr;
};

} // namespace bullettest
