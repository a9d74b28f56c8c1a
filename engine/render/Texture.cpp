/*
 * Supplies the pictures that sprites are drawn with and keeps one per path. ForSprite tries the
 * cache, then an image file or the art package, then a generated placeholder, and stores the
 * outcome. Textures built here pass through FromSurface, which takes over the SDL surface and
 * brings it to 32-bit ARGB, the layout that PixelAt, Grayscale and Pack rely on. Clear empties the
 * cache, but a texture lives on while someone still holds its shared pointer.
 */
#include "engine/core/Redraw.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Font.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTex{1};
std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> c;
    return c;
}

// FNV-1a gives the same path the same hash in every run, which std::hash does not promise, so a
// placeholder keeps its look.
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) { h ^= c; h *= 16777619u; }
    return h;
}

// The hue is in degrees from 0 to below 360. Hue 120 with s = v = 1 gives c = 1, x = 0 and m = 0,
// which is pure green.
Color Hsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; } else if (h < 120) { r = x; g = c; } else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; } else if (h < 300) { r = x; b = c; } else { r = c; b = x; }
    return {r + m, g + m, b + m, 1};
}

// Clamping comes before scaling so that a channel above 1 cannot spill into its neighbour's bits.
// Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
uint32_t Pack(Color c) {
    auto b = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// Signed inside test of the unit shape at (u, v) in [-1, 1]²; returns the distance to the edge
// in the same units (positive inside).
float ShapeInside(int shape, float u, float v) {
    switch (shape) {
    case 1: return 1.0f - std::sqrt(u * u + v * v);
    case 2: return 1.0f - (std::fabs(u) + std::fabs(v));
    case 3: { // apex at the top
        float e1 = v + 1.0f;                       // above the base
        float e2 = (1.0f - v) * 0.5f - std::fabs(u); // inside the slanted sides
        return std::min(e1, e2);
    }
    case 4: {
        float au = std::fabs(u), av = std::fabs(v);
        return std::min(0.866f - au, 1.0f - (au * 0.5f + av * 0.866f));
    }
    default: return 1.0f - std::max(std::fabs(u), std::fabs(v));
    }
}
} // namespace

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of s whatever the outcome: a surface in another format is freed even when its
// conversion fails, so the caller must not use or free it afterwards. Null in gives null out, so
// the result of a failed image load can be passed straight in.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* conv = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) return nullptr;
    }
    SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_BLEND);
    auto t = std::shared_ptr<Texture>(new Texture());
    t->surface_ = conv;
    t->w_ = conv->w;
    t->h_ = conv->h;
    t->id_ = g_nextTex++;
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, Pack(c));
    return FromSurface(s);
}

Color Texture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    // Rows lie pitch bytes apart, which can be more than four times the width, so the row is found
    // in bytes before the pixel is indexed.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

std::shared_ptr<Texture> Texture::Grayscale() const {
    if (gray_) return gray_;
    if (!surface_) return nullptr;
    // Converting to the format it already has yields a separate copy, so the coloured pixels stay
    // as they are. The grey texture is then kept, and later calls return the same one.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 256, so white stays at 255; pure red becomes 255 * 77 >> 8 =
            // 76.
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    gray_ = FromSurface(s);
    return gray_;
}

PlaceholderLook TextureCache::LookFor(const std::string& path) {
    uint32_t h = Fnv1a(path);
    PlaceholderLook look;
    look.shape = static_cast<int>(h % 5);
    float hue = static_cast<float>((h >> 8) % 360);
    // Saturation takes one of eight steps from 0.55 to 0.9, so no placeholder comes out grey.
    float sat = 0.55f + 0.35f * static_cast<float>((h >> 17) % 8) / 7.0f;
    look.color = Hsv(hue, sat, 0.9f);
    // The label: the last segment of the path, cut to four characters.
    std::string last = path;
    auto slash = last.find_last_of('/');
    if (slash != std::string::npos) last = last.substr(slash + 1);
    // Cut by code points rather than bytes, so a multi-byte letter is never split; a path ending
    // in "/knight" is labelled "knig".
    std::u32string cps = DecodeUtf8(last);
    if (cps.size() > 4) cps.resize(4);
    look.label = EncodeUtf8(cps);
    return look;
}

