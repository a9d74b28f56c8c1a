/*
 * Both root queries skip objects pending destruction, though roots_ may still hold them, so
 * rootCount() can exceed what GetRootObjects() returns.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

std::vector<Object*> Scene::GetRootObjects() const {
    std::vector<Object*> out;
    for (auto& r : roots_)
        if (!r->destroyPending()) out.push_back(r.get());
    return out;
}

Object* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroyPending()) return r.get();
    return nullptr;
}

} // namespace engine
