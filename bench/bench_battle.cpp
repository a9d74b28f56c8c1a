// Frames of a battle with 100 to 5,000 enemies walking the lanes of the two-gate map, with a
// few shooters at work: time per frame and simulated seconds per second of CPU time. Beside
// each real frame runs a plain-array battle of the same size (the same lanes, the towers at the
// same spots with brute-force range checks and splash), so that `x_plain`, the cost of a real
// frame over a plain one measured in the same run, says how far the battle is from a bare loop
// on a shared, noisy machine. Both are timed in the thread's own CPU time, which the machine's
// other work does not inflate.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <vector>

#include "battle/towers/TowerSpawner.h"
#include "battle/towers/BaseTower.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

// The bare loop: enemies step along their lanes, towers count down and hit the first enemy in
// range and everyone within the splash around it.
struct PlainBattle {
    struct Enemy {
        engine::Vec2 p;
        const std::vector<engine::Vec2>* lane;
        size_t next;
        float hp;
    };
    struct Tower {
        engine::Vec2 p;
        float cooldown;
    };
    std::vector<std::vector<engine::Vec2>> lanes;
    std::vector<Enemy> enemies;
    std::vector<Tower> towers;
    float speed = 1.0f, range = 3.0f, splash = 1.0f, reload = 1.0f, damage = 10.0f;
    int64_t hits = 0;

    void Step(float dt) {
        for (Enemy& e : enemies) {
            if (e.next >= e.lane->size() || e.hp <= 0) {
                e = {(*e.lane)[0], e.lane, 1, 100.0f};
                continue;
            }
            e.p = engine::Vec2::MoveTowards(e.p, (*e.lane)[e.next], speed * dt);
            if (e.p == (*e.lane)[e.next]) ++e.next;
        }
        for (Tower& t : towers) {
            t.cooldown -= dt;
            if (t.cooldown > 0) continue;
            const Enemy* target = nullptr;
            for (const Enemy& e : enemies)
                if ((e.p - t.p).SqrLength() <= range * range) {
                    target = &e;
                    break;
                }
            if (!target) continue;
            t.cooldown = reload;
            engine::Vec2 at = target->p;
            for (Enemy& e : enemies)
                if ((e.p - at).SqrLength() <= splash * splash) {
                    e.hp -= damage;
                    ++hits;
                }
        }
    }
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_BattleFrames(benchmark::State& state) {
    int enemies = int(state.range(0));
    battletest::BattleOptions o;
    o.mapId = 1;
    o.seed = 42;
    o.mapFile = battletest::CrowdMapFile(enemies);
    battletest::BattleHarness h(o);
    battletest::ScriptedPlayer p;
    for (int spot : {4, 5, 6, 7, 8, 9}) p.Build(spot % 2 == 0 ? 0 : 2, spot);
    p.CallWave();
    for (int i = 0; i < 60 * 60 && p.Pending() > 0; ++i) h.Step(&p);
    // Every enemy out and walking.
    h.StepFrames(150);

    PlainBattle plain;
    const auto& active = EnemySpawner::Instance()->ActiveEnemies();
    plain.lanes.reserve(active.size());
    for (BaseEnemy* e : active) {
        std::vector<engine::Vec2> lane;
        for (const engine::Vec3& q : e->Lane()) lane.push_back(q.xy());
        if (lane.size() < 2) continue;
        plain.lanes.push_back(std::move(lane));
    }
    for (size_t i = 0; i < plain.lanes.size(); ++i) {
        const auto& lane = plain.lanes[i];
        size_t seg = i % (lane.size() - 1);
        plain.enemies.push_back({lane[seg], &lane, seg + 1, 100.0f});
    }
    for (BaseTower* t : TowerSpawner::Instance()->TowersActive())
        plain.towers.push_back({t->gameObject()->position().xy(), 0.0f});

    double realSeconds = 0, plainSeconds = 0;
    int64_t onField = 0, frames = 0;
    for (auto _ : state) {
        // The battle's own frame: the harness's per-frame digest (its replay record) is left out.
        double t0 = ThreadSeconds();
        h.Runtime()->Step();
        double t1 = ThreadSeconds();
        plain.Step(1.0f / 60.0f);
        double t2 = ThreadSeconds();
        benchmark::DoNotOptimize(plain.hits);
        realSeconds += t1 - t0;
        plainSeconds += t2 - t1;
        onField += int64_t(EnemySpawner::Instance()->ActiveEnemies().size());
        ++frames;
    }
    state.counters["enemies_on_field"] = double(onField) / double(frames);
    state.counters["plain_enemies"] = double(plain.enemies.size());
    state.counters["real_ms"] = realSeconds * 1000.0 / double(frames);
    state.counters["plain_ms"] = plainSeconds * 1000.0 / double(frames);
    state.counters["x_plain"] = plainSeconds > 0 ? realSeconds / plainSeconds : 0;
    state.counters["sim_s_per_cpu_s"] = double(frames) / 60.0 / realSeconds;
}

} // namespace

BENCHMARK(BM_BattleFrames)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);
