#pragma once
// Tweens: values moved over time by an ease. A tween is made by a factory (Tweens::To, Move,
// Scale, Fade ...), waits its delay, then plays each frame on scaled time (or unscaled time with
// SetUpdate(true)) and kills itself at its end. Start values are read when it starts playing
// (after its delay). The frame loop advances tweens in the runtime's FramePhase::Physics hook,
// before Start and Update, so a tween made during a frame first moves on the next one.
//
//   Tweens::Move(obj, {3, 0, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   auto s = Tweens::NewSequence();
//   s.Append(Tweens::Move(obj, a, 1)).Join(Tweens::Scale(obj, 2, 1)).AppendInterval(0.2f)
//    .AppendCallback([] { ... });
//
// A tween on an engine object (or with SetTarget on a tracked one) stops silently when its
// target is destroyed. Kill(target) ends the tweens of a target, optionally completing them
// (values jump to their end and completion callbacks run).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
struct TweenCore;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> c) : core_(std::move(c)) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // loops: -1 forever; 1 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled (real frame) time, going on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(std::string id);
    // A key for Kill(target); a tracked target also ends the tween when it is destroyed.
    Tween& SetTarget(const void* key);
    Tween& SetTarget(const Tracked* tracked);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn); // end of every loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    // false: stays alive (paused at its end) until killed.
    Tween& SetAutoKill(bool autoKill);

    // Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to its start, playing.
    void Restart();
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played (delay excluded) and the length of one loop.
    float Elapsed() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(core_); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> c) : Tween(std::move(c)) {}
    // At the current end of the sequence.
    Sequence& Append(const Tween& t);
    // At the start of the last appended (or joined) tween.
    Sequence& Join(const Tween& t);
    // Before everything else (shifts the rest).
    Sequence& Prepend(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

class Tweens {
public:
    // Any value through a getter and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // The alpha of a colour through a getter and setter of the whole colour.
    static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

    // Object transforms (the object is the target).
    static Tween Move(Object* o, Vec3 to, float duration);
    static Tween MoveX(Object* o, float x, float duration);
    static Tween MoveY(Object* o, float y, float duration);
    static Tween LocalMove(Object* o, Vec3 to, float duration);
    static Tween Scale(Object* o, Vec2 to, float duration);
    static Tween Scale(Object* o, float to, float duration) { return Scale(o, Vec2{to, to}, duration); }
    static Tween Rotate(Object* o, float degrees, float duration);
    static Tween LocalRotate(Object* o, float degrees, float duration);
    // Scale overshoots by `punch` and swings back to where it was; vibrato swings per tween,
    // elasticity 0..1 how far it swings past the rest value.
    static Tween PunchScale(Object* o, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Object* o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes the position by up to `strength` per axis, `vibrato` shakes per second, the
    // direction changing by up to `randomness` degrees, ending where it started.
    static Tween ShakePosition(Object* o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(Object* o, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);

    static Sequence NewSequence();
    // A tween that only waits (for sequences and delayed callbacks).
    static Tween Interval(float seconds);

    // Kill the tweens of a target / with an id / all; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target) { return Kill(target, true); }
    static bool IsTweening(const void* target);
    static int PlayingCount();
    // The random source of shakes (seeded for reproducible runs).
    static void SetRandomSeed(uint32_t seed);
};

} // namespace engine
