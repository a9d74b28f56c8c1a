#pragma once
// The quest kinds' way onto the app-wide dispatcher: listen (removed first, so never twice),
// stop listening, and post. Without a dispatcher nothing is heard and nothing is posted.
#include <any>

#include "foundation/events/EventDispatcher.h"

namespace QuestEvents {
using Listener = EventDispatcher::Listener;
void Listen(EventID id, const Listener& listener);
void Unlisten(EventID id, const Listener& listener);
void Post(EventID id, const std::any& param = {});
// The payload as a whole number, when it is one.
bool AsInt(const std::any& param, int& out);
} // namespace QuestEvents
