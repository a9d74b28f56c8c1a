#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

using namespace Invoke;

namespace {
class Owner : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void F() { log->push_back("f"); }
    void G() { log->push_back("g"); }
    void Throw() {
        log->push_back("throw");
        throw std::runtime_error("callback failed");
    }
};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<TimeManager>::Reset();
        // Exact binary steps of 1/4 s, so that sums of frame times are exact.
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{true, 0.25f, ""});
        auto* so = engine::Object::Create("scheduler");
        sched = so->AddComponent<InvokeCallbackUtils>();
        owner = engine::Object::Create("owner")->AddComponent<Owner>();
        owner->log = &log;
    }
    void TearDown() override {
        rt.reset();
        EXPECT_EQ(InvokeCallbackUtils::Instance, nullptr);
    }
    IInvoke& inv() { return InvokeProxy::Iinvoke(); }
    void Frames(int n) { rt->RunFrames(n); }
    std::unique_ptr<engine::Runtime> rt;
    InvokeCallbackUtils* sched = nullptr;
    Owner* owner = nullptr;
    std::vector<std::string> log;
};
} // namespace

TEST_F(InvokeTest, ProxyIsTheSchedulerComponent) {
    EXPECT_EQ(InvokeCallbackUtils::Instance, sched);
    EXPECT_EQ(&inv(), static_cast<IInvoke*>(sched));
}

TEST_F(InvokeTest, ZeroOrNegativeDelayRunsAtOnce) {
    inv().Invoke(owner, &Owner::F, 0);
    inv().Invoke(owner, &Owner::F, -1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(sched->QueuedCommands(), 0u);
}

TEST_F(InvokeTest, DelayCountsScaledFrameTimesFromTheApplyingStep) {
    inv().Invoke(owner, &Owner::F, 0.5f);
    Frames(1); // applied and advanced by 0.25
    EXPECT_TRUE(log.empty());
    Frames(1); // sum 0.5: fires
    EXPECT_EQ(log.size(), 1u);
    Frames(10);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(InvokeTest, ReplacementAndCancellation) {
    struct Case {
        const char* name;
        std::function<void(IInvoke&, Owner*)> ask;
        int frames;
        std::vector<std::string> expected;
        int firstAt; // frame count when the first call is expected, -1 for none
    };
    std::vector<Case> cases = {
        {"later delay replaces", [](IInvoke& i, Owner* o) { i.Invoke(o, &Owner::F, 1); i.Invoke(o, &Owner::F, 5); }, 40, {"f"}, 20},
        {"once replaces repeat", [](IInvoke& i, Owner* o) { i.InvokeRepeating(o, &Owner::F, 2, 1); i.Invoke(o, &Owner::F, 3); }, 40, {"f"}, 12},
        {"cancel after invoke", [](IInvoke& i, Owner* o) { i.Invoke(o, &Owner::F, 1); i.CancelInvoke(o, &Owner::F); }, 40, {}, -1},
        {"invoke after cancel", [](IInvoke& i, Owner* o) { i.CancelInvoke(o, &Owner::F); i.Invoke(o, &Owner::F, 2); }, 40, {"f"}, 8},
        {"cancel all", [](IInvoke& i, Owner* o) { i.Invoke(o, &Owner::F, 1); i.Invoke(o, &Owner::G, 1); i.CancelInvoke(engine::Ref<engine::Component>(o)); }, 40, {}, -1},
        {"different callbacks, latest first", [](IInvoke& i, Owner* o) { i.Invoke(o, &Owner::F, 1); i.Invoke(o, &Owner::G, 1); }, 40, {"g", "f"}, 4},
    };
    for (auto& c : cases) {
        log.clear();
        c.ask(inv(), owner);
        int firstAt = -1;
        for (int f = 1; f <= c.frames; ++f) {
            Frames(1);
            if (firstAt < 0 && !log.empty()) firstAt = f;
        }
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(firstAt, c.firstAt) << c.name;
    }
}

TEST_F(InvokeTest, RepeatingCallsAndTimeScale) {
    inv().InvokeRepeating(owner, &Owner::F, 0, 1);
    Frames(1);
    EXPECT_EQ(log.size(), 1u); // first step after the command is applied
    Frames(4);
    EXPECT_EQ(log.size(), 2u); // every second: 4 frames of 0.25
    TimeManager::Instance().SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(log.size(), 2u); // pause reaches scheduled calls
    TimeManager::Instance().SetTimeScale(1);
    log.clear();
    inv().InvokeRepeating(owner, &Owner::G, 0, 0);
    Frames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "g"), 3); // an interval of 0 fires every frame
}

TEST_F(InvokeTest, DestroyedOwnerLosesItsCallsDisabledOwnerKeepsThem) {
    inv().Invoke(owner, &Owner::F, 1);
    owner->gameObject()->SetActive(false);
    Frames(4);
    EXPECT_EQ(log.size(), 1u);
    inv().Invoke(owner, &Owner::F, 1);
    inv().InvokeRepeating(owner, &Owner::G, 0.5f, 0.5f);
    engine::Object::Destroy(owner->gameObject()); // gone at the end of the next frame
    Frames(20);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(sched->PendingCount(), 0u);
}

TEST_F(InvokeTest, ThrowingCallbackIsLoggedAndRepeatKeepsRepeating) {
    engine::ConsoleCapture cap;
    inv().InvokeRepeating(owner, &Owner::Throw, 0.25f, 0.25f);
    inv().Invoke(owner, &Owner::F, 0.25f);
    Frames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "throw"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f"), 1);
    EXPECT_EQ(cap.Count("callback failed"), 3);
}

