#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Add(const std::string& s) {
        if (g_log) g_log->push_back(id + ":" + s);
    }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    Runtime rt;
    std::vector<std::string> log;
};
} // namespace

TEST_F(ObjectTest, LifecycleOrderOfHooks) {
    struct Case {
        const char* name;
        std::function<void(Runtime&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"added to an active object, then one frame",
         [](Runtime& r) {
             Object::Create("a")->AddComponent<Recorder>();
             r.Step();
         },
         {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}},
        {"added to an inactive object: nothing until activated",
         [](Runtime& r) {
             auto* o = Object::Create("a");
             o->SetActive(false);
             o->AddComponent<Recorder>();
             r.Step();
             o->SetActive(true);
         },
         {"r:Awake", "r:OnEnable"}},
        {"deactivate and reactivate: Start runs once",
         [](Runtime& r) {
             auto* o = Object::Create("a");
             o->AddComponent<Recorder>();
             r.Step();
             o->SetActive(false);
             o->SetActive(true);
             r.Step();
         },
         {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnEnable", "r:Update",
          "r:LateUpdate"}},
        {"destroy: disable before destroy, at the end of the frame",
         [](Runtime& r) {
             auto* o = Object::Create("a");
             o->AddComponent<Recorder>();
             Object::Destroy(o);
             if (g_log) g_log->push_back("queued");
             r.Step();
         },
         {"r:Awake", "r:OnEnable", "queued", "r:OnDisable", "r:OnDestroy"}},
        {"disabled component: Awake but no OnEnable or Update",
         [](Runtime& r) {
             auto* o = Object::Create("a");
             o->SetActive(false);
             auto* c = o->AddComponent<Recorder>();
             c->SetEnabled(false);
             o->SetActive(true);
             r.Step();
         },
         {"r:Awake"}},
    };
    for (auto& c : cases) {
        Runtime local;
        log.clear();
        c.act(local);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(ObjectTest, SetActiveCascadesThroughChildren) {
    auto* parent = Object::Create("p");
    auto* child = Object::Create("c", parent);
    auto* rc = child->AddComponent<Recorder>();
    rc->id = "child";
    EXPECT_TRUE(child->activeInHierarchy());
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(rc->isActiveAndEnabled());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "child:OnDisable", "child:OnEnable"}));
}

TEST_F(ObjectTest, DeferredDestructionAndWeakHandles) {
    auto* parent = Object::Create("p");
    auto* child = Object::Create("c", parent);
    auto* comp = child->AddComponent<Recorder>();
    Ref<Object> rp(parent), rc(child);
    Ref<Recorder> rcomp(comp);
    uint64_t id = child->instanceId();

    Object::Destroy(parent);
    Object::Destroy(parent); // twice is harmless
    EXPECT_TRUE(rp);         // still there until the end of the frame
    EXPECT_TRUE(parent->destroyPending());
    rt.Step();
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rcomp);
    // Ids are never reused.
    auto* again = Object::Create("c");
    EXPECT_GT(again->instanceId(), id);

    // A deactivated object still exists.
    Ref<Object> ra(again);
    again->SetActive(false);
    rt.Step();
    EXPECT_TRUE(ra);
}

TEST_F(ObjectTest, RemoveComponentRunsItsHooksOnly) {
    auto* o = Object::Create("a");
    auto* a = o->AddComponent<Recorder>();
    auto* b = o->AddComponent<Recorder>();
    a->id = "a";
    b->id = "b";
    rt.Step();
    log.clear();
    o->RemoveComponent(a);
    EXPECT_EQ(o->GetComponent<Recorder>(), b);
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
}

TEST_F(ObjectTest, LookUps) {
    auto* root = Object::Create("root");
    auto* a = Object::Create("a", root);
    auto* b = Object::Create("b", a);
    b->SetTag("Enemy");
    auto* rec = b->AddComponent<Recorder>();
    EXPECT_EQ(root->FindChild("a/b"), b);
    EXPECT_EQ(root->FindChild("a/x"), nullptr);
    EXPECT_EQ(root->FindDescendant("b"), b);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    EXPECT_TRUE(rt.FindObjectsWithTag("Enemy").empty()); // inactive objects are not found by tag
    a->SetActive(true);
    ASSERT_EQ(rt.FindObjectsWithTag("Enemy").size(), 1u);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), rec);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rec);
}

