/*
 * Sets up a small battle for each test and lets the test drive it by hand. The boss rows are put
 * into the shared data hub once, then the fixture starts a harness and waits until map and
 * controller are ready. Spawn takes an enemy from the pool, starts it on a lane the fixture owns
 * and announces it, and the test moves the battle on with Frames, Seconds or Until. Kills are
 * gathered by an event handler that captures the fixture, so it is taken off before the fixture
 * goes.
 */
#pragma once
// Helpers of the boss tests: a battle on map 0 with nothing spawned, bosses taken from the pool
// with their shipped templates and rows, blockers that stand beside them, and frame stepping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/map/MapController.h"
#include "battle/core/map/WayPoint.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/enemies/bosses/BossCamera.h"
#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Resources.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/TimeManager.h"
#include "tests/battle/harness/BattleHarness.h"

namespace bosstest {

constexpr int kFps = 60;

// One wave row is enough to give the map its start values, 500 gold and 20 health. The lane and
// tower_lock columns are left empty.
inline std::string QuietMap() {
    return "wave,no,time,enemy_id,gate,lane,gold,health,time_show_button_next,time_auto_next_wave,rate_3_star,"
           "rate_2_star,tower_lock\n"
           "0,0,0,0,0,,500,20,10,20,18,10,\n";
}

// The caller owns the lane and must keep it alive as long as an enemy walks it, since enemies are
// given a bare pointer.
inline std::unique_ptr<Map::WayPoint> Lane(std::vector<engine::Vec3> points) {
    auto wp = std::make_unique<Map::WayPoint>();
    for (auto p : points) wp->AddPoint(p);
    return wp;
}

// The healing effect of that template on the unit, or none.
inline HealingEffect* HealingOn(const BaseUnit* u, int id) {
    // A null unit has no effects, so the result can be tested without a check before the call. An
    // entry whose object is gone gives a null cast and is passed over.
    if (!u) return nullptr;
    for (const auto& ref : u->myEffects)
        if (auto* heal = dynamic_cast<HealingEffect*>(ref.Get()); heal && heal->id == id) return heal;
    return nullptr;
}

// A unit of the player's side: it holds the enemy it challenges and counts its releases.
class Blocker : public BaseUnit {
public:
    int cancelled = 0;
    bool CheckCanTakeDamage() const override { return true; }
    void OnCancelCombat() override {
        ++cancelled;
        target.Reset();
    }
    // Health and type are set before Init, which starts the unit from them; tests take health
    // equal to maxHealth as the unhurt state. The caller destroys the object itself.
    static Blocker* Make(engine::Vec3 at, float health = 1000, bool flying = false) {
        engine::Object* o = engine::Object::Create("blocker");
        o->SetPosition(at);
        o->SetLayer(LayerConstants::ALLY);
        auto* body = o->AddComponent<engine::CircleCollider2D>();
        body->SetRadius(0.2f);
        body->SetTrigger(true);
        auto* b = o->AddComponent<Blocker>();
        b->maxHealth = health;
        b->myType = {flying ? UnitType::FLY : UnitType::GROUND};
        b->Init();
        return b;
    }
    // Ties both sides in one step: its own target, the challenge, and the report that it has come
    // close. Without that last call the enemy would go on waiting for a blocker that has yet to
    // arrive.
    void Hold(BaseEnemy* e) {
        target = e;
        e->GetChallenged(this);
        e->OnTargetComeClose(this);
    }
};

// The boss rows of the enemy tables (the shipped tables gain them with the ordinary kinds): rows
// of boss_rows.csv beside this file go to their ids in all four tables, with the shipped skill
// tables of each id; ids between stand in with copies of row 0. Once per test process.
inline void InstallBossRows() {
    static bool done = false;
    if (done) return;
    // Set before the work, so the tables are filled at most once per process even if a test calls
    // this again.
    done = true;
    battletest::BattleHarness::LoadStaticData();
    std::ifstream f(std::string(GW_TEST_DIR) + "/boss_rows.csv");
    std::stringstream text;
    text << f.rdbuf();
    // Read gets a view of this string, so the text is kept in a named variable that outlives the
    // rows.
    std::string csv = text.str();
    std::vector<DataRow> rows = CSVReader::Read(std::string_view(csv), "boss_rows");
    const LocalDataType keys[4] = {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
                                   LocalDataType::EnemyTournament};
    const EnemyDataType kinds[4] = {EnemyDataType::NORMAL, EnemyDataType::NIGHMARE, EnemyDataType::CHALLENGE,
                                    EnemyDataType::CHALLENGE};
    auto& hub = BaseData::Instance();
    // Each table gets records of its own, because the kind is fixed when a record is made. The
    // tournament table uses the challenge kind.
    for (int v = 0; v < 4; ++v) {
        auto list = hub.GetAllLocalData<BaseEnemyData>(keys[v]).value_or(std::vector<std::shared_ptr<BaseEnemyData>>{});
        for (const DataRow& row : rows) {
            auto record = std::make_shared<BaseEnemyData>(kinds[v]);
            record->ParseData(row);
            int id = record->Id;
            auto skills = std::make_shared<std::vector<std::shared_ptr<SkillAllLevelData>>>();
            for (int j = 0; j < 11; ++j) {
                std::string name = "tables/enemies/enemy" + std::to_string(id) + "_skill" + std::to_string(j);
                // A missing table leaves no gap: with files for skill0 and skill2 alone, skill2
                // becomes the second entry of the list.
                if (!std::filesystem::exists(std::string(GW_ASSETS_DIR) + "/" + name + ".csv")) continue;
                auto table = CSVReader::ReadAsset(name);
                auto t = std::make_shared<SkillAllLevelData>();
                t->ParseData(table);
                skills->push_back(std::move(t));
            }
            record->SetSkills(skills);
            // Makes the id a valid index: with 3 rows and id 8 it adds copies 3 to 8, and the last
            // one is then replaced by the boss. The list must already have a row 0 to copy.
            while (int(list.size()) <= id) {
                auto filler = std::make_shared<BaseEnemyData>(*list.front());
                filler->Id = int(list.size());
                list.push_back(std::move(filler));
            }
            list[size_t(id)] = std::move(record);
        }
        hub.SetLocalData(std::move(list), keys[v]);
    }
}

class BossFixture : public ::testing::Test {
protected:
    // Override this to change the battle. It is called from SetUp and not from a constructor, so
    // the override of a derived fixture is the one used.
    virtual battletest::BattleOptions Options() {
        battletest::BattleOptions o;
        o.mapId = 0;
        o.seed = 5;
        o.mapFile = QuietMap();
        return o;
    }
    void SetUp() override {
        InstallBossRows();
        Boss::BossCamera::Reset();
        h = std::make_unique<battletest::BattleHarness>(Options());
        h->Start();
        ASSERT_TRUE(h->StepUntil([&] { return h->MapReady() && h->Controller(); }));
        spawner = EnemySpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        kills = EventManager::CombatEvent::Handler([this](BaseEnemy* e, BaseUnit*) { killed.push_back(e); });
        EventManager::UnitKillAnEnemy.Add(kills);
    }
    void TearDown() override {
        // The handler goes first, as it writes to this fixture, and then the battle, while the
        // lanes its enemies walk still exist. Time scale and camera outlive the battle and are
        // reset for the next test.
        EventManager::UnitKillAnEnemy.Remove(kills);
        h.reset();
        TimeManager::Instance().SetTimeScale(1);
        Boss::BossCamera::Reset();
    }

