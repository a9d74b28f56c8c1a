#pragma once
// Two small motions that battle templates put on their objects, run on the engine's own frame
// update (outside the battle update loop):
//   MoveCircle: circles its object around the parent on an ellipse in the screen plane
//     (RotationZ, depth z = y / 10) or swings it up and down (RotationY). It keeps still while
//     the game speed is 0. Enabling it puts the object back on the parent and the angle at
//     `timeCounterInit`; disabling it puts the object back on the parent.
//   ForcusMovementDirect: turns its object so that its up axis points along its rigid body's
//     velocity (the body is looked up on first use); a body at rest leaves the heading alone.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody2D;
}

enum class MoveCircleType : int { RotationZ = 0, RotationY = 1 };

class MoveCircle : public engine::Component {
public:
    float speed = 1;  // radians per second
    float width = 1, height = 1;
    MoveCircleType moveCircleType = MoveCircleType::RotationZ;
    float timeCounterInit = 0;
    bool isReverseMove = false;
    float timeCounter = 0;

    // Template fields: "speed", "width", "height", "moveCircleType", "timeCounterInit", "isReverseMove".
    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One step of `dt` seconds of game time.
    void Step(float dt);
};

class ForcusMovementDirect : public engine::Component {
public:
    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> body_;
    bool looked_ = false;
};

// Makes MoveCircle and ForcusMovementDirect known to the templates.
void RegisterMotionHelperComponents();
