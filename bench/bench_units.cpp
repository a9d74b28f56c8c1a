// The unit base under load: 1,000 units trading hits through the damage road while slows, stat
// changes and poisons come and go on them (time per hit, per battle frame), and the target search
// of 100 shooters with detection circles over 500 walking enemies (time per battle frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/units/UnitRanges.h"
#include "engine/core/Console.h"
#include "engine/physics/Collider2D.h"
#include "foundation/util/RandomUtils.h"
#include "tests/battle/units/UnitWorld.h"

using unittest::TestUnit;
using unittest::UnitWorld;
using EFFECT_TYPE = DynamicEffect::EFFECT_TYPE;

namespace {

// Log lines go to a sink that drops them (a missing table row would otherwise print each time).
void Quiet() {
    static int sink = engine::Console::AddSink([](engine::LogLevel, std::string_view) {});
    (void)sink;
}

struct Arena {
    UnitWorld world;
    std::vector<TestUnit*> units;
    size_t next = 0;

    explicit Arena(int n) {
        RandomUtils::Seed(42);
        for (int i = 0; i < n; ++i) {
            TestUnit* u = world.Unit(500, float(i % 60), float(i % 40));
            u->maxCritChance = u->critChance = 20;
            u->maxCritDamage = u->critDamage = 50;
            units.push_back(u);
        }
    }
    // One hit of unit i on another, now and then with an effect put on the victim.
    void Hit(size_t i) {
        TestUnit* a = units[i];
        TestUnit* t = units[(i * 7 + 13 + next++) % units.size()];
        if (t == a) return;
        if (t->IsDeath()) t->Init();
        a->EventAttack(a->GetDamageRandom(), (i & 1) ? DamageType::PHYSICS : DamageType::MAGIC, AttackType::RANGED, a, t);
        switch (next % 16) {
        case 0:
            if (auto* s = world.Effect<SlowEffect>(19)) {
                s->SetSlowData(30, 1.5f, t);
                s->Init();
            }
            break;
        case 5:
            if (auto* e = world.Effect<AffectStatEffect>(113)) {
                e->SetAffectData(0.1f, true, a, t, EFFECT_TYPE::ARMOR, StatType::ARMOR, false, 2);
                e->Init();
            }
            break;
        case 10:
            if (auto* p = world.Effect<PoisonEffect>(21)) {
                p->SetPoisonData(2, t->Position(), t, 1, 3, a, 0, 0);
                p->Init();
            }
            break;
        default: break;
        }
    }
};

void BM_DamageRoadHitWithEffects(benchmark::State& state) {
    Quiet();
    Arena arena(1000);
    size_t i = 0;
    for (auto _ : state) {
        arena.Hit(i);
        i = (i + 1) % arena.units.size();
        if (i == 0) arena.world.Frames(1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["effects_live"] = double(arena.world.spawner->numberEffect);
}
BENCHMARK(BM_DamageRoadHitWithEffects);

// A battle frame: every one of the 1,000 units hits once, then the frame steps effects and timers.
void BM_DamageRoadFrameOf1000Hits(benchmark::State& state) {
    Quiet();
    Arena arena(1000);
    for (auto _ : state) {
        for (size_t i = 0; i < arena.units.size(); ++i) arena.Hit(i);
        arena.world.Frames(1);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DamageRoadFrameOf1000Hits)->Unit(benchmark::kMillisecond);

class Shooter : public TestUnit {
public:
    void OnDetectEnemyInRange(BaseUnit* enemy) override {
        enemyInSight.emplace_back(enemy);
        if (!target) target = enemy;
    }
    void OnEnemyGetOutRange(BaseUnit* enemy) override {
        std::erase_if(enemyInSight, [&](const engine::Ref<BaseUnit>& r) { return r.Get() == enemy || !r; });
        if (target.Get() == enemy) target = enemyInSight.empty() ? nullptr : enemyInSight.front().Get();
    }
};

// 100 shooters on a grid with circles of radius 3, 500 enemies walking across them; each frame
// the physics step reports entries and exits and every shooter picks its third enemy in sight.
void BM_TargetSearch500Enemies100Shooters(benchmark::State& state) {
    Quiet();
    UnitWorld world;
    std::vector<Shooter*> shooters;
    for (int i = 0; i < 100; ++i) {
        Shooter* s = world.Unit<Shooter>(100);
        s->gameObject()->SetPosition({float(i % 10) * 4.0f, float(i / 10) * 4.0f});
        engine::Object* r = engine::Object::Create("range", s->gameObject());
        r->SetLayer(11);
        auto* c = r->AddComponent<engine::CircleCollider2D>();
        c->SetTrigger(true);
        c->SetRadius(3);
        r->AddComponent<Unit::range>()->SetHost(s);
        shooters.push_back(s);
    }
    std::vector<TestUnit*> enemies;
    for (int i = 0; i < 500; ++i) {
        TestUnit* e = world.Unit(100);
        e->gameObject()->SetLayer(8);
        e->gameObject()->SetPosition({float(i % 50) * 0.8f - 4.0f, float(i / 50) * 4.0f});
        e->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        enemies.push_back(e);
    }
    world.Frames(1);
    int frame = 0;
    BaseUnit* sink = nullptr;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < enemies.size(); ++i) {
            engine::Object* o = enemies[i]->gameObject();
            engine::Vec3 p = o->position();
            p.x += 0.05f;
            if (p.x > 40) p.x = -4;
            o->SetPosition(p);
        }
        world.Frames(1);
        for (Shooter* s : shooters) sink = s->FindEnemyDectected(2);
        benchmark::DoNotOptimize(sink);
    }
    size_t seen = 0;
    for (Shooter* s : shooters) seen += s->enemyInSight.size();
    state.counters["in_sight_avg"] = double(seen) / double(shooters.size());
}
BENCHMARK(BM_TargetSearch500Enemies100Shooters)->Unit(benchmark::kMillisecond);

} // namespace
