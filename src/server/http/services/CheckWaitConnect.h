#pragma once
// The wait of a screen that cannot work offline. A component on the screen's no-connection
// overlay object: while the device is offline the overlay stays up and the component looks every
// 0.2 s (real time); once online it hides the overlay, rolls the day over when the clock is
// synced, and lets the screen go on with the clock's synced flag. Disabling the component (or
// leaving the screen) ends the wait without calling back.
#include <functional>

#include "engine/core/Component.h"

class CheckWaitConnect : public engine::Component {
public:
    static constexpr float POLL_SECONDS = 0.2f;

    void CheckConnect(std::function<void(bool)> callback);
    void Update() override;
    void OnDisable() override;


    bool checkConnect = false;
    bool IsWaiting() const { return polling_; }

private:
    void Finish();
    std::function<void(bool)> callback;
    bool polling_ = false;
    float waited_ = 0;
};
