/*
 * Runs coroutines cooperatively. StartState moves a routine's frame into a shared RoutineState,
 * lists it and runs it at once to its first wait. Each co_await that suspends writes into that
 * state what is waited for; Tick asks IsReady about it, and Resume clears it and goes on. An
 * awaited routine is started as a state of its own, and its parent waits until that one is
 * finished. Ended states stay listed, marked finished, until the outermost Tick compacts the list,
 * so loops by index hold while routines start and stop others.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

// Only the first call counts. done_ is set and the callbacks are moved out before any runs, so a
// callback that adds another has it called at once instead of growing the list being walked.
void AsyncOperation::Complete(bool success) {
    if (done_) return;
    done_ = true;
    success_ = success;
    auto cbs = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : cbs) cb(*this);
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
    if (!cb) return;
    if (done_) cb(*this);
    else callbacks_.push_back(std::move(cb));
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. It goes no further: the routine ends, and a parent
        // awaiting it continues as after a normal end.
        throw;
    } catch (const std::exception& e) {
        Console::Exception(std::string("[Routine] Uncaught exception: ") + e.what());
    } catch (...) {
        Console::Exception("[Routine] Uncaught exception of unknown type");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

namespace {
// The promise's pointer is set by StartState before the first resume, so this holds only for a
// coroutine the scheduler runs.
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
constexpr double kTimeTolerance = 1e-9;
int64_t Frame() { return Time::frameCount(); }
} // namespace

// The child takes over segment, owner and stop rule but not the tag, and runs inside this call to
// its first wait. If it ends there, false lets the parent go on in the same frame; otherwise the
// parent is looked at again in later frames.
bool Routine::await_suspend(Handle parent) {
    RoutineState& ps = StateOf(parent);
    auto child = Runtime::Get().routines().StartState(std::move(*this), ps.segment, {}, ps.owner, ps.ownerLife,
                                                      ps.hasOwner, ps.stopOnDisable);
    if (child->finished) return false;
    ps.wait = RoutineState::Wait::Child;
    ps.child = child;
    ps.suspendedFrame = Frame();
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    // SlowUpdate waits run on real time, the others on Time::time(): begun at 10, a wait of 0.5
    // ends at 10.5. Even a wait of 0 lasts until the next frame, because of suspendedFrame.
    if (s.segment == Segment::SlowUpdate) {
        s.wait = RoutineState::Wait::RealTime;
        s.until = Time::realtimeSinceStartup() + seconds;
    } else {
        s.wait = RoutineState::Wait::ScaledTime;
        s.until = Time::time() + seconds;
    }
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::RealTime;
    s.until = Time::realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::Frame;
}

// IsReady does not compare suspendedFrame for this wait, so it can end in the end pass of the same
// frame.
void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::EndOfFrame;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::Condition;
    s.condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::Condition;
    auto c = condition;
    s.condition = [c] { return !c(); };
}

void WaitFor::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.suspendedFrame = Frame();
    s.wait = RoutineState::Wait::Async;
    s.op = op;
}

bool RoutineHandle::IsRunning() const {
    auto s = s_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    auto s = s_.lock();
    if (!s || s->finished) return;
    if (auto* rt = Runtime::Current()) rt->routines().Kill(s);
}

RoutineScheduler::~RoutineScheduler() { KillAll(); }

RoutineHandle RoutineScheduler::Start(Routine r, Segment seg, std::string tag, const Tracked* owner,
                                      bool stopOnDisable) {
    std::weak_ptr<char> life;
    if (owner) life = owner->LifeToken();
    // hasOwner is passed separately because an empty weak_ptr also counts as expired: without it
    // Tick would kill routines that have no owner.
    return RoutineHandle(StartState(std::move(r), seg, std::move(tag), owner, life, owner != nullptr, stopOnDisable));
}

std::shared_ptr<RoutineState> RoutineScheduler::StartState(Routine r, Segment seg, std::string tag,
                                                           const void* ownerKey, std::weak_ptr<char> ownerLife,
                                                           bool hasOwner, bool stopOnDisable) {
    auto s = std::make_shared<RoutineState>();
    s->handle = r.Release();
    s->segment = seg;
    s->tag = std::move(tag);
    s->owner = ownerKey;
    s->ownerLife = std::move(ownerLife);
    s->hasOwner = hasOwner;
    s->stopOnDisable = stopOnDisable;
    if (!s->handle) {
        s->finished = true;
        return s;
    }
    s->handle.promise().state = s.get();
    // Listed before its first step, so code run in that step can already find and stop it.
    routines_.push_back(s);
    if (s->owner) perOwner_[s->owner].push_back(s);
    ++depth_;
    Resume(s);
    --depth_;
    return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    // The old wait is cleared before resuming, since the body writes the next one during resume().
    s->wait = RoutineState::Wait::Ready;
    s->condition = nullptr;
    s->op.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Kill does not free a frame that is running; it only sets the flags, and the frame is freed
    // here. It has counted the end already, hence the check of finished.
    if (s->killed || s->handle.done()) {
        if (!s->finished) ++finishedSinceCompact_;
        s->finished = true;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

void RoutineScheduler::Kill(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    s->killed = true;
    s->finished = true;
    ++finishedSinceCompact_;
    // A routine stops together with the routine it awaits (and that one's, in turn).
    std::shared_ptr<RoutineState> child = s->wait == RoutineState::Wait::Child ? s->child.lock() : nullptr;
    s->child.reset();
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
    // If A awaits B and B awaits C, killing A frees A, then B, then C; null ends the chain.
    Kill(child);
}

int RoutineScheduler::KillTag(const std::string& tag) {
    int n = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->finished && s->tag == tag) {
            Kill(s);
            ++n;
        }
    }
    return n;
}

// Returns how many it stopped directly: a parent and the child it awaits share the owner, but
// killing the parent ends both and counts 1.
int RoutineScheduler::KillOwner(const void* owner, bool onlyStopOnDisable) {
    int n = 0;
    if (owner) {
        // By index and looked up again each time: a routine's end may start others.
        for (size_t i = 0;; ++i) {
            auto it = perOwner_.find(owner);
            if (it == perOwner_.end() || i >= it->second.size()) break;
            auto s = it->second[i];
            if (!s->finished && (!onlyStopOnDisable || s->stopOnDisable)) {
                Kill(s);
                ++n;
            }
        }
        return n;
    }
    // A null owner means the routines without one, which perOwner_ does not hold.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->finished && s->owner == owner && (!onlyStopOnDisable || s->stopOnDisable)) {
            Kill(s);
            ++n;
        }
    }
    return n;
}

int RoutineScheduler::CountTag(const std::string& tag) const {
    int n = 0;
    for (auto& s : routines_)
        if (!s->finished && s->tag == tag) ++n;
    return n;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->finished) ++n;
    return n;
}

bool RoutineScheduler::IsReady(const RoutineState& s, bool endOfFrame) const {
    using W = RoutineState::Wait;
    if (endOfFrame) return s.wait == W::EndOfFrame;
    if (s.wait == W::EndOfFrame) return false;
    // Suspended in frame 7, a wait can end in frame 8 at the earliest, even if its condition
    // already holds.
    if (Time::frameCount() <= s.suspendedFrame) return false;
    switch (s.wait) {
    case W::Ready:
    case W::Frame: return true;
    // Sums of frame times are off by rounding in the last bits: a wait of 0.5 s at 1/60 s frames
    // ends in frame 30, not 31.
    case W::ScaledTime: return Time::time() >= s.until - kTimeTolerance;
    case W::RealTime: return Time::realtimeSinceStartup() >= s.until - kTimeTolerance;
    case W::Condition: return !s.condition || s.condition();
    case W::Child: {
        auto c = s.child.lock();
        // An expired child was swept from the list, so it had finished. A child is listed after
        // its parent, so one that ends in this tick frees the parent at a later one.
        return !c || c->finished;
    }
    case W::Async: return !s.op || s.op->isDone();
    case W::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Tick(Segment seg, bool endOfFrame) {
    ++depth_;
    // Routines started during the tick have run their first step already and are left for the next
    // one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // Those that sit this tick out are passed over before a share of them is taken.
        const RoutineState& r = *routines_[i];
        if (r.finished || (!endOfFrame && r.segment != seg)) continue;
        // The list only grows during a tick, so entry i stays this routine; a share of it is
        // taken only to kill or resume it (which may start others and move the list).
        if (r.hasOwner && r.ownerLife.expired()) {
            auto s = routines_[i];
            Kill(s);
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(r, endOfFrame);
        } catch (const std::exception& e) {
            Console::Exception(std::string("[Routine] Exception in a wait condition: ") + e.what());
            auto s = routines_[i];
            Kill(s);
            continue;
        }
        if (ready) {
            auto s = routines_[i];
            Resume(s);
        }
    }
    --depth_;
    // A nested tick leaves the sweep to the outermost, whose index would otherwise skip entries.
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Forget(const RoutineState& s) {
    if (!s.owner) return;
    auto it = perOwner_.find(s.owner);
    if (it == perOwner_.end()) return;
    std::erase_if(it->second, [&](const std::shared_ptr<RoutineState>& e) { return e.get() == &s; });
    if (it->second.empty()) perOwner_.erase(it);
}

void RoutineScheduler::Compact() {
    if (finishedSinceCompact_ == 0) return;
    finishedSinceCompact_ = 0;
    std::erase_if(routines_, [this](const std::shared_ptr<RoutineState>& s) {
        if (!s->finished) return false;
        Forget(*s);
        return true;
    });
}

void RoutineScheduler::KillAll() {
    for (size_t i = 0; i < routines_.size(); ++i) Kill(routines_[i]);
    // Inside a tick or a start the killed states stay listed, as an outer loop may be walking
    // them; a later Compact removes them.
    if (depth_ == 0) {
        routines_.clear();
        perOwner_.clear();
    }
}

RoutineHandle Routines::Run(Routine r, Segment seg, std::string tag, const Tracked* owner) {
    // stopOnDisable is false: such a routine ends with its owner but is passed over when KillOwner
    // is asked for onlyStopOnDisable.
    return Runtime::Get().routines().Start(std::move(r), seg, std::move(tag), owner, false);
}

int Routines::Kill(const std::string& tag) { return Runtime::Get().routines().KillTag(tag); }

int Routines::Count(const std::string& tag) { return Runtime::Get().routines().CountTag(tag); }

} // namespace engine
