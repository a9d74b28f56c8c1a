#pragma once
// Walkable space in 2D: the union of walkable polygons minus obstacle polygons (holes), all in
// world units, each a simple polygon (either winding). Shortest paths run over a visibility
// graph of the polygon corners (nudged a little into the walkable space) with A*, so a path is
// taut around obstacles and a straight line where nothing is in the way.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class NavMesh2D {
public:
    using Polygon = std::vector<Vec2>;

    void SetPolygons(std::vector<Polygon> walkable, std::vector<Polygon> obstacles);
    const std::vector<Polygon>& walkable() const { return walkable_; }
    const std::vector<Polygon>& obstacles() const { return obstacles_; }
    bool empty() const { return walkable_.empty(); }

    // Inside a walkable polygon (its border included) and not strictly inside an obstacle.
    bool IsWalkable(Vec2 p) const;
    // The whole segment lies in walkable space.
    bool SegmentWalkable(Vec2 a, Vec2 b) const;
    // The walkable point nearest to `p` (p itself when walkable); false when there is none.
    bool ClosestWalkable(Vec2 p, Vec2& out) const;
    // Path from `from` to `to`: the corners to pass and `to` last (not `from`). A start off the
    // walkable space begins at its nearest walkable point. False when `to` is not walkable or
    // cannot be reached.
    bool FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& out) const;

private:
    void BuildGraph() const;
    std::vector<Polygon> walkable_;
    std::vector<Polygon> obstacles_;
    float nudge_ = 0.01f;
    mutable bool built_ = false;
    mutable std::vector<Vec2> nodes_;
    mutable std::vector<std::vector<std::pair<int, float>>> edges_;
};

} // namespace engine
