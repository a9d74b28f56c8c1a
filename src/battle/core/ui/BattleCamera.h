#pragma once
// BattleCamera: the battle's camera as the floors under the HUD see it (a boss's zoom moves its
// object, the waves ask where it looks). The HUD's CameraController is the one battle camera;
// it registers itself when it wakes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BattleCamera : public engine::Component {
public:
    static BattleCamera* Instance() { return current_.Get(); }
    virtual engine::Vec3 Position() const = 0;
    // The half-height the view was set up with for this map (the full view).
    virtual float FullViewSize() const = 0;
    // The map's zoom range and edges (world units): the view stays inside them.
    virtual void Setup(float minOrtho, float maxOrtho, float topBound, float bottomBound, float leftBound,
                       float rightBound) = 0;
    // A scripted close-up on real time (it runs while the battle is paused): the view moves to
    // `target`, kept inside the map's limits, and its half-height to `size`, both over
    // `duration` seconds; `done` runs when the size is reached. The player cannot pan until the
    // close-up is reverted.
    virtual void ZoomCamera(float size, engine::Vec3 target, float duration, std::function<void()> done) = 0;
    // Back to the full view over `duration` seconds (the view returns to the close-up's point in
    // 1 s); `done` runs when the size is reached, and the player may pan again `duration` seconds
    // of battle time later.
    virtual void RevertZoomCamera(float duration, std::function<void()> done) = 0;
    // Shakes the view by up to `strength` per axis for `duration` seconds; it comes to rest inside
    // the map's limits.
    virtual void Shake(float duration, engine::Vec3 strength, int vibrato = 10, float randomness = 0) = 0;

    // A light shake of the drawn picture only (an impact, a heavy blow): what a tap hits, the
    // view's position and its limits stay as they are.
    virtual void LookShake(float duration, float strength) = 0;

protected:
    static inline engine::Ref<BattleCamera> current_;
};
