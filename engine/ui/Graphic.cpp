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
    if (s.x <= 0 && s.y <= 0) return;
    auto* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(0, s.x);
    rt->SetSizeWithCurrentAnchors(1, s.y);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

void Graphic::ReadFields(const nlohmann::json& f) {
    if (f.contains("color")) ReadColor(f["color"], color_);
    if (f.contains("raycastTarget") && f["raycastTarget"].is_boolean()) raycastTarget_ = f["raycastTarget"].get<bool>();
    if (f.contains("material") && f["material"].is_string()) material_ = f["material"].get<std::string>();
}

void DrawLocalMesh(UiDrawContext& ctx, const Object* o, MeshBuilder& mesh, const Texture* tex, BlendMode blend) {
    if (mesh.verts.empty()) return;
    Canvas& c = ctx.canvas;
    mesh.Transform([&](Vec2 p) { return c.ToScreen(o->TransformPoint(p)); });
    ctx.backend.DrawGeometry(tex, mesh.verts.data(), static_cast<int>(mesh.verts.size()), mesh.indices.data(),
                             static_cast<int>(mesh.indices.size()), blend);
}

void Image::SetSprite(const std::string& path) {
    if (path != sprite_) tex_.reset();
    sprite_ = path;
}

void Image::SetFillAmount(float a) { fillAmount_ = std::clamp(a, 0.0f, 1.0f); }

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
    std::shared_ptr<Texture> tex = texture();
    if (preserveAspect_ && tex && tex->height() > 0 && r.h > 0) {
        float ta = static_cast<float>(tex->width()) / tex->height(), ra = r.w / r.h;
        if (ra > ta) { float w = r.h * ta; r.x += (r.w - w) * 0.5f; r.w = w; }
        else { float h = r.w / ta; r.y += (r.h - h) * 0.5f; r.h = h; }
    }
    BlendMode blend = BlendMode::Alpha;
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
        for (auto& v : b) ok = ok && v.is_number();
        if (ok) border_ = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
}

} // namespace engine::ui
