/*
 * Turns a map's marker objects into lane polylines and answers where a spawn walks, where a road
 * is nearest and what lies part way along a lane. Awake publishes the instance and gathers lines
 * and preset towers; Start builds the paths, sets up spots and buttons, then destroys the markers.
 * After that, lookups work from `path` alone, so its index is the gate number that spawns and
 * buttons use.
 */
#include "battle/core/map/MapController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/EnemySpawnInfo.h"
#include "battle/core/GameData.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/map/LineController.h"
#include "battle/core/map/BuildSpot.h"
#include "battle/core/ui/StartWaveButtons.h"
#include "data/table/DataTypes.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"

namespace Map {

engine::Ref<MapController> MapController::instance_;

MapController* MapController::Instance() { return instance_.Get(); }

void MapController::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "timeDeplayEndGame", timeDeplayEndGame, "timeDelayEndGameWhenLose", timeDelayEndGameWhenLose,
                           "limitWidth", limitWidth, "limitHeight", limitHeight, "environmentSound", environmentSound,
                           "musicSound", musicSound, "background", background);
}

void MapController::Awake() {
    instance_ = this;
    // A template that already filled either list keeps it; gathering here would overwrite both.
    if (lines.empty() && points.empty()) SetLineController();
}

void MapController::OnDestroy() {
    // A newer map may have taken the instance in its Awake; the old one must not clear it when
    // destroyed later.
    if (instance_.Get() == this) instance_.Reset();
}

void MapController::SetLineController() {
    lines = gameObject()->GetComponentsInChildren<LineController>(true);
    for (LineController* l : lines) l->Func0();
    points.clear();
    towers.clear();
    for (BuildSpot* p : gameObject()->GetComponentsInChildren<BuildSpot>(true)) {
        BaseTower* preset = p->CreatePresetTower();
        // Spots without a preset enter neither list, which keeps `points` and `towers` matched
        // index by index.
        if (!preset) continue;
        points.push_back(p);
        towers.push_back(preset);
    }
}

// Copies the markers' world positions, so the result outlives the marker objects. Null lines are
// skipped and take no index.
std::vector<Path> MapController::BuildPaths() const {
    std::vector<Path> out;
    for (LineController* l : lines) {
        if (!l) continue;
        l->EnsureLines();
        Path p;
        const std::vector<engine::Object*>* lanes[3] = {&l->line1, &l->line2, &l->line3};
        for (int k = 0; k < 3; ++k)
            for (engine::Object* m : *lanes[k])
                if (m) p.wayPoint[size_t(k)].AddPoint(m->position());
        out.push_back(std::move(p));
    }
    return out;
}

void MapController::Start() {
    // Must come first: NearestRoadPoint searches `path` and would return each spot's own position
    // while it is empty.
    path = BuildPaths();
    pathsBuilt_ = true;
    // Searches the hierarchy again because `points` may lack the spots that start without a tower.
    for (BuildSpot* spot : gameObject()->GetComponentsInChildren<BuildSpot>(true))
        if (spot) spot->SetNearestRoadPoint(NearestRoadPoint(spot->gameObject()->position()));
    for (size_t i = 0; i < points.size(); ++i) {
        BuildSpot* spot = points[i];
        BaseTower* tower = i < towers.size() ? towers[i] : nullptr;
        if (!spot || !tower) continue;
        spot->PlaceStartTower(tower);
    }
    if (auto* sound = SoundManager::Instance()) {
        if (!environmentSound.empty()) sound->PlayEnvironmentSound(environmentSound);
        if (!musicSound.empty()) sound->PlayMusicMap(musicSound);
    }
    if (auto* buttons = StartWaveButtons::Instance()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            LineController* l = lines[i];
            // Has to run while the markers still exist, since the button stands at the first
            // marker of lane 0.
            if (l && !l->line1.empty() && l->line1.front()) buttons->RegisterButton(l->line1.front()->position(), int(i));
        }
    }
    for (LineController* l : lines)
        if (l) engine::Object::Destroy(l->gameObject());
    // The line objects were just given up for destruction, so their pointers must not stay behind.
    lines.clear();
    ShowStartWaveButton(0);
}

