/*
 * Wraps the app-wide dispatcher so that callers need no null check of their own, and reads loosely
 * typed payloads as integers.
 */
#include "meta/quests/quest/QuestEvents.h"

#include <cmath>
#include <cstdint>

namespace QuestEvents {

void Listen(EventID id, const Listener& listener) {
    EventDispatcher* d = EventDispatcher::Instance;
    if (!d) return;
    // Removal relies on an equal listener being passed, so callers bind the same object and method
    // each time.
    d->RemoveListener(id, listener);
    d->RegisterListener(id, listener);
}

void Unlisten(EventID id, const Listener& listener) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->RemoveListener(id, listener);
}

void Post(EventID id, const std::any& param) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), id, param); // the dispatcher stands as the sender
}

bool AsInt(const std::any& param, int& out) {
    // any_cast matches the exact type only, hence one test per type. Floating values round, 2.5 to
    // 3; on any other type out stays untouched.
    if (auto* v = std::any_cast<int>(&param)) { out = *v; return true; }
    if (auto* v = std::any_cast<int64_t>(&param)) { out = static_cast<int>(*v); return true; }
    if (auto* v = std::any_cast<long>(&param)) { out = static_cast<int>(*v); return true; }
    if (auto* v = std::any_cast<float>(&param)) { out = static_cast<int>(std::lround(*v)); return true; }
    if (auto* v = std::any_cast<double>(&param)) { out = static_cast<int>(std::lround(*v)); return true; }
    return false;
}

} // namespace QuestEvents
