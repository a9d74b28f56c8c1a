#pragma once
// Scene objects: name, tag, layer, active flag, a transform, a parent with children and an
// ordered list of components. The engine owns them: roots belong to a scene, children to their
// parent. Destroy is deferred to the end of the frame.
#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Redraw.h"
#include "engine/core/detail/ComponentCast.h"
#include "engine/core/detail/ComponentPhases.h"
#include "engine/core/detail/ComponentPool.h"

namespace engine {

class Scene;
struct ObjectTemplate;
class Object;

// Told when a watched object's world pose may have changed: once at the first change after the
// pose was last read (later changes before the next read are not told again), and when the
// object goes away; with the tag the watcher gave the object. An index of moving objects
// re-reads only what it was told of.
class PoseWatcher {
public:
    virtual void OnPoseChanged(Object& o, uint32_t tag) = 0;
    virtual void OnObjectGone(Object& o, uint32_t tag) = 0;

protected:
    ~PoseWatcher() = default;
};

// Objects come from line blocks (detail/ComponentPool.h): every object starts a cache line, so
// the few first lines that a pose read, a move and a component look-up touch are always the
// same three, which a walk over many objects can ask for ahead (PrefetchPose).
class alignas(detail::kCacheLine) Object : public Tracked {
public:
    static void* operator new(std::size_t size) { return detail::AllocateLineBlock(size); }
    static void* operator new(std::size_t size, std::align_val_t) { return detail::AllocateLineBlock(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeLineBlock(p, size); }
    static void operator delete(void* p, std::size_t size, std::align_val_t) noexcept {
        detail::FreeLineBlock(p, size);
    }

    // Creates an active object in the scene being built or the active scene, or under `parent`.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    ~Object() override;

    uint64_t instanceId() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Scene* scene() const;

    // Active state.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Hierarchy.
    Object* parent() const { return parent_; }
    void SetParent(Object* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Object* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Object*> children() const;
    // A direct child by name, or a path of names separated by '/'.
    Object* FindChild(const std::string& path) const;
    // Depth-first search below this object (not including it) by name.
    Object* FindDescendant(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Object* ancestor) const;
    Object* root();

    // Transform: local pose relative to the parent; rotation is about z in degrees, a negative
    // x scale mirrors.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (!(p == localPosition_)) Redraw::MarkAt(this);
        localPosition_ = p;
        OnPositionChanged();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float deg) {
        if (deg != localRotation_) Redraw::MarkAt(this);
        localRotation_ = deg;
        OnTransformChanged();
    }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        if (!(s == localScale_)) Redraw::MarkAt(this);
        localScale_ = s;
        OnTransformChanged();
    }
    Vec3 position() const {
        const WorldPose& w = World();
        return {w.m.tx, w.m.ty, w.z};
    }
    void SetPosition(Vec3 world);
    float rotation() const { return World().rotation; }
    void SetRotation(float worldDeg);
    Vec2 lossyScale() const { return World().scale; }
    Vec2 TransformPoint(Vec2 l) const {
        const Affine& m = WorldMatrix();
        return {m.a * l.x + m.c * l.y + m.tx, m.b * l.x + m.d * l.y + m.ty};
    }
    Vec2 InverseTransformPoint(Vec2 w) const {
        const Affine& m = WorldMatrix();
        float det = m.a * m.d - m.b * m.c;
        if (std::fabs(det) < 1e-12f) return {};
        float x = w.x - m.tx, y = w.y - m.ty;
        // An unturned, unscaled parent (most of them) has a determinant of exactly 1, and a
        // division by 1 gives its dividend back: the same bits without the two divisions.
        if (det == 1.0f) return {m.d * x - m.c * y, -m.b * x + m.a * y};
        return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    }
    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    // One watcher at most (none: nullptr), with a tag of its own choice.
    void SetPoseWatcher(PoseWatcher* w, uint32_t tag = 0) {
        poseWatcher_ = w;
        poseWatchTag_ = tag;
    }
    PoseWatcher* poseWatcher() const { return poseWatcher_; }
    uint32_t poseWatchTag() const { return poseWatchTag_; }
    // Grows with every change that may move the world pose (of this object, of an ancestor, a
    // new parent) since the pose was last read: a reader that kept the number of its last look
    // knows the pose is the same while the number is.
    uint32_t poseVersion() const { return poseVersion_; }
    // Asks for the memory that a pose read, a move and a component look-up touch (the
    // object's first lines), so that a walk over many objects can ask a few of them ahead.
    void PrefetchPose() const {
        const char* p = reinterpret_cast<const char*>(this);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
        __builtin_prefetch(p + 128);
        __builtin_prefetch(&componentsVersion_);
    }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->phases_ = detail::ComponentPhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentByName(const std::string& typeName);
    void RemoveComponent(Component* c); // deferred to the end of the frame

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = detail::CastComponent<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows with every change to what the component look-ups can find (a component attached, one
    // marked for removal, one freed): a look-up kept with the number it was made at holds while
    // the number is the same.
    uint32_t componentsVersion() const { return componentsVersion_; }

    // Delivery by operation name to every component of this object that has a handler; no
    // receiver is required. Inactive objects receive nothing. Returns the number of handlers called.
    int SendMessage(const std::string& name, const std::any& arg = {});
    // The same to this object and every active descendant.
    int BroadcastMessage(const std::string& name, const std::any& arg = {});

    // Survives scene loads (roots only; a child's root is moved).
    void DontDestroyOnLoad();
    bool destroyPending() const { return destroyPending_; }
    // The template this object was made from, when any.
    const std::string& templatePath() const { return templatePath_; }

    // Deferred destruction: the object and its children are disabled and destroyed at the end of
    // the frame. Destroying twice is harmless.
    static void Destroy(Object* o);
    static void Destroy(Component* c);

private:
    friend class Runtime;
    friend class Scene;
    friend class Resources;
    Object();
    void Attach(std::unique_ptr<Component> c);
    // A local change: this object's local matrix and the world pose of it and every descendant.
    void OnTransformChanged() {
        localDirty_ = true;
        MarkWorldDirty();
    }
    // A move alone: the local matrix keeps its rotation and scale part (the same sine and cosine
    // of the same angle) and takes the new translation.
    void OnPositionChanged() {
        localMoved_ = true;
        MarkWorldDirty();
    }
    void MarkWorldDirty() {
        // A dirty object has only dirty descendants (a clean one has only clean ancestors), so
        // the walk stops at the first object that is dirty already. A clean object whose
        // descendants are all still dirty from its last change (a unit that moves every frame
        // while nothing reads its sprite's or bar's pose) has nothing to walk either.
        if (worldDirty_) return;
        worldDirty_ = true;
        ++poseVersion_;
        if (poseWatcher_) poseWatcher_->OnPoseChanged(*this, poseWatchTag_);
        if (descendantsDirty_) return;
        for (auto& ch : children_) ch->MarkWorldDirty();
        descendantsDirty_ = true;
    }
    void UpdateActiveInHierarchy(bool parentActive);
    // Tells every component of this object and of its descendants that the parent chain changed.
    void TellParentChanged();
    void CollectAll(std::vector<Object*>& out);
    template <class F>
    void ForEachInTree(F&& f) {
        f(this);
        // By index: a hook may add children while the walk runs.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    struct Affine {
        float a, b, c, d, tx, ty; // x' = a x + c y + tx, y' = b x + d y + ty
    };
    const Affine& LocalMatrix() const;
    const Affine& WorldMatrix() const { return World().m; }
    // The world pose, computed exactly as a walk from this object up to its root would (the
    // same operations in the same order, so the same bits), cached until a local change of this
    // object or an ancestor, or a new parent.
    struct WorldPose {
        Affine m;
        float z, rotation;
        Vec2 scale;
    };
    const WorldPose& World() const { return worldDirty_ ? ComputeWorld() : world_; }
    const WorldPose& ComputeWorld() const;

    // What a move and a pose read touch comes first, next to the object's start: a battle moves
    // hundreds of units a frame, each read by several passes, so every further cache line a
    // pose costs is a miss.
    Object* parent_ = nullptr;
    mutable bool localDirty_ = true;
    mutable bool localMoved_ = false;  // only the translation of local_ is stale
    mutable bool worldDirty_ = true;
    // Every descendant is world-dirty (false promises nothing): set by a change's walk, cleared
    // on every ancestor of an object whose pose is computed.
    mutable bool descendantsDirty_ = false;
    // This object and every ancestor sit at their parent's origin, unturned and unscaled (see
    // ComputeWorld); with the number of them. Kept with the world pose: valid while it is clean.
    mutable bool plainChain_ = false;
    mutable uint8_t plainDepth_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool constructing_ = false; // suppress hooks while a template is being built
    mutable WorldPose world_{};
    mutable Affine local_{};
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    // Then what a move tells and what a component look-up walks.
    PoseWatcher* poseWatcher_ = nullptr;
    uint32_t poseWatchTag_ = 0;
    uint32_t poseVersion_ = 0;
    int layer_ = 0;
    uint32_t componentsVersion_ = 1;
    // Destroy bookkeeping of the runtime's flush.
    bool queuedForDestroy_ = false; // in the destroy queue itself (not only below a queued object)
    bool beingDestroyed_ = false;   // its destroy hooks are running: it stays inactive
    bool topOfFlush_ = false;       // the root of a tree freed by the running flush
    bool freeNow_ = false;          // leaves its parent's or scene's list at the end of this round
    bool childrenDirty_ = false;    // a child of it is freed this round
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr; // for roots
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templatePath_;
};

} // namespace engine
