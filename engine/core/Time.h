#pragma once
// Frame time of the current runtime. A window frame uses real elapsed time; a headless frame is
// a fixed 1/60 s (real time included), so a headless run is reproducible.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since start
    double unscaledTime = 0;          // unscaled seconds since start
    double realtimeSinceStartup = 0;  // real seconds since start-up
    double timeSinceLevelLoadBase = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    int captureFrameRate = 0;         // above 0: every frame advances 1/captureFrameRate s
    int64_t frameCount = 0;
};

namespace detail {
// The time of the current runtime (a still one while there is none), kept by the runtime as it
// becomes current: every frame step of every unit reads the frame's delta.
inline TimeState g_noRuntimeTime;
inline TimeState* g_currentTime = &g_noRuntimeTime;
} // namespace detail

class Time {
public:
    static float deltaTime() { return detail::g_currentTime->deltaTime; }
    static float unscaledDeltaTime() { return detail::g_currentTime->unscaledDeltaTime; }
    static float timeScale() { return detail::g_currentTime->timeScale; }
    static void SetTimeScale(float s);
    static double time() { return detail::g_currentTime->time; }
    static double unscaledTime() { return detail::g_currentTime->unscaledTime; }
    static double realtimeSinceStartup() { return detail::g_currentTime->realtimeSinceStartup; }
    static double timeSinceLevelLoad();
    static int64_t frameCount() { return detail::g_currentTime->frameCount; }
    static int targetFrameRate() { return detail::g_currentTime->targetFrameRate; }
    static void SetTargetFrameRate(int fps);
    // A fixed capture rate: while above 0, each frame's game time advances exactly 1/fps s,
    // however long the frame really took (real time since start-up stays real). 0 turns it off.
    static int captureFrameRate() { return detail::g_currentTime->captureFrameRate; }
    static void SetCaptureFrameRate(int fps);
};

} // namespace engine
