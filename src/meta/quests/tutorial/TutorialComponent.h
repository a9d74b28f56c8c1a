#pragma once
// The steps of a pointer script: each points the hand at one spot and says what a tap there
// does. A step's spot is a battle-world position, or a named target found when the step is
// shown (see TutorialTargets.h), so that a step can point at a control that moves (the ring
// menu around a build spot, the start-wave button of a gate).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

namespace Tutorial {

class TutorialComponent {
public:
    enum class POINT_TYPE : int { BUTTON = 0, POSITION = 1, WORLD_BUTTON = 2, RAY_CAST = 3 };
    enum class DIRECTION : int { DOWN = 0, LEFT = 1, RIGHT = 2, DOWN_LEFT = 3, DOWN_RIGHT = 4 };

    POINT_TYPE myType = POINT_TYPE::BUTTON;
    DIRECTION direction = DIRECTION::DOWN;
    engine::Vec3 position;
    // A named target instead of `position` (empty: use `position`).
    std::string target;
    // The step's own raycaster, used when `useLocalCanvas` is set.
    engine::Ref<engine::ui::GraphicRaycaster> gr;
    std::string description;
    bool useLocalCanvas = false;
};

// A pointer script: the ordered steps and whether game time keeps running while it is shown.
class TutorialData {
public:
    bool dontStopTime = false;
    std::vector<TutorialComponent> data;

    // Reads {"dontStopTime": b, "data": [{"type": 0, "direction": 0, "position": [x, y, z],
    // "target": "spot:3"}]}; a malformed step logs a tagged line and is left out.
    static TutorialData FromJson(const nlohmann::json& j);
};

} // namespace Tutorial