namespace {
struct Named {
    virtual ~Named() = default;
    int mark = 7;
};
class Base : public Component {};
class Derived : public Base {};
// The component part is not first in this one, so its other part lies at an offset.
class Mixed : public Named, public Derived {
public:
    int own = 11;
};
} // namespace

// Component searches by type: every kind of base (the class itself, a base, a second base of a
// class that derives from two) on objects holding several kinds, asked again and again, the
// answers kept between asks staying right for each object.
TEST_F(ObjectTest, SearchesByTypeFindEveryBaseAgainAndAgain) {
    std::vector<Object*> objects;
    std::vector<Mixed*> mixed;
    for (int i = 0; i < 3; ++i) {
        auto* o = Object::Create("o" + std::to_string(i));
        o->AddComponent<Recorder>();
        if (i != 1) mixed.push_back(o->AddComponent<Mixed>());
        else o->AddComponent<Derived>();
        objects.push_back(o);
    }
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        for (int i : {0, 2}) {
            Object* o = objects[size_t(i)];
            Mixed* m = mixed[i == 0 ? 0 : 1];
            EXPECT_EQ(o->GetComponent<Mixed>(), m);
            EXPECT_EQ(o->GetComponent<Derived>(), static_cast<Derived*>(m));
            EXPECT_EQ(o->GetComponent<Base>(), static_cast<Base*>(m));
            Named* n = o->GetComponent<Named>();
            ASSERT_EQ(n, static_cast<Named*>(m));
            EXPECT_EQ(n->mark, 7);
            EXPECT_EQ(o->GetComponents<Base>().size(), 1u);
            EXPECT_EQ(o->GetComponents<Component>().size(), 2u);
        }
        EXPECT_EQ(objects[1]->GetComponent<Mixed>(), nullptr);
        EXPECT_EQ(objects[1]->GetComponent<Named>(), nullptr);
        EXPECT_NE(objects[1]->GetComponent<Base>(), nullptr);
        EXPECT_EQ(objects[1]->GetComponent<Recorder>(), objects[1]->GetComponents<Recorder>().front());
        std::vector<Named*> all;
        for (Object* o : objects)
            for (Named* n : o->GetComponents<Named>()) all.push_back(n);
        EXPECT_EQ(all, (std::vector<Named*>{mixed[0], mixed[1]}));
    }
    EXPECT_EQ(mixed[1]->own, 11);
}

