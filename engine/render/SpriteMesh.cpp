/*
 * Appends vertices and triangle indices to one growing mesh, in local units with y upwards while
 * texture v runs downwards. Simple, sliced and straight fills end in Quad; a partial radial fill
 * adds its own fan. ApplyVerticalGradient and Transform rewrite the vertices already there, and
 * the gradient has to come first because it compares positions with the local rectangle. The
 * shapes never clear the mesh, so a caller that reuses it must do so.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vec2 UvOf(const LocalRect& r, Vec2 p) {
    float u = r.w != 0 ? (p.x - r.x) / r.w : 0;
    float v = r.h != 0 ? 1.0f - (p.y - r.y) / r.h : 0;
    return {u, v};
}
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Corners go bottom-left, bottom-right, top-right, top-left, and the two triangles share the first
// and third. Indices count from the current vertex total, so pieces added earlier stay valid.
void MeshBuilder::Quad(const LocalRect& r, Vec2 uv0, Vec2 uv1, Color c) {
    int base = static_cast<int>(verts.size());
    verts.push_back({{r.x, r.y}, c, {uv0.x, uv1.y}});
    verts.push_back({{r.x + r.w, r.y}, c, {uv1.x, uv1.y}});
    verts.push_back({{r.x + r.w, r.y + r.h}, c, {uv1.x, uv0.y}});
    verts.push_back({{r.x, r.y + r.h}, c, {uv0.x, uv0.y}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

void MeshBuilder::Simple(const LocalRect& r, Color c, bool flipX, bool flipY) {
    Vec2 uv0{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vec2 uv1{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    Quad(r, uv0, uv1, c);
}

void MeshBuilder::Sliced(const LocalRect& r, const SliceBorder& b, int texW, int texH, float upp, Color c, bool fillCenter) {
    if (b.empty() || texW <= 0 || texH <= 0) {
        Simple(r, c);
        return;
    }
    float l = b.left * upp, rt = b.right * upp, bt = b.bottom * upp, tp = b.top * upp;
    // Borders larger than the rectangle shrink in proportion.
    if (l + rt > r.w && l + rt > 0) { float s = r.w / (l + rt); l *= s; rt *= s; }
    if (bt + tp > r.h && bt + tp > 0) { float s = r.h / (bt + tp); bt *= s; tp *= s; }
    float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
    // Texture lines use the unshrunk borders, so a border that had to shrink squeezes its part of
    // the picture instead of cropping it.
    float us[4] = {0, b.left / texW, 1 - b.right / texW, 1};
    float vs[4] = {1, 1 - b.bottom / texH, b.top / texH, 0}; // v of each y line
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            LocalRect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Drops empty cells: borders of 30 and 10 units in a width of 20 shrink to 15 and 5,
            // which leaves the middle column no width.
            if (q.w <= 0 || q.h <= 0) continue;
            Quad(q, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
        }
}

void MeshBuilder::Filled(const LocalRect& r, FillMethod m, int origin, float amount, bool clockwise, Color c) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (m == FillMethod::Horizontal || m == FillMethod::Vertical) {
        LocalRect q = r;
        if (m == FillMethod::Horizontal) {
            q.w = r.w * amount;
            if (origin == 1) q.x = r.x + r.w - q.w;
        } else {
            q.h = r.h * amount;
            if (origin == 1) q.y = r.y + r.h - q.h;
        }
        // Taking the coordinates from the full rectangle uncovers the picture instead of squeezing
        // it: amount 0.25 from the right shows u from 0.75 to 1.
        Vec2 a = UvOf(r, {q.x, q.y + q.h}), b = UvOf(r, {q.x + q.w, q.y});
        Quad(q, a, b, c);
        return;
    }
    // Radial: a fan from the centre, starting at the origin side and sweeping `amount` turns.
    if (amount >= 1.0f) {
        Simple(r, c);
        return;
    }
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)] * kDeg2Rad;
    float sweep = amount * 2.0f * 3.14159265f * (clockwise ? -1.0f : 1.0f);
    Vec2 ctr = r.center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Follows a ray from the centre to the rectangle's border; whichever side is reached first
    // stops it. A ray almost parallel to a pair of sides gets a huge distance for them, so the
    // other pair decides and nothing is divided by zero.
    auto edge = [&](float ang) {
        float dx = std::cos(ang), dy = std::sin(ang);
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{ctr.x + dx * t, ctr.y + dy * t};
    };
    // One triangle for every 4 degrees or less: amount 0.25 sweeps 90 degrees, and 22.5 rounds up
    // to 23 triangles on 25 vertices.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (4.0f * kDeg2Rad))));
    int base = static_cast<int>(verts.size());
    verts.push_back({ctr, c, UvOf(r, ctr)});
    for (int k = 0; k <= steps; ++k) {
        Vec2 p = edge(start + sweep * k / steps);
        verts.push_back({p, c, UvOf(r, p)});
    }
    for (int k = 0; k < steps; ++k) {
        indices.push_back(base);
        indices.push_back(base + 1 + k);
        indices.push_back(base + 2 + k);
    }
}

void MeshBuilder::ApplyVerticalGradient(const LocalRect& r, Color top, Color bottom) {
    for (auto& v : verts) {
        float t = r.h != 0 ? (v.pos.y - r.y) / r.h : 0;
        v.color = Mul(v.color, Lerp(bottom, top, std::clamp(t, 0.0f, 1.0f)));
    }
}

void MeshBuilder::Transform(const std::function<Vec2(Vec2)>& fn) {
    for (auto& v : verts) v.pos = fn(v.pos);
}

} // namespace engine
