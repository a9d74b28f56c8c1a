#pragma once
// Engine-internal: the lifecycle steps shared by Object, Component and Runtime, and the guard
// that every hook call runs in. Game code uses Object and Component instead.
#include <cstdint>

namespace engine {

class Component;

namespace detail {

struct Lifecycle {
    // Awake the first time the object is active; OnEnable (and Start queued) when enabled and active.
    static void Activate(Component* c);
    // OnDisable when OnEnable ran; stops the routines that stop on disable.
    static void Deactivate(Component* c);
    // Once: Deactivate, OnDestroy when awoken, then its delayed calls and routines end.
    static void Destroy(Component* c);
};

// Logs the exception being handled as thrown by `hook` of `c`. Call it inside a catch block.
void LogHookException(const Component* c, const char* hook);

// Calls `f`; an exception from it is logged with the hook's name and never goes further.
template <class F>
void GuardHook(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        LogHookException(c, hook);
    }
}

} // namespace detail
} // namespace engine
