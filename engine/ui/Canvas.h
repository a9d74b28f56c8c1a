#pragma once
// A canvas is the root of a UI tree. Screen canvases lay their tree out in screen pixels: the
// canvas rect is the screen divided by the scale factor, which scales the reference resolution
// (1280x720) to the window (matching width and height by `matchWidthOrHeight`, 0 width, 1
// height). A canvas with a camera draws with that camera (after its world renderers, ordered by
// sortingOrder among the camera's canvases); a canvas without one draws over every camera. A
// world canvas lives in world units and is projected by its camera. A nested canvas with
// overrideSorting draws as a layer of its own.
#include <string>

#include "engine/core/Redraw.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteMesh.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
// How a screen canvas scales its reference resolution to the window: matching width and height
// by `matchWidthOrHeight`, or expanding (the whole reference fits, the canvas grows on the longer
// side, so a window of another shape shows more around the same layout and cuts none of it).
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas : public Component, public CanvasLayer {
public:
    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode m) { Redraw::Set(mode_, m); }
    Camera* worldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* c);
    int sortingOrder() const;
    void SetSortingOrder(int o) { Redraw::Set(sortingOrder_, o); }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { Redraw::Set(overrideSorting_, o); }
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { Redraw::Set(reference_, r); }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { Redraw::Set(match_, m); }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { Redraw::Set(matchMode_, m); }

    // Canvas units to screen pixels.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera that sees the canvas for events (null for overlay canvases).
    Camera* eventCamera() const;
    // Canvas space (the coordinates of RectTransform world corners) to screen pixels and back.
    Vec2 ToScreen(Vec2 canvasPoint) const;
    Vec2 FromScreen(Vec2 screen) const;
    // Sizes and places the canvas rect for the current screen, then lays the tree out.
    void UpdateLayout();

    // Drawing rank of this canvas against others: camera depth (overlay canvases above all),
    // then sorting order.
    double cameraRank() const;

    // CanvasLayer.
    Camera* layerCamera() const override;
    int layerOrder() const override { return sortingOrder(); }
    bool layerVisible() const override;
    void DrawLayer(RenderBackend& backend) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& f) override;

    static Canvas* Of(Object* o);

private:
    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    bool hasCamera_ = false;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 reference_{1280, 720};
    float match_ = 0.5f;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

// Fades and switches a subtree: its alpha multiplies every graphic below; interactable and
// blocksRaycasts off take the subtree out of pointer routing.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { Redraw::Set(alpha_, a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    bool blocksRaycasts() const { return blocks_; }
    void SetBlocksRaycasts(bool b) { blocks_ = b; }
    bool ignoreParentGroups() const { return ignoreParents_; }
    void SetIgnoreParentGroups(bool i) { ignoreParents_ = i; }
    void ReadFields(const nlohmann::json& f) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_ = true;
    bool ignoreParents_ = false;
};

// Clips the graphics below to its rect, for drawing and for hit tests (scroll view viewports).
class RectMask2D : public Component {};

// Combined alpha and switches of the canvas groups above an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object* o);

// The clip rect (screen pixels) that the masks above an object impose; false when none.
bool ClipRectOf(const Object* o, ScreenRect& out);

} // namespace engine::ui
