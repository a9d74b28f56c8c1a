/*
 * Registers the three animation components by name, from a static object's constructor at program
 * start or by a direct call.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterAnimComponents() {
    // Whichever call comes second finds the name and stops here.
    if (ComponentRegistry::Has("Animator")) return;
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<LegacyAnimation>("Animation");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

namespace {
struct AutoRegister {
    AutoRegister() { RegisterAnimComponents(); }
} g_autoRegister;
} // namespace

} // namespace engine
