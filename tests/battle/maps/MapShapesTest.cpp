// Every campaign map has a shape of its own: no two templates lay alike lanes (the same lanes moved,
// scaled or mirrored count as alike); the lanes bend and fold as hand-shaped roads do; a road's
// last stretch, where a leak is watched, stays clear of the screen's corner panels, and no road runs
// under the hero portraits; every build spot stands beside a road. The tournament's own templates
// (the fields it does not borrow from the campaign) keep the same rules, and lay lanes unlike every
// campaign map's and each other's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

class MapShapesTest : public ::testing::Test {
public:
    void SetUp() override {
        battletest::BattleHarness::LoadStaticData();
        rt.RegisterScene("shapes", [](engine::Scene&) {});
        rt.LoadScene("shapes");
        BattleScene::RegisterComponents();
    }

    engine::Runtime rt;
};

// The middle lane of every gate of a map template, in world units.
std::vector<std::vector<engine::Vec2>> MiddleLanes(const std::string& templatePath,
                                                   std::vector<engine::Vec2>* spots = nullptr) {
    std::vector<std::vector<engine::Vec2>> out;
    auto tpl = engine::Resources::LoadTemplate(templatePath);
    engine::Object* root = tpl ? engine::Resources::Instantiate(tpl.get()) : nullptr;
    auto* mc = root ? root->GetComponent<Map::MapController>() : nullptr;
    EXPECT_NE(mc, nullptr) << templatePath;
    if (!mc) return out;
    for (const Map::Path& path : mc->BuildPaths()) {
        std::vector<engine::Vec2> lane;
        for (engine::Vec3 p : path.wayPoint[0].points) lane.push_back(p.xy());
        out.push_back(lane);
    }
    if (spots)
        for (TowerPointController* spot : root->GetComponentsInChildren<TowerPointController>(true))
            spots->push_back(spot->gameObject()->position().xy());
    engine::Object::Destroy(root);
    return out;
}

// The templates the campaign's maps 0-39 stand on, then the tournament's own: the fields its map
// ids name outside the campaign's templates, each once.
std::vector<std::string> CampaignTemplates() {
    std::vector<std::string> out;
    for (int m = 0; m < 40; ++m) out.push_back(PrefabPathUtils::Map(m));
    return out;
}

std::vector<std::string> TournamentOwnTemplates() {
    const std::vector<std::string> campaign = CampaignTemplates();
    std::vector<std::string> out;
    for (int id = 0; id <= 12; ++id) {
        const std::string path = PrefabPathUtils::TournamentMap(id);
        if (std::find(campaign.begin(), campaign.end(), path) == campaign.end() &&
            std::find(out.begin(), out.end(), path) == out.end())
            out.push_back(path);
    }
    return out;
}

float Length(const std::vector<engine::Vec2>& lane) {
    float l = 0;
    for (size_t i = 0; i + 1 < lane.size(); ++i) l += engine::Vec2::Distance(lane[i], lane[i + 1]);
    return l;
}

// `n` points at equal steps of length along the lane.
std::vector<engine::Vec2> Resampled(const std::vector<engine::Vec2>& lane, int n) {
    std::vector<engine::Vec2> out;
    const float total = Length(lane);
    size_t seg = 0;
    float before = 0;  // length up to lane[seg]
    for (int k = 0; k < n; ++k) {
        const float at = total * float(k) / float(n - 1);
        while (seg + 2 < lane.size() && before + engine::Vec2::Distance(lane[seg], lane[seg + 1]) < at)
            before += engine::Vec2::Distance(lane[seg], lane[seg + 1]), ++seg;
        const float l = engine::Vec2::Distance(lane[seg], lane[seg + 1]);
        const float t = l > 0 ? std::clamp((at - before) / l, 0.0f, 1.0f) : 0.0f;
        out.push_back(lane[seg] + (lane[seg + 1] - lane[seg]) * t);
    }
    return out;
}

