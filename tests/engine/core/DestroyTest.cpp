// Deferred destruction: what destroy hooks may do to the dying object, and chains of destroys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Counts the hooks of every Kid; a kid must never be updated once its parent is dying.
struct KidCounts {
    // update counts Update and LateUpdate together, so a zero proves that neither pass reached a
    // Kid.
    int awake = 0, enable = 0, update = 0, disable = 0, destroy = 0;
};
// One count for all kids, including those a template makes out of a test's sight; it has to be
// reset before each case or the counts add up.
KidCounts g_kid;

struct Kid : Component {
    void Awake() override { ++g_kid.awake; }
    void OnEnable() override { ++g_kid.enable; }
    void Update() override { ++g_kid.update; }
    void LateUpdate() override { ++g_kid.update; }
    void OnDisable() override { ++g_kid.disable; }
    void OnDestroy() override { ++g_kid.destroy; }
};

// Does `act` to its own object from one of its destroy hooks.
struct Dying : Component {
    enum class When { OnDisable, OnDestroy };
    When when = When::OnDestroy;
    // Called without a check, and an empty std::function throws, so each Dying needs an act before
    // it is disabled or destroyed.
    std::function<void(Object&)> act;
    void OnDisable() override {
        if (when == When::OnDisable) act(object());
    }
    void OnDestroy() override {
        if (when == When::OnDestroy) act(object());
    }
};

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_kid = {};
        // The template names its components by string, so the type has to be registered before
        // anything is instantiated.
        ComponentRegistry::Register<Kid>("DestroyTestKid");
        ObjectTemplate t;
        t.name = "kid";
        t.components.push_back({"DestroyTestKid", nlohmann::json::object()});
        ObjectTemplate grandchild;
        grandchild.name = "grandchild";
        grandchild.components.push_back({"DestroyTestKid", nlohmann::json::object()});
        // Two levels, each with a Kid, so a hook that instantiates this adds a whole tree: two
        // objects and two components.
        t.children.push_back(grandchild);
        Resources::AddTemplate("destroy-test/kid", t);
    }
    Runtime rt;
};

} // namespace

TEST_F(DestroyTest, WhatADestroyHookMakesOnItsDyingObjectGoesWithIt) {
    struct Case {
        const char* name;
        Dying::When when;
        std::function<Ref<Object>(Object&)> make; // returns the object that holds what was made
    };
    const std::vector<Case> cases = {
        {"child with a component, from OnDestroy", Dying::When::OnDestroy,
         [](Object& o) {
             Object* kid = Object::Create("kid", &o);
             kid->AddComponent<Kid>();
             return Ref<Object>(kid);
         }},
        {"child with a component, from OnDisable", Dying::When::OnDisable,
         [](Object& o) {
             Object* kid = Object::Create("kid", &o);
             kid->AddComponent<Kid>();
             return Ref<Object>(kid);
         }},
        {"template tree under itself, from OnDestroy", Dying::When::OnDestroy,
         [](Object& o) { return Ref<Object>(Resources::Instantiate("destroy-test/kid", &o)); }},
        {"template tree under itself, from OnDisable", Dying::When::OnDisable,
         [](Object& o) { return Ref<Object>(Resources::Instantiate("destroy-test/kid", &o)); }},
        {"components on itself, from OnDestroy", Dying::When::OnDestroy,
         [](Object& o) {
             // Enough to move the component list's storage.
             for (int i = 0; i < 9; ++i) o.AddComponent<Kid>();
             // What was made sits on the dying object itself, so that object's own handle stands
             // for it.
             return Ref<Object>(&o);
         }},
        {"components on itself, from OnDisable", Dying::When::OnDisable,
         [](Object& o) {
             for (int i = 0; i < 9; ++i) o.AddComponent<Kid>();
             return Ref<Object>(&o);
         }},
    };
    for (const Case& c : cases) {
        // Object::Create names no runtime; the objects land in this newest one, as its component
        // count shows, while the registered template stays available.
        Runtime local;
        g_kid = {};
        Object* parent = Object::Create("parent");
        Object* child = Object::Create("child", parent);
        Ref<Object> made;
        for (Object* o : {parent, child}) {
            auto* d = o->AddComponent<Dying>();
            d->when = c.when;
            // Only the parent acts; the child gets an empty act because its hook calls act all the
            // same. Capturing by reference works because made and c outlive the frames run below.
            if (o == parent) d->act = [&made, &c](Object& self) { made = c.make(self); };
            else d->act = [](Object&) {};
        }
        local.Step();
        const size_t before = local.componentCount();
        Object::Destroy(parent);
        // The extra frames give anything left behind the chance to be updated and counted.
        local.RunFrames(3);
        EXPECT_FALSE(made) << c.name;
        // The two Dying components, the parent's and the child's.
        EXPECT_EQ(before, 2u) << c.name;
        EXPECT_EQ(local.componentCount(), 0u) << c.name; // nothing made is left behind
        EXPECT_EQ(g_kid.update, 0) << c.name;
        // Hooks match: whatever was awoken or enabled is also disabled and destroyed.
        EXPECT_EQ(g_kid.awake, g_kid.destroy) << c.name;
        EXPECT_EQ(g_kid.enable, g_kid.disable) << c.name;
        EXPECT_TRUE(local.AllObjects(true).empty()) << c.name;
    }
}

