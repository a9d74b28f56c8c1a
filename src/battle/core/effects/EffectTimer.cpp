#include "battle/core/effects/EffectTimer.h"

#include <exception>

#include "foundation/core/Log.h"

namespace BattleTimer {
namespace {
void Run(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

engine::Routine AfterRoutine(float delay, std::function<void()> fn) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    else co_await engine::NextFrame{};
    Run(fn);
}

engine::Routine EveryRoutine(float first, float interval, std::function<void()> fn) {
    if (first > 0) co_await engine::WaitForSeconds{first};
    else co_await engine::NextFrame{};
    for (;;) {
        Run(fn);
        if (interval > 0) co_await engine::WaitForSeconds{interval};
        else co_await engine::NextFrame{};
    }
}
} // namespace

engine::RoutineHandle After(engine::Component* owner, float delay, std::function<void()> fn) {
    if (!owner || !fn) return {};
    return owner->StartRoutine(AfterRoutine(delay, std::move(fn)));
}

engine::RoutineHandle Every(engine::Component* owner, float first, float interval, std::function<void()> fn) {
    if (!owner || !fn) return {};
    return owner->StartRoutine(EveryRoutine(first, interval, std::move(fn)));
}

void Stop(engine::RoutineHandle& handle) {
    handle.Stop();
    handle = engine::RoutineHandle();
}

} // namespace BattleTimer