TEST_F(ObjectTest, TransformWorldAndLocal) {
    auto* p = Object::Create("p");
    p->SetLocalPosition({10, 0, 1});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2});
    auto* c = Object::Create("c", p);
    c->SetLocalPosition({1, 0, 0.5f});
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 1.5, 1e-4);
    c->SetPosition({10, 4, 0});
    EXPECT_NEAR(c->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(c->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
    // Mirroring with a negative x scale.
    auto* m = Object::Create("m");
    m->SetLocalScale({-1, 1});
    auto* mc = Object::Create("mc", m);
    mc->SetLocalPosition({3, 0, 0});
    EXPECT_NEAR(mc->position().x, -3, 1e-4);
    // Reparenting keeps the world pose.
    mc->SetParent(nullptr, true);
    EXPECT_NEAR(mc->position().x, -3, 1e-4);
}

// World poses are kept between reads: after any change to an ancestor (or a new parent), every
// descendant reads exactly what a chain built afresh with the same local poses reads.
TEST_F(ObjectTest, KeptWorldPosesFollowEveryChangeAbove) {
    struct Pose {
        Vec3 p;
        float r;
        Vec2 s;
    };
    auto read = [](Object* o) { return Pose{o->position(), o->rotation(), o->lossyScale()}; };
    auto fresh = [](Object* leaf) {
        // The same local poses, parent by parent, on new objects never read before.
        std::vector<Object*> chain;
        for (Object* o = leaf; o; o = o->parent()) chain.insert(chain.begin(), o);
        Object* copy = nullptr;
        for (Object* o : chain) {
            copy = Object::Create(o->name() + "'", copy);
            copy->SetLocalPosition(o->localPosition());
            copy->SetLocalRotation(o->localRotation());
            copy->SetLocalScale(o->localScale());
        }
        return copy;
    };
    struct Case {
        const char* what;
        void (*change)(Object* a, Object* b, Object* c, Object* other);
    };
    const Case cases[] = {
        {"root moves", [](Object* a, Object*, Object*, Object*) { a->SetLocalPosition({3.3f, -1.7f, 0.25f}); }},
        {"root turns", [](Object* a, Object*, Object*, Object*) { a->SetLocalRotation(33.3f); }},
        {"root scales", [](Object* a, Object*, Object*, Object*) { a->SetLocalScale({-1.5f, 0.7f}); }},
        {"middle moves in world", [](Object*, Object* b, Object*, Object*) { b->SetPosition({0.1f, 0.2f, 0.3f}); }},
        {"middle turns in world", [](Object*, Object* b, Object*, Object*) { b->SetRotation(-71.0f); }},
        {"middle changes parent", [](Object*, Object* b, Object*, Object* other) { b->SetParent(other, true); }},
        {"middle keeps its local pose under a new parent",
         [](Object*, Object* b, Object*, Object* other) { b->SetParent(other, false); }},
        {"leaf becomes a root", [](Object*, Object*, Object* c, Object*) { c->SetParent(nullptr, true); }},
        {"leaf moves by a step", [](Object*, Object*, Object* c, Object*) { c->Translate({0.01f, 0.02f, 0}); }},
        // Moves keep the turn and scale part of the local matrix; a turn or scale remakes it.
        {"leaf turns, then moves before a read",
         [](Object*, Object*, Object* c, Object*) {
             c->SetLocalRotation(40.0f);
             c->SetPosition({0.4f, -0.2f, 0.1f});
         }},
        {"leaf moves, then scales before a read",
         [](Object*, Object*, Object* c, Object*) {
             c->SetLocalPosition({0.4f, -0.2f, 0.1f});
             c->SetLocalScale({0.5f, -2.0f});
         }},
        {"leaf moves again and again after reads",
         [](Object*, Object*, Object* c, Object*) {
             for (int i = 0; i < 5; ++i) {
                 c->SetPosition(c->position() + Vec3{0.013f, -0.007f, 0});
                 (void)c->position();
             }
             c->SetLocalRotation(-15.0f);
             (void)c->position();
             c->SetLocalPosition({-0.3f, 0.6f, 0.2f});
         }},
        // A unit that moves every frame while only it is read, then one of its parts is read.
        {"root moves again after only the root was read",
         [](Object* a, Object*, Object*, Object*) {
             a->SetLocalPosition({3.3f, -1.7f, 0.25f});
             (void)a->position();
             a->SetLocalPosition({2.1f, -0.4f, 0.25f});
             (void)a->position();
             a->SetLocalRotation(8.0f);
         }},
        {"root moves again after the leaf was read",
         [](Object* a, Object*, Object* c, Object*) {
             a->SetLocalPosition({3.3f, -1.7f, 0.25f});
             (void)c->position();
             a->SetLocalPosition({2.1f, -0.4f, 0.25f});
         }},
        {"root moves again after the middle was read",
         [](Object* a, Object* b, Object*, Object*) {
             a->SetLocalPosition({3.3f, -1.7f, 0.25f});
             (void)b->position();
             a->SetLocalRotation(-5.0f);
         }},
        {"a new leaf joins between two moves",
         [](Object* a, Object* b, Object* c, Object* other) {
             a->SetLocalPosition({3.3f, -1.7f, 0.25f});
             (void)a->position();
             other->SetLocalPosition({1, 1, 0});
             (void)other->position();
             c->SetParent(other, false);
             (void)c->position();
             c->SetParent(b, false);
             a->SetLocalPosition({2.1f, -0.4f, 0.25f});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* other = Object::Create("other");
        other->SetLocalPosition({-4, 2, 1});
        other->SetLocalRotation(12.5f);
        auto* a = Object::Create("a");
        a->SetLocalPosition({1.1f, 2.2f, 0.5f});
        a->SetLocalRotation(17.0f);
        a->SetLocalScale({1.25f, 0.8f});
        auto* b = Object::Create("b", a);
        b->SetLocalPosition({0.7f, -0.3f, 0.1f});
        b->SetLocalRotation(-23.0f);
        auto* c = Object::Create("c", b);
        c->SetLocalPosition({0.05f, 0.9f, 0.2f});
        c->SetLocalScale({-1, 1});
        // Every pose read (and kept) before the change.
        for (Object* o : {a, b, c, other}) read(o);
        k.change(a, b, c, other);
        for (Object* o : {a, b, c}) {
            Pose got = read(o), want = read(fresh(o));
            EXPECT_EQ(got.p, want.p) << o->name();
            EXPECT_EQ(got.r, want.r) << o->name();
            EXPECT_EQ(got.s, want.s) << o->name();
            Vec2 probe{0.3f, -0.6f};
            EXPECT_EQ(o->TransformPoint(probe), fresh(o)->TransformPoint(probe)) << o->name();
        }
    }
}

// A pose under containers at the origin (unmoved, unturned, unscaled: the usual holders of
// units) has the bits of the walk from the object up to its root, the signs of zeros and the
// non-numbers included; and a container that leaves the origin, or comes back, is followed.
TEST_F(ObjectTest, PosesUnderContainersAtTheOriginHaveTheWalksBits) {
    struct Pose {
        Vec3 local;
        float rotation;
        Vec2 scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    auto walk = [](const Object* o, Vec2 probe) {
        // x' = a x + c y + tx, y' = b x + d y + ty, composed from the object upwards.
        auto local = [](const Object* p) {
            float r = p->localRotation() * kDeg2Rad;
            float cs = std::cos(r), sn = std::sin(r);
            Vec2 s = p->localScale();
            Vec3 l = p->localPosition();
            return std::vector<float>{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, l.x, l.y};
        };
        std::vector<float> m = local(o);
        float z = o->localPosition().z, r = o->localRotation();
        Vec2 s = o->localScale();
        for (const Object* p = o->parent(); p; p = p->parent()) {
            std::vector<float> q = local(p);
            m = {q[0] * m[0] + q[2] * m[1],        q[1] * m[0] + q[3] * m[1],        q[0] * m[2] + q[2] * m[3],
                 q[1] * m[2] + q[3] * m[3],        q[0] * m[4] + q[2] * m[5] + q[4], q[1] * m[4] + q[3] * m[5] + q[5]};
            z += p->localPosition().z;
            r += p->localRotation();
            s = {s.x * p->localScale().x, s.y * p->localScale().y};
        }
        return std::vector<float>{m[4], m[5], z, r, s.x, s.y, m[0] * probe.x + m[2] * probe.y + m[4],
                                  m[1] * probe.x + m[3] * probe.y + m[5]};
    };
    auto read = [](const Object* o, Vec2 probe) {
        Vec3 p = o->position();
        Vec2 s = o->lossyScale(), t = o->TransformPoint(probe);
        return std::vector<float>{p.x, p.y, p.z, o->rotation(), s.x, s.y, t.x, t.y};
    };
    auto bits = [](const std::vector<float>& v) {
        std::vector<uint32_t> out;
        for (float f : v) out.push_back(std::bit_cast<uint32_t>(f));
        return out;
    };
    const Pose origin{{0, 0, 0}, 0, {1, 1}};
    struct Chain {
        const char* what;
        std::vector<Pose> above;  // from the root down to the leaf's parent
    } chains[] = {
        {"one container", {origin}},
        {"three containers", {origin, origin, origin}},
        {"a container at x -0", {origin, {{-0.0f, 0, 0}, 0, {1, 1}}}},
        {"a container turned by -0", {{{0, 0, 0}, -0.0f, {1, 1}}, origin}},
        {"containers under a moved, turned root", {{{2.5f, -1.0f, 0.5f}, 30.0f, {1, 1}}, origin, origin}},
        {"a mirrored container", {origin, {{0, 0, 0}, 0, {-1, 1}}}},
    };
    const Pose leaves[] = {
        {{1.5f, -2.25f, 0.3f}, 0, {1, 1}},
        {{-0.0f, -0.0f, -0.0f}, -0.0f, {1, 1}},
        {{-0.0f, 2.0f, 0}, 0, {1, 1}},
        {{2.0f, -0.0f, -0.0f}, -0.0f, {-0.0f, 1}},
        {{0, 0, 0}, 0, {1, 1}},
        {{0.75f, 3.0f, 0}, 90.0f, {1, 1}},
        {{-4.0f, 0.5f, 0}, -0.0f, {-1, 1}},
        {{1, 1, 0}, 180.0f, {0, 2}},
        {{nan, 1, 0}, 0, {1, 1}},
        {{1, inf, 0}, 0, {1, 1}},
        {{tiny, -tiny, 0}, 45.0f, {1, -0.0f}},
    };
    const Vec2 probe{0.3f, -0.6f};
    for (const Chain& ch : chains) {
        SCOPED_TRACE(ch.what);
        Object* parent = nullptr;
        std::vector<Object*> above;
        for (const Pose& p : ch.above) {
            parent = Object::Create("holder", parent);
            parent->SetLocalPosition(p.local);
            parent->SetLocalRotation(p.rotation);
            parent->SetLocalScale(p.scale);
            above.push_back(parent);
        }
        for (size_t i = 0; i < std::size(leaves); ++i) {
            SCOPED_TRACE("leaf " + std::to_string(i));
            Object* leaf = Object::Create("leaf", parent);
            leaf->SetLocalPosition(leaves[i].local);
            leaf->SetLocalRotation(leaves[i].rotation);
            leaf->SetLocalScale(leaves[i].scale);
            EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe)));
            // A move of the leaf alone, then the top container off the origin and back.
            leaf->SetPosition(leaf->position() + Vec3{0.125f, -0.5f, 0});
            EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe))) << "after a move";
            Object* top = above.front();
            Vec3 was = top->localPosition();
            top->SetLocalPosition({1.0f, 0.25f, 0});
            EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe))) << "top moved";
            top->SetLocalPosition(was);
            EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe))) << "top back";
            Object::Destroy(leaf);
        }
        // A leaf read before a container in the middle turns follows the turn.
        Object* leaf = Object::Create("leaf", parent);
        leaf->SetLocalPosition({1, 2, 0});
        (void)leaf->position();
        above.back()->SetLocalRotation(90.0f);
        EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe))) << "a container turned after a read";
        above.back()->SetLocalRotation(0.0f);
        EXPECT_EQ(bits(read(leaf, probe)), bits(walk(leaf, probe))) << "and turned back";
    }
}

