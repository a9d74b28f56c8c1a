/*
 * Turns textured triangles in bottom-left coordinates into SDL calls with the origin at the top
 * left. Drawing calls become Op records through Emit, which runs them at once or, with
 * skipUnchanged_ on, stores them until EndFrame. EndFrame compares the stored frame with the last
 * one and then skips it, redraws the changed tiles, or replays it whole. Ops and vertices are
 * compared and hashed as raw bytes, so they are zeroed before being filled. Textures are uploaded
 * on first use, stamped with frame_ at each use, and freed by EndFrame once they go unused for
 * long enough.
 */
#include "engine/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Console.h"
#include "engine/render/Texture.h"

namespace engine {

// Rectangles that don't overlap give a zero width or height, not a negative one: {0,0,10,10} with
// {20,0,5,5} has x0 = 20 and x1 = 10, so the result is {20,0,0,5}.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Corners come in the order bottom-left, bottom-right, top-right, top-left. The blitter path in
// DrawQuadsFast relies on this order.
void RenderBackend::DrawQuad(const Texture* tex, const Vec2 c[4], Color color, Vec2 uvMin, Vec2 uvMax, BlendMode blend) {
    if (!drawsPixels()) return;
    // uv v runs down the texture: the bottom corners take uvMax.y.
    Vertex v[4] = {{c[0], color, {uvMin.x, uvMax.y}},
                   {c[1], color, {uvMax.x, uvMax.y}},
                   {c[2], color, {uvMax.x, uvMin.y}},
                   {c[3], color, {uvMin.x, uvMin.y}}};
    // DrawQuadsFast looks for exactly this index pattern; with another split of the quad, meshes
    // would go to the slower triangle path.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(tex, v, 4, idx, 6, blend);
}

// The null texture becomes the shared white one in DrawGeometry, so on an SDL back end the
// rectangle ends up as a plain kFill op.
void RenderBackend::FillRect(const ScreenRect& r, Color c) {
    Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    DrawQuad(nullptr, q, c);
}

namespace {
Uint8 B8(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
uint8_t SdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
} // namespace

// ---- SdlBackend ----


SdlBackend::SdlBackend(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) {}

// The derived destructors have already called Detach; a second call finds empty maps and a null
// renderer and does nothing.
SdlBackend::~SdlBackend() { Detach(); }

// Overwrites renderer_ without releasing an earlier one, so Detach must come first when replacing
// it. A null renderer is accepted: drawsPixels() is then false and the drawing calls return early.
void SdlBackend::Attach(SDL_Renderer* r, bool prescale) {
    renderer_ = r;
    prescale_ = prescale;
    invalid_ = true;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Detach() {
    // Textures belong to the renderer and go before it, since SDL frees a renderer's remaining
    // textures along with it and these pointers would then dangle.
    for (auto& [id, t] : uploaded_) SDL_DestroyTexture(t.first);
    uploaded_.clear();
    for (auto& [k, t] : scaled_) SDL_DestroyTexture(t.tex);
    scaled_.clear();
    // Recorded ops hold raw texture pointers, so neither this frame's list nor the last one may
    // outlive the textures.
    ops_.clear();
    lastOps_.clear();
    verts_.clear();
    lastVerts_.clear();
    idx_.clear();
    lastIdx_.clear();
    tiles_.clear();
    lastTiles_.clear();
    damage_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    invalid_ = true;
}

// Calls already recorded for the current frame are dropped, so switch between frames. The next
// recorded frame is drawn whole, because frames drawn directly leave nothing in lastOps_ to
// compare with.
void SdlBackend::SetSkipUnchanged(bool on) {
    skipUnchanged_ = on;
    ops_.clear();
    verts_.clear();
    idx_.clear();
    invalid_ = true;
}

void SdlBackend::Show() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

// Takes the op by value because it fills in the vertex and index ranges. Ranges are offsets, not
// pointers: verts_ and idx_ grow during the frame and may move in memory.
void SdlBackend::Emit(Op op, const Vertex* v, int vc, const int* idx, int ic) {
    if (op.kind == kGeometry) {
        std::vector<SDL_Vertex>& out = skipUnchanged_ ? verts_ : scratch_;
        if (!skipUnchanged_) out.clear();
        op.first = static_cast<int>(out.size());
        op.count = vc;
        for (int i = 0; i < vc; ++i) {
            const Vertex& s = v[i];
            SDL_Vertex d;
            std::memset(&d, 0, sizeof d);
            // Flips y for SDL: with h_ = 600, a point at y = 100 lands at 500.
            d.position = {s.pos.x, static_cast<float>(h_) - s.pos.y};
            d.color = {B8(s.color.r), B8(s.color.g), B8(s.color.b), B8(s.color.a)};
            d.tex_coord = {s.uv.x, s.uv.y};
            out.push_back(d);
        }
        if (skipUnchanged_) {
            // Indices stay relative to the op's own first vertex, because Run passes v + op.first.
            // A second quad with first = 4 still stores 0..3, and its indices don't change when
            // earlier ops add vertices.
            op.ifirst = static_cast<int>(idx_.size());
            op.icount = ic;
            idx_.insert(idx_.end(), idx, idx + ic);
        } else {
            op.ifirst = 0;
            op.icount = ic;
            // Drawn directly from the caller's index array, hence ifirst = 0. The scratch vertices
            // are overwritten by the next geometry call.
            Run(op, out.data(), idx);
            return;
        }
    }
    if (skipUnchanged_) ops_.push_back(op);
    else Run(op, nullptr, nullptr);
}

// Carries out one op. The array arguments matter only for kGeometry, so Emit passes null for the
// other kinds.
void SdlBackend::Run(const Op& op, const SDL_Vertex* v, const int* idx) {
    switch (op.kind) {
    case kClear:
        // Clear() also ends the clip in clipOn_, and HashTiles resets its clip at this op; the SDL
        // clip has to follow them.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        break;
    case kClip: {
        SDL_Rect c{op.src.x, op.src.y, op.src.w, op.src.h};
        SDL_RenderSetClipRect(renderer_, &c);
        break;
    }
    case kNoClip: SDL_RenderSetClipRect(renderer_, nullptr); break;
    case kFill: {
        SDL_FRect d{op.dst.x, op.dst.y, op.dst.w, op.dst.h};
        SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(op.blend));
        SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
        SDL_RenderFillRectF(renderer_, &d);
        break;
    }
    case kCopy: {
        SDL_Rect s{op.src.x, op.src.y, op.src.w, op.src.h};
        SDL_FRect d{op.dst.x, op.dst.y, op.dst.w, op.dst.h};
        SDL_SetTextureBlendMode(op.tex, static_cast<SDL_BlendMode>(op.blend));
        // Colour and alpha modulation are state kept on the texture, so they are set before each
        // copy; otherwise a tint from an earlier copy would carry over.
        SDL_SetTextureColorMod(op.tex, op.r, op.g, op.b);
        SDL_SetTextureAlphaMod(op.tex, op.a);
        SDL_RenderCopyExF(renderer_, op.tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(op.flip));
        break;
    }
    case kGeometry:
        if (op.tex) {
            SDL_SetTextureBlendMode(op.tex, static_cast<SDL_BlendMode>(op.blend));
            // The tint is in the vertex colours here, so a modulation left by an earlier kCopy of
            // the same texture is reset to neutral.
            SDL_SetTextureColorMod(op.tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.tex, 255);
        }
        SDL_RenderGeometry(renderer_, op.tex, v + op.first, op.count, idx + op.ifirst, op.icount);
        break;
    default: break;
    }
}

void SdlBackend::Clear(Color c) {
    if (!renderer_) return;
    clipOn_ = false;
    clipEmpty_ = false;
    Op op;
    // Zeroes the fields this kind doesn't use as well; stray bytes there would make equal frames
    // compare as different.
    std::memset(&op, 0, sizeof op);
    op.kind = kClear;
    op.r = B8(c.r), op.g = B8(c.g), op.b = B8(c.b), op.a = B8(c.a);
    Emit(op);
}

// Returns the cached texture for this id, creating it on first use. A failed creation is not
// cached, so the next draw tries again. The frame_ stamp is what keeps a texture from being freed
// in EndFrame.
SDL_Texture* SdlBackend::Upload(const Texture* tex) {
    if (!tex || !tex->surface()) return nullptr;
    auto it = uploaded_.find(tex->id());
    if (it != uploaded_.end()) {
        it->second.second = frame_;
        return it->second.first;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, tex->surface());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!prescale_) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    uploaded_[tex->id()] = {t, frame_};
    return t;
}

void SdlBackend::DrawGeometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount,
                              BlendMode blend) {
    // An empty clip is never sent to SDL, so clipEmpty_ is what stops drawing here.
    if (!renderer_ || vertCount <= 0 || indexCount <= 0 || clipEmpty_) return;
    const Texture* use = tex ? tex : TextureCache::White().get();
    SDL_Texture* t = Upload(use);
    // True means the whole mesh has been handled, even if all its quads were skipped; false means
    // nothing has been emitted yet, so the mesh can still go out as triangles.
    if (t && DrawQuadsFast(use, t, verts, vertCount, indices, indexCount, blend)) return;
    Op op;
    std::memset(&op, 0, sizeof op);
    op.kind = kGeometry;
    op.tex = t;
    // The address of a freed texture can be handed out again; the id beside the pointer lets the
    // frame comparison tell two pictures apart.
    op.texId = t ? use->id() : 0;
    op.blend = SdlBlend(blend);
    Emit(op, verts, vertCount, indices, indexCount);
}

