#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <limits>

#include <box2d/box2d.h>

#include "engine/core/Console.h"
#include "engine/core/detail/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr float kMaxRayLength = 1.0e5f;
constexpr float kFatMargin = 0.25f; // besides the tree's own, so moving shapes are re-inserted less often
// A shape that moved is re-inserted with its box stretched ahead of it, by its last move times
// this many steps (up to kMaxLead a side): a unit walking a lane then stays inside its box for
// a second or so, while the box grows only on the side it walks to, and so meets little more.
constexpr float kLeadSteps = 60.0f;
constexpr float kMaxLead = 1.0f;
// How many slots ahead a walk over the colliders asks for an object's pose.
constexpr size_t kSyncPrefetch = 6;

struct WorldEntry {
    Runtime* runtime;
    std::weak_ptr<PhysicsWorld> world;
};
std::vector<WorldEntry>& Worlds() {
    static std::vector<WorldEntry> w;
    return w;
}

b2AABB ToAabb(Vec2 mn, Vec2 mx) {
    b2AABB a;
    a.lowerBound = {mn.x, mn.y};
    a.upperBound = {mx.x, mx.y};
    return a;
}

void BoxOrPointAabb(const ColliderShape2D& s, Vec2& mn, Vec2& mx);

// Circles (the crowd's shapes) inline; the rest through a call.
inline void ShapeAabb(const ColliderShape2D& s, Vec2& mn, Vec2& mx) {
    if (s.kind == ColliderShape2D::Kind::Circle) {
        mn = {s.center.x - s.radius, s.center.y - s.radius};
        mx = {s.center.x + s.radius, s.center.y + s.radius};
        return;
    }
    BoxOrPointAabb(s, mn, mx);
}

[[gnu::noinline]] void BoxOrPointAabb(const ColliderShape2D& s, Vec2& mn, Vec2& mx) {
    switch (s.kind) {
    case ColliderShape2D::Kind::Circle:
        mn = {s.center.x - s.radius, s.center.y - s.radius};
        mx = {s.center.x + s.radius, s.center.y + s.radius};
        return;
    case ColliderShape2D::Kind::Box: {
        float c = std::fabs(std::cos(s.angleRad)), n = std::fabs(std::sin(s.angleRad));
        float ex = c * s.halfExtents.x + n * s.halfExtents.y;
        float ey = n * s.halfExtents.x + c * s.halfExtents.y;
        mn = {s.center.x - ex, s.center.y - ey};
        mx = {s.center.x + ex, s.center.y + ey};
        return;
    }
    case ColliderShape2D::Kind::None:
        mn = mx = s.center;
        return;
    }
}

// Box2D shapes of a world shape, placed by `xf`.
struct B2Shape {
    b2CircleShape circle;
    b2PolygonShape poly;
    b2Transform xf;
    const b2Shape* shape = nullptr;
    explicit B2Shape(const ColliderShape2D& s) {
        if (s.kind == ColliderShape2D::Kind::Circle) {
            circle.m_radius = s.radius;
            circle.m_p.SetZero();
            xf.Set({s.center.x, s.center.y}, 0);
            shape = &circle;
        } else if (s.kind == ColliderShape2D::Kind::Box) {
            poly.SetAsBox(s.halfExtents.x, s.halfExtents.y);
            xf.Set({s.center.x, s.center.y}, s.angleRad);
            shape = &poly;
        }
    }
};

bool ShapesOverlap(const ColliderShape2D& a, const ColliderShape2D& b) {
    using K = ColliderShape2D::Kind;
    if (a.kind == K::None || b.kind == K::None) return false;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r;
    }
    B2Shape sa(a), sb(b);
    return b2TestOverlap(sa.shape, 0, sb.shape, 0, sa.xf, sb.xf);
}

bool ShapeContains(const ColliderShape2D& s, Vec2 p) {
    using K = ColliderShape2D::Kind;
    if (s.kind == K::Circle) return (p - s.center).SqrLength() <= s.radius * s.radius;
    if (s.kind == K::Box) {
        Vec2 d = p - s.center;
        float c = std::cos(s.angleRad), n = std::sin(s.angleRad);
        float lx = c * d.x + n * d.y, ly = -n * d.x + c * d.y;
        return std::fabs(lx) <= s.halfExtents.x && std::fabs(ly) <= s.halfExtents.y;
    }
    return false;
}

