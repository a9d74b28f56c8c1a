#include "RenderFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sorting.h"

using namespace engine;

TEST_F(RenderTest, CameraMapsWorldAndScreen) {
    cam->SetOrthographicSize(5); // 10 units over 180 pixels: 18 pixels per unit
    cam->gameObject()->SetPosition({2, 1, -10});
    EXPECT_EQ(cam->WorldToScreenPoint({2, 1, 0}), (Vec3{160, 90, 10}));
    EXPECT_EQ(cam->WorldToScreenPoint({2, 6, 0}).y, 180);
    Vec3 w = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(w.x, 2 - 160.0f / 18, 1e-4f);
    EXPECT_NEAR(w.y, -4, 1e-4f);
    EXPECT_FLOAT_EQ(w.z, -10); // on the camera's plane
    Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({33, 44, 0}));
    EXPECT_NEAR(back.x, 33, 1e-3f);
    EXPECT_NEAR(back.y, 44, 1e-3f);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderTest, SortingByLayerOrderThenDepth) {
    SortingLayers::Reset();
    SortingLayers::Add("Ground");
    SortingLayers::Add("Units");
    struct Case { const char* name; const char* layer; int order; float y; };
    const Case cases[] = {
        {"unitHigh", "Units", 0, 2.0f},  // higher on screen: farther (z = y / 10), drawn first
        {"unitLow", "Units", 0, -1.0f},
        {"unitTop", "Units", 5, 3.0f},
        {"ground", "Ground", 100, 0.0f},
        {"back", "Default", 0, 0.0f},
    };
    for (auto& c : cases) {
        auto* s = Sprite("white", {0, c.y, c.y / 10}, {1, 1}, c.order);
        s->gameObject()->SetName(c.name);
        s->SetSortingLayerName(c.layer);
    }
    std::vector<std::string> order;
    for (Renderer* r : Graphics::VisibleRenderers(*cam)) order.push_back(r->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "ground", "unitHigh", "unitLow", "unitTop"}));
    // Culling by layer mask.
    cam->SetCullingMask(~(1u << 9));
    Graphics::VisibleRenderers(*cam).front()->gameObject()->SetLayer(9);
    EXPECT_EQ(Graphics::VisibleRenderers(*cam).size(), 4u);
    SortingLayers::Reset();
}

TEST_F(RenderTest, DrawsSpritesColoursAndMaterials) {
    cam->SetOrthographicSize(5); // 18 px per unit, centre (160, 90)
    Sprite("red", {0, 0, 0}, {2, 2}, 0);
    auto* blue = Sprite("blue", {1, 0, 0}, {2, 2}, 1);
    auto* tinted = Sprite("white", {-5, 0, 0}, {2, 2}, 0);
    tinted->SetColor({1, 1, 0, 1});
    auto* frozen = Sprite("red", {5, 0, 0}, {2, 2}, 0);
    frozen->SetMaterial("gray");
    SoftwareBackend b(320, 180);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 5, 5), {0, 1, 0, 1}));             // camera background
    EXPECT_TRUE(Near(At(b, 160 - 12, 90), {1, 0, 0, 1}));     // red only
    EXPECT_TRUE(Near(At(b, 160 + 9, 90), {0, 0, 1, 1}));      // blue drawn over red
    EXPECT_TRUE(Near(At(b, 160 - 90, 90), {1, 1, 0, 1}));     // white tinted yellow
    Color g = At(b, 160 + 90, 90);                             // red in grey levels
    EXPECT_NEAR(g.r, g.g, 0.02f);
    EXPECT_GT(g.r, 0.2f);
    // Alpha and flip do not crash and alpha 0 hides.
    blue->SetAlpha(0);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 160 + 9, 90), {1, 0, 0, 1}) || Near(At(b, 160 + 9, 90), {0, 1, 0, 1}));
    EXPECT_EQ(Graphics::lastFrame().cameras, 1);
}

