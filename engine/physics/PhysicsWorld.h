#pragma once
// The physics world of one runtime (engine internals; game code uses Physics2D, the collider
// and rigid-body components). Made on first use for the current runtime and kept alive by the
// runtime's physics frame hook, so it goes away with the runtime, after its objects.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics2D.h"

class b2World;
class b2DynamicTree;
struct b2AABB;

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
    // The collider's shape, trigger flag or layer, or its body's simulation, may have changed:
    // read again at the next look.
    void MarkDirty(Collider2D* c) {
        if (Slot* sl = SlotOf(c)) sl->dirty = true;
    }
    // A body came or went on the collider's object or above it: looked up again at the next look.
    void MarkBodyChanged(Collider2D* c) {
        if (Slot* sl = SlotOf(c)) sl->dirty = sl->rebody = true;
    }
    void MarkAllDirty();
    void AddBody(Rigidbody2D* b);
    // `fromDestructor`: the object is being torn down; its hierarchy is not looked at.
    void RemoveBody(Rigidbody2D* b, bool fromDestructor = false);

    // One physics step of `dt` scaled seconds (see Physics2D.h for the order).
    void Step(float dt);

    // Queries (on the transforms as they are now).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);
    std::vector<RaycastHit2D> GetRayIntersectionAll(Vec3 origin, Vec3 direction, float distance, LayerMask mask);
    size_t touchingPairCount() const;
    void PointerClick(bool down, Vec3 origin, Vec3 dir);
    size_t colliderCount() const { return colliderCount_; }

    // Used by the tree callbacks.
    bool QueryCallback(int32_t proxyId);
    float RayCastCallback(const void* input, int32_t proxyId);

private:
    struct Key {
        uint64_t a, b; // instance ids, a < b
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    // What pairing needs of a registered collider, kept together for the step's loops, so that
    // a look at a collider whose shape, flags and body are as before reads only its object's
    // pose (the collider tells of a change through MarkDirty).
    // Two cache lines hold all that a look and a pair's test read (a slot starts on a line), so
    // that a crowd that moves every step costs two lines a collider besides its object's pose.
    struct alignas(64) Slot {
        Collider2D* c = nullptr; // null while the slot is free
        const Object* obj = nullptr;
        // The object's parent when `body` was looked up: a look that finds another one (the
        // object was moved under another parent, which moves its pose) looks the body up again.
        const Object* parent = nullptr;
        const Rigidbody2D* body = nullptr;
        ColliderShape2D local; // the collider's own shape, read at the last look that found it dirty
        ColliderShape2D shape;
        Vec2 fatMin, fatMax;
        int layer = 0;
        uint32_t pose = 0;    // the object's pose version `shape` was read at
        int proxy = -1;       // in the tree of `layer`
        bool trigger = false;
        bool bodyOff = false; // on a body that is not simulated
        bool settled = false; // the last look found the shape inside its box and left the tree as it was
        bool dirty = false;   // shape, trigger flag, layer or body changed since the last contact step
        bool moved = false;   // (re-)inserted into its tree since the last contact step
        bool rebody = false;  // a body came or went above it: `body` is looked up again
        // Then what only new pairs and reports read.
        uint64_t id = 0;
        std::vector<std::pair<int, int>> links; // (other slot, contact) per pair
    };
    struct Contact {
        Key key;
        int a = -1, b = -1;        // slots, a holding the smaller instance id
        bool alive = false;
        bool touching = false;     // the enter was delivered and no exit since
        bool pendingEnter = false; // an enter is queued in this step's reports
    };
    struct Report {
        Key key;
        int contact;
        Ref<Collider2D> a, b;
        bool enter;
    };

    Slot* SlotOf(const Collider2D* c) {
        return c->slot_ >= 0 && size_t(c->slot_) < slots_.size() && slots_[size_t(c->slot_)].c == c
                   ? &slots_[size_t(c->slot_)]
                   : nullptr;
    }
    // The collider's body, from its object up (kept in the slot and on the collider).
    void LookUpBody(Slot& sl);
    static Key MakeKey(const Collider2D* x, const Collider2D* y);
    bool ShouldPair(const Slot& a, const Slot& b) const;
    LayerMask ResolveMask(LayerMask m) const { return m == kDefaultQueryLayers ? layers_.defaultQueryMask() : m; }
    bool Queryable(const Collider2D* c, LayerMask mask) const;
    void SyncCollider(Slot& s);
    void SyncForQuery();
    void StepBodies(float dt);
    void UpdateContacts();
    void RemoveContact(int index);
    Contact* Find(int index, const Key& k) {
        return index >= 0 && index < static_cast<int>(contacts_.size()) && contacts_[index].alive &&
                       contacts_[index].key == k
                   ? &contacts_[index]
                   : nullptr;
    }
    void Deliver(Collider2D* self, Collider2D* other, bool enter);

    LayerSettings layers_;
    std::unique_ptr<b2World> b2_;
    // One tree per layer (and a last one for layers out of range), so that a collider that moved
    // looks only among the layers its own meets, and a crowd on a layer that does not meet
    // itself never pairs within itself.
    std::array<std::unique_ptr<b2DynamicTree>, kLayerCount + 1> trees_;
    static int TreeIndex(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kLayerCount; }
    b2DynamicTree& TreeOf(const Collider2D* c);
    b2DynamicTree& TreeOfLayer(int layer) { return *trees_[size_t(TreeIndex(layer))]; }
    // Runs a box query on every tree (the callbacks check the layer).
    void QueryAll(const b2AABB& box);
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    size_t colliderCount_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Contact> contacts_; // a pool: dead entries are reused
    std::vector<int> freeContacts_;
    int64_t syncedFrame_ = -1;
    // Scratch of the tree callbacks.
    int querySelf_ = -1;
    b2DynamicTree* queryTree_ = nullptr; // the tree being walked
    std::vector<int> queryHits_;
    std::vector<uint32_t> stamp_; // per slot: the query that found it already paired
    uint32_t stampNow_ = 0;
    std::vector<RaycastHit2D> rayHits_;
    // The contact step's lists, kept between steps (taken out while a step runs).
    std::vector<int> movedScratch_;
    std::vector<Report> reportsScratch_;
    LayerMask rayMask_ = 0;
    Vec2 rayOrigin_, rayDir_;
    float rayLength_ = 0;
    Ref<Collider2D> pressed_;
};

} // namespace engine
