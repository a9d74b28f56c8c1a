/*
 * Checks the easing curves on their own, then runs tweens and sequences by stepping a runtime
 * frame by frame and reading the target after a known number of frames. A frame is 1/60 s, so 30
 * frames are half a second, and the expected values follow from that. Time scale is global state
 * that several tests set to 0 to tell scaled tweens from unscaled ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAdapters.h"

using namespace engine;

TEST(Ease, EachCurveAtAFewPoints) {
    struct Case { Ease e; float t, v; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InSine, 0.5f, 0.292893f},   {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.133975f},   {Ease::OutCirc, 0.5f, 0.866025f},  {Ease::InOutCirc, 0.25f, 0.066987f},
        {Ease::InBack, 0.5f, -0.087698f},  {Ease::OutBack, 0.5f, 1.087698f},  {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.e, c.t), c.v, 1e-4f) << EaseName(c.e) << " at " << c.t;
    // Walks the enum by number, so a curve added after InOutBounce is not covered until this bound
    // moves. Every curve in the range must start at 0, end at 1 and survive the trip through its
    // name.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6f) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6f) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
        std::string n = EaseName(e);
        // An InOut curve joins two mirrored halves, so it has to pass through 0.5 at the middle.
        if (n.rfind("InOut", 0) == 0) {
            EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-4f) << n;
        }
    }
    ConsoleCapture cap;
    // An unknown name falls back to Linear and leaves a message on the console.
    EXPECT_EQ(EaseFromName("Wobble"), Ease::Linear);
    EXPECT_TRUE(cap.Contains("[Tween]"));
}

namespace {
// Members are built in the order they are declared, so the runtime exists before the object is
// created. Keep rt first.
struct Stage {
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, {}}};
    Object* o = Object::Create("thing");
};
} // namespace

TEST(Tweens, MoveCompletesOnScaledTimeOnceAndKillsItself) {
    Stage s;
    int done = 0, updates = 0;
    Tween t = Tweens::Move(s.o, {6, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
    s.rt.RunFrames(30);
    // Half of a one second linear move to 6 is 3. One frame moves it 0.1, so the tolerance allows
    // for being a single frame off.
    EXPECT_NEAR(s.o->position().x, 3, 0.11f);
    Time::SetTimeScale(0);
    s.rt.RunFrames(30);
    EXPECT_NEAR(s.o->position().x, 3, 0.11f); // paused with the game
    Time::SetTimeScale(1);
    s.rt.RunFrames(30);
    EXPECT_FLOAT_EQ(s.o->position().x, 6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    // More frames after the end show that completion is reported once and not again.
    s.rt.RunFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_GE(updates, 30);
}

TEST(Tweens, UnscaledDelayAndValueKinds) {
    Stage s;
    Time::SetTimeScale(0);
    float f = 0;
    Color c = Color::White();
    // Runs on unscaled time: the delay fills frames 1 to 30 and the move frames 31 to 60. The
    // checks come after 29 frames (still 0), 45 frames (halfway, 5) and 65 frames (finished, 10).
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 10, 0.5f).SetUpdate(true).SetDelay(0.5f).SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0, 0.25f).SetUpdate(true);
    s.rt.RunFrames(29);
    EXPECT_EQ(f, 0); // still in its delay
    EXPECT_FLOAT_EQ(c.a, 0);
    EXPECT_FLOAT_EQ(c.r, 1);
    s.rt.RunFrames(16);
    EXPECT_NEAR(f, 5, 0.25f);
    s.rt.RunFrames(20);
    EXPECT_FLOAT_EQ(f, 10);
}

TEST(Tweens, LoopsYoyoIncrementalAndStepCallbacks) {
    struct Case { LoopType type; int loops; float expectEnd; int steps; };
    // Each loop goes from 0 to 2. Restart ends at 2, Yoyo ends at 0 after an even number of loops
    // and at 2 after an odd one, and Incremental adds 2 each time, giving 6 after three.
    for (const Case& c : {Case{LoopType::Restart, 3, 2, 3}, Case{LoopType::Yoyo, 2, 0, 2}, Case{LoopType::Yoyo, 3, 2, 3},
                          Case{LoopType::Incremental, 3, 6, 3}}) {
        Stage s;
        float v = 0;
        int steps = 0;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2, 0.5f)
            .SetLoops(c.loops, c.type)
            .SetEase(Ease::Linear)
            .OnStepComplete([&] { ++steps; });
        // Two seconds outlast the longest case, three loops of 0.5 s.
        s.rt.RunFrames(120);
        EXPECT_FLOAT_EQ(v, c.expectEnd) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(Tweens, ShakeAndPunchReturnToRest) {
    Stage s;
    s.o->SetPosition({1, 2, 0});
    // A fixed seed makes the shake repeat, so the lower bound on its largest swing does not depend
    // on chance.
    Tweens::SetRandomSeed(3);
    float maxDev = 0;
    Tweens::ShakePosition(s.o, 0.5f, {0, 0.4f, 0}, 10, 0, false, true).OnUpdate([&] {
        maxDev = std::max(maxDev, std::fabs(s.o->position().y - 2));
        EXPECT_FLOAT_EQ(s.o->position().x, 1); // no strength on x
    });
    Object* b = Object::Create("button");
    float maxScale = 1;
    Tweens::PunchScale(b, {0.3f, 0.3f}, 0.4f, 6, 0.5f).OnUpdate([&] { maxScale = std::max(maxScale, b->localScale().x); });
    s.rt.RunFrames(40);
    EXPECT_GT(maxDev, 0.2f);
    EXPECT_LE(maxDev, 0.4f + 1e-4f);
    EXPECT_GT(maxScale, 1.1f);
    // Compared exactly: both effects must put back the resting value itself, not merely come close
    // to it.
    EXPECT_EQ(s.o->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(b->localScale(), (Vec2{1, 1}));
}

TEST(Tweens, KillWithAndWithoutCompletingByTargetAndId) {
    Stage s;
    Object* other = Object::Create("other");
    int completes = 0, kills = 0;
    Tweens::Move(s.o, {10, 0, 0}, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::Scale(s.o, 3, 1).OnComplete([&] { ++completes; });
    Tweens::Move(other, {5, 0, 0}, 1).SetId("walk").OnComplete([&] { ++completes; });
    s.rt.RunFrames(10);
    float mid = s.o->position().x;
    EXPECT_TRUE(Tweens::IsTweening(s.o));
    // Counts the move and the scale on this object but not the tween on the other one. Without
    // completion the object stays where it was, and OnKill still runs.
    EXPECT_EQ(Tweens::Kill(s.o, false), 2);
    s.rt.RunFrames(10);
    EXPECT_EQ(s.o->position().x, mid);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(Tweens::IsTweening(s.o));
    // Killing with completion jumps to the end value and runs OnComplete, so x is 5 at once, with
    // no further frame.
    EXPECT_EQ(Tweens::KillById("walk", true), 1);
    EXPECT_EQ(other->position().x, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::Kill(other), 0);
}

TEST(Tweens, DestroyedTargetStopsSilently) {
    Stage s;
    int completes = 0;
    Tweens::Move(s.o, {10, 0, 0}, 0.5f).OnComplete([&] { ++completes; });
    s.rt.RunFrames(5);
    Object::Destroy(s.o);
    s.rt.RunFrames(60);
    EXPECT_EQ(completes, 0);
    // The tween has to be gone, not just silent, once its target is destroyed.
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST(Tweens, SequenceAppendJoinIntervalAndCallbacks) {
    Stage s;
    std::vector<std::string> log;
    Sequence q = Tweens::NewSequence();
    // The move takes 0 to 0.5 s, and the joined scale starts with it and ends at 0.25 s, so it
    // adds no length. The callback comes at 0.5 s, the wait lasts until 0.75 s and the second move
    // until 1.25 s.
    q.Append(Tweens::MoveX(s.o, 2, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(s.o, 2, 0.25f).OnComplete([&] { log.push_back("scaled"); }))
        .AppendCallback([&] { log.push_back("moved x=" + std::to_string(static_cast<int>(std::lround(s.o->position().x)))); })
        .AppendInterval(0.25f)
        .Append(Tweens::MoveY(s.o, 3, 0.5f))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(q.Duration(), 1.25f);
    // 20 frames are 0.33 s: the scale is done, while the move and the callback after it are not.
    s.rt.RunFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
    EXPECT_EQ(s.o->position().y, 0);
    s.rt.RunFrames(20); // 0.67 s: waiting
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "moved x=2");
    EXPECT_EQ(s.o->position().y, 0);
    s.rt.RunFrames(40);
    EXPECT_EQ(s.o->position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(s.o->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(log.back(), "done");

    // Killing a sequence with completion finishes its parts and runs its callbacks.
    Object* b = Object::Create("b");
    int cb = 0;
    Sequence k = Tweens::NewSequence();
    k.Append(Tweens::MoveX(b, 4, 1)).AppendCallback([&] { ++cb; }).Append(Tweens::MoveY(b, 4, 1));
    // Only 0.05 s in, so both moves and the callback are still to be finished by Complete.
    s.rt.RunFrames(3);
    k.Complete();
    EXPECT_EQ(b->position(), (Vec3{4, 4, 0}));
    EXPECT_EQ(cb, 1);
}

TEST(Tweens, LoopedSequencePlaysItsPartsEachLoop) {
    Stage s;
    int calls = 0, partUpdates = 0, partCompletes = 0;
    Sequence q = Tweens::NewSequence();
    q.Append(Tweens::MoveX(s.o, 1, 0.2f).OnUpdate([&] { ++partUpdates; }).OnComplete([&] { ++partCompletes; }))
        .AppendCallback([&] { ++calls; })
        .AppendInterval(0.3f)
        .SetLoops(2, LoopType::Restart);
    // A loop is 0.2 s of movement and 0.3 s of waiting, 30 frames in all. After 15 frames the part
    // is over, and the next 10 stay inside the wait. The last 45 bring the total to 70, past the
    // 60 that two loops need.
    s.rt.RunFrames(15);
    int updatesAfterFirstPart = partUpdates;
    s.rt.RunFrames(10); // the part is done, the interval runs: no more updates of the part
    EXPECT_EQ(partUpdates, updatesAfterFirstPart);
    s.rt.RunFrames(45);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(partCompletes, 2);
    EXPECT_FALSE(q.IsActive());
    EXPECT_FLOAT_EQ(s.o->position().x, 1);
}

TEST(Tweens, RenderAdaptersFadeAndOrthographicSize) {
    Stage s;
    auto* sprite = s.o->AddComponent<SpriteRenderer>();
    auto* cam = s.o->AddComponent<Camera>();
    TweenFor::Fade(sprite, 0, 0.5f);
    TweenFor::OrthoSize(cam, 8, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    s.rt.RunFrames(31);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1); // scaled: held
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
    // The fade is found by the sprite component it acts on. Completing it applies the end alpha
    // even though the time scale is still 0.
    EXPECT_EQ(Tweens::Kill(sprite, true), 1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0);
}

TEST(Tweens, UiAdaptersFillFadeAndAnchoredPosition) {
    Stage s;
    auto* rt = s.o->AddComponent<ui::RectTransform>();
    auto* img = s.o->AddComponent<ui::Image>();
    img->SetType(ui::ImageType::Filled);
    img->SetFillAmount(1);
    TweenFor::FillAmount(img, 0.25f, 0.5f).SetEase(Ease::Linear);
    TweenFor::Fade(static_cast<ui::Graphic*>(img), 0.5f, 0.5f);
    TweenFor::AnchorPos(rt, {40, -20}, 0.5f);
    // One frame more than the 30 that half a second takes, so all three tweens have reached their
    // ends.
    s.rt.RunFrames(31);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(img->alpha(), 0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 40, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -20, 1e-3f);
}
