/*
 * Keeps polygon surfaces and moves agents along paths found on them. A surface stores local
 * polygons and turns them into a world-space NavMesh2D when mesh() is called after a change.
 * SetDestination asks that mesh for a path, and Update spends each frame's distance walking it,
 * raising signals as points are reached. Signal handlers may call back into the agent, so its
 * state is brought up to date before each signal, and generation_ tells Update when the path was
 * replaced.
 */
#include "engine/nav/NavAgent2D.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Enabled surfaces in the order they were enabled. The pointers do not own; OnDisable must remove
// an entry before its surface goes away.
std::vector<NavSurface2D*>& Surfaces() {
    static std::vector<NavSurface2D*> s;
    return s;
}

// The result tells whether the key was present, not whether its value was valid: a value that is
// no list logs an error, leaves out empty and still returns true. An absent key leaves out
// unchanged.
bool ReadPolygons(const nlohmann::json& j, const char* key, std::vector<NavMesh2D::Polygon>& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    out.clear();
    if (!it->is_array()) {
        Console::Error(std::string("[Nav] \"") + key + "\" is not a list of polygons");
        return true;
    }
    for (auto& poly : *it) {
        NavMesh2D::Polygon p;
        bool ok = poly.is_array();
        if (ok)
            for (auto& v : poly) {
                // One bad point rejects its whole polygon, since leaving out just the point would
                // change the shape.
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                    ok = false;
                    break;
                }
                p.push_back({v[0].get<float>(), v[1].get<float>()});
            }
        if (!ok || p.size() < 3) {
            Console::Error(std::string("[Nav] A polygon of \"") + key + "\" is not a list of 3 or more [x, y]; skipped");
            continue;
        }
        out.push_back(std::move(p));
    }
    return true;
}

// Registers the components during static initialization; the check for an existing name makes
// further calls harmless.
struct AutoRegister {
    AutoRegister() { RegisterNavComponents(); }
} g_autoRegister;
} // namespace

void RegisterNavComponents() {
    if (ComponentRegistry::Has("NavAgent2D")) return;
    ComponentRegistry::Register<NavAgent2D>("NavAgent2D");
    ComponentRegistry::Register<NavSurface2D>("NavSurface2D");
}

// ---- Surface ----

void NavSurface2D::SetPolygons(std::vector<NavMesh2D::Polygon> walkable, std::vector<NavMesh2D::Polygon> obstacles) {
    walkable_ = std::move(walkable);
    obstacles_ = std::move(obstacles);
    dirty_ = true;
}

const NavMesh2D& NavSurface2D::mesh() const {
    if (dirty_) {
        dirty_ = false;
        // Takes the polygons by value, so the stored local ones stay as they are and a later
        // rebuild does not transform them twice.
        auto toWorld = [this](std::vector<NavMesh2D::Polygon> polys) {
            if (gameObject())
                for (auto& p : polys)
                    for (auto& v : p) v = gameObject()->TransformPoint(v);
            return polys;
        };
        mesh_.SetPolygons(toWorld(walkable_), toWorld(obstacles_));
    }
    return mesh_;
}

NavSurface2D* NavSurface2D::Current() {
    for (auto* s : Surfaces())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void NavSurface2D::OnEnable() {
    dirty_ = true; // its object may have moved while it was off
    Surfaces().push_back(this);
}

void NavSurface2D::OnDisable() { std::erase(Surfaces(), this); }

void NavSurface2D::ReadFields(const nlohmann::json& f) {
    bool a = ReadPolygons(f, "walkable", walkable_);
    bool b = ReadPolygons(f, "obstacles", obstacles_);
    if (a || b) dirty_ = true;
}

// ---- Agent ----

bool NavAgent2D::SetDestination(Vec2 goal) {
    // Counts up first, even if the search then fails, so that an Update whose handler called this
    // stops walking the old path.
    ++generation_;
    path_.clear();
    index_ = 0;
    destination_ = goal;
    NavSurface2D* s = surface_ ? surface_.Get() : NavSurface2D::Current();
    std::vector<Vec2> p;
    // The finite checks come first, so FindPath is never given a NaN or infinite goal.
    bool ok = s && std::isfinite(goal.x) && std::isfinite(goal.y) && s->mesh().FindPath(object().position().xy(), goal, p);
    if (!ok) {
        onDestinationInvalid.Invoke();
        return false;
    }
    path_ = std::move(p);
    onNavigationStarted.Invoke();
    return true;
}

void NavAgent2D::Stop() {
    ++generation_;
    path_.clear();
    index_ = 0;
}

Vec2 NavAgent2D::nextPoint() const {
    if (index_ < path_.size()) return path_[index_];
    return gameObject() ? object().position().xy() : Vec2{};
}

float NavAgent2D::remainingDistance() const {
    // No path means 0. Otherwise it is the way to the next point plus the remaining segments: from
    // (0, 0) through (3, 0) to (3, 4), that is 3 + 4 = 7.
    if (index_ >= path_.size()) return 0;
    float d = Vec2::Distance(object().position().xy(), path_[index_]);
    for (size_t i = index_ + 1; i < path_.size(); ++i) d += Vec2::Distance(path_[i - 1], path_[i]);
    return d;
}

void NavAgent2D::Update() {
    if (index_ >= path_.size() || maxSpeed_ <= 0) return;
    float step = maxSpeed_ * Runtime::Get().time().deltaTime;
    // Written this way round so that a NaN step also returns, along with the zero step of paused
    // time.
    if (!(step > 0)) return;
    uint64_t gen = generation_;
    while (step > 0 && index_ < path_.size()) {
        Vec3 p3 = object().position();
        Vec2 p = p3.xy();
        // A copy, because a handler called below may clear path_ while the point is still in use.
        Vec2 target = path_[index_];
        float d = Vec2::Distance(p, target);
        if (d > step) {
            Vec2 np = Vec2::MoveTowards(p, target, step);
            object().SetPosition({np.x, np.y, p3.z});
            return;
        }
        object().SetPosition({target.x, target.y, p3.z});
        // What is left of the step carries on past the corner: with a step of 5 and a corner 3
        // away, the agent goes 2 further along the next segment.
        step -= d;
        ++index_;
        if (index_ < path_.size()) {
            onPathPointReached.Invoke(target);
        } else {
            // The path is cleared before the signal, so a handler can set a new destination
            // without it being wiped afterwards. The agent starts on it at the next Update.
            path_.clear();
            index_ = 0;
            onDestinationReached.Invoke();
            return;
        }
        // A handler may have stopped the agent or sent it elsewhere.
        if (gen != generation_ || maxSpeed_ <= 0) return;
    }
}

void NavAgent2D::ReadFields(const nlohmann::json& f) {
    // A missing or non-numeric value keeps the current speed; SetMaxSpeed turns a negative one
    // into 0.
    if (auto it = f.find("maxSpeed"); it != f.end() && it->is_number()) SetMaxSpeed(it->get<float>());
}

} // namespace engine
