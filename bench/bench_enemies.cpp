// The enemy pool and the enemy frame step: taking an enemy out and putting it back (record
// applied, wave scaling, lane start), and one battle frame of 500 enemies walking their lanes or
// fighting blockers, with the cost per enemy.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/core/map/WayPoint.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

std::string QuietFile() {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0,0,0,,500,100000,10,20,18,10,\n";
}

std::unique_ptr<battletest::BattleHarness> Quiet() {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = 9;
    o.mapFile = QuietFile();
    auto h = std::make_unique<battletest::BattleHarness>(o);
    h->Start();
    h->StepUntil([&] { return h->MapReady() && h->Controller(); });
    return h;
}

// A long zigzag lane that nobody reaches the end of while measured.
Map::WayPoint LongLane(float y) {
    Map::WayPoint wp;
    for (int i = 0; i < 400; ++i) wp.points.push_back({float(i) * 0.5f, y + float(i % 2) * 0.5f, 0});
    return wp;
}

void BM_PoolTakeAndPush(benchmark::State& state) {
    auto h = Quiet();
    auto* spawner = EnemySpawner::Instance();
    Map::WayPoint lane = LongLane(0);
    for (auto _ : state) {
        BaseEnemy* e = spawner->GetEnemy(int(state.range(0)), 0.2f, 0.1f, 0, 0, 0.05f);
        e->Init(&lane);
        spawner->PushEnemy(e);
        benchmark::DoNotOptimize(e);
    }
}

// A blocker that keeps its health.
class Wall : public BaseUnit {
public:
    void TakeDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) override {}
};

void BM_EnemyFrames(benchmark::State& state) {
    const int count = 500;
    bool fighting = state.range(0) == 1;
    auto h = Quiet();
    auto* spawner = EnemySpawner::Instance();
    std::vector<Map::WayPoint> lanes;
    lanes.reserve(8);
    for (int i = 0; i < 8; ++i) lanes.push_back(LongLane(float(i)));
    engine::Object* o = engine::Object::Create("wall");
    auto* wall = o->AddComponent<Wall>();
    wall->maxHealth = 1;
    wall->Init();
    for (int i = 0; i < count; ++i) {
        BaseEnemy* e = spawner->GetEnemy(i % 12);
        e->Init(&lanes[size_t(i % 8)]);
        e->maxHealth = e->health = 1e9f;
        if (fighting) {
            e->GetChallenged(wall);
            e->OnTargetComeClose(wall);
        }
    }
    for (auto _ : state) h->Step();
    state.counters["enemies"] = double(spawner->ActiveEnemies().size());
    state.counters["enemy_frames_per_s"] =
        benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PoolTakeAndPush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyFrames)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);
