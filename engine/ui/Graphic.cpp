/*
 * Turns UI images into coloured, textured meshes, tests whether a screen point lies on a graphic,
 * and reads graphic and image settings from JSON. Replacing a sprite or style drops its textures,
 * and the next use looks them up in TextureCache. Draw works out the final colour, then takes one
 * of two routes: the painted style when no sprite is set and its pictures are real, otherwise the
 * sprite or a plain colour. Both routes build the shared mesh_ in local space and hand it to
 * DrawLocalMesh, which maps it to the screen.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

// Without a canvas or a rect there is nothing to hit. The clip is tested with the raw screen
// point, the rect with the point mapped back through the canvas. raycastTarget_ is not consulted
// here, so callers have to check it themselves.
bool Graphic::Raycast(Vec2 screen) const {
    Canvas* c = canvas();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!c || !rt) return false;
    ScreenRect clip;
    if (ClipRectOf(gameObject(), clip) && !clip.Contains(screen)) return false;
    return rt->ContainsWorldPoint(c->FromScreen(screen));
}

void Graphic::SetNativeSize() {
    Vec2 s = preferredSize();
    // An image without a sprite reports 0 by 0 and keeps its present size instead of collapsing.
    if (s.x <= 0 && s.y <= 0) return;
    auto* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(0, s.x);
    rt->SetSizeWithCurrentAnchors(1, s.y);
}

// Alphas multiply along with the colours: colour 0.5, tint 0.8 and group 0.5 give 0.2.
Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

void Graphic::ReadFields(const nlohmann::json& f) {
    // A const json must not be indexed with a missing key, hence contains() first. An absent field
    // or one of the wrong type leaves the current value.
    if (f.contains("color")) ReadColor(f["color"], color_);
    if (f.contains("raycastTarget") && f["raycastTarget"].is_boolean()) raycastTarget_ = f["raycastTarget"].get<bool>();
    if (f.contains("material") && f["material"].is_string()) material_ = f["material"].get<std::string>();
}

void DrawLocalMesh(UiDrawContext& ctx, const Object* o, MeshBuilder& mesh, const Texture* tex, BlendMode blend) {
    if (mesh.verts.empty()) return;
    Canvas& c = ctx.canvas;
    // Moves the vertices in place, so afterwards the mesh holds screen positions. Clear and
    // rebuild it before drawing it again, or it would be transformed twice.
    mesh.Transform([&](Vec2 p) { return c.ToScreen(o->TransformPoint(p)); });
    ctx.backend.DrawGeometry(tex, mesh.verts.data(), static_cast<int>(mesh.verts.size()), mesh.indices.data(),
                             static_cast<int>(mesh.indices.size()), blend);
}

void Image::SetSprite(const std::string& path) {
    if (path == sprite_) return;
    Redraw::Mark();
    tex_.reset();
    sprite_ = path;
}

void Image::SetStyle(std::shared_ptr<const SkinStyle> s) {
    if (s != style_) Redraw::Mark();
    style_ = std::move(s);
    // Makes LoadStyle look the pictures up again for the new style.
    styleLoaded_ = false;
    faceTex_.reset();
    for (auto& t : frameTex_) t.reset();
}

void Image::LoadStyle() const {
    if (styleLoaded_ || !style_) return;
    // Set before the lookups, so a picture that fails is not requested again on every draw; only
    // SetStyle clears it.
    styleLoaded_ = true;
    if (!style_->face.empty()) {
        faceTex_ = TextureCache::ForSprite(style_->face);
        // A placeholder face counts as no face, which lets StyleDrawn fall back. Frame pieces keep
        // their placeholders and FrameReady rejects them.
        if (faceTex_ && faceTex_->placeholder()) faceTex_.reset();
    }
    for (size_t i = 0; i < frameTex_.size(); ++i) {
        const std::string& p = style_->frame.pieces[i];
        frameTex_[i] = p.empty() ? nullptr : TextureCache::ForSprite(p);
    }
}

// All or nothing: a piece with no path is allowed, but one named piece without a real picture
// holds back the whole frame.
bool Image::FrameReady() const {
    if (!style_ || style_->frame.empty()) return false;
    LoadStyle();
    for (size_t i = 0; i < frameTex_.size(); ++i)
        if (!style_->frame.pieces[i].empty() && (!frameTex_[i] || frameTex_[i]->placeholder())) return false;
    return true;
}

bool Image::StyleDrawn() const {
    // A sprite takes precedence over the style.
    if (!style_ || !sprite_.empty()) return false;
    LoadStyle();
    return faceTex_ != nullptr || FrameReady();
}

// Expects loaded frame textures, so call it after FrameReady. Pieces run row by row from the top:
// 0 to 2 are the top left, top and top right, 3 and 4 the left and right sides, 5 to 7 the bottom
// row. Local y grows upwards.
void Image::DrawFrame(UiDrawContext& ctx, const LocalRect& r, Color c) {
    const float s = style_->frame.scale;
    auto size = [&](int i) -> Vec2 {
        const Texture* t = frameTex_[size_t(i)].get();
        return t ? Vec2{t->width() * s, t->height() * s} : Vec2{0, 0};
    };
    // Corner sizes bound the edges; a rect smaller than its corners draws them shrunk.
    const float left = std::min(std::max(size(0).x, size(5).x), r.w * 0.5f);
    const float right = std::min(std::max(size(2).x, size(7).x), r.w * 0.5f);
    const float top = std::min(std::max(size(0).y, size(2).y), r.h * 0.5f);
    const float bottom = std::min(std::max(size(5).y, size(7).y), r.h * 0.5f);
    // Edges have their own thickness and only their length depends on the corners. In a 200 by 100
    // rect at the origin with 30 by 30 corners, a top edge 10 high becomes x 30, y 90, 140 by 10.
    const float edgeTop = std::min(size(1).y, r.h * 0.5f), edgeBottom = std::min(size(6).y, r.h * 0.5f);
    const float edgeLeft = std::min(size(3).x, r.w * 0.5f), edgeRight = std::min(size(4).x, r.w * 0.5f);
    const LocalRect rects[8] = {
        {r.x, r.y + r.h - top, left, top},
        {r.x + left, r.y + r.h - edgeTop, r.w - left - right, edgeTop},
        {r.x + r.w - right, r.y + r.h - top, right, top},
        {r.x, r.y + bottom, edgeLeft, r.h - top - bottom},
        {r.x + r.w - edgeRight, r.y + bottom, edgeRight, r.h - top - bottom},
        {r.x, r.y, left, bottom},
        {r.x + left, r.y, r.w - left - right, edgeBottom},
        {r.x + r.w - right, r.y, right, bottom},
    };
    for (int i = 0; i < 8; ++i) {
        const Texture* t = frameTex_[size_t(i)].get();
        // When the corners meet, as with 40 wide corners capped to 30 in a 60 wide rect, no length
        // is left for the top and bottom edges and they are skipped.
        if (!t || rects[i].w <= 0 || rects[i].h <= 0) continue;
        mesh_.Clear();
        mesh_.Simple(rects[i], c);
        DrawLocalMesh(ctx, gameObject(), mesh_, t, BlendMode::Alpha);
    }
}

void Image::SetFillAmount(float a) { Redraw::Set(fillAmount_, std::clamp(a, 0.0f, 1.0f)); }

std::shared_ptr<Texture> Image::texture() const {
    if (sprite_.empty()) return nullptr;
    if (!tex_) tex_ = TextureCache::ForSprite(sprite_);
    return tex_;
}

Vec2 Image::preferredSize() const {
    auto t = texture();
    if (!t) return {0, 0};
    return {static_cast<float>(t->width()), static_cast<float>(t->height())};
}

void Image::Draw(UiDrawContext& ctx) {
    if (!ctx.backend.drawsPixels()) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    LocalRect r = rt->rect();
    if (StyleDrawn()) {
        // The face as painted (the selectable's tint and the alpha still count), the image's own
        // colour as a wash over its inside when it is not the style's, then the frame.
        const Color tint{tint_.r, tint_.g, tint_.b, c.a};
        if (faceTex_) {
            mesh_.Clear();
            mesh_.Sliced(r, style_->border, faceTex_->width(), faceTex_->height(), style_->faceScale, tint, true);
            DrawLocalMesh(ctx, gameObject(), mesh_, faceTex_.get(), BlendMode::Alpha);
            if (!SameTone(color_, style_->plain) && style_->wash > 0) {
                // The inset is capped at a quarter of each side so the wash keeps at least half
                // the rect: an inset of 12 on 40 by 20 becomes 5, leaving 30 by 10.
                const float in = std::min({style_->washInset, r.w * 0.25f, r.h * 0.25f});
                mesh_.Clear();
                mesh_.Simple({r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in}, {c.r, c.g, c.b, c.a * style_->wash});
                DrawLocalMesh(ctx, gameObject(), mesh_, nullptr, BlendMode::Alpha);
            }
        } else {
            // The frame is real but the face is not, so a plain fill stands behind it.
            mesh_.Clear();
            mesh_.Simple(r, c);
            DrawLocalMesh(ctx, gameObject(), mesh_, nullptr, BlendMode::Alpha);
        }
        if (FrameReady()) DrawFrame(ctx, r, tint);
        return;
    }
    std::shared_ptr<Texture> tex = texture();
    if (preserveAspect_ && tex && tex->height() > 0 && r.h > 0) {
        float ta = static_cast<float>(tex->width()) / tex->height(), ra = r.w / r.h;
        // Shrinks the longer side and centres the result: a 200 by 100 picture in a 300 by 100
        // rect is drawn 200 wide, moved right by 50.
        if (ra > ta) { float w = r.h * ta; r.x += (r.w - w) * 0.5f; r.w = w; }
        else { float h = r.w / ta; r.y += (r.h - h) * 0.5f; r.h = h; }
    }
    BlendMode blend = BlendMode::Alpha;
    // Has to come before the mesh is built, since c goes into the vertices and tex gives the slice
    // sizes.
    ApplyMaterial(material_, tex, c, blend);
    mesh_.Clear();
    switch (type_) {
    case ImageType::Sliced:
        if (tex) mesh_.Sliced(r, border_, tex->width(), tex->height(), 1.0f, c, fillCenter_);
        else mesh_.Simple(r, c);
        break;
    case ImageType::Filled: mesh_.Filled(r, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_, c); break;
    default: mesh_.Simple(r, c); break;
    }
    DrawLocalMesh(ctx, gameObject(), mesh_, tex.get(), blend);
}

void Image::ReadFields(const nlohmann::json& f) {
    Graphic::ReadFields(f);
    if (f.contains("sprite") && f["sprite"].is_string()) SetSprite(f["sprite"].get<std::string>());
    if (f.contains("type") && f["type"].is_number_integer()) {
        int t = f["type"].get<int>();
        // Only values with an enumerator are cast; a 2, for example, keeps the current type.
        if (t == 0 || t == 1 || t == 3) type_ = static_cast<ImageType>(t);
    }
    if (f.contains("fillMethod") && f["fillMethod"].is_number_integer()) {
        int m = f["fillMethod"].get<int>();
        if (m == 0 || m == 1 || m == 4) fillMethod_ = static_cast<FillMethod>(m);
    }
    if (f.contains("fillOrigin") && f["fillOrigin"].is_number_integer()) fillOrigin_ = f["fillOrigin"].get<int>();
    if (f.contains("fillAmount") && f["fillAmount"].is_number()) SetFillAmount(f["fillAmount"].get<float>());
    if (f.contains("fillClockwise") && f["fillClockwise"].is_boolean()) fillClockwise_ = f["fillClockwise"].get<bool>();
    if (f.contains("preserveAspect") && f["preserveAspect"].is_boolean()) preserveAspect_ = f["preserveAspect"].get<bool>();
    if (f.contains("border") && f["border"].is_array() && f["border"].size() == 4) {
        auto& b = f["border"];
        bool ok = true;
        // All four entries are checked before any is read, because get<float>() throws on a
        // non-number. One bad entry leaves the old border whole.
        for (auto& v : b) ok = ok && v.is_number();
        if (ok) border_ = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
}

} // namespace engine::ui
