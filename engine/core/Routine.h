#pragma once
// Multi-frame routines as C++20 coroutines.
//
//   Routine Blink(Object* o) {
//       for (int i = 0; i < 3; ++i) {
//           o->SetActive(false);
//           co_await WaitForSeconds{0.2f};
//           o->SetActive(true);
//           co_await NextFrame{};
//       }
//   }
//   component->StartRoutine(Blink(obj));
//
// A routine runs at once up to its first wait. Waits: scaled seconds, real seconds, one frame,
// the end of the frame, a condition, an asynchronous operation, another routine. Routines run in
// a segment: Update (resumed every frame, seconds are scaled time) or SlowUpdate (resumed a few
// times a second, seconds are real time, so it keeps going while the time scale is 0).
// Coroutine lambdas must not capture: pass what they need as parameters (they are copied
// into the routine's frame).
// Compiler note (GCC 12): a temporary inside a co_await expression that owns something (an
// aggregate holding a shared_ptr, a lambda capturing a shared_ptr or a string) is destroyed
// twice. The awaitables below have constructors, which is safe; a condition lambda written in
// the co_await expression may capture only pointers and plain values; otherwise make the lambda
// or the awaitable a local variable first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Tracked;

enum class Segment { Update = 0, SlowUpdate = 1 };

// An operation that finishes later (a scene load, an HTTP request). Complete() marks it done.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    bool succeeded() const { return success_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    void SetProgress(float p) { progress_ = p; }
    void Complete(bool success = true);
    // Called once when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> cb);

private:
    bool done_ = false;
    bool success_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle Release() { auto h = h_; h_ = {}; return h; }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine starts it as a child and resumes the parent when the child finishes.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct RoutineState {
    enum class Wait { Ready, Frame, EndOfFrame, ScaledTime, RealTime, Condition, Child, Async };
    Routine::Handle handle;
    Segment segment = Segment::Update;
    std::string tag;
    const void* owner = nullptr;     // kill-by-owner key
    std::weak_ptr<char> ownerLife;   // routine ends when the owner is destroyed
    bool hasOwner = false;
    bool stopOnDisable = false;
    Wait wait = Wait::Ready;
    int64_t suspendedFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> child;
    std::shared_ptr<AsyncOperation> op;
    bool running = false;
    bool finished = false;
    bool killed = false;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    bool operator==(const RoutineHandle& o) const { return s_.lock() == o.s_.lock(); }
    std::shared_ptr<RoutineState> state() const { return s_.lock(); }

private:
    std::weak_ptr<RoutineState> s_;
};

// Awaitables.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFor {
    explicit WaitFor(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The scheduler of one runtime. Game code normally uses Component::StartRoutine or Routines.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Routine r, Segment seg, std::string tag, const Tracked* owner, bool stopOnDisable);
    std::shared_ptr<RoutineState> StartState(Routine r, Segment seg, std::string tag, const void* ownerKey,
                                             std::weak_ptr<char> ownerLife, bool hasOwner, bool stopOnDisable);
    void Kill(const std::shared_ptr<RoutineState>& s);
    int KillTag(const std::string& tag);
    int KillOwner(const void* owner, bool onlyStopOnDisable);
    int CountTag(const std::string& tag) const;
    size_t Count() const;

    // Called by the frame loop.
    void Tick(Segment seg, bool endOfFrame);
    void KillAll();

    double SlowInterval() const { return slowInterval_; }
    void SetSlowInterval(double s) { slowInterval_ = s; }
    double lastSlowTick = -1e9;

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    bool IsReady(const RoutineState& s, bool endOfFrame) const;
    void Compact();
    void Forget(const RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // The entries of routines_ per owner key in the same order (finished ones included until
    // compaction), so that switching off an owner costs no scan of every routine.
    std::unordered_map<const void*, std::vector<std::shared_ptr<RoutineState>>> perOwner_;
    double slowInterval_ = 1.0 / 7.0;
    int depth_ = 0;
    // Routines of the list that finished since its last compaction (none: nothing to close up).
    size_t finishedSinceCompact_ = 0;
};

// Tagged routines on the current runtime, for owners that kill their routines by tag.
class Routines {
public:
    static RoutineHandle Run(Routine r, Segment seg = Segment::Update, std::string tag = {},
                             const Tracked* owner = nullptr);
    static int Kill(const std::string& tag);
    static void Kill(const RoutineHandle& h) { RoutineHandle(h).Stop(); }
    static int Count(const std::string& tag);
};

} // namespace engine
