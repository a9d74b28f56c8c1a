// A still screen is not built again: a frame in which nothing drawn changed shows the last
// picture (the back end draws and presents nothing), and each kind of change (a text, a colour, a
// move, a picture, a shown or hidden object, a destroyed one, a canvas group's fade, a new
// graphic, a camera's move, a resized screen, live particles) builds and draws the next frame,
// with the pixels of the change. A setter given the value it holds is no change, and a world
// object's change off camera is none either.
#include "UiFixture.h"

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

Color At(const SoftwareBackend& b, int x, int y) { return b.PixelAt(x, b.height() - 1 - y); }
bool Near(Color a, Color b) { return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f; }

class RedrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        backend = std::make_unique<SoftwareBackend>(1280, 720);
        backend->SetSkipUnchanged(true);
        panel = Box("Panel", root, {-300, 0}, {200, 200});
        panel->GetComponent<Image>()->SetColor({1, 0, 0, 1});
        auto* lo = Object::Create("Label", root);
        RectTransform::Of(lo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 80});
        label = lo->AddComponent<Text>();
        label->SetFontSize(40);
        label->SetText("00:00:10");
    }
    void TearDown() override {
        backend.reset();
        UiTest::TearDown();
    }
    // One frame of the runtime, drawn; true when it was built (not shown again as it stood).
    bool Frame() {
        const int64_t built = Graphics::framesBuilt();
        rt->Step();
        Graphics::RenderFrame(*backend);
        return Graphics::framesBuilt() > built;
    }
    // Frames until the screen stands still (a layout settles in a frame or two).
    void Settle() {
        for (int i = 0; i < 5 && Frame(); ++i) {
        }
    }
    std::unique_ptr<SoftwareBackend> backend;
    Object* panel = nullptr;
    Text* label = nullptr;
};

TEST_F(RedrawTest, AStillScreenShowsItsLastPictureWithoutBuildingIt) {
    EXPECT_TRUE(Frame()) << "the first frame is built";
    EXPECT_TRUE(backend->lastFrameDrawn());
    Settle();
    const int64_t drawn = backend->framesDrawn(), again = Graphics::framesShownAgain();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(Frame()) << "frame " << i << " of a still screen";
    EXPECT_FALSE(backend->lastFrameDrawn());
    EXPECT_EQ(backend->framesDrawn(), drawn) << "nothing drawn, nothing presented";
    EXPECT_EQ(Graphics::framesShownAgain(), again + 50);
    EXPECT_TRUE(Near(At(*backend, 340, 360), {1, 0, 0, 1})) << "the last picture stands";

    // Setters given what they hold already change nothing.
    label->SetText("00:00:10");
    panel->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    panel->SetActive(true);
    panel->SetLocalPosition(panel->localPosition());
    RectTransform::Of(panel)->SetSizeDelta({200, 200});
    EXPECT_FALSE(Frame());

    // A back end that lost its picture (the window was uncovered) is given the frame.
    backend->Invalidate();
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(backend->lastFrameDrawn());
    EXPECT_FALSE(Frame());
}

