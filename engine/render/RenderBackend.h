#pragma once
// Where a frame is drawn. Coordinates are screen pixels, origin bottom-left, y up.
//   NullBackend      headless: draws nothing (layout and hit tests still run)
//   SoftwareBackend  draws into a 32-bit surface with SDL's software renderer; the window shows
//                    that surface, screenshots save it; works under any video driver
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

struct Vertex {
    Vec2 pos;   // screen pixels
    Color color;
    Vec2 uv;    // 0..1, v down from the top of the texture
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size, pixels
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

enum class BlendMode { Alpha, Additive };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsPixels() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Resize(int w, int h) = 0;
    virtual void Clear(Color c) = 0;
    // Triangles (three indices each) textured with `tex` (white when null).
    virtual void DrawGeometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices,
                              int indexCount, BlendMode blend = BlendMode::Alpha) = 0;
    // Clips what follows to a rectangle; null clears the clip.
    virtual void SetClip(const ScreenRect* r) = 0;
    virtual void EndFrame() {}

    // Convenience: an axis-aligned or rotated quad from four corners (bottom-left, bottom-right,
    // top-right, top-left) and the texture's sub-rectangle in uv.
    void DrawQuad(const Texture* tex, const Vec2 corners[4], Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1},
                  BlendMode blend = BlendMode::Alpha);
    void FillRect(const ScreenRect& r, Color c);
};

class NullBackend : public RenderBackend {
public:
    NullBackend(int w, int h) : w_(w), h_(h) {}
    bool drawsPixels() const override { return false; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Resize(int w, int h) override { w_ = w; h_ = h; }
    void Clear(Color) override {}
    void DrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void SetClip(const ScreenRect*) override {}

private:
    int w_, h_;
};

class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(int w, int h);
    ~SoftwareBackend() override;
    bool drawsPixels() const override { return renderer_ != nullptr; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Resize(int w, int h) override;
    void Clear(Color c) override;
    void DrawGeometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount,
                      BlendMode blend) override;
    void SetClip(const ScreenRect* r) override;
    void EndFrame() override;

    SDL_Surface* surface() const { return surface_; }
    // Colour of a pixel of the last frame, top-left origin.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& file) const;

private:
    void Create();
    void Destroy();
    SDL_Texture* Upload(const Texture* tex);
    SDL_Texture* Scaled(const Texture* tex, int w, int h);
    bool DrawQuadsFast(const Texture* tex, SDL_Texture* t, const Vertex* v, int vc, const int* idx, int ic, BlendMode blend);
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, std::pair<SDL_Texture*, int64_t>> uploaded_;
    int64_t frame_ = 0;
    struct ScaledTex { SDL_Texture* tex; uint64_t id; int w, h; int64_t lastUse; };
    std::unordered_map<uint64_t, ScaledTex> scaled_;
    bool clipOn_ = false;
    bool clipEmpty_ = false;
    struct { float x, y, w, h; } clip_{0, 0, 0, 0}; // SDL coordinates
};

} // namespace engine
