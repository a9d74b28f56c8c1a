/*
 * Opens the SDL window, picks how frames are drawn and ties both to the runtime's frame loop.
 * Open() makes the window, then a back end (an accelerated renderer or drawing in memory), then
 * registers a listener and two frame hooks: the input hook pumps SDL events, which come back
 * through HandleEvent, and the render hook calls Present. Window events do not draw; they resize
 * or invalidate the back end and set reshow_, which the next Present acts on. The listener and the
 * render hook capture the raw Display pointer, so the destructor detaches before it frees the back
 * end and the window.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/EventPump.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
Display* g_display = nullptr;
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
// A GPU the kernel offers (render nodes); without one, an accelerated renderer can only be a
// software rasteriser.
bool GpuDevicePresent() {
#ifdef __linux__
    // With the error_code a missing /dev/dri does not throw: the range is then empty and the
    // answer is false.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0 || e.path().filename().string().rfind("card", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}

// An accelerated renderer of the window, or null where the machine only draws in software.
SDL_Renderer* OpenAcceleratedRenderer(SDL_Window* w) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The dummy and offscreen drivers show no real window, so drawing in memory is chosen before
    // any renderer is created.
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return nullptr;
    if (!GpuDevicePresent()) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return nullptr;
    SDL_RendererInfo info;
    // Zeroed so that, if SDL_GetRendererInfo fails, flags reads 0 and the renderer is rejected
    // below.
    std::memset(&info, 0, sizeof info);
    std::string name, gl;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name) name = info.name;
    if (name.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        GetString fn = nullptr;
        // The bytes of the data pointer are copied into the function pointer, since C++ does not
        // guarantee a cast between the two kinds.
        if (void* proc = SDL_GL_GetProcAddress("glGetString")) std::memcpy(&fn, &proc, sizeof fn);
        if (fn)
            if (const unsigned char* s = fn(kGlRenderer)) gl = reinterpret_cast<const char*>(s);
    }
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || Display::IsSoftwareRasterizer(name, gl)) {
        Console::Info("[Display] " + (gl.empty() ? name : gl) + " draws in software; drawing in memory instead");
        // SDL does not allow a window surface and a renderer on the same window, so this one must
        // go before Present can use the surface.
        SDL_DestroyRenderer(r);
        return nullptr;
    }
    return r;
}
} // namespace

bool Display::IsSoftwareRasterizer(const std::string& rendererName, const std::string& glRenderer) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return s;
    };
    // SDL's renderer name must match as a whole, the OpenGL text only in part: "LLVMPIPE (256
    // bits)" is lowered, contains "llvmpipe" and counts as software.
    if (lower(rendererName) == "software") return true;
    const std::string g = lower(glRenderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"})
        if (g.find(soft) != std::string::npos) return true;
    return false;
}

std::unique_ptr<Display> Display::Open(Runtime& runtime, const DisplayOptions& options) {
    // The window surface is shown as it is, never through a texture of an OpenGL layer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Error(std::string("[Display] Cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!w) {
        Console::Error(std::string("[Display] Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // A player's window is never made smaller than the HUD needs (a window opened smaller on
    // purpose, by a tool, keeps its size).
    if (options.resizable && options.width >= MIN_WIDTH && options.height >= MIN_HEIGHT)
        SDL_SetWindowMinimumSize(w, MIN_WIDTH, MIN_HEIGHT);
    auto d = std::unique_ptr<Display>(new Display());
    d->runtime_ = &runtime;
    d->window_ = w;
    d->options_ = options;
    int pw = options.width, ph = options.height;
    // The window may not get the size that was asked for, so the real one is read back before
    // Screen and the back end are sized.
    SDL_GetWindowSize(w, &pw, &ph);
    Screen::SetSize(pw, ph);
    if (SDL_Renderer* r = options.accelerate ? OpenAcceleratedRenderer(w) : nullptr) {
        d->backend_ = std::make_unique<WindowBackend>(r, pw, ph);
        d->accelerated_ = true;
    } else {
        d->backend_ = std::make_unique<SoftwareBackend>(pw, ph);
    }
    d->backend_->SetSkipUnchanged(true);
    Display* raw = d.get();
    d->listener_ = EventPump::AddListener([raw](const SDL_Event& e) { raw->HandleEvent(e); });
    EventPump::SetPolling(true);
    d->inputHook_ = runtime.AddFrameHook(FramePhase::Input, [] { EventPump::Pump(); });
    d->renderHook_ = runtime.AddFrameHook(FramePhase::Render, [raw] { raw->Present(); });
    g_display = raw;
    // Comes last because SetFullscreen needs window_ and backend_ in place: it resizes and
    // invalidates the back end.
    if (options.fullscreen) d->SetFullscreen(true);
    Console::Info("[Display] Window " + std::to_string(pw) + "x" + std::to_string(ph) + " (" +
                  SDL_GetCurrentVideoDriver() + (d->accelerated_ ? ", accelerated" : ", drawn in memory") + ")");
    return d;
}

Display* Display::Current() { return g_display; }

Display::~Display() {
    // If another runtime is current, or none, runtime_ may already be gone, so the pointer is
    // compared first and followed only on a match.
    if (runtime_ && Runtime::Current() == runtime_) {
        runtime_->RemoveFrameHook(inputHook_);
        runtime_->RemoveFrameHook(renderHook_);
    }
    EventPump::RemoveListener(listener_);
    EventPump::SetPolling(false);
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (g_display == this) g_display = nullptr;
}

void Display::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (runtime_) runtime_->Quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            int w = e.window.data1, h = e.window.data2;
            Screen::SetSize(w, h);
            backend_->Resize(Screen::width(), Screen::height());
            backend_->Invalidate();
            reshow_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
            backend_->Invalidate();
            reshow_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (runtime_) runtime_->SetApplicationPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (runtime_) runtime_->SetApplicationPause(false);
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            ToggleFullscreen();
        break;
    default:
        break;
    }
}

void Display::SetFullscreen(bool on) {
    if (!window_) return;
    // fullscreen_ changes only after SDL has accepted the switch, so a failed one leaves the flag
    // alone and the next toggle tries the same direction again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Console::Error(std::string("[Display] Fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    Screen::SetFullScreenFlag(on);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        Screen::SetSize(w, h);
        backend_->Resize(w, h);
    }
    backend_->Invalidate();
    reshow_ = true;
}

void Display::Present() {
    if (backend_->width() != Screen::width() || backend_->height() != Screen::height())
        backend_->Resize(Screen::width(), Screen::height());
    Graphics::RenderFrame(*backend_);
    // Drawn in memory: the window surface shows a frame that was drawn (an accelerated back end
    // has presented it itself).
    SDL_Surface* src = backend_->surface();
    if (src && (backend_->lastFrameDrawn() || reshow_)) {
        // Remembered because a window that was uncovered or resized needs the whole frame again,
        // not only the parts that changed.
        const bool reshown = reshow_;
        reshow_ = false;
        if (SDL_Surface* ws = SDL_GetWindowSurface(window_)) {
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_Rect dst{0, 0, ws->w, ws->h};
            const auto& parts = backend_->lastDamage();
            // Partial updates need equal sizes: the damage rectangles are in frame pixels and
            // would land in the wrong place on a window of another size.
            if (!reshown && !parts.empty() && src->w == ws->w && src->h == ws->h) {
                // Only what was redrawn goes to the window.
                shown_.clear();
                for (const auto& p : parts) {
                    // The blit writes its clipped result into the destination rectangle, so it
                    // gets a copy and r stays as it was for the update list.
                    SDL_Rect r{p.x, p.y, p.w, p.h}, at = r;
                    SDL_BlitSurface(src, &r, ws, &at);
                    shown_.push_back(r);
                }
                SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
            } else {
                if (src->w == ws->w && src->h == ws->h) SDL_BlitSurface(src, nullptr, ws, nullptr);
                else SDL_BlitScaled(src, nullptr, ws, &dst);
                SDL_UpdateWindowSurface(window_);
            }
        }
    }
    if (options_.pace) {
        int fps = Time::targetFrameRate();
        if (fps > 0) {
            // At 60 frames per second a frame lasts 16.7 ms; if 10 ms have passed since the last
            // present, the thread sleeps the other 6.7 ms. A late frame does not sleep, and since
            // lastPresent_ is taken after the sleep, lost time is not caught up.
            double frame = 1.0 / fps;
            double now = Now();
            if (lastPresent_ > 0 && now - lastPresent_ < frame)
                std::this_thread::sleep_for(std::chrono::duration<double>(frame - (now - lastPresent_)));
        }
        lastPresent_ = Now();
    }
}

bool Display::SaveScreenshot(const std::string& file) const {
    // The cast gives null for any back end that does not draw in memory; Graphics then has to draw
    // the frame again.
    if (auto* memory = dynamic_cast<SoftwareBackend*>(backend_.get())) return memory->SavePng(file);
    return Graphics::SaveScreenshot(file); // the frame drawn again in memory
}

} // namespace engine
