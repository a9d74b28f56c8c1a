#pragma once
// ListenOnce: adds a member of `self` to an event so that it stands in the event's list once,
// however often the call is made (a skill bound anew at each level, a pooled unit set up anew at
// each life): the handler is taken out first, then added at the end of the list.
template <class Event, class T, class M>
void ListenOnce(Event& event, T* self, M method) {
    auto handler = Event::Handler::Bind(self, method);
    event.Remove(handler);
    event.Add(handler);
}

// ListenWhile: the same while `on`; otherwise the handler is only taken out (a subscription that
// follows its owner's state: a skill learned or not, a screen open or closed).
template <class Event, class T, class M>
void ListenWhile(bool on, Event& event, T* self, M method) {
    auto handler = Event::Handler::Bind(self, method);
    event.Remove(handler);
    if (on) event.Add(handler);
}
