// What the proof's table says of a map: its shape read from the template, its kinds from its
// normal file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "battle/interface/scenes/BattleScene.h"
#include "battle/towers/TowerPointController.h"
#include "data/table/CSVReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/CampaignProof.h"

namespace battletest {

namespace {

// The runtime is built on the first call and then kept for the whole process, so later maps are
// instantiated into the same "facts" scene.
engine::Runtime& FactsRuntime() {
    static std::unique_ptr<engine::Runtime> rt;
    if (!rt) {
        engine::RuntimeOptions o;
        o.headless = true;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        rt->RegisterScene("facts", [](engine::Scene&) {});
        rt->LoadScene("facts");
        BattleScene::RegisterComponents();
    }
    return *rt;
}

// Each coordinate is measured against its own half-extent, so a wide map does not pull points to W
// or E: with w 10 and h 6, (8, 5.5) gives 0.8 against 0.92 and is N. A tie goes to W or E; w and h
// must not be zero.
char Side(engine::Vec3 p, float w, float h) {
    if (std::abs(p.x) / w >= std::abs(p.y) / h) return p.x < 0 ? 'W' : 'E';
    return p.y < 0 ? 'S' : 'N';
}

std::string Sides(const std::vector<engine::Vec3>& points, float w, float h) {
    std::set<std::pair<int, int>> seen;
    std::string out;
    for (engine::Vec3 p : points) {
        // Points that round to the same fifth of a unit count once, so paths sharing a gate name
        // it once. Distinct points on one side still repeat its letter, as in "W,W".
        if (!seen.insert({int(std::lround(p.x * 5)), int(std::lround(p.y * 5))}).second) continue;
        if (!out.empty()) out += ',';
        out += Side(p, w, h);
    }
    return out;
}

} // namespace

std::string MapShape(int map) {
    engine::Runtime& rt = FactsRuntime();
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Map(map));
    engine::Object* root = tpl ? engine::Resources::Instantiate(tpl.get()) : nullptr;
    auto* mc = root ? root->GetComponent<Map::MapController>() : nullptr;
    if (!mc) return "no template";
    std::vector<Map::Path> paths = mc->BuildPaths();
    std::vector<engine::Vec3> in, out;
    float winding = 0;
    for (const Map::Path& p : paths) {
        const auto& pts = p.wayPoint[0].points;
        if (pts.size() < 2) continue;
        in.push_back(pts.front());
        out.push_back(pts.back());
        float straight = engine::Vec2::Distance(pts.front().xy(), pts.back().xy());
        // Path length over the straight distance between its ends, the largest of all paths: 30
        // long with ends 12 apart gives 2.5. The floor of 1 keeps a path that ends where it starts
        // from dividing by zero.
        winding = std::max(winding, p.wayPoint[0].length / std::max(straight, 1.0f));
    }
    // These are half-extents, doubled when printed, so the fallbacks read as 20x12.
    const float w = mc->limitWidth > 0 ? mc->limitWidth : 10, h = mc->limitHeight > 0 ? mc->limitHeight : 6;
    std::string ins = Sides(in, w, h), outs = Sides(out, w, h);
    size_t spots = root->GetComponentsInChildren<TowerPointController>(true).size();
    char buf[200];
    // Commas stand in for the number of distinct ends: "W,W" to "E" has fewer on the way out,
    // hence merging.
    std::snprintf(buf, sizeof buf, "%zu gate%s %s to %s%s%s, winding %.1f, %gx%g, %zu spots", paths.size(),
                  paths.size() == 1 ? "" : "s", ins.c_str(), outs.c_str(),
                  std::count(outs.begin(), outs.end(), ',') < std::count(ins.begin(), ins.end(), ',') ? ", merging" : "",
                  std::count(ins.begin(), ins.end(), ',') < std::count(outs.begin(), outs.end(), ',') ? ", splitting" : "",
                  double(winding), double(2 * w), double(2 * h), spots);
    engine::Object::Destroy(root);
    rt.Step();
    return buf;
}

std::string MapKinds(int map) {
    // Nothing here loads the tables; while map_data is empty, every map gives "-".
    const auto& files = BaseData::Instance().map_data;
    if (map < 0 || map >= int(files.size())) return "-";
    auto text = engine::Resources::LoadText(files[size_t(map)]);
    if (!text) return "-";
    std::set<int> kinds;
    for (const DataRow& row : CSVReader::Read(std::string_view(*text), files[size_t(map)])) {
        const std::string* id = row.Find("enemy_id");
        const std::string* least = row.Find("difficulty");
        // Only rows with no difficulty set count, a missing column included. The set drops repeats
        // and sorts by number, so ids 12, 3, 3 come out as "3 12".
        if (id && !id->empty() && (!least || least->empty())) kinds.insert(std::atoi(id->c_str()));
    }
    std::string out;
    for (int k : kinds) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
}

} // namespace battletest