TEST_F(RedrawTest, EveryKindOfChangeBuildsAndDrawsTheNextFrame) {
    Settle();
    auto* camObject = Object::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetBackgroundColor({0, 0, 0, 1});
    auto* spriteObject = Object::Create("Sprite");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSprite("test/redraw_box"); // no such picture: the placeholder
    sprite->SetSize({1, 1});
    sprite->SetColor({0, 1, 0, 1});
    spriteObject->SetPosition({3, -3, 0});
    Settle();
    struct Case {
        const char* what;
        std::function<void()> change;
        // A pixel that shows the change (top-left origin), and its colour after it; none: only
        // the frame is checked.
        int x = -1, y = -1;
        Color after{};
    };
    Object* added = nullptr;
    auto* emitterObject = Object::Create("Sparks");
    emitterObject->SetActive(false);
    auto* emitter = emitterObject->AddComponent<ParticleEmitter>();
    const Case cases[] = {
        {"a countdown's next second", [&] { label->SetText("00:00:09"); }},
        {"a colour", [&] { panel->GetComponent<Image>()->SetColor({0, 0, 1, 1}); }, 340, 360, {0, 0, 1, 1}},
        {"a move", [&] { panel->SetLocalPosition(panel->localPosition() + Vec3{0, 150, 0}); }, 340, 360, {0, 0, 0, 1}},
        {"a new size", [&] { RectTransform::Of(panel)->SetSizeDelta({200, 500}); }, 340, 360, {0, 0, 1, 1}},
        {"a hidden object", [&] { panel->SetActive(false); }, 340, 360, {0, 0, 0, 1}},
        {"a shown object", [&] { panel->SetActive(true); }, 340, 360, {0, 0, 1, 1}},
        {"a fade", [&] { panel->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }, 340, 360, {0, 0, 0, 1}},
        {"a new graphic", [&] { added = Box("Added", root, {-300, 0}, {100, 100}); }, 340, 360, {1, 1, 1, 1}},
        {"a disabled graphic", [&] { added->GetComponent<Image>()->SetEnabled(false); }, 340, 360, {0, 0, 0, 1}},
        {"an enabled graphic", [&] { added->GetComponent<Image>()->SetEnabled(true); }, 340, 360, {1, 1, 1, 1}},
        {"a destroyed object", [&] { Object::Destroy(added); }, 340, 360, {0, 0, 0, 1}},
        {"a camera's move", [&] { camObject->SetPosition({0.5f, 0, -10}); }},
        {"a sprite's colour", [&] { sprite->SetColor({1, 1, 0, 1}); }},
        {"a resized screen", [&] { Screen::SetSize(1280, 700); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Frame()) << c.what;
        EXPECT_TRUE(backend->lastFrameDrawn()) << c.what << " is drawn";
        if (c.x >= 0) {
            EXPECT_TRUE(Near(At(*backend, c.x, c.y), c.after)) << c.what << " shows";
        }
        Settle();
        EXPECT_FALSE(Frame()) << "still again after " << c.what;
    }
    // Live particles move every frame, with no setter called; stopped and gone, the screen stands still.
    emitterObject->SetActive(true);
    emitter->Emit(5);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Frame()) << "particles, frame " << i;
    emitter->Stop(true);
    Settle();
    EXPECT_FALSE(Frame());
}

// A world object's change counts only where a camera shows it: scenery that flies or animates
// off camera builds no frame, while one that comes into view, leaves it or is moved into it by its
// parent does.
TEST_F(RedrawTest, AChangeCountsOnlyWhereACameraShowsIt) {
    Settle();
    auto* camObject = Object::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(5);  // 72 px per unit: about 17.8 x 10 units of world in view
    auto* rig = Object::Create("Rig");
    auto* bird = Object::Create("Bird", rig);
    auto* sprite = bird->AddComponent<SpriteRenderer>();
    sprite->SetSprite("test/redraw_bird");
    sprite->SetSize({1, 1});
    bird->SetPosition({40, 3, 0});
    auto* marker = Object::Create("Marker");  // nothing drawn on it
    Settle();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool builds;
    };
    const Case cases[] = {
        {"a flight off camera", [&] { bird->SetPosition({30, 4, 0}); }, false},
        {"an animation frame off camera", [&] { sprite->SetSprite("test/redraw_bird_1"); }, false},
        {"a tint off camera", [&] { sprite->SetColor({1, 0.5f, 0.5f, 1}); }, false},
        {"a move of an object that draws nothing", [&] { marker->SetPosition({1, 1, 0}); }, false},
        {"a flight into view", [&] { bird->SetPosition({8.5f, 4, 0}); }, true},
        {"a step in view", [&] { bird->SetPosition({7.5f, 4, 0}); }, true},
        {"a flight out of view", [&] { bird->SetPosition({12, 4, 0}); }, true},
        {"a flight further off", [&] { bird->SetPosition({14, 4, 0}); }, false},
        {"its parent carrying it into view", [&] { rig->SetPosition({-14, 0, 0}); }, true},
        {"its parent carrying it away", [&] { rig->SetPosition({20, 0, 0}); }, true},
        {"the camera turning to it", [&] { camObject->SetPosition({34, 0, -10}); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Frame(), c.builds) << c.what;
        Settle();
    }
    (void)cam;
}

TEST_F(RedrawTest, BackEndsThatKeepNoPictureBuildEveryFrame) {
    SoftwareBackend plain(1280, 720); // draws every frame it is given
    Graphics::RenderFrame(plain);
    for (int i = 0; i < 3; ++i) {
        const int64_t built = Graphics::framesBuilt();
        Graphics::RenderFrame(plain);
        EXPECT_EQ(Graphics::framesBuilt(), built + 1);
    }
    // A second back end with still frames on gets its own first frame, then stands still.
    Settle();
    SoftwareBackend other(1280, 720);
    other.SetSkipUnchanged(true);
    const int64_t built = Graphics::framesBuilt();
    Graphics::RenderFrame(other);
    EXPECT_EQ(Graphics::framesBuilt(), built + 1);
    EXPECT_TRUE(Near(At(other, 340, 360), {1, 0, 0, 1}));
    Graphics::RenderFrame(other);
    EXPECT_EQ(Graphics::framesBuilt(), built + 1);
}

} // namespace
