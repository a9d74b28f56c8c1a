/*
 * Completes a map's camera limits and passes them to the battle camera. OnEnable fills the gaps
 * from the playable area before each hand-over, and Prepare makes sure the map has the component.
 */
#include "battle/core/map/SetupCameraMap.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/map/MapController.h"
#include "battle/core/ui/BattleCamera.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"

void SetupCameraMap::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "minOrtho", minOrtho, "maxOrtho", maxOrtho, "topBound", topBound, "bottomBound", bottomBound,
                           "leftBound", leftBound, "rightBound", rightBound);
}

void SetupCameraMap::FillFromMap() {
    auto* map = gameObject()->GetComponent<Map::MapController>();
    // With limitWidth 8, w is 9.5; without a map or a positive limit it is 11.5.
    const float w = (map && map->limitWidth > 0 ? map->limitWidth : 10.0f) + GROUND_MARGIN_X;
    const float h = (map && map->limitHeight > 0 ? map->limitHeight : 6.0f) + GROUND_MARGIN_Y;
    if (topBound == 0) topBound = h;
    if (bottomBound == 0) bottomBound = -h;
    if (leftBound == 0) leftBound = -w;
    if (rightBound == 0) rightBound = w;
    // Checked after the gaps are filled, as one given edge can clash with a derived one. A single
    // bad pair resets all six values, so no mixture reaches the camera.
    if (minOrtho <= 0 || maxOrtho < minOrtho || topBound <= bottomBound || rightBound <= leftBound) {
        Log::Error("[Camera] Bad camera limits on map " + gameObject()->name() + ": the ground's are used");
        minOrtho = 2.6f, maxOrtho = 5.76f;
        topBound = h, bottomBound = -h, leftBound = -w, rightBound = w;
    }
}

void SetupCameraMap::OnEnable() {
    FillFromMap();
    if (auto* cam = BattleCamera::Instance()) cam->Setup(minOrtho, maxOrtho, topBound, bottomBound, leftBound, rightBound);
}

void SetupCameraMap::Prepare(engine::Object* map) {
    if (!map) return;
    // An existing component is reused and its limits are handed over again, so a second one is
    // never added.
    if (auto* own = map->GetComponent<SetupCameraMap>()) {
        own->OnEnable();
        return;
    }
    map->AddComponent<SetupCameraMap>();
}
