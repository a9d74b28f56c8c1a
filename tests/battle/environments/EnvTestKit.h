#pragma once
// Helpers of the environment tests: a quiet battle on map 0 (nothing walks until the test acts),
// environments made from their templates under the map's "Environment" child, and enemies that
// stand where the test puts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "tests/battle/harness/BattleHarness.h"

namespace envtest {

constexpr int kFps = 60;

// Wave 0 waits for the player; its second spawn comes so late that the battle never ends by itself.
inline std::string QuietMap() {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0,0,0,,500,20,1000,1000,18,10,\n"
           "0,1,600,0,0,,,,,,,,\n"
           "1,0,0,0,0,,,,,,,,\n";
}

inline battletest::BattleOptions Quiet(uint64_t seed = 5,
                                       Data::DifficultyType difficulty = Data::DifficultyType::NORMAL) {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = seed;
    o.difficulty = difficulty;
    o.mapFile = QuietMap();
    return o;
}

class EnvWorld {
public:
    explicit EnvWorld(battletest::BattleOptions options = Quiet()) : h(std::move(options)) {
        h.Start();
        EXPECT_TRUE(h.StepUntil([this] { return h.MapReady(); }, 600));
    }

    // The scenery root of the running map.
    engine::Object* EnvironmentRoot() {
        auto* map = h.Controller()->mapObject;
        return map ? map->FindChild("Environment") : nullptr;
    }

    // An environment from "Environments/<name>" placed at `at` (depth z = y / 10).
    engine::Object* Place(const std::string& name, engine::Vec3 at) {
        engine::Object* o = engine::Resources::Instantiate("Environments/" + name, EnvironmentRoot());
        EXPECT_NE(o, nullptr) << name;
        if (o) o->SetPosition(Environments::Depth(at));
        return o;
    }
    template <class T>
    T* PlaceComponent(const std::string& name, engine::Vec3 at) {
        engine::Object* o = Place(name, at);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // An enemy of the kind from the pool, standing at `at` (it is never started on a lane).
    BaseEnemy* Enemy(engine::Vec3 at, int id = 0, bool flying = false, float health = 5000) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id);
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->Init();  // current stats from the record; it never walks
        // Shipped templates may not carry a body yet; contacts need one.
        if (!e->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            e->gameObject()->SetLayer(8);
            e->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        }
        e->maxHealth = e->health = health;
        e->gameObject()->SetPosition(Environments::Depth(at));
        if (flying) e->myType = {UnitType::FLY};
        return e;
    }

    void Seconds(float s) { h.StepFrames(int64_t(s * kFps + 0.5f)); }
    void Frames(int n) { h.StepFrames(n); }
    // Starts the first wave (the start-wave button, twice).
    void CallWave() {
        for (int i = 0; i < 120 && h.CallNextWave() != battletest::BattleHarness::Outcome::Done; ++i) h.Step();
        h.Step();
    }

    battletest::BattleHarness h;
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Console::AddSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Console::RemoveSink(id_); }
    bool Has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

} // namespace envtest
