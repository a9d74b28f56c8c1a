#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// A headless runtime whose resource root is a temporary folder with a few solid-colour images
// (red, blue, white), and a camera at the origin showing 10 world units of height.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        engine::Screen::SetSize(320, 180);
        dir = fs::temp_directory_path() / ("gw_render_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "images");
        Solid("red", 255, 0, 0);
        Solid("blue", 0, 0, 255);
        Solid("white", 255, 255, 255);
        engine::RuntimeOptions opt;
        opt.assetsDir = dir.string();
        rt = std::make_unique<engine::Runtime>(opt);
        engine::Resources::ClearCache();
        engine::TextureCache::Clear();
        auto* camObj = engine::Object::Create("Camera");
        camObj->SetTag("MainCamera");
        camObj->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<engine::Camera>();
        cam->SetBackgroundColor({0, 1, 0, 1});
    }
    void TearDown() override {
        rt.reset();
        engine::TextureCache::Clear();
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Solid(const std::string& name, int r, int g, int b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255));
        IMG_SavePNG(s, (dir / "images" / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
    engine::SpriteRenderer* Sprite(const std::string& path, engine::Vec3 pos, engine::Vec2 size, int order = 0) {
        auto* o = engine::Object::Create(path);
        o->SetPosition(pos);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->SetSprite(path);
        s->SetSize(size);
        s->SetSortingOrder(order);
        return s;
    }
    // Screen pixel (bottom-left origin) of a drawn frame.
    static engine::Color At(const engine::SoftwareBackend& b, float x, float y) {
        return b.PixelAt(static_cast<int>(x), b.height() - 1 - static_cast<int>(y));
    }
    static bool Near(engine::Color a, engine::Color b, float tol = 0.05f) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;
};