TEST_F(ObjectTest, DeliveryByName) {
    struct Receiver : Component {
        int hits = 0;
        int last = 0;
        void Awake() override {
            OnMessage("Hit", [this](const std::any& a) {
                ++hits;
                if (auto* v = std::any_cast<int>(&a)) last = *v;
            });
            OnMessage("Ping", [this] { ++hits; });
        }
    };
    auto* o = Object::Create("o");
    auto* r1 = o->AddComponent<Receiver>();
    auto* r2 = o->AddComponent<Receiver>();
    o->AddComponent<Recorder>(); // no handler: fine
    EXPECT_EQ(o->SendMessage("Hit", 7), 2);
    EXPECT_EQ(r1->last, 7);
    EXPECT_EQ(o->SendMessage("Ping"), 2);
    EXPECT_EQ(o->SendMessage("Nobody"), 0);
    EXPECT_EQ(r2->hits, 2);
    auto* child = Object::Create("child", o);
    child->AddComponent<Receiver>();
    EXPECT_EQ(o->BroadcastMessage("Ping"), 3);
    o->SetActive(false);
    EXPECT_EQ(o->SendMessage("Ping"), 0);
}

TEST_F(ObjectTest, ExceptionInUpdateIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    Object::Create("t")->AddComponent<Thrower>();
    auto* r = Object::Create("r")->AddComponent<Recorder>();
    r->id = "after";
    rt.Step();
    Console::SetEchoToStderr(true);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "after:Update"), log.end());
}

