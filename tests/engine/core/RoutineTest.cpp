/*
 * Runs coroutine routines through a Runtime frame by frame and checks when they resume, what stops
 * them and whether their coroutine frames are freed. The routines in the unnamed namespace report
 * through pointers to a test's locals or log, and the test reads those to see how far a routine
 * has got. Starting a routine runs it at once to its first wait; after that it moves on only as
 * the runtime steps frames. A Runtime is therefore made before any object or routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Adds nothing to Component: the tests only need a concrete owner for routines and invokes.
struct Host : Component {};

// Counts before it waits, so the start itself gives 1 and three later frames bring it to 4.
Routine Count(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}
Routine AfterScaled(float s, bool* done) {
    co_await WaitForSeconds{s};
    *done = true;
}
Routine AfterReal(float s, bool* done) {
    co_await WaitForSecondsRealtime{s};
    *done = true;
}
Routine UntilFlag(const bool* flag, int* resumedAtFrame) {
    // The lambda copies the pointer, not the flag, so a check sees the current value. The flag
    // must outlive the wait.
    co_await WaitUntil{[flag] { return *flag; }};
    *resumedAtFrame = static_cast<int>(Time::frameCount());
}
Routine AtEndOfFrame(std::vector<std::string>* log) {
    co_await EndOfFrame{};
    log->push_back("end");
}
// The pointer is taken by value, so the coroutine frame holds a share of the operation during the
// wait.
Routine ForOp(std::shared_ptr<AsyncOperation> op, bool* done) {
    co_await WaitFor{op};
    *done = true;
}
Routine Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_await NextFrame{};
    log->push_back("child-end");
}
Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    co_await Child(log);
    log->push_back("parent-end");
}
// Counts the coroutine frames alive: a local of each frame.
struct FrameAlive {
    explicit FrameAlive(int* n) : n(n) { ++*n; }
    ~FrameAlive() { --*n; }
    int* n;
};
Routine CountForever(int* ticks, int* frames) {
    // The loop below never ends, so this destructor runs only when the coroutine frame is
    // destroyed. A routine that was merely no longer resumed would keep the count up.
    FrameAlive alive(frames);
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}
// Awaits a chain of `depth` routines, the last of which never ends.
Routine AwaitChain(int* ticks, int* frames, int depth) {
    FrameAlive alive(frames);
    // Depth 3 makes three AwaitChain frames and one CountForever frame: the count is 4 while the
    // chain waits and must return to 0 after a stop.
    if (depth > 1) co_await AwaitChain(ticks, frames, depth - 1);
    else co_await CountForever(ticks, frames);
}
struct LateLogger : Component {
    // Has no default: set it after AddComponent and before the next frame, because LateUpdate uses
    // it unchecked.
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
};
} // namespace

TEST(RoutineTest, EachWaitKind) {
    Runtime rt;
    auto* host = Object::Create("h")->AddComponent<Host>();

    int n = 0;
    host->StartRoutine(Count(&n));
    EXPECT_EQ(n, 1); // runs at once to its first wait
    rt.RunFrames(3);
    EXPECT_EQ(n, 4);

    bool scaled = false, real = false;
    host->StartRoutine(AfterScaled(0.5f, &scaled));
    host->StartRoutine(AfterReal(0.5f, &real));
    Time::SetTimeScale(0.5f);
    rt.RunFrames(30); // 0.5 s real, 0.25 s scaled
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    // Scaled time is now 61 frames * 0.5 / 60 = 0.508 s. Frame 60 would land right on 0.5 s, so
    // the extra one leaves room for rounding.
    rt.RunFrames(31);
    EXPECT_TRUE(scaled);
    Time::SetTimeScale(1);

    bool flag = false;
    // Stays -1 until the routine resumes; a frame count is never negative.
    int at = -1;
    host->StartRoutine(UntilFlag(&flag, &at));
    rt.RunFrames(2);
    EXPECT_EQ(at, -1);
    flag = true;
    // The condition is looked at again in the next frame, and the routine resumes within that same
    // frame.
    rt.Step();
    EXPECT_EQ(at, static_cast<int>(Time::frameCount()));

    std::vector<std::string> log;
    auto* late = Object::Create("late")->AddComponent<LateLogger>();
    late->log = &log;
    rt.Step(); // LateUpdate of the new component starts
    // Drops what the first step logged, so the comparison below covers one frame only.
    log.clear();
    host->StartRoutine(AtEndOfFrame(&log));
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"})); // end of frame comes after late updates

    auto op = std::make_shared<AsyncOperation>();
    bool opDone = false;
    host->StartRoutine(ForOp(op, &opDone));
    rt.RunFrames(3);
    EXPECT_FALSE(opDone);
    op->Complete();
    rt.Step();
    EXPECT_TRUE(opDone);
}

TEST(RoutineTest, NestedRoutineResumesParentAfterChild) {
    Runtime rt;
    auto* host = Object::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    rt.Step();
    // The child ends in the first step. The second leaves room for the parent to resume a frame
    // later, and only the last entry is compared, so either timing passes.
    rt.Step();
    EXPECT_EQ(log.back(), "parent-end");
}

TEST(RoutineTest, StoppingARoutineStopsAndFreesEveryRoutineItAwaits) {
    struct Case {
        const char* name;
        // The two counters are ticks, then coroutine frames alive, in the order AwaitChain takes
        // them.
        std::function<void(Object*, Host*, int*, int*)> startAndStop;
    };
    const std::vector<Case> cases = {
        {"kill by tag",
         [](Object*, Host*, int* t, int* f) {
             Routines::Run(AwaitChain(t, f, 3), Segment::Update, "boss");
             // The whole chain counts as one routine: Kill returns 1 although four coroutine
             // frames are alive.
             EXPECT_EQ(Routines::Kill("boss"), 1);
         }},
        {"handle",
         [](Object*, Host*, int* t, int* f) { Routines::Run(AwaitChain(t, f, 3)).Stop(); }},
        {"component stops it",
         [](Object*, Host* h, int* t, int* f) { h->StopRoutine(h->StartRoutine(AwaitChain(t, f, 3))); }},
        {"owner disabled",
         [](Object* o, Host* h, int* t, int* f) {
             h->StartRoutine(AwaitChain(t, f, 3));
             o->SetActive(false);
         }},
        {"owner destroyed",
         [](Object* o, Host* h, int* t, int* f) {
             h->StartRoutine(AwaitChain(t, f, 3));
             Object::Destroy(o);
         }},
    };
    for (const Case& c : cases) {
        // A fresh runtime for each case, so that the routine count at the end belongs to that case
        // alone.
        Runtime rt;
        auto* o = Object::Create("h");
        auto* host = o->AddComponent<Host>();
        int ticks = 0, frames = 0;
        c.startAndStop(o, host, &ticks, &frames);
        rt.Step(); // a destroyed owner goes at the end of this frame
        // Taken after the step, not before, because a routine whose owner is being destroyed may
        // still tick in that frame.
        const int at = ticks;
        rt.RunFrames(3);
        EXPECT_EQ(ticks, at) << c.name;
        EXPECT_EQ(frames, 0) << c.name << ": coroutine frames left";
        EXPECT_EQ(rt.routines().Count(), 0u) << c.name;
    }
}

TEST(RoutineTest, StoppedOnDisableAndDestroy) {
    Runtime rt;
    auto* o = Object::Create("h");
    auto* host = o->AddComponent<Host>();
    int a = 0, b = 0;
    host->StartRoutine(Count(&a));
    o->SetActive(false);
    // Activating the owner again does not bring the routine back: a keeps the 1 from its start.
    o->SetActive(true);
    rt.RunFrames(3);
    EXPECT_EQ(a, 1);

    host->StartRoutine(Count(&b));
    auto h = host->StartRoutine(Count(&a));
    Object::Destroy(o);
    rt.RunFrames(3);
    EXPECT_EQ(b, 2); // one more step in the frame whose end destroys the owner

    EXPECT_FALSE(h.IsRunning());
}

TEST(RoutineTest, HandleStopAndKillByTag) {
    Runtime rt;
    int a = 0, b = 0, c = 0;
    auto ha = Routines::Run(Count(&a), Segment::Update, "wave");
    Routines::Run(Count(&b), Segment::Update, "wave");
    auto hc = Routines::Run(Count(&c), Segment::Update, "other");
    EXPECT_EQ(Routines::Count("wave"), 2);
    EXPECT_EQ(Routines::Kill("wave"), 2);
    rt.RunFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // One from the start plus two frames: killing "wave" leaves the other tag running.
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(ha.IsRunning());
    hc.Stop();
    rt.Step();
    EXPECT_EQ(c, 3);
}

TEST(RoutineTest, SlowSegmentRunsOnRealTimeWhilePaused) {
    Runtime rt;
    int slow = 0;
    bool slowWait = false, normalWait = false;
    // The count includes the run at the start, so the bounds of 10 and 20 below allow 9 to 19
    // resumptions in two seconds, where the Update segment would have 120 frames.
    Routines::Run(Count(&slow), Segment::SlowUpdate);
    Routines::Run(AfterScaled(1.0f, &slowWait), Segment::SlowUpdate);
    Routines::Run(AfterScaled(1.0f, &normalWait), Segment::Update);
    Time::SetTimeScale(0);
    rt.RunFrames(120); // two real seconds
    EXPECT_TRUE(slowWait);
    EXPECT_FALSE(normalWait);
    // A few steps a second, not one per frame.
    EXPECT_GE(slow, 10);
    EXPECT_LE(slow, 20);
}

TEST(RoutineTest, InvokeOnScaledTimeSurvivesDisable) {
    Runtime rt;
    auto* o = Object::Create("h");
    auto* host = o->AddComponent<Host>();
    int once = 0, rep = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    host->InvokeRepeating([&] { ++rep; }, 0.0f, 0.25f);
    o->SetActive(false);
    // 61 frames are just over one second. The repeating call is due at 0, 0.25, 0.5, 0.75 and 1.0
    // s, and asking for at least 4 leaves room at the edge.
    rt.RunFrames(61);
    EXPECT_EQ(once, 1);
    EXPECT_GE(rep, 4);
    host->CancelInvoke();
    int before = rep;
    // Another second would add about four calls if the repeat were still alive.
    rt.RunFrames(60);
    EXPECT_EQ(rep, before);
}

TEST(RoutineTest, ExceptionInRoutineIsLogged) {
    Runtime rt;
    ConsoleCapture cap;
    Console::SetEchoToStderr(false);
    struct L {
        static Routine Throw() {
            // The wait puts the throw inside a frame step rather than in the call to Run, so
            // RunFrames must survive it and end the routine.
            co_await NextFrame{};
            throw std::runtime_error("routine-fault");
        }
    };
    auto h = Routines::Run(L::Throw());
    rt.RunFrames(2);
    Console::SetEchoToStderr(true);
    EXPECT_TRUE(cap.Contains("routine-fault"));
    EXPECT_FALSE(h.IsRunning());
}