// Meshes made only of axis-aligned quads of one colour each (sprites, images, slices, text) go
// through the blitter, which is many times faster than the triangle rasteriser.
bool SdlBackend::DrawQuadsFast(const Texture* tex, SDL_Texture* t, const Vertex* v, int vc, const int* idx, int ic,
                               BlendMode blend) {
    // Each quad needs 4 vertices and 6 indices, so 8 vertices must come with 12 indices. The first
    // loop checks all quads before the second emits any, so a mesh is never half drawn when this
    // returns false.
    if (vc % 4 != 0 || ic != vc / 4 * 6) return false;
    for (int q = 0; q < vc / 4; ++q) {
        const int* k = idx + q * 6;
        int b = q * 4;
        if (k[0] != b || k[1] != b + 1 || k[2] != b + 2 || k[3] != b || k[4] != b + 2 || k[5] != b + 3) return false;
        const Vertex* p = v + b;
        // Bottom and top edges must be level and the sides upright, compared exactly; a rotated
        // quad fails and is drawn as triangles.
        if (p[0].pos.y != p[1].pos.y || p[1].pos.x != p[2].pos.x || p[2].pos.y != p[3].pos.y || p[3].pos.x != p[0].pos.x)
            return false;
        // One op carries one colour, so quads with a gradient between corners can't use the
        // blitter.
        if (!(p[0].color == p[1].color && p[0].color == p[2].color && p[0].color == p[3].color)) return false;
        if (p[0].uv.y != p[1].uv.y || p[1].uv.x != p[2].uv.x || p[2].uv.y != p[3].uv.y || p[3].uv.x != p[0].uv.x)
            return false;
    }
    // The shared white texture has nothing to sample, so its quads become fills.
    const bool white = tex == TextureCache::White().get();
    for (int q = 0; q < vc / 4; ++q) {
        const Vertex* p = v + q * 4;
        float x0 = std::min(p[0].pos.x, p[1].pos.x), x1 = std::max(p[0].pos.x, p[1].pos.x);
        float y0 = std::min(p[0].pos.y, p[3].pos.y), y1 = std::max(p[0].pos.y, p[3].pos.y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
        // uv of the left and right, top and bottom screen edges.
        float uL = p[0].pos.x <= p[1].pos.x ? p[0].uv.x : p[1].uv.x;
        // A mirrored quad may have its "left" corners on the right, so the uv is picked by where
        // each corner really lies on the screen.
        float uR = p[0].pos.x <= p[1].pos.x ? p[1].uv.x : p[0].uv.x;
        float vT = p[0].pos.y >= p[3].pos.y ? p[0].uv.y : p[3].uv.y; // higher y is the top of the screen
        float vB = p[0].pos.y >= p[3].pos.y ? p[3].uv.y : p[0].uv.y;
        int flip = SDL_FLIP_NONE;
        // A source rectangle needs a positive size, so reversed uv is put in order and turned into
        // a flip: uL = 1, uR = 0 becomes 0..1 with a horizontal flip.
        if (uL > uR) { std::swap(uL, uR); flip |= SDL_FLIP_HORIZONTAL; }
        if (vT > vB) { std::swap(vT, vB); flip |= SDL_FLIP_VERTICAL; }
        const Color& c = p[0].color;
        SDL_FRect dst{x0, static_cast<float>(h_) - y1, x1 - x0, y1 - y0};
        Op op;
        std::memset(&op, 0, sizeof op);
        op.r = B8(c.r), op.g = B8(c.g), op.b = B8(c.b), op.a = B8(c.a);
        if (white) {
            op.kind = kFill;
            // A fully opaque fill can overwrite the pixels without reading them. Additive is
            // tested first because it must still add at full alpha.
            op.blend = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.dst = {dst.x, dst.y, dst.w, dst.h};
            Emit(op);
            continue;
        }
        bool inside = !clipOn_ || (dst.x >= clip_.x && dst.y >= clip_.y && dst.x + dst.w <= clip_.x + clip_.w &&
                                   dst.y + dst.h <= clip_.y + clip_.h);
        if (!inside) {
            // Clip here in fractions of the picture, so that small pictures are not lost to
            // rounding when only a part of them shows.
            float cx0 = std::max(dst.x, clip_.x), cy0 = std::max(dst.y, clip_.y);
            float cx1 = std::min(dst.x + dst.w, clip_.x + clip_.w), cy1 = std::min(dst.y + dst.h, clip_.y + clip_.h);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Example: a picture at x = 90, 20 wide, with a clip starting at 100 gives cx0 = 100
            // and fl = 10 / 20 = 0.5, so the left half of the uv range is cut.
            float fl = (cx0 - dst.x) / dst.w, fr = (dst.x + dst.w - cx1) / dst.w;
            float ft = (cy0 - dst.y) / dst.h, fb = (dst.y + dst.h - cy1) / dst.h;
            // With a flip, the left edge on the screen shows the right edge of the source, so the
            // cuts swap sides.
            if (flip & SDL_FLIP_HORIZONTAL) std::swap(fl, fr);
            if (flip & SDL_FLIP_VERTICAL) std::swap(ft, fb);
            float du = uR - uL, dv = vB - vT;
            uL += du * fl; uR -= du * fr;
            vT += dv * ft; vB -= dv * fb;
            dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
        // Both edges are rounded and the size is their difference, so neighbouring slices that
        // share a uv edge share a texel edge too. On a 64-texel width, 0.25..0.5 gives 16 to 32.
        SDL_Rect src{static_cast<int>(std::lround(uL * tex->width())), static_cast<int>(std::lround(vT * tex->height())), 0, 0};
        src.w = static_cast<int>(std::lround(uR * tex->width())) - src.x;
        src.h = static_cast<int>(std::lround(vB * tex->height())) - src.y;
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_Texture* use = t;
        uint64_t useId = tex->id();
        // A whole picture drawn smaller or larger: use a copy scaled once to that size, so that
        // the frame only blends.
        int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
        // Only whole, unclipped pictures qualify, as a cut one would need a new copy for each
        // visible part. The 512 limit bounds the memory of a copy. If Scaled returns null, the
        // original is drawn and SDL scales it.
        if (prescale_ && inside && src.x == 0 && src.y == 0 && src.w == tex->width() && src.h == tex->height() &&
            (dw != src.w || dh != src.h) && dw > 0 && dh > 0 && dw <= 512 && dh <= 512) {
            if (SDL_Texture* sc = Scaled(tex, dw, dh)) {
                use = sc;
                // Includes the size, so the same picture at another size counts as a change. The
                // top bit is flipped to set it apart from the key of the same copy in scaled_.
                useId = (tex->id() << 24) ^ (static_cast<uint64_t>(dw) << 12) ^ static_cast<uint64_t>(dh) ^ (1ull << 63);
                src = {0, 0, dw, dh};
                // The target takes the copy's whole size, so nothing is scaled at draw time: a
                // width of 47.6 becomes 48.
                dst.w = static_cast<float>(dw);
                dst.h = static_cast<float>(dh);
            }
        }
        op.kind = kCopy;
        op.tex = use;
        op.texId = useId;
        op.blend = SdlBlend(blend);
        op.flip = static_cast<uint8_t>(flip);
        op.src = {src.x, src.y, src.w, src.h};
        op.dst = {dst.x, dst.y, dst.w, dst.h};
        Emit(op);
    }
    return true;
}

SDL_Texture* SdlBackend::Scaled(const Texture* tex, int w, int h) {
    // Width and height are at most 512 here, so each fits its 12 bits. High bits of a large id are
    // shifted out, which is why the entry also stores id and size and they are checked on a hit.
    uint64_t key = (tex->id() << 24) ^ (static_cast<uint64_t>(w) << 12) ^ static_cast<uint64_t>(h);
    auto it = scaled_.find(key);
    if (it != scaled_.end() && it->second.id == tex->id() && it->second.w == w && it->second.h == h) {
        it->second.lastUse = frame_;
        return it->second.tex;
    }
    // A slot taken by another picture is not given up within a frame that may still draw it.
    if (scaled_.size() > 4096 || it != scaled_.end()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(tex->surface(), SDL_BLENDMODE_NONE);
    int rc = SDL_SoftStretchLinear(tex->surface(), nullptr, s, nullptr);
    SDL_SetSurfaceBlendMode(tex->surface(), SDL_BLENDMODE_BLEND);
    SDL_Texture* t = rc == 0 ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // upload worked.
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    scaled_[key] = {t, tex->id(), w, h, frame_};
    return t;
}

void SdlBackend::SetClip(const ScreenRect* r) {
    if (!renderer_) return;
    Op op;
    std::memset(&op, 0, sizeof op);
    if (!r) {
        clipOn_ = false;
        clipEmpty_ = false;
        op.kind = kNoClip;
        Emit(op);
        return;
    }
    // Flips to the top-left origin: with h_ = 600, a clip at y = 100 and 50 high starts at 600 -
    // 150 = 450. The corner is truncated and the size is rounded.
    SDL_Rect c{static_cast<int>(r->x), static_cast<int>(h_ - (r->y + r->h)), static_cast<int>(r->w + 0.5f),
               static_cast<int>(r->h + 0.5f)};
    clipOn_ = true;
    // Kept besides the SDL clip because DrawQuadsFast cuts partly visible pictures itself.
    clip_ = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(std::max(0, c.w)), static_cast<float>(std::max(0, c.h))};
    // SDL reads an empty clip rect as no clip at all: an empty clip draws nothing instead.
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    // No op is needed: DrawGeometry emits nothing until the next SetClip or Clear resets
    // clipEmpty_.
    if (clipEmpty_) return;
    op.kind = kClip;
    op.src = {c.x, c.y, c.w, c.h};
    Emit(op);
}

// Compares bytes, not values, so any difference in order, texture, position or colour counts as a
// change. The empty test avoids handing memcmp a null pointer.
bool SdlBackend::SameAsLastFrame() const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return same(ops_, lastOps_) && same(verts_, lastVerts_) && same(idx_, lastIdx_);
}

namespace {
// Set (to anything), every changed frame is drawn whole, as it was before frames were redrawn in
// part; the screen bench measures the game both ways in one run.
bool DrawWholeFrames() { return std::getenv("GW_DRAW_WHOLE_FRAMES") != nullptr; }

// The result depends on the order of the calls, so two overlapping ops that trade places change
// the hash of the tiles they share.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}
// Eight bytes at a time, then the rest singly: 20 bytes make two words and four single bytes. The
// memcpy allows data that isn't aligned to 8.
uint64_t HashWords(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = Mix(h, w);
    }
    for (; i < bytes; ++i) h = Mix(h, p[i]);
    return h;
}
} // namespace