// One step of `h` of a body that touches nothing (no shapes, contacts or joints): what Box2D's
// island solver does to such a body, in its order of operations, so that it moves the same:
// velocities under gravity, force and torque, then damping; the per-step limits on translation
// and rotation; then the positions, and the body placed at its new centre and angle.
void IntegrateBody(b2Body& b, float h, b2Vec2 gravity, b2Vec2 force, float torque) {
    b2Vec2 c = b.GetWorldCenter();
    float a = b.GetAngle();
    b2Vec2 v = b.GetLinearVelocity();
    float w = b.GetAngularVelocity();
    if (b.GetType() == b2_dynamicBody) {
        const float mass = b.GetMass();
        const float invMass = 1.0f / mass; // Box2D keeps a dynamic body's mass above 0
        const float inertia = b.GetInertia() - mass * b2Dot(b.GetLocalCenter(), b.GetLocalCenter());
        const float invI = inertia > 0.0f && !b.IsFixedRotation() ? 1.0f / inertia : 0.0f;
        v += h * invMass * (b.GetGravityScale() * mass * gravity + force);
        w += h * invI * torque;
        v *= 1.0f / (1.0f + h * b.GetLinearDamping());
        w *= 1.0f / (1.0f + h * b.GetAngularDamping());
    }
    b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        float ratio = b2_maxTranslation / translation.Length();
        v *= ratio;
    }
    float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
        float ratio = b2_maxRotation / b2Abs(rotation);
        w *= ratio;
    }
    c += h * v;
    a += h * w;
    b2Rot q(a);
    b.SetTransform(c - b2Mul(q, b.GetLocalCenter()), a);
    b.SetLinearVelocity(v);
    b.SetAngularVelocity(w);
}

class TreeQuery {
public:
    explicit TreeQuery(PhysicsWorld* w) : w_(w) {}
    bool QueryCallback(int32 id) { return w_->QueryCallback(id); }
    float RayCastCallback(const b2RayCastInput& in, int32 id) { return w_->RayCastCallback(&in, id); }

private:
    PhysicsWorld* w_;
};

template <class F>
void Guarded(const char* what, Object& o, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Console::Exception(std::string("[Physics] Exception in ") + what + " on " + o.name() + ": " + e.what());
    } catch (...) {
        Console::Exception(std::string("[Physics] Unknown exception in ") + what + " on " + o.name());
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    layers_.LoadDefaultFile();
    b2_ = std::make_unique<b2World>(b2Vec2(layers_.gravityX(), layers_.gravityY()));
    b2_->SetAllowSleeping(false);
    for (auto& t : trees_) t = std::make_unique<b2DynamicTree>();
}

b2DynamicTree& PhysicsWorld::TreeOf(const Collider2D* c) { return *trees_[size_t(TreeIndex(c->layer_))]; }

