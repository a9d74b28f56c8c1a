#pragma once
// Lines of world points with a width and colours from start to end, and the jagged bolt between
// two points (lightning). Points are in world space unless useWorldSpace is off (then they are
// local to the object).
#include <cstdint>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    void SetPositions(std::vector<Vec3> pts) {
        if (pts != points_) Redraw::Mark();
        points_ = std::move(pts);
    }
    const std::vector<Vec3>& positions() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPosition(int i, Vec3 p);
    void SetPositionCount(int n) {
        const size_t count = n > 0 ? static_cast<size_t>(n) : 0u;
        if (count != points_.size()) Redraw::Mark();
        points_.resize(count);
    }
    void SetWidth(float start, float end) {
        Redraw::Set(startWidth_, start);
        Redraw::Set(endWidth_, end);
    }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetColors(Color start, Color end) {
        Redraw::Set(startColor_, start);
        Redraw::Set(endColor_, end);
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    bool useWorldSpace() const { return world_; }
    void SetUseWorldSpace(bool w) { Redraw::Set(world_, w); }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { Redraw::Set(loop_, l); }

    // Replaces the points with a jagged line from a to b: `segments` pieces whose inner points
    // are pushed sideways by up to `jitter` world units (the same seed gives the same bolt).
    void SetBolt(Vec3 a, Vec3 b, int segments, float jitter, uint32_t seed);

    void Draw(const RenderView& view) override;
    void ReadFields(const nlohmann::json& f) override;

protected:
    // Draws a strip through screen points with per-point widths (pixels) and colours.
    static void DrawStrip(const RenderView& view, const std::vector<Vec2>& pts, const std::vector<float>& widths,
                          const std::vector<Color>& colors, const std::string& material);

private:
    std::vector<Vec3> points_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool world_ = true;
    bool loop_ = false;
};

// A fading trail behind a moving object: points are recorded as it moves and dropped after
// `time` seconds.
class TrailRenderer : public LineRenderer {
public:
    float time() const { return time_; }
    void SetTime(float t) { Redraw::Set(time_, t); }
    float minVertexDistance() const { return minDist_; }
    void SetMinVertexDistance(float d) { minDist_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    void Clear() {
        if (!trail_.empty()) Redraw::Mark();
        trail_.clear();
    }
    int pointCount() const { return static_cast<int>(trail_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    void Draw(const RenderView& view) override;
    void ReadFields(const nlohmann::json& f) override;

private:
    struct P { Vec3 pos; double t; };
    std::vector<P> trail_;
    float time_ = 0.5f;
    float minDist_ = 0.05f;
    bool emitting_ = true;
};

} // namespace engine