TEST_F(DestroyTest, AChildMadeUnderAnObjectQueuedForDestroyIsNeverUpdated) {
    Object* parent = Object::Create("parent");
    rt.Step();
    Object::Destroy(parent);
    // Still in the frame: the parent is active until the end of it.
    Object* kid = Object::Create("kid", parent);
    kid->AddComponent<Kid>();
    // A new child takes over the pending state of its parent at creation, without a Destroy of its
    // own.
    EXPECT_TRUE(kid->destroyPending());
    Ref<Object> ref(kid);
    rt.RunFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_kid.update, 0);
    EXPECT_EQ(g_kid.awake, g_kid.destroy);
    EXPECT_EQ(g_kid.enable, g_kid.disable);
}

namespace {
// Destroys the next link of a chain when destroyed itself.
struct Link : Component {
    // A plain pointer is enough here: in the chain only this link destroys the next one, so it is
    // still alive when the hook runs.
    Object* next = nullptr;
    void OnDestroy() override {
        if (next) Object::Destroy(next);
    }
};
// Makes another object like itself and destroys it, for as long as `g_keepGoing` says.
bool g_keepGoing = false;
struct Forever : Component {
    void OnDestroy() override {
        if (!g_keepGoing) return;
        Object* again = Object::Create("again");
        again->AddComponent<Forever>();
        Object::Destroy(again);
    }
};
} // namespace

TEST_F(DestroyTest, AChainOfDestroysFromHooksEndsInOneFrame) {
    // Each Destroy after the first comes from another link's hook, so a limit on runaway hooks has
    // to let a chain of 200 through.
    const int kLinks = 200;
    std::vector<Ref<Object>> refs;
    Object* next = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        Object* o = Object::Create("link" + std::to_string(i));
        // link0 gets null and ends the chain, link1 points to link0, and so on up to link199,
        // which next holds after the loop.
        o->AddComponent<Link>()->next = next;
        refs.emplace_back(o);
        next = o;
    }
    rt.Step();
    Object::Destroy(next); // the last made: it destroys the one before, and so on
    rt.Step();
    for (int i = 0; i < kLinks; ++i) EXPECT_FALSE(refs[i]) << i;
    EXPECT_EQ(rt.componentCount(), 0u);
}

TEST_F(DestroyTest, HooksThatDestroyForeverAreCutOffWithALine) {
    ConsoleCapture log;
    Console::SetEchoToStderr(false);
    g_keepGoing = true;
    Object* first = Object::Create("first");
    first->AddComponent<Forever>();
    Object::Destroy(first);
    // The step has to return although each destroyed object queues another; what is still queued
    // stays for a later step.
    rt.Step();
    EXPECT_EQ(log.Count("[Engine] Destroy hooks keep destroying"), 1);
    // Lowered before the next step, or that step's hooks would go on making objects and leave one
    // behind.
    g_keepGoing = false;
    rt.Step(); // the rest goes now
    Console::SetEchoToStderr(true);
    EXPECT_EQ(rt.componentCount(), 0u);
    EXPECT_TRUE(rt.AllObjects(true).empty());
}

TEST_F(DestroyTest, ParentAndChildQueuedInEitherOrderGoOnceWithHooksOnce) {
    for (bool childFirst : {true, false}) {
        Runtime local;
        g_kid = {};
        Object* parent = Object::Create("parent");
        Object* child = Object::Create("child", parent);
        parent->AddComponent<Kid>();
        Component* removed = child->AddComponent<Kid>();
        child->AddComponent<Kid>();
        local.Step();
        // This component is reached three ways: by itself, through its object and through the
        // parent.
        Object::Destroy(removed);
        if (childFirst) Object::Destroy(child);
        Object::Destroy(parent);
        if (!childFirst) Object::Destroy(child);
        local.Step();
        // One Kid on the parent and two on the child make 3; a hook run twice would push the count
        // above that.
        EXPECT_EQ(g_kid.destroy, 3) << childFirst;
        EXPECT_EQ(g_kid.disable, 3) << childFirst;
        EXPECT_EQ(local.componentCount(), 0u);
        EXPECT_TRUE(local.AllObjects(true).empty());
    }
}
