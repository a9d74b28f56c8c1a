#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

#include <box2d/box2d.h>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr float kMaxRayLength = 1.0e5f;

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

void ShapeAabb(const ColliderShape2D& s, Vec2& mn, Vec2& mx) {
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
    tree_ = std::make_unique<b2DynamicTree>();
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (should not happen) must not point into it.
    for (auto* c : colliders_) {
        c->proxy_ = -1;
        c->contactKeys_.clear();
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
    rt.AddFrameHook(FramePhase::Physics, [w, rtp = &rt] { w->Step(rtp->time().deltaTime); });
    list.push_back({&rt, w});
    return w;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = b2_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { b2_->SetGravity({g.x, g.y}); }

PhysicsWorld::Key PhysicsWorld::MakeKey(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->instanceId_, b = y->instanceId_;
    return a < b ? Key{a, b} : Key{b, a};
}

void PhysicsWorld::MarkAllDirty() {
    for (auto* c : colliders_) c->dirty_ = true;
}

void PhysicsWorld::Register(Collider2D* c) {
    if (c->proxy_ >= 0) return;
    c->layer_ = c->object().layer();
    c->body_ = c->attachedRigidbody();
    c->shape_ = c->WorldShape();
    ShapeAabb(c->shape_, c->aabbMin_, c->aabbMax_);
    c->proxy_ = tree_->CreateProxy(ToAabb(c->aabbMin_, c->aabbMax_), c);
    c->dirty_ = true;
    c->regIndex_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c, bool silent) {
    if (c->proxy_ < 0) return;
    tree_->DestroyProxy(c->proxy_);
    c->proxy_ = -1;
    size_t i = c->regIndex_;
    if (i < colliders_.size() && colliders_[i] == c) {
        colliders_[i] = colliders_.back();
        colliders_[i]->regIndex_ = i;
        colliders_.pop_back();
    }
    // Every pair of this collider ends now; touching ones report their exit to both sides.
    std::vector<Ref<Collider2D>> exits;
    auto keys = std::move(c->contactKeys_);
    c->contactKeys_.clear();
    for (auto& k : keys) {
        auto it = contacts_.find(Key{k.first, k.second});
        if (it == contacts_.end()) continue;
        Collider2D* other = it->second.a == c ? it->second.b : it->second.a;
        bool touching = it->second.touching;
        std::erase(other->contactKeys_, k);
        contacts_.erase(it);
        if (touching && !silent) exits.emplace_back(other);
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
    rb->writtenPos_ = p.xy();
    rb->writtenRot_ = o.rotation();
    rb->ApplySettings();
    rb->body_->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
    rb->body_->SetAngularVelocity(rb->angularVelocity_ * kDeg2Rad);
    bodies_.push_back(rb);
    for (auto* c : o.GetComponentsInChildren<Collider2D>(true)) c->dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    b2_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    std::erase(bodies_, rb);
    if (rb->gameObject())
        for (auto* c : rb->object().GetComponentsInChildren<Collider2D>(true)) c->dirty_ = true;
}

bool PhysicsWorld::ShouldPair(const Collider2D* a, const Collider2D* b) const {
    if (a->gameObject() == b->gameObject()) return false;
    if (!a->isTrigger_ && !b->isTrigger_) return false;
    if (a->body_ && a->body_ == b->body_) return false;
    if (a->body_ && !a->body_->simulated_) return false;
    if (b->body_ && !b->body_->simulated_) return false;
    return layers_.Meets(a->layer_, b->layer_);
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    int layer = c->object().layer();
    if (layer != c->layer_) {
        c->layer_ = layer;
        c->dirty_ = true;
    }
    if (c->dirty_) c->body_ = c->attachedRigidbody();
    c->shape_ = c->WorldShape();
    Vec2 mn, mx;
    ShapeAabb(c->shape_, mn, mx);
    b2Vec2 disp{(mn.x + mx.x - c->aabbMin_.x - c->aabbMax_.x) * 0.5f, (mn.y + mx.y - c->aabbMin_.y - c->aabbMax_.y) * 0.5f};
    c->aabbMin_ = mn;
    c->aabbMax_ = mx;
    tree_->MoveProxy(c->proxy_, ToAabb(mn, mx), disp);
}

void PhysicsWorld::SyncForQuery() {
    Runtime* rt = Runtime::Current();
    int64_t frame = rt ? rt->time().frameCount : -1;
    if (frame == syncedFrame_) return;
    syncedFrame_ = frame;
    for (auto* c : colliders_) SyncCollider(c);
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
        int n = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-4f)));
        n = std::min(n, 16);
        float h = dt / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            for (auto* rb : bodies_)
                if (rb->body_ && (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0))
                    rb->body_->ApplyForceToCenter({rb->pendingForce_.x, rb->pendingForce_.y}, true);
            b2_->Step(h, 8, 3);
        }
    }
    for (auto* rb : bodies_) {
        rb->pendingForce_ = {};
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
    auto* other = static_cast<Collider2D*>(tree_->GetUserData(proxyId));
    if (other != querySelf_) queryHits_.push_back(other);
    return true;
}

