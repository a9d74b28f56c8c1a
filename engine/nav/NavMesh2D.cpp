/*
 * Tests points and segments against walkable polygons minus obstacles, and finds shortest paths
 * with A* over a graph of nudged polygon corners. Segment tests, snapping and graph building all
 * rest on IsWalkable, which rests on Classify. FindPath first tries the straight line and builds
 * the graph only when that fails. The graph is kept in mutable members until SetPolygons marks it
 * stale, so even the const FindPath can write to the object.
 */
#include "engine/nav/NavMesh2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

namespace {
constexpr float kEps = 1e-5f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects `p` onto the line and clamps to the segment's ends. For p (3,4), a (0,0), b (2,0), t is
// 6/4, clamped to 1, so the closest point is b. A zero-length segment takes t = 0, which avoids
// dividing by zero.
float SegDist(Vec2 p, Vec2 a, Vec2 b, Vec2* closest = nullptr) {
    Vec2 ab = b - a;
    float l2 = ab.SqrLength();
    float t = l2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t;
    if (closest) *closest = q;
    return (p - q).Length();
}

enum class Where { Outside, Inside, Border };

Where Classify(const NavMesh2D::Polygon& poly, Vec2 p) {
    size_t n = poly.size();
    if (n < 3) return Where::Outside;
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = poly[j], b = poly[i];
        // Tested before the crossing count matters, since that count is unreliable on an edge.
        // Anything within 1e-4 units of an edge is Border.
        if (SegDist(p, a, b) <= kEps * 10) return Where::Border;
        // The half-open comparison counts a vertex shared by two edges once, and skips horizontal
        // edges, so the division below never has a zero divisor.
        if ((b.y > p.y) != (a.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) in = !in;
        }
    }
    return in ? Where::Inside : Where::Outside;
}
} // namespace

void NavMesh2D::SetPolygons(std::vector<Polygon> walkable, std::vector<Polygon> obstacles) {
    auto valid = [](const Polygon& p) { return p.size() >= 3; };
    walkable_.clear();
    obstacles_.clear();
    for (auto& p : walkable)
        if (valid(p)) walkable_.push_back(std::move(p));
    for (auto& p : obstacles)
        if (valid(p)) obstacles_.push_back(std::move(p));
    built_ = false;
}

bool NavMesh2D::IsWalkable(Vec2 p) const {
    bool inside = false;
    // One containing polygon is enough, so walkable polygons may overlap or touch. An obstacle
    // rejects only its strict inside, so paths may run along its outline.
    for (auto& w : walkable_)
        if (Classify(w, p) != Where::Outside) {
            inside = true;
            break;
        }
    if (!inside) return false;
    for (auto& o : obstacles_)
        if (Classify(o, p) == Where::Inside) return false;
    return true;
}

bool NavMesh2D::SegmentWalkable(Vec2 a, Vec2 b) const {
    if (!IsWalkable(a) || !IsWalkable(b)) return false;
    // Positions along a-b, from 0 to 1, where walkability may change. An obstacle crossed at 0.4
    // and 0.6 gives midpoints 0.2, 0.5 and 0.8, and the one at 0.5 fails the segment.
    std::vector<float> ts{0.0f, 1.0f};
    Vec2 d = b - a;
    auto addEdges = [&](const Polygon& poly) {
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            Vec2 c = poly[j], e = poly[i];
            Vec2 f = e - c;
            float den = Cross(d, f);
            if (std::fabs(den) > 1e-9f) {
                // Solves a + d*t = c + f*u: crossing with f removes u, and crossing with d removes
                // t.
                float t = Cross(c - a, f) / den;
                float u = Cross(c - a, d) / den;
                if (t > 0 && t < 1 && u >= -kEps && u <= 1 + kEps) ts.push_back(t);
            } else if (std::fabs(Cross(c - a, d)) < 1e-7f) {
                float l2 = d.SqrLength();
                if (l2 <= 0) continue;
                // An edge lying along the segment has no single crossing, so its two ends become
                // the cut positions.
                for (Vec2 q : {c, e}) {
                    float t = Vec2::Dot(q - a, d) / l2;
                    if (t > 0 && t < 1) ts.push_back(t);
                }
            }
        }
    };
    for (auto& w : walkable_) addEdges(w);
    for (auto& o : obstacles_) addEdges(o);
    std::sort(ts.begin(), ts.end());
    for (size_t i = 0; i + 1 < ts.size(); ++i) {
        // Cuts that coincide, as where two edges share a corner, leave no real interval to test.
        if (ts[i + 1] - ts[i] < 1e-6f) continue;
        // No edge is crossed inside an interval, so its midpoint speaks for all of it.
        if (!IsWalkable(a + d * ((ts[i] + ts[i + 1]) * 0.5f))) return false;
    }
    return true;
}

