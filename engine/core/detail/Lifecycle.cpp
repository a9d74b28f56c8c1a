/*
 * Takes a component through Awake, OnEnable, OnDisable and OnDestroy, using flags on the component
 * to skip steps already done. Each flag changes before its hook runs, so a hook that re-enters
 * these steps does not run itself again.
 */
#include "engine/core/detail/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

void LogHookException(const Component* c, const char* hook) {
    std::string on = c && c->gameObject() ? c->gameObject()->name() : std::string("?");
    try {
        // Rethrows the exception in flight to learn its type; with none being handled, this would
        // end in std::terminate.
        throw;
    } catch (const std::exception& e) {
        Console::Exception(std::string("[Engine] Exception in ") + hook + " on " + on + ": " + e.what());
    } catch (...) {
        Console::Exception(std::string("[Engine] Unknown exception in ") + hook + " on " + on);
    }
}

void Lifecycle::Activate(Component* c) {
    if (!c->isActiveAndEnabled() && c->awoken_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        GuardHook(c, "Awake", [&] { c->Awake(); });
    }
    // Checked afresh, since Awake may have disabled, deactivated or destroyed the component.
    if (c->enabled_ && !c->enabledHookRan_ && c->object_->activeInHierarchy() && !c->destroyPending_) {
        c->enabledHookRan_ = true;
        c->SyncFrameHooks();
        GuardHook(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->started_)
            if (auto* rt = Runtime::Current()) rt->QueueStart(c);
    }
}

void Lifecycle::Deactivate(Component* c) {
    if (!c->enabledHookRan_) return;
    c->enabledHookRan_ = false;
    c->SyncFrameHooks();
    GuardHook(c, "OnDisable", [&] { c->OnDisable(); });
    // With true, routines that outlive a disable keep running; Destroy passes false afterwards to
    // end those too.
    if (auto* rt = Runtime::Current()) rt->routines().KillOwner(c, true);
}

void Lifecycle::Destroy(Component* c) {
    if (c->destroyHooksRan_) return;
    c->destroyHooksRan_ = true;
    Deactivate(c);
    if (c->awoken_) GuardHook(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->CancelInvoke();
    if (auto* rt = Runtime::Current()) rt->routines().KillOwner(c, false);
}

} // namespace engine::detail
