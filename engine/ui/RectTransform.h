#pragma once
// Rectangle layout of UI objects. A rect is placed in its parent's rect by anchors (fractions of
// the parent rect), a pivot (fraction of its own rect), an anchored position (the pivot's offset
// from the anchor reference point) and a size delta (the size beyond what the anchors span).
// The layout writes the object's local position, so the object's transform (rotation, scale,
// parents) carries the rect into canvas space; moving the object directly moves the anchored
// position with it.
#include <atomic>
#include <cstdint>

#include "engine/core/Redraw.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteMesh.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    RectTransform() { generation_.fetch_add(1, std::memory_order_relaxed); }
    ~RectTransform() override { generation_.fetch_add(1, std::memory_order_relaxed); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a) { Redraw::Set(anchorMin_, a); Apply(); }
    void SetAnchorMax(Vec2 a) { Redraw::Set(anchorMax_, a); Apply(); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Redraw::Set(anchorMin_, min);
        Redraw::Set(anchorMax_, max);
        Apply();
    }
    void SetPivot(Vec2 p) { Redraw::Set(pivot_, p); Apply(); }
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s) { Redraw::Set(sizeDelta_, s); Apply(); }
    // Sets the size on one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretches over the whole parent rect with no margins.
    void Stretch();
    // Convenience: anchors, pivot, position and size at once.
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The rect in its own local space (the pivot at the origin).
    LocalRect rect() const;
    Vec2 size() const { LocalRect r = rect(); return {r.w, r.h}; }
    // Corners in canvas space (screen pixels for screen canvases): bottom-left, bottom-right,
    // top-right, top-left.
    void GetWorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    LocalRect WorldBounds() const;
    Vec2 WorldCenter() const;
    bool ContainsWorldPoint(Vec2 p) const;

    // Places the object from the current parent rect (the layout pass calls it top-down).
    void Apply();
    void ReadFields(const nlohmann::json& f) override;
    void Awake() override { Apply(); }

    // The rect transform of an object, added when missing.
    static RectTransform* Of(Object* o);

private:
    LocalRect ParentRect() const;
    // The parent object's rect transform (none: nullptr). Looked up once and kept while this
    // object has the same parent, the kept one is not being destroyed, and no rect transform
    // anywhere was made or destroyed since: a rect is read up the whole chain of parents every
    // time a label moves, and the lookup by type is the costly part of it.
    RectTransform* ParentRectTransform() const;
    static inline std::atomic<uint64_t> generation_{1};
    mutable const Object* parentSeen_ = nullptr;
    mutable RectTransform* parentRt_ = nullptr;
    mutable uint64_t generationSeen_ = 0;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 lastRef_{0, 0};
    Vec2 lastLocal_{0, 0};
    bool placed_ = false;
};

// Runs the layout over a tree, parents before children.
void LayoutTree(Object* root);

} // namespace engine::ui
