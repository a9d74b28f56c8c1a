// Lanes of a map object, the hero pool, the collider look-up and the battle selection.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/game/GameController.h"
#include "battle/core/EnemySpawnInfo.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/LineController.h"
#include "battle/core/map/MapController.h"
#include "battle/core/units/UnitBody.h"
#include "battle/heroes/BaseHero.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/scenes/BattleScene.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "foundation/events/EventManager.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/harness/StandInTemplates.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "foundation/util/RandomUtils.h"

using Gameplay::EnemySpawnInfo;
using Gameplay::StartGameData;

namespace {

class MapAndPoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        runtime->RegisterScene("pools", [](engine::Scene&) {});
        runtime->LoadScene("pools");
        BattleScene::RegisterComponents();
    }
    void TearDown() override {
        runtime.reset();
        StartGameData::Reset();
    }
    // A map with one gate whose three lanes are the given marker lists.
    Map::MapController* MakeMap(const std::vector<std::vector<engine::Vec3>>& lanes) {
        engine::Object* root = engine::Object::Create("map");
        // Child order carries the meaning here: this object is gate 0, its children are the lanes,
        // and their children are the markers in walking order.
        engine::Object* line = engine::Object::Create("line_0", root);
        for (size_t k = 0; k < lanes.size(); ++k) {
            engine::Object* lane = engine::Object::Create("lane_" + std::to_string(k), line);
            for (size_t i = 0; i < lanes[k].size(); ++i)
                engine::Object::Create("p" + std::to_string(i), lane)->SetPosition(lanes[k][i]);
        }
        line->AddComponent<Map::LineController>();
        auto* map = root->AddComponent<Map::MapController>();
        // These two steps are called by hand because the lane tests run no frame. The line
        // controller has to be in place before the paths are built from it.
        map->SetLineController();
        map->path = map->BuildPaths();
        return map;
    }
    std::unique_ptr<engine::Runtime> runtime;
};

// Builds a spawn in which only the gate and the lane matter; the other values are zero.
EnemySpawnInfo Spawn(int gate, int lane) { return EnemySpawnInfo(0, 0, 0, 0, gate, 0, 0, 0, 0, 0, lane); }

} // namespace

TEST_F(MapAndPoolsTest, LanesOfASpawn) {
    Map::MapController* map = MakeMap({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, {{0, 2}, {10, 2}}});
    ASSERT_EQ(map->path.size(), 1u);
    EXPECT_FLOAT_EQ(map->path[0].wayPoint[0].length, 10);
    Map::WayPoint* lane0 = &map->path[0].wayPoint[0];
    // The requested lane 2 is dropped along with the bad gate: the answer is lane 0, not lane 2 of
    // the last path.
    EXPECT_EQ(map->GetWayPoint(Spawn(7, 2)), lane0) << "a gate outside the paths walks lane 0 of the last path";
    EXPECT_EQ(map->GetWayPoint(Spawn(-1, 1)), lane0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(map->GetWayPoint(Spawn(0, 2)), &map->path[0].wayPoint[2]);
    // A fixed seed makes the draws below repeatable.
    RandomUtils::Seed(21);
    // Both values lie outside lanes 0 to 2, one on each side, and each asks for a random lane.
    // With even odds, 60 draws would miss one of the three lanes less than once in a billion
    // tries.
    for (int lane : {-1, 5}) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) seen.insert(int(map->GetWayPoint(Spawn(0, lane))->myLane));
        EXPECT_EQ(seen.size(), 3u) << "lane " << lane << " is drawn for every spawn";
    }
    // Asked by plain numbers, a lane out of range falls back to lane 0 instead of being drawn at
    // random as it is for a spawn.
    EXPECT_EQ(map->GetWayPoint(0, 4), lane0);
    EXPECT_EQ(map->GetWayPoint(0, 1), &map->path[0].wayPoint[1]);
    EXPECT_EQ(map->GetWayPoint(0, false), lane0);
}

