#include "engine/render/Display.h"

#include <SDL.h>

#include <chrono>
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
} // namespace

std::unique_ptr<Display> Display::Open(Runtime& runtime, const DisplayOptions& options) {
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
    auto d = std::unique_ptr<Display>(new Display());
    d->runtime_ = &runtime;
    d->window_ = w;
    d->options_ = options;
    int pw = options.width, ph = options.height;
    SDL_GetWindowSize(w, &pw, &ph);
    Screen::SetSize(pw, ph);
    d->backend_ = std::make_unique<SoftwareBackend>(pw, ph);
    Display* raw = d.get();
    d->listener_ = EventPump::AddListener([raw](const SDL_Event& e) { raw->HandleEvent(e); });
    EventPump::SetPolling(true);
    d->inputHook_ = runtime.AddFrameHook(FramePhase::Input, [] { EventPump::Pump(); });
    d->renderHook_ = runtime.AddFrameHook(FramePhase::Render, [raw] { raw->Present(); });
    g_display = raw;
    if (options.fullscreen) d->SetFullscreen(true);
    Console::Info("[Display] Window " + std::to_string(pw) + "x" + std::to_string(ph) + " (" +
                  SDL_GetCurrentVideoDriver() + ")");
    return d;
}

Display* Display::Current() { return g_display; }

Display::~Display() {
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
}

void Display::Present() {
    if (backend_->width() != Screen::width() || backend_->height() != Screen::height())
        backend_->Resize(Screen::width(), Screen::height());
    Graphics::RenderFrame(*backend_);
    if (SDL_Surface* ws = SDL_GetWindowSurface(window_)) {
        SDL_Surface* src = backend_->surface();
        if (src) {
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_Rect dst{0, 0, ws->w, ws->h};
            if (src->w == ws->w && src->h == ws->h) SDL_BlitSurface(src, nullptr, ws, nullptr);
            else SDL_BlitScaled(src, nullptr, ws, &dst);
        }
        SDL_UpdateWindowSurface(window_);
    }
    if (options_.pace) {
        int fps = Time::targetFrameRate();
        if (fps > 0) {
            double frame = 1.0 / fps;
            double now = Now();
            if (lastPresent_ > 0 && now - lastPresent_ < frame)
                std::this_thread::sleep_for(std::chrono::duration<double>(frame - (now - lastPresent_)));
        }
        lastPresent_ = Now();
    }
}

bool Display::SaveScreenshot(const std::string& file) const { return backend_->SavePng(file); }

} // namespace engine
