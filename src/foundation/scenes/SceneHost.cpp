/*
 * Keeps the manager lookup in a function-local static, built on first use; with no lookup set,
 * Current() gives null.
 */
#include "foundation/scenes/SceneHost.h"

namespace {
std::function<ISceneHost*()>& Lookup() {
    static std::function<ISceneHost*()> lookup;
    return lookup;
}
} // namespace

ISceneHost* ISceneHost::Current() { return Lookup() ? Lookup()() : nullptr; }

void ISceneHost::SetLookup(std::function<ISceneHost*()> lookup) { Lookup() = std::move(lookup); }