void SdlBackend::HashTiles() {
    // Rounds up so that a partial tile at the edge counts: a width of 100 gives (100 + 31) / 32 =
    // 4 tiles.
    tilesW_ = (w_ + TILE - 1) / TILE;
    tilesH_ = (h_ + TILE - 1) / TILE;
    tiles_.assign(static_cast<size_t>(tilesW_) * static_cast<size_t>(tilesH_), 0);
    // Ops skipped below keep this empty box, which RunIn then rejects for every part.
    boxes_.assign(ops_.size(), Box{0, 0, 0, 0});
    const Box screen{0, 0, w_, h_};
    // Follows the clip ops in recorded order, just as SDL will see them when the frame is
    // replayed.
    Box clip = screen;
    for (size_t i = 0; i < ops_.size(); ++i) {
        Op op = ops_[i];
        Box b = screen;
        switch (op.kind) {
        case kClip:
            clip = {std::max(0, op.src.x), std::max(0, op.src.y), std::min(w_, op.src.x + op.src.w),
                    std::min(h_, op.src.y + op.src.h)};
            continue;
        case kNoClip: clip = screen; continue;
        case kClear: clip = screen; break; // clears everything, and the clip with it
        case kFill:
        case kCopy:
            // One extra pixel on each side covers rounding: x = 10.5 with width 5 gives [9, 17).
            b = {static_cast<int>(std::floor(op.dst.x)) - 1, static_cast<int>(std::floor(op.dst.y)) - 1,
                 static_cast<int>(std::ceil(op.dst.x + op.dst.w)) + 1, static_cast<int>(std::ceil(op.dst.y + op.dst.h)) + 1};
            break;
        case kGeometry: {
            // Starts inside out, so the first vertex sets all four bounds.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int k = 0; k < op.count; ++k) {
                const SDL_FPoint& p = verts_[static_cast<size_t>(op.first + k)].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            if (op.count <= 0) continue;
            b = {static_cast<int>(std::floor(std::max(x0, -1e6f))) - 1, static_cast<int>(std::floor(std::max(y0, -1e6f))) - 1,
                 static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1, static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1};
            break;
        }
        default: continue;
        }
        // The clip never reaches past the screen, so a box that survives this cut gives tile
        // indices within tiles_.
        b = {std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1), std::min(b.y1, clip.y1)};
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        boxes_[i] = b;
        // What the op draws: its call (without where its vertices sit in this frame's arrays),
        // its vertices and the clip it is drawn in. A rectangle is drawn at the whole pixels the
        // software renderer cuts its corner and size to, so a picture that drifts by less than a
        // pixel draws the same pixels and changes nothing.
        const int first = op.first, ifirst = op.ifirst;
        op.first = op.ifirst = 0;
        if (op.kind == kFill || op.kind == kCopy)
            op.dst = {float(int(op.dst.x)), float(int(op.dst.y)), float(int(op.dst.w)), float(int(op.dst.h))};
        uint64_t h = HashWords(0xcbf29ce484222325ull, &op, sizeof op);
        if (op.kind == kGeometry) {
            h = HashWords(h, verts_.data() + first, static_cast<size_t>(op.count) * sizeof(SDL_Vertex));
            h = HashWords(h, idx_.data() + ifirst, static_cast<size_t>(op.icount) * sizeof(int));
        }
        // The same call under a different clip shows different pixels, so the clip is part of the
        // hash.
        h = HashWords(h, &clip, sizeof clip);
        // x1 and y1 are exclusive, hence the - 1: a box of [0, 32) touches tile 0 only.
        for (int ty = b.y0 / TILE; ty <= (b.y1 - 1) / TILE; ++ty)
            for (int tx = b.x0 / TILE; tx <= (b.x1 - 1) / TILE; ++tx) {
                uint64_t& t = tiles_[static_cast<size_t>(ty) * static_cast<size_t>(tilesW_) + static_cast<size_t>(tx)];
                t = Mix(t, h);
            }
    }
}

