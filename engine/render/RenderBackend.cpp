#include "engine/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Console.h"
#include "engine/render/Texture.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void RenderBackend::DrawQuad(const Texture* tex, const Vec2 c[4], Color color, Vec2 uvMin, Vec2 uvMax, BlendMode blend) {
    if (!drawsPixels()) return;
    // uv v runs down the texture: the bottom corners take uvMax.y.
    Vertex v[4] = {{c[0], color, {uvMin.x, uvMax.y}},
                   {c[1], color, {uvMax.x, uvMax.y}},
                   {c[2], color, {uvMax.x, uvMin.y}},
                   {c[3], color, {uvMin.x, uvMin.y}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(tex, v, 4, idx, 6, blend);
}

void RenderBackend::FillRect(const ScreenRect& r, Color c) {
    Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    DrawQuad(nullptr, q, c);
}

SoftwareBackend::SoftwareBackend(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) { Create(); }

SoftwareBackend::~SoftwareBackend() { Destroy(); }

void SoftwareBackend::Create() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Console::Error(std::string("[Render] Cannot create the frame surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Console::Error(std::string("[Render] Cannot create the software renderer: ") + SDL_GetError());
    else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SoftwareBackend::Destroy() {
    for (auto& [id, t] : uploaded_) SDL_DestroyTexture(t.first);
    uploaded_.clear();
    for (auto& [k, t] : scaled_) SDL_DestroyTexture(t.tex);
    scaled_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void SoftwareBackend::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == w_ && h == h_) return;
    Destroy();
    w_ = w;
    h_ = h;
    Create();
}

void SoftwareBackend::Clear(Color c) {
    if (!renderer_) return;
    clipOn_ = false;
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SoftwareBackend::Upload(const Texture* tex) {
    if (!tex || !tex->surface()) return nullptr;
    auto it = uploaded_.find(tex->id());
    if (it != uploaded_.end()) {
        it->second.second = frame_;
        return it->second.first;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, tex->surface());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    uploaded_[tex->id()] = {t, frame_};
    return t;
}

void SoftwareBackend::DrawGeometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices,
                                   int indexCount, BlendMode blend) {
    if (!renderer_ || vertCount <= 0 || indexCount <= 0 || clipEmpty_) return;
    SDL_Texture* t = Upload(tex ? tex : TextureCache::White().get());
    if (t && DrawQuadsFast(tex ? tex : TextureCache::White().get(), t, verts, vertCount, indices, indexCount, blend)) return;
    std::vector<SDL_Vertex> v(static_cast<size_t>(vertCount));
    auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int i = 0; i < vertCount; ++i) {
        const Vertex& s = verts[i];
        v[i].position = {s.pos.x, static_cast<float>(h_) - s.pos.y};
        v[i].color = {b(s.color.r), b(s.color.g), b(s.color.b), b(s.color.a)};
        v[i].tex_coord = {s.uv.x, s.uv.y};
    }
    if (t) SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t, v.data(), vertCount, indices, indexCount);
}

