/*
 * Turns a sprite path into a textured mesh on screen. The path becomes a texture when first
 * needed, the material adjusts texture, colour and blending, the mesh is built around the pivot in
 * object space, and the object's pose and the view carry it to pixels. Draw and WorldBounds work
 * out the rectangle from the same size, pivot and draw scale, and must change together so that the
 * reported bounds cover what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Sorting.h"
#include "engine/render/Texture.h"

namespace engine {

// Replaces the caller's own texture pointer and colour, so a sprite's cached texture stays
// coloured while its grey copy is drawn. The blend mode is left alone unless the material is
// additive.
void ApplyMaterial(const std::string& material, std::shared_ptr<Texture>& tex, Color& color, BlendMode& blend) {
    if (material.empty()) return;
    const Material& m = Materials::Get(material);
    color = {color.r * m.tint.r, color.g * m.tint.g, color.b * m.tint.b, color.a * m.tint.a};
    if (m.grayscale && tex) tex = tex->Grayscale();
    if (m.additive) blend = BlendMode::Additive;
}

void SpriteRenderer::SetSprite(const std::string& path) {
    if (path == sprite_) return;
    Redraw::MarkAt(gameObject());
    // Dropping the old texture makes texture() fetch the one for the new path on its next call.
    tex_.reset();
    sprite_ = path;
}

std::shared_ptr<Texture> SpriteRenderer::texture() const {
    if (sprite_.empty()) return nullptr;
    if (!tex_) tex_ = TextureCache::ForSprite(sprite_);
    return tex_;
}

Vec2 SpriteRenderer::size() const {
    // One positive side is enough for the size to count as set. Otherwise a picture of 200 by 100
    // pixels measures 2 by 1 units, or 1 by 1 when there is no texture.
    if (size_.x > 0 || size_.y > 0) return size_;
    auto t = texture();
    if (!t) return {1, 1};
    return {static_cast<float>(t->width()) / kPixelsPerUnit, static_cast<float>(t->height()) / kPixelsPerUnit};
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Vec2 s = size();
    float x0 = -pivot_.x * s.x, y0 = -pivot_.y * s.y;
    Vec2 local[4] = {{x0, y0}, {x0 + s.x, y0}, {x0 + s.x, y0 + s.y}, {x0, y0 + s.y}};
    for (int i = 0; i < 4; ++i) out[i] = gameObject()->TransformPoint(local[i]);
}

bool SpriteRenderer::WorldBounds(Vec2& lo, Vec2& hi) const {
    if (!gameObject()) return false;
    if (sprite_.empty() || color_.a <= 0) {
        // Draws nothing: an empty rectangle far from every view.
        lo = hi = {1e30f, 1e30f};
        return true;
    }
    Vec2 s = size();
    s = {s.x * drawScale_, s.y * drawScale_};
    const float x0 = -pivot_.x * s.x, y0 = -pivot_.y * s.y;
    const Vec2 local[4] = {{x0, y0}, {x0 + s.x, y0}, {x0 + s.x, y0 + s.y}, {x0, y0 + s.y}};
    // A rotated object tilts the rectangle, so the extent has to be taken over all four
    // transformed corners.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = gameObject()->TransformPoint(local[i]);
        if (i == 0) lo = hi = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return true;
}

void SpriteRenderer::Draw(const RenderView& view) {
    if (!view.backend.drawsPixels() || sprite_.empty() || color_.a <= 0) return;
    auto tex = texture();
    if (!tex) return;
    Color c = color_;
    BlendMode blend = BlendMode::Alpha;
    ApplyMaterial(material_, tex, c, blend);
    Vec2 s = size();
    s = {s.x * drawScale_, s.y * drawScale_};
    LocalRect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    mesh_.Clear();
    if (drawMode_ == SpriteDrawMode::Sliced && !border_.empty()) {
        mesh_.Sliced(r, border_, tex->width(), tex->height(), 1.0f / kPixelsPerUnit, c);
        // Simple mode flips by swapping texture coordinates; here the finished positions are
        // mirrored about the rectangle's middle, so unequal borders change sides too. With r.x = 0
        // and width 2, x = 0.5 becomes 1.5.
        if (flipX_ || flipY_)
            for (auto& v : mesh_.verts) {
                if (flipX_) v.pos.x = -v.pos.x + (r.x * 2 + r.w);
                if (flipY_) v.pos.y = -v.pos.y + (r.y * 2 + r.h);
            }
    } else {
        mesh_.Simple(r, c, flipX_, flipY_);
    }
    const Object* o = gameObject();
    mesh_.Transform([&](Vec2 p) { return view.ToScreen(o->TransformPoint(p)); });
    view.backend.DrawGeometry(tex.get(), mesh_.verts.data(), static_cast<int>(mesh_.verts.size()), mesh_.indices.data(),
                              static_cast<int>(mesh_.indices.size()), blend);
}

// A missing key or a value of the wrong type keeps the current setting, and "sliced": false does
// not switch back to Simple.
void SpriteRenderer::ReadFields(const nlohmann::json& f) {
    Renderer::ReadFields(f);
    if (f.contains("sprite") && f["sprite"].is_string()) SetSprite(f["sprite"].get<std::string>());
    if (f.contains("flipX") && f["flipX"].is_boolean()) flipX_ = f["flipX"].get<bool>();
    if (f.contains("flipY") && f["flipY"].is_boolean()) flipY_ = f["flipY"].get<bool>();
    if (f.contains("size") && f["size"].is_array() && f["size"].size() == 2 && f["size"][0].is_number() &&
        f["size"][1].is_number())
        size_ = {f["size"][0].get<float>(), f["size"][1].get<float>()};
    if (f.contains("sliced") && f["sliced"].is_boolean() && f["sliced"].get<bool>()) drawMode_ = SpriteDrawMode::Sliced;
    if (f.contains("border") && f["border"].is_array() && f["border"].size() == 4) {
        auto& b = f["border"];
        bool ok = true;
        // The order is left, bottom, right, top; a single entry that is not a number rejects the
        // whole border.
        for (auto& v : b) ok = ok && v.is_number();
        if (ok) border_ = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
}

} // namespace engine
