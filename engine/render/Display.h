#pragma once
// The game window. Opening it hooks into the runtime: SDL events are polled at the start of every
// frame (closing the window quits, resizing updates the screen size, F11 or Alt+Enter toggles
// fullscreen), each frame is drawn in the render phase and paced to the target frame rate.
// Headless runs never open one.
//
// Frames are drawn by the machine's accelerated renderer where it has one (a GPU device whose
// driver is not a software rasteriser); elsewhere they are drawn in memory and the plain window
// surface shows them, without SDL's OpenGL layer under it (in software that layer costs more
// than the drawing). A frame that draws exactly what the one before drew is neither drawn nor
// presented, so a still screen costs little; drawn in memory, a frame that changed in places is
// redrawn and shown only there.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Rect;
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
    bool accelerate = true; // an accelerated renderer where the machine has one
};

class Display {
public:
    // The smallest size a resizable window can be given (the HUD is laid out to fit it).
    static constexpr int MIN_WIDTH = 960, MIN_HEIGHT = 600;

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
    SdlBackend& backend() { return *backend_; }
    // Frames go to the window through an accelerated renderer (else drawn in memory).
    bool accelerated() const { return accelerated_; }
    // Whether a renderer reported by SDL (its name, and the OpenGL renderer text where it has one)
    // draws in software.
    static bool IsSoftwareRasterizer(const std::string& rendererName, const std::string& glRenderer);
    SDL_Window* window() const { return window_; }
    // Draws and shows a frame now (the render hook does this every frame).
    void Present();

private:
    Display() = default;
    void HandleEvent(const SDL_Event& e);
    Runtime* runtime_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
    DisplayOptions options_;
    bool fullscreen_ = false;
    bool accelerated_ = false;
    bool reshow_ = true; // the window surface must be shown again (uncovered, resized)
    int inputHook_ = 0, renderHook_ = 0, listener_ = 0;
    double lastPresent_ = -1;
    std::vector<SDL_Rect> shown_; // the parts of the window updated last
};

} // namespace engine
