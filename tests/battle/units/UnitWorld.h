#pragma once
// A small battle world for unit and effect tests (header-only, shared with bench/): a headless
// runtime on the shipped assets, the effect pool, fixed 1/60 s frames that also step the battle's
// update loop, and a unit kind that records its stuns and what its range reports.
#include <memory>
#include <string>
#include <vector>

#include "battle/core/effects/EffectRegistry.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/time/UpdateManager.h"

#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace unittest {

class TestUnit : public BaseUnit, public HasRangeUnit {
public:
    int stuns = 0, releases = 0;
    std::vector<BaseUnit*> entered, left;
    void Stun(float) override {
        ++stuns;
        SetIsStun(true);
    }
    void RemoveStun() override {
        ++releases;
        SetIsStun(false);
    }
    void OnDetectEnemyInRange(BaseUnit* enemy) override { entered.push_back(enemy); }
    void OnEnemyGetOutRange(BaseUnit* enemy) override { left.push_back(enemy); }
    bool CheckCanTakeDamage() const override { return !IsDeath(); }
};

class UnitWorld {
public:
    UnitWorld() {
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        runtime->RegisterScene("units", [](engine::Scene&) {});
        runtime->LoadScene("units");
        runtime->Step();
        RegisterBattleEffectComponents();
        spawner = engine::Object::Create("Effects")->AddComponent<EffectSpawner>();
    }
    ~UnitWorld() {
        ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
        runtime.reset();
    }

    // A unit with the given stats, current values equal to the maxima.
    template <class T = TestUnit>
    T* Unit(float health = 100, float armor = 0, float resistance = 0, std::vector<UnitType> types = {UnitType::GROUND}) {
        auto* o = engine::Object::Create("unit_" + std::to_string(++made));
        T* u = o->AddComponent<T>();
        u->maxHealth = health;
        u->maxArmor = armor;
        u->maxResistance = resistance;
        u->maxMoveSpeed = 1;
        u->maxAttackSpeed = 1;
        u->minDamage = 10;
        u->maxDamage = 20;
        u->myType = std::move(types);
        u->Init();
        return u;
    }
    template <class T>
    T* Effect(int id) {
        return spawner->GetEffect<T>(id);
    }
    // Frames of 1/60 s; the battle's update loop steps after each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Step();
            ModuleUpdateManager::UpdateManager::Instance().Update();
        }
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    std::unique_ptr<engine::Runtime> runtime;
    EffectSpawner* spawner = nullptr;
    int made = 0;
};

} // namespace unittest
