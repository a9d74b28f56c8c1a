/*
 * Drives the update manager with small units that append their id to one shared list, then
 * compares that list with the expected order of steps. Register and Unregister only queue a
 * command; the next Update applies what is queued and then walks the table. The fixture resets the
 * singleton around each test, because both the manager and the list would otherwise carry over
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "foundation/time/UpdateManager.h"

using ModuleUpdateManager::IUpdatable;
using ModuleUpdateManager::UpdateManager;

namespace {
std::vector<std::string> g_steps;

struct Unit : IUpdatable {
    std::string id;
    // Runs after the id has been recorded, so a unit that throws or queues commands here still
    // shows up in the list.
    std::function<void()> extra;
    explicit Unit(std::string i) : id(std::move(i)) {}
    void UpdateManually() override {
        g_steps.push_back(id);
        if (extra) extra();
    }
};

class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<UpdateManager>::Reset();
        g_steps.clear();
    }
    void TearDown() override { Singleton<UpdateManager>::Reset(); }
    UpdateManager& um() { return UpdateManager::Instance(); }
};
} // namespace

TEST_F(UpdateManagerTest, QueuedCommandsTakeEffectAtTheNextUpdate) {
    struct Case {
        const char* name;
        std::vector<bool> commands; // true: Register, false: Unregister, in order
        bool stepped;
    };
    std::vector<Case> cases = {
        {"register", {true}, true},
        {"register then unregister", {true, false}, false},
        {"unregister then register", {false, true}, true},
        {"unregister unknown", {false}, false},
        {"register twice", {true, true}, true},
    };
    for (auto& c : cases) {
        // The fixture resets once per test, not per case. Without this reset the table would still
        // hold the pointer to the previous case's unit, which has gone out of scope.
        Singleton<UpdateManager>::Reset();
        g_steps.clear();
        Unit a("a");
        for (bool reg : c.commands) reg ? um().Register(&a) : um().Unregister(&a);
        EXPECT_TRUE(g_steps.empty()) << c.name;
        um().Update();
        EXPECT_EQ(g_steps.size(), c.stepped ? 1u : 0u) << c.name;
    }
    // Register then unregister leaves the entry, switched off.
    Singleton<UpdateManager>::Reset();
    Unit a("a");
    um().Register(&a);
    um().Unregister(&a);
    um().Update();
    // The table maps a unit to an on/off flag, and Find gives a pointer to that flag. The null
    // check has to stop the test before the flag is read.
    ASSERT_NE(um().modules().Find(&a), nullptr);
    EXPECT_FALSE(*um().modules().Find(&a));
}

TEST_F(UpdateManagerTest, StepsInFirstRegistrationOrderEveryFrame) {
    Unit a("a"), b("b"), c("c");
    um().Register(&a);
    um().Register(&b);
    um().Register(&c);
    um().Update();
    um().Update();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    g_steps.clear();
    um().Unregister(&a);
    um().Update();
    um().Register(&a);
    um().Update();
    // One frame without a gives b, c. Once registered again, a steps first, not last, because its
    // switched-off entry kept its place in the table; the size stays 3 for the same reason.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"b", "c", "a", "b", "c"}));
    EXPECT_EQ(um().modules().size(), 3u);
}

TEST_F(UpdateManagerTest, ThrowingStepIsLoggedAndTheWalkGoesOn) {
    Unit a("a"), b("b"), c("c");
    b.extra = [] { throw std::runtime_error("step failed"); };
    um().Register(&a);
    um().Register(&b);
    um().Register(&c);
    engine::ConsoleCapture cap;
    um().Update();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b", "c"}));
    // The throw comes after b has recorded its id, so b is in the list as well, and c proves that
    // the walk continued past it.
    EXPECT_EQ(cap.Count("step failed"), 1);
}

TEST_F(UpdateManagerTest, ChangesDuringTheWalkWaitForTheNextFrame) {
    Unit a("a"), b("b"), fresh("new");
    a.extra = [&] {
        um().Register(&fresh);
        um().Unregister(&b);
    };
    um().Register(&a);
    um().Register(&b);
    um().Update();
    // b was asked out during the walk and comes later: still stepped this frame.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b"}));
    g_steps.clear();
    // Without dropping the hook, a would queue the same two commands again during the second
    // frame.
    a.extra = nullptr;
    um().Update();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "new"}));
}

TEST_F(UpdateManagerTest, OnDestroyEmptiesTableAndQueue) {
    Unit a("a"), b("b");
    um().Register(&a);
    um().Update();
    um().Register(&b);
    um().OnDestroy();
    g_steps.clear();
    um().Update();
    EXPECT_TRUE(g_steps.empty());
    EXPECT_EQ(um().modules().size(), 0u);
    // Commands queued after the teardown wait for the next battle's first step.
    um().Unregister(&a);
    um().Register(&b);
    um().Update();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"b"}));
}