TEST_F(ObjectTest, ApplicationPauseReachesComponents) {
    struct P : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = Object::Create("p")->AddComponent<P>();
    rt.SetApplicationPause(true);
    rt.SetApplicationPause(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

// The frame calls Update and LateUpdate in creation order, whatever was disabled and enabled
// again since, and only on what is started, enabled and active.
TEST_F(ObjectTest, FramePassesKeepCreationOrderThroughEnableAndDisable) {
    struct OnlyLate : Component {
        void LateUpdate() override { g_log->push_back("late:LateUpdate"); }
    };
    struct Private : Component {
    private:
        void Update() override { g_log->push_back("private:Update"); }
    };
    ComponentRegistry::Register<Recorder>("ObjectTestRecorder");
    std::vector<Recorder*> r;
    for (const char* id : {"a", "b", "c"}) {
        r.push_back(Object::Create(id)->AddComponent<Recorder>());
        r.back()->id = id;
    }
    Object::Create("late")->AddComponent<OnlyLate>();
    Object::Create("private")->AddComponent<Private>();
    auto* byName = static_cast<Recorder*>(Object::Create("n")->AddComponentByName("ObjectTestRecorder"));
    byName->id = "n";
    rt.Step();
    r[0]->SetEnabled(false);
    r[1]->gameObject()->SetActive(false);
    r[1]->gameObject()->SetActive(true);
    r[0]->SetEnabled(true);
    r[2]->gameObject()->SetActive(false);
    log.clear();
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:Update", "private:Update", "n:Update", "a:LateUpdate",
                                             "b:LateUpdate", "late:LateUpdate", "n:LateUpdate"}));
}

