#pragma once
// Posts the app-wide event of the next online second once per second of the game clock. Kept
// across scene loads. Ticks are at least a second apart; missed seconds are not made up, and
// after the clock moves backwards no tick comes until it is a full second past the last one.
#include "engine/core/Component.h"
#include "foundation/time/DateTime.h"

class Timer : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    DateTime LastTime() const { return _lastTime; }

private:
    DateTime _lastTime;
};
