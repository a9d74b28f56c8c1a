#pragma once
// A new window's first focus reaches the game as a return to it, which pauses a running battle.
// The X server delivers that focus when it gets to it: on a loaded machine many frames after the
// window opened, in the middle of a test's steps, where a pause popup nobody expects swallows the
// next tap. A windowed test waits for the focus right after opening its window, before any battle
// runs, so the return lands on a game with nothing to pause.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/Display.h"

namespace screentest {

// Steps the runtime (which polls the window's events) until the window holds the input focus, at
// most `seconds` of wall-clock time; true when it does. A server that never gives focus (some
// set-ups run without one) only costs the wait.
inline bool AwaitWindowFocus(engine::Runtime& rt, engine::Display& display, double seconds = 20) {
    SDL_Window* w = display.window();
    if (!w) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!(SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        rt.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    rt.Step();  // the focus event itself, handed to the runtime
    return true;
}

}  // namespace screentest