void PhysicsWorld::RemoveContact(std::unordered_map<Key, Contact, KeyHash>::iterator it) {
    std::pair<uint64_t, uint64_t> k{it->first.a, it->first.b};
    std::erase(it->second.a->contactKeys_, k);
    std::erase(it->second.b->contactKeys_, k);
    contacts_.erase(it);
}

void PhysicsWorld::UpdateContacts() {
    Runtime* rt = Runtime::Current();
    syncedFrame_ = rt ? rt->time().frameCount : -1;
    // 1. Shapes and proxies.
    std::vector<Collider2D*> moved;
    for (auto* c : colliders_) {
        SyncCollider(c);
        if (c->dirty_ || tree_->WasMoved(c->proxy_)) moved.push_back(c);
    }
    std::sort(moved.begin(), moved.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->instanceId_ < y->instanceId_; });
    // 2. New candidate pairs for what moved.
    TreeQuery q(this);
    for (auto* c : moved) {
        querySelf_ = c;
        queryHits_.clear();
        tree_->Query(&q, tree_->GetFatAABB(c->proxy_));
        for (auto* other : queryHits_) {
            if (!ShouldPair(c, other)) continue;
            Key k = MakeKey(c, other);
            if (contacts_.count(k)) continue;
            Contact ct;
            ct.a = c->instanceId_ < other->instanceId_ ? c : other;
            ct.b = ct.a == c ? other : c;
            contacts_.emplace(k, ct);
            c->contactKeys_.push_back({k.a, k.b});
            other->contactKeys_.push_back({k.a, k.b});
        }
    }
    for (auto* c : moved) {
        tree_->ClearMoved(c->proxy_);
        c->dirty_ = false;
    }
    querySelf_ = nullptr;
    // 3. Evaluate every pair.
    std::vector<Report> reports;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& ct = it->second;
        bool keep = ShouldPair(ct.a, ct.b) &&
                    b2TestOverlap(tree_->GetFatAABB(ct.a->proxy_), tree_->GetFatAABB(ct.b->proxy_));
        bool now = keep && ShapesOverlap(ct.a->shape_, ct.b->shape_);
        bool was = ct.touching || ct.pendingEnter;
        if (now && !was) {
            ct.pendingEnter = true;
            reports.push_back({it->first, Ref<Collider2D>(ct.a), Ref<Collider2D>(ct.b), true});
        } else if (!now && was) {
            ct.pendingEnter = false;
            if (ct.touching) reports.push_back({it->first, Ref<Collider2D>(ct.a), Ref<Collider2D>(ct.b), false});
            ct.touching = false;
        }
        if (!keep) {
            auto next = std::next(it);
            RemoveContact(it);
            it = next;
        } else {
            ++it;
        }
    }
    // 4. Reports: exits first, then enters, each by the colliders' creation order.
    std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) {
        if (x.enter != y.enter) return !x.enter;
        if (x.key.a != y.key.a) return x.key.a < y.key.a;
        return x.key.b < y.key.b;
    });
    for (auto& r : reports) {
        if (r.enter) {
            auto it = contacts_.find(r.key);
            if (it == contacts_.end() || !it->second.pendingEnter) continue; // ended by an earlier report
            it->second.pendingEnter = false;
            it->second.touching = true;
        }
        if (!r.a || !r.b) continue;
        Deliver(r.a.Get(), r.b.Get(), r.enter);
        if (!r.a || !r.b) continue;
        if (r.enter) {
            auto it = contacts_.find(r.key);
            if (it == contacts_.end() || !it->second.touching) continue;
        }
        Deliver(r.b.Get(), r.a.Get(), r.enter);
    }
}

void PhysicsWorld::Deliver(Collider2D* self, Collider2D* other, bool enter) {
    Object* o = self->gameObject();
    if (!o) return;
    // Enters reach active objects only; exits reach the object also while it is being
    // deactivated (a ward that goes back to its pool ends its effects), but not one that is
    // being destroyed (a scene unload tells nobody about pairs of dying objects).
    if (o->destroyPending()) return;
    if (enter && !o->activeInHierarchy()) return;
    const char* name = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    std::any arg(other);
    Ref<Collider2D> otherRef(other);
    for (size_t i = 0; i < o->components().size(); ++i) {
        if (!otherRef) return;
        Component* comp = o->components()[i].get();
        if (auto* h = dynamic_cast<TriggerHandler2D*>(comp)) {
            Guarded(name, *o, [&] {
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
    auto* c = static_cast<Collider2D*>(tree_->GetUserData(proxyId));
    if (!Queryable(c, rayMask_)) return input.maxFraction;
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
    if (len > 0) tree_->RayCast(&q, in);
    else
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
    TreeQuery q(this);
    querySelf_ = nullptr;
    queryHits_.clear();
    tree_->Query(&q, ToAabb({center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}));
    std::vector<Collider2D*> out;
    ColliderShape2D probe;
    probe.kind = ColliderShape2D::Kind::Circle;
    probe.center = center;
    probe.radius = radius;
    for (auto* c : queryHits_) {
        if (!Queryable(c, mask)) continue;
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
    for (auto* c : colliders_) {
        if (!Queryable(c, mask)) continue;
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

size_t PhysicsWorld::touchingPairCount() const {
    size_t n = 0;
    for (auto& [k, c] : contacts_)
        if (c.touching) ++n;
    return n;
}

} // namespace engine
