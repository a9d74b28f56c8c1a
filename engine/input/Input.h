#pragma once
// Pointer, touch and key input of the current frame. State changes between frames: what arrived
// (window events or simulated ones) before a frame is seen during that frame, so "down this
// frame" and "up this frame" hold for exactly one frame. Positions are screen pixels with the
// origin at the bottom-left. The mouse is the primary pointer; a touch screen also drives it
// (SDL turns the first finger into mouse events) and adds the touches.
//
// Tests and headless drivers simulate input with the Simulate* calls; they take effect at the
// next frame.
#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys by SDL key code (SDLK_a, SDLK_ESCAPE ...).
using KeyCode = SDL_Keycode;

class Input {
public:
    // The primary pointer: button 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static Vec2 mousePositionDelta();
    // Wheel movement this frame (y > 0: away from the user).
    static Vec2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index); // a default touch for an index out of range
    static std::vector<Touch> touches();

    // Zoom gesture this frame in pixels: the change of distance between two touches (apart > 0),
    // or the wheel (one notch = 40 pixels) on a desktop.
    static float pinchDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // The back key of a phone: Escape (or the platform's back button) went down this frame.
    static bool backKeyDown();
    // Text typed this frame (UTF-8).
    static std::string inputString();

    // Listens to the window's events (idempotent; the window calls it when it opens).
    static void Install();
    static void HandleEvent(const SDL_Event& e);

    static void SimulateMouseMove(Vec2 pos);
    static void SimulateMouseDown(Vec2 pos, int button = 0);
    static void SimulateMouseUp(Vec2 pos, int button = 0);
    static void SimulateScroll(Vec2 delta);
    static void SimulateTouch(int fingerId, TouchPhase phase, Vec2 pos);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateText(const std::string& utf8);

    // Forgets all state and pending events.
    static void Reset();
};

} // namespace engine
