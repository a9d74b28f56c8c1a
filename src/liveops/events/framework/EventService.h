#pragma once
// The live-event schedule: fetched once per run with "event/get" (again after a restore),
// applied to the saved event records, and the one place that opens an event's screen by its
// EventType. It keeps no saved state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/scenes/NxController.h"
#include "liveops/events/framework/EventType.h"
#include "server/http/endpoints/EventHttpClient.h"

class EventService : public Singleton<EventService> {
public:
    bool IsUpdateEvent = false;
    bool IsNotifyOpenEventScene = false;

    // Fetches and applies the schedule unless it was received in this run; the callback gets
    // whether the schedule is applied.
    void GetAllEvent(std::function<void(bool)> callback, bool isShowLoading);
    // Applies a schedule (nothing: the reply parsed to nothing).
    void UpdateAllEvent(const std::vector<EventDataParse>* list);
    // Applies a reply text: false (logged) when it cannot be read.
    bool ApplyReply(const std::string& text);

    void OpentEvent(EventType type);
    void OpentEvent(EventType type, NxCallBackDelegate callbackCloseScene);
    void ShowEventScene(NxCallBackDelegate callbackCloseScene = {});

    void SetUpdateEvent(bool v) { IsUpdateEvent = v; }
    void SetNotifyOpenEventScene(bool v) { IsNotifyOpenEventScene = v; }

    // The request (tests replace it): the reply text and its HTTP code.
    static inline std::function<void(std::function<void(const std::string&, int)>, bool)> fetch;
    // Runs after every applied schedule (the world map refreshes its badges).
    static inline std::function<void()> onScheduleApplied;

private:
    friend class Singleton<EventService>;
    EventService() = default;
    void Route(EventType type, NxCallBackDelegate callbackCloseScene, bool withCallback);
    void OpenScreen(const std::string& name, NxCallBackDelegate callbackCloseScene, bool needsSyncedClock);
};
