#pragma once
// The game window: an SDL window showing the frames drawn by the software back end. Opening it
// hooks into the runtime: SDL events are polled at the start of every frame (closing the window
// quits, resizing updates the screen size, F11 or Alt+Enter toggles fullscreen), each frame is
// drawn in the render phase and paced to the target frame rate. Headless runs never open one.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;

struct DisplayOptions {
    int width = 1280;
    int height = 720;
    std::string title = "gatewatch";
    bool resizable = true;
    bool fullscreen = false;
    bool pace = true; // sleep to hold Time::targetFrameRate
};

class Display {
public:
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window and hooks it into the runtime; null (with an error line) when no video
    // device can be opened.
    static std::unique_ptr<Display> Open(Runtime& runtime, const DisplayOptions& options = {});
    static Display* Current();

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Writes the last drawn frame as PNG.
    bool SaveScreenshot(const std::string& file) const;
    SoftwareBackend& backend() { return *backend_; }
    SDL_Window* window() const { return window_; }
    // Draws and shows a frame now (the render hook does this every frame).
    void Present();

private:
    Display() = default;
    void HandleEvent(const SDL_Event& e);
    Runtime* runtime_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SoftwareBackend> backend_;
    DisplayOptions options_;
    bool fullscreen_ = false;
    int inputHook_ = 0, renderHook_ = 0, listener_ = 0;
    double lastPresent_ = -1;
};

} // namespace engine
