#pragma once
// Countdowns of the battle's units and effects on scaled battle time (pause and speed-up apply).
// One timer service steps them all each frame from a heap, so thousands of running effects cost
// a heap entry each and switching an effect off costs nothing extra. A call belongs to its owner:
// it is dropped once the owner is destroyed; callers that keep the handle replace a pending call
// by stopping it first, and stop it when the owner goes back to its pool.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace BattleTimer {

struct Entry;

class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<Entry> e) : e_(std::move(e)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<Entry> e_;
};

// `fn` once, `delay` seconds from now (at the next frame for 0 or less).
Handle After(engine::Component* owner, float delay, std::function<void()> fn);
// `fn` after `first` seconds, then every `interval` seconds (each frame for 0 or less).
Handle Every(engine::Component* owner, float first, float interval, std::function<void()> fn);
// Stops the call when it is pending and empties the handle.
void Stop(Handle& handle);
// Pending calls (for tests and benchmarks).
size_t Pending();

} // namespace BattleTimer
