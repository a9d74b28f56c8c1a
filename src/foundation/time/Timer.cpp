/*
 * Measures the time since the last tick on every Update; _lastTime moves on even without a
 * dispatcher, so that second's event is dropped.
 */
#include "foundation/time/Timer.h"

#include "engine/core/Object.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/TimeManager.h"

void Timer::Awake() {
    gameObject()->DontDestroyOnLoad();
    _lastTime = TimeManager::Instance().Now();
}

void Timer::Update() {
    DateTime now = TimeManager::Instance().Now();
    if (now - _lastTime < 1000) return;
    _lastTime = now;
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(d, EventID::NEXT_ONLINE_SECOND);
}
