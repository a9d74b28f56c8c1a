#pragma once
// 2D colliders: circles and boxes on scene objects. A collider follows its object's transform
// (world position of its offset, the object's rotation and scale). Trigger reports: when two
// enabled colliders on active objects start or stop overlapping, at least one of them is a
// trigger and their layers meet (LayerSettings), both objects' components are told with the
// other collider, by the names "OnTriggerEnter2D" / "OnTriggerExit2D" (a Collider2D* argument,
// Object::SendMessage style) and through TriggerHandler2D where a component implements it.
// Colliders on the same object, or under the same rigid body, never report each other.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class PhysicsWorld;

// Optional typed receiver of trigger reports (called in addition to the named messages).
class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// The world shape of a collider at one moment.
struct ColliderShape2D {
    enum class Kind { None, Circle, Box } kind = Kind::None;
    Vec2 center;
    float radius = 0;       // circle
    Vec2 halfExtents;       // box
    float angleRad = 0;     // box
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);

    // Unique id of this collider (for caches keyed by collider).
    uint64_t instanceId() const { return instanceId_; }
    // The rigid body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;

    // Shape tests on the current transform.
    ColliderShape2D WorldShape() const;
    // A collider's own shape (offset and unscaled sizes) placed by the pose of `o`, into `out`
    // (not `local` itself).
    static void PlaceShape(const ColliderShape2D& local, const Object* o, ColliderShape2D& out);
    bool OverlapPoint(Vec2 worldPoint) const;
    // World bounds (axis-aligned).
    struct Bounds { Vec2 min, max; };
    Bounds bounds() const;
    // True when the collider takes part in physics now (enabled, object active).
    bool isRegistered() const { return proxy_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    // A new parent above may bring another rigid body (or take one away).
    void OnTransformParentChanged() override;
    void ReadFields(const nlohmann::json& fields) override;

protected:
    virtual ColliderShape2D LocalShape() const = 0; // center = offset, sizes unscaled
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec2 offset_;
    uint64_t instanceId_;
    // World bookkeeping.
    std::weak_ptr<PhysicsWorld> world_;
    int proxy_ = -1;
    uint32_t serial_ = 0;
    int layer_ = 0;
    Rigidbody2D* body_ = nullptr;
    int slot_ = -1;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    void ReadFields(const nlohmann::json& fields) override;

protected:
    ColliderShape2D LocalShape() const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    void ReadFields(const nlohmann::json& fields) override;

protected:
    ColliderShape2D LocalShape() const override;

private:
    Vec2 size_{1, 1};
};

// Registers the physics component types with the template registry (idempotent).
void RegisterPhysicsComponents();

} // namespace engine
