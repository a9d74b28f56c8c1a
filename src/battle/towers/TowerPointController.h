#pragma once
// A build spot of the map: the tower standing on it (or none), the spot's default rally point
// and its own marker picture, hidden while a tower stands there. A template may name a tower
// that stands on the spot from the start: "tower": [kind, level, branch] for a tower of the
// pool, or "tower": "name" for a tower template of its own (the watch tower).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "battle/core/map/BuildSpot.h"
#include "engine/core/Math.h"

class BaseTower;

class TowerPointController : public BuildSpot {
public:
    // What a tap on a spot does: the battle HUD's ring menu installs it when it wakes (a spot
    // with no ring menu does nothing on a tap).
    static inline std::function<void(TowerPointController*)> pressed;
    // How many spots have been freed so far (in any battle): a list of spots kept with the count
    // it was checked at holds every spot alive while the count is the same.
    static inline uint64_t freed = 0;

    ~TowerPointController() override { ++freed; }

    BaseTower* myTower = nullptr;
    engine::Vec3 defaultPos;
    bool defaultPosGiven = false;  // the template placed it (a child "defaultPosition"); else it is on the nearest road
    std::optional<std::array<int, 3>> presetTower;
    std::string presetTowerName;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    // The tower the template puts on this spot, taken from the tower pool; none when it names none.
    BaseTower* CreatePresetTower() override;
    void PlaceStartTower(BaseTower* tower) override;
    void SetNearestRoadPoint(engine::Vec3 point) override;
    void SetMarkerVisible(bool visible);
    // A tap on the spot: its tower is selected (which opens the ring here), or the ring opens
    // on the empty spot, unless the HUD is locked.
    void OnPressed();
    // The ring menu of this spot.
    void OpenRing();
    bool MarkerVisible() const { return markerVisible_; }

private:
    bool markerVisible_ = true;
    engine::Object* marker_ = nullptr;  // the empty spot's picture
};
