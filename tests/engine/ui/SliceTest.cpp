#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::ui;

namespace {
Color At(const SoftwareBackend& b, int x, int y) { return b.PixelAt(x, b.height() - 1 - y); }
bool Near(Color a, Color b) { return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f; }
} // namespace

// A 30x30 picture with a red 10-pixel frame and a blue middle, drawn nine-sliced at 200x100:
// the frame stays 10 pixels wide while the middle stretches.
TEST_F(UiTest, SlicedImageKeepsItsBorders) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gw_slice_" + std::to_string(::getpid()));
    fs::create_directories(dir / "images");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect mid{10, 10, 10, 10};
    SDL_FillRect(s, &mid, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, (dir / "images" / "frame.png").string().c_str());
    SDL_FreeSurface(s);
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    Resources::ClearCache();
    TextureCache::Clear();

    auto* o = Box("Panel", root, {0, 0}, {200, 100}); // x 540..740, y 310..410
    auto* img = o->GetComponent<Image>();
    img->SetSprite("frame");
    img->SetType(ImageType::Sliced);
    img->SetSliceBorder({10, 10, 10, 10});
    SoftwareBackend b(1280, 720);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 545, 360), {1, 0, 0, 1}));  // left frame
    EXPECT_TRUE(Near(At(b, 555, 360), {0, 0, 1, 1}));  // middle right after it
    EXPECT_TRUE(Near(At(b, 735, 360), {1, 0, 0, 1}));  // right frame
    EXPECT_TRUE(Near(At(b, 640, 405), {1, 0, 0, 1}));  // top frame
    EXPECT_TRUE(Near(At(b, 640, 395), {0, 0, 1, 1}));
    // Simple draws the whole picture stretched: the frame grows with it.
    img->SetType(ImageType::Simple);
    Graphics::RenderFrame(b);
    EXPECT_TRUE(Near(At(b, 555, 360), {1, 0, 0, 1}));
    EXPECT_EQ(img->preferredSize(), (Vec2{30, 30}));

    Resources::SetRoot(oldRoot);
    Resources::ClearCache();
    TextureCache::Clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
