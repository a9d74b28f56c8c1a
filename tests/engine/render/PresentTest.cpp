// What the window's back end draws and shows: with unchanged frames skipped, a frame that draws
// what the one before drew is neither drawn again nor presented, any change (a colour, a moved
// quad, another picture, a clip) is drawn, an invalidated frame is drawn whatever it holds, and
// the pixels of a skipped frame are those of the last drawn one; a frame that changed in places
// is redrawn only there, to the same pixels as a frame drawn whole. Which renderers count as
// software rasterisers decides between the accelerated renderer and drawing in memory.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Display.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

void Frame(SoftwareBackend& b, const std::function<void()>& draw) {
    b.Clear(Color::Black());
    draw();
    b.SetClip(nullptr);
    b.EndFrame();
}

Color At(const SoftwareBackend& b, int x, int y) { return b.PixelAt(x, b.height() - 1 - y); }

TEST(PresentTest, UnchangedFramesAreSkippedAndChangesDrawn) {
    SoftwareBackend b(64, 32);
    b.SetSkipUnchanged(true);
    auto red = [&] { b.FillRect({4, 4, 10, 10}, {1, 0, 0, 1}); };
    Frame(b, red);
    EXPECT_TRUE(b.lastFrameDrawn()) << "the first frame is drawn";
    EXPECT_GT(At(b, 8, 8).r, 0.9f);
    Frame(b, red);
    EXPECT_FALSE(b.lastFrameDrawn()) << "the same frame again is skipped";
    EXPECT_GT(At(b, 8, 8).r, 0.9f) << "and the last drawn picture stands";
    const ScreenRect half{0, 0, 32, 32};
    auto picture = Texture::Solid(4, 4, {0, 0, 1, 1});
    const Vec2 quad[4] = {{20, 4}, {30, 4}, {30, 14}, {20, 14}};
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case changes[] = {
        {"another colour", [&] { b.FillRect({4, 4, 10, 10}, {0, 1, 0, 1}); }},
        {"a moved quad", [&] { b.FillRect({5, 4, 10, 10}, {0, 1, 0, 1}); }},
        {"a clip", [&] { b.SetClip(&half); b.FillRect({5, 4, 10, 10}, {0, 1, 0, 1}); }},
        {"a picture", [&] { b.DrawQuad(picture.get(), quad, Color::White()); }},
        {"another picture", [&] { b.DrawQuad(Texture::Solid(4, 4, {0, 0, 1, 1}).get(), quad, Color::White()); }},
    };
    for (const Case& c : changes) {
        Frame(b, c.draw);
        EXPECT_TRUE(b.lastFrameDrawn()) << c.what << " is drawn";
        Frame(b, c.draw);
        EXPECT_EQ(b.lastFrameDrawn(), std::string(c.what) == "another picture") << c.what << " repeated";
    }
    Frame(b, red);
    EXPECT_TRUE(b.lastFrameDrawn());
    b.Invalidate();
    Frame(b, red);
    EXPECT_TRUE(b.lastFrameDrawn()) << "an invalidated frame is drawn";
    EXPECT_GT(At(b, 8, 8).r, 0.9f);
    EXPECT_LT(At(b, 25, 8).b, 0.1f) << "the picture of an earlier frame is gone";
    EXPECT_GE(b.framesSkipped(), 5);
}