void PhysicsWorld::QueryAll(const b2AABB& box) {
    TreeQuery q(this);
    for (auto& t : trees_) {
        queryTree_ = t.get();
        t->Query(&q, box);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (should not happen) must not point into it.
    for (auto& sl : slots_)
        if (sl.c) {
            sl.c->proxy_ = -1;
            sl.c->slot_ = -1;
        }
    for (auto* b : bodies_) b->body_ = nullptr;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::CurrentShared() {
    Runtime& rt = Runtime::Get();
    auto& list = Worlds();
    std::erase_if(list, [](const WorldEntry& e) { return e.world.expired(); });
    for (auto& e : list)
        if (e.runtime == &rt)
            if (auto w = e.world.lock()) return w;
    auto w = std::make_shared<PhysicsWorld>();
    // The hook owns the world: it lives exactly as long as the runtime's hooks.
    // A frame of scaled time 0 (the game paused) steps nothing and reports nothing.
    rt.AddFrameHook(FramePhase::Physics, [w, rtp = &rt] {
        float dt = rtp->time().deltaTime;
        if (dt > 0) w->Step(dt);
    });
    list.push_back({&rt, w});
    return w;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = b2_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    b2_->SetGravity({g.x, g.y});
    // Bodies that slept at rest under the old gravity may fall under the new one.
    for (auto* rb : bodies_)
        if (rb->body_) rb->body_->SetAwake(true);
}

PhysicsWorld::Key PhysicsWorld::MakeKey(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->instanceId_, b = y->instanceId_;
    return a < b ? Key{a, b} : Key{b, a};
}

void PhysicsWorld::MarkAllDirty() {
    for (auto& sl : slots_)
        if (sl.c) sl.dirty = sl.rebody = true;
}

void PhysicsWorld::LookUpBody(Slot& sl) {
    sl.c->body_ = sl.c->attachedRigidbody();
    sl.body = sl.c->body_;
    sl.parent = sl.obj ? sl.obj->parent() : nullptr;
    sl.rebody = false;
}

void PhysicsWorld::Register(Collider2D* c) {
    if (c->proxy_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& sl = slots_[slot];
    sl = Slot{};
    sl.c = c;
    sl.obj = c->gameObject();
    sl.id = c->instanceId_;
    c->slot_ = slot;
    c->layer_ = c->object().layer();
    sl.layer = c->layer_;
    LookUpBody(sl);
    sl.local = c->LocalShape();
    Collider2D::PlaceShape(sl.local, sl.obj, sl.shape);
    sl.pose = c->object().poseVersion();
    Vec2 mn, mx;
    ShapeAabb(sl.shape, mn, mx);
    c->proxy_ = TreeOf(c).CreateProxy(ToAabb(mn, mx), reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
    sl.proxy = c->proxy_;
    const b2AABB& fat = TreeOf(c).GetFatAABB(c->proxy_);
    sl.fatMin = {fat.lowerBound.x, fat.lowerBound.y};
    sl.fatMax = {fat.upperBound.x, fat.upperBound.y};
    sl.dirty = true;
    sl.moved = true;
    ++colliderCount_;
}

void PhysicsWorld::Unregister(Collider2D* c, bool silent) {
    if (c->proxy_ < 0) return;
    TreeOf(c).DestroyProxy(c->proxy_);
    c->proxy_ = -1;
    // Every pair of this collider ends now; touching ones report their exit to both sides.
    std::vector<Ref<Collider2D>> exits;
    auto links = slots_[c->slot_].links;
    for (auto& [otherId, index] : links) {
        const Contact& ct = contacts_[index];
        if (!ct.alive) continue;
        Collider2D* other = slots_[ct.a].c == c ? slots_[ct.b].c : slots_[ct.a].c;
        if (ct.touching && !silent) exits.emplace_back(other);
        RemoveContact(index);
    }
    if (c->slot_ >= 0) {
        slots_[c->slot_] = Slot{};
        freeSlots_.push_back(c->slot_);
        c->slot_ = -1;
        --colliderCount_;
    }
    std::sort(exits.begin(), exits.end(), [](const Ref<Collider2D>& x, const Ref<Collider2D>& y) {
        return x.Get()->instanceId_ < y.Get()->instanceId_;
    });
    Ref<Collider2D> self(c);
    for (auto& other : exits) {
        if (!other || !self) continue;
        Deliver(other.Get(), c, false);
        if (self && other) Deliver(c, other.Get(), false);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Object& o = rb->object();
    b2BodyDef def;
    switch (rb->type_) {
    case RigidbodyType2D::Dynamic: def.type = b2_dynamicBody; break;
    case RigidbodyType2D::Kinematic: def.type = b2_kinematicBody; break;
    case RigidbodyType2D::Static: def.type = b2_staticBody; break;
    }
    Vec3 p = o.position();
    def.position.Set(p.x, p.y);
    def.angle = o.rotation() * kDeg2Rad;
    def.allowSleep = false;
    def.enabled = rb->simulated_;
    rb->body_ = b2_->CreateBody(&def);
    rb->DropHeldForces();
    rb->writtenPos_ = p.xy();
    rb->writtenRot_ = o.rotation();
    rb->ApplySettings();
    rb->body_->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
    rb->body_->SetAngularVelocity(rb->angularVelocity_ * kDeg2Rad);
    bodies_.push_back(rb);
    for (auto* c : o.GetComponentsInChildren<Collider2D>(true)) MarkBodyChanged(c);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb, bool fromDestructor) {
    if (!rb->body_) return;
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    b2_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    std::erase(bodies_, rb);
    if (!fromDestructor && rb->gameObject())
        for (auto* c : rb->object().GetComponentsInChildren<Collider2D>(true)) MarkBodyChanged(c);
}

bool PhysicsWorld::ShouldPair(const Slot& a, const Slot& b) const {
    if (a.obj == b.obj) return false;
    if (!a.trigger && !b.trigger) return false;
    if (a.body && a.body == b.body) return false;
    if (a.bodyOff || b.bodyOff) return false;
    return layers_.Meets(a.layer, b.layer);
}

void PhysicsWorld::SyncCollider(Slot& sl) {
    Collider2D* c = sl.c;
    const Object* obj = sl.obj;
    // A new layer comes with a mark (the collider hears of it from its object), so a look at a
    // collider that is not marked reads nothing of its object but the pose. An object waiting to
    // be destroyed hears of nothing, so its layer is read at every look until it goes.
    if ((sl.dirty || obj->destroyPending()) && obj->layer() != sl.layer) {
        const int layer = obj->layer();
        // Into the tree of the new layer, as if registered again.
        TreeOfLayer(sl.layer).DestroyProxy(sl.proxy);
        c->layer_ = layer;
        sl.layer = layer;
        Vec2 mn, mx;
        ShapeAabb(c->WorldShape(), mn, mx);
        c->proxy_ = TreeOf(c).CreateProxy(ToAabb(mn, mx), reinterpret_cast<void*>(static_cast<intptr_t>(c->slot_)));
        sl.proxy = c->proxy_;
        const b2AABB& fat = TreeOf(c).GetFatAABB(c->proxy_);
        sl.fatMin = {fat.lowerBound.x, fat.lowerBound.y};
        sl.fatMax = {fat.upperBound.x, fat.upperBound.y};
        sl.dirty = true;
        sl.moved = true;
    }
    if (sl.dirty) {
        if (sl.rebody) LookUpBody(sl);
        sl.trigger = c->isTrigger_;
        sl.local = c->LocalShape();
    }
    sl.bodyOff = sl.body && !sl.body->simulated_;
    // The same pose and the same shape as at a last look that left the tree alone: this look
    // would find the same world shape and leave it alone too.
    if (sl.settled && !sl.dirty && obj->poseVersion() == sl.pose) return;
    if (obj->parent() != sl.parent) {
        // Under another parent, perhaps under another body: as if that body had come.
        const Rigidbody2D* was = sl.body;
        LookUpBody(sl);
        sl.bodyOff = sl.body && !sl.body->simulated_;
        if (sl.body != was) sl.dirty = true;
    }
    // The move from the last placing, for the tree's box only (it changes no result).
    const Vec2 was = sl.shape.center;
    Collider2D::PlaceShape(sl.local, obj, sl.shape);
    Vec2 mn, mx;
    ShapeAabb(sl.shape, mn, mx);
    // Re-insert only when the shape leaves its enlarged box (or the box grew far too big).
    bool inside = mn.x >= sl.fatMin.x && mn.y >= sl.fatMin.y && mx.x <= sl.fatMax.x && mx.y <= sl.fatMax.y;
    float slack = (sl.fatMax.x - sl.fatMin.x) - (mx.x - mn.x) + (sl.fatMax.y - sl.fatMin.y) - (mx.y - mn.y);
    sl.settled = !sl.dirty && inside && slack < 8 * kFatMargin + 2 * kMaxLead;
    if (sl.settled) {
        // Only a settled look is compared with at the next one (the version is as it was when
        // the shape was placed: placing reads the pose, it does not change it).
        sl.pose = obj->poseVersion();
        return;
    }
    b2Vec2 disp{sl.shape.center.x - was.x, sl.shape.center.y - was.y};
    const float leadX = std::clamp(disp.x * kLeadSteps, -kMaxLead, kMaxLead);
    const float leadY = std::clamp(disp.y * kLeadSteps, -kMaxLead, kMaxLead);
    // (A displacement that is not a number leaves the box unstretched.)
    const Vec2 lo{mn.x - kFatMargin + (leadX < 0 ? leadX : 0), mn.y - kFatMargin + (leadY < 0 ? leadY : 0)};
    const Vec2 hi{mx.x + kFatMargin + (leadX > 0 ? leadX : 0), mx.y + kFatMargin + (leadY > 0 ? leadY : 0)};
    b2DynamicTree& tree = TreeOfLayer(sl.layer);
    if (tree.MoveProxy(sl.proxy, ToAabb(lo, hi), disp)) {
        const b2AABB& fat = tree.GetFatAABB(sl.proxy);
        sl.fatMin = {fat.lowerBound.x, fat.lowerBound.y};
        sl.fatMax = {fat.upperBound.x, fat.upperBound.y};
        sl.moved = true;
    }
}

void PhysicsWorld::SyncForQuery() {
    Runtime* rt = Runtime::Current();
    int64_t frame = rt ? rt->time().frameCount : -1;
    if (frame == syncedFrame_) return;
    syncedFrame_ = frame;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kSyncPrefetch < n)
            if (const Object* ahead = slots_[i + kSyncPrefetch].obj) ahead->PrefetchPose();
        if (slots_[i].c) SyncCollider(slots_[i]);
    }
}

void PhysicsWorld::StepBodies(float dt) {
    for (auto* rb : bodies_) {
        if (!rb->body_) continue;
        Object& o = rb->object();
        Vec3 p = o.position();
        float r = o.rotation();
        if (p.x != rb->writtenPos_.x || p.y != rb->writtenPos_.y || r != rb->writtenRot_)
            rb->body_->SetTransform({p.x, p.y}, r * kDeg2Rad);
    }
    if (dt > 0) {
        // A body at rest that nothing pushes would keep its place through the step; put to sleep
        // it is left out of it. A new velocity, force, impulse or torque wakes it again.
        const b2Vec2 g = b2_->GetGravity();
        for (auto* rb : bodies_) {
            b2Body* b = rb->body_;
            if (!b || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
            if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0 || rb->torquePending_) continue;
            const b2Vec2 v = b->GetLinearVelocity();
            if (v.x != 0 || v.y != 0 || b->GetAngularVelocity() != 0) continue;
            if (b->GetType() == b2_dynamicBody && b->GetGravityScale() != 0 && (g.x != 0 || g.y != 0)) continue;
            const b2Vec2 lc = b->GetLocalCenter();
            if (lc.x != 0 || lc.y != 0) continue;
            b->SetAwake(false);
            rb->DropHeldForces(); // a body put to sleep drops its forces
        }
        int n = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-4f)));
        n = std::min(n, 16);
        float h = dt / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // Box2D's world never holds a shape, a contact or a joint here, so its step comes
            // down to moving every awake body on its own: done below with the step's own
            // arithmetic, without the world's timers (several clock reads a body a step) and
            // island walks. With every body asleep nothing moves and the forces stay.
            bool awake = false;
            for (auto* rb : bodies_) {
                b2Body* b = rb->body_;
                if (!b) continue;
                // A force wakes its body and adds up until a step moves the bodies, as applying
                // it to Box2D's would.
                if ((rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0) && b->GetType() == b2_dynamicBody) {
                    b->SetAwake(true);
                    rb->heldForce_.x += rb->pendingForce_.x;
                    rb->heldForce_.y += rb->pendingForce_.y;
                }
                awake = awake || (b->IsAwake() && b->IsEnabled());
            }
            if (!awake) continue;
            for (auto* rb : bodies_) {
                b2Body* b = rb->body_;
                if (b && b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody)
                    IntegrateBody(*b, h, g, {rb->heldForce_.x, rb->heldForce_.y}, rb->heldTorque_);
            }
            // The forces and torques of a step last that step.
            for (auto* rb : bodies_) rb->DropHeldForces();
        }
    }
    for (auto* rb : bodies_) {
        rb->pendingForce_ = {};
        if (dt > 0) rb->torquePending_ = false;
        if (!rb->body_ || !rb->simulated_ || rb->type_ == RigidbodyType2D::Static) continue;
        Object& o = rb->object();
        b2Vec2 bp = rb->body_->GetPosition();
        o.SetPosition({bp.x, bp.y, o.position().z});
        if (!rb->freezeRotation_) o.SetRotation(rb->body_->GetAngle() * kRad2Deg);
        Vec3 p = o.position();
        rb->writtenPos_ = p.xy();
        rb->writtenRot_ = o.rotation();
    }
}

