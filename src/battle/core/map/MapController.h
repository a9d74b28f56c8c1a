#pragma once
// MapController: the root of a battle map's object template. The template holds, per gate, a
// LineController with three marker lanes, the build spots (BuildSpot, each with an
// optional tower object standing on it at the start), the hero spots (objects tagged
// "hero_point"), the playable half-width and half-height, the end delays, the sound and music
// names and a background description that the battle interface draws.
//
// When the map object starts (the frame after it is made) the marker lanes become the paths of
// the gates, the starting towers are set up on their spots, one start-wave button per gate is
// registered at the gate and the buttons of the first wave are shown.
#include <string>
#include <vector>

#include "battle/core/map/WayPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseTower;
class BuildSpot;
namespace Gameplay {
class EnemySpawnInfo;
}

namespace Map {

class LineController;

class MapController : public engine::Component {
public:
    static constexpr float DISTANCE_ENEMY_TO_BORDER = 0.2f;
    static MapController* Instance();

    float timeDeplayEndGame = 2;
    float timeDelayEndGameWhenLose = 2;
    std::string environmentSound;
    std::string musicSound;
    std::vector<BuildSpot*> points;
    std::vector<BaseTower*> towers;  // parallel to points; null where a spot starts empty
    std::vector<LineController*> lines;
    std::vector<Path> path;
    float limitWidth = 0;   // playable half-width; 0 switches the test off
    float limitHeight = 0;  // playable half-height
    std::string background; // what the battle interface draws under the map (terrain or picture)

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The lane a spawn walks: a gate outside the paths takes lane 0 of the last path; a lane
    // outside 0-2 is drawn at random for every spawn.
    // The point of a lane nearest to `from` (`from` itself on a map without lanes).
    engine::Vec3 NearestRoadPoint(engine::Vec3 from) const;
    WayPoint* GetWayPoint(const Gameplay::EnemySpawnInfo& data);
    WayPoint* GetWayPoint(int id, bool isRandomLane);
    WayPoint* GetWayPoint(int id, int lane);
    static int GetLane(int lane);
    engine::Vec3 GetPositionByPercent(int pathID, int laneID, float percent) const;
    void ShowStartWaveButton(float duration);
    void HideStartButton();
    float CalculateTimeDelayEndGame(bool isVictory) const {
        return isVictory ? timeDeplayEndGame : timeDelayEndGameWhenLose;
    }
    // Fills `lines` and `points` from the hierarchy (a template preparation step; templates that
    // name neither get them this way when they are made).
    void SetLineController();
    // The paths built from the marker lanes (also usable before the map starts, for checks).
    std::vector<Path> BuildPaths() const;

private:
    static engine::Ref<MapController> instance_;
    bool pathsBuilt_ = false;
};

} // namespace Map