    // The first lane of the map's first gate.
    std::vector<engine::Vec3> MapLane() {
        const Map::WayPoint* wp = Map::MapController::Instance()->GetWayPoint(0, false);
        return wp ? wp->points : std::vector<engine::Vec3>{};
    }
    // The lane is stored behind a unique_ptr, so its address stays the same when the vector grows
    // with later spawns. Null means that there is no such enemy or that it is not a T; in the
    // second case it is already on the field.
    template <class T = BaseEnemy>
    T* Spawn(int id, std::vector<engine::Vec3> lane) {
        lanes.push_back(Lane(std::move(lane)));
        BaseEnemy* e = spawner->GetEnemy(id);
        if (!e) return nullptr;
        e->Init(lanes.back().get());
        EventManager::OnNewEnemySpawned(e);
        return dynamic_cast<T*>(e);
    }
    void Frames(int n) { h->StepFrames(n); }
    // The part of a frame is cut off and one frame added: 0.5 seconds is 31 frames, so a timer of
    // that length has run out.
    void Seconds(float s) { h->StepFrames(int(s * kFps) + 1); }
    bool Until(const std::function<bool()>& done, float seconds) { return h->StepUntil(done, int64_t(seconds * kFps)); }
    static void Kill(BaseUnit* u, BaseUnit* by = nullptr) {
        u->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, u);
    }
    // Counts by pointer, so a pooled enemy that is taken again adds to the count of its earlier
    // life.
    int KillsOf(const BaseEnemy* e) const { return int(std::count(killed.begin(), killed.end(), e)); }

    std::unique_ptr<battletest::BattleHarness> h;
    EnemySpawner* spawner = nullptr;
    std::vector<std::unique_ptr<Map::WayPoint>> lanes;
    std::vector<BaseEnemy*> killed;
    EventManager::CombatEvent::Handler kills;
};

}  // namespace bosstest