TEST_F(InvokeTest, IgnoredCalls) {
    inv().Invoke(nullptr, InvokeCallback([&] { log.push_back("x"); }), 0);
    inv().Invoke(engine::Ref<engine::Component>(owner), InvokeCallback(), 0);
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sched->QueuedCommands(), 0u);
    // Two separately made closures are two callbacks: both run.
    inv().Invoke(engine::Ref<engine::Component>(owner), InvokeCallback([&] { log.push_back("c1"); }), 0.25f);
    inv().Invoke(engine::Ref<engine::Component>(owner), InvokeCallback([&] { log.push_back("c2"); }), 0.25f);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InvokeTest, CallbacksQueueDuringTheStepAndZeroDelayNests) {
    inv().Invoke(engine::Ref<engine::Component>(owner), InvokeCallback([&] {
                     log.push_back("outer");
                     inv().Invoke(owner, &Owner::G, 0);       // nested, at once
                     inv().Invoke(owner, &Owner::F, 0.25f);   // queued for the next step
                 }),
                 0.25f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "g"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "g", "f"}));
}

TEST_F(InvokeTest, WaitUtilsCachesOneWaitPerDelay) {
    EXPECT_EQ(WaitUtils::Wait(0.1f).get(), WaitUtils::Wait(0.1f).get());
    EXPECT_NE(WaitUtils::Wait(0.1f).get(), WaitUtils::Wait(0.2f).get());
    EXPECT_EQ(WaitUtils::Wait(0).get(), nullptr);
    EXPECT_EQ(WaitUtils::Wait(-1).get(), nullptr);
    EXPECT_FLOAT_EQ(WaitUtils::Wait(0.1f).get()->seconds, 0.1f);
}

// At 60 frames a second a call fires in the first frame whose summed frame times reach its
// delay, however long the delay.
TEST(InvokeLongDelayTest, FiresInTheFrameWhoseSummedTimesReachTheDelay) {
    struct Case {
        float delay;
        int frame; // counted from the step that applies the call
    };
    for (const Case c : {Case{1.0f, 60}, Case{60.0f, 3600}, Case{3600.0f, 216000}}) {
        Singleton<TimeManager>::Reset();
        engine::Runtime rt; // headless, 1/60 s frames
        auto* sched = engine::Object::Create("scheduler")->AddComponent<InvokeCallbackUtils>();
        auto* owner = engine::Object::Create("owner")->AddComponent<Owner>();
        int firedAt = -1, frame = 0;
        sched->Invoke(engine::Ref<engine::Component>(owner), InvokeCallback([&] { firedAt = frame; }), c.delay);
        while (firedAt < 0 && frame < c.frame + 200) {
            ++frame;
            rt.Step();
        }
        EXPECT_EQ(firedAt, c.frame) << c.delay << " s";
    }
}

namespace {
class Named : public engine::Component {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    void F() { log->push_back(name); }
};
} // namespace

// Owners are served in the order they first asked, also after owners with nothing pending were
// destroyed between them and many frames went by without a look at them.
TEST_F(InvokeTest, OwnersKeepTheirOrderWhileIdleOwnersComeAndGo) {
    std::vector<Named*> owners;
    for (const char* n : {"a", "b", "c", "d"}) {
        auto* o = engine::Object::Create(n)->AddComponent<Named>();
        o->name = n;
        o->log = &log;
        owners.push_back(o);
    }
    for (Named* o : owners) inv().Invoke(o, &Named::F, 1);
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    struct Round {
        int destroy;  // index of an idle owner destroyed first, -1: none
        int idleFrames;
        std::vector<int> ask;  // owners that ask, in this order
        std::vector<std::string> expected;
    };
    std::vector<Round> rounds = {
        {1, 3, {3, 0, 2}, {"a", "c", "d"}},
        {-1, 130, {2, 0}, {"a", "c"}},
        {3, 70, {2, 0}, {"a", "c"}},
    };
    for (auto& r : rounds) {
        log.clear();
        if (r.destroy >= 0) engine::Object::Destroy(owners[size_t(r.destroy)]->gameObject());
        Frames(r.idleFrames);
        for (int i : r.ask) inv().Invoke(owners[size_t(i)], &Named::F, 1);
        Frames(4);
        EXPECT_EQ(log, r.expected);
        EXPECT_EQ(sched->PendingCount(), 0u);
    }
}

// An owner whose calls were all cancelled, or all ran, asks again later and is still served in
// its first place, before owners that first asked after it.
TEST_F(InvokeTest, OwnersThatFallIdleAndAskAgainKeepTheirPlace) {
    std::vector<Named*> owners;
    for (const char* n : {"a", "b", "c"}) {
        auto* o = engine::Object::Create(n)->AddComponent<Named>();
        o->name = n;
        o->log = &log;
        owners.push_back(o);
    }
    struct Round {
        std::vector<int> ask;     // owners that ask, in this order
        std::vector<int> cancel;  // owners that cancel everything right after
        std::vector<std::string> expected;
    };
    std::vector<Round> rounds = {
        {{0, 1, 2}, {}, {"a", "b", "c"}},
        {{2, 1}, {1}, {"c"}},                 // b's call cancelled in the frame it was asked
        {{2, 1, 0}, {}, {"a", "b", "c"}},
        {{1}, {}, {"b"}},
        {{2, 0, 1}, {}, {"a", "b", "c"}},
    };
    for (size_t r = 0; r < rounds.size(); ++r) {
        log.clear();
        for (int i : rounds[r].ask) inv().Invoke(owners[size_t(i)], &Named::F, 0.5f);
        for (int i : rounds[r].cancel) inv().CancelInvoke(engine::Ref<engine::Component>(owners[size_t(i)]));
        Frames(3);
        EXPECT_EQ(log, rounds[r].expected) << "round " << r;
        EXPECT_EQ(sched->PendingCount(), 0u);
    }
}
