/*
 * Keeps a lane's length in step with its points, ignoring depth.
 */
#include "battle/core/map/WayPoint.h"

namespace Map {

void WayPoint::AddPoint(engine::Vec3 point) {
    points.push_back(point);
    if (points.size() >= 2) length += engine::Vec2::Distance(points[points.size() - 2].xy(), point.xy());
}

} // namespace Map
