#pragma once
// Where a tutorial step or hint points on the screen (screen pixels, bottom-left origin, as the
// pointer reports them). A target is a battle-world position or a name:
//   "ui:<path>"          a control of the battle HUD by its path under the battle screen
//   "spot:<i>"           build spot i of the map
//   "wave:<i>"           the i-th shown start-wave button
//   "ring:<action>:<k>"  the shown ring-menu button of that action (TowerOption::ACTION) and,
//                        for building, tower kind k (-1: any)
// A target that is not there (the control hidden, the ring closed) yields nothing.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace Tutorial::Targets {

std::optional<engine::Vec2> ScreenPoint(const std::string& target, engine::Vec3 position);
// The screen centre of a UI object, through its root canvas.
std::optional<engine::Vec2> ScreenOfUI(engine::Object* o);
// Places a UI object of a screen canvas so that its centre lies at a screen point.
void PlaceAtScreen(engine::Object* o, engine::Vec2 screen);

} // namespace Tutorial::Targets
