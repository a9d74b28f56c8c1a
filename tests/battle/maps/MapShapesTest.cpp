// Every campaign map has a shape of its own: no two templates lay the same lanes, and a map whose
// lanes mirror another's stands on other terrain with its build spots laid out anew, so that the
// two are different battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/core/map/MapController.h"
#include "battle/interface/scenes/BattleScene.h"
#include "battle/towers/TowerPointController.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"

namespace {

using Point = std::pair<long, long>;  // in hundredths
using Lane = std::vector<Point>;

struct Shape {
    std::vector<Lane> lanes;  // the middle lane of every gate, sorted
    std::vector<Point> spots; // sorted
    std::string terrain;
};

Point Grid(float x, float y) { return {std::lround(x * 20) * 5, std::lround(y * 20) * 5}; }

// The shape after flipping x and/or y (both: a half turn).
Shape Flipped(const Shape& s, int fx, int fy) {
    Shape out = s;
    for (Lane& lane : out.lanes)
        for (Point& p : lane) p = {p.first * fx, p.second * fy};
    for (Point& p : out.spots) p = {p.first * fx, p.second * fy};
    std::sort(out.lanes.begin(), out.lanes.end());
    std::sort(out.spots.begin(), out.spots.end());
    return out;
}

class MapShapesTest : public ::testing::Test {
public:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        rt.RegisterScene("shapes", [](engine::Scene&) {});
        rt.LoadScene("shapes");
        BattleScene::RegisterComponents();
    }

    Shape ShapeOf(int map) {
        Shape s;
        auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Map(map));
        engine::Object* root = tpl ? engine::Resources::Instantiate(tpl.get()) : nullptr;
        auto* mc = root ? root->GetComponent<Map::MapController>() : nullptr;
        EXPECT_NE(mc, nullptr) << "map " << map;
        if (!mc) return s;
        for (const Map::Path& path : mc->BuildPaths()) {
            Lane lane;
            for (engine::Vec3 p : path.wayPoint[0].points) lane.push_back(Grid(p.x, p.y));
            s.lanes.push_back(lane);
        }
        for (TowerPointController* spot : root->GetComponentsInChildren<TowerPointController>(true)) {
            engine::Vec3 p = spot->gameObject()->position();
            s.spots.push_back(Grid(p.x, p.y));
        }
        s.terrain = mc->background;
        std::sort(s.lanes.begin(), s.lanes.end());
        std::sort(s.spots.begin(), s.spots.end());
        engine::Object::Destroy(root);
        rt.Step();
        return s;
    }

    engine::Runtime rt;
};

} // namespace

TEST_F(MapShapesTest, NoTwoMapsLayTheSameLanesAndAMirrorIsADifferentBattle) {
    std::vector<Shape> shapes;
    for (int m = 0; m < 40; ++m) shapes.push_back(ShapeOf(m));
    std::map<std::vector<Lane>, int> seen;
    for (int m = 0; m < 40; ++m) {
        ASSERT_FALSE(shapes[size_t(m)].lanes.empty()) << "map " << m;
        auto [it, fresh] = seen.emplace(shapes[size_t(m)].lanes, m);
        EXPECT_TRUE(fresh) << "map " << m << " lays the lanes of map " << it->second;
    }
    int mirrors = 0;
    for (int a = 0; a < 40; ++a)
        for (int b = a + 1; b < 40; ++b)
            for (auto [fx, fy] : {std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
                Shape flipped = Flipped(shapes[size_t(b)], fx, fy);
                if (flipped.lanes != shapes[size_t(a)].lanes) continue;
                ++mirrors;
                SCOPED_TRACE("maps " + std::to_string(a) + " and " + std::to_string(b));
                EXPECT_NE(shapes[size_t(a)].terrain, shapes[size_t(b)].terrain) << "a mirror on the same terrain";
                EXPECT_NE(flipped.spots, shapes[size_t(a)].spots) << "a mirror with the same build spots";
            }
    // The check above looks at something: the campaign reuses a few layouts on other terrain.
    EXPECT_GT(mirrors, 0);
}
