#pragma once
// The camera moves of the boss scenes: a close-up zoom on a point, its revert, a shake, and the
// switch of touch input on the battle HUD. The battle camera tweens its view (kept inside the
// map's limits); the scenes wait for a move on real time as routines of their own component, so
// a scene that ends (its unit pooled or destroyed) takes its pending completion callbacks with
// it. The asked size is kept here too, where the scenes and tests read it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Boss {

class BossCamera {
public:
    // The camera's size at set-up (the full view).
    static constexpr float FULL_VIEW_SIZE = 6.0f;

    static void ZoomCamera(engine::Component* owner, float size, engine::Vec3 position, float time,
                           std::function<void()> onComplete = {});
    static void RevertZoomCamera(engine::Component* owner, float time, std::function<void()> onComplete = {});
    static void Shake(float time, engine::Vec3 strength);
    static void SetActiveGamePlayGraphic(bool on);
    static bool IsGamePlayGraphicActive() { return graphicActive_; }
    static float Size() { return size_; }
    static bool IsZoomed() { return size_ != FULL_VIEW_SIZE; }
    static int Shakes() { return shakes_; }
    // A new battle starts from the full view with touch on.
    static void Reset();

private:
    static inline bool graphicActive_ = true;
    static inline float size_ = FULL_VIEW_SIZE;
    static inline int shakes_ = 0;
};

// What a boss scene takes from the battle while it plays: battle time (stopped, its scale kept),
// touch on the HUD and the camera's zoom. All of it comes back once: at the scene's own end, or
// at once when the scene is cut short (its unit's life ends).
struct SceneHold {
    float timeScaleCurrent = 1;  // the scale battle time ran at before the scene stopped it
    bool frozen = false, hudTaken = false, zoomed = false;

    // The opening of a scene: battle time stops and the view is taken (the caller zooms).
    void Take();
    // Touch leaves the HUD and the camera is the scene's (the caller zooms).
    void TakeView();
    // The scene's zoom was reverted: touch comes back.
    void GiveView();
    // The scene's end: battle time runs again at its kept scale (1 when none was kept), touch
    // comes back.
    void Release();
    // Cut short: whatever is still taken comes back now, the camera without a move.
    void GiveBack();
};

}  // namespace Boss
