// Frame cost of the renderer and the UI: 2,000 sprites, and a screen of 300 widgets, headless
// (sorting, layout and hit tests, nothing drawn) and drawn by the software back end that the
// window shows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// The caller must hold the returned Runtime for as long as it renders, even if it does not use it
// otherwise. The screen size set here matches the 1280x720 back ends below.
std::unique_ptr<Runtime> SpriteScene(int count) {
    Screen::SetSize(1280, 720);
    auto rt = std::make_unique<Runtime>();
    auto* cam = Object::Create("Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5.76f);
    for (int i = 0; i < count; ++i) {
        auto* o = Object::Create("s");
        // Fifty sprites fill a row, so 2,000 make 40 rows. Sprite 51 is in column 1 of row 1, at x
        // -9.6 and y -5.22. The spacing is smaller than the sprite size of 0.6, so neighbours
        // overlap and draw order matters.
        float x = static_cast<float>(i % 50) * 0.4f - 10, y = static_cast<float>(i / 50) * 0.28f - 5.5f;
        o->SetPosition({x, y, y / 10});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite("bench/unit_" + std::to_string(i % 20));
        s->SetSize({0.6f, 0.6f});
        // Three sorting orders are interleaved across the grid, and z varies by row, so creation
        // order is not already the sorted order.
        s->SetSortingOrder(i % 3);
    }
    return rt;
}

std::unique_ptr<Runtime> WidgetScreen(int count) {
    Screen::SetSize(1280, 720);
    auto rt = std::make_unique<Runtime>();
    Object::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto* root = Object::Create("Screen");
    root->AddComponent<ui::Canvas>();
    // Each button brings three graphics (its image, a label and an icon), so a count of 300 makes
    // 100 buttons.
    for (int i = 0; i < count / 3; ++i) {
        auto* b = Object::Create("Button" + std::to_string(i), root);
        // Ten buttons to a row, placed from the top left corner. Button 23 is in column 3 of row
        // 2, at x 388 and y -150. A hundred buttons end at x 1264 and y -700, still inside the
        // screen.
        ui::RectTransform::Of(b)->Set({0, 1}, {0, 1}, {0, 1}, {10.0f + (i % 10) * 126.0f, -10.0f - (i / 10) * 70.0f}, {120, 60});
        b->AddComponent<ui::Image>()->SetSprite("bench/button");
        b->AddComponent<ui::Button>();
        auto* l = Object::Create("Label", b);
        ui::RectTransform::Of(l)->Stretch();
        auto* t = l->AddComponent<ui::Text>();
        // The colour tag gives each label markup to process as well as plain text.
        t->SetText("Item <color=#FFCC00>" + std::to_string(i) + "</color>");
        t->SetFontSize(18);
        t->SetAlignment(ui::TextAnchor::MiddleCenter);
        auto* icon = Object::Create("Icon", b);
        ui::RectTransform::Of(icon)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {20, 20});
        auto* im = icon->AddComponent<ui::Image>();
        im->SetType(ui::ImageType::Filled);
        im->SetFillAmount(0.6f);
    }
    return rt;
}

void BM_Sprites2000Headless(benchmark::State& st) {
    auto rt = SpriteScene(2000);
    NullBackend b(1280, 720);
    // Only rendering is timed. The runtime is not stepped, so the same unchanged scene is rendered
    // on each pass.
    for (auto _ : st) Graphics::RenderFrame(b);
    st.counters["renderers"] = Graphics::lastFrame().renderers;
}
BENCHMARK(BM_Sprites2000Headless)->Unit(benchmark::kMillisecond);

void BM_Sprites2000Drawn(benchmark::State& st) {
    auto rt = SpriteScene(2000);
    SoftwareBackend b(1280, 720);
    for (auto _ : st) Graphics::RenderFrame(b);
}
BENCHMARK(BM_Sprites2000Drawn)->Unit(benchmark::kMillisecond);

void BM_Widgets300Headless(benchmark::State& st) {
    auto rt = WidgetScreen(300);
    NullBackend b(1280, 720);
    for (auto _ : st) {
        Graphics::RenderFrame(b);
        // One hit test at the centre of the screen is added to each frame. The drawn variant below
        // has none, so the gap between the two is not purely the cost of drawing.
        benchmark::DoNotOptimize(ui::EventSystem::TopmostAt({640, 360}));
    }
}
BENCHMARK(BM_Widgets300Headless)->Unit(benchmark::kMillisecond);

void BM_Widgets300Drawn(benchmark::State& st) {
    auto rt = WidgetScreen(300);
    SoftwareBackend b(1280, 720);
    for (auto _ : st) Graphics::RenderFrame(b);
}
BENCHMARK(BM_Widgets300Drawn)->Unit(benchmark::kMillisecond);
} // namespace
