// Every shipped map template and map file: lanes inside the playable area, build spots off the
// lanes and apart, every enemy id known, every gate of a file present in its template, waves
// non-empty.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/core/GameData.h"
#include "battle/core/ReadMapData.h"
#include "battle/core/map/MapController.h"
#include "battle/interface/hud/TowerPointController.h"
#include "battle/interface/scenes/BattleScene.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

constexpr float kSpotClearance = 0.8f;  // a tower's footprint off every lane
constexpr float kSpotSpacing = 1.4f;    // two towers side by side

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = b - a;
    float l2 = d.SqrLength();
    float t = l2 > 0 ? std::clamp(engine::Vec2::Dot(p - a, d) / l2, 0.0f, 1.0f) : 0.0f;
    return engine::Vec2::Distance(p, a + d * t);
}

} // namespace

TEST(MapValidationTest, EveryShippedMapIsPlayable) {
    battletest::BattleHarness::LoadStaticData();
    const auto& files = BaseData::Instance().map_data;
    ASSERT_GE(files.size(), 3u) << "the three fixture maps ship";
    engine::Runtime rt;
    rt.RegisterScene("check", [](engine::Scene&) {});
    rt.LoadScene("check");
    BattleScene::RegisterComponents();
    const auto enemies = BaseData::Instance().GetAllLocalData<BaseEnemyData>(LocalDataType::EnemyNormal);
    ASSERT_TRUE(enemies);
    for (size_t id = 0; id < files.size(); ++id) {
        SCOPED_TRACE("map " + std::to_string(id));
        auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Map(int(id)));
        ASSERT_TRUE(tpl) << "every map file has its template";
        engine::Object* root = engine::Resources::Instantiate(tpl.get());
        ASSERT_NE(root, nullptr);
        auto* map = root->GetComponent<Map::MapController>();
        ASSERT_NE(map, nullptr);
        ASSERT_GT(map->limitWidth, 0);
        ASSERT_GT(map->limitHeight, 0);
        std::vector<Map::Path> paths = map->BuildPaths();
        ASSERT_FALSE(paths.empty());
        for (size_t g = 0; g < paths.size(); ++g)
            for (const Map::WayPoint& lane : paths[g].wayPoint) {
                EXPECT_GE(lane.points.size(), 2u) << "gate " << g;
                EXPECT_GT(lane.length, 1.0f) << "gate " << g;
                for (engine::Vec3 p : lane.points) {
                    EXPECT_LE(std::abs(p.x), map->limitWidth) << "gate " << g;
                    EXPECT_LE(std::abs(p.y), map->limitHeight) << "gate " << g;
                }
            }
        auto spots = root->GetComponentsInChildren<TowerPointController>(true);
        EXPECT_GE(spots.size(), 6u);
        for (size_t i = 0; i < spots.size(); ++i) {
            engine::Vec2 s = spots[i]->gameObject()->position().xy();
            EXPECT_LE(std::abs(s.x), map->limitWidth);
            EXPECT_LE(std::abs(s.y), map->limitHeight);
            float nearest = 1e9f;
            for (const Map::Path& p : paths)
                for (const Map::WayPoint& lane : p.wayPoint)
                    for (size_t k = 0; k + 1 < lane.points.size(); ++k)
                        nearest = std::min(nearest, SegmentDistance(s, lane.points[k].xy(), lane.points[k + 1].xy()));
            EXPECT_GE(nearest, kSpotClearance) << "spot " << i << " stands on a lane";
            for (size_t j = i + 1; j < spots.size(); ++j)
                EXPECT_GE(engine::Vec2::Distance(s, spots[j]->gameObject()->position().xy()), kSpotSpacing)
                    << "spots " << i << " and " << j;
        }

        Gameplay::GameData::Reset();
        auto text = engine::Resources::LoadText(files[id]);
        ASSERT_TRUE(text);
        ASSERT_TRUE(Gameplay::ReadMapData::Instance().StartReadMap(*text, files[id]));
        auto& data = Gameplay::GameData::Instance();
        ASSERT_GT(data.TotalWave, 0);
        EXPECT_GT(data.StartGold, 0);
        EXPECT_GT(data.TotalHealth, 0);
        EXPECT_LE(data.rate2Star, data.rate3Star);
        EXPECT_LE(data.rate3Star, data.TotalHealth);
        for (int w = 0; w < data.TotalWave; ++w) {
            auto spawns = data.GetListEnemyStartInfoByWave(w);
            ASSERT_TRUE(spawns);
            EXPECT_FALSE(spawns->empty()) << "wave " << w;
            for (const auto& s : *spawns) {
                EXPECT_GE(s.gate, 0);
                EXPECT_LT(s.gate, int(paths.size())) << "wave " << w << " uses a gate the template lacks";
                ASSERT_GE(s.id, 0);
                ASSERT_LT(s.id, int(enemies->size()));
                EXPECT_TRUE((*enemies)[size_t(s.id)]) << "enemy " << s.id;
            }
        }
        engine::Object::Destroy(root);
        rt.Step();
    }
    Gameplay::GameData::Reset();
}