TEST_F(RenderTest, PlaceholdersAreDistinctPerPath) {
    const char* paths[] = {"towers/archer_1", "towers/mage_1", "enemies/goblin", "enemies/orc", "ui/btn_play",
                           "heroes/hero_1", "items/meteor", "fx/hit"};
    std::set<std::pair<int, uint32_t>> looks;
    for (const char* p : paths) {
        PlaceholderLook l = TextureCache::LookFor(p);
        EXPECT_LE(l.label.size(), 4u);
        looks.insert({l.shape, static_cast<uint32_t>(l.color.r * 255) << 16 | static_cast<uint32_t>(l.color.g * 255) << 8 |
                                   static_cast<uint32_t>(l.color.b * 255)});
        auto t = TextureCache::ForSprite(p);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->placeholder());
        EXPECT_EQ(t->width(), 100);
    }
    EXPECT_EQ(looks.size(), std::size(paths));
    EXPECT_EQ(TextureCache::LookFor("towers/archer_1").label, "arch");
    // A real image wins over the placeholder.
    EXPECT_FALSE(TextureCache::ForSprite("red")->placeholder());
    // Paths that leave the assets folder never read files.
    EXPECT_TRUE(TextureCache::ForSprite("../images/red")->placeholder());
}

TEST_F(RenderTest, ScreenshotWithoutWindow) {
    Sprite("red", {0, 0, 0}, {20, 20});
    std::string file = (dir / "shots" / "frame.png").string();
    ASSERT_TRUE(Graphics::SaveScreenshot(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    auto tex = Texture::FromSurface(s);
    EXPECT_TRUE(Near(tex->PixelAt(160, 90), {1, 0, 0, 1}));
}

TEST_F(RenderTest, BoltIsJaggedAndReproducible) {
    auto* l = Object::Create("Bolt")->AddComponent<LineRenderer>();
    l->SetBolt({0, 0, 0}, {10, 0, 0}, 8, 0.5f, 42);
    auto first = l->positions();
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first.front(), (Vec3{0, 0, 0}));
    EXPECT_EQ(first.back(), (Vec3{10, 0, 0}));
    bool moved = false;
    for (size_t i = 1; i + 1 < first.size(); ++i) {
        EXPECT_LE(std::fabs(first[i].y), 0.5f);
        moved = moved || std::fabs(first[i].y) > 1e-4f;
    }
    EXPECT_TRUE(moved);
    l->SetBolt({0, 0, 0}, {10, 0, 0}, 8, 0.5f, 42);
    EXPECT_EQ(l->positions(), first);
    l->SetWidth(0.2f, 0.05f);
    SoftwareBackend b(320, 180);
    Graphics::RenderFrame(b); // draws without trouble
}

// A view of its own reads the particles as they are drawn: place, size and colour by age.
TEST_F(RenderTest, ParticlesReadAsTheyAreDrawn) {
    auto* o = Object::Create("Sparks");
    o->SetActive(false);
    ParticleEmitter::Settings s;
    s.playOnAwake = false;
    s.loop = false;
    s.rate = 0;
    s.burst = 3;
    s.lifetime = 1.0f;
    s.speed = 10;
    s.angle = 90;
    s.spread = 0;
    s.size = 20;
    s.endSize = 0;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0, 0, 0};
    auto* p = o->AddComponent<ParticleEmitter>();
    p->SetSettings(s);
    o->SetActive(true);
    o->SetPosition({2, 3, 0});
    p->Play();
    p->Simulate(0.5f);
    const auto parts = p->Particles();
    ASSERT_EQ(parts.size(), 3u);
    for (const auto& q : parts) {
        EXPECT_NEAR(q.position.x, 2.0f, 1e-4f);
        EXPECT_NEAR(q.position.y, 3.0f + 5.0f, 1e-4f) << "straight up at 10 a second for half a second";
        EXPECT_NEAR(q.size, 10.0f, 1e-4f);
        EXPECT_NEAR(q.color.g, 0.5f, 1e-4f);
        EXPECT_NEAR(q.color.a, 0.5f, 1e-4f);
    }
    p->Simulate(0.6f);
    EXPECT_TRUE(p->Particles().empty());
}

TEST_F(RenderTest, ParticlesLiveAndDie) {
    auto* o = Object::Create("Sparks");
    o->SetActive(false); // settings in place before it wakes up
    ParticleEmitter::Settings s;
    s.playOnAwake = false;
    s.loop = false;
    s.duration = 0.5f;
    s.lifetime = 0.3f;
    s.rate = 20;
    s.burst = 5;
    auto* p = o->AddComponent<ParticleEmitter>();
    p->SetSettings(s);
    o->SetActive(true);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    EXPECT_EQ(p->particleCount(), 5);
    p->Simulate(0.25f);
    EXPECT_GT(p->particleCount(), 5);
    p->Simulate(0.3f); // emission over: stops playing, the last particles still fly
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
    p->Simulate(0.31f);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    p->Stop(true);
    EXPECT_FALSE(p->IsAlive());
}
