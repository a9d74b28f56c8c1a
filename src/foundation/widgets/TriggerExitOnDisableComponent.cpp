/*
 * Writes one error-level console line for each disable, trigger enter and trigger exit, with the
 * objects named through NameOf.
 */
#include "foundation/widgets/TriggerExitOnDisableComponent.h"

#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace {
// Gives "?" for a null component or one without an object, so a message can still be built.
std::string NameOf(const engine::Component* c) {
    return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}
} // namespace

void TriggerExitOnDisableComponent::OnDisable() {
    engine::Console::Error("[Trigger] TriggerExitOnDisableComponent disabled on " + NameOf(this));
}

void TriggerExitOnDisableComponent::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Console::Error("[Trigger] " + NameOf(&other) + " entered the trigger of " + NameOf(this));
}

void TriggerExitOnDisableComponent::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Console::Error("[Trigger] " + NameOf(&other) + " left the trigger of " + NameOf(this));
}
