/*
 * Keeps a list of listeners for each event id and delivers posts to them at once, on the caller's
 * stack. The lists hold shared entries, and a post walks a copy of its list, so the removed flag
 * on an entry is what tells a post in progress that the listener is gone. Each path that drops an
 * entry therefore sets the flag as well as erasing it. An id whose list becomes empty leaves the
 * map, so having a key means having a listener.
 */
#include "foundation/events/EventDispatcher.h"

#include <exception>

#include "engine/core/Object.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/core/Log.h"

GW_ENUM_NAME_FUNCTION(EventID, GW_EVENT_IDS, EventIDName)

EventDispatcher* EventDispatcher::Instance = nullptr;

void EventDispatcher::Awake() {
    Instance = this;
    gameObject()->DontDestroyOnLoad();
}

void EventDispatcher::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    ClearAllListener();
}

void EventDispatcher::RegisterListener(EventID eventID, const Listener& callback) {
    if (!callback) {
        Log::Error(FormatUtils::Format("AddListener, event {0}, callback = null !!", {EventIDName(eventID)}));
        return;
    }
    // The same callback registered twice gets two entries and is called twice per post;
    // RemoveListener takes out one of them per call.
    listenerDictionary_[eventID].push_back(std::make_shared<Entry>(Entry{callback, false}));
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& callback) {
    if (!callback) {
        Log::Error(FormatUtils::Format("RemoveListener, event {0}, callback = null !!", {EventIDName(eventID)}));
        return;
    }
    auto it = Listeners(eventID, "RemoveListener, event : {0}, no listener found");
    if (it == listenerDictionary_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->listener == callback) {
            // Flag before erase: afterwards list[i] is the next entry, or past the end.
            list[i]->removed = true;
            list.erase(list.begin() + long(i));
            break;
        }
    if (list.empty()) listenerDictionary_.erase(it);
}

void EventDispatcher::PostEvent(const Sender& sender, EventID eventID, const std::any& param) {
    if (!sender) {
        Log::Error(FormatUtils::Format("PostEvent, event {0}, sender = null !!", {EventIDName(eventID)}));
        return;
    }
    auto it = Listeners(eventID, "PostEvent, event : {0}, no listener for this event");
    if (it == listenerDictionary_.end()) return;
    // A snapshot: listeners registered meanwhile wait for the next post, removed ones are passed
    // over, and no listener is skipped.
    auto snapshot = it->second;
    for (auto& e : snapshot) {
        // Checked just before each call, because an earlier listener of this same post may have
        // removed this one or destroyed its object.
        if (e->removed || !e->listener.IsAlive()) continue;
        try {
            e->listener(sender.Get(), param);
        } catch (const std::exception& ex) {
            Log::Warning(FormatUtils::Format("Error when PostEvent : {0}, message : {1}", {EventIDName(eventID), ex.what()}));
            Log::Warning(ex.what());
        } catch (...) {
            Log::Warning(FormatUtils::Format("Error when PostEvent : {0}, message : {1}", {EventIDName(eventID), "unknown"}));
        }
    }
}

// Looks up without inserting, so asking about an unused id leaves no empty list behind. Callers
// must compare the result with end() before using it.
EventDispatcher::ListenerMap::iterator EventDispatcher::Listeners(EventID eventID, const char* noListener) {
    auto it = listenerDictionary_.find(eventID);
    if (it == listenerDictionary_.end()) Log::Warning(FormatUtils::Format(noListener, {EventIDName(eventID)}));
    return it;
}

void EventDispatcher::RemoveRedundancies() {
    for (auto it = listenerDictionary_.begin(); it != listenerDictionary_.end();) {
        auto& list = it->second;
        // Runs from the back, so an erase shifts only entries already checked: with three entries,
        // i takes 2, 1, 0.
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i]->listener.IsAlive()) {
                list[i]->removed = true;
                list.erase(list.begin() + long(i));
            }
        if (list.empty()) it = listenerDictionary_.erase(it);
        else ++it;
    }
}

void EventDispatcher::ClearAllListener() {
    // Snapshots of running posts keep their entries alive after the clear, so the flag has to be
    // set first to stop the remaining calls.
    for (auto& [id, list] : listenerDictionary_)
        for (auto& e : list) e->removed = true;
    listenerDictionary_.clear();
}

void EventDispatcherExtension::PostEvent(const EventDispatcher::Sender& sender, EventID eventID, const std::any& param) {
    // Without a dispatcher the event is logged and dropped, not kept for later.
    if (!EventDispatcher::Instance) {
        Log::Error("[Event] No event dispatcher: " + EventIDName(eventID) + " is not posted");
        return;
    }
    EventDispatcher::Instance->PostEvent(sender, eventID, param);
}

void EventDispatcherExtension::PostEvent(const EventDispatcher::Sender& sender, EventID eventID) {
    // Listeners receive an any without a value; a by-value any_cast on it throws, which the
    // dispatcher catches and logs as a warning.
    PostEvent(sender, eventID, std::any{});
}