void PhysicsWorld::Step(float dt) {
    StepBodies(dt);
    UpdateContacts();
}

bool PhysicsWorld::QueryCallback(int32_t proxyId) {
    int slot = static_cast<int>(reinterpret_cast<intptr_t>(queryTree_->GetUserData(proxyId)));
    if (slot != querySelf_) queryHits_.push_back(slot);
    return true;
}

void PhysicsWorld::RemoveContact(int index) {
    Contact& ct = contacts_[index];
    auto unlink = [index](Slot& sl) {
        auto& l = sl.links;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].second == index) {
                l[i] = l.back();
                l.pop_back();
                return;
            }
    };
    unlink(slots_[ct.a]);
    unlink(slots_[ct.b]);
    ct.alive = false;
    ct.touching = ct.pendingEnter = false;
    freeContacts_.push_back(index);
}

void PhysicsWorld::UpdateContacts() {
    Runtime* rt = Runtime::Current();
    syncedFrame_ = rt ? rt->time().frameCount : -1;
    // 1. Shapes and proxies.
    std::vector<int> moved = std::move(movedScratch_);
    moved.clear();
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
        // The slots lie in a row, their objects wherever they were made: a few slots ahead,
        // the object's pose is asked for, so that a look seldom waits for its own.
        if (i + kSyncPrefetch < n)
            if (const Object* ahead = slots_[i + kSyncPrefetch].obj) ahead->PrefetchPose();
        Slot& sl = slots_[i];
        if (!sl.c) continue;
        SyncCollider(sl);
        if (sl.dirty || sl.moved) moved.push_back(static_cast<int>(i));
    }
    std::sort(moved.begin(), moved.end(), [this](int x, int y) { return slots_[x].id < slots_[y].id; });
    // 2. New candidate pairs for what moved.
    TreeQuery q(this);
    stamp_.resize(slots_.size(), 0);
    for (int si : moved) {
        querySelf_ = si;
        queryHits_.clear();
        // Only the trees of the layers this one meets: the others could never pair with it.
        const b2AABB& box = TreeOfLayer(slots_[si].layer).GetFatAABB(slots_[si].proxy);
        LayerMask meets = layers_.CollisionMask(slots_[si].layer);
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (meets & LayerBit(layer)) {
                queryTree_ = trees_[size_t(layer)].get();
                queryTree_->Query(&q, box);
            }
        if (++stampNow_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            stampNow_ = 1;
        }
        for (auto& [other, index] : slots_[si].links) stamp_[other] = stampNow_;
        for (int oi : queryHits_) {
            const Slot& a = slots_[si];
            const Slot& b = slots_[oi];
            if (stamp_[oi] == stampNow_ || !ShouldPair(a, b)) continue;
            stamp_[oi] = stampNow_;
            Contact ct;
            ct.key = a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id};
            ct.a = a.id < b.id ? si : oi;
            ct.b = ct.a == si ? oi : si;
            ct.alive = true;
            int index;
            if (!freeContacts_.empty()) {
                index = freeContacts_.back();
                freeContacts_.pop_back();
                contacts_[index] = ct;
            } else {
                index = static_cast<int>(contacts_.size());
                contacts_.push_back(ct);
            }
            slots_[si].links.push_back({oi, index});
            slots_[oi].links.push_back({si, index});
        }
    }
    for (int si : moved) {
        slots_[si].moved = false;
        slots_[si].dirty = false;
    }
    querySelf_ = -1;
    // 3. Evaluate every pair.
    std::vector<Report> reports = std::move(reportsScratch_);
    reports.clear();
    for (size_t i = 0; i < contacts_.size(); ++i) {
        Contact& ct = contacts_[i];
        if (!ct.alive) continue;
        const Slot& a = slots_[ct.a];
        const Slot& b = slots_[ct.b];
        bool keep = ShouldPair(a, b) && a.fatMin.x <= b.fatMax.x && b.fatMin.x <= a.fatMax.x &&
                    a.fatMin.y <= b.fatMax.y && b.fatMin.y <= a.fatMax.y;
        bool now = keep && ShapesOverlap(a.shape, b.shape);
        bool was = ct.touching || ct.pendingEnter;
        if (now && !was) {
            ct.pendingEnter = true;
            reports.push_back({ct.key, static_cast<int>(i), Ref<Collider2D>(a.c), Ref<Collider2D>(b.c), true});
        } else if (!now && was) {
            ct.pendingEnter = false;
            if (ct.touching)
                reports.push_back({ct.key, static_cast<int>(i), Ref<Collider2D>(a.c), Ref<Collider2D>(b.c), false});
            ct.touching = false;
        }
        if (!keep) RemoveContact(static_cast<int>(i));
    }
    // 4. Reports: exits first, then enters, each by the colliders' creation order.
    std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) {
        if (x.enter != y.enter) return !x.enter;
        if (x.key.a != y.key.a) return x.key.a < y.key.a;
        return x.key.b < y.key.b;
    });
    for (auto& r : reports) {
        if (r.enter) {
            Contact* ct = Find(r.contact, r.key);
            if (!ct || !ct->pendingEnter) continue; // ended by an earlier report
            ct->pendingEnter = false;
            ct->touching = true;
        }
        if (!r.a || !r.b) continue;
        Deliver(r.a.Get(), r.b.Get(), r.enter);
        if (!r.a || !r.b) continue;
        if (r.enter) {
            Contact* ct = Find(r.contact, r.key);
            if (!ct || !ct->touching) continue;
        }
        Deliver(r.b.Get(), r.a.Get(), r.enter);
    }
    reports.clear();
    reportsScratch_ = std::move(reports);
    movedScratch_ = std::move(moved);
}