// A map's lanes with the size and place taken out: every lane resampled, the whole moved to its
// centre and scaled to a unit spread.
std::vector<std::vector<engine::Vec2>> Normalised(std::vector<std::vector<engine::Vec2>> lanes, float fx, float fy) {
    engine::Vec2 centre{0, 0};
    int count = 0;
    for (auto& lane : lanes) {
        lane = Resampled(lane, 40);
        for (engine::Vec2& p : lane) p = {p.x * fx, p.y * fy}, centre = centre + p, ++count;
    }
    centre = centre * (1.0f / float(std::max(count, 1)));
    float spread = 0;
    for (auto& lane : lanes)
        for (engine::Vec2& p : lane) p = p - centre, spread += p.SqrLength();
    spread = std::sqrt(spread / float(std::max(count, 1)));
    for (auto& lane : lanes)
        for (engine::Vec2& p : lane) p = p * (1.0f / std::max(spread, 1e-3f));
    return lanes;
}

// The mean distance of matching points of two normalised maps, their gates matched as well as they
// go; huge when their gate counts differ.
float Apart(const std::vector<std::vector<engine::Vec2>>& a, const std::vector<std::vector<engine::Vec2>>& b) {
    if (a.size() != b.size()) return 1e9f;
    std::vector<size_t> order(b.size());
    for (size_t g = 0; g < order.size(); ++g) order[g] = g;
    float best = 1e9f;
    do {  // the gates matched in every order: a map's gate numbers are no part of its shape
        float sum = 0;
        int n = 0;
        for (size_t g = 0; g < a.size(); ++g)
            for (size_t k = 0; k < a[g].size(); ++k) sum += engine::Vec2::Distance(a[g][k], b[order[g]][k]), ++n;
        best = std::min(best, sum / float(std::max(n, 1)));
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    const float l2 = d.SqrLength();
    const float t = l2 > 0 ? std::clamp(engine::Vec2::Dot(p - a, d) / l2, 0.0f, 1.0f) : 0.0f;
    return engine::Vec2::Distance(p, a + d * t);
}

struct Panel {
    const char* name;
    float x0, y0, x1, y1;  // world units, the camera at the map's centre
};

float PanelDistance(engine::Vec2 p, const Panel& r) {
    const float dx = std::max({r.x0 - p.x, 0.0f, p.x - r.x1}), dy = std::max({r.y0 - p.y, 0.0f, p.y - r.y1});
    return std::sqrt(dx * dx + dy * dy);
}

// The battle screen's corner panels (the battle scene's layout on its 1280x720 canvas) in world
// units at the view a battle opens with (orthographic size 4) and zoomed out in full (5.76).
constexpr float kOpen = 4.0f / 360, kFull = 5.76f / 360;
const Panel kHeroRow[] = {{"hero portraits", -478 * kOpen, -360 * kOpen, -146 * kOpen, -252 * kOpen},
                          {"hero portraits zoomed out", -478 * kFull, -360 * kFull, -146 * kFull, -252 * kFull}};
const Panel kCorners[] = {{"lives and gold", -630 * kOpen, 294 * kOpen, -210 * kOpen, 350 * kOpen},
                          {"lives and gold zoomed out", -630 * kFull, 294 * kFull, -210 * kFull, 350 * kFull},
                          {"pause and speed", 412 * kOpen, 286 * kOpen, 628 * kOpen, 350 * kOpen},
                          {"pause and speed zoomed out", 412 * kFull, 286 * kFull, 628 * kFull, 350 * kFull},
                          {"item bar", 80 * kOpen, -342 * kOpen, 520 * kOpen, -258 * kOpen},
                          {"item bar zoomed out", 80 * kFull, -342 * kFull, 520 * kFull, -258 * kFull}};
constexpr float kRoadHalfWidth = 0.45f;

} // namespace

// The median of the gates' windings (path length over straight distance) of a set of maps.
float MedianWinding(const std::vector<std::vector<std::vector<engine::Vec2>>>& maps) {
    std::vector<float> windings;
    for (const auto& lanes : maps)
        for (const auto& lane : lanes)
            windings.push_back(Length(lane) / std::max(engine::Vec2::Distance(lane.front(), lane.back()), 1.0f));
    std::sort(windings.begin(), windings.end());
    return windings.empty() ? 0.0f : windings[windings.size() / 2];
}

