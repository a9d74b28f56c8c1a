/*
 * Polls SDL at most once per runtime frame and passes each event to the registered listeners in
 * order of their ids; one static state holds them all.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include <map>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct PumpState {
    std::map<int, EventPump::Listener> listeners;
    int nextId = 1;
    bool polling = false;
    int64_t lastFrame = -1;
    const void* lastRuntime = nullptr;
};
PumpState& P() {
    static PumpState s;
    return s;
}
} // namespace

int EventPump::AddListener(Listener fn) {
    int id = P().nextId++;
    P().listeners[id] = std::move(fn);
    return id;
}

void EventPump::RemoveListener(int id) { P().listeners.erase(id); }

void EventPump::SetPolling(bool on) { P().polling = on; }
bool EventPump::polling() { return P().polling; }

void EventPump::Pump() {
    auto& p = P();
    if (!p.polling) return;
    Runtime* rt = Runtime::Current();
    int64_t frame = rt ? rt->time().frameCount : -1;
    // The runtime is compared too, since a new one may be at the same frame count.
    if (rt == p.lastRuntime && frame == p.lastFrame) return;
    p.lastRuntime = rt;
    p.lastFrame = frame;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Dispatch(e);
}

void EventPump::Dispatch(const SDL_Event& e) {
    // Works on a copy, so a listener may add or remove listeners without breaking the loop.
    auto copy = P().listeners;
    for (auto& [id, fn] : copy)
        if (fn) fn(e);
}

} // namespace engine
