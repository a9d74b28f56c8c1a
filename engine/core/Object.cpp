/*
 * Keeps the scene tree: each object is owned by its parent's child list or, for a root, by its
 * scene's root list, and reparenting moves that ownership. Active state runs from parent to child
 * and activates or deactivates components on the way. World poses are computed on demand: a change
 * only marks the object and what hangs below it dirty, and the next read goes up the parents and
 * caches the result. Destruction is only queued here, so look-ups and message delivery skip
 * whatever is already marked for it.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
} // namespace

Object::Object() : id_(g_nextId++) {}

Object::~Object() {
    Redraw::Mark();
    if (PoseWatcher* w = poseWatcher_) {
        // Cleared before the call, so the watcher finds itself already detached and is told of the
        // end only once.
        poseWatcher_ = nullptr;
        w->OnObjectGone(*this, poseWatchTag_);
    }
    // Children go first, while this object's own components still exist.
    children_.clear();
    components_.clear();
    ++componentsVersion_;
}

Object* Object::Create(const std::string& name, Object* parent) {
    auto o = std::unique_ptr<Object>(new Object());
    Redraw::Mark();
    o->name_ = name;
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        // Made under an object that is being destroyed: it goes with it.
        raw->destroyPending_ = parent->destroyPending_;
        parent->children_.push_back(std::move(o));
        // The flag starts out false, so this call takes over the parent's state. There are no
        // components yet, hence no hook runs.
        raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
    } else {
        Scene* s = Runtime::Get().sceneForNewObjects();
        raw->scene_ = s;
        s->roots_.push_back(std::move(o));
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

Scene* Object::scene() const {
    // Only a root carries a scene pointer; for a child it is null, so the walk has to reach the
    // top.
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::SetLayer(int layer) {
    if (layer_ == layer) return;
    Redraw::Mark();
    layer_ = layer;
    // Sent after the new value is stored, so handlers read the new layer. An inactive object
    // changes its layer without any message, since SendMessage delivers nothing to it.
    SendMessage("__layer_changed");
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    Redraw::Mark();
    activeSelf_ = on;
    // A root counts as having an active parent.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !constructing_ && !beingDestroyed_;
    // What lies below follows this flag, so when it stays the same the walk can end here. An
    // object switched on under an inactive parent stops at this line and gets its hooks when the
    // parent becomes active.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so they see the new state, and a hook that calls SetActive
    // starts a nested walk of its own. The loops compare the flag with `now` to notice that and
    // leave the rest to the nested walk. They go by index because a hook may add components or
    // children.
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return; // a hook changed the state again
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (now) detail::Lifecycle::Activate(c);
        else detail::Lifecycle::Deactivate(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->UpdateActiveInHierarchy(now);
    }
}

void Object::Attach(std::unique_ptr<Component> c) {
    Redraw::Mark();
    Component* raw = c.get();
    // The back pointer, the list entry and the runtime's tracking are all in place before
    // activation, because hooks may use them at once.
    raw->object_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    Runtime::Get().Track(raw);
    // On an inactive object this waits until UpdateActiveInHierarchy turns the object on.
    if (activeInHierarchy_) detail::Lifecycle::Activate(raw);
}

Component* Object::AddComponentByName(const std::string& typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Console::Error("[Resources] Unknown component type \"" + typeName + "\" on " + name_);
        return nullptr;
    }
    // Set before Attach, which may already run the component's hooks.
    c->extras().typeName = typeName;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void Object::RemoveComponent(Component* c) { Destroy(c); }

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Object* Object::FindChild(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    // Each round resolves one name: "a/b" finds child "a", then "b" below it. Only the first match
    // of a level is followed, so if two children are called "a" and just the second has a "b", the
    // result is null. An empty part, as in "a/", looks for a child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroyPending_) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::FindDescendant(const std::string& name) const {
    // A child's whole subtree is searched before its next sibling, so a deeper match under an
    // earlier child wins over a direct child further on.
    for (auto& ch : children_) {
        if (ch->name_ == name && !ch->destroyPending_) return ch.get();
        if (auto* d = ch->FindDescendant(name)) return d;
    }
    return nullptr;
}

int Object::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The upper bound is size - 1 because the list will be one shorter when the object goes back
    // in; a call that leaves the order as it is asks for no redraw.
    if (std::clamp(index, 0, static_cast<int>(list.size()) - 1) != cur) Redraw::Mark();
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts in the list without this object: in [A, B, C], moving A to 1 gives [B, A,
    // C], and moving it to 2 or beyond gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

// An object counts as a child of itself, which also makes SetParent refuse an object as its own
// parent.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Console::Error("[Engine] Cannot parent " + name_ + " under its own descendant");
        return;
    }
    // Read while the old parent is still linked, since afterwards these would give the pose under
    // the new one. Reading also leaves this object clean, so that MarkWorldDirty below doesn't
    // stop at once but reaches the watcher and the descendants.
    Vec3 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    // The object has left its list, but parent_ still points to the old parent, so this finds the
    // scene of the old tree.
    Scene* oldScene = scene();
    parent_ = newParent;
    Redraw::Mark();
    MarkWorldDirty();
    if (newParent) {
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_ = oldScene ? oldScene : Runtime::Get().sceneForNewObjects();
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
        // World scale is the product along the chain, so the local one is the quotient: a world
        // scale of 2 under a parent of 4 becomes 0.5. On an axis where the parent's scale is 0
        // nothing can be divided, and the world scale is taken as the local one.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
        OnTransformChanged();
    }
    // What hangs below a new parent may now be part of another whole (a collider of another
    // rigid body): every component below hears of it, not only this object's.
    TellParentChanged();
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

void Object::TellParentChanged() {
    // By index: a hook may add components or children while the walk runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        detail::GuardHook(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->TellParentChanged();
}

const Object::Affine& Object::LocalMatrix() const {
    if (localDirty_) {
        float r = localRotation_ * kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // The columns are the turned and scaled x and y axes. At 90 degrees with scale (2, 1) this
        // is about {0, 2, -1, 0}, so the point (1, 0) lands at (0, 2) plus the position. The
        // position is included, so a pending move is settled too.
        local_ = {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, localPosition_.x,
                  localPosition_.y};
        localDirty_ = false;
        localMoved_ = false;
    } else if (localMoved_) {
        local_.tx = localPosition_.x;
        local_.ty = localPosition_.y;
        localMoved_ = false;
    }
    return local_;
}

namespace {
// A local pose of +0 position, +0 degrees and a scale of exactly 1 gives the local matrix
// {1, +0, -0, 1, +0, +0} (the cosine and sine of +0 are exactly 1 and +0).
bool IsPlain(Vec3 p, float r, Vec2 s) {
    // Compared by bits because == would also accept -0, for which the matrix given above would not
    // hold exactly.
    return std::bit_cast<uint32_t>(p.x) == 0 && std::bit_cast<uint32_t>(p.y) == 0 &&
           std::bit_cast<uint32_t>(p.z) == 0 && std::bit_cast<uint32_t>(r) == 0 && s.x == 1.0f && s.y == 1.0f;
}

// Unlike ==, this tells +0 from -0 and finds a NaN equal to itself when the bits match, which is
// what a promise of identical bits needs.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
} // namespace

const Object::WorldPose& Object::ComputeWorld() const {
    // Ancestors first: a clean object never has a dirty ancestor, which lets a change stop
    // marking at the first dirty descendant.
    if (parent_) parent_->World();
    Affine m = LocalMatrix();
    float z = localPosition_.z;
    float r = localRotation_;
    Vec2 s = localScale_;
    const bool plain = IsPlain(localPosition_, localRotation_, localScale_);
    if (parent_ && parent_->plainChain_) {
        // Containers at the origin (most ancestors): the walk below with their matrix known, so
        // the same operations on the same values give the same bits without visiting each one.
        // A clean parent has no ancestor that promises all its descendants dirty (the pose
        // that made it clean cleared them), so only the parent's promise is cleared here.
        parent_->descendantsDirty_ = false;
        // Each level does the same to what the last one gave; once a level gives back what it
        // was given (the first already does, unless a zero's sign or a NaN is involved), so
        // does every level above it, and the walk stops there.
        const float one = 1.0f, pz = 0.0f, nz = -0.0f;
        for (int i = 0; i < parent_->plainDepth_; ++i) {
            const Affine n = {one * m.a + nz * m.b,       pz * m.a + one * m.b,        one * m.c + nz * m.d,
                              pz * m.c + one * m.d,       one * m.tx + nz * m.ty + pz, pz * m.tx + one * m.ty + pz};
            const float nzv = z + pz, nr = r + pz;
            const Vec2 ns = {s.x * one, s.y * one};
            const bool same = SameBits(n.a, m.a) && SameBits(n.b, m.b) && SameBits(n.c, m.c) &&
                              SameBits(n.d, m.d) && SameBits(n.tx, m.tx) && SameBits(n.ty, m.ty) &&
                              SameBits(nzv, z) && SameBits(nr, r) && SameBits(ns.x, s.x) && SameBits(ns.y, s.y);
            m = n;
            z = nzv;
            r = nr;
            s = ns;
            if (same) break;
        }
    } else {
        // Each ancestor's matrix is applied on the left of what has been gathered so far. A child
        // at (1, 0) under a parent at (10, 5) turned by 90 degrees ends up at (10, 6).
        for (const Object* p = parent_; p; p = p->parent_) {
            p->descendantsDirty_ = false;
            const Affine& q = p->LocalMatrix();
            m = {q.a * m.a + q.c * m.b,          q.b * m.a + q.d * m.b,          q.a * m.c + q.c * m.d,
                 q.b * m.c + q.d * m.d,          q.a * m.tx + q.c * m.ty + q.tx, q.b * m.tx + q.d * m.ty + q.ty};
            // Depth and degrees only add up and scales multiply per axis, without regard to
            // rotation; degrees are not wrapped, so 270 under 180 reads as 450.
            z += p->localPosition_.z;
            r += p->localRotation_;
            s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
        }
    }
    // A chain deeper than the count holds is walked.
    int depth = parent_ ? parent_->plainDepth_ + 1 : 1;
    // A plain root has depth 1 and its plain child 2, so a parent's depth is the number of levels
    // the short loop has to cover. At 256 the count would no longer fit its byte; that object is
    // marked as not plain, and its children take the general walk.
    plainChain_ = plain && (!parent_ || parent_->plainChain_) && depth <= 255;
    plainDepth_ = plainChain_ ? uint8_t(depth) : 0;
    world_ = {m, z, r, s};
    worldDirty_ = false;
    return world_;
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        // Only a real change asks for a redraw, but the pose is marked dirty in either case.
        if (!(world == localPosition_)) Redraw::MarkAt(this);
        localPosition_ = world;
        OnPositionChanged();
        return;
    }
    // With the parent at (10, 5) and scale 2, the world point (14, 5) becomes local (2, 0). If the
    // parent's scale has collapsed to about 0, the inverse gives (0, 0) and the object sits at the
    // parent's origin.
    Vec2 l = parent_->InverseTransformPoint(world.xy());
    Vec3 pp = parent_->position();
    // Parents only add to z, so a subtraction undoes them.
    const Vec3 local{l.x, l.y, world.z - pp.z};
    if (!(local == localPosition_)) Redraw::MarkAt(this);
    localPosition_ = local;
    OnPositionChanged();
}

void Object::SetRotation(float worldDeg) {
    float pr = parent_ ? parent_->rotation() : 0.0f;
    if (worldDeg - pr != localRotation_) Redraw::MarkAt(this);
    // Under a parent turned by 30 degrees, a world angle of 90 is stored as 60.
    localRotation_ = worldDeg - pr;
    OnTransformChanged();
}

Vec2 Object::right() const {
    // Built from the angle alone, so it has unit length and a mirroring negative scale doesn't
    // flip it.
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Object::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

int Object::SendMessage(const std::string& name, const std::any& arg) {
    if (!activeInHierarchy_ || destroyPending_) return 0;
    int n = 0;
    // By index with the size read anew, so a handler may add components; those come last and still
    // get this message.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (c->ReceiveMessage(name, arg)) ++n;
    }
    return n;
}

int Object::BroadcastMessage(const std::string& name, const std::any& arg) {
    if (!activeInHierarchy_ || destroyPending_) return 0;
    int n = SendMessage(name, arg);
    // Each child checks its own state, so an inactive one cuts off its whole subtree.
    for (size_t i = 0; i < children_.size(); ++i) n += children_[i]->BroadcastMessage(name, arg);
    return n;
}

void Object::DontDestroyOnLoad() {
    Object* r = root();
    Runtime& rt = Runtime::Get();
    Scene* target = rt.dontDestroyScene();
    if (r->scene_ == target) return;
    auto& from = r->scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == r) {
            // Ownership is taken out before the erase, which would otherwise free the whole tree.
            // The return follows because the erase has invalidated the iterator.
            auto self = std::move(*it);
            from.erase(it);
            r->scene_ = target;
            target->roots_.push_back(std::move(self));
            return;
        }
}

void Object::CollectAll(std::vector<Object*>& out) {
    // Parents come before their descendants in the list.
    out.push_back(this);
    for (auto& c : children_) c->CollectAll(out);
}

void Object::Destroy(Object* o) {
    if (!o || o->destroyPending_) return;
    Redraw::Mark();
    // Nothing is freed here, so pointers to the object outlast this call. Without a current
    // runtime nothing is queued.
    if (auto* rt = Runtime::Current()) rt->QueueDestroy(o);
}

void Object::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    Redraw::Mark();
    if (auto* rt = Runtime::Current()) rt->QueueDestroy(c);
}

} // namespace engine
