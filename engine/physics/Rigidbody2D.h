#pragma once
// A 2D rigid body on a scene object: the physics step moves the object by the body's velocity
// under the world gravity times its gravity scale. Body kinds: Dynamic (gravity, forces,
// impulses), Kinematic (moves by its velocity only), Static (does not move). Moving the object's
// transform from code places the body there before the next step. A body that is not simulated
// keeps still and keeps its velocity.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degPerSec);
    // Force: applied over the next step (N). Impulse: changes velocity at once by impulse / mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Body position (x, y) now.
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const nlohmann::json& fields) override;

private:
    friend class PhysicsWorld;
    void ApplySettings();
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_;          // kept while there is no body
    float angularVelocity_ = 0;
    std::weak_ptr<PhysicsWorld> world_;
    b2Body* body_ = nullptr;
    Vec2 pendingForce_;      // applied over the next step
    bool torquePending_ = false;  // a torque the body holds for the next step
    // The force and torque the body holds until a step moves the bodies (or it sleeps).
    Vec2 heldForce_;
    float heldTorque_ = 0;
    void DropHeldForces() {
        heldForce_ = {};
        heldTorque_ = 0;
    }
    Vec2 writtenPos_;        // pose the last step wrote to the object
    float writtenRot_ = 0;
};

} // namespace engine