// Needs HashTiles to have run for this frame. True with an empty damage_ means no tile changed;
// false asks for a whole redraw and leaves damage_ empty.
bool SdlBackend::FindDamage() {
    damage_.clear();
    // After Detach there are no earlier tiles, so there is nothing to compare against.
    if (lastTiles_.size() != tiles_.size()) return false;
    // Runs of changed tiles per row; a run under one of the same span in the row above joins it.
    struct Open {
        int x0, x1;
        size_t rect;
    };
    std::vector<Open> above, here;
    size_t changed = 0;
    for (int ty = 0; ty < tilesH_; ++ty) {
        here.clear();
        for (int tx = 0; tx < tilesW_;) {
            auto at = [&](int x) { return static_cast<size_t>(ty) * static_cast<size_t>(tilesW_) + static_cast<size_t>(x); };
            if (tiles_[at(tx)] == lastTiles_[at(tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesW_ && tiles_[at(end)] != lastTiles_[at(end)]) ++end;
            changed += static_cast<size_t>(end - tx);
            size_t rect = damage_.size();
            // Tiles 3 and 4 changed in rows 2 and 3 become one rectangle at (96, 64), 64 by 64.
            // Only an equal span in the row directly above joins, so the rectangles never overlap.
            for (const Open& o : above)
                if (o.x0 == tx && o.x1 == end) rect = o.rect;
            if (rect == damage_.size()) damage_.push_back({tx * TILE, ty * TILE, (end - tx) * TILE, TILE});
            else damage_[rect].h += TILE;
            here.push_back({tx, end, rect});
            tx = end;
        }
        std::swap(above, here);
    }
    // Past about half the screen, or in many pieces, the whole frame is cheaper to draw.
    constexpr size_t kMaxPieces = 48;
    // At 1920 x 1080 there are 60 x 34 = 2040 tiles, so more than 1020 changed tiles means a whole
    // redraw.
    if (changed * 2 > tiles_.size() || damage_.size() > kMaxPieces) {
        damage_.clear();
        return false;
    }
    // Tiles at the right and bottom may stick out of the screen: at a height of 1080 the last row
    // starts at 1056 and is cut from 32 to 24.
    for (PixelRect& r : damage_) {
        r.w = std::min(r.w, w_ - r.x);
        r.h = std::min(r.h, h_ - r.y);
    }
    return true;
}

// Replays the frame in order with each clip narrowed to r. It uses boxes_ from HashTiles, which
// must belong to the current ops_.
void SdlBackend::RunIn(const PixelRect& r) {
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &area);
    bool clipped = false; // the op's own clip leaves nothing of `r`
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        switch (op.kind) {
        case kClear:
            // A clear ignores the clip: fill the part instead.
            SDL_RenderSetClipRect(renderer_, &area);
            clipped = false;
            SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            continue;
        case kClip: {
            const SDL_Rect c{op.src.x, op.src.y, op.src.w, op.src.h};
            SDL_Rect both;
            // An empty intersection can't be given to SDL, which would read it as no clip; the
            // flag skips the drawing ops until the clip changes.
            clipped = !SDL_IntersectRect(&c, &area, &both);
            if (!clipped) SDL_RenderSetClipRect(renderer_, &both);
            continue;
        }
        case kNoClip:
            // Goes back to the part, not to no clip, or later ops would blend a second time over
            // pixels outside it.
            SDL_RenderSetClipRect(renderer_, &area);
            clipped = false;
            continue;
        default: break;
        }
        const Box& b = boxes_[i];
        if (clipped || b.x1 <= r.x || b.x0 >= r.x + r.w || b.y1 <= r.y || b.y0 >= r.y + r.h) continue;
        Run(op, verts_.data(), idx_.data());
    }
}

