#pragma once
// The physics world of one runtime (engine internals; game code uses Physics2D, the collider
// and rigid-body components). Made on first use for the current runtime and kept alive by the
// runtime's physics frame hook, so it goes away with the runtime, after its objects.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Physics2D.h"

class b2World;
class b2DynamicTree;

namespace engine {

class Runtime;

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime (made on first use).
    static std::shared_ptr<PhysicsWorld> CurrentShared();
    static PhysicsWorld& Current() { return *CurrentShared(); }

    LayerSettings& layers() { return layers_; }
    b2World& box2d() { return *b2_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    void Register(Collider2D* c);
    // Ends the collider's pairs; touching ones report their exits unless `silent`.
    void Unregister(Collider2D* c, bool silent = false);
    void MarkDirty(Collider2D* c) { c->dirty_ = true; }
    void MarkAllDirty();
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);

    // One physics step of `dt` scaled seconds (see Physics2D.h for the order).
    void Step(float dt);

    // Queries (on the transforms as they are now).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);
    std::vector<RaycastHit2D> GetRayIntersectionAll(Vec3 origin, Vec3 direction, float distance, LayerMask mask);
    size_t touchingPairCount() const;
    size_t colliderCount() const { return colliders_.size(); }

    // Used by the tree callbacks.
    bool QueryCallback(int32_t proxyId);
    float RayCastCallback(const void* input, int32_t proxyId);

private:
    struct Key {
        uint64_t a, b; // instance ids, a < b
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct Contact {
        Collider2D* a;
        Collider2D* b;
        bool touching = false;     // the enter was delivered and no exit since
        bool pendingEnter = false; // an enter is queued in this step's reports
    };
    struct Report {
        Key key;
        Ref<Collider2D> a, b;
        bool enter;
    };

    static Key MakeKey(const Collider2D* x, const Collider2D* y);
    bool ShouldPair(const Collider2D* a, const Collider2D* b) const;
    LayerMask ResolveMask(LayerMask m) const { return m == kDefaultQueryLayers ? layers_.defaultQueryMask() : m; }
    bool Queryable(const Collider2D* c, LayerMask mask) const;
    void SyncCollider(Collider2D* c);
    void SyncForQuery();
    void StepBodies(float dt);
    void UpdateContacts();
    void RemoveContact(std::unordered_map<Key, Contact, KeyHash>::iterator it);
    void Deliver(Collider2D* self, Collider2D* other, bool enter);

    LayerSettings layers_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<b2DynamicTree> tree_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<Key, Contact, KeyHash> contacts_;
    int64_t syncedFrame_ = -1;
    // Scratch of the tree callbacks.
    Collider2D* querySelf_ = nullptr;
    std::vector<Collider2D*> queryHits_;
    std::vector<RaycastHit2D> rayHits_;
    LayerMask rayMask_ = 0;
    Vec2 rayOrigin_, rayDir_;
    float rayLength_ = 0;
};

} // namespace engine
