#pragma once
// Pixel images in memory (32-bit ARGB surfaces). Sprites are read from assets/images/<path>.png,
// else from the art package where a table maps the path (ArtResolver.h); a path with neither
// gets a generated placeholder that is distinct per path: a shape and a colour chosen from the
// path, with a short label, so every object stays recognisable.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of the surface (converted to ARGB8888). Null for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* s);
    static std::shared_ptr<Texture> Solid(int w, int h, Color c);

    int width() const { return w_; }
    int height() const { return h_; }
    uint64_t id() const { return id_; }
    SDL_Surface* surface() const { return surface_; }
    bool placeholder() const { return placeholder_; }
    // The same picture in grey levels (made once).
    std::shared_ptr<Texture> Grayscale() const;
    Color PixelAt(int x, int y) const; // top-left origin; clear outside

private:
    Texture() = default;
    friend class TextureCache;
    SDL_Surface* surface_ = nullptr;
    int w_ = 0, h_ = 0;
    uint64_t id_ = 0;
    bool placeholder_ = false;
    mutable std::shared_ptr<Texture> gray_;
};

struct PlaceholderLook {
    int shape;       // 0 box, 1 disc, 2 diamond, 3 triangle, 4 hexagon
    Color color;
    std::string label;
};

class TextureCache {
public:
    // The picture of a sprite path: its image file or its placeholder. Never null.
    static std::shared_ptr<Texture> ForSprite(const std::string& path);
    static PlaceholderLook LookFor(const std::string& path);
    static std::shared_ptr<Texture> MakePlaceholder(const std::string& path);
    // One white pixel, for untextured shapes.
    static std::shared_ptr<Texture> White();
    static void Clear();
};

constexpr int kPixelsPerUnit = 100;

} // namespace engine
