/*
 * Runs a component's enable and disable hooks, its routines and delayed calls, and its named
 * message handlers. Delayed calls are coroutines started on the runtime's scheduler with the
 * component as owner; their handles are kept so that CancelInvoke and IsInvoking can find them.
 * Handles, handlers and the type name sit in an Extras block created on demand, so readers test
 * for it first.
 */
#include "engine/core/Component.h"
#include "engine/core/Redraw.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

Component::~Component() { Redraw::Mark(); }

Component::Extras& Component::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const std::string& Component::TypeName() const {
    static const std::string none;
    return extras_ ? extras_->typeName : none;
}

void Component::SyncFrameHooks() {
    if (runtime_) runtime_->SyncFrameHooks(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyPending_ && !object_->destroyPending();
}

// Before the component has awoken, or while its object is inactive, only the flag changes and no
// hook runs.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    Redraw::Mark();
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    auto* rt = Runtime::Current();
    if (on) {
        // This flag pairs the hooks: OnDisable runs only after an OnEnable. It is set before the
        // hook is called, so a nested SetEnabled sees the new state.
        if (!enabledHookRan_) {
            enabledHookRan_ = true;
            SyncFrameHooks();
            detail::GuardHook(this, "OnEnable", [this] { OnEnable(); });
            if (!started_ && rt) rt->QueueStart(this);
        }
    } else if (enabledHookRan_) {
        enabledHookRan_ = false;
        SyncFrameHooks();
        detail::GuardHook(this, "OnDisable", [this] { OnDisable(); });
        if (rt) rt->routines().KillOwner(this, true);
    }
}

RoutineHandle Component::StartRoutine(Routine routine, Segment segment) {
    return Runtime::Get().routines().Start(std::move(routine), segment, {}, this, true);
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineHandle(handle).Stop(); }

void Component::StopAllRoutines() {
    if (auto* rt = Runtime::Current()) rt->routines().KillOwner(this, true);
}

namespace {
// The callback is taken by value so that it lives in the coroutine frame; a reference would dangle
// once Invoke returns.
Routine InvokeOnce(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    try {
        fn();
    } catch (const std::exception& e) {
        Console::Exception(std::string("[Engine] Exception in an invoked call: ") + e.what());
    }
}
Routine InvokeRepeat(std::function<void()> fn, float delay, float interval) {
    co_await WaitForSeconds{delay};
    for (;;) {
        // Catching inside the loop lets the repetition go on after a call that throws.
        try {
            fn();
        } catch (const std::exception& e) {
            Console::Exception(std::string("[Engine] Exception in an invoked call: ") + e.what());
        }
        // Every pass must suspend, or the loop would never return to the scheduler. Delay 2 and
        // interval 0.5 call at about 2, 2.5 and 3 seconds.
        if (interval > 0) co_await WaitForSeconds{interval};
        else co_await NextFrame{};
    }
}
} // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
    if (!fn) return;
    auto& invokes = extras().invokes;
    // Finished handles are removed on each call, so the list does not grow with every Invoke ever
    // made.
    std::erase_if(invokes, [](const RoutineHandle& h) { return !h.IsRunning(); });
    invokes.push_back(Runtime::Get().routines().Start(InvokeOnce(std::move(fn), delay), Segment::Update, {}, this,
                                                       false));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    if (!fn) return;
    auto& invokes = extras().invokes;
    std::erase_if(invokes, [](const RoutineHandle& h) { return !h.IsRunning(); });
    invokes.push_back(Runtime::Get().routines().Start(InvokeRepeat(std::move(fn), delay, interval), Segment::Update,
                                                       {}, this, false));
}

void Component::CancelInvoke() {
    if (!extras_) return;
    // The list is moved out first, so the loop does not walk a member that code reached through
    // Stop could change.
    auto list = std::move(extras_->invokes);
    extras_->invokes.clear();
    for (auto& h : list) RoutineHandle(h).Stop();
}

bool Component::IsInvoking() const {
    if (!extras_) return false;
    for (auto& h : extras_->invokes)
        if (h.IsRunning()) return true;
    return false;
}

void Component::OnMessage(const std::string& name, MessageHandler handler) {
    // One handler per name: a later registration replaces the earlier one, whichever overload made
    // it.
    extras().messages[name] = std::move(handler);
}

void Component::OnMessage(const std::string& name, std::function<void()> handler) {
    extras().messages[name] = [h = std::move(handler)](const std::any&) { h(); };
}

// True means a handler was found and called, even if it threw; the exception is logged here and
// not passed on.
bool Component::ReceiveMessage(const std::string& name, const std::any& arg) {
    if (!extras_) return false;
    auto it = extras_->messages.find(name);
    if (it == extras_->messages.end() || !it->second) return false;
    auto handler = it->second; // the handler may replace itself
    try {
        handler(arg);
    } catch (const std::exception& e) {
        Console::Exception("[Engine] Exception in message " + name + ": " + e.what());
    }
    return true;
}

} // namespace engine
