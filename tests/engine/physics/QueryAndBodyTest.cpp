/*
 * Drives the engine's 2D physics through its public calls: ray, point, circle and pointer queries
 * against placed colliders, then bodies stepped frame by frame. A test starts a Runtime with a
 * step of 1/60 second, creates objects through static calls that take no runtime, and compares
 * what it reads back with hand-worked numbers, counted messages or a Box2D world run alongside.
 * The Runtime therefore comes before the objects. Motion and trigger enters need a step or a run
 * of frames, while several query tests ask straight after placing their colliders. Gravity and
 * time scale are set through static calls too, so a change reaches whatever is stepped after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

using namespace engine;

namespace {
// Scene for the query tests. The runtime is a member, so it exists before Box or Circle can create
// anything. Boxes are made triggers and circles are left solid; the tests expect queries to find
// both kinds.
struct World {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    Collider2D* Box(const char* name, Vec3 pos, int layer, Vec2 size = {1, 1}) {
        Object* o = Object::Create(name);
        o->SetPosition(pos);
        o->SetLayer(layer);
        auto* b = o->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        b->SetTrigger(true);
        return b;
    }
    Collider2D* Circle(const char* name, Vec3 pos, int layer, float r) {
        Object* o = Object::Create(name);
        o->SetPosition(pos);
        o->SetLayer(layer);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        return c;
    }
};

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the contents. Each hit must carry a collider, as it is dereferenced without a check.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->object().name());
    return out;
}
using Names_t = std::vector<std::string>;
} // namespace

TEST(Raycast, AllHitsNearestFirstWithMaskAndDistance) {
    World w;
    // Boxes are 1 wide, so their near faces are at x = 5.5, 1.5 and 3.5. The far one is created
    // first so that creation order can't pass for distance order.
    w.Box("far", {6, 0, 0}, 8);
    w.Box("near", {2, 0, 0}, 8);
    w.Box("tower", {4, 0, 0}, 9);
    // Its lowest point is at y = 2.5, so a ray along y = 0 misses it although its layer is in the
    // masks.
    w.Circle("off", {4, 3, 0}, 8, 0.5f);
    struct Case { LayerMask mask; float distance; Names_t expect; };
    // A distance of 4 reaches the tower's face at 3.5 but not the far one at 5.5; a distance of 1
    // ends before the near face at 1.5. A mask that names just layer 10 matches nothing here.
    for (const Case& c : {Case{Physics2D::GetMask({8}), Physics2D::kInfinity, {"near", "far"}},
                          Case{Physics2D::GetMask({8, 9}), Physics2D::kInfinity, {"near", "tower", "far"}},
                          Case{Physics2D::GetMask({8, 9}), 4.0f, {"near", "tower"}},
                          Case{Physics2D::GetMask({8, 9}), 1.0f, {}},
                          Case{Physics2D::GetMask({10}), Physics2D::kInfinity, {}}}) {
        auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, c.distance, c.mask);
        EXPECT_EQ(Names(hits), c.expect) << "mask " << c.mask << " distance " << c.distance;
    }
    // The direction has length 2 on purpose: the distance must come back in world units, 1.5, and
    // not as a multiple of the direction, which would be 0.75.
    auto first = Physics2D::Raycast({0, 0}, {2, 0}, Physics2D::kInfinity, Physics2D::GetMask({8, 9}));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(first.point.x, 1.5f, 1e-4f);
    // The normal points out of the face that was hit, back against the ray.
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-4f);
}

TEST(Raycast, ZeroDirectionIsAPointTestAndStartingInsideHitsAtZero) {
    World w;
    w.Box("ground", {0, 0, 0}, 8, {10, 10});
    w.Box("area", {1, 1, 0}, 9, {2, 2});
    // Ground covers -5 to 5 and area 0 to 2 on both axes, so the point lies in both. With no
    // direction there is no distance to sort by, which leaves creation order.
    auto point = Physics2D::RaycastAll({1.5f, 1.5f}, {0, 0}, Physics2D::kInfinity, kAllLayers);
    EXPECT_EQ(Names(point), (Names_t{"ground", "area"})); // creation order
    EXPECT_FALSE(Physics2D::Raycast({20, 20}, {0, 0}, 100, kAllLayers));
    // The mask leaves out the area box, whose corner lies exactly on this origin and would make
    // the result depend on an edge.
    auto inside = Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::GetMask({8}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
}

TEST(Raycast, DefaultMaskLeavesOutTheIgnoreRaycastLayerAndSeesTransformsAsTheyAreNow) {
    World w;
    // Layer 2 is the one the default mask leaves out: the next two lines ask the same question
    // with and without the default.
    Collider2D* a = w.Box("carried", {0, 0, 0}, 2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, kAllLayers), a);
    // Both the layer and the place change, so the hit at (5, 5) needs the new value of each.
    a->object().SetLayer(8);
    a->object().SetPosition({5, 5, 0});
    w.rt.Step();
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), a);
    // No step follows: a disabled collider must be gone from queries at once.
    a->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST(Raycast, CameraRayPicksFrontFirstAndCircleOverlap) {
    World w;
    // The circle with the larger z is created first, so the expected order can come only from
    // depth along the ray.
    w.Circle("back", {0, 0, 0.5f}, 8, 1);
    w.Circle("front", {0.2f, 0, -0.3f}, 8, 1);
    w.Circle("elsewhere", {5, 0, 0}, 8, 1);
    // The ray runs along z through x = 0, y = 0. It passes z = -0.3 before z = 0.5, and misses the
    // third circle, which spans x from 4 to 6.
    auto hits = Physics2D::GetRayIntersectionAll({0, 0, -10}, {0, 0, 1});
    EXPECT_EQ(Names(hits), (Names_t{"front", "back"}));
    // This circle reaches from x = 2.9 to 4.1: past the edge at 4, but well clear of the other
    // two, which end at 1 and 1.2.
    auto around = Physics2D::OverlapCircleAll({3.5f, 0}, 0.6f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]->object().name(), "elsewhere");
}

TEST(Raycast, ColliderToObjectAndIds) {
    World w;
    Collider2D* a = w.Circle("a", {0, 0, 0}, 8, 1);
    Collider2D* b = w.Circle("b", {0, 0, 0}, 8, 1);
    EXPECT_NE(a->instanceId(), b->instanceId());
    EXPECT_EQ(a->gameObject()->name(), "a");
    // The collider was added with no body on its object. The body added next must be found by the
    // same collider without adding it again.
    EXPECT_EQ(a->attachedRigidbody(), nullptr);
    auto* rb = a->object().AddComponent<Rigidbody2D>();
    EXPECT_EQ(a->attachedRigidbody(), rb);
}

namespace {
// The arc launch of thrown bullets: the velocity that brings a body of mass 1 to `end` in `t`.
void ArcLaunch(Object& o, Rigidbody2D& body, Vec2 start, Vec2 end, float t) {
    // Solves end = start + v * t + g * t * t / 2 for v. That gives v.x = d.x / t and v.y = (d.y -
    // g * t * t / 2) / t, whose ratio is the tangent taken below.
    Vec2 d = end - start;
    // A straight vertical throw would divide by zero. The 0.01 moves the landing point sideways by
    // as much, which the caller's tolerance of 0.02 covers.
    if (d.x == 0) d.x = 0.01f;
    // The scale is read here, so it must be set on the body before the launch.
    float g = Physics2D::gravity().y * body.gravityScale();
    float theta = std::atan((d.y - 0.5f * g * t * t) / d.x);
    o.SetRotation(theta * kRad2Deg);
    // atan gives angles between -90 and 90 degrees, so a throw to the left gets a negative impulse
    // that flips the direction. With gravity -9.81, scale 2, d = (-4, 2) and t = 0.8, the angle is
    // about -64 degrees, the impulse about -11.5, and the velocity comes out as (-5, 10.35).
    // Impulse equals speed only because the mass is 1.
    float impulse = d.x / (std::cos(theta) * t);
    body.AddForce(Vec2{std::cos(theta), std::sin(theta)} * impulse, ForceMode2D::Impulse);
}
} // namespace

TEST(Bodies, BallisticThrowLandsAtItsEndPoint) {
    struct Case { Vec2 start, end; float t, gravityScale; };
    for (const Case& c : {Case{{0, 0}, {5, 0}, 1.0f, 1}, Case{{0, 0}, {-4, 2}, 0.8f, 2}, Case{{1, 1}, {1, -3}, 0.6f, 1},
                          Case{{-2, 3}, {6, -1}, 1.5f, 0.5f}}) {
        Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
        Object* o = Object::Create("rock");
        o->SetPosition({c.start.x, c.start.y, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetGravityScale(c.gravityScale);
        ArcLaunch(*o, *body, c.start, c.end, c.t);
        // Rounded, not cut: a product a hair below a whole number of frames would otherwise lose a
        // frame and end short of the target.
        int frames = static_cast<int>(std::lround(c.t * 60));
        rt.RunFrames(frames);
        // Semi-implicit steps miss the exact arc by g * t * dt / 2.
        float tol = std::fabs(Physics2D::gravity().y * c.gravityScale) * c.t / 60.0f + 0.02f;
        // No force acts along x, so the allowance is small: 0.02 for the nudge of a vertical throw
        // plus 1% of the width.
        EXPECT_NEAR(o->position().x, c.end.x, 0.02f + std::fabs(c.end.x - c.start.x) * 0.01f);
        // The tolerance is twice the expected miss plus 0.02. At gravity -9.81 the first throw
        // misses by about 0.08 and is allowed about 0.18.
        EXPECT_NEAR(o->position().y, c.end.y, tol) << "to " << c.end.x << "," << c.end.y;
    }
}

TEST(Bodies, KindsSimulationAndTimeScale) {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    auto make = [](const char* n) {
        Object* o = Object::Create(n);
        return o->AddComponent<Rigidbody2D>();
    };
    auto* dyn = make("dyn");
    auto* kin = make("kin");
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    // One unit per second for 60 frames should give x = 1, with y unchanged as gravity doesn't act
    // on a kinematic body.
    kin->SetVelocity({1, 0});
    auto* stat = make("stat");
    stat->SetBodyType(RigidbodyType2D::Static);
    auto* off = make("off");
    // The velocity is set after simulation is switched off: it must be stored without moving the
    // object.
    off->SetSimulated(false);
    off->SetVelocity({3, 0});
    rt.RunFrames(60);
    EXPECT_LT(dyn->object().position().y, -4.0f); // fell about g/2
    EXPECT_NEAR(kin->object().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(kin->object().position().y, 0);
    EXPECT_EQ(stat->object().position().y, 0);
    EXPECT_EQ(off->object().position().x, 0);
    EXPECT_EQ(off->velocity().x, 3); // kept for when it is simulated again

    // Moved from code: the body continues from there. Time scale 0 stops everything.
    kin->object().SetPosition({10, 0, 0});
    // The kinematic body still has its velocity of 1, so staying at 10 shows that the pause stops
    // it, not a lost velocity. The 30 frames after the pause then add 0.5.
    Time::SetTimeScale(0);
    rt.RunFrames(10);
    EXPECT_EQ(kin->object().position().x, 10);
    Time::SetTimeScale(1);
    rt.RunFrames(30);
    EXPECT_NEAR(kin->object().position().x, 10.5f, 1e-3f);

    // The falling body has speed by now. Without gravity it must keep that speed, neither gaining
    // more nor being stopped.
    Physics2D::SetGravity({0, 0});
    Vec2 v = dyn->velocity();
    rt.RunFrames(10);
    EXPECT_NEAR(dyn->velocity().y, v.y, 1e-4f);
}

TEST(Bodies, TriggerOnABodyThatIsNotSimulatedReportsNothing) {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    int enters = 0, exits = 0;
    Object* arrow = Object::Create("arrow");
    arrow->SetLayer(11);
    auto* body = arrow->AddComponent<Rigidbody2D>();
    // Arrow and enemy both stay at the origin, so they overlap throughout and only the simulated
    // switch can cause an exit or a new enter.
    body->SetGravityScale(0);
    auto* c = arrow->AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    struct Count : Component {
        int* in; int* out;
        void Awake() override {
            OnMessage("OnTriggerEnter2D", [this] { ++*in; });
            OnMessage("OnTriggerExit2D", [this] { ++*out; });
        }
    };
    auto* cnt = arrow->AddComponent<Count>();
    // The handlers read these pointers when a message arrives, not in Awake, so it is enough to
    // set them before the first step.
    cnt->in = &enters;
    cnt->out = &exits;
    Object* enemy = Object::Create("enemy");
    enemy->SetLayer(8);
    enemy->AddComponent<CircleCollider2D>();
    rt.Step();
    EXPECT_EQ(enters, 1);
    body->SetSimulated(false);
    // The exit is checked after a step; this test doesn't settle whether it was told sooner.
    rt.Step();
    EXPECT_EQ(exits, 1);
    body->SetSimulated(true);
    rt.Step();
    EXPECT_EQ(enters, 2);
}

namespace {
// Counts the trigger enters and exits its object hears of.
struct TriggerCount : Component {
    int* in = nullptr;
    int* out = nullptr;
    // Adds the counter to an object and points it at the caller's integers. Call it before the
    // first step that may report, since the handlers dereference without a check.
    static void On(Object* o, int& enters, int& exits) {
        auto* c = o->AddComponent<TriggerCount>();
        c->in = &enters;
        c->out = &exits;
    }
    void Awake() override {
        OnMessage("OnTriggerEnter2D", [this] { ++*in; });
        OnMessage("OnTriggerExit2D", [this] { ++*out; });
    }
};

// Kinematic, so gravity leaves it at the origin. All that is built on it overlaps the whole time,
// and a change in the counts comes from parenting alone.
Object* KinematicBody(const char* name) {
    Object* o = Object::Create(name);
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    return o;
}

// Two kinematic bodies: a cart, and a wall with a solid circle of its own (layer 8).
std::pair<Object*, Object*> CartAndWall() {
    // The cart gets no collider of its own: what pairs with the wall's circle is the probe hung
    // below it.
    Object* cart = KinematicBody("cart");
    Object* wall = KinematicBody("wall");
    wall->SetLayer(8);
    wall->AddComponent<CircleCollider2D>();
    return {cart, wall};
}

// A counted trigger circle (layer 11) under `parent`.
Object* Probe(Object* parent, int& enters, int& exits) {
    Object* probe = Object::Create("probe", parent);
    probe->SetLayer(11);
    probe->AddComponent<CircleCollider2D>()->SetTrigger(true);
    TriggerCount::On(probe, enters, exits);
    return probe;
}
} // namespace

// Colliders under one body never pair: a trigger moved from under one body to under another
// (settled, its pose the same) pairs by the body it is under now, both ways.
TEST(Bodies, AColliderMovedUnderAnotherBodyPairsByItsNewBody) {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    int enters = 0, exits = 0;
    auto [cart, wall] = CartAndWall();
    Object* probe = Probe(cart, enters, exits);
    rt.RunFrames(3);
    ASSERT_EQ(enters, 1);
    // Nothing moves, yet the pair must end, because probe and wall circle now share a body. Back
    // under the cart they belong to different bodies again and a second enter is due.
    probe->SetParent(wall);  // now under the wall's own body
    rt.RunFrames(3);
    EXPECT_EQ(exits, 1);
    probe->SetParent(cart);
    rt.RunFrames(3);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 1);
}

// The same two levels below the object that moves: a rig carrying an arm carrying the trigger
// goes from under one body to under another, then out from under both, then back.
TEST(Bodies, AColliderBelowAMovedAncestorPairsByItsNewBody) {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    int enters = 0, exits = 0;
    auto [cart, wall] = CartAndWall();
    Object* rig = Object::Create("rig", cart);
    Object* arm = Object::Create("arm", rig);
    Probe(arm, enters, exits);
    rt.RunFrames(3);
    ASSERT_EQ(enters, 1);
    // The counts are running totals since the start of the test, not the change made by one move.
    struct Move {
        Object* under;
        int enters, exits;
    };
    // Under the wall the pair ends (1, 1). Out in the scene the probe has no body and pairs again
    // (2, 1). Going on to the cart changes nothing, since neither place is under the wall's body.
    // The last move ends the pair (2, 2).
    for (const Move& m : {Move{wall, 1, 1}, Move{nullptr, 2, 1}, Move{cart, 2, 1}, Move{wall, 2, 2}}) {
        rig->SetParent(m.under);
        rt.RunFrames(3);
        EXPECT_EQ(enters, m.enters) << "under " << (m.under ? m.under->name() : "the scene");
        EXPECT_EQ(exits, m.exits) << "under " << (m.under ? m.under->name() : "the scene");
    }
}

TEST(LayerSettingsData, BadTextKeepsSafeDefaults) {
    ConsoleCapture cap;
    LayerSettings s;
    // Text that can't be parsed returns false and logs, and the settings stay usable: layers 3 and
    // 4 still meet.
    EXPECT_FALSE(s.LoadFromText("not json", "test"));
    EXPECT_TRUE(cap.Contains("[Physics]"));
    EXPECT_TRUE(s.Meets(3, 4));
    // Cleared so that the count below covers the second load alone.
    cap.Clear();
    // Valid JSON with unusable entries still loads: the pair with 40, the "x" and the worded
    // gravity are logged, three lines in all, while the pair 8 and 11 and the layer name are
    // taken.
    EXPECT_TRUE(s.LoadFromText(R"({"meets": [[8, 11], [40, 1], "x"], "gravity": "down", "layers": {"8": "Enemy"}})", "test"));
    EXPECT_EQ(cap.Count("[Physics]"), 3);
    // Asked in the other order than the text gives it: meeting is symmetric. Once a list is
    // loaded, a pair it doesn't name, such as 8 with 8, no longer meets.
    EXPECT_TRUE(s.Meets(11, 8));
    EXPECT_FALSE(s.Meets(8, 8));
    EXPECT_EQ(s.NameToLayer("Enemy"), 8);
    EXPECT_EQ(s.gravityY(), -9.81f);
}

TEST(Bodies, ThrownTriggerMeetsItsTargetOnlyAfterItsLayerSwitch) {
    // An arrow flies on layer 0 over an enemy and takes the enemies' hit layer for the second
    // half of its flight: only the enemy near the end point is reported.
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
    std::vector<std::string> hits;
    auto enemy = [&](const char* name, Vec3 p) {
        Object* e = Object::Create(name);
        e->SetLayer(8);
        e->SetPosition(p);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    };
    // The arc passes x = 1.5 at about y = 0.92, some 0.28 from this centre and well within the
    // radii's sum of 0.6. The arrow does overlap this enemy; only its layer keeps that from being
    // reported.
    enemy("early", {1.5f, 1.2f, 0});
    enemy("target", {6, 0, 0});
    Object* arrow = Object::Create("arrow");
    struct Hit : Component {
        std::vector<std::string>* hits;
        void Awake() override {
            OnMessage("OnTriggerEnter2D",
                      [this](const std::any& a) { hits->push_back(std::any_cast<Collider2D*>(a)->object().name()); });
        }
    };
    arrow->AddComponent<Hit>()->hits = &hits;
    auto* c = arrow->AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    c->SetRadius(0.2f);
    auto* body = arrow->AddComponent<Rigidbody2D>();
    ArcLaunch(*arrow, *body, {0, 0}, {6, 0}, 1.0f);
    // Half the flight: the arrow is near x = 3, clear of the early enemy, so the layer switch
    // can't report that one late.
    rt.RunFrames(30);
    EXPECT_TRUE(hits.empty());
    arrow->SetLayer(11);
    // One frame short of landing, x is about 5.9, already inside the target's reach of 0.6.
    rt.RunFrames(29);
    EXPECT_EQ(hits, (std::vector<std::string>{"target"}));

    // Mass divides an impulse.
    Object* heavy = Object::Create("heavy");
    auto* hb = heavy->AddComponent<Rigidbody2D>();
    hb->SetMass(2);
    hb->SetGravityScale(0);
    hb->AddForce({4, 0}, ForceMode2D::Impulse);
    // No step has run: an impulse changes the velocity at once, here by 4 / 2.
    EXPECT_NEAR(hb->velocity().x, 2, 1e-5f);
    hb->AddForce({120, 0}); // a force over one frame: 120 / 2 / 60 more
    rt.Step();
    EXPECT_NEAR(hb->velocity().x, 3, 1e-4f);
}

TEST(Raycast, ClickOnAColliderReleasedOverIt) {
    World w;
    Collider2D* sheep = w.Circle("sheep", {0, 0, 0}, 0, 1);
    // On the same line of sight but deeper, so the pointer must pick the sheep in front of it.
    w.Circle("behind", {0, 0, 1}, 0, 1);
    std::vector<std::string> log;
    struct Clicks : Component {
        std::vector<std::string>* log;
        void Awake() override {
            // The name is captured as a pointer. That works because string literals live as long
            // as the program.
            for (const char* m : {"OnMouseDown", "OnMouseUp", "OnMouseUpAsButton"})
                OnMessage(m, [this, m] { log->push_back(object().name() + " " + m); });
        }
    };
    sheep->object().AddComponent<Clicks>()->log = &log;
    const Vec3 forward{0, 0, 1};
    Physics2D::PointerClick(true, {0.2f, 0, -10}, forward);
    Physics2D::PointerClick(false, {0.3f, 0, -10}, forward);
    EXPECT_EQ(log, (std::vector<std::string>{"sheep OnMouseDown", "sheep OnMouseUp", "sheep OnMouseUpAsButton"}));
    log.clear();
    // The release at x = 5 is off the sheep's radius of 1. The pressed object still hears the
    // release, but not the message for a press and release on the same collider.
    Physics2D::PointerClick(true, {0.2f, 0, -10}, forward);
    Physics2D::PointerClick(false, {5, 0, -10}, forward); // released elsewhere
    EXPECT_EQ(log, (std::vector<std::string>{"sheep OnMouseDown", "sheep OnMouseUp"}));
    log.clear();
    // Silence here also shows that the earlier release ended the press and left no object
    // remembered.
    Physics2D::PointerClick(false, {0, 0, -10}, forward); // a release without a press
    EXPECT_TRUE(log.empty());
}

// A body that has stood still for a while is taken out of the solver; every way of moving it
// again must move it exactly as it moves a body pushed in its first frame.
TEST(Bodies, ABodyThatRestedMovesAgainAsAFreshOneDoes) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float gravityScale;
        void (*push)(Rigidbody2D&);
    };
    const Case cases[] = {
        {"velocity", RigidbodyType2D::Kinematic, 0, [](Rigidbody2D& b) { b.SetVelocity({2, -1}); }},
        {"turn", RigidbodyType2D::Kinematic, 0, [](Rigidbody2D& b) { b.SetAngularVelocity(90); }},
        {"force", RigidbodyType2D::Dynamic, 0, [](Rigidbody2D& b) { b.AddForce({30, 10}); }},
        {"impulse", RigidbodyType2D::Dynamic, 0, [](Rigidbody2D& b) { b.AddForce({1, 2}, ForceMode2D::Impulse); }},
        {"torque", RigidbodyType2D::Dynamic, 0, [](Rigidbody2D& b) { b.AddTorque(40); }},
        {"gravity on again", RigidbodyType2D::Dynamic, 0, [](Rigidbody2D& b) { b.SetGravityScale(1); }},
        {"world gravity", RigidbodyType2D::Dynamic, 1, [](Rigidbody2D&) { Physics2D::SetGravity({3, -2}); }},
    };
    for (const Case& c : cases) {
        // Runs one case in a runtime of its own, resting for the given frames before the push,
        // then always moving for 20. Any difference between two runs comes from the rest alone.
        auto run = [&](int restFrames) {
            Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
            Object* o = Object::Create("body");
            o->SetPosition({1, 2, 0});
            auto* b = o->AddComponent<Rigidbody2D>();
            b->SetBodyType(c.type);
            b->SetGravityScale(c.gravityScale);
            // This case keeps its gravity scale of 1, so it can rest only if the world's gravity
            // is off until the push sets it.
            if (c.gravityScale != 0) Physics2D::SetGravity({0, 0});
            rt.RunFrames(restFrames);
            c.push(*b);
            rt.RunFrames(20);
            return std::pair<Vec3, float>{o->position(), o->rotation()};
        };
        auto fresh = run(0), rested = run(30);
        // Exact comparison on purpose: a push that took hold one frame late, or by another path of
        // arithmetic, would show here.
        EXPECT_EQ(rested.first.x, fresh.first.x) << c.name;
        EXPECT_EQ(rested.first.y, fresh.first.y) << c.name;
        EXPECT_EQ(rested.second, fresh.second) << c.name;
        // Without this check the test would also pass if neither body moved at all.
        EXPECT_TRUE(fresh.first.x != 1 || fresh.first.y != 2 || fresh.second != 0) << c.name << " did not move";
    }
}

// A collider that stood still for a few frames skips its shape refresh; whatever moves it after
// that (its own transform, an ancestor's, a new parent, its own shape) is read at the next frame.
TEST(Raycast, ASettledColliderReadsItsNewShapeAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Object& parent, Object& other, Object& self, BoxCollider2D& box)> change;
        // A point inside the bar after the change. Except for the case with no change, it is
        // picked near an edge the change should move.
        Vec2 nowInside;
        bool oldPlaceLeft; // (0.9, 0), inside the bar before the change, is outside after it
    };
    // The bar covers x from -1 to 1. Turned by 90 degrees, it holds (0, 0.9) instead of (0.9, 0);
    // scaled by 3 it reaches 3 and holds 2.5; offset by 4 it covers 3 to 5 and holds 4.9.
    // Re-parented with its local pose kept, it sits around the other object at x = 10 and holds
    // 10.9.
    const std::vector<Case> cases{
        {"nothing", [](Object&, Object&, Object&, BoxCollider2D&) {}, {0.9f, 0}, false},
        {"moved", [](Object&, Object&, Object& s, BoxCollider2D&) { s.SetPosition({5, 0, 0}); }, {5, 0}, true},
        {"turned", [](Object&, Object&, Object& s, BoxCollider2D&) { s.SetRotation(90); }, {0, 0.9f}, true},
        {"scaled", [](Object&, Object&, Object& s, BoxCollider2D&) { s.SetLocalScale({3, 1}); }, {2.5f, 0}, false},
        {"parent moved", [](Object& p, Object&, Object&, BoxCollider2D&) { p.SetPosition({0, 5, 0}); }, {0.9f, 5}, true},
        {"parent turned", [](Object& p, Object&, Object&, BoxCollider2D&) { p.SetRotation(90); }, {0, 0.9f}, true},
        {"re-parented", [](Object&, Object& q, Object& s, BoxCollider2D&) { s.SetParent(&q, false); }, {10.9f, 0}, true},
        {"offset", [](Object&, Object&, Object&, BoxCollider2D& b) { b.SetOffset({4, 0}); }, {4.9f, 0}, true},
        {"resized", [](Object&, Object&, Object&, BoxCollider2D& b) { b.SetSize({6, 0.2f}); }, {2.9f, 0}, false},
    };
    for (const Case& c : cases) {
        Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
        Object* parent = Object::Create("parent");
        Object* other = Object::Create("other");
        other->SetPosition({10, 0, 0});
        Object* self = Object::Create("bar", parent);
        auto* box = self->AddComponent<BoxCollider2D>();
        box->SetSize({2, 0.2f}); // along x, from -1 to 1
        rt.RunFrames(3);
        // Three frames let the collider settle. The check makes sure that the later answers start
        // from a bar that was really found.
        ASSERT_EQ(Physics2D::OverlapPoint({0.9f, 0}), box) << c.name;
        c.change(*parent, *other, *self, *box);
        // The first frame must read the change; the second must not fall back to the old shape
        // once refreshes may be skipped again.
        for (int frame = 0; frame < 2; ++frame) {
            rt.Step();
            EXPECT_EQ(Physics2D::OverlapPoint(c.nowInside), box) << c.name << " frame " << frame;
            if (c.oldPlaceLeft) {
                EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr) << c.name << " frame " << frame;
            }
        }
    }
}

// The bodies' step moves every kind of body exactly as Box2D's own world step moves a body
// that touches nothing: the same bits of position, angle and velocity after many frames, with
// gravity, damping, forces and torques, a frozen rotation, and speeds past the per-step limits.
TEST(Bodies, StepMovesEveryBodyAsBox2DsOwnWorldStepDoes) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float gravityScale, mass, drag;
        bool freezeRotation;
        Vec2 velocity;
        float degPerSec;
        Vec2 force;   // every frame
        float torque; // every frame
    };
    // The fast cases exceed Box2D's caps of 2 units and a quarter turn per step: 150 and -90 units
    // a second make about 2.9 units a step, and 7000 degrees a second about 117 degrees.
    const Case cases[] = {
        {"falling", RigidbodyType2D::Dynamic, 1, 1, 0, false, {2.5f, 7}, 30, {}, 0},
        {"heavy, damped, pushed", RigidbodyType2D::Dynamic, 0.5f, 3, 0.7f, false, {-1, 3}, -45, {0.3f, 1.1f}, 0.4f},
        {"frozen rotation", RigidbodyType2D::Dynamic, 2, 1, 0, true, {1, 1}, 0, {0, 0.2f}, 0.5f},
        {"faster than a step may move", RigidbodyType2D::Dynamic, 0, 1, 0, false, {150, -90}, 7000, {}, 0},
        {"kinematic", RigidbodyType2D::Kinematic, 1, 1, 0, false, {0.7f, -0.3f}, 90, {}, 0},
        {"fast kinematic", RigidbodyType2D::Kinematic, 1, 1, 0, false, {-200, 10}, -9000, {}, 0},
    };
    for (const Case& c : cases) {
        Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, GW_ASSETS_DIR}};
        Object* o = Object::Create("body");
        o->SetPosition({0.25f, 1.5f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(c.type);
        rb->SetGravityScale(c.gravityScale);
        rb->SetMass(c.mass);
        rb->SetDrag(c.drag);
        rb->SetFreezeRotation(c.freezeRotation);
        rb->SetVelocity(c.velocity);
        rb->SetAngularVelocity(c.degPerSec);

        // The same body alone in a world of Box2D's, set up the way the component sets its own.
        b2World ref({Physics2D::gravity().x, Physics2D::gravity().y});
        // Sleep is off in the world and in the body, so that the reference is never halted by a
        // rule of its own.
        ref.SetAllowSleeping(false);
        b2BodyDef def;
        def.type = c.type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(0.25f, 1.5f);
        def.allowSleep = false;
        b2Body* b = ref.CreateBody(&def);
        b->SetGravityScale(c.gravityScale);
        b->SetLinearDamping(c.drag);
        // This must equal the damping the component gives its body, or the spinning cases would
        // drift apart.
        b->SetAngularDamping(0.05f);
        // Before the mass and the velocities: Box2D recomputes the mass from the fixtures here, of
        // which there are none, and clears the spin when the flag changes.
        b->SetFixedRotation(c.freezeRotation);
        b2MassData md;
        md.mass = c.mass;
        md.center.SetZero();
        // Half the mass, as for a solid disc of radius 1: a mass of 3 gives 1.5. The torque cases
        // depend on it.
        md.I = c.mass * 0.5f;
        b->SetMassData(&md);
        b->SetLinearVelocity({c.velocity.x, c.velocity.y});
        // The component takes degrees per second, Box2D radians.
        b->SetAngularVelocity(c.degPerSec * kDeg2Rad);

        // Forces are given anew each frame because Box2D clears them after its step. Both sides
        // get the same values before either one steps.
        for (int frame = 0; frame < 90; ++frame) {
            if (c.force.x != 0 || c.force.y != 0) {
                rb->AddForce(c.force);
                b->ApplyForceToCenter({c.force.x, c.force.y}, true);
            }
            if (c.torque != 0) {
                rb->AddTorque(c.torque);
                b->ApplyTorque(c.torque, true);
            }
            rt.Step();
            // The iteration counts serve contacts and joints. This world has none, so they don't
            // affect the result.
            ref.Step(1.0f / 60.0f, 8, 3);
        }
        EXPECT_EQ(rb->position().x, b->GetPosition().x) << c.name;
        EXPECT_EQ(rb->position().y, b->GetPosition().y) << c.name;
        EXPECT_EQ(rb->velocity().x, b->GetLinearVelocity().x) << c.name;
        EXPECT_EQ(rb->velocity().y, b->GetLinearVelocity().y) << c.name;
        // Box2D's radians are converted by one multiplication, so even the rounding has to agree
        // with the component's degrees.
        EXPECT_EQ(rb->angularVelocity(), b->GetAngularVelocity() * kRad2Deg) << c.name;
        EXPECT_EQ(o->rotation(), b->GetAngle() * kRad2Deg) << c.name;
    }
}