void PhysicsWorld::Deliver(Collider2D* self, Collider2D* other, bool enter) {
    Object* o = self->gameObject();
    if (!o) return;
    // Enters reach active objects only; exits reach the object also while it is being
    // deactivated (a ward that goes back to its pool ends its effects), but not one that is
    // being destroyed (a scene unload tells nobody about pairs of dying objects).
    if (o->destroyPending()) return;
    if (enter && !o->activeInHierarchy()) return;
    static const std::string kEnter("OnTriggerEnter2D"), kExit("OnTriggerExit2D");
    const std::string& name = enter ? kEnter : kExit;
    std::any arg(other);
    Ref<Collider2D> otherRef(other);
    for (size_t i = 0; i < o->components().size(); ++i) {
        if (!otherRef) return;
        Component* comp = o->components()[i].get();
        if (auto* h = detail::CastComponent<TriggerHandler2D>(comp)) {
            Guarded(name.c_str(), *o, [&] {
                if (enter) h->OnTriggerEnter2D(*other);
                else h->OnTriggerExit2D(*other);
            });
        }
        comp->ReceiveMessage(name, arg);
    }
}

bool PhysicsWorld::Queryable(const Collider2D* c, LayerMask mask) const {
    if (!(LayerBit(c->object().layer()) & mask)) return false;
    if (c->body_ && !c->body_->simulated_) return false;
    return true;
}