// A background of stripes, a clipped panel with a picture, a turned quad (triangles) that moves 5
// pixels a step and a see-through box that moves 14 (into the panel's tiles), over a frame 320x192.
void Scene(RenderBackend& b, int step, const Texture* picture, bool flood = false) {
    b.Clear({0.1f, 0.1f, 0.2f, 1});
    for (int i = 0; i < 16; ++i) b.FillRect({i * 20.0f, 0, 20, 192}, {0.05f * float(i), 0.5f, 1 - 0.05f * float(i), 1});
    const ScreenRect panel{100, 130, 50, 40};
    b.SetClip(&panel);
    const Vec2 pic[4] = {{90, 125}, {140, 125}, {140, 165}, {90, 165}};
    b.DrawQuad(picture, pic, {1, 1, 1, 0.8f});
    b.SetClip(nullptr);
    // See-through and drawn as triangles: drawn twice over a pixel outside its part it would
    // show darker there.
    const float dx = 5.0f * float(step);
    const Vec2 turned[4] = {{20 + dx, 60}, {40 + dx, 52}, {48 + dx, 72}, {28 + dx, 80}};
    b.DrawQuad(nullptr, turned, {1, 1, 0, 0.5f});
    b.FillRect({6.0f + 14.0f * float(step), 140, 16, 12}, {1, 0, 0, 0.6f});
    if (flood) b.FillRect({0, 0, 300, 180}, {0, 0, 0, 0.3f});
    b.SetClip(nullptr);
    b.EndFrame();
}

TEST(PresentTest, AFrameChangedInPlacesIsRedrawnThereToTheSamePixels) {
    SoftwareBackend parts(320, 192), whole(320, 192);
    parts.SetSkipUnchanged(true);
    auto picture = Texture::Solid(8, 8, {0.2f, 0.9f, 0.3f, 1});
    Scene(parts, 0, picture.get());
    EXPECT_TRUE(parts.lastDamage().empty()) << "the first frame is drawn whole";
    auto samePixels = [&](int step) {
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 320; ++x) {
                Color a = parts.PixelAt(x, y), b = whole.PixelAt(x, y);
                if (!(a == b)) {
                    ADD_FAILURE() << "step " << step << ": pixel " << x << "," << y << " differs";
                    return;
                }
            }
    };
    for (int step = 1; step <= 6; ++step) {
        Scene(parts, step, picture.get());
        Scene(whole, step, picture.get());
        ASSERT_TRUE(parts.lastFrameDrawn());
        ASSERT_FALSE(parts.lastDamage().empty()) << "step " << step << " is drawn in part";
        int area = 0;
        for (const auto& r : parts.lastDamage()) {
            area += r.w * r.h;
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, 320);
            EXPECT_LE(r.y + r.h, 192);
        }
        EXPECT_LE(area, 9 * SdlBackend::TILE * SdlBackend::TILE) << "only the tiles of what moved";
        samePixels(step);
    }
    EXPECT_EQ(parts.framesDrawnInPart(), 6);
    Scene(parts, 6, picture.get());
    EXPECT_FALSE(parts.lastFrameDrawn()) << "a still frame is still skipped";
    // Most of the screen changed: drawn whole.
    Scene(parts, 6, picture.get(), true);
    Scene(whole, 6, picture.get(), true);
    EXPECT_TRUE(parts.lastFrameDrawn());
    EXPECT_TRUE(parts.lastDamage().empty());
    samePixels(7);
    // After an invalidation (the window lost its picture) the next frame is drawn whole.
    parts.Invalidate();
    Scene(parts, 5, picture.get());
    EXPECT_TRUE(parts.lastDamage().empty());
    Scene(whole, 5, picture.get());
    samePixels(8);
}

TEST(PresentTest, WithoutSkippingEveryFrameIsDrawnAtOnce) {
    SoftwareBackend b(16, 16);
    b.FillRect({0, 0, 16, 16}, {0, 1, 0, 1});
    EXPECT_GT(At(b, 8, 8).g, 0.9f) << "drawn before the frame ends";
    b.EndFrame();
    b.EndFrame();
    EXPECT_TRUE(b.lastFrameDrawn());
    EXPECT_EQ(b.framesSkipped(), 0);
}

TEST(PresentTest, SoftwareRasterisersAreToldApart) {
    struct Case {
        const char* name;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengl", "softpipe", true},
        {"opengles2", "Software Rasterizer", true},
        {"opengles2", "Google SwiftShader", true},
        {"software", "", true},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Display::IsSoftwareRasterizer(c.name, c.gl), c.software) << c.name << " / " << c.gl;
}

} // namespace
