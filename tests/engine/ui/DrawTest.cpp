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

// A still screen draws nothing after its first frame; a label that changes once a second (a
// countdown) and a box that floats a little every frame (a balloon) are redrawn alone, each in its
// own few tiles, only when they change pixels, to the same pixels as the whole frame drawn again.
TEST_F(UiTest, AStillScreenDrawsNothingAndWhatChangesIsRedrawnAlone) {
    SoftwareBackend b(1280, 720), whole(1280, 720);
    b.SetSkipUnchanged(true);
    Box("Background", root, {0, 0}, {1280, 720})->GetComponent<Image>()->SetColor({0.2f, 0.4f, 0.3f, 1});
    for (int i = 0; i < 20; ++i)
        Box("Button" + std::to_string(i), root, {-560.0f + 58 * float(i), 300}, {50, 40})->GetComponent<Image>()->SetColor(
            {0.1f * float(i % 10), 0.3f, 0.8f, 1});
    auto* label = Object::Create("Countdown", root);
    RectTransform::Of(label)->SetSizeDelta({160, 40});
    RectTransform::Of(label)->SetAnchoredPosition({-300, -200});
    auto* text = label->AddComponent<Text>();
    text->SetText("00:10:00");
    auto* balloon = Box("Balloon", root, {300, -100}, {60, 80});
    balloon->GetComponent<Image>()->SetColor({1, 0.5f, 0.1f, 0.9f});
    auto frame = [&] {
        rt->Step();
        Graphics::RenderFrame(b);
    };
    frame();
    const int64_t first = b.framesDrawn();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(b.framesDrawn(), first) << "a still screen draws nothing";
    // The countdown ticks once in 60 frames.
    int64_t drawn = b.framesDrawn();
    for (int i = 0; i < 120; ++i) {
        if (i % 60 == 59) text->SetText("00:09:5" + std::to_string(i / 60));
        frame();
        if (b.framesDrawn() > drawn) {
            drawn = b.framesDrawn();
            int area = 0;
            for (const auto& r : b.lastDamage()) area += r.w * r.h;
            EXPECT_GT(area, 0) << "frame " << i << " is redrawn in part";
            EXPECT_LT(area, 1280 * 720 / 50) << "frame " << i << ": only the label's tiles";
        }
    }
    EXPECT_EQ(b.framesDrawn(), first + 2) << "once for each change of the label";
    // The balloon drifts a fraction of a pixel each frame: a frame is drawn when that moves it
    // onto other pixels, and only there.
    drawn = b.framesDrawn();
    for (int i = 1; i <= 20; ++i) {
        RectTransform::Of(balloon)->SetAnchoredPosition({300 + 0.37f * float(i), -100 + 0.21f * float(i)});
        frame();
        int area = 0;
        for (const auto& r : b.lastDamage()) area += r.w * r.h;
        EXPECT_LT(area, 1280 * 720 / 30) << "only the balloon's tiles";
    }
    EXPECT_GE(b.framesDrawn() - drawn, 5) << "it moved 7 pixels across";
    EXPECT_LE(b.framesDrawn() - drawn, 12) << "frames that leave it on the same pixels are not drawn";
    Graphics::RenderFrame(whole);
    for (int y = 0; y < 720; y += 3)
        for (int x = 0; x < 1280; x += 3)
            if (!(b.PixelAt(x, y) == whole.PixelAt(x, y))) {
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the frame drawn whole";
                return;
            }
}
