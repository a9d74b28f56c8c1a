/*
 * Animates values and objects over time. A factory builds a core, registers it with the manager of
 * the current Runtime and returns a handle that shares it, so settings made through the handle
 * reach the running tween. Each frame the manager adds the frame time to its cores and sends them
 * to Goto, which turns time into a loop and an eased fraction, has the core apply it and then
 * fires callbacks. A sequence takes over the cores put into it and drives them through the same
 * Goto on its own timeline. User callbacks may kill or create tweens at nearly any step, hence the
 * repeated killed checks and the list copies.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Keeps an exception from user code inside the tween that raised it, so the other tweens of the
// frame still advance.
void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    auto copy = fn; // the callback may replace itself
    try {
        copy();
    } catch (const std::exception& e) {
        Console::Exception(std::string("[Tween] Exception in ") + what + ": " + e.what());
    } catch (...) {
        Console::Exception(std::string("[Tween] Unknown exception in ") + what);
    }
}

// The factor isn't clamped: overshooting curves and incremental loops rely on going past b, as in
// Mix(0, 10, 1.1) = 11.
float Mix(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Mix(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Vec3 Mix(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
Color Mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
} // namespace

// State and timing shared by the different kinds of tween. Subclasses supply Begin, which captures
// start values, and Apply, which writes the value for an eased fraction; Goto guarantees that
// Begin has run before Apply.
struct TweenCore {
    virtual ~TweenCore() = default;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    bool killed = false;
    bool started = false;
    bool complete = false;
    // Set once a sequence owns the tween. The manager then neither updates it nor keeps it in its
    // list.
    bool nested = false;
    float elapsed = 0; // timeline of a top-level tween, delay included
    // Loops already reported through onStep, so that a long frame can catch up on the ones it
    // skipped.
    int stepsDone = 0;
    std::string id;
    // Only compared as an address, never dereferenced.
    const void* target = nullptr;
    std::weak_ptr<char> life;
    // Tells "no token was given" from "the token expired", since an empty weak_ptr also reports
    // expired.
    bool hasLife = false;
    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;

    virtual void Begin() {}
    virtual void Apply(float eased, int loop, bool incremental) = 0;
    virtual float Span() const { return duration; } // one loop
    float Total() const { return loops < 0 ? kInf : Span() * static_cast<float>(loops); }
    bool TargetGone() const { return hasLife && life.expired(); }

    // Puts the tween at `t` seconds of its own time (delay excluded).
    void Goto(float t) {
        if (killed || TargetGone()) return;
        // Begin runs before OnStart, so the start value is read before the callback can change it.
        // The flag is set first so that a call back into Goto doesn't begin twice.
        if (!started) {
            started = true;
            Begin();
            Call(onStart, "OnStart");
            if (killed) return;
        }
        // Read after Begin, because a sequence recomputes its duration there.
        float span = Span();
        float total = Total();
        // Frame times summed in floats fall a hair short of round totals.
        bool done = loops >= 0 && t >= total - 1e-5f * std::max(1.0f, total);
        int loop;
        float frac;
        int finished;
        // A zero length would divide by zero below, so the tween sits at its end at once. With
        // endless loops it stays there, never completes and reports no steps.
        if (span <= 0) {
            loop = loops > 0 ? loops - 1 : 0;
            frac = 1;
            done = loops >= 0;
            finished = done ? std::max(loops, 1) : 0;
        } else if (done) {
            // Holds the last loop at fraction 1 instead of entering the next at 0, which would
            // throw a Restart tween back to its start: 3 loops of 2 s at t = 6 give loop 2,
            // fraction 1.
            loop = std::max(loops - 1, 0);
            frac = 1;
            finished = loops;
        } else {
            // With a span of 2 s, t = 5 gives q = 2.5: loop 2, halfway through, with 2 loops
            // finished.
            float q = std::max(t, 0.0f) / span;
            loop = static_cast<int>(std::floor(q));
            frac = q - static_cast<float>(loop);
            finished = loop;
        }
        // Odd Yoyo loops run the fraction backwards before easing, retracing the same curve. A
        // tween of 2 Yoyo loops therefore ends on its start value.
        bool back = loopType == LoopType::Yoyo && (loop % 2) == 1;
        float p = back ? 1 - frac : frac;
        Apply(EaseValue(ease, p), loop, loopType == LoopType::Incremental);
        if (killed) return;
        Call(onUpdate, "OnUpdate");
        // Fires once per loop crossed, even when one frame spans several, and stops if a callback
        // kills the tween.
        while (!killed && stepsDone < finished) {
            ++stepsDone;
            Call(onStep, "OnStepComplete");
        }
        if (done && !complete && !killed) {
            // Set before the callback, so that code inside it sees a completed tween and
            // OnComplete can't fire twice for one run.
            complete = true;
            Call(onComplete, "OnComplete");
        }
    }

    // Ends the tween for good. With completeFirst it first jumps to the end, which fires the usual
    // callbacks, unless the target is gone or the tween is already complete.
    void Kill(bool completeFirst) {
        if (killed) return;
        if (completeFirst && !complete && !TargetGone()) {
            if (loops >= 0) {
                Goto(Total());
            } else {
                // An endless tween has no final time to go to, so the end of its first loop stands
                // in. Begin is still needed for the start value, but OnStart and OnStepComplete
                // are not called.
                if (!started) {
                    started = true;
                    Begin();
                }
                Apply(1, 0, false);
                complete = true;
                Call(onComplete, "OnComplete");
            }
        }
        // A callback during completion may already have killed the tween. This check and setting
        // the flag before the call keep OnKill to a single call.
        if (killed) return;
        killed = true;
        Call(onKill, "OnKill");
    }
};

namespace {

// Blends from the value found when the tween begins, not when it was created, so a delayed or
// sequenced tween picks up whatever earlier ones left behind.
template <class T>
struct ValueTween : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{}, end{};
    void Begin() override {
        if (get) start = get();
    }
    void Apply(float e, int loop, bool inc) override {
        // Incremental loops add whole distances: from 0 to 10, loop 2 at 0.5 gives a factor of 2.5
        // and the value 25.
        if (set) set(Mix(start, end, e + (inc ? static_cast<float>(loop) : 0.0f)));
    }
};

// Offsets along a path of points that ends where it started.
struct ShakeTween : TweenCore {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 start, strength;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false, fadeOut = true;
    std::vector<Vec3> offsets;
    // Not owned; it must be set before Begin, which draws from it.
    std::mt19937* rng = nullptr;
    void Begin() override {
        if (get) start = get();
        // vibrato counts swings per second: 10 over 0.5 s gives 5 offsets, plus a zero at each
        // end. At least 2 are made, however short the shake.
        int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        std::uniform_real_distribution<float> u(0, 1);
        // The share of the strength that chance may remove: a randomness of 90 gives 0.5, so
        // swings keep between half and all of it.
        float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
        offsets.assign(1, Vec3{});
        // Chance picks the first direction, y opposing x. The signs flip after each point, so the
        // object swings from side to side instead of drifting.
        float sx = u(*rng) < 0.5f ? 1.0f : -1.0f, sy = -sx, sz = sx;
        for (int i = 0; i < n; ++i) {
            // Fades in even steps; for 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2.
            float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
            auto amp = [&](float s) { return s * (1.0f - spread * u(*rng)) * fade; };
            offsets.push_back({amp(sx) * strength.x, amp(sy) * strength.y, amp(sz) * strength.z});
            sx = -sx;
            sy = -sy;
            sz = -sz;
        }
        offsets.push_back(Vec3{});
    }
    void Apply(float e, int, bool) override {
        float seg = e * static_cast<float>(offsets.size() - 1);
        // Capped so that point i + 1 exists at e = 1, when seg equals the index of the last point.
        size_t i = std::min(static_cast<size_t>(seg), offsets.size() - 2);
        Vec3 o = Vec3::Lerp(offsets[i], offsets[i + 1], seg - static_cast<float>(i));
        Vec3 v = start + o;
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        // Writes the exact start at the end, bypassing the rounding of snapping, which applies to
        // the whole value and not just to the offset.
        if (set) set(e >= 1 ? start : v);
    }
};

// Swings around the start value in a sine whose strength shrinks linearly to nothing. A vibrato of
// 10 makes ten half-waves, five towards the punch and five away from it.
struct PunchTween : TweenCore {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 start, punch;
    int vibrato = 10;
    float elasticity = 1;
    void Begin() override {
        if (get) start = get();
    }
    void Apply(float e, int, bool) override {
        float s = std::sin(static_cast<float>(std::max(vibrato, 1)) * 3.14159265f * e);
        // Only the swings away from the punch are scaled: 0 removes them, 1 keeps them at full
        // size.
        if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
        float k = e >= 1 ? 0.0f : s * (1 - e);
        if (set) set(start + punch * k);
    }
};

// A timeline of child tweens and callbacks, each with a start time in seconds. An item holds
// either a tween or a callback.
struct SequenceCore : TweenCore {
    struct Item {
        float at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    // Start of the part last appended or prepended, where Join places its tween.
    float lastStart = 0;
    // Below zero so that a callback at time 0 counts as crossed on the first step.
    float lastT = -1;
    int lastLoop = -1;
    float Span() const override { return duration; }
    // The length is the furthest end of any item: a tween at 1 s with 0.5 s delay and 2 loops of 1
    // s ends at 3.5. An endless child counts as one loop, which keeps the length finite.
    void Recompute() {
        float d = 0;
        for (auto& it : items) {
            float len = it.tween ? it.tween->delay + (it.tween->loops < 0 ? it.tween->Span() : it.tween->Total()) : 0;
            d = std::max(d, it.at + len);
        }
        duration = d;
    }
    // Children can still be changed through their own handles after being added, so the length is
    // taken again at the start.
    void Begin() override { Recompute(); }
    void Apply(float e, int loop, bool) override {
        if (loop != lastLoop) {
            // A new loop plays its parts (and their callbacks) again.
            if (lastLoop >= 0 && loopType == LoopType::Restart)
                for (auto& it : items)
                    if (it.tween) {
                        // Only the completion marks are reset. The children stay started, so they
                        // replay from the start values captured in the first loop.
                        it.tween->complete = false;
                        it.tween->stepsDone = 0;
                    }
            lastLoop = loop;
            lastT = -1;
        }
        float t = e * duration;
        // The size is read on each pass because a callback may add items to this sequence.
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& it = items[i];
            if (it.callback) {
                // Fires when the playhead passes the item: with at = 1, a step from 0.98 to 1.01
                // calls it and later steps don't.
                if (t >= it.at && lastT < it.at) Call(it.callback, "a sequence callback");
                continue;
            }
            auto& tw = it.tween;
            if (tw->killed) continue;
            float local = t - it.at - tw->delay;
            // Left untouched until its time comes, so that it reads its start value then. Once
            // started, a negative time is clamped to 0 below and puts it back at its start.
            if (local < 0 && !tw->started) continue;
            float total = tw->loops < 0 ? tw->Span() : tw->Total();
            // Without this a finished child would keep writing its end value over a later child
            // that moves the same thing.
            if (tw->complete && local >= total) continue; // already at its end
            tw->Goto(std::clamp(local, 0.0f, total));
        }
        lastT = t;
    }
};

// Does nothing but take up time; its length and callbacks are all that matter.
struct IntervalCore : TweenCore {
    void Apply(float, int, bool) override {}
};

struct Manager {
    std::vector<std::shared_ptr<TweenCore>> list;
    // The fixed seed makes shakes repeat from run to run until SetRandomSeed is called.
    std::mt19937 rng{12345};
    void Update(float scaled, float unscaled) {
        // Callbacks may create tweens, which would grow the list during the walk. The copy avoids
        // that, and new tweens first move on the next update.
        auto snapshot = list;
        for (auto& c : snapshot) {
            if (c->killed || c->nested) continue;
            if (c->TargetGone()) {
                c->killed = true; // its object is gone: nothing more is called
                continue;
            }
            // A complete tween with autoKill off stays listed, idle, until it is restarted or
            // killed.
            if (c->paused || c->complete) continue;
            c->elapsed += c->unscaled ? unscaled : scaled;
            // Time beyond the delay isn't lost: with a delay of 0.5, an elapsed 0.52 starts the
            // tween at 0.02.
            if (c->elapsed < c->delay) continue;
            c->Goto(c->elapsed - c->delay);
            if (c->complete && c->autoKill) c->Kill(false);
        }
        std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; });
    }
};

struct ManagerEntry {
    Runtime* rt;
    std::weak_ptr<Manager> m;
};

// Finds the manager of the current Runtime or creates it on first use. Expired entries are dropped
// first, and the weak pointers here don't keep a manager alive.
Manager& M() {
    static std::vector<ManagerEntry> entries;
    Runtime& rt = Runtime::Get();
    std::erase_if(entries, [](const ManagerEntry& e) { return e.m.expired(); });
    for (auto& e : entries)
        if (e.rt == &rt)
            if (auto m = e.m.lock()) return *m;
    auto m = std::make_shared<Manager>();
    // The hook owns the manager: it goes away with the runtime.
    rt.AddFrameHook(FramePhase::Physics, [m, r = &rt] { m->Update(r->time().deltaTime, r->time().unscaledDeltaTime); });
    entries.push_back({&rt, m});
    return *m;
}

// Registers the core right away, so a tween plays from the next update without a call to Play. A
// negative, infinite or NaN duration becomes 0, which puts the tween at its end on its first step.
template <class C>
std::shared_ptr<C> Make(float duration) {
    auto c = std::make_shared<C>();
    c->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    M().list.push_back(c);
    return c;
}

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto c = Make<ValueTween<T>>(duration);
    c->get = std::move(get);
    c->set = std::move(set);
    c->end = end;
    return Tween(c);
}

// Ties the tween to the object's life token, so it stops when the object goes. A null object
// leaves it without a target.
Tween OnObject(Tween t, Object* o) {
    if (o) t.SetTarget(static_cast<const Tracked*>(o));
    return t;
}

} // namespace

// ---- Tween handle ----

Tween& Tween::SetEase(Ease e) {
    // Like the other setters, does nothing on an empty handle and returns the handle for chaining.
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    // NaN and infinity are ignored, leaving the earlier delay; negative delays become 0.
    if (core_ && std::isfinite(s)) core_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless and is stored as -1; 0 becomes 1.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
// A plain key for Kill and IsTweening. It brings no life token, so the end of whatever it points
// to doesn't stop the tween.
Tween& Tween::SetTarget(const void* key) {
    if (core_) core_->target = key;
    return *this;
}
Tween& Tween::SetTarget(const Tracked* tracked) {
    if (core_ && tracked) {
        // Gives the address of the whole object, even where the Tracked base lies at an offset
        // inside it. Kill and IsTweening must be passed that same address.
        core_->target = dynamic_cast<const void*>(tracked);
        core_->life = tracked->LifeToken();
        core_->hasLife = true;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStep = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}
Tween& Tween::SetAutoKill(bool a) {
    if (core_) core_->autoKill = a;
    return *this;
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
// Serves the delay again but keeps the start value captured the first time, and OnStart isn't
// repeated. A killed tween can't come back, so one meant for replay needs SetAutoKill(false).
void Tween::Restart() {
    if (!core_ || core_->killed) return;
    core_->elapsed = 0;
    core_->stepsDone = 0;
    core_->complete = false;
    core_->paused = false;
    if (core_->started) core_->Goto(0);
}
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
// Runs on across loops without the delay, whereas Duration covers a single loop.
float Tween::Elapsed() const { return core_ ? std::max(0.0f, core_->elapsed - core_->delay) : 0.0f; }
float Tween::Duration() const { return core_ ? core_->Span() : 0.0f; }

// ---- Sequence ----

namespace {
// The cast is unchecked and holds only for a core made by NewSequence.
SequenceCore* Seq(const std::shared_ptr<TweenCore>& c) { return static_cast<SequenceCore*>(c.get()); }
// Claims a tween for a sequence. Empty, killed or already nested tweens and the sequence itself
// are refused, and the caller then adds nothing. One that already plays is still taken, with a
// warning.
bool Adopt(const Tween& t, SequenceCore* s) {
    auto& c = t.core();
    if (!c || c->killed || c->nested || c.get() == s) return false;
    if (c->started) Console::Warning("[Tween] A tween that already plays was put in a sequence");
    c->nested = true;
    return true;
}
} // namespace

Sequence& Sequence::Append(const Tween& t) {
    if (!core_ || !Adopt(t, Seq(core_))) return *this;
    auto* s = Seq(core_);
    // Taken before Recompute moves the end: appending 1 s and then 2 s places them at 0 and 1, and
    // a Join after that starts at 1.
    s->lastStart = s->duration;
    s->items.push_back({s->duration, t.core(), nullptr});
    s->Recompute();
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (!core_ || !Adopt(t, Seq(core_))) return *this;
    auto* s = Seq(core_);
    s->items.push_back({s->lastStart, t.core(), nullptr});
    s->Recompute();
    return *this;
}
// Leaves lastStart alone, so a later Join still follows the last appended or prepended part.
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!core_ || !Adopt(t, Seq(core_))) return *this;
    auto* s = Seq(core_);
    s->items.push_back({std::max(0.0f, at), t.core(), nullptr});
    s->Recompute();
    return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
    if (!core_ || !Adopt(t, Seq(core_))) return *this;
    auto* s = Seq(core_);
    // Measured as in Recompute, delay included, so the shifted parts begin just when the new one
    // ends.
    float len = t.core()->delay + (t.core()->loops < 0 ? t.core()->Span() : t.core()->Total());
    for (auto& it : s->items) it.at += len;
    s->lastStart = 0;
    s->items.insert(s->items.begin(), {0, t.core(), nullptr});
    s->Recompute();
    return *this;
}
// The gap counts as a part of its own: a Join after it starts together with the gap, not after it.
Sequence& Sequence::AppendInterval(float seconds) { return Append(Tweens::Interval(seconds)); }
Sequence& Sequence::PrependInterval(float seconds) { return Prepend(Tweens::Interval(seconds)); }
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!core_) return *this;
    auto* s = Seq(core_);
    // Sits at the current end and has no length, so the duration needs no update.
    s->items.push_back({s->duration, nullptr, std::move(fn)});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!core_) return *this;
    auto* s = Seq(core_);
    s->items.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
    // A callback placed past the end lengthens the sequence so that it is reached.
    s->Recompute();
    return *this;
}

// ---- Factories ----

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return MakeValue<Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}
// Reads the colour afresh at each step and replaces only alpha, so changes made to the other
// channels meanwhile survive.
Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    auto g = [get] { return get ? get().a : 0.0f; };
    auto s = [get, set](float a) {
        if (!get || !set) return;
        Color c = get();
        c.a = a;
        set(c);
    };
    return MakeValue<float>(g, s, alpha, d);
}

// Both lambdas hold a Ref and test it before use, falling back to a default value or to no write.
Tween Tweens::Move(Object* o, Vec3 to, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<Vec3>([r] { return r ? r->position() : Vec3{}; },
                                    [r](Vec3 v) {
                                        if (r) r->SetPosition(v);
                                    },
                                    to, d),
                    o);
}
// Takes the other axes from the current position at each step, so it can run alongside MoveY on
// the same object.
Tween Tweens::MoveX(Object* o, float x, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<float>([r] { return r ? r->position().x : 0.0f; },
                                     [r](float v) {
                                         if (!r) return;
                                         Vec3 p = r->position();
                                         r->SetPosition({v, p.y, p.z});
                                     },
                                     x, d),
                    o);
}
Tween Tweens::MoveY(Object* o, float y, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<float>([r] { return r ? r->position().y : 0.0f; },
                                     [r](float v) {
                                         if (!r) return;
                                         Vec3 p = r->position();
                                         r->SetPosition({p.x, v, p.z});
                                     },
                                     y, d),
                    o);
}
Tween Tweens::LocalMove(Object* o, Vec3 to, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<Vec3>([r] { return r ? r->localPosition() : Vec3{}; },
                                    [r](Vec3 v) {
                                        if (r) r->SetLocalPosition(v);
                                    },
                                    to, d),
                    o);
}
Tween Tweens::Scale(Object* o, Vec2 to, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<Vec2>([r] { return r ? r->localScale() : Vec2{1, 1}; },
                                    [r](Vec2 v) {
                                        if (r) r->SetLocalScale(v);
                                    },
                                    to, d),
                    o);
}
// Blends plain degrees without taking the shorter way round: a start reading of 350 and a goal of
// 10 turn back through 340 degrees.
Tween Tweens::Rotate(Object* o, float deg, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<float>([r] { return r ? r->rotation() : 0.0f; },
                                     [r](float v) {
                                         if (r) r->SetRotation(v);
                                     },
                                     deg, d),
                    o);
}
Tween Tweens::LocalRotate(Object* o, float deg, float d) {
    Ref<Object> r(o);
    return OnObject(MakeValue<float>([r] { return r ? r->localRotation() : 0.0f; },
                                     [r](float v) {
                                         if (r) r->SetLocalRotation(v);
                                     },
                                     deg, d),
                    o);
}

Tween Tweens::PunchScale(Object* o, Vec2 punch, float d, int vibrato, float elasticity) {
    Ref<Object> r(o);
    auto c = Make<PunchTween>(d);
    c->get = [r] { return r ? Vec3(r->localScale()) : Vec3{1, 1, 0}; };
    c->set = [r](Vec3 v) {
        if (r) r->SetLocalScale(v.xy());
    };
    c->punch = Vec3(punch);
    c->vibrato = vibrato;
    c->elasticity = elasticity;
    // Linear because the punch shapes its own swing and decay; a curve on top would bend their
    // timing.
    c->ease = Ease::Linear;
    return OnObject(Tween(c), o);
}
Tween Tweens::PunchPosition(Object* o, Vec3 punch, float d, int vibrato, float elasticity) {
    Ref<Object> r(o);
    auto c = Make<PunchTween>(d);
    c->get = [r] { return r ? r->localPosition() : Vec3{}; };
    c->set = [r](Vec3 v) {
        if (r) r->SetLocalPosition(v);
    };
    c->punch = punch;
    c->vibrato = vibrato;
    c->elasticity = elasticity;
    c->ease = Ease::Linear;
    return OnObject(Tween(c), o);
}
Tween Tweens::ShakePosition(Object* o, float d, Vec3 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    Ref<Object> r(o);
    auto c = Make<ShakeTween>(d);
    c->get = [r] { return r ? r->localPosition() : Vec3{}; };
    c->set = [r](Vec3 v) {
        if (r) r->SetLocalPosition(v);
    };
    c->strength = strength;
    c->vibrato = std::max(vibrato, 1);
    c->randomness = randomness;
    c->snapping = snapping;
    c->fadeOut = fadeOut;
    // All shakes of a runtime draw from the manager's generator, so the order in which they begin
    // affects their offsets.
    c->rng = &M().rng;
    c->ease = Ease::Linear;
    return OnObject(Tween(c), o);
}
Tween Tweens::ShakeScale(Object* o, float d, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    Ref<Object> r(o);
    auto c = Make<ShakeTween>(d);
    c->get = [r] { return r ? Vec3(r->localScale()) : Vec3{1, 1, 0}; };
    c->set = [r](Vec3 v) {
        if (r) r->SetLocalScale(v.xy());
    };
    c->strength = Vec3(strength);
    c->vibrato = std::max(vibrato, 1);
    c->randomness = randomness;
    c->fadeOut = fadeOut;
    c->rng = &M().rng;
    c->ease = Ease::Linear;
    return OnObject(Tween(c), o);
}

// Starts empty and grows as parts are added. Linear keeps the children's timing true, since
// another ease would warp the whole timeline. If still empty at the next update it completes and
// is killed, so parts should be added right away.
Sequence Tweens::NewSequence() {
    auto c = Make<SequenceCore>(0);
    c->ease = Ease::Linear;
    return Sequence(c);
}

Tween Tweens::Interval(float seconds) {
    auto c = Make<IntervalCore>(seconds);
    c->ease = Ease::Linear;
    return Tween(c);
}

int Tweens::Kill(const void* target, bool complete) {
    // Tweens without a target store null, so a null key would otherwise match all of them.
    if (!target) return 0;
    auto snapshot = M().list;
    int n = 0;
    // Nested tweens are passed over, here and in the other kill calls: they end through their
    // sequence. The walk uses a copy because OnKill and OnComplete may create tweens.
    for (auto& c : snapshot)
        if (!c->killed && !c->nested && c->target == target) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::KillById(const std::string& id, bool complete) {
    auto snapshot = M().list;
    int n = 0;
    for (auto& c : snapshot)
        if (!c->killed && !c->nested && c->id == id) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

// Tweens created by callbacks during the call aren't in the copy and survive it.
int Tweens::KillAll(bool complete) {
    auto snapshot = M().list;
    int n = 0;
    for (auto& c : snapshot)
        if (!c->killed && !c->nested) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

// Paused and delayed tweens count as well; PlayingCount leaves out the paused ones.
bool Tweens::IsTweening(const void* target) {
    for (auto& c : M().list)
        if (!c->killed && !c->nested && !c->complete && c->target == target && !c->TargetGone()) return true;
    return false;
}

int Tweens::PlayingCount() {
    int n = 0;
    for (auto& c : M().list)
        if (!c->killed && !c->nested && !c->paused && !c->complete) ++n;
    return n;
}

// Affects shakes that begin afterwards; one already under way keeps the offsets it drew.
void Tweens::SetRandomSeed(uint32_t seed) { M().rng.seed(seed); }

} // namespace engine