// The frame lists keep the places of freed components for a while (they are closed up once a
// good share of them is free): a freed component is never stepped, the others keep their order,
// and components made in between, or enabled again, take their right places.
TEST_F(ObjectTest, FreedComponentsLeaveThePassesAtOnceAndTheRestKeepTheirOrder) {
    std::vector<Recorder*> r;
    auto make = [&](const std::string& id) {
        r.push_back(Object::Create(id)->AddComponent<Recorder>());
        r.back()->id = id;
    };
    for (int i = 0; i < 12; ++i) make(std::string(1, char('a' + i)));
    rt.Step();
    auto updates = [&] {
        log.clear();
        rt.Step();
        std::string order;
        for (auto& s : log)
            if (s.size() > 7 && s.compare(s.size() - 7, 7, ":Update") == 0) order += s.substr(0, s.size() - 7);
        return order;
    };
    struct Step { std::function<void()> act; const char* order; size_t count; };
    const std::vector<Step> steps{
        {[&] { Object::Destroy(r[1]->gameObject()); }, "acdefghijkl", 11},           // one hole
        {[&] { Object::Destroy(r[4]); make("m"); }, "acdfghijklm", 11},               // a hole and a newcomer
        {[&] { r[2]->SetEnabled(false); }, "adfghijklm", 11},
        {[&] { r[2]->SetEnabled(true); make("n"); }, "acdfghijklmn", 12},
        {[&] { for (int i : {5, 6, 7}) Object::Destroy(r[size_t(i)]->gameObject()); }, "acdijklmn", 9}, // closed up
        {[&] { make("o"); Object::Destroy(r[0]); }, "cdijklmno", 9},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        rt.FlushDestroyed();
        EXPECT_EQ(updates(), steps[i].order) << "step " << i;
        EXPECT_EQ(rt.componentCount(), steps[i].count) << "step " << i;
    }
}

// What an Update does to the lists while the pass walks them: a component made now starts and
// updates from the next frame on; one disabled now is skipped in this very pass.
TEST_F(ObjectTest, ComponentsMadeOrDisabledDuringAPassTakeEffectInOrder) {
    struct Spawner : Component {
        Recorder* later = nullptr;
        void Update() override {
            if (!later) return;
            later->SetEnabled(false);
            later = nullptr;
            for (int i = 0; i < 40; ++i) // enough to move the list
                Object::Create("spawned")->AddComponent<Recorder>()->id = "s";
        }
    };
    auto* spawner = Object::Create("spawner")->AddComponent<Spawner>();
    auto* target = Object::Create("target")->AddComponent<Recorder>();
    target->id = "t";
    rt.Step();
    log.clear();
    spawner->later = target;
    rt.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "t:Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:Update"), 0); // made in this pass
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:LateUpdate"), 0);
    log.clear();
    rt.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:Start"), 40);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:Update"), 40);
}

