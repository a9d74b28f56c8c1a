/*
 * Turns lists of points into coloured strips of triangles. A line and a trail each prepare screen
 * points, pixel widths and colours, and both hand them to DrawStrip. The line takes its values
 * from the position in the point list, the trail from the age of each point, which LateUpdate
 * records and expires before drawing. Setters mark the redraw state so that a still picture is not
 * kept after a change.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Color LerpC(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Advances the state in place and returns it. A state of zero would stay zero forever, so callers
// must start from another value.
uint32_t Xorshift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
} // namespace

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < static_cast<int>(points_.size())) Redraw::Set(points_[static_cast<size_t>(i)], p);
}

void LineRenderer::SetBolt(Vec3 a, Vec3 b, int segments, float jitter, uint32_t seed) {
    segments = std::max(1, segments);
    Redraw::Mark();
    // Seed 0 is replaced because the generator cannot leave zero; every inner point would then get
    // the same offset.
    uint32_t s = seed ? seed : 0x9E3779B9u;
    Vec2 d = (b - a).xy();
    Vec2 n = Vec2{-d.y, d.x}.Normalized();
    points_.clear();
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        Vec3 p = Vec3::Lerp(a, b, t);
        // The two ends stay exactly on a and b; only inner points move.
        if (i > 0 && i < segments) {
            // Maps the remainder 0..20000 to -1..1: 0 gives -1, 10000 gives 0 and 20000 gives 1.
            float r = (static_cast<float>(Xorshift(s) % 20001) / 10000.0f) - 1.0f;
            p = p + Vec3(n * (r * jitter), 0);
        }
        points_.push_back(p);
    }
}

// The widths and colours are read by point index, so both need at least as many entries as pts.
void LineRenderer::DrawStrip(const RenderView& view, const std::vector<Vec2>& pts, const std::vector<float>& widths,
                             const std::vector<Color>& colors, const std::string& material) {
    if (pts.size() < 2) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(pts.size() * 2);
    std::shared_ptr<Texture> tex;
    BlendMode blend = BlendMode::Alpha;
    for (size_t i = 0; i < pts.size(); ++i) {
        // The end points follow their single neighbouring piece. Inner points use the direction
        // from the previous to the next point, so adjoining pieces share one edge and leave no gap
        // at a bend.
        Vec2 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        if (i > 0 && i + 1 < pts.size()) dir = (pts[i + 1] - pts[i - 1]);
        Vec2 n = Vec2{-dir.y, dir.x}.Normalized() * (widths[i] * 0.5f);
        Color c = colors[i];
        std::shared_ptr<Texture> t;
        // Run for each point because the material may alter the colour; the blend mode left by the
        // last point is used for the whole strip.
        ApplyMaterial(material, t, c, blend);
        v.push_back({pts[i] + n, c, {0, 0}});
        v.push_back({pts[i] - n, c, {0, 1}});
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        int a = static_cast<int>(i * 2);
        // Two triangles per piece from the vertex pairs of its ends: the first piece uses 0, 1, 3
        // and 0, 3, 2.
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2}) idx.push_back(k);
    }
    view.backend.DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), blend);
}

void LineRenderer::Draw(const RenderView& view) {
    if (!view.backend.drawsPixels() || points_.size() < 2) return;
    std::vector<Vec2> pts;
    std::vector<float> w;
    std::vector<Color> c;
    // A loop visits the first point again at the end: three points give the indices 0, 1, 2, 0
    // with t at 0, 1/3, 2/3 and 1, so the closing piece ends in the end colour and width.
    size_t n = points_.size() + (loop_ ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = points_[i % points_.size()];
        Vec2 wp = world_ ? p.xy() : gameObject()->TransformPoint(p.xy());
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        pts.push_back(view.ToScreen(wp));
        // Never thinner than one pixel, so a line stays visible when zoomed far out.
        w.push_back(std::max(1.0f, (startWidth_ + (endWidth_ - startWidth_) * t) * view.ppu));
        Color col = LerpC(startColor_, endColor_, t);
        c.push_back({col.r * color_.r, col.g * color_.g, col.b * color_.b, col.a * color_.a});
    }
    DrawStrip(view, pts, w, c, material_);
}

void LineRenderer::ReadFields(const nlohmann::json& f) {
    Renderer::ReadFields(f);
    if (f.contains("startWidth") && f["startWidth"].is_number()) startWidth_ = f["startWidth"].get<float>();
    if (f.contains("endWidth") && f["endWidth"].is_number()) endWidth_ = f["endWidth"].get<float>();
    if (f.contains("startColor")) ReadColor(f["startColor"], startColor_);
    if (f.contains("endColor")) ReadColor(f["endColor"], endColor_);
    if (f.contains("worldSpace") && f["worldSpace"].is_boolean()) world_ = f["worldSpace"].get<bool>();
    if (f.contains("loop") && f["loop"].is_boolean()) loop_ = f["loop"].get<bool>();
}

// Old points are dropped so that no streak joins the place where the object was disabled to where
// it reappears.
void TrailRenderer::OnEnable() {
    LineRenderer::OnEnable();
    if (!trail_.empty()) Redraw::Mark();
    trail_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    // A trail fades with time: it changes every frame it shows.
    if (!trail_.empty()) Redraw::Mark();
    // Comes after the mark above, so the frame in which the last points expire is redrawn too. It
    // also runs while not emitting, which lets a stopped trail fade out.
    std::erase_if(trail_, [&](const P& p) { return now - p.t > time_; });
    if (!emitting_) return;
    Vec3 pos = gameObject()->position();
    // Below the minimum distance no point is added, but the newest is kept fresh: the head of a
    // resting object does not age while the points behind it run out.
    if (trail_.empty() || Vec2::Distance(trail_.back().pos.xy(), pos.xy()) >= minDist_) trail_.push_back({pos, now});
    else trail_.back().t = now;
}

void TrailRenderer::Draw(const RenderView& view) {
    if (!view.backend.drawsPixels() || trail_.size() < 2) return;
    double now = Time::time();
    std::vector<Vec2> pts;
    std::vector<float> w;
    std::vector<Color> c;
    for (auto& p : trail_) {
        // With a time of 0.5, a point recorded 0.1 seconds ago has age 0.2. A time of zero or less
        // counts as fully aged and avoids the division.
        float age = time_ > 0 ? static_cast<float>(std::clamp((now - p.t) / time_, 0.0, 1.0)) : 1.0f;
        // age 0 is the head (start values), 1 the tail (end values).
        pts.push_back(view.ToScreen(p.pos.xy()));
        w.push_back(std::max(1.0f, (startWidth() + (endWidth() - startWidth()) * age) * view.ppu));
        Color col = LerpC(startColor(), endColor(), age);
        c.push_back({col.r * color_.r, col.g * color_.g, col.b * color_.b, col.a * color_.a});
    }
    DrawStrip(view, pts, w, c, material_);
}

void TrailRenderer::ReadFields(const nlohmann::json& f) {
    LineRenderer::ReadFields(f);
    if (f.contains("time") && f["time"].is_number()) time_ = f["time"].get<float>();
    if (f.contains("minVertexDistance") && f["minVertexDistance"].is_number()) minDist_ = f["minVertexDistance"].get<float>();
}

} // namespace engine
