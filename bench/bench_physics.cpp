// Physics step with the battle's load of moving trigger circles, and the cost of animator
// updates for a field of animated units.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
    Console::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    // The fixed seed gives the same positions and velocities on each run with the same standard
    // library, so timings can be compared.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> px(-20, 20), py(-12, 12), v(-2, 2);
    struct Mover { Object* o; Vec2 vel; };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        Object* o = Object::Create("u");
        // Indices 0, 3, 6 and so on become ranges. With 2,000 objects that makes 667 ranges of
        // radius 2.5 and 1,333 bodies of radius 0.4, on separate layers.
        bool range = i % 3 == 0; // a detection range for every two unit bodies
        o->SetLayer(range ? 11 : 8);
        o->SetPosition({px(rng), py(rng), 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetTrigger(true);
        c->SetRadius(range ? 2.5f : 0.4f);
        movers.push_back({o, {v(rng), v(rng)}});
    }
    // The first simulation meets all the new colliders at once, so it runs before timing starts.
    Physics2D::Simulate(1.0f / 60.0f);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (auto& m : movers) {
            Vec3 p = m.o->position();
            p.x += m.vel.x * dt;
            p.y += m.vel.y * dt;
            // The object may overshoot the edge by one step and is not clamped. Reversing the
            // velocity brings it back on the next step: from x 19.99 at speed 2 it moves to about
            // 20.02, turns, and returns to 19.99.
            if (p.x < -20 || p.x > 20) m.vel.x = -m.vel.x;
            if (p.y < -12 || p.y > 12) m.vel.y = -m.vel.y;
            m.o->SetPosition(p);
        }
        Physics2D::Simulate(dt);
    }
    // This is the number of pairs at the end of the run, not an average over the steps.
    state.counters["touching_pairs"] = static_cast<double>(Physics2D::TouchingPairCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The attack state returns to idle through its exit time, with no trigger needed. The move state
// loops until a trigger takes it out, and since the loop below sets only attack and move, a moving
// unit leaves through attack.
const char* kUnitController = R"({
  "parameters": [ { "name": "attack", "type": "trigger" }, { "name": "move", "type": "trigger" },
                  { "name": "idle", "type": "trigger" }, { "name": "attack_speed", "type": "float", "default": 1 },
                  { "name": "left", "type": "bool" } ],
  "defaultState": "idle",
  "states": [
    { "name": "idle", "tag": "idle", "length": 1, "loop": true,
      "frames": [ { "time": 0, "sprite": "u/idle_0" }, { "time": 0.5, "sprite": "u/idle_1" } ],
      "transitions": [ { "to": "attack", "conditions": [ { "param": "attack", "mode": "if" } ] },
                       { "to": "move", "conditions": [ { "param": "move", "mode": "if" } ] } ] },
    { "name": "move", "tag": "move", "length": 0.6, "loop": true,
      "transitions": [ { "to": "idle", "conditions": [ { "param": "idle", "mode": "if" } ] },
                       { "to": "attack", "conditions": [ { "param": "attack", "mode": "if" } ] } ] },
    { "name": "attack", "tag": "attack", "length": 0.5, "speedParameter": "attack_speed",
      "events": [ { "time": 0.3, "function": "Hit" } ],
      "transitions": [ { "to": "idle", "hasExitTime": true, "exitTime": 1 } ] } ],
  "anyState": []
})";

void BM_AnimatorUpdate(benchmark::State& state) {
    Console::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, {}}};
    auto ctrl = AnimatorController::FromText(kUnitController, "bench_unit");
    struct Hit : Component {
        int n = 0;
        // The message name must match the event's "function" in kUnitController, or the counter
        // would not hear the attack event.
        void Awake() override { OnMessage("Hit", [this] { ++n; }); }
    };
    std::vector<Animator*> anims;
    for (int i = 0; i < count; ++i) {
        Object* o = Object::Create("unit");
        o->AddComponent<Hit>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(ctrl);
        // The controller declares this parameter, so it is set after SetController. The speeds
        // cycle through 1, 1.25, 1.5, 1.75 and 2, which keeps the units from attacking in step.
        a->SetFloat("attack_speed", 1.0f + static_cast<float>(i % 5) * 0.25f);
        anims.push_back(a);
    }
    int frame = 0;
    // The names are hashed once here, so the loop does not pay for string hashing.
    const int attack = Animator::StringToHash("attack"), move = Animator::StringToHash("move");
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < anims.size(); ++i) {
            // Adding the index spreads the triggers over the frames. Among 1,000 units, 25 get the
            // attack trigger in each frame and about 10 get move. Attack wins when both divisors
            // match.
            if ((frame + static_cast<int>(i)) % 40 == 0) anims[i]->SetTrigger(attack);
            else if ((frame + static_cast<int>(i)) % 97 == 0) anims[i]->SetTrigger(move);
            // Animators are advanced directly and the runtime is not stepped, so the rest of the
            // frame stays out of the figure.
            anims[i]->Advance(1.0f / 60.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
