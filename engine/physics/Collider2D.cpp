/*
 * Places circle and box colliders in the world and keeps the physics world informed of their
 * changes. OnEnable registers the collider and OnDisable or destruction unregisters it; in
 * between, setters go through ShapeChanged, which marks it dirty. Point tests and bounds do not
 * use the world's copy: they place LocalShape by the object's current transform on each call. The
 * world is held weakly, so a collider neither keeps it alive nor fails when it goes first.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextColliderId{1};

// Leaves `out` untouched on failure, so the caller's present value stands. A missing key is
// silent, while a wrong form is logged.
bool ReadVec2(const nlohmann::json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    Console::Error(std::string("[Physics] Field \"") + key + "\" is not [x, y]: " + it->dump());
    return false;
}

// Registers the component types during static initialization, before any explicit call is needed.
struct AutoRegister {
    AutoRegister() { RegisterPhysicsComponents(); }
} g_autoRegister;
} // namespace

void RegisterPhysicsComponents() {
    // The three types are registered together, so finding the first one stands for all.
    if (ComponentRegistry::Has("CircleCollider2D")) return;
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
}

Collider2D::Collider2D() : instanceId_(g_nextColliderId++) {
    // The world reads the object's layer again only when told.
    OnMessage("__layer_changed", [this] { ShapeChanged(); });
}

Collider2D::~Collider2D() {
    if (auto w = world_.lock()) w->Unregister(this, true);
}

void Collider2D::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // A negative proxy means the collider is not registered, so there is nothing in the world to
    // mark.
    if (proxy_ >= 0)
        if (auto w = world_.lock()) w->MarkDirty(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on an ancestor.
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

ColliderShape2D Collider2D::WorldShape() const {
    ColliderShape2D s;
    PlaceShape(LocalShape(), gameObject(), s);
    return s;
}

void Collider2D::PlaceShape(const ColliderShape2D& local, const Object* o, ColliderShape2D& out) {
    // Field by field: a whole shape copied just after it was built reads what is still being
    // stored, and waits for it.
    out.kind = local.kind;
    out.radius = local.radius;
    out.halfExtents = local.halfExtents;
    out.angleRad = local.angleRad;
    if (!o) {
        out.center = local.center;
        return;
    }
    Vec2 scale = o->lossyScale();
    out.center = o->TransformPoint(local.center);
    if (local.kind == ColliderShape2D::Kind::Circle) {
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale (2,-3) becomes 1.5.
        out.radius = local.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        // Written as a negated comparison so that NaN also ends up as None, a shape that overlaps
        // nothing.
        if (!(out.radius > 0)) out.kind = ColliderShape2D::Kind::None;
    } else if (local.kind == ColliderShape2D::Kind::Box) {
        // Mirroring must not give negative extents: a half size of (0.5,0.5) at scale (-2,4)
        // becomes (1,2).
        out.halfExtents = {std::fabs(local.halfExtents.x * scale.x), std::fabs(local.halfExtents.y * scale.y)};
        out.angleRad = o->rotation() * kDeg2Rad;
        if (!(out.halfExtents.x > 1e-6f) || !(out.halfExtents.y > 1e-6f)) out.kind = ColliderShape2D::Kind::None;
    }
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    ColliderShape2D s = WorldShape();
    if (s.kind == ColliderShape2D::Kind::Circle) return (p - s.center).SqrLength() <= s.radius * s.radius;
    if (s.kind == ColliderShape2D::Kind::Box) {
        Vec2 d = p - s.center;
        float c = std::cos(s.angleRad), n = std::sin(s.angleRad);
        // Turns the offset by the opposite angle into the box's own axes. With a 90 degree box of
        // half extents (2,1), the offset (0,1.5) becomes (1.5,0), which is inside. Edges count as
        // inside.
        float lx = c * d.x + n * d.y, ly = -n * d.x + c * d.y;
        return std::fabs(lx) <= s.halfExtents.x && std::fabs(ly) <= s.halfExtents.y;
    }
    return false;
}

Collider2D::Bounds Collider2D::bounds() const {
    ColliderShape2D s = WorldShape();
    if (s.kind == ColliderShape2D::Kind::Circle)
        return {{s.center.x - s.radius, s.center.y - s.radius}, {s.center.x + s.radius, s.center.y + s.radius}};
    if (s.kind == ColliderShape2D::Kind::Box) {
        float c = std::fabs(std::cos(s.angleRad)), n = std::fabs(std::sin(s.angleRad));
        // Adds up how far both half extents reach along each world axis. At 90 degrees, (2,1)
        // gives ex = 1 and ey = 2.
        float ex = c * s.halfExtents.x + n * s.halfExtents.y, ey = n * s.halfExtents.x + c * s.halfExtents.y;
        return {{s.center.x - ex, s.center.y - ey}, {s.center.x + ex, s.center.y + ey}};
    }
    return {s.center, s.center};
}

void Collider2D::OnEnable() {
    auto w = PhysicsWorld::CurrentShared();
    // Remembers the world it registers with, so a later unregister goes to that one even if the
    // current world has changed.
    world_ = w;
    w->Register(this);
}

void Collider2D::OnDisable() {
    if (auto w = world_.lock()) w->Unregister(this);
}

void Collider2D::OnTransformParentChanged() {
    if (proxy_ >= 0)
        if (auto w = world_.lock()) w->MarkBodyChanged(this);
}

// Uses the setters, so a registered collider reports each change. Missing fields keep their
// present values.
void Collider2D::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("isTrigger"); it != f.end()) {
        if (it->is_boolean()) SetTrigger(it->get<bool>());
        else Console::Error("[Physics] Field \"isTrigger\" is not a boolean: " + it->dump());
    }
    Vec2 o;
    if (ReadVec2(f, "offset", o)) SetOffset(o);
    if (auto it = f.find("enabled"); it != f.end() && it->is_boolean()) SetEnabled(it->get<bool>());
}

void CircleCollider2D::SetRadius(float r) {
    // A negative or non-finite radius becomes 0, which PlaceShape turns into None.
    if (!std::isfinite(r) || r < 0) r = 0;
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::ReadFields(const nlohmann::json& f) {
    // The shared fields come first and may already enable the collider; SetRadius goes through
    // ShapeChanged, so a registered collider still reports its new size.
    Collider2D::ReadFields(f);
    if (auto it = f.find("radius"); it != f.end()) {
        if (it->is_number()) SetRadius(it->get<float>());
        else Console::Error("[Physics] Field \"radius\" is not a number: " + it->dump());
    }
}

ColliderShape2D CircleCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = offset();
    s.radius = radius_;
    return s;
}

void BoxCollider2D::SetSize(Vec2 sz) {
    // Each side is corrected alone, but one zero side is enough to disable the shape: (3,-1)
    // becomes (3,0), which PlaceShape turns into None.
    if (!std::isfinite(sz.x) || sz.x < 0) sz.x = 0;
    if (!std::isfinite(sz.y) || sz.y < 0) sz.y = 0;
    size_ = sz;
    ShapeChanged();
}

void BoxCollider2D::ReadFields(const nlohmann::json& f) {
    Collider2D::ReadFields(f);
    Vec2 s;
    if (ReadVec2(f, "size", s)) SetSize(s);
}

ColliderShape2D BoxCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Box;
    s.center = offset();
    s.halfExtents = size_ * 0.5f;
    return s;
}

} // namespace engine
