#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks:
// Awake (created, the first time its object is active), OnEnable, Start (before the first
// Update), Update, LateUpdate, OnDisable, OnDestroy, OnApplicationPause; and
// OnTransformParentChanged when its object or one of the object's ancestors gets a new parent.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/ComponentPool.h"

namespace engine {

class Object;
class Component;
class Runtime;
class ComponentRegistry;
namespace detail {
struct Lifecycle;
}

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    // Components of one size sit together in memory (detail/ComponentPool.h).
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeComponent(p, size); }
    static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, std::size_t, std::align_val_t al) noexcept { ::operator delete(p, al); }

    Object* gameObject() const { return object_; }
    Object& object() const { return *object_; }

    // The component's own switch; a disabled component gets no Update and no messages are
    // withheld (delivery by name reaches it regardless).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Removed at the end of this frame (the component lookups skip it already).
    bool destroyPending() const { return destroyPending_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The object or one of its ancestors was moved under another parent (or to the scene's
    // roots), whatever the object's active state; told after the move, before the moved
    // objects' active state follows the new parent.
    virtual void OnTransformParentChanged() {}

    // Fields from an object template (a JSON object). Unknown members are ignored.
    virtual void ReadFields(const nlohmann::json& /*fields*/) {}

    // The name this type was registered under for templates; empty for unregistered types.
    const std::string& TypeName() const;

    // Routines owned by this component: stopped when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine, Segment segment = Segment::Update);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls on scaled time owned by this component; they survive a disable and end with
    // the component's destruction or CancelInvoke.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke();
    bool IsInvoking() const;

    // Delivery by operation name: handlers registered here are called by Object::SendMessage.
    using MessageHandler = std::function<void(const std::any&)>;
    void OnMessage(const std::string& name, MessageHandler handler);
    void OnMessage(const std::string& name, std::function<void()> handler);
    // Returns true when this component has a handler of that name and it was called.
    bool ReceiveMessage(const std::string& name, const std::any& arg);

private:
    friend class Object;
    friend class Runtime;
    friend class ComponentRegistry;
    // Tells the runtime's per-frame lists that one of the flags they read has changed.
    void SyncFrameHooks();
    friend struct detail::Lifecycle;
    // Members the frame loop reads come first, so that a small component's own fields share
    // their cache lines; what only some components use lives in a side block made on demand.
    Object* object_ = nullptr;
    Runtime* runtime_ = nullptr;
    int32_t liveSlot_ = -1;           // place in the runtime's list of live components
    int32_t phaseSlot_[2] = {-1, -1}; // places in the runtime's Update and LateUpdate lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false; // OnEnable ran and no OnDisable since
    bool destroyPending_ = false;
    bool destroyHooksRan_ = false; // OnDestroy (or its skip for a never-awoken component) is done
    uint8_t phases_ = 3;           // the per-frame hooks the type overrides (detail/ComponentPhases.h)
    struct Extras {
        std::string typeName;
        std::unordered_map<std::string, MessageHandler> messages;
        std::vector<RoutineHandle> invokes;
    };
    std::unique_ptr<Extras> extras_;
    Extras& extras();
};

} // namespace engine
