#pragma once
// SetupCameraMap: a map template's camera limits (the zoom range and the edges of the ground, in
// world units), handed to the battle camera when the map is enabled. A template that names none
// is given one whose edges are those of the ground drawn about its playable area.
#include "engine/core/Component.h"

class SetupCameraMap : public engine::Component {
public:
    // How far the ground reaches past the playable area, on each side.
    static constexpr float GROUND_MARGIN_X = 1.5f, GROUND_MARGIN_Y = 1.0f;

    float minOrtho = 2.6f, maxOrtho = 5.76f;
    // 0: the playable area's edge plus the ground's margin.
    float topBound = 0, bottomBound = 0, leftBound = 0, rightBound = 0;

    float MinOrtho() const { return minOrtho; }
    float MaxOrtho() const { return maxOrtho; }
    float TopBound() const { return topBound; }
    float BottomBound() const { return bottomBound; }
    float LeftBound() const { return leftBound; }
    float RightBound() const { return rightBound; }

    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    // Gives `map` its limits when its template names none, and hands them to the camera.
    static void Prepare(engine::Object* map);

private:
    void FillFromMap();
};