// Projects `from` onto each lane segment and keeps the closest hit. For a segment (0,0) to (10,0)
// and `from` (4,3), t is 40/100 = 0.4, the point is (4,0) and the distance 3. On a tie the earlier
// segment stays.
engine::Vec3 MapController::NearestRoadPoint(engine::Vec3 from) const {
    engine::Vec3 best = from;
    float bestD = -1;
    for (const Path& p : path)
        for (const WayPoint& lane : p.wayPoint)
            for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
                const engine::Vec2 a = lane.points[i].xy(), b = lane.points[i + 1].xy(), ab = b - a;
                const float len2 = ab.x * ab.x + ab.y * ab.y;
                // Two equal neighbouring points give len2 = 0; t = 0 then picks that point and
                // avoids the division.
                float t = len2 > 0 ? ((from.x - a.x) * ab.x + (from.y - a.y) * ab.y) / len2 : 0;
                // Without the clamp the point could lie on the line beyond the segment's ends, off
                // the road.
                t = std::clamp(t, 0.0f, 1.0f);
                const engine::Vec2 q{a.x + ab.x * t, a.y + ab.y * t};
                const float d = engine::Vec2::Distance(q, from.xy());
                if (bestD < 0 || d < bestD) bestD = d, best = {q.x, q.y, q.y / 10.0f};
            }
    return best;
}

// The pointer leads into `path`, so it holds only until `path` is changed. Null means the map has
// no paths, and callers must expect it.
WayPoint* MapController::GetWayPoint(const Gameplay::EnemySpawnInfo& data) {
    if (path.empty()) return nullptr;
    if (data.gate < 0 || data.gate >= int(path.size())) return &path.back().wayPoint[0];
    return &path[size_t(data.gate)].wayPoint[size_t(GetLane(data.Lane))];
}

WayPoint* MapController::GetWayPoint(int id, bool isRandomLane) {
    if (path.empty()) return nullptr;
    if (id < 0 || id >= int(path.size())) return &path.back().wayPoint[0];
    return &path[size_t(id)].wayPoint[isRandomLane ? size_t(RandomUtils::Range(0, 3)) : 0];
}

WayPoint* MapController::GetWayPoint(int id, int lane) {
    if (path.empty()) return nullptr;
    // Unlike the spawn overload, a lane outside 0-2 is not drawn at random here; it falls back as
    // a bad gate does.
    if (id < 0 || id >= int(path.size()) || lane < 0 || lane > 2) return &path.back().wayPoint[0];
    return &path[size_t(id)].wayPoint[size_t(lane)];
}

int MapController::GetLane(int lane) {
    if (lane >= 0 && lane <= 2) return lane;
    return RandomUtils::Range(0, 3);
}

// `percent` is a share of the length, 0 to 1. With points (0,0), (4,0), (4,6) the length is 10;
// 0.7 leaves 7, the first segment takes 4, and the remaining 3 end at (4,3). Depth is that of the
// segment's start.
engine::Vec3 MapController::GetPositionByPercent(int pathID, int laneID, float percent) const {
    if (pathID < 0 || pathID >= int(path.size()) || laneID < 0 || laneID > 2) return {};
    const WayPoint& wp = path[size_t(pathID)].wayPoint[size_t(laneID)];
    if (wp.points.empty()) return {};
    float remain = wp.length * percent;
    for (size_t i = 0; i + 1 < wp.points.size(); ++i) {
        engine::Vec3 a = wp.points[i], b = wp.points[i + 1];
        float seg = engine::Vec2::Distance(a.xy(), b.xy());
        // At 1 every segment is used up and the last point is returned. Zero-length segments are
        // passed over here too, before a direction is needed.
        if (remain >= seg) {
            remain -= seg;
            continue;
        }
        engine::Vec2 dir = (b.xy() - a.xy()).Normalized();
        engine::Vec2 p = a.xy() + dir * remain;
        return {p.x, p.y, a.z};
    }
    return wp.points.back();
}

void MapController::ShowStartWaveButton(float duration) {
    auto* buttons = StartWaveButtons::Instance();
    if (!buttons) return;
    // Buttons must be registered first, which is why Start calls this last.
    for (int gate : Gameplay::GameData::Instance().usedGate) buttons->ShowButton(gate, duration);
    buttons->SortAllBtn();
}

void MapController::HideStartButton() {
    if (auto* buttons = StartWaveButtons::Instance()) buttons->HideAllBtn();
}

} // namespace Map