bool NavMesh2D::ClosestWalkable(Vec2 p, Vec2& out) const {
    if (IsWalkable(p)) {
        out = p;
        return true;
    }
    float best = std::numeric_limits<float>::max();
    bool found = false;
    auto consider = [&](const Polygon& poly) {
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            Vec2 q;
            float dist = SegDist(p, poly[j], poly[i], &q);
            if (dist >= best) continue;
            Vec2 e = (poly[i] - poly[j]).Normalized();
            Vec2 nrm{-e.y, e.x};
            // Winding is unknown, so both sides of the edge are tried before the edge point
            // itself. `best` keeps the distance to the edge, not to the nudged candidate.
            for (Vec2 cand : {q + nrm * nudge_, q - nrm * nudge_, q}) {
                if (IsWalkable(cand)) {
                    best = dist;
                    out = cand;
                    found = true;
                    break;
                }
            }
        }
    };
    for (auto& w : walkable_) consider(w);
    for (auto& o : obstacles_) consider(o);
    return found;
}

void NavMesh2D::BuildGraph() const {
    built_ = true;
    nodes_.clear();
    edges_.clear();
    auto addCorners = [&](const Polygon& poly) {
        size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 v = poly[i], prev = poly[(i + n - 1) % n], next = poly[(i + 1) % n];
            Vec2 d1 = (prev - v).Normalized(), d2 = (next - v).Normalized();
            Vec2 bis = d1 + d2;
            // On a straight corner the two directions cancel out, so a perpendicular replaces the
            // bisector.
            if (bis.SqrLength() < 1e-8f) bis = {-d1.y, d1.x};
            bis = bis.Normalized();
            // At a convex corner `a` falls inside the polygon and `b` outside, so a convex
            // obstacle corner normally yields `b`.
            Vec2 a = v + bis * nudge_, b = v - bis * nudge_;
            bool wa = IsWalkable(a), wb = IsWalkable(b);
            if (wa != wb) nodes_.push_back(wa ? a : b); // a corner with walkable space on one side
        }
    };
    for (auto& w : walkable_) addCorners(w);
    for (auto& o : obstacles_) addCorners(o);
    edges_.assign(nodes_.size(), {});
    // Tests each pair of nodes against all polygon edges, which is why the result is cached.
    for (size_t i = 0; i < nodes_.size(); ++i)
        for (size_t j = i + 1; j < nodes_.size(); ++j)
            if (SegmentWalkable(nodes_[i], nodes_[j])) {
                float d = Vec2::Distance(nodes_[i], nodes_[j]);
                edges_[i].push_back({static_cast<int>(j), d});
                edges_[j].push_back({static_cast<int>(i), d});
            }
}

bool NavMesh2D::FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& out) const {
    out.clear();
    if (walkable_.empty() || !IsWalkable(to)) return false;
    Vec2 start = from;
    bool snapped = false;
    if (!IsWalkable(start)) {
        if (!ClosestWalkable(from, start)) return false;
        snapped = true;
    }
    if (SegmentWalkable(start, to)) {
        if (snapped) out.push_back(start);
        out.push_back(to);
        return true;
    }
    if (!built_) BuildGraph();
    const int n = static_cast<int>(nodes_.size());
    // Start and goal take the two indexes after the nodes and are never stored in the graph, so it
    // can serve later queries.
    const int S = n, G = n + 1;
    std::vector<float> g(n + 2, std::numeric_limits<float>::infinity());
    std::vector<int> came(n + 2, -1);
    std::vector<char> closed(n + 2, 0);
    std::vector<char> toGoal(n, 0);
    for (int i = 0; i < n; ++i) toGoal[i] = SegmentWalkable(nodes_[i], to);
    auto pos = [&](int i) { return i == S ? start : i == G ? to : nodes_[i]; };
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    g[S] = 0;
    open.push({Vec2::Distance(start, to), S});
    while (!open.empty()) {
        auto [f, u] = open.top();
        open.pop();
        // A node is pushed again whenever its cost improves, so older entries surface later and
        // are skipped here.
        if (closed[u]) continue;
        closed[u] = 1;
        // The straight-line estimate never exceeds the real remaining cost, so the first time the
        // goal is popped its path is the shortest.
        if (u == G) break;
        auto relax = [&](int v, float w) {
            if (closed[v] || g[u] + w >= g[v]) return;
            g[v] = g[u] + w;
            came[v] = u;
            open.push({g[v] + Vec2::Distance(pos(v), to), v});
        };
        if (u == S) {
            for (int v = 0; v < n; ++v)
                if (SegmentWalkable(start, nodes_[v])) relax(v, Vec2::Distance(start, nodes_[v]));
        } else {
            for (auto& [v, w] : edges_[u]) relax(v, w);
            if (toGoal[u]) relax(G, Vec2::Distance(nodes_[u], to));
        }
    }
    if (came[G] < 0) return false;
    std::vector<Vec2> rev;
    // Walks back from the goal, leaving the start out. A snapped start is added because it differs
    // from the caller's `from`.
    for (int v = G; v != S; v = came[v]) rev.push_back(pos(v));
    if (snapped) rev.push_back(start);
    out.assign(rev.rbegin(), rev.rend());
    return true;
}

} // namespace engine