// Alike: the mean distance of matching points under a tenth of the maps' spread, in any mirroring.
// Two maps of the campaign's own shapes lie several tenths apart.
float ApartInAnyMirroring(const std::vector<std::vector<engine::Vec2>>& a, const std::vector<std::vector<engine::Vec2>>& b) {
    float apart = 1e9f;
    for (auto [fx, fy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}})
        apart = std::min(apart, Apart(Normalised(a, 1, 1), Normalised(b, float(fx), float(fy))));
    return apart;
}

TEST_F(MapShapesTest, LanesWindAndNoTwoMapsLayAlikeLanesEvenMovedScaledOrMirrored) {
    std::vector<std::string> paths = CampaignTemplates();
    const size_t campaignCount = paths.size();
    const std::vector<std::string> tournament = TournamentOwnTemplates();
    ASSERT_FALSE(tournament.empty());
    paths.insert(paths.end(), tournament.begin(), tournament.end());
    std::vector<std::vector<std::vector<engine::Vec2>>> lanes;
    for (const std::string& path : paths) {
        lanes.push_back(MiddleLanes(path));
        rt.Step();
        ASSERT_FALSE(lanes.back().empty()) << path;
        for (const auto& lane : lanes.back()) ASSERT_GE(lane.size(), 2u) << path;
    }
    const std::vector<std::vector<std::vector<engine::Vec2>>> campaign(lanes.begin(), lanes.begin() + long(campaignCount)),
        own(lanes.begin() + long(campaignCount), lanes.end());
    EXPECT_GE(MedianWinding(campaign), 1.4f) << "the campaign's median gate's road is little more than a straight line";
    EXPECT_GE(MedianWinding(own), 1.4f) << "the tournament's median gate's road is little more than a straight line";
    for (size_t t = 0; t < own.size(); ++t)  // no tournament field is a straight run beside winding ones
        EXPECT_GE(MedianWinding({own[t]}), 1.3f) << paths[campaignCount + t] << " lays nearly straight lanes";
    for (size_t a = 0; a < paths.size(); ++a)
        for (size_t b = a + 1; b < paths.size(); ++b)
            EXPECT_GT(ApartInAnyMirroring(lanes[a], lanes[b]), 0.1f) << paths[a] << " and " << paths[b] << " lay alike lanes";
}

TEST_F(MapShapesTest, ALeakIsSeenAndEverySpotStandsBesideARoad) {
    std::vector<std::string> paths = CampaignTemplates();
    for (const std::string& path : TournamentOwnTemplates()) paths.push_back(path);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<engine::Vec2> spots;
        const auto lanes = MiddleLanes(path, &spots);
        rt.Step();
        for (size_t g = 0; g < lanes.size(); ++g) {
            const auto& lane = lanes[g];
            const auto points = Resampled(lane, std::max(2, int(Length(lane) / 0.1f)));
            for (size_t k = 0; k < points.size(); ++k) {
                const float fromEnd = Length(lane) * (1 - float(k) / float(points.size() - 1));
                // No stretch of road hides under the portraits, zoomed in or out.
                for (const Panel& p : kHeroRow)
                    EXPECT_GT(PanelDistance(points[k], p), kRoadHalfWidth)
                        << "gate " << g << " runs under the " << p.name << " at " << points[k].x << "," << points[k].y;
                if (fromEnd > 2.5f) continue;  // the road's last stretch before it leaves the map
                for (const Panel& p : kCorners)
                    EXPECT_GT(PanelDistance(points[k], p), kRoadHalfWidth)
                        << "gate " << g << "'s exit runs under the " << p.name;
            }
        }
        for (size_t i = 0; i < spots.size(); ++i) {
            float nearest = 1e9f;
            for (const auto& lane : lanes)
                for (size_t k = 0; k + 1 < lane.size(); ++k)
                    nearest = std::min(nearest, SegmentDistance(spots[i], lane[k], lane[k + 1]));
            // Off the road (its side lanes and a tower's footprint) and within a tower's reach of it.
            EXPECT_GE(nearest, 1.1f) << "spot " << i << " stands on the road";
            EXPECT_LE(nearest, 3.0f) << "spot " << i << " stands away from every road";
            for (const Panel& p : kHeroRow)
                EXPECT_GT(PanelDistance(spots[i], p), 0.3f) << "spot " << i << " stands under the " << p.name;
        }
    }
}