// Readers that keep the pose version of their last look (the physics colliders) skip objects
// whose version did not move: every change that can move the world pose must move it, however
// often the pose was read in between, and reads alone must not.
TEST(Transform, PoseVersionMovesWithEveryChangeOfThePoseAndNotWithReads) {
    Runtime rt;
    Object* grand = Object::Create("grand");
    Object* parent = Object::Create("parent", grand);
    Object* other = Object::Create("other");
    Object* self = Object::Create("self", parent);
    struct Case { const char* name; std::function<void()> change; bool moves; };
    const std::vector<Case> cases{
        {"reads", [&] { (void)self->position(); (void)self->lossyScale(); (void)self->rotation(); }, false},
        {"local position", [&] { self->SetLocalPosition({1, 2, 0}); }, true},
        {"world position", [&] { self->SetPosition({3, 1, 0}); }, true},
        {"rotation", [&] { self->SetRotation(30); }, true},
        {"local rotation", [&] { self->SetLocalRotation(10); }, true},
        {"scale", [&] { self->SetLocalScale({2, 1}); }, true},
        {"parent", [&] { parent->SetLocalPosition({0, 4, 0}); }, true},
        {"grandparent", [&] { grand->SetRotation(45); }, true},
        {"grandparent again", [&] { grand->SetLocalScale({1, 3}); }, true},
        {"new parent", [&] { self->SetParent(self->parent() == other ? grand : other, false); }, true},
        {"old parent after leaving it", [&] { parent->SetLocalPosition({7, 7, 0}); }, false},
        {"current parent", [&] { self->parent()->SetLocalRotation(self->parent()->localRotation() + 5); }, true},
    };
    for (const Case& c : cases) {
        // Twice each, as a unit that moves every frame does; the second time an ancestor's pose
        // is read too between the look and the change.
        for (int round = 0; round < 2; ++round) {
            (void)self->position();
            uint32_t before = self->poseVersion();
            if (round == 1) (void)grand->lossyScale();
            c.change();
            EXPECT_EQ(self->poseVersion() != before, c.moves) << c.name << " round " << round;
        }
    }
}

// A phase runs the hooks it had when it began: one removed by an earlier hook still runs this
// time (and a hook may remove itself while it runs), one added waits for the next frame.
TEST_F(ObjectTest, FrameHooksRunAsTheyStoodWhenThePhaseBegan) {
    std::vector<std::string> ran;
    int second = 0, self = 0;
    bool added = false;
    rt.AddFrameHook(FramePhase::Physics, [&] {
        ran.push_back("first");
        rt.RemoveFrameHook(second);
        if (!added) {
            added = true;
            rt.AddFrameHook(FramePhase::Physics, [&] { ran.push_back("added"); });
        }
    });
    second = rt.AddFrameHook(FramePhase::Physics, [&] { ran.push_back("second"); });
    self = rt.AddFrameHook(FramePhase::Physics, [&, tag = std::string(64, 's')] {
        ran.push_back("self:" + std::to_string(tag.size()));
        rt.RemoveFrameHook(self);
        ran.push_back("self:" + std::to_string(tag.size()));  // its captures live until it returns
    });
    rt.AddFrameHook(FramePhase::Render, [&] { ran.push_back("render"); });
    rt.AddFrameHook(FramePhase::Physics, [&] { throw std::runtime_error("hook failed"); });
    ConsoleCapture cap;
    rt.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "self:64", "self:64", "render"}));
    ran.clear();
    rt.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added", "render"}));
    EXPECT_TRUE(cap.Contains("hook failed"));
}

// A point taken into an unturned, unscaled parent's space comes out with the very bits the full
// inverse (its determinant of 1 included) gives: signed zeros, tiny and huge values alike.
TEST(Transform, InverseOfAnUnturnedParentGivesTheFullInversesBits) {
    Runtime rt;
    auto* root = Object::Create("root");
    root->SetLocalPosition({2.5f, -1.25f, 0});
    auto* parent = Object::Create("parent", root);
    parent->SetLocalPosition({-0.75f, 0.5f, 0});
    const Vec2 at = parent->TransformPoint({0, 0});
    auto full = [&](Vec2 w) {
        // The inverse of the matrix {1, 0, -0, 1} (what a turn of 0 and a scale of 1 give).
        const float a = 1, b = 0, c = -0.0f, d = 1;
        const float det = a * d - b * c;
        const float x = w.x - at.x, y = w.y - at.y;
        return Vec2{(d * x - c * y) / det, (-b * x + a * y) / det};
    };
    auto bits = [](Vec2 v) { return std::pair{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y)}; };
    for (Vec2 w : {at, Vec2{at.x, 7}, Vec2{3.3f, -7.1f}, Vec2{1e30f, -1e-30f}, Vec2{-0.0f, 0.0f},
                   Vec2{std::numeric_limits<float>::infinity(), 1}, Vec2{5, -std::numeric_limits<float>::infinity()}}) {
        EXPECT_EQ(bits(parent->InverseTransformPoint(w)), bits(full(w))) << w.x << ", " << w.y;
        auto* child = Object::Create("child", parent);
        child->SetPosition({w.x, w.y, 0});
        EXPECT_EQ(bits(child->localPosition().xy()), bits(full(w))) << w.x << ", " << w.y;
    }
}
