#pragma once
// The 2D physics of the current runtime: world gravity, layer settings, ray casts and point
// tests. The world is made on first use and steps in the runtime's FramePhase::Physics hook,
// before Start and Update, on scaled time: while the time scale is 0 nothing steps and no
// trigger is reported (exits caused by disabling still are, at once). One step, in this order:
//   1. bodies are placed where code moved their objects,
//   2. bodies advance by the scaled frame time (sub-steps of at most 1/60 s),
//   3. objects with bodies take the bodies' poses,
//   4. collider shapes are brought up to date and overlapping pairs found,
//   5. trigger reports are delivered: exits first, then enters, each in the order of the
//      colliders' creation (the same inputs give the same reports in the same order).
// A collider that is disabled, whose object is deactivated or destroyed, reports its exits at
// once (to both sides, its own object included). A layer change, a size change or enabling a
// collider takes effect at the next step.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// A mask value meaning "the layers that queries look at by default" (all but the ignored ones).
constexpr LayerMask kDefaultQueryLayers = 0u;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static LayerSettings& layers();
    static bool GetIgnoreLayerCollision(int a, int b) { return !layers().Meets(a, b); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static int NameToLayer(const std::string& name) { return layers().NameToLayer(name); }
    static LayerMask GetMask(std::initializer_list<int> layerNumbers);

    // Ray casts along `direction` up to `distance`. A zero direction is a point test at
    // `origin`. A ray that starts inside a collider hits it at distance 0. Hits come nearest
    // first; colliders at the same distance in the order of their creation.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = kDefaultQueryLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                LayerMask mask = kDefaultQueryLayers);
    // Colliders containing a point, in the order of their creation.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultQueryLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kDefaultQueryLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kDefaultQueryLayers);
    // A 3D ray (from a camera through a screen point) against the colliders, each taken in the
    // plane z of its object: hits nearest along the ray first. For an orthographic camera this
    // is every collider under the point, front (smaller z) first.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Vec3 origin, Vec3 direction, float distance = kInfinity,
                                                           LayerMask mask = kDefaultQueryLayers);
    static RaycastHit2D GetRayIntersection(Vec3 origin, Vec3 direction, float distance = kInfinity,
                                           LayerMask mask = kDefaultQueryLayers);

    // Clicks on colliders: whoever owns the pointer and the camera calls this with the camera
    // ray through the pointer when a press starts (down) and when it ends (!down). The
    // frontmost collider under the pointer (default query layers) gets "OnMouseDown" on the
    // press; on the release the pressed one gets "OnMouseUp", and "OnMouseUpAsButton" as well
    // when the release is over it again (Object::SendMessage, no argument).
    static void PointerClick(bool down, Vec3 rayOrigin, Vec3 rayDirection);

    // Runs a physics step now (tests, tools); the frame loop does this by itself.
    static void Simulate(float dt);
    // Number of overlapping reported pairs (diagnostics).
    static size_t TouchingPairCount();
};

} // namespace engine
