/*
 * Builds the static ground and road pictures once, as child objects of this view. `Update` keeps
 * calling `Build` until a map with lanes exists; after that it does nothing. Both layers lie
 * behind the units by depth and sorting order, with the roads above the ground.
 */
#include "battle/interface/hud/BattleFieldView.h"

#include <cmath>

#include "battle/core/map/MapController.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

void BattleFieldView::Update() {
    if (!built_) Build();
}

void BattleFieldView::Build() {
    auto* map = Map::MapController::Instance();
    // Returning before `built_` is set makes `Update` try again next frame.
    if (!map || map->path.empty()) return;
    built_ = true;
    engine::Object* ground = engine::Object::Create("Ground", gameObject());
    const std::string tile = map->background.empty() ? "terrain/grass" : map->background;
    // A limit of zero or less falls back to a default. A width limit of 10 gives 11.5, so the
    // columns start at -11.5.
    float w = (map->limitWidth > 0 ? map->limitWidth : 10.0f) + 1.5f;
    float h = (map->limitHeight > 0 ? map->limitHeight : 6.0f) + 1.0f;
    int i = 0;
    // The terrain pictures are hexagons: columns three quarters of a tile apart, every other
    // column half a tile lower.
    int column = 0;
    // With `TILE` at 1.2 the columns stand 0.9 apart and odd ones start 0.6 lower.
    for (float x = -w; x <= w + TILE; x += TILE * 0.75f, ++column)
        for (float y = -h - (column % 2 ? TILE / 2 : 0); y <= h + TILE; y += TILE) {
            engine::Object* o = engine::Object::Create("tile_" + std::to_string(i++), ground);
            o->SetPosition({x, y, 50});
            auto* sr = o->AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(tile);
            sr->SetSize({TILE + 0.02f, TILE + 0.02f});
            sr->SetSortingOrder(-100);
        }
    engine::Object* roads = engine::Object::Create("Roads", gameObject());
    int n = 0;
    for (const Map::Path& path : map->path) {
        // Roads follow the first `wayPoint` entry of a path, which must exist.
        const auto& lane = path.wayPoint[0].points;
        for (size_t k = 1; k < lane.size(); ++k) {
            engine::Vec3 a = lane[k - 1], b = lane[k];
            float len = engine::Vec2::Distance(a.xy(), b.xy());
            // A stretch of length 1 gives 3 steps and 4 pictures. The minimum of 1 avoids dividing
            // by zero when two points coincide.
            int steps = std::max(1, int(std::ceil(len / 0.45f)));
            for (int s = 0; s <= steps; ++s) {
                float t = float(s) / float(steps);
                engine::Object* o = engine::Object::Create("road_" + std::to_string(n++), roads);
                o->SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 49});
                auto* sr = o->AddComponent<engine::SpriteRenderer>();
                sr->SetSprite("terrain/road");
                sr->SetSize({1.5f, 1.5f});
                sr->SetSortingOrder(-90);
            }
        }
    }
}