std::shared_ptr<Texture> TextureCache::MakePlaceholder(const std::string& path) {
    constexpr int N = 100;
    PlaceholderLook look = LookFor(path);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    Color border{look.color.r * 0.45f, look.color.g * 0.45f, look.color.b * 0.45f, 1};
    uint32_t fill = Pack(look.color), edge = Pack(border);
    for (int y = 0; y < N; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < N; ++x) {
            // Pixel centres are mapped to -1..1 with v upwards. The factor 1.04 leaves a thin
            // clear margin: for the square, column 1 lands at 1.009, outside, and column 2 at
            // 0.988, on the border.
            float u = (x + 0.5f) / N * 2 - 1, v = 1 - (y + 0.5f) / N * 2;
            float d = ShapeInside(look.shape, u * 1.04f, v * 1.04f);
            row[x] = d < 0 ? 0u : (d < 0.07f ? edge : fill);
        }
    }
    if (!look.label.empty()) {
        Font* f = Fonts::Get("DejaVuSans-Bold", 22);
        if (auto lt = f->Render(look.label)) {
            SDL_Surface* ls = lt->surface();
            // The tint is set only for this blit and put back to 255 afterwards, because the
            // surface belongs to the texture that Font::Render returned.
            SDL_SetSurfaceColorMod(ls, 20, 20, 20);
            SDL_Rect dst{(N - ls->w) / 2, (N - ls->h) / 2, ls->w, ls->h};
            SDL_BlitSurface(ls, nullptr, s, &dst);
            SDL_SetSurfaceColorMod(ls, 255, 255, 255);
        }
    }
    auto t = Texture::FromSurface(s);
    if (t) t->placeholder_ = true;
    return t;
}

std::shared_ptr<Texture> TextureCache::ForSprite(const std::string& path) {
    auto& c = Cache();
    auto it = c.find(path);
    if (it != c.end()) return it->second;
    std::shared_ptr<Texture> t;
    auto asset = Resources::LoadSprite(path);
    // An image of our own wins; then the art package's picture (see ArtResolver.h); then the
    // placeholder. A file that the resource store located inside the package is our own in
    // name only: the resolver reads it so that it is recoloured.
    bool own = asset && !asset->file.empty() && asset->file != ArtResolver::MappedFile(path);
    // This also runs when there is no asset at all. If the resolver returns nothing but the asset
    // has a file, that file is loaded below as it stands.
    if (!own) t = ArtResolver::Picture(path);
    if (!t && asset && !asset->file.empty()) {
        SDL_Surface* s = IMG_Load(asset->file.c_str());
        if (!s) Console::Error("[Render] Cannot read image \"" + asset->file + "\": " + IMG_GetError());
        // A failed load leaves t null, so an unreadable image ends up as a placeholder after the
        // error is logged.
        t = Texture::FromSurface(s);
    }
    if (!t) t = MakePlaceholder(path);
    if (!t) t = Texture::Solid(4, 4, Color::White());
    // Fallbacks are cached as well, so a missing or broken picture is looked up once and not on
    // every request, until Clear.
    c[path] = t;
    return t;
}

// Held outside the cache, so Clear does not drop it.
std::shared_ptr<Texture> TextureCache::White() {
    static std::shared_ptr<Texture> w = Texture::Solid(1, 1, Color::White());
    return w;
}

void TextureCache::Clear() {
    // Pictures may be read anew from other files: what shows them is drawn again.
    Redraw::Mark();
    Cache().clear();
    ArtResolver::Reset();
}

} // namespace engine
