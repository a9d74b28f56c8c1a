/*
 * Settings live in this object's own fields, and each setter passes them on to the Box2D body when
 * there is one, so values set without a body are not lost. Enabling joins the current physics
 * world, which is held weakly; disabling or destruction leaves that same world. Reads of pose and
 * velocity prefer the Box2D body and fall back to the object or the stored fields. Angles are
 * degrees on this side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

Rigidbody2D::~Rigidbody2D() {
    // The lock gives null if the world went first or the body was never enabled; there is then
    // nothing to leave.
    if (auto w = world_.lock()) w->RemoveBody(this, true);
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    // Compared before SetType, since afterwards the two types always match. Box2D clears its own
    // force and torque on a type change, so the held copies go too.
    if (body_->GetType() != ToB2(type_)) DropHeldForces(); // a new kind of body starts without forces
    body_->SetType(ToB2(type_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
    // Mass comes last: SetType and SetFixedRotation recompute it from the fixtures when they
    // change something, which would overwrite mass_. A mass of 4 gives a rotational inertia of 2.
    b2MassData md;
    md.mass = mass_;
    md.center.SetZero();
    md.I = mass_ * 0.5f;
    body_->SetMassData(&md);
    body_->SetAwake(true);  // a resting body that slept is looked at again with its new settings
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    type_ = t;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (body_) {
        if (on) {
            // Start from where the object stands now.
            Vec3 p = object().position();
            body_->SetTransform({p.x, p.y}, object().rotation() * kDeg2Rad);
            writtenPos_ = p.xy();
            writtenRot_ = object().rotation();
        }
        // Done after the transform is set, so the body rejoins the simulation at the object's
        // pose, not where it stopped.
        body_->SetEnabled(on);
    }
    if (gameObject())
        if (auto w = world_.lock())
            for (auto* c : object().GetComponentsInChildren<Collider2D>(true)) w->MarkDirty(c);
}

void Rigidbody2D::SetGravityScale(float g) {
    if (!std::isfinite(g)) return;
    gravityScale_ = g;
    ApplySettings();
}

void Rigidbody2D::SetMass(float m) {
    // Zero is refused because AddForce divides by mass_.
    if (!std::isfinite(m) || m <= 0) {
        Console::Error("[Physics] Rigid body mass must be positive; kept " + std::to_string(mass_));
        return;
    }
    mass_ = m;
    ApplySettings();
}

void Rigidbody2D::SetDrag(float d) {
    if (!std::isfinite(d) || d < 0) return;
    drag_ = d;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    ApplySettings();
}

Vec2 Rigidbody2D::velocity() const {
    // Steps change the velocity inside Box2D, so velocity_ may be stale while a body exists.
    if (body_) {
        b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float d) {
    if (!std::isfinite(d)) return;
    angularVelocity_ = d;
    if (body_) body_->SetAngularVelocity(d * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!Finite(f) || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        // Both branches change velocity by f / mass: an impulse of (6, 0) on mass 2 adds (3, 0).
        if (body_) body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
        else velocity_ += f / mass_;
    } else {
        // Forces add up here until a step takes them.
        pendingForce_ += f;
    }
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!std::isfinite(t) || type_ != RigidbodyType2D::Dynamic || freezeRotation_) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
    else {
        // Box2D sums torques itself; heldTorque_ mirrors that sum. Passing true wakes a sleeping
        // body, which would otherwise ignore the torque.
        body_->ApplyTorque(t, true);
        heldTorque_ += t;
        torquePending_ = true;
    }
}

Vec2 Rigidbody2D::position() const {
    if (body_) {
        b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return gameObject() ? object().position().xy() : Vec2{};
}

void Rigidbody2D::OnEnable() {
    auto w = PhysicsWorld::CurrentShared();
    world_ = w;
    w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (auto w = world_.lock()) w->RemoveBody(this);
}

void Rigidbody2D::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("bodyType"); it != f.end()) {
        // A non-string value becomes empty text and ends in the error branch instead of throwing.
        std::string t = it->is_string() ? it->get<std::string>() : "";
        if (t == "Dynamic") SetBodyType(RigidbodyType2D::Dynamic);
        else if (t == "Kinematic") SetBodyType(RigidbodyType2D::Kinematic);
        else if (t == "Static") SetBodyType(RigidbodyType2D::Static);
        else Console::Error("[Physics] Unknown bodyType " + it->dump() + "; kept Dynamic");
    }
    // Values go through the setters, so their range checks still hold: a mass of 0 is a number,
    // but SetMass rejects it.
    auto num = [&](const char* key, auto setter) {
        if (auto it = f.find(key); it != f.end()) {
            if (it->is_number()) setter(it->template get<float>());
            else Console::Error(std::string("[Physics] Field \"") + key + "\" is not a number: " + it->dump());
        }
    };
    num("gravityScale", [&](float v) { SetGravityScale(v); });
    num("mass", [&](float v) { SetMass(v); });
    num("drag", [&](float v) { SetDrag(v); });
    if (auto it = f.find("simulated"); it != f.end() && it->is_boolean()) SetSimulated(it->get<bool>());
    if (auto it = f.find("freezeRotation"); it != f.end() && it->is_boolean()) SetFreezeRotation(it->get<bool>());
}

} // namespace engine
