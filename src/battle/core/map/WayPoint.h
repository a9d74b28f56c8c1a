#pragma once
// One lane of a gate's path (a polyline in walking order) and the three lanes of a path.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace Map {

class WayPoint {
public:
    enum class LANE : int { MID = 0, RIGHT = 1, LEFT = 2 };

    WayPoint() = default;
    explicit WayPoint(LANE lane) : myLane(lane) {}

    std::vector<engine::Vec3> points;
    float length = 0;
    LANE myLane = LANE::MID;

    // Appends a point; the length grows by the distance from the previous one.
    void AddPoint(engine::Vec3 point);
};

class Path {
public:
    Path() : wayPoint{WayPoint(WayPoint::LANE::MID), WayPoint(WayPoint::LANE::RIGHT), WayPoint(WayPoint::LANE::LEFT)} {}
    std::array<WayPoint, 3> wayPoint;
};

} // namespace Map
