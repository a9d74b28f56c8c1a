#pragma once
// Small helpers of the enemy tests: a battle runtime on map 0 with nothing spawned, hand-made
// lanes and a blocker that records how the enemy it holds treats it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "tests/battle/harness/BattleHarness.h"

namespace enemytest {

constexpr int kFps = 60;
// Frames from an attack order to the hit frame of the templates' attack clips (0.25 s in).
constexpr int kHitFrames = kFps / 2;

// A map file with one far-off spawn so that the battle stands still until the test acts.
inline std::string QuietMap() {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0,0,0,,500,20,10,20,18,10,\n";
}

inline battletest::BattleOptions Quiet(uint64_t seed = 3) {
    battletest::BattleOptions o;
    o.mapId = 0;
    o.seed = seed;
    o.mapFile = QuietMap();
    return o;
}

inline std::unique_ptr<Map::WayPoint> Lane(std::vector<engine::Vec3> points) {
    auto wp = std::make_unique<Map::WayPoint>();
    wp->points = std::move(points);
    return wp;
}

// A blocker: it challenges, stands beside the enemy and counts the enemy's calls.
class TestBlocker : public BaseUnit {
public:
    int cancelled = 0;
    bool hittable = false;  // takes the damage its targets throw back
    bool CheckCanTakeDamage() const override { return hittable; }
    void OnCancelCombat() override {
        ++cancelled;
        target.Reset();
    }
    static TestBlocker* Make(engine::Vec3 at, float health = 1000) {
        engine::Object* o = engine::Object::Create("blocker");
        o->SetPosition(at);
        o->SetLayer(LayerConstants::ALLY);
        auto* body = o->AddComponent<engine::CircleCollider2D>();
        body->SetRadius(0.2f);
        body->SetTrigger(true);
        auto* b = o->AddComponent<TestBlocker>();
        b->maxHealth = health;
        b->Init();
        return b;
    }
    void Hold(BaseEnemy* e) {
        target = e;
        e->GetChallenged(this);
        e->OnTargetComeClose(this);
    }
};

// A skill that counts its plays.
class CountingSkill : public Skill::BaseSkillEnemy {
public:
    int played = 0;
    int stopped = 0;
    void PlaySkill() override {
        BaseSkillEnemy::PlaySkill();
        ++played;
    }
    void OnOwnerStop() override {
        BaseSkillEnemy::OnOwnerStop();
        ++stopped;
    }
};

inline SkillData Record(std::initializer_list<std::pair<const std::string, float>> values) {
    // Written as a table row would hold them.
    std::map<std::string, std::string> row;
    for (const auto& [column, value] : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        row[column] = text;
    }
    SkillData d;
    d.ParseData(&row);
    return d;
}

class EnemyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<battletest::BattleHarness>(Quiet());
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady() && h->Controller(); }));
        spawner = EnemySpawner::Instance();
        ASSERT_NE(spawner, nullptr);
    }
    void TearDown() override { h.reset(); }

    // An enemy of the kind walking `lane` (kept alive by the fixture).
    BaseEnemy* Spawn(int id, std::vector<engine::Vec3> lane) {
        lanes.push_back(Lane(std::move(lane)));
        BaseEnemy* e = spawner->GetEnemy(id);
        if (!e) return nullptr;
        e->Init(lanes.back().get());
        EventManager::OnNewEnemySpawned(e);
        return e;
    }
    void Frames(int n) { h->StepFrames(n); }

    std::unique_ptr<battletest::BattleHarness> h;
    EnemySpawner* spawner = nullptr;
    std::vector<std::unique_ptr<Map::WayPoint>> lanes;
};

}  // namespace enemytest
