/*
 * Moves or turns an object a little each frame, for effects set up in templates. MoveCircle
 * advances an angle by game time and writes the local position from its sine and cosine, so the
 * parent can move freely underneath. ForcusMovementDirect instead reads the rigid body's velocity
 * and sets the rotation.
 */
#include "battle/interface/hud/MotionHelpers.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

void MoveCircle::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "speed", speed, "width", width, "height", height, "timeCounterInit", timeCounterInit);
    // A missing or non-integer type keeps the default. An unknown number is stored as it is, and
    // Step then leaves the object still.
    if (auto it = f.find("moveCircleType"); it != f.end() && it->is_number_integer())
        moveCircleType = static_cast<MoveCircleType>(it->get<int>());
    TemplateReads::Read(f, "isReverseMove", isReverseMove);
}

void MoveCircle::OnEnable() {
    gameObject()->SetLocalPosition({0, 0, 0});
    timeCounter = timeCounterInit;
}

void MoveCircle::OnDisable() { gameObject()->SetLocalPosition({0, 0, 0}); }

void MoveCircle::Update() {
    if (engine::Time::timeScale() <= 0) return;
    Step(engine::Time::deltaTime());
}

void MoveCircle::Step(float dt) {
    engine::Object& o = object();
    switch (moveCircleType) {
    case MoveCircleType::RotationZ: {
        timeCounter += dt * speed;
        const float s = std::sin(timeCounter);
        // At a quarter turn with height 2 the position is about (0, 2, 0.2).
        o.SetLocalPosition({std::cos(timeCounter) * width, s * height, s * height / 10});
        break;
    }
    case MoveCircleType::RotationY: {
        timeCounter += isReverseMove ? -dt * speed : dt * speed;
        const float c = std::cos(timeCounter);
        o.SetLocalPosition({o.localPosition().x, c * width, c * width / 10});
        break;
    }
    default: break;
    }
}

void ForcusMovementDirect::Update() {
    // The flag, not the reference, marks the lookup as done, so an object without a body is
    // searched only once.
    if (!looked_) {
        body_ = gameObject()->GetComponent<engine::Rigidbody2D>();
        looked_ = true;
    }
    engine::Rigidbody2D* body = body_.Get();
    if (!body) return;
    const engine::Vec2 v = body->velocity();
    if (v.x == 0 && v.y == 0) return;
    // Up is the object's +y axis: rotate by the velocity's angle less a quarter turn.
    constexpr float kDegrees = 57.29577951f;
    // Velocity (0, 1) gives 90 - 90 = 0, no turn; (1, 0) gives -90.
    object().SetRotation(std::atan2(v.y, v.x) * kDegrees - 90.0f);
}

void RegisterMotionHelperComponents() {
    engine::ComponentRegistry::Register<MoveCircle>("MoveCircle");
    engine::ComponentRegistry::Register<ForcusMovementDirect>("ForcusMovementDirect");
}
