#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

using namespace engine;
using namespace engine::ui;

namespace {
Color At(const SoftwareBackend& b, int x, int y) { return b.PixelAt(x, b.height() - 1 - y); }
bool Near(Color a, Color b) { return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f; }
} // namespace

TEST_F(UiTest, ImagesDrawWithFillAndMasks) {
    SoftwareBackend b(1280, 720);
    auto* full = Box("Full", root, {-400, 0}, {100, 100});
    full->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    auto* half = Box("Half", root, {0, 0}, {100, 100});
    auto* hi = half->GetComponent<Image>();
    hi->SetColor({0, 0, 1, 1});
    hi->SetType(ImageType::Filled);
    hi->SetFillMethod(FillMethod::Horizontal);
    hi->SetFillAmount(0.5f);
    auto* radial = Box("Radial", root, {300, 0}, {100, 100});
    auto* ri = radial->GetComponent<Image>();
    ri->SetColor({1, 1, 0, 1});
    ri->SetType(ImageType::Filled);
    ri->SetFillMethod(FillMethod::Radial360);
    ri->SetFillOrigin(2); // from the top
    ri->SetFillAmount(0.25f);
    ri->SetFillClockwise(true);
    // A masked child sticking out of its parent is cut at the parent's edge.
    auto* view = Box("View", root, {0, 250}, {100, 100});
    view->GetComponent<Image>()->SetColor({0, 0, 0, 1});
    view->AddComponent<RectMask2D>();
    Box("Inner", view, {80, 0}, {100, 100})->GetComponent<Image>()->SetColor({0, 1, 0, 1});

    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 240, 360), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(b, 620, 360), {0, 0, 1, 1}));   // left half filled
    EXPECT_TRUE(Near(At(b, 670, 360), {0, 0, 0, 1}));   // right half empty (black frame)
    // Radial, a quarter clockwise from the top: the top-right quarter only.
    EXPECT_TRUE(Near(At(b, 960, 390), {1, 1, 0, 1}));
    EXPECT_FALSE(Near(At(b, 920, 390), {1, 1, 0, 1}));
    EXPECT_FALSE(Near(At(b, 960, 330), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(b, 680, 610), {0, 1, 0, 1}));   // inside the mask
    EXPECT_TRUE(Near(At(b, 720, 610), {0, 0, 0, 1}));   // cut off
    // A mask of no size hides everything below it (an empty clip is not "no clip").
    view->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 680, 610), {0, 0, 0, 1}));
    // A fading canvas group dims what is below it.
    root->AddComponent<CanvasGroup>()->SetAlpha(0);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 240, 360), {0, 0, 0, 1}));
}

TEST_F(UiTest, TextDrawsGlyphsWithEffects) {
    SoftwareBackend b(1280, 720);
    auto* o = Object::Create("Title", root);
    RectTransform::Of(o)->SetSizeDelta({600, 100});
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(60);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetText("<color=#FF0000>HHHH</color>");
    Graphics::RenderFrame(b);
    int red = 0;
    for (int x = 340; x < 940; x += 2)
        for (int y = 310; y < 410; y += 2)
            if (Near(At(b, x, y), {1, 0, 0, 1})) ++red;
    EXPECT_GT(red, 100);
    // An outline in blue puts blue pixels around the glyphs; a gradient recolours them.
    auto* ol = o->AddComponent<Outline>();
    ol->SetEffectColor({0, 0, 1, 1});
    ol->SetEffectDistance({3, -3});
    Graphics::RenderFrame(b);
    int blue = 0;
    for (int x = 340; x < 940; x += 2)
        for (int y = 310; y < 410; y += 2)
            if (Near(At(b, x, y), {0, 0, 1, 1})) ++blue;
    EXPECT_GT(blue, 20);
}

TEST_F(UiTest, CanvasOnACameraDrawsWithIt) {
    SoftwareBackend b(1280, 720);
    auto* camObj = Object::Create("SolidCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetBackgroundColor({0, 0, 1, 1});
    cam->SetDepth(1);
    canvas->SetWorldCamera(cam);
    Box("Panel", root, {0, 0}, {200, 200})->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    // An overlay canvas is drawn above every camera.
    auto* topRoot = Object::Create("Overlay");
    topRoot->AddComponent<Canvas>();
    Box("Corner", topRoot, {0, 0}, {50, 50})->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 10, 10), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(At(b, 560, 300), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(b, 640, 360), {0, 1, 0, 1}));
    // Hit tests agree: the overlay canvas is on top.
    EXPECT_EQ(EventSystem::TopmostAt({640, 360})->name(), "Corner");
    EXPECT_EQ(EventSystem::TopmostAt({560, 300})->name(), "Panel");
    // A canvas whose camera is switched off is neither drawn nor hit.
    camObj->SetActive(false);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 560, 300), {0, 0, 0, 1}));
    EXPECT_EQ(EventSystem::TopmostAt({560, 300}), nullptr);
}
