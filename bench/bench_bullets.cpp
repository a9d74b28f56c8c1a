// 2,000 bullets in flight with their hits: homing magic balls, arced arrows and damage circles
// fired at 200 enemies; every bullet that ends is fired again, so the count stays at 2,000.
// Time per frame of the bullets' frame loop, physics and trigger reports.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/core/bullets/BulletRegistry.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/interface/scenes/BattleScene.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIModule.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "foundation/time/UpdateManager.h"
#include "foundation/util/RandomUtils.h"

#ifndef GW_ASSETS_DIR
// Used when the build passes no directory. Being relative, it resolves against the working
// directory of the run.
#define GW_ASSETS_DIR "assets"
#endif

namespace {

// Links the two loops: a runtime step updates this component, which in turn ticks the update
// manager's singleton.
class FrameLoop : public engine::Component {
public:
    void Update() override { ModuleUpdateManager::UpdateManager::Instance().Update(); }
};

// The bullets' callbacks capture `this`, so a field must stay at its address while any are in
// flight; the unique_ptr and the declared destructor rule out copies and moves.
struct Field {
    std::unique_ptr<engine::Runtime> runtime;
    BulletSpawner* spawner = nullptr;
    std::vector<BaseEnemy*> enemies;
    int64_t hits = 0;

    Field() {
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        runtime->RegisterScene("bench", [](engine::Scene&) {});
        runtime->LoadScene("bench");
        BattleScene::RegisterComponents();
        engine::ui::RegisterComponents();
        // The singleton outlives a field, and the library may run the benchmark function several
        // times while choosing an iteration count, hence this call before the field's first object
        // is created.
        ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
        engine::Object* pools = engine::Object::Create("Pools");
        spawner = engine::Object::Create("Bullets", pools)->AddComponent<BulletSpawner>();
        engine::Object::Create("Effects", pools)->AddComponent<EffectSpawner>();
        pools->AddComponent<FrameLoop>();
        // Seeded before the first draw, so positions and targets come from the same sequence in
        // every run.
        RandomUtils::Seed(5);
        for (int i = 0; i < 200; ++i) {
            engine::Object* o = engine::Object::Create("enemy");
            o->SetLayer(LayerConstants::ENEMY);
            o->SetPosition({RandomUtils::Range(-20.0f, 20.0f), RandomUtils::Range(-12.0f, 12.0f), 0});
            o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
            auto* e = o->AddComponent<BaseEnemy>();
            // Floats near 1e12 lie 65,536 apart, so subtracting a small amount such as 1 leaves
            // the value unchanged.
            e->maxHealth = 1e12f;
            e->Init();
            enemies.push_back(e);
        }
    }
    ~Field() {
        // Reset by hand because members are destroyed only after the destructor's body, which
        // would put the runtime's end after the call below.
        runtime.reset();
        ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
    }

    // Relies on the integer Range() leaving out its upper bound: 200 enemies need an index from 0
    // to 199.
    BaseEnemy* AnyEnemy() { return enemies[size_t(RandomUtils::Range(0, int(enemies.size())))]; }
    engine::Vec3 From() { return {RandomUtils::Range(-20.0f, 20.0f), RandomUtils::Range(-12.0f, 12.0f), 0}; }

    // Callbacks pass the same `kind` on, so the mix holds: kinds 0 to 1999 give 667 balls, 667
    // arrows and 666 circles. If GetBullet() returns null, no callback is set and that chain ends.
    void Fire(int kind) {
        switch (kind % 3) {
        case 0:
            if (auto* b = spawner->GetBullet<MagicBall>(BulletIdConstants::MAGIC_BALL)) {
                b->SetPosition(From());
                b->Init(1, nullptr, AnyEnemy(), [this, kind] { ++hits, Fire(kind); });
            }
            break;
        case 1:
            if (auto* a = spawner->GetBullet<Arrow>(BulletIdConstants::ARROW)) {
                BaseEnemy* t = AnyEnemy();
                // Starts 6 units to the target's left, so the distance at launch is equal for
                // every arrow, unlike the balls.
                a->SetPosition(t->Position() + engine::Vec3{-6, 0, 0});
                a->Init(1, 1.0f, nullptr, t, [this, kind](BaseUnit*) { ++hits, Fire(kind); }, 0.2f);
            }
            break;
        default:
            // Two callbacks share the work: one counts each unit reported, the other fires the
            // successor, so a circle reporting three units adds three hits but one new circle.
            if (auto* c = spawner->GetBullet<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE))
                c->Init(1, 1.0f, DamageType::MAGIC, AttackType::AOE, AnyEnemy()->Position(), nullptr, nullptr,
                        [this](BaseUnit*) { ++hits; }, RandomUtils::Range(0.0f, 1.0f), false,
                        [this, kind] { Fire(kind); }, LayerConstants::ENEMY_ONLY, false);
            break;
        }
    }
};

void BM_BulletsInFlight(benchmark::State& state) {
    Field field;
    int count = int(state.range(0));
    for (int i = 0; i < count; ++i) field.Fire(i);
    field.runtime->RunFrames(120);  // every kind in its steady cycle
    int64_t out = 0, frames = 0;
    // Drops the warm-up's hits, so the average below covers timed frames only.
    field.hits = 0;
    for (auto _ : state) {
        field.runtime->Step();
        out += field.spawner->ActiveCount();
        ++frames;
    }
    state.counters["bullets_out"] = double(out) / double(frames ? frames : 1);
    state.counters["hits_per_frame"] = double(field.hits) / double(frames ? frames : 1);
    // Items are frames here, so the reported item rate reads as frames per second.
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BulletsInFlight)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