// Meshes made only of axis-aligned quads of one colour each (sprites, images, slices, text) go
// through the blitter, which is many times faster than the triangle rasteriser.
bool SoftwareBackend::DrawQuadsFast(const Texture* tex, SDL_Texture* t, const Vertex* v, int vc, const int* idx, int ic,
                                    BlendMode blend) {
    if (vc % 4 != 0 || ic != vc / 4 * 6) return false;
    for (int q = 0; q < vc / 4; ++q) {
        const int* k = idx + q * 6;
        int b = q * 4;
        if (k[0] != b || k[1] != b + 1 || k[2] != b + 2 || k[3] != b || k[4] != b + 2 || k[5] != b + 3) return false;
        const Vertex* p = v + b;
        if (p[0].pos.y != p[1].pos.y || p[1].pos.x != p[2].pos.x || p[2].pos.y != p[3].pos.y || p[3].pos.x != p[0].pos.x)
            return false;
        if (!(p[0].color == p[1].color && p[0].color == p[2].color && p[0].color == p[3].color)) return false;
        if (p[0].uv.y != p[1].uv.y || p[1].uv.x != p[2].uv.x || p[2].uv.y != p[3].uv.y || p[3].uv.x != p[0].uv.x)
            return false;
    }
    auto b8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    for (int q = 0; q < vc / 4; ++q) {
        const Vertex* p = v + q * 4;
        float x0 = std::min(p[0].pos.x, p[1].pos.x), x1 = std::max(p[0].pos.x, p[1].pos.x);
        float y0 = std::min(p[0].pos.y, p[3].pos.y), y1 = std::max(p[0].pos.y, p[3].pos.y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
        // uv of the left and right, top and bottom screen edges.
        float uL = p[0].pos.x <= p[1].pos.x ? p[0].uv.x : p[1].uv.x;
        float uR = p[0].pos.x <= p[1].pos.x ? p[1].uv.x : p[0].uv.x;
        float vT = p[0].pos.y >= p[3].pos.y ? p[0].uv.y : p[3].uv.y; // higher y is the top of the screen
        float vB = p[0].pos.y >= p[3].pos.y ? p[3].uv.y : p[0].uv.y;
        int flip = SDL_FLIP_NONE;
        if (uL > uR) { std::swap(uL, uR); flip |= SDL_FLIP_HORIZONTAL; }
        if (vT > vB) { std::swap(vT, vB); flip |= SDL_FLIP_VERTICAL; }
        const Color& c = p[0].color;
        SDL_FRect dst{x0, static_cast<float>(h_) - y1, x1 - x0, y1 - y0};
        if (tex == TextureCache::White().get()) {
            SDL_SetRenderDrawBlendMode(renderer_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                  : b8(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, b8(c.r), b8(c.g), b8(c.b), b8(c.a));
            SDL_RenderFillRectF(renderer_, &dst);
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
            float fl = (cx0 - dst.x) / dst.w, fr = (dst.x + dst.w - cx1) / dst.w;
            float ft = (cy0 - dst.y) / dst.h, fb = (dst.y + dst.h - cy1) / dst.h;
            if (flip & SDL_FLIP_HORIZONTAL) std::swap(fl, fr);
            if (flip & SDL_FLIP_VERTICAL) std::swap(ft, fb);
            float du = uR - uL, dv = vB - vT;
            uL += du * fl; uR -= du * fr;
            vT += dv * ft; vB -= dv * fb;
            dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
        SDL_Rect src{static_cast<int>(std::lround(uL * tex->width())), static_cast<int>(std::lround(vT * tex->height())), 0, 0};
        src.w = static_cast<int>(std::lround(uR * tex->width())) - src.x;
        src.h = static_cast<int>(std::lround(vB * tex->height())) - src.y;
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_Texture* use = t;
        // A whole picture drawn smaller or larger: use a copy scaled once to that size, so that
        // the frame only blends (scaling every frame is the slow part of software drawing).
        int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
        if (inside && src.x == 0 && src.y == 0 && src.w == tex->width() && src.h == tex->height() &&
            (dw != src.w || dh != src.h) && dw > 0 && dh > 0 && dw <= 512 && dh <= 512) {
            if (SDL_Texture* sc = Scaled(tex, dw, dh)) {
                use = sc;
                src = {0, 0, dw, dh};
                dst.w = static_cast<float>(dw);
                dst.h = static_cast<float>(dh);
                SDL_SetTextureBlendMode(use, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            }
        }
        SDL_SetTextureColorMod(use, b8(c.r), b8(c.g), b8(c.b));
        SDL_SetTextureAlphaMod(use, b8(c.a));
        SDL_RenderCopyExF(renderer_, use, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (use != t) {
            SDL_SetTextureColorMod(use, 255, 255, 255);
            SDL_SetTextureAlphaMod(use, 255);
        }
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

SDL_Texture* SoftwareBackend::Scaled(const Texture* tex, int w, int h) {
    uint64_t key = (tex->id() << 24) ^ (static_cast<uint64_t>(w) << 12) ^ static_cast<uint64_t>(h);
    auto it = scaled_.find(key);
    if (it != scaled_.end() && it->second.id == tex->id() && it->second.w == w && it->second.h == h) {
        it->second.lastUse = frame_;
        return it->second.tex;
    }
    if (scaled_.size() > 4096) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(tex->surface(), SDL_BLENDMODE_NONE);
    int rc = SDL_SoftStretchLinear(tex->surface(), nullptr, s, nullptr);
    SDL_SetSurfaceBlendMode(tex->surface(), SDL_BLENDMODE_BLEND);
    SDL_Texture* t = rc == 0 ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    if (it != scaled_.end()) SDL_DestroyTexture(it->second.tex);
    scaled_[key] = {t, tex->id(), w, h, frame_};
    return t;
}

void SoftwareBackend::SetClip(const ScreenRect* r) {
    if (!renderer_) return;
    if (!r) {
        clipOn_ = false;
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(r->x), static_cast<int>(h_ - (r->y + r->h)), static_cast<int>(r->w + 0.5f),
               static_cast<int>(r->h + 0.5f)};
    clipOn_ = true;
    clip_ = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(std::max(0, c.w)), static_cast<float>(std::max(0, c.h))};
    // SDL reads an empty clip rect as no clip at all: an empty clip draws nothing instead.
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &c);
}

void SoftwareBackend::EndFrame() {
    if (renderer_) SDL_RenderPresent(renderer_);
    ++frame_;
    // Textures not used for a while (old texts) are let go.
    if (frame_ % 120 == 0) {
        for (auto it = uploaded_.begin(); it != uploaded_.end();) {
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

Color SoftwareBackend::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

bool SoftwareBackend::SavePng(const std::string& file) const {
    if (!surface_) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Console::Error("[Render] Cannot write screenshot \"" + file + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine

