#pragma once
// Building the triangles of a picture in a local rectangle: simple, nine-sliced, and filled
// (horizontal, vertical, radial 360) with an amount. Shared by world sprites and UI images.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct LocalRect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Slice borders in texture pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0,
// Right 1, Top 2, Left 3.

class MeshBuilder {
public:
    std::vector<Vertex> verts;
    std::vector<int> indices;
    void Clear() { verts.clear(); indices.clear(); }
    // A quad of the local rectangle r showing uv from uv0 (top-left) to uv1 (bottom-right).
    void Quad(const LocalRect& r, Vec2 uv0, Vec2 uv1, Color c);

    void Simple(const LocalRect& r, Color c, bool flipX = false, bool flipY = false);
    // `unitsPerPixel`: local units per texture pixel for the borders.
    void Sliced(const LocalRect& r, const SliceBorder& b, int texW, int texH, float unitsPerPixel, Color c, bool fillCenter = true);
    void Filled(const LocalRect& r, FillMethod m, int origin, float amount, bool clockwise, Color c);
    // Vertical colour gradient over the mesh: top colour at the rectangle's top edge.
    void ApplyVerticalGradient(const LocalRect& r, Color top, Color bottom);

    // Maps every vertex position through `fn` (local to screen).
    void Transform(const std::function<Vec2(Vec2)>& fn);
};

} // namespace engine
