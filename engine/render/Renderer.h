#pragma once
// Base of everything drawn in the world: a sorting layer by name, an order within the layer, a
// colour and a material. Within one layer and order, farther objects (larger z) draw first; the
// battlefield sets z = y / 10 so that what is lower on screen is drawn in front.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Redraw.h"

namespace engine {

class Camera;
class RenderBackend;

// What a renderer needs to draw itself for one camera.
struct RenderView {
    RenderBackend& backend;
    const Camera& camera;
    Vec2 camPos;      // camera centre in world units
    Vec2 screenCenter; // pixel position of the camera centre
    float ppu;        // screen pixels per world unit
    Vec2 ToScreen(Vec2 world) const { return screenCenter + (world - camPos) * ppu; }
};

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerRank() const { return layerRank_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { Redraw::Set(sortingOrder_, o); }
    Color color() const { return color_; }
    // A change of look counts where the renderer stands (Redraw::MarkAt).
    void SetColor(Color c) { Redraw::SetAt(gameObject(), color_, c); }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { Redraw::SetAt(gameObject(), color_.a, a); }
    // A material by name ("" for none); see Materials.
    const std::string& material() const { return material_; }
    void SetMaterial(const std::string& name) { Redraw::Set(material_, name); }

    // Whether the renderer would draw (enabled, object active).
    bool isVisible() const { return isActiveAndEnabled(); }
    virtual void Draw(const RenderView& view) = 0;
    // The world rectangle the renderer may draw into; false when it cannot tell (then any change
    // of it counts as seen).
    virtual bool WorldBounds(Vec2& lo, Vec2& hi) const {
        (void)lo;
        (void)hi;
        return false;
    }

    ~Renderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& f) override;
    uint64_t drawSeq() const { return seq_; }
    // Whether the last built frame drew it within a camera's view (Graphics).
    bool inViewAtLastBuild() const { return inViewAtLastBuild_; }

protected:
    Color color_ = Color::White();
    std::string material_;

private:
    friend class Graphics;
    static constexpr size_t kNoSlot = size_t(-1);
    std::string sortingLayer_ = "Default";
    int layerRank_ = 0;
    int sortingOrder_ = 0;
    uint64_t seq_ = 0;
    size_t graphicsSlot_ = kNoSlot; // place in the list of enabled renderers
    bool inViewAtLastBuild_ = true;  // drawn within a camera's view by the last built frame
};

// Reads a colour from a JSON array [r, g, b, a]; false when it is not one.
bool ReadColor(const nlohmann::json& j, Color& out);

} // namespace engine
