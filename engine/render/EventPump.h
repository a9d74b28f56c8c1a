#pragma once
// SDL events of the window, polled once per frame and handed to every listener (the window
// itself, input). Tests and tools can push synthetic events through Dispatch.
#include <functional>

union SDL_Event;

namespace engine {

class EventPump {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    static int AddListener(Listener fn);
    static void RemoveListener(int id);
    // Polls the SDL queue once per frame when polling is on (a window is open); later calls
    // in the same frame do nothing.
    static void Pump();
    static void SetPolling(bool on);
    static bool polling();
    // Hands one event to every listener at once.
    static void Dispatch(const SDL_Event& e);
};

} // namespace engine
