/*
 * Records an effect as PNG frames whose alpha is worked out from two renderings of it on one
 * screen. StartCapture prepares the folder and sets isRunning; from then on Update starts one
 * Capture routine per frame, which waits for the end of the frame, renders into a software backend
 * and merges the two halves through Unblend. The routines share the counter frame, and the one
 * that finds it at framesToCapture clears isRunning.
 */
#include "battle/interface/devtools/cheats/ScreenShotMovie.h"

#include <cstdio>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"

namespace fs = std::filesystem;

void ScreenShotMovie::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "folder", folder, "frameRate", frameRate, "framesToCapture", framesToCapture,
                           "isAutoFitFolderName", isAutoFitFolderName, "isCaptureAnimation", isCaptureAnimation,
                           "battleEffect", effectName_);
}

void ScreenShotMovie::PlayMainAnimation() { PlayBattleEffect(); }

void ScreenShotMovie::PlayBattleEffect() {
    // The name is looked up only while no object is set, so an effect assigned beforehand wins
    // over the template's name.
    if (!battleEffect && !effectName_.empty()) battleEffect = Environments::FindPart(gameObject(), effectName_);
    if (auto* e = battleEffect.Get()) {
        // Switching off first makes the activation a real change even for an effect that is
        // already showing, which restarts it.
        e->SetActive(false);
        e->SetActive(true);
    }
}

void ScreenShotMovie::UpdateFrameRate() { engine::Time::SetCaptureFrameRate(frameRate); }

void ScreenShotMovie::StartCapture() {
    if (!isCaptureAnimation) return;
    UpdateFrameRate();
    // Must come before isRunning is set, because Capture builds its file paths from realFolder.
    CreateFolder(isAutoFitFolderName);
    isRunning = true;
}

void ScreenShotMovie::CaptureEveryThing() {
    isRunning = true;
    PlayBattleEffect();
}

void ScreenShotMovie::CreateFolder(bool autoFit) {
    if (!battleEffect && !effectName_.empty()) battleEffect = Environments::FindPart(gameObject(), effectName_);
    std::string base = autoFit && battleEffect ? battleEffect->name() : folder;
    // Two levels up from the data directory: "/work/game/data" gives "/work".
    fs::path parent = fs::absolute(fs::path(dataDirectory)).parent_path().parent_path();
    fs::path path = parent / base;
    Log::Info("[Path] Path: " + path.string());
    std::error_code ec;
    // An existing folder is never reused: with "Fire" and "Fire (1)" present, the result is "Fire
    // (2)". A failing exists call returns false and so ends the search.
    for (int i = 1; fs::exists(path, ec); ++i) path = parent / (base + " (" + std::to_string(i) + ")");
    realFolder = path.string();
    fs::create_directories(path, ec);
    if (ec) Log::Error("[Path] Cannot create " + realFolder + ": " + ec.message());
}

engine::Color ScreenShotMovie::Unblend(engine::Color l, engine::Color r) {
    // Over black a pixel shows c * a, over white c * a + (1 - a), so the difference is 1 - a in
    // any channel and red is enough. With red 0.3 on the left and 0.8 on the right, alpha is 0.5
    // and the true red 0.3 / 0.5 = 0.6. Zero alpha is caught before the division.
    float alpha = 1 - (r.r - l.r);
    if (alpha == 0) return {0, 0, 0, 0};
    return {l.r / alpha, l.g / alpha, l.b / alpha, alpha};
}

void ScreenShotMovie::Update() {
    if (isRunning) StartRoutine(Capture());
}

engine::Routine ScreenShotMovie::Capture() {
    if (frame >= framesToCapture) {
        isRunning = false;
        co_return;
    }
    char name[32];
    // The number is the engine's frame count, not the counter frame, so a sequence need not start
    // at 0000; count 87 gives "0087 shot.png".
    std::snprintf(name, sizeof name, "%04lld shot.png", static_cast<long long>(engine::Time::frameCount()));
    std::string file = realFolder + "/" + name;
    co_await engine::EndOfFrame{};
    int w = engine::Screen::width(), h = engine::Screen::height();
    engine::SoftwareBackend screen(w, h);
    if (!screen.drawsPixels()) co_return;
    engine::Graphics::RenderFrame(screen);
    // An odd width leaves the last column unused: 801 gives halves of 400, read from columns 0 and
    // 400.
    int half = w / 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, half, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) co_return;
    auto* px = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < half; ++x) {
            engine::Color c = Unblend(screen.PixelAt(x, y), screen.PixelAt(half + x, y));
            // Rows are stepped by pitch, since a surface's row may be longer than width * 4 bytes.
            uint8_t* p = px + y * out->pitch + x * 4;
            auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    if (IMG_SavePNG(out, file.c_str()) != 0) Log::Error("[Path] Cannot write " + file);
    SDL_FreeSurface(out);
    Log::Info("Frame " + std::to_string(frame));
    ++frame;
}

void Test::func0() {
    for (engine::SpriteRenderer* r : object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The object's own renderer is passed over, so the group keeps its depth while its members
        // are sorted within it.
        if (r->sortingLayerName() != "unit" || r->gameObject() == gameObject()) continue;
        engine::Vec3 p = r->gameObject()->localPosition();
        r->gameObject()->SetLocalPosition({p.x, p.y, p.y / 10.0f});
    }
}
