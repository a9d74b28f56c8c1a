#pragma once
// A routine's wait for a delay that may be zero: `seconds` of battle time, or one frame when there
// is nothing to wait, so that what follows never runs in the frame that started the routine.
#include "engine/core/Routine.h"

struct WaitOrNextFrame {
    explicit WaitOrNextFrame(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle h) const {
        if (seconds > 0) engine::WaitForSeconds(seconds).await_suspend(h);
        else engine::NextFrame{}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};
