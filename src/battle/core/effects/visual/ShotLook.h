#pragma once
// ShotLook: the picture of a shot in flight, drawn where the shot's hit is settled elsewhere
// (a tower whose hit lands as it fires, a skill whose hit is timed by the skill). It flies
// from a point to a unit (following it) or to a point, straight or on an arc, turns along its
// way, and goes when it arrives. It has no collider and takes part in no battle rule.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseUnit;

class ShotLook : public engine::Component {
public:
    // The angle (degrees) the picture points at when it is not turned: the package's shots
    // are drawn pointing north-east, round ones do not turn.
    float pictureAngle = 45;
    bool turns = true;

    // A flight of `time` seconds from `from` to `to` (a unit's body, followed while it lives)
    // or to `at`; `arc` lifts the middle of the path by that many world units.
    static ShotLook* Launch(const std::string& sprite, engine::Vec3 from, BaseUnit* to, float time, float arc = 0,
                            float size = 0.45f);
    static ShotLook* Launch(const std::string& sprite, engine::Vec3 from, engine::Vec3 at, float time, float arc = 0,
                            float size = 0.45f);
    // Shots in flight now (tests and the windowed check).
    static int InFlight() { return inFlight_; }

    void Update() override;
    void OnDestroy() override;
    float Progress() const { return time_ > 0 ? elapsed_ / time_ : 1; }
    engine::Vec3 End() const;

private:
    static ShotLook* Make(const std::string& sprite, engine::Vec3 from, float time, float arc, float size);
    static inline int inFlight_ = 0;
    engine::Vec3 from_, at_;
    engine::Ref<BaseUnit> to_;
    bool follows_ = false, counted_ = false;
    float time_ = 0, elapsed_ = 0, arc_ = 0;
};
