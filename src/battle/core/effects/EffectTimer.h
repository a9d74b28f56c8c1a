#pragma once
// Countdowns of the battle's units and effects on scaled battle time (pause and speed-up apply).
// Each is a routine of its owner: it ends when the owner is switched off or destroyed, and a
// caller that keeps the handle replaces a pending call by stopping it first.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace BattleTimer {

// `fn` once, `delay` seconds from now (at the owner's next frame step for 0 or less).
engine::RoutineHandle After(engine::Component* owner, float delay, std::function<void()> fn);
// `fn` after `first` seconds, then every `interval` seconds (each frame for 0 or less).
engine::RoutineHandle Every(engine::Component* owner, float first, float interval, std::function<void()> fn);
// Stops the routine when it runs and empties the handle.
void Stop(engine::RoutineHandle& handle);

} // namespace BattleTimer