TEST_F(MapAndPoolsTest, PositionByPercent) {
    Map::MapController* map = MakeMap({{{0, 0}, {10, 0}}, {{3, 3}}, {{0, 0}, {4, 0}, {4, 3}}});
    EXPECT_EQ(map->GetPositionByPercent(0, 0, 0), engine::Vec3(0, 0));
    EXPECT_EQ(map->GetPositionByPercent(0, 0, 0.5f), engine::Vec3(5, 0));
    // A share above 1 stops at the last marker and does not run on past it.
    EXPECT_EQ(map->GetPositionByPercent(0, 0, 2), engine::Vec3(10, 0));
    EXPECT_FLOAT_EQ(map->path[0].wayPoint[1].length, 0) << "a single marker";
    // The bent lane is 4 + 3 = 7 long, so 5/7 of it is 5 units: 4 along the first leg and 1 up the
    // second, which ends at (4, 1).
    EXPECT_EQ(map->GetPositionByPercent(0, 2, 5.0f / 7.0f), engine::Vec3(4, 1));
}

TEST_F(MapAndPoolsTest, HeroPoolReusesHeroesInTheOrderTheyCameBack) {
    battletest::StandInTemplates bare;
    bare.Add("Heros/hero_5_0", R"({"name":"hero_5","components":[{"type":"BaseHero"}]})")
        .Add("Heros/hero_1_0", R"({"name":"hero_1","components":[{"type":"BaseHero"}]})");
    auto* pool = engine::Object::Create("heroes")->AddComponent<HeroSpawner>();
    BaseHero* a = pool->GetHero(5);
    BaseHero* b = pool->GetHero(5);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "the caller activates it";
    // Both fields are spoiled before the return, so the checks below prove that PushHero restores
    // them.
    b->isDead = true;
    b->rendererOn = false;
    pool->PushHero(b);
    pool->PushHero(a);
    EXPECT_FALSE(b->isDead);
    EXPECT_TRUE(b->rendererOn);
    // First in, first out: b was pushed before a, so b is handed out first.
    EXPECT_EQ(pool->GetHero(5), b);
    EXPECT_EQ(pool->GetHero(5), a);
    {
        engine::ConsoleCapture log;
        EXPECT_EQ(pool->GetHero(42), nullptr) << "no template for that id";
    }
    // Heroes 5 and 5 are out again; the failed request for 42 must not have added an entry.
    EXPECT_EQ(pool->listActiveHero.size(), 2u);
    BaseHero* giant = pool->GetHero(1);
    ASSERT_TRUE(giant);
    EXPECT_FALSE(giant->IsRealHero());
    b->isDead = true;
    // The dead b is filtered out of this list although nobody has pushed it back to the pool.
    EXPECT_EQ(pool->GetListHeroActive(), (std::vector<BaseHero*>{a, giant}));
    EXPECT_TRUE(pool->GetOtherHeroes(a).empty()) << "not itself, not the dead, not the summoned";
    EXPECT_EQ(pool->GetHeroActive(1), giant);
}

TEST_F(MapAndPoolsTest, ColliderLookUpIsCached) {
    auto* controller = engine::Object::Create("battle")->AddComponent<GameController>();
    engine::Object* unitObject = engine::Object::Create("unit");
    auto* unit = unitObject->AddComponent<BaseUnit>();
    auto* body = unitObject->AddComponent<UnitBody>();
    auto* collider = unitObject->AddComponent<engine::CircleCollider2D>();
    EXPECT_EQ(controller->GetAndUpdateUnit(collider), unit);
    EXPECT_EQ(controller->GetAndUpdateUnitBody(collider), body);
    // A null collider is answered with null, so callers can pass on an empty hit.
    EXPECT_EQ(controller->GetAndUpdateUnit(nullptr), nullptr);
    auto* bare = engine::Object::Create("rock")->AddComponent<engine::CircleCollider2D>();
    engine::ConsoleCapture log;
    EXPECT_EQ(controller->GetAndUpdateUnit(bare), nullptr);
    // A collider without a unit gives null and a console message that names the object.
    EXPECT_TRUE(log.Contains("rock"));
    EXPECT_EQ(controller->GetAndUpdateUnitBody(bare), nullptr);
}

