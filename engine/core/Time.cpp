/*
 * Writes go to the current runtime's TimeState, or to the shared g_noRuntimeTime while there is
 * none; negative scales and capture rates become 0.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& T() { return *detail::g_currentTime; }
} // namespace

void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
double Time::timeSinceLevelLoad() { return T().time - T().timeSinceLevelLoadBase; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
void Time::SetCaptureFrameRate(int fps) { T().captureFrameRate = fps < 0 ? 0 : fps; }

} // namespace engine
