#pragma once
// Drawn UI elements. A graphic has a colour (times the tint of its selectable's transition),
// a material and a raycast target switch; Image draws a sprite simply, nine-sliced or filled.
#include <memory>
#include <string>

#include "engine/core/Redraw.h"
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/Skin.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;
class RectTransform;

struct UiDrawContext {
    RenderBackend& backend;
    Canvas& canvas;
    float alpha = 1; // canvas groups above
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { Redraw::Set(color_, c); }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { Redraw::Set(color_.a, a); }
    // The transition tint of a selectable; multiplied with the colour when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { Redraw::Set(tint_, c); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    const std::string& material() const { return material_; }
    void SetMaterial(const std::string& m) { Redraw::Set(material_, m); }

    RectTransform* rectTransform();
    Canvas* canvas() const;
    // True when a screen point lies on this graphic (inside its rect and its masks).
    virtual bool Raycast(Vec2 screen) const;
    virtual void Draw(UiDrawContext& ctx) = 0;
    // Size the content wants (pictures: the picture's pixel size; texts: the laid-out text).
    virtual Vec2 preferredSize() const { return {0, 0}; }
    void SetNativeSize();

    Color DrawColor(float groupAlpha) const;
    void Awake() override;
    void ReadFields(const nlohmann::json& f) override;

protected:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    std::string material_;
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };

class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& path);
    ImageType type() const { return type_; }
    void SetType(ImageType t) { Redraw::Set(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { Redraw::Set(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { Redraw::Set(fillOrigin_, o); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { Redraw::Set(fillClockwise_, c); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { Redraw::Set(preserveAspect_, p); }
    SliceBorder sliceBorder() const { return border_; }
    void SetSliceBorder(SliceBorder b) { Redraw::Mark(); border_ = b; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool f) { Redraw::Set(fillCenter_, f); }
    // The painted style (Skin.h); null draws the sprite or the plain colour.
    const SkinStyle* style() const { return style_.get(); }
    void SetStyle(std::shared_ptr<const SkinStyle> s);
    // Whether the style's pictures are drawn (a style is set and its face or frame is a real picture).
    bool StyleDrawn() const;

    std::shared_ptr<Texture> texture() const;
    Vec2 preferredSize() const override;
    void Draw(UiDrawContext& ctx) override;
    void ReadFields(const nlohmann::json& f) override;

private:
    std::string sprite_;
    mutable std::shared_ptr<Texture> tex_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    SliceBorder border_;
    MeshBuilder mesh_;
    std::shared_ptr<const SkinStyle> style_;
    mutable std::shared_ptr<Texture> faceTex_;
    mutable std::array<std::shared_ptr<Texture>, 8> frameTex_;
    mutable bool styleLoaded_ = false;
    void LoadStyle() const;
    bool FrameReady() const;
    void DrawFrame(UiDrawContext& ctx, const LocalRect& r, Color c);
};

// Draws the mesh (in the object's local space) into the context, mapping through the canvas.
void DrawLocalMesh(UiDrawContext& ctx, const Object* o, MeshBuilder& mesh, const Texture* tex, BlendMode blend);

} // namespace engine::ui
