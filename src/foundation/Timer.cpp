/*
 * Posts NEXT_ONLINE_SECOND when at least 1000 clock units have passed since the last mark.
 */
#include "foundation/Timer.h"

#include "engine/core/Object.h"
#include "foundation/EventDispatcher.h"
#include "foundation/TimeManager.h"

void Timer::Awake() {
    gameObject()->DontDestroyOnLoad();
    _lastTime = TimeManager::Instance().Now();
}

void Timer::Update() {
    DateTime now = TimeManager::Instance().Now();
    if (now - _lastTime < 1000) return;
    // Restarting from now drops any excess: a gap of 3500 posts one event, not three.
    _lastTime = now;
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(d, EventID::NEXT_ONLINE_SECOND);
}
