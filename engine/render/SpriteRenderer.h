#pragma once
// A sprite by resource path, drawn at its object's pose. The drawn size is the picture's pixel
// size / 100 world units unless a size is set; Sliced keeps the slice borders at their pixel
// size while the middle stretches.
#include <memory>
#include <string>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

class Texture;

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderer {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& path);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { Redraw::SetAt(gameObject(), flipX_, f); }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { Redraw::SetAt(gameObject(), flipY_, f); }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { Redraw::Set(drawMode_, m); }
    // Drawn size in world units; (0, 0) means the picture's own size.
    Vec2 size() const;
    void SetSize(Vec2 s) { Redraw::SetAt(gameObject(), size_, s); }
    // A factor on the drawn picture only (a look: a giant drawn larger); size(), the corners and
    // whatever reads them keep the unscaled size.
    float drawScale() const { return drawScale_; }
    void SetDrawScale(float k) { Redraw::SetAt(gameObject(), drawScale_, k > 0 ? k : 1); }
    SliceBorder sliceBorder() const { return border_; }
    void SetSliceBorder(SliceBorder b) { Redraw::Mark(); border_ = b; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { Redraw::SetAt(gameObject(), pivot_, p); }

    // The picture drawn (loaded on first use; a placeholder when the path has no image).
    std::shared_ptr<Texture> texture() const;
    // World-space corners of the drawn rectangle (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vec2 out[4]) const;

    void Draw(const RenderView& view) override;
    bool WorldBounds(Vec2& lo, Vec2& hi) const override;
    void ReadFields(const nlohmann::json& f) override;

private:
    std::string sprite_;
    mutable std::shared_ptr<Texture> tex_;
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{0, 0};
    float drawScale_ = 1;
    Vec2 pivot_{0.5f, 0.5f};
    SliceBorder border_;
    MeshBuilder mesh_;
};

// Applies a material to what is about to be drawn.
void ApplyMaterial(const std::string& material, std::shared_ptr<Texture>& tex, Color& color, BlendMode& blend);

} // namespace engine
