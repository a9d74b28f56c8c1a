#pragma once
// A scroll view: a content rect moved inside a viewport by dragging (with inertia and an
// elastic or clamped edge) or by setting its normalised position, 0..1 on each axis (horizontal
// 0 shows the content's left edge, vertical 0 its bottom edge). The content should be a child
// of the viewport. Movement runs on unscaled time, so a paused game still scrolls.
#include "engine/core/Handle.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The viewport; its own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool i) { inertia_ = i; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float d) { deceleration_ = d; }
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float s) { sensitivity_ = s; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // While off, drags are ignored (a scripted scroll is running).
    bool dragEnabled() const { return dragEnabled_; }
    void SetDragEnabled(bool d) { dragEnabled_ = d; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p) { SetNormalizedPosition(p.x, 0); SetNormalizedPosition(p.y, 1); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity_ = {0, 0}; }
    UIEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    // Content and view bounds in the viewport's local space (for lists built on top).
    LocalRect ContentBounds() const;
    LocalRect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& f) override;

    // Advances inertia and the elastic return by dt seconds (LateUpdate uses the frame time).
    void Step(float dt);

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    Vec2 ContentPosition() const;
    Vec2 ToViewportLocal(Vec2 screen) const;
    void NotifyIfMoved();

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 20;
    bool dragEnabled_ = true;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    Vec2 lastNotified_{-1e9f, -1e9f};
    UIEvent<Vec2> onValueChanged_;
};

} // namespace engine::ui