TEST_F(MapAndPoolsTest, BattleSelection) {
    // A different data id is set first, so the check below shows that ChooseMap overwrites it
    // along with the map id.
    StartGameData::ChooseMapData(20);
    StartGameData::ChooseMap(7);
    EXPECT_EQ(StartGameData::selectedMapId, 7);
    EXPECT_EQ(StartGameData::selectedMapDataId, 7);
    std::vector<int> heroes = {0, 2};
    engine::ConsoleCapture log;
    StartGameData::ChooseHeroes(&heroes);
    EXPECT_TRUE(log.Contains("Selected heroes: Ziri, Zedad, "));
    // A null list leaves the earlier choice in place.
    StartGameData::ChooseHeroes(nullptr);
    EXPECT_EQ(StartGameData::selectedHeroes, heroes);
    StartGameData::Reset();
    EXPECT_EQ(StartGameData::selectedHeroes, std::vector<int>{0});
    EXPECT_EQ(StartGameData::numberItem, 1000);
    EXPECT_EQ(StartGameData::bossId, -1);
    // Reset does not touch the map data id: it still holds the 7 from ChooseMap, while the heroes
    // return to hero 0 alone.
    EXPECT_EQ(StartGameData::selectedMapDataId, 7);
}

TEST_F(MapAndPoolsTest, TowersStandingOnTheMapFromTheStart) {
    battletest::BattleHarness::LoadStaticData();
    // The spawner has to exist before the frame below, in which the preset tower is created.
    engine::Object::Create("towers")->AddComponent<TowerSpawner>();
    engine::Object* root = engine::Object::Create("map");
    engine::Object* line = engine::Object::Create("line_0", root);
    for (int k = 0; k < 3; ++k) {
        engine::Object* lane = engine::Object::Create("lane", line);
        engine::Object::Create("a", lane)->SetPosition({-5, float(k)});
        engine::Object::Create("b", lane)->SetPosition({5, float(k)});
    }
    line->AddComponent<Map::LineController>();
    engine::Object* spotObject = engine::Object::Create("spot", root);
    spotObject->SetPosition({0, 3});
    auto* spot = spotObject->AddComponent<TowerPointController>();
    // Set before the map component is added, because the map gathers its preset spots at that
    // moment, before any frame runs. The second spot gets no preset and must be left out.
    spot->presetTower = std::array<int, 3>{0, 0, 0};
    auto* empty = engine::Object::Create("empty", root)->AddComponent<TowerPointController>();
    int created = 0;
    EventManager::TowerEvent::Handler onCreated([&](BaseTower*) { ++created; });
    // Subscribed before the frame that builds the tower, or the event would be missed.
    EventManager::TowerObjectCreated.Add(onCreated);
    auto* map = root->AddComponent<Map::MapController>();
    ASSERT_EQ(map->points.size(), 1u) << "only spots with a tower from the start";
    runtime->Step();
    EventManager::TowerObjectCreated.Remove(onCreated);
    ASSERT_NE(spot->myTower, nullptr);
    // The link runs both ways: the spot knows its tower and the tower knows its spot.
    EXPECT_EQ(spot->myTower->myPoint, spot);
    EXPECT_TRUE(spot->myTower->canAttack);
    EXPECT_EQ(spot->myTower->gameObject()->position().xy(), engine::Vec2(0, 3));
    EXPECT_FALSE(spot->MarkerVisible());
    EXPECT_EQ(empty->myTower, nullptr);
    EXPECT_GE(created, 1);
    EXPECT_EQ(map->path.size(), 1u);
    EXPECT_EQ(root->FindChild("line_0"), nullptr) << "the markers go once the lanes are built";
}
