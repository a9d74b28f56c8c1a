#pragma once
// Orthographic 2D cameras. The camera looks along +z from its object's position; a world point
// with a larger z is farther away. orthographicSize is half the view height in world units.
// Several cameras draw in ascending depth; each draws the renderers whose object layer is in its
// culling mask, then the canvases bound to it.
#include <cstdint>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

struct ViewportRect {
    float x = 0, y = 0, w = 1, h = 1; // normalised, bottom-left origin
};

class Camera : public Component {
public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { Redraw::Set(orthographicSize_, s > 1e-4f ? s : 1e-4f); }
    float depth() const { return depth_; }
    void SetDepth(float d) { Redraw::Set(depth_, d); }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { Redraw::Set(clearFlags_, f); }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { Redraw::Set(background_, c); }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t m) { Redraw::Set(cullingMask_, m); }
    ViewportRect rect() const { return rect_; }
    void SetRect(ViewportRect r) {
        if (r.x != rect_.x || r.y != rect_.y || r.w != rect_.w || r.h != rect_.h) Redraw::Mark();
        rect_ = r;
    }
    // A shift of the drawn picture only (a screen shake): the camera's position, its screen and
    // world conversions and hit testing ignore it.
    Vec2 drawOffset() const { return drawOffset_; }
    void SetDrawOffset(Vec2 o) { Redraw::Set(drawOffset_, o); }

    // Pixel size of the camera's viewport on the current screen.
    float pixelWidth() const { return static_cast<float>(Screen::width()) * rect_.w; }
    float pixelHeight() const { return static_cast<float>(Screen::height()) * rect_.h; }
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize_); }

    // Screen points are pixels (bottom-left origin); z of a screen point is the distance in front
    // of the camera, and WorldToScreenPoint returns the world point's distance as z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& f) override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in drawing order (ascending depth, then creation).
    static std::vector<Camera*> allCameras();

private:
    float orthographicSize_ = 5.0f;
    Vec2 drawOffset_{0, 0};
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    ViewportRect rect_;
    uint64_t seq_ = 0;
};

} // namespace engine
