#pragma once
// BuildSpot: a build spot of the map as the map sees it. The towers' TowerPointController is
// the one kind of spot: it makes the tower its template names and sets it up on itself.
#include "engine/core/Component.h"

class BaseTower;

class BuildSpot : public engine::Component {
public:
    // The tower the template puts on this spot, taken from the tower pool; none when it names none.
    virtual BaseTower* CreatePresetTower() = 0;
    // The map starts: the tower made by CreatePresetTower stands on this spot from now on.
    virtual void PlaceStartTower(BaseTower* tower) = 0;
};
