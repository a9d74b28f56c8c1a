#pragma once
// Where a frame is drawn. Coordinates are screen pixels, origin bottom-left, y up.
//   NullBackend      headless: draws nothing (layout and hit tests still run)
//   SoftwareBackend  draws into a 32-bit surface with SDL's software renderer; the window shows
//                    that surface where the machine has no GPU, screenshots save it; works under
//                    any video driver
//   WindowBackend    draws on the window with the machine's accelerated renderer
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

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
    // A frame that would draw what the last one drew: a back end that still shows the last
    // picture counts the frame as shown and returns true; one that must be given the frame (it
    // keeps no picture, or has lost it) returns false.
    virtual bool ShowLastFrame() { return false; }
    // The change count (Redraw::generation) of the last frame built into this back end.
    uint64_t builtGeneration() const { return builtGeneration_; }
    void SetBuiltGeneration(uint64_t g) { builtGeneration_ = g; }

    // Convenience: an axis-aligned or rotated quad from four corners (bottom-left, bottom-right,
    // top-right, top-left) and the texture's sub-rectangle in uv.
    void DrawQuad(const Texture* tex, const Vec2 corners[4], Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1},
                  BlendMode blend = BlendMode::Alpha);
    void FillRect(const ScreenRect& r, Color c);

private:
    uint64_t builtGeneration_ = 0;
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

// Draws with an SDL renderer: into a surface of its own (SoftwareBackend) or onto the window
// (WindowBackend). With skipUnchanged on, the drawing of a frame is recorded as SDL calls and
// carried out at EndFrame only when it differs from the frame before, so a still screen costs
// the building of its frame and nothing more; lastFrameDrawn() tells whether the last frame was
// drawn (the window has a new picture to show) or skipped (the one before still stands).
// A back end whose pixels stay from one frame to the next (drawn in memory) goes further: it
// redraws only the tiles of the screen whose calls changed (a countdown's label, a floating
// balloon, a walking unit), clipped to them, and says which in lastDamage().
class SdlBackend : public RenderBackend {
public:
    // A part of the screen, in pixels from the top-left corner.
    struct PixelRect {
        int x, y, w, h;
    };
    // Side of the square tiles that changes are found in, in pixels.
    static constexpr int TILE = 32;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    bool drawsPixels() const override { return renderer_ != nullptr; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Clear(Color c) override;
    void DrawGeometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount,
                      BlendMode blend) override;
    void SetClip(const ScreenRect* r) override;
    void EndFrame() override;
    // With skipUnchanged on, a frame with no change stands as the last picture (not drawn).
    bool ShowLastFrame() override;

    void SetSkipUnchanged(bool on);
    bool skipUnchanged() const { return skipUnchanged_; }
    // The next frame is drawn even when it matches the last one (the window lost its picture).
    void Invalidate() { invalid_ = true; }
    bool lastFrameDrawn() const { return lastDrawn_; }
    int64_t framesDrawn() const { return drawn_; }
    int64_t framesSkipped() const { return skipped_; }
    // Frames of framesDrawn() that were drawn only in part.
    int64_t framesDrawnInPart() const { return drawnInPart_; }
    // The parts the last drawn frame redrew; empty when it was drawn whole (or skipped).
    const std::vector<PixelRect>& lastDamage() const { return damage_; }
    // The last frame's pixels when they are kept in memory; null when drawn on the window.
    virtual SDL_Surface* surface() const { return nullptr; }

protected:
    SdlBackend(int w, int h);
    // Takes the renderer; `prescale` keeps copies of pictures scaled once to their drawn size
    // (scaling every frame is the slow part of software drawing; a GPU scales for free).
    void Attach(SDL_Renderer* r, bool prescale);
    // Lets go of the textures and the renderer.
    void Detach();
    // Shows a frame that was drawn.
    virtual void Show();
    int w_, h_;
    SDL_Renderer* renderer_ = nullptr;
    bool invalid_ = true;
    // The target keeps its pixels between frames, so that a frame may be redrawn in part.
    bool keepsPixels_ = false;

private:
    // One SDL call, in a form that compares as bytes (no padding).
    struct Op {
        SDL_Texture* tex;
        uint64_t texId;
        struct { int x, y, w, h; } src; // the clip rect for Clip
        struct { float x, y, w, h; } dst;
        int first, count, ifirst, icount; // vertices and indices of Geometry
        uint8_t kind, blend, flip, r, g, b, a, pad;
    };
    enum : uint8_t { kClear, kClip, kNoClip, kFill, kCopy, kGeometry };
    void Emit(Op op, const Vertex* v = nullptr, int vc = 0, const int* idx = nullptr, int ic = 0);
    void Run(const Op& op, const SDL_Vertex* v, const int* idx);
    bool SameAsLastFrame() const;
    // Pixels an op may touch, [x0, x1) x [y0, y1); empty for the clip ops.
    struct Box {
        int x0, y0, x1, y1;
    };
    // Boxes of this frame's ops and, per tile, a hash of the ops that touch it in their order.
    void HashTiles();
    // The tiles whose hash changed since the last drawn frame, joined into rectangles; false
    // when so much changed that drawing the whole frame is cheaper.
    bool FindDamage();
    // This frame's ops, only where they touch `r`.
    void RunIn(const PixelRect& r);
    SDL_Texture* Upload(const Texture* tex);
    SDL_Texture* Scaled(const Texture* tex, int w, int h);
    bool DrawQuadsFast(const Texture* tex, SDL_Texture* t, const Vertex* v, int vc, const int* idx, int ic, BlendMode blend);
    bool prescale_ = true;
    std::unordered_map<uint64_t, std::pair<SDL_Texture*, int64_t>> uploaded_;
    int64_t frame_ = 0;
    struct ScaledTex { SDL_Texture* tex; uint64_t id; int w, h; int64_t lastUse; };
    std::unordered_map<uint64_t, ScaledTex> scaled_;
    bool clipOn_ = false;
    bool clipEmpty_ = false;
    struct { float x, y, w, h; } clip_{0, 0, 0, 0}; // SDL coordinates
    bool skipUnchanged_ = false;
    bool lastDrawn_ = false;
    int64_t drawn_ = 0, skipped_ = 0, drawnInPart_ = 0;
    std::vector<Box> boxes_;
    std::vector<uint64_t> tiles_, lastTiles_;
    int tilesW_ = 0, tilesH_ = 0;
    std::vector<PixelRect> damage_;
    // This frame's calls and the last drawn frame's.
    std::vector<Op> ops_, lastOps_;
    std::vector<SDL_Vertex> verts_, lastVerts_;
    std::vector<int> idx_, lastIdx_;
    std::vector<SDL_Vertex> scratch_;
};

// Draws into a 32-bit surface with SDL's software renderer; works under any video driver.
class SoftwareBackend : public SdlBackend {
public:
    SoftwareBackend(int w, int h);
    ~SoftwareBackend() override;
    void Resize(int w, int h) override;
    SDL_Surface* surface() const override { return surface_; }
    // Colour of a pixel of the last frame, top-left origin.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& file) const;

private:
    void Create();
    void Destroy();
    SDL_Surface* surface_ = nullptr;
};

// Draws on the window with an accelerated renderer of the window's; presents each drawn frame.
class WindowBackend : public SdlBackend {
public:
    // Takes ownership of the renderer.
    WindowBackend(SDL_Renderer* renderer, int w, int h);
    ~WindowBackend() override;
    void Resize(int w, int h) override;
};

} // namespace engine
