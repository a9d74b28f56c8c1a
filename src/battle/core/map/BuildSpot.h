#pragma once
// BuildSpot: a build spot of the map as the map sees it. The towers' TowerPointController is
// the one kind of spot: it makes the tower its template names and sets it up on itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BaseTower;

class BuildSpot : public engine::Component {
public:
    // The tower the template puts on this spot, taken from the tower pool; none when it names none.
    virtual BaseTower* CreatePresetTower() = 0;
    // The map starts: the tower made by CreatePresetTower stands on this spot from now on.
    virtual void PlaceStartTower(BaseTower* tower) = 0;
    // The lanes are laid: the point of a road nearest to this spot, where its troops first
    // stand unless its template placed their rally point.
    virtual void SetNearestRoadPoint(engine::Vec3 point) = 0;
};
