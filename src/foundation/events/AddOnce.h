#pragma once
// Subscribes a handler to an event (a MulticastEvent) at most once: an earlier occurrence is taken
// out before it is added, so a subscription renewed at every start or show never doubles.
template <class Event, class Handler>
void AddOnce(Event& event, const Handler& handler) {
    event.Remove(handler);
    event.Add(handler);
}