float PhysicsWorld::RayCastCallback(const void* inputPtr, int32_t proxyId) {
    const auto& input = *static_cast<const b2RayCastInput*>(inputPtr);
    Collider2D* c = slots_[static_cast<size_t>(reinterpret_cast<intptr_t>(queryTree_->GetUserData(proxyId)))].c;
    if (!c || !Queryable(c, rayMask_)) return input.maxFraction;
    ColliderShape2D s = c->WorldShape();
    if (ShapeContains(s, rayOrigin_)) {
        rayHits_.push_back({c, rayOrigin_, -rayDir_, 0, 0});
        return input.maxFraction;
    }
    B2Shape bs(s);
    if (!bs.shape) return input.maxFraction;
    b2RayCastOutput out;
    if (bs.shape->RayCast(&out, input, bs.xf, 0)) {
        float dist = out.fraction * rayLength_;
        Vec2 p = rayOrigin_ + rayDir_ * dist;
        rayHits_.push_back({c, p, {out.normal.x, out.normal.y}, dist, out.fraction});
    }
    return input.maxFraction;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    mask = ResolveMask(mask);
    std::vector<RaycastHit2D> out;
    if (direction.SqrLength() < 1e-12f) {
        for (auto* c : OverlapPointAll(origin, mask)) out.push_back({c, origin, {}, 0, 0});
        return out;
    }
    if (!(distance >= 0)) return out;
    SyncForQuery();
    float len = std::min(distance, kMaxRayLength);
    rayOrigin_ = origin;
    rayDir_ = direction.Normalized();
    rayLength_ = len;
    rayMask_ = mask;
    rayHits_.clear();
    b2RayCastInput in;
    in.p1 = {origin.x, origin.y};
    Vec2 end = origin + rayDir_ * len;
    in.p2 = {end.x, end.y};
    in.maxFraction = 1;
    TreeQuery q(this);
    if (len > 0) {
        // Every tree: a hit never shortens the ray, and the hits are sorted below.
        for (auto& t : trees_) {
            queryTree_ = t.get();
            t->RayCast(&q, in);
        }
    } else
        for (auto* c : OverlapPointAll(origin, mask)) rayHits_.push_back({c, origin, -rayDir_, 0, 0});
    out = std::move(rayHits_);
    rayHits_.clear();
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->instanceId() < y.collider->instanceId();
    });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
    return OverlapCircleAll(point, 0, mask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    mask = ResolveMask(mask);
    SyncForQuery();
    radius = std::max(radius, 0.0f);
    querySelf_ = -1;
    queryHits_.clear();
    QueryAll(ToAabb({center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}));
    std::vector<Collider2D*> out;
    ColliderShape2D probe;
    probe.kind = ColliderShape2D::Kind::Circle;
    probe.center = center;
    probe.radius = radius;
    for (int si : queryHits_) {
        Collider2D* c = slots_[si].c;
        if (!c || !Queryable(c, mask)) continue;
        ColliderShape2D s = c->WorldShape();
        bool hit = radius > 0 ? ShapesOverlap(s, probe) : ShapeContains(s, center);
        if (hit) out.push_back(c);
    }
    queryHits_.clear();
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->instanceId() < y->instanceId(); });
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::GetRayIntersectionAll(Vec3 origin, Vec3 dir, float distance,
                                                              LayerMask mask) {
    mask = ResolveMask(mask);
    std::vector<RaycastHit2D> out;
    float len = dir.Length();
    if (len < 1e-9f || std::fabs(dir.z) < 1e-9f) return out;
    for (auto& sl : slots_) {
        Collider2D* c = sl.c;
        if (!c || !Queryable(c, mask)) continue;
        float z = c->object().position().z;
        float t = (z - origin.z) / dir.z; // along the unnormalised direction
        if (t < 0) continue;
        float d = t * len;
        if (d > distance) continue;
        Vec2 p{origin.x + dir.x * t, origin.y + dir.y * t};
        if (!ShapeContains(c->WorldShape(), p)) continue;
        out.push_back({c, p, {}, d, distance > 0 && std::isfinite(distance) ? d / distance : 0});
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->instanceId() < y.collider->instanceId();
    });
    return out;
}

void PhysicsWorld::PointerClick(bool down, Vec3 origin, Vec3 dir) {
    RaycastHit2D front;
    auto hits = GetRayIntersectionAll(origin, dir, std::numeric_limits<float>::infinity(), kDefaultQueryLayers);
    if (!hits.empty()) front = hits.front();
    if (down) {
        pressed_ = Ref<Collider2D>(front.collider);
        if (front.collider) front.collider->object().SendMessage("OnMouseDown");
        return;
    }
    Ref<Collider2D> was = pressed_;
    pressed_.Reset();
    if (!was) return;
    Object* o = was->gameObject();
    o->SendMessage("OnMouseUp");
    if (was && front.collider == was.Get()) o->SendMessage("OnMouseUpAsButton");
}

size_t PhysicsWorld::touchingPairCount() const {
    size_t n = 0;
    for (auto& c : contacts_)
        if (c.alive && c.touching) ++n;
    return n;
}

} // namespace engine
