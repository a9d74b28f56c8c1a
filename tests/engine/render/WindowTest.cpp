/*
 * Draws a scene of two blocks in a window, saves a screenshot and checks three of its pixels,
 * first on whatever video driver is present and then on a real X window. The second test runs
 * twice: the parent starts this same program again under Xvfb with GW_XVFB_CHILD set, and that
 * variable sends the child into the drawing branch. BuildScene and CheckShot belong together,
 * since the sampled points follow from the block positions and the camera size.
 */
#include "tests/support/Xvfb.h"
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/render/Display.h"
#include "engine/render/EventPump.h"

using namespace engine;

namespace {
// A small scene: a red block left of centre, a blue one right of it, on the green background.
void BuildScene() {
    auto* a = Object::Create("Left");
    a->SetPosition({-3, 0, 0});
    auto* ra = a->AddComponent<SpriteRenderer>();
    ra->SetSprite("red");
    ra->SetSize({4, 4});
    auto* b = Object::Create("Right");
    b->SetPosition({3, 0, 0});
    auto* rb = b->AddComponent<SpriteRenderer>();
    rb->SetSprite("blue");
    rb->SetSize({4, 4});
}

// An orthographic size of 5 makes the height span 10 world units. At 320x180 that is 18 pixels a
// unit, so the block centres at x = -3 and 3 fall on columns 106 and 214 of row 90.
void CheckShot(const std::string& file, int w, int h) {
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    auto t = Texture::FromSurface(s);
    ASSERT_EQ(t->width(), w);
    ASSERT_EQ(t->height(), h);
    auto near = [](Color a, Color b) { return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f; };
    float ppu = h / 10.0f; // orthographic size 5
    int cy = h / 2;
    EXPECT_TRUE(near(t->PixelAt(5, 5), {0, 1, 0, 1}));
    EXPECT_TRUE(near(t->PixelAt(static_cast<int>(w / 2 - 3 * ppu), cy), {1, 0, 0, 1}));
    EXPECT_TRUE(near(t->PixelAt(static_cast<int>(w / 2 + 3 * ppu), cy), {0, 0, 1, 1}));
}
} // namespace

TEST_F(RenderTest, WindowOpensDrawsAndQuits) {
    // The test environment's dummy video driver has no screen but a real window surface.
    std::unique_ptr<Display> d = Display::Open(*rt, {320, 180, "test", true, false, false});
    if (!d) GTEST_SKIP() << "no video driver";
    cam->SetOrthographicSize(5);
    BuildScene();
    rt->RunFrames(2);
    std::string file = (dir / "window.png").string();
    ASSERT_TRUE(d->SaveScreenshot(file));
    CheckShot(file, 320, 180);
    // Closing the window ends the run.
    SDL_Event q{};
    q.type = SDL_QUIT;
    EventPump::Dispatch(q);
    EXPECT_FALSE(rt->Step());
}

// Draws the scene in a real X window under Xvfb (a child run of this program).
TEST_F(RenderTest, WindowUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        // SDL reports a null driver name until video is initialised, so null counts as x11 here
        // and the check after Display::Open decides.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "x11", "x11");
        std::unique_ptr<Display> d = Display::Open(*rt, {320, 180, "xvfb", true, false, false});
        ASSERT_TRUE(d);
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        cam->SetOrthographicSize(5);
        BuildScene();
        rt->RunFrames(3);
        std::string file = (dir / "xvfb.png").string();
        ASSERT_TRUE(d->SaveScreenshot(file));
        CheckShot(file, 320, 180);
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The path holds the parent's pid because /proc/self would name the process that env runs in,
    // not this test program.
    std::string cmd = screentest::XvfbRun() + "env GW_XVFB_CHILD=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                      "/proc/" + std::to_string(::getpid()) + "/exe --gtest_filter=RenderTest.WindowUnderXvfb > " +
                      (dir / "child.log").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    if (rc != 0) {
        std::string log;
        if (FILE* f = std::fopen((dir / "child.log").c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
            std::fclose(f);
        }
        ADD_FAILURE() << "windowed run failed:\n" << log;
    }
}
