#pragma once
// The walkable area of a map (NavSurface2D, polygons in its object's local space) and the
// path-finding agent that walks an object over it (NavAgent2D).
//
// Agent: SetDestination finds a path at once and raises "navigation started", or "destination
// invalid" when the point is off the walkable area or cannot be reached (the agent then keeps
// still). Each frame (scaled time) the agent moves its object's x and y towards the next path
// point at maxSpeed (0 keeps it still); at every corner it raises "path point reached" with the
// corner (nextPoint is already the following one), and at the end "destination reached" once.
// Stop halts it and forgets the path without an event.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh2D.h"

namespace engine {

template <class... Args>
class NavSignal {
public:
    int Add(std::function<void(Args...)> fn) {
        int id = next_++;
        fns_[id] = std::move(fn);
        return id;
    }
    void Remove(int id) { fns_.erase(id); }
    void Clear() { fns_.clear(); }
    void Invoke(Args... args) {
        auto copy = fns_;
        for (auto& [id, fn] : copy)
            if (fn && fns_.count(id)) fn(args...);
    }

private:
    std::map<int, std::function<void(Args...)>> fns_;
    int next_ = 1;
};

class NavSurface2D : public Component {
public:
    void SetPolygons(std::vector<NavMesh2D::Polygon> walkable, std::vector<NavMesh2D::Polygon> obstacles = {});
    // The polygons in world space (made when first asked for after a change).
    const NavMesh2D& mesh() const;
    // The first enabled surface of the current scenes, or null.
    static NavSurface2D* Current();

    void OnEnable() override;
    void OnDisable() override;
    // { "walkable": [ [[x, y], ...], ... ], "obstacles": [ ... ] }
    void ReadFields(const nlohmann::json& fields) override;

private:
    std::vector<NavMesh2D::Polygon> walkable_, obstacles_;
    mutable NavMesh2D mesh_;
    mutable bool dirty_ = true;
};

class NavAgent2D : public Component {
public:
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float s) { maxSpeed_ = std::isfinite(s) && s > 0 ? s : 0; }
    // False (after raising "destination invalid") when there is no way there.
    bool SetDestination(Vec2 goal);
    void Stop();
    bool hasPath() const { return !path_.empty(); }
    const std::vector<Vec2>& path() const { return path_; }
    Vec2 destination() const { return destination_; }
    // The path point the agent walks to now; its own position when it has no path.
    Vec2 nextPoint() const;
    float remainingDistance() const;
    // The surface to walk on (default: NavSurface2D::Current()).
    void SetSurface(NavSurface2D* s) { surface_ = s; }

    NavSignal<> onNavigationStarted;
    NavSignal<> onDestinationInvalid;
    NavSignal<Vec2> onPathPointReached;
    NavSignal<> onDestinationReached;

    void Update() override;
    void ReadFields(const nlohmann::json& fields) override;

private:
    float maxSpeed_ = 3.5f;
    std::vector<Vec2> path_;
    size_t index_ = 0;
    Vec2 destination_;
    Ref<NavSurface2D> surface_;
    uint64_t generation_ = 0; // changes with every new path or stop
};

void RegisterNavComponents();

} // namespace engine