// Leaves the recorded lists alone, so the next built frame is still compared with the right one.
// frame_ doesn't advance either, so textures don't age while the screen stands still.
bool SdlBackend::ShowLastFrame() {
    if (!renderer_ || !skipUnchanged_ || invalid_) return false;
    lastDrawn_ = false;
    ++skipped_;
    damage_.clear();
    return true;
}

void SdlBackend::EndFrame() {
    if (renderer_ && skipUnchanged_) {
        if (!invalid_ && SameAsLastFrame()) {
            lastDrawn_ = false;
            ++skipped_;
            damage_.clear();
        } else {
            bool inPart = false;
            if (keepsPixels_) {
                // Runs for an invalidated frame too, though it will be drawn whole, so that the
                // next frame has hashes to compare with.
                HashTiles();
                inPart = !invalid_ && !DrawWholeFrames() && FindDamage();
            }
            if (inPart && damage_.empty()) {
                // What changed draws nothing on the screen.
                lastDrawn_ = false;
                ++skipped_;
            } else {
                if (inPart) {
                    for (const PixelRect& r : damage_) RunIn(r);
                    ++drawnInPart_;
                } else {
                    // An empty damage_ is how lastDamage() reports a frame drawn whole.
                    damage_.clear();
                    for (const Op& op : ops_) Run(op, verts_.data(), idx_.data());
                }
                Show();
                lastDrawn_ = true;
                ++drawn_;
            }
            invalid_ = false;
            // An identical frame never gets here and needs no swap: its hashes would equal those
            // already in lastTiles_.
            if (keepsPixels_) std::swap(tiles_, lastTiles_);
        }
        // Swapping and then clearing keeps the memory of both lists for the frames to come.
        std::swap(ops_, lastOps_);
        std::swap(verts_, lastVerts_);
        std::swap(idx_, lastIdx_);
        ops_.clear();
        verts_.clear();
        idx_.clear();
    } else if (renderer_) {
        // Without recording, Emit has already run each call, so the frame only needs showing.
        Show();
        lastDrawn_ = true;
        ++drawn_;
    }
    ++frame_;
    // Textures not used for a while (old texts) are let go.
    if (frame_ % 120 == 0) {
        for (auto it = uploaded_.begin(); it != uploaded_.end();) {
            // Checked every 120 frames: a texture last used in frame 100 survives the check at 240
            // (age 140) and goes at 360 (age 260).
            if (frame_ - it->second.second > 240) {
                SDL_DestroyTexture(it->second.first);
                it = uploaded_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (frame_ - it->second.lastUse > 240) {
                SDL_DestroyTexture(it->second.tex);
                it = scaled_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// ---- SoftwareBackend ----

SoftwareBackend::SoftwareBackend(int w, int h) : SdlBackend(w, h) {
    keepsPixels_ = true;
    Create();
}

SoftwareBackend::~SoftwareBackend() { Destroy(); }

// On failure the error is logged and renderer_ stays null, so the back end draws nothing and
// drawsPixels() is false.
void SoftwareBackend::Create() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Console::Error(std::string("[Render] Cannot create the frame surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) Console::Error(std::string("[Render] Cannot create the software renderer: ") + SDL_GetError());
    Attach(r, true);
}

// The renderer draws into surface_, so it goes first. Calling this again is harmless, as both
// pointers are reset.
void SoftwareBackend::Destroy() {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// The renderer is tied to its surface, so a new size replaces both and drops the uploaded
// textures, which return on their next use. The same size returns early and keeps the picture.
void SoftwareBackend::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == w_ && h == h_) return;
    Destroy();
    w_ = w;
    h_ = h;
    Create();
}

Color SoftwareBackend::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    // The pitch is in bytes and may exceed w_ * 4, so the row is found on a byte pointer before
    // reading 32-bit pixels.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    // Unpacks ARGB with alpha in the top byte: 0xFFFF0000 gives {1, 0, 0, 1}, opaque red.
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

bool SoftwareBackend::SavePng(const std::string& file) const {
    if (!surface_) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    // The error code only prevents an exception; if the folder can't be made, the write below
    // fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Console::Error("[Render] Cannot write screenshot \"" + file + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

// ---- WindowBackend ----

WindowBackend::WindowBackend(SDL_Renderer* renderer, int w, int h) : SdlBackend(w, h) { Attach(renderer, false); }

WindowBackend::~WindowBackend() { Detach(); }

// The window's renderer and its textures stay valid, so only the size changes. h_ is used to flip
// y, and the frame must be drawn again even if its calls match the last ones.
void WindowBackend::Resize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    invalid_ = true;
}

} // namespace engine
